// SPDX-License-Identifier: MIT
#include "WButtonPainting.h"

#include "WApplicationHelper.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPushButton>

namespace Wtk {

namespace WButtonPainting {

namespace {
// These are the shared sizes of the painted buttons, in pixels.
constexpr qreal kRadius = 8.0;
constexpr int kMinimumWidth = 80;
constexpr int kHeight = 36;
constexpr int kTextMargin = 16;
}

QColor warningColor(const QWidget *widget)
{
    const QColor color = WApplicationHelper::instance()->palette(widget).color(WPalette::TextWarning);
    // The fixed colour is used when the toolkit palette gives no valid warning colour.
    return color.isValid() ? color : QColor(0xff, 0x57, 0x36);
}

QString picturePath(const QString &value)
{
    const QString trimmed = value.trimmed();
    // A url(...) wrapper is stripped, so " url( a.png ) " gives "a.png". Any other value only
    // loses its surrounding spaces.
    if (trimmed.startsWith(QLatin1String("url(")) && trimmed.endsWith(QLatin1Char(')')))
        return trimmed.mid(4, trimmed.size() - 5).trimmed();
    return trimmed;
}

QSize sizeHint(const QPushButton *button)
{
    const QFontMetrics metrics(button->font());
    // The width is the text plus 16 pixels on each side, plus the icon and a 6-pixel gap. For
    // example, text 50 with icon 16 gives 104. The result is at least 80 wide and at least 36, or
    // the font height plus 12, high.
    int width = metrics.horizontalAdvance(button->text()) + 2 * kTextMargin;
    if (!button->icon().isNull())
        width += button->iconSize().width() + 6;
    return QSize(qMax(kMinimumWidth, width), qMax(kHeight, metrics.height() + 12));
}

void paint(QPushButton *button, const QColor &background, const QColor &text)
{
    QPainter painter(button);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = background;
    QColor pen = text;
    // A disabled button draws its fill and text at 40% of their own opacity.
    if (!button->isEnabled()) {
        fill.setAlphaF(fill.alphaF() * 0.4);
        pen.setAlphaF(pen.alphaF() * 0.4);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    const QRectF area = QRectF(button->rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(area, kRadius, kRadius);
    // Focus draws the full highlight ring. A default button without focus gets the same ring at
    // half opacity.
    if (button->hasFocus() || button->isDefault()) {
        QColor ring = button->palette().color(QPalette::Highlight);
        if (!button->hasFocus())
            ring.setAlphaF(0.5);
        painter.setPen(QPen(ring, 1.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(area, kRadius, kRadius);
    }

    // The content area keeps 8 pixels clear on each side.
    QRect content = button->rect().adjusted(kTextMargin / 2, 0, -kTextMargin / 2, 0);
    if (!button->icon().isNull()) {
        const QSize iconSize = button->iconSize();
        const int textWidth = button->fontMetrics().horizontalAdvance(button->text());
        // The icon, the 6-pixel gap and the text are centred as one group. The text starts 7 past
        // iconRect.right(), which lies one pixel inside the icon's edge, so the gap stays 6.
        const int total = iconSize.width() + (textWidth > 0 ? 6 + textWidth : 0);
        QRect iconRect(QPoint(content.center().x() - total / 2,
                              content.center().y() - iconSize.height() / 2), iconSize);
        button->icon().paint(&painter, iconRect);
        content.setLeft(iconRect.right() + 7);
        painter.setPen(pen);
        painter.drawText(content, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         button->text());
        return;
    }
    painter.setPen(pen);
    // Without an icon, the text is centred in the whole content area.
    painter.drawText(content, Qt::AlignCenter | Qt::TextSingleLine, button->text());
}

} // namespace WButtonPainting

} // namespace Wtk
