// SPDX-License-Identifier: MIT
#include "ContrastProbe.h"

#include "WStyle.h"
#include "WSliderTickLabels.h"
#include "WSuggestButton.h"
#include "WSwitchButton.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QHash>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSlider>
#include <QStyleOptionSlider>

namespace {
// This is the lowest ratio text must reach; controls and fills are held to controlRatio instead.
const qreal textRatio = 4.5;
const qreal controlRatio = 3.0;

// For example, a QLabel named "title" gives "QLabel#title"; an unnamed widget gives only its class
// name.
QString name(const QWidget *widget)
{
    QString text = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty())
        text += QLatin1Char('#') + widget->objectName();
    return text;
}

// Only widgets that would be visible in window, are enabled and have a non-empty size are
// measured.
bool shown(const QWidget *widget, const QWidget *window)
{
    return widget->isVisibleTo(window) && widget->isEnabled() && !widget->size().isEmpty();
}
// The rect is clipped to the image first, so scan line and pixel indices stay in bounds. Each
// pixel is read as a QRgb with its alpha forced to 0xff, so a colour counts once whatever its
// alpha.
QHash<QRgb, int> colourCounts(const QImage &image, const QRect &deviceRect)
{
    QHash<QRgb, int> counts;
    const QRect area = deviceRect.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[line[x] | 0xff000000u];
    }
    return counts;
}

// The colour with the highest count wins; among equal counts, the hash's iteration order decides.
// Both callers return early on empty counts, so the zero start value is never returned to them.
QColor mostCommon(const QHash<QRgb, int> &counts)
{
    QRgb common = 0;
    int most = -1;
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
        if (it.value() > most) {
            most = it.value();
            common = it.key();
        }
    }
    return QColor(common);
}
} // namespace

QImage ContrastProbe::render(QWidget *window, qreal scale)
{
    // The image has scale times the window's size in pixels, and setting the device pixel ratio
    // lets render draw in logical coordinates.
    QImage image(window->size() * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    window->render(&image);
    // The result is converted to RGB32, the opaque format that colourCounts reads pixel by pixel.
    return image.convertToFormat(QImage::Format_RGB32);
}

// The rect is mapped to window coordinates and each edge is then scaled. Right and bottom scale
// the exclusive edge and subtract one, so adjacent rects never share pixels: logical x 0..9 at
// scale 2 gives 0..19, and 10..19 gives 20..39.
QRect ContrastProbe::deviceRect(const QWidget *widget, const QWidget *window, qreal scale, const QRect &inside)
{
    // A null inside rect stands for the whole widget.
    const QRect local = inside.isNull() ? widget->rect() : inside;
    const QPoint origin = widget->mapTo(window, local.topLeft());
    const QRectF logical(origin, local.size());
    return QRect(QPoint(qRound(logical.left() * scale), qRound(logical.top() * scale)),
                 QPoint(qRound((logical.right() + 1) * scale) - 1, qRound((logical.bottom() + 1) * scale) - 1));
}

// The most frequent colour is taken as the background, and the colour with the highest contrast
// against it as the foreground. With a single colour, ratio stays 1.0 and extreme equals common.
// An area outside the image returns the default Measure with ratio 1 and pixels 0.
ContrastProbe::Measure ContrastProbe::measure(const QImage &image, const QRect &deviceRect)
{
    Measure result;
    const QRect area = deviceRect.intersected(image.rect());
    const QHash<QRgb, int> counts = colourCounts(image, area);
    if (counts.isEmpty())
        return result;
    result.common = mostCommon(counts);
    result.extreme = result.common;
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
        const qreal ratio = Wtk::WStyle::contrastRatio(QColor(it.key()), result.common);
        if (ratio > result.ratio) {
            result.ratio = ratio;
            result.extreme = QColor(it.key());
        }
    }
    // pixels counts the clipped area, not the requested one.
    result.pixels = area.width() * area.height();
    return result;
}

// Unlike measure, this compares the dominant colours of two areas rather than searching one area
// for its extreme colour.
ContrastProbe::Measure ContrastProbe::between(const QImage &image, const QRect &inside, const QRect &outside)
{
    Measure result;
    const QHash<QRgb, int> fill = colourCounts(image, inside);
    const QHash<QRgb, int> around = colourCounts(image, outside);
    if (fill.isEmpty() || around.isEmpty())
        return result;
    result.common = mostCommon(around);
    result.extreme = mostCommon(fill);
    result.ratio = Wtk::WStyle::contrastRatio(result.extreme, result.common);
    // pixels counts only the inside area, clipped to the image.
    result.pixels = inside.intersected(image.rect()).width() * inside.intersected(image.rect()).height();
    return result;
}

