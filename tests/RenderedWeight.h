// SPDX-License-Identifier: MIT
#pragma once

// How heavy a font is drawn, for tests that must hold under Qt 5 and Qt 6
// alike. A widget's raw QFont::weight() number means different things in
// the two majors (63 is demi-bold in Qt 5 and a hairline in Qt 6), so tests
// compare what the font database makes of a font instead:
// - its weight class, QFontInfo's weight taken to the nearest QFont::Weight
//   of the running Qt, and
// - the face it is drawn with: the ink and width of a sample text, against
//   the same font given the named weight (a QFont::Weight constant, right in
//   either major).

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cstdlib>

namespace RenderedWeight {

inline QFont::Weight weightClass(const QFont &font)
{
    static const QFont::Weight named[] = {QFont::Thin,   QFont::ExtraLight, QFont::Light,
                                          QFont::Normal, QFont::Medium,     QFont::DemiBold,
                                          QFont::Bold,   QFont::ExtraBold,  QFont::Black};
    const int weight = QFontInfo(font).weight();
    QFont::Weight nearest = named[0];
    for (QFont::Weight candidate : named) {
        // On a tie the lighter name wins, in both majors.
        if (std::abs(int(candidate) - weight) < std::abs(int(nearest) - weight))
            nearest = candidate;
    }
    return nearest;
}

// Darkness of a Latin sample (the toolkit's Latin faces come in more weights
// than the CJK ones), summed over the pixels.
inline qint64 inkOf(const QFont &font)
{
    const QString sample = QStringLiteral("Wi-Fi Bluetooth 0123");
    const QFontMetrics metrics(font);
    QImage image(metrics.horizontalAdvance(sample) + 8, metrics.height() + 8, QImage::Format_Grayscale8);
    image.fill(255);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(4, 4 + metrics.ascent(), sample);
    painter.end();
    qint64 ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        const uchar *line = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x)
            ink += 255 - line[x];
    }
    return ink;
}

inline int widthOf(const QFont &font)
{
    return QFontMetrics(font).horizontalAdvance(QStringLiteral("Wi-Fi Bluetooth 0123"));
}

// Empty when font is drawn as the named weight, else what differs.
inline QString differenceFrom(const QFont &font, QFont::Weight expected)
{
    QFont reference(font);
    reference.setWeight(expected);
    QString why;
    if (weightClass(font) != expected)
        why += QStringLiteral("weight class %1 (QFontInfo %2), expected %3; ")
                       .arg(int(weightClass(font)))
                       .arg(QFontInfo(font).weight())
                       .arg(int(expected));
    if (inkOf(font) != inkOf(reference))
        why += QStringLiteral("ink %1, the named weight's %2; ").arg(inkOf(font)).arg(inkOf(reference));
    if (widthOf(font) != widthOf(reference))
        why += QStringLiteral("width %1, the named weight's %2; ").arg(widthOf(font)).arg(widthOf(reference));
    return why;
}

} // namespace RenderedWeight

// Fails the test unless font is drawn as the QFont::Weight expected.
#define COMPARE_RENDERED_WEIGHT(font, expected)                                                    \
    do {                                                                                           \
        const QString renderedWeightWhy = RenderedWeight::differenceFrom((font), (expected));      \
        QVERIFY2(renderedWeightWhy.isEmpty(), qPrintable(renderedWeightWhy));                      \
    } while (false)
