// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <QVector>

class QWidget;

// Measures, in a rendered picture of a window, how well text and controls
// stand out from what is actually behind them (WCAG 2 contrast ratio).
class ContrastProbe
{
public:
    // One measured area: the colour filling most of it (the background of
    // text, the track of a control) against the pixel that differs most.
    struct Measure {
        qreal ratio = 1.0;
        QColor common;
        QColor extreme;
        int pixels = 0;
    };
    struct Finding {
        QString what;
        Measure measure;
        qreal required = 0.0;
    };

    // The window drawn into an image of devicePixelRatio scale.
    static QImage render(QWidget *window, qreal scale);
    // A widget's rect (or a rect inside it) in the image's pixels.
    static QRect deviceRect(const QWidget *widget, const QWidget *window, qreal scale, const QRect &inside = QRect());
    static Measure measure(const QImage &image, const QRect &deviceRect);
    // The colour filling most of inside against the one filling most of
    // outside: a fill against what lies around it. No pixels: ratio 1.
    static Measure between(const QImage &image, const QRect &inside, const QRect &outside);

    // Every visible, enabled text and control below window: labels, buttons,
    // edit fields, list rows and slider tick texts (4.5:1), switch tracks on
    // and off, slider grooves and the fills that mark suggested buttons,
    // chosen list rows and chosen options (3:1).
    static QVector<Finding> measureAll(QWidget *window, const QImage &image, qreal scale);
    // The findings that fall short, one line each.
    static QStringList shortfalls(const QVector<Finding> &findings);
    static QString describe(const Finding &finding);
};