// Each widget takes only the first branch whose cast succeeds, so the branch order decides how a
// widget that matches several casts is measured.
QVector<ContrastProbe::Finding> ContrastProbe::measureAll(QWidget *window, const QImage &image, qreal scale)
{
    QVector<Finding> findings;
    // add measures one rect with measure() and records the ratio it must reach.
    const auto add = [&](const QString &what, const QRect &rect, qreal required) {
        findings.append(Finding{what, measure(image, rect), required});
    };
    // findChildren searches recursively, so nested widgets are included but window itself is not.
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (!shown(widget, window))
            continue;
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            // The round mark of a chosen option: its top, above the tick,
            // against the label's corner outside the circle.
            if (label->objectName() == QLatin1String("OptionItemSelectedIcon"))
                findings.append(Finding{name(label) + QStringLiteral(" chosen option mark"),
                                        between(image, deviceRect(label, window, scale, QRect(7, 3, 2, 2)),
                                                deviceRect(label, window, scale, QRect(0, 0, 2, 2))),
                                        controlRatio});
            // Label text is measured over contentsRect, which leaves out the frame and margins.
            if (!label->text().trimmed().isEmpty())
                add(name(label) + QStringLiteral(" \"") + label->text() + QLatin1Char('"'),
                    deviceRect(label, window, scale, label->contentsRect()), textRatio);
        } else if (auto *ticks = qobject_cast<Wtk::WSliderTickLabels *>(widget)) {
            const QStringList labels = ticks->labels();
            // The tick rects come from the style with the widget's own font metrics, and labels
            // and rects are read at the same index. Labels holding only whitespace are skipped.
            const QVector<QRect> rects = Wtk::WStyle::tickmarkLabelRects(ticks->rect(), labels, ticks->fontMetrics());
            for (int i = 0; i < labels.size(); ++i) {
                if (!labels.at(i).trimmed().isEmpty())
                    add(QStringLiteral("tick text \"%1\"").arg(labels.at(i)),
                        deviceRect(ticks, window, scale, rects.at(i)), textRatio);
            }
        } else if (auto *switchButton = qobject_cast<Wtk::WSwitchButton *>(widget)) {
            // A column through the track away from the knob: track and the
            // background above and below it.
            const QRect r = switchButton->rect();
            // For a switch 20 pixels high, checked puts the column 10 pixels in from the left, and
            // unchecked puts it 10 pixels in from the right.
            const int x = switchButton->isChecked() ? r.left() + r.height() / 2 : r.right() - r.height() / 2;
            add(QStringLiteral("%1 track (%2)").arg(name(switchButton), switchButton->isChecked() ? "on" : "off"),
                deviceRect(switchButton, window, scale, QRect(x, r.top(), 1, r.height())), controlRatio);
        } else if (auto *slider = qobject_cast<QSlider *>(widget)) {
            if (slider->orientation() != Qt::Horizontal)
                continue;
            // The option is filled from the slider's state, so subControlRect returns the handle
            // where the slider paints it.
            QStyleOptionSlider option;
            option.initFrom(slider);
            option.orientation = slider->orientation();
            option.minimum = slider->minimum();
            option.maximum = slider->maximum();
            option.sliderPosition = slider->sliderPosition();
            option.sliderValue = slider->value();
            option.upsideDown = slider->invertedAppearance();
            const QRect handle =
                    slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
            const QRect r = slider->rect();
            // For r 0..199 and handle 80..99 (width 20): before is (0 + 10 + 80) / 2 = 45, and
            // after is (99 + 199 - 10) / 2 = 144.
            const int before = (r.left() + handle.width() / 2 + handle.left()) / 2;
            const int after = (handle.right() + r.right() - handle.width() / 2) / 2;
            // A groove side is measured only when it is longer than one handle width, so short
            // ends are skipped.
            if (handle.left() - r.left() > handle.width())
                add(name(slider) + QStringLiteral(" groove up to the value"),
                    deviceRect(slider, window, scale, QRect(before, r.top(), 1, r.height())), controlRatio);
            if (r.right() - handle.right() > handle.width())
                add(name(slider) + QStringLiteral(" groove beyond the value"),
                    deviceRect(slider, window, scale, QRect(after, r.top(), 1, r.height())), controlRatio);
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            // Button text is measured inside a 3-pixel inset, which keeps the button's edge out of
            // the area.
            if (!button->text().trimmed().isEmpty())
                add(name(button) + QStringLiteral(" \"") + button->text() + QLatin1Char('"'),
                    deviceRect(button, window, scale, button->rect().adjusted(3, 3, -3, -3)), textRatio);
            // The fill that marks the suggested action: a band just inside
            // the top edge, above the text, against the band just above it.
            if (qobject_cast<Wtk::WSuggestButton *>(button)) {
                const QRect r = button->rect();
                // Both bands are 8 pixels wide at the button's centre. The outside band starts 3
                // pixels above the top, outside the button's rect; mapTo still carries such
                // coordinates into the window.
                const QRect inside(r.center().x() - 4, r.top() + 2, 8, 2);
                const QRect outside(r.center().x() - 4, r.top() - 3, 8, 2);
                findings.append(Finding{name(button) + QStringLiteral(" fill"),
                                        between(image, deviceRect(button, window, scale, inside),
                                                deviceRect(button, window, scale, outside)),
                                        controlRatio});
            }
        } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
            // Only text shown as typed is measured, inside a 2-pixel inset.
            if (!edit->text().isEmpty() && edit->echoMode() == QLineEdit::Normal)
                add(name(edit) + QStringLiteral(" \"") + edit->text() + QLatin1Char('"'),
                    deviceRect(edit, window, scale, edit->rect().adjusted(2, 2, -2, -2)), textRatio);
        } else if (auto *view = qobject_cast<QAbstractItemView *>(widget)) {
            QAbstractItemModel *model = view->model();
            if (!model)
                continue;
            // Only rows of column 0 directly under the root index are measured.
            for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
                const QModelIndex index = model->index(row, 0, view->rootIndex());
                const QString text = index.data().toString();
                // Clipping to the viewport gives an empty rect for rows scrolled out of view, so
                // they are skipped.
                QRect item = view->visualRect(index).intersected(view->viewport()->rect());
                if (text.isEmpty() || item.isEmpty())
                    continue;
                // advance is the text's width in the view's font. For a 50-pixel text in a
                // 300-pixel row, the text area below is cut to 90 pixels, and a selected row's
                // sample starts 62 pixels in.
                const int advance = view->fontMetrics().horizontalAdvance(text);
                // A chosen row's fill, between its text and the right end,
                // against what lies left of the view.
                if (view->selectionModel() && view->selectionModel()->isSelected(index)
                    && item.width() > advance + 24) {
                    const QRect inside(item.left() + advance + 12, item.center().y() - 1, 6, 3);
                    // This is a point 4 pixels left of the view, in viewport coordinates, so the
                    // outside sample lies beyond the view's left edge.
                    const QPoint left = view->viewport()->mapFrom(view, QPoint(-4, 0));
                    const QRect outside(left.x(), item.center().y() - 1, 3, 3);
                    findings.append(Finding{name(view) + QStringLiteral(" chosen row fill \"") + text + QLatin1Char('"'),
                                            between(image, deviceRect(view->viewport(), window, scale, inside),
                                                    deviceRect(view->viewport(), window, scale, outside)),
                                            controlRatio});
                }
                // The text, not the mark of a chosen row at the right end.
                item.setRight(item.left() + qMin(item.width(), advance + 40));
                add(name(view) + QStringLiteral(" row \"") + text + QLatin1Char('"'),
                    deviceRect(view->viewport(), window, scale, item), textRatio);
            }
        }
    }
    return findings;
}

// With ratio 3.2 and required 4.5, this gives "what: 3.20:1 (#rrggbb on #rrggbb), needs 4.5:1";
// colours print as QColor::name gives them.
QString ContrastProbe::describe(const Finding &finding)
{
    return QStringLiteral("%1: %2:1 (%3 on %4), needs %5:1")
            .arg(finding.what)
            .arg(finding.measure.ratio, 0, 'f', 2)
            .arg(finding.measure.extreme.name(), finding.measure.common.name())
            .arg(finding.required, 0, 'f', 1);
}

// A ratio exactly equal to the required one passes.
QStringList ContrastProbe::shortfalls(const QVector<Finding> &findings)
{
    QStringList lines;
    for (const Finding &finding : findings) {
        if (finding.measure.ratio < finding.required)
            lines.append(describe(finding));
    }
    return lines;
}
