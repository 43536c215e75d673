// SPDX-License-Identifier: MIT
#include "WStyle.h"

#include "WMicrophoneIconEngine.h"
#include "WVolumeIconEngine.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>
#include <QWidget>
#include <QWindow>

#include <cmath>

namespace Wtk {

namespace {
// Dynamic property under which setFrameRadius stores a widget's radius; frameRadius reads it back
// and falls back to defaultFrameRadius (8) when it is unset.
const char frameRadiusProperty[] = "_wtk_frameRadius";
const int defaultFrameRadius = 8;
const int defaultIconSize = 24;
// Groove thickness in pixels; drawComplexControl uses half of it as the groove's corner radius, so
// both ends come out fully round.
const qreal grooveThickness = 4.0;
// How far the kit's translucent panels and rows move the window colour
// towards the text colour at most: rows on panels in the light theme, the
// dark style sheet's light rows in the dark theme.
const qreal lightPanelShift = 0.10;
const qreal darkPanelShift = 0.22;
// Window colours darker than this count as a dark theme.
const qreal darkWindowLuminance = 0.2;

// Turns a gamma-encoded channel in 0..1 into linear light: a straight line below the threshold, a
// 2.4 power curve above it. For example, 0.5 gives about 0.214.
qreal linearChannel(qreal channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// Straight per-channel interpolation in gamma-encoded RGB: amount 0 gives from, 1 gives to, and
// the result is opaque. Black towards white by 0.22 gives grey 0.22.
QColor mixed(const QColor &from, const QColor &to, qreal amount)
{
    QColor color;
    color.setRgbF(from.redF() + (to.redF() - from.redF()) * amount,
                  from.greenF() + (to.greenF() - from.greenF()) * amount,
                  from.blueF() + (to.blueF() - from.blueF()) * amount);
    return color;
}

// Null for a null widget, or while its top-level widget has no native window yet.
QWindow *windowOf(const QWidget *widget)
{
    return widget && widget->window() ? widget->window()->windowHandle() : nullptr;
}

// The icon drawn for the device pixel ratio of the widget's window (of the
// application without one), whether or not the host lets QIcon hand out
// high-resolution pixmaps (Qt::AA_UseHighDpiPixmaps).
QPixmap pixmapAtRatio(const QIcon &icon, const QSize &size, const QWidget *widget)
{
    QWindow *window = windowOf(widget);
    // Without a window, the application's ratio is used, so a widget not yet shown still gets a
    // pixmap that suits the main screen.
    const qreal ratio = window ? window->devicePixelRatio() : qApp->devicePixelRatio();
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    // Qt 6 scales a plain size by the application's ratio itself.
    QPixmap pixmap = icon.pixmap(size, ratio);
#else
    // Qt 5 asks for device pixels: a 24-pixel icon at ratio 2 is requested as 48 by 48.
    QPixmap pixmap = icon.pixmap(size * ratio);
#endif
    // The ratio is taken from the width the engine really returned, so the pixmap still covers
    // size logical pixels. For example, 36 pixels returned for 24 gives a ratio of 1.5.
    if (!pixmap.isNull())
        pixmap.setDevicePixelRatio(qreal(pixmap.width()) / size.width());
    return pixmap;
}

// Parented to the application by toolkitStyle; the QPointer turns null once it is deleted, and the
// next toolkitStyle call then makes a new one.
QPointer<WStyle> sharedStyle;

QColor opaque(const QColor &color)
{
    QColor rgb = color.toRgb();
    rgb.setAlpha(255);
    return rgb;
}

// A colour the result must stand out from, and the lowest contrast ratio it must reach against
// that colour.
struct Need {
    QColor against;
    qreal ratio;
};

// The shade of wanted (same hue and saturation) whose lightness lies nearest
// to wanted's and that reaches every need; invalid when none does.
QColor nearestShade(const QColor &wanted, std::initializer_list<Need> needs)
{
    // True when every need is met; an empty list of needs accepts any colour.
    const auto fits = [&needs](const QColor &color) {
        for (const Need &need : needs) {
            if (WStyle::contrastRatio(color, need.against) < need.ratio)
                return false;
        }
        return true;
    };
    // A colour that already fits comes back unchanged, alpha included.
    if (fits(wanted))
        return wanted;
    const QColor hsl = wanted.toHsl();
    const qreal hue = hsl.hslHueF();
    const qreal saturation = hsl.hslSaturationF();
    const qreal start = hsl.lightnessF();
    // The search moves outward from the starting lightness in steps of 0.001, darker before
    // lighter at each distance, so the first fit is the nearest and a tie goes to the darker one.
    // Starting at 0.5, it tries 0.499, 0.501, 0.498 and so on.
    const int steps = 1000;
    for (int step = 1; step <= steps; ++step) {
        for (int sign : {-1, 1}) {
            const qreal lightness = start + sign * qreal(step) / steps;
            // A side that has left 0..1 is skipped while the other side keeps going.
            if (lightness < 0.0 || lightness > 1.0)
                continue;
            const QColor shade = QColor::fromHslF(hue, saturation, lightness).toRgb();
            if (fits(shade))
                return shade;
        }
    }
    // Reached when no lightness from 0 to 1 meets all the needs at once.
    return QColor();
}
} // namespace

WStyle::WStyle(QStyle *base)
    : QProxyStyle(base)
{
}

// Builds on the style the factory makes for baseKey; toolkitStyle passes "Fusion".
WStyle::WStyle(const QString &baseKey)
    : QProxyStyle(baseKey)
{
}

QIcon WStyle::standardIcon(QStyle::StandardPixmap standardIcon, const QStyleOption *option,
                           const QWidget *widget) const
{
    // Each QIcon takes ownership of its new engine; any value not listed here goes to the base
    // style.
    switch (quint32(standardIcon)) {
    case SP_VolumeLowElement:
        return QIcon(new WVolumeIconEngine(WVolumeIconEngine::Low));
    case SP_VolumeHighElement:
        return QIcon(new WVolumeIconEngine(WVolumeIconEngine::High));
    case SP_VolumeMutedElement:
        return QIcon(new WVolumeIconEngine(WVolumeIconEngine::Muted));
    case SP_MicrophoneLowElement:
        return QIcon(new WMicrophoneIconEngine(WMicrophoneIconEngine::Low));
    case SP_MicrophoneHighElement:
        return QIcon(new WMicrophoneIconEngine(WMicrophoneIconEngine::High));
    case SP_MicrophoneMutedElement:
        return QIcon(new WMicrophoneIconEngine(WMicrophoneIconEngine::Muted));
    default:
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    }
}

QPixmap WStyle::standardPixmap(QStyle::StandardPixmap standardPixmap, const QStyleOption *option,
                               const QWidget *widget) const
{
    // These pixmaps are drawn from the same engines as standardIcon, at defaultIconSize (24)
    // logical pixels.
    switch (quint32(standardPixmap)) {
    case SP_VolumeLowElement:
    case SP_VolumeHighElement:
    case SP_VolumeMutedElement:
    case SP_MicrophoneLowElement:
    case SP_MicrophoneHighElement:
    case SP_MicrophoneMutedElement:
        // At the device pixel ratio of the widget's window (or of the
        // application without one), sharp on any screen.
        return pixmapAtRatio(standardIcon(standardPixmap, option, widget), QSize(defaultIconSize, defaultIconSize),
                             widget);
    default:
        return QProxyStyle::standardPixmap(standardPixmap, option, widget);
    }
}

void WStyle::drawControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                         const QWidget *widget) const
{
    // Icon-only tool buttons (the slider's icons): the icon painted straight
    // onto the device, so icon engines and SVGs draw at its pixel ratio
    // instead of a 1x pixmap blown up.
    if (element == CE_ToolButtonLabel) {
        const auto *button = qstyleoption_cast<const QStyleOptionToolButton *>(option);
        if (button && painter && button->toolButtonStyle == Qt::ToolButtonIconOnly && !button->icon.isNull()
            && button->text.isEmpty()) {
            // Disabled comes first; hover counts only on auto-raised buttons. State_On picks the
            // On icon, for example a checked mute toggle.
            const QIcon::Mode mode = !(button->state & State_Enabled) ? QIcon::Disabled
                    : (button->state & State_MouseOver) && (button->state & State_AutoRaise) ? QIcon::Active
                                                                                             : QIcon::Normal;
            const QIcon::State state = (button->state & State_On) ? QIcon::On : QIcon::Off;
            // The icon size is capped at the button's size and centred in it, following the layout
            // direction: a 24 by 24 icon in a 20 by 30 button paints at 20 by 24.
            const QRect target = QStyle::alignedRect(button->direction, Qt::AlignCenter,
                                                     button->iconSize.boundedTo(button->rect.size()), button->rect);
            button->icon.paint(painter, target, Qt::AlignCenter, mode, state);
            return;
        }
    }
    // The texts come from the widget's "tickmarkLabels" property, which
    // WSliderTickLabels::setLabels sets. Without a widget the list is empty and nothing is drawn.
    if (quint32(element) == CE_SliderTickmarkLabels) {
        if (!option || !painter)
            return;
        const QStringList labels = widget ? widget->property("tickmarkLabels").toStringList() : QStringList();
        drawTickmarkLabels(painter, option->rect, labels, option->palette, widget ? widget->font() : QFont());
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void WStyle::drawComplexControl(QStyle::ComplexControl control, const QStyleOptionComplex *option,
                                QPainter *painter, const QWidget *widget) const
{
    const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option);
    // Sliders are the only complex control drawn here, and only when a slider option and a painter
    // are given.
    if (control != CC_Slider || !slider || !painter) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // The base style draws just the tick marks, from a copy whose only subcontrol is
    // SC_SliderTickmarks, so it paints neither its own groove nor its own handle.
    if ((slider->subControls & SC_SliderTickmarks) && slider->tickPosition != QSlider::NoTicks) {
        QStyleOptionSlider ticks(*slider);
        ticks.subControls = SC_SliderTickmarks;
        QProxyStyle::drawComplexControl(control, &ticks, painter, widget);
    }

    const bool horizontal = slider->orientation == Qt::Horizontal;
    const bool enabled = slider->state & State_Enabled;
    // Asked through proxy() so that a style wrapping this one can move the handle.
    const QRect handle = proxy()->subControlRect(CC_Slider, slider, SC_SliderHandle, widget);
    const QRectF area(slider->rect);
    const QPointF centre = QRectF(handle).center();
    QRectF groove;
    // The groove starts and ends half a handle in from each side, so its ends meet the handle's
    // centre at the minimum and maximum. For example, a width of 200 and a handle 20 wide give a
    // groove from left + 10 that is 180 long.
    if (horizontal)
        groove = QRectF(area.left() + handle.width() / 2.0, centre.y() - grooveThickness / 2.0,
                        area.width() - handle.width(), grooveThickness);
    else
        groove = QRectF(centre.x() - grooveThickness / 2.0, area.top() + handle.height() / 2.0, grooveThickness,
                        area.height() - handle.height());
    // The minimum is at the start (left or top) unless the slider is upside down.
    QRectF filled(groove);
    if (horizontal) {
        if (slider->upsideDown)
            filled.setLeft(centre.x());
        else
            filled.setRight(centre.x());
    } else {
        if (slider->upsideDown)
            filled.setTop(centre.y());
        else
            filled.setBottom(centre.y());
    }

    // Disabled parts keep their colour at half their alpha.
    const auto shown = [enabled](QColor color) {
        if (!enabled)
            color.setAlphaF(color.alphaF() * 0.5);
        return color;
    };
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    // The whole groove is painted first and the filled part over it, both with the same round
    // ends.
    if (slider->subControls & SC_SliderGroove) {
        const qreal radius = grooveThickness / 2.0;
        painter->setBrush(shown(grooveColor(slider->palette, false)));
        painter->drawRoundedRect(groove, radius, radius);
        painter->setBrush(shown(grooveColor(slider->palette, true)));
        painter->drawRoundedRect(filled, radius, radius);
    }
    if (slider->subControls & SC_SliderHandle) {
        // The knob is 2 pixels smaller than the handle's shorter side, but at least 6: a 20 by 20
        // handle gives 18, and a 6 by 6 handle gives 6.
        const qreal side = qMax(6, qMin(handle.width(), handle.height()) - 2);
        const QRectF knob(centre.x() - side / 2.0, centre.y() - side / 2.0, side, side);
        painter->setBrush(shown(grooveColor(slider->palette, true)));
        // The knob's 1.5-pixel rim is the window colour laid over white, so a translucent window
        // colour still gives an opaque rim that sets the knob off from the groove.
        painter->setPen(QPen(composited(slider->palette.color(QPalette::Window), Qt::white), 1.5));
        painter->drawEllipse(knob);
    }
    painter->restore();
}

QIcon WStyle::toolkitIcon(quint32 standardPixmap, const QWidget *widget)
{
    const auto pixmap = QStyle::StandardPixmap(standardPixmap);
    // Gives code that holds no style pointer the kit's icons, through whichever WStyle
    // toolkitStyle finds or makes.
    return toolkitStyle()->standardIcon(pixmap, nullptr, widget);
}

QStyle *WStyle::toolkitStyle()
{
    if (QStyle *appStyle = QApplication::style()) {
        // The application style counts when it is itself the outermost proxy that is a WStyle.
        // qobject_cast on the const pointer then needs the const_cast.
        if (auto *style = qobject_cast<const WStyle *>(appStyle->proxy()))
            return const_cast<WStyle *>(style);
    }
    // Otherwise one Fusion-based WStyle is made on first need and shared by later calls.
    if (!sharedStyle) {
        sharedStyle = new WStyle(QStringLiteral("Fusion"));
        sharedStyle->setParent(QCoreApplication::instance());
    }
    return sharedStyle;
}

void WStyle::drawTickmarkLabels(QPainter *painter, const QRect &rect, const QStringList &labels,
                                const QPalette &palette, const QFont &font)
{
    // Nothing is drawn without a painter, without texts or in an empty rect.
    if (!painter || labels.isEmpty() || rect.isEmpty())
        return;
    painter->save();
    painter->setFont(font);
    // Muted, as far as it stays readable on the kit's panels.
    painter->setPen(mutedTextColor(palette, 0.7));
    // Metrics for the painter's device, so the measured widths match the text as drawn on it.
    const QVector<QRect> cells = tickmarkLabelRects(rect, labels, QFontMetrics(font, painter->device()));
    for (int i = 0; i < labels.size(); ++i)
        painter->drawText(cells.at(i), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, labels.at(i));
    painter->restore();
}

// The first text starts at the left edge and the last ends at the right edge. Those between are
// centred on evenly spaced points; a single text starts at the left. For example, width 200 and
// three texts put the middle centre at left + 100, so a 30-wide text starts at left + 85. Each
// rect is one line high and centred vertically. qint64 keeps width times index from overflowing.
QVector<QRect> WStyle::tickmarkLabelRects(const QRect &rect, const QStringList &labels, const QFontMetrics &metrics)
{
    QVector<QRect> rects;
    const int count = labels.size();
    const int height = metrics.height();
    const int top = rect.top() + (rect.height() - height) / 2;
    for (int i = 0; i < count; ++i) {
        const int width = metrics.horizontalAdvance(labels.at(i));
        int left = rect.left();
        if (count > 1 && i == count - 1) {
            left = rect.left() + rect.width() - width;
        } else if (i > 0) {
            const int centre = rect.left() + int(qint64(rect.width()) * i / (count - 1));
            left = centre - width / 2;
        }
        rects.append(QRect(left, top, width, height));
    }
    return rects;
}

int WStyle::tickmarkLabelsMinimumWidth(const QStringList &labels, const QFontMetrics &metrics, int gap)
{
    const int count = labels.size();
    int minimum = 0;
    QVector<int> widths;
    for (const QString &label : labels) {
        widths.append(metrics.horizontalAdvance(label));
        minimum = qMax(minimum, widths.last());
    }
    if (count < 2)
        return minimum;
    // Each pair of neighbouring texts (blank ones take no room) needs
    // left edge of the later - right edge of the earlier >= gap; both edges
    // move with the width: edge = share * width + offset.
    const qreal step = 1.0 / (count - 1);
    int previous = -1;
    for (int i = 0; i < count; ++i) {
        // A blank text leaves previous unchanged, so the texts on either side of it are spaced
        // against each other.
        if (labels.at(i).trimmed().isEmpty())
            continue;
        if (previous >= 0) {
            const qreal rightShare = previous == 0 ? 0.0 : previous * step;
            const qreal rightOffset = previous == 0 ? widths.at(previous) : widths.at(previous) / 2.0;
            const qreal leftShare = i == count - 1 ? 1.0 : i * step;
            const qreal leftOffset = i == count - 1 ? -widths.at(i) : -widths.at(i) / 2.0;
            const qreal share = leftShare - rightShare;
            const qreal needed = (gap + rightOffset - leftOffset) / share;
            // Positions are whole pixels: one more for each rounding.
            minimum = qMax(minimum, int(std::ceil(needed)) + 2);
        }
        previous = i;
    }
    return minimum;
}

qreal WStyle::relativeLuminance(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return 0.2126 * linearChannel(rgb.redF()) + 0.7152 * linearChannel(rgb.greenF())
            + 0.0722 * linearChannel(rgb.blueF());
}

qreal WStyle::contrastRatio(const QColor &first, const QColor &second)
{
    const qreal a = relativeLuminance(first);
    const qreal b = relativeLuminance(second);
    return (qMax(a, b) + 0.05) / (qMin(a, b) + 0.05);
}

QColor WStyle::composited(const QColor &over, const QColor &under)
{
    QColor result = mixed(under.toRgb(), over.toRgb(), over.alphaF());
    result.setAlpha(255);
    return result;
}

QColor WStyle::legibleColor(const QColor &wanted, const QColor &background, qreal minimumRatio)
{
    QColor under = background.toRgb();
    under.setAlpha(255);
    const auto enough = [&](const QColor &color) {
        return contrastRatio(composited(color, under), under) >= minimumRatio;
    };
    QColor color = wanted.toRgb();
    // Alpha rises by 5 and is capped at 255, so the loop ends: 100, 105, and so on up to 255.
    for (int alpha = color.alpha();; alpha = qMin(255, alpha + 5)) {
        color.setAlpha(alpha);
        if (enough(color))
            return color;
        if (alpha == 255)
            break;
    }
    // Towards whichever of black and white lies farther from the background.
    const qreal luminance = relativeLuminance(under);
    // The left side is the background's contrast with black, the right side its contrast with
    // white; the larger side picks the target.
    const QColor target = (luminance + 0.05) / 0.05 >= 1.05 / (luminance + 0.05) ? QColor(Qt::black) : QColor(Qt::white);
    // Fifty 2% steps from the fully opaque colour; if none is enough, the bare target is returned.
    for (int step = 1; step <= 50; ++step) {
        const QColor moved = mixed(color, target, step / 50.0);
        if (enough(moved))
            return moved;
    }
    return target;
}

QColor WStyle::panelBackground(const QPalette &palette)
{
    QColor window = palette.color(QPalette::Active, QPalette::Window).toRgb();
    window.setAlpha(255);
    // A dark window is lightened by 22% towards white, a light one darkened by 10% towards black.
    // A window grey of 0.1 has a luminance of about 0.01 and becomes 0.298.
    if (relativeLuminance(window) < darkWindowLuminance)
        return mixed(window, Qt::white, darkPanelShift);
    return mixed(window, Qt::black, lightPanelShift);
}

QColor WStyle::mutedTextColor(const QPalette &palette, qreal preferredAlpha)
{
    QColor text = palette.color(QPalette::Active, QPalette::WindowText);
    text.setAlphaF(text.alphaF() * preferredAlpha);
    // The preferred alpha is kept only while the text still reaches textContrast on the panel;
    // past that, legibleColor raises it.
    return legibleColor(text, panelBackground(palette), textContrast);
}

QColor WStyle::switchTrackColor(const QPalette &palette, bool on, bool enabled)
{
    const QColor background = panelBackground(palette);
    const QColor wanted = on ? palette.color(QPalette::Active, QPalette::Highlight)
                             : composited(palette.color(QPalette::Active, QPalette::Button), background);
    QColor color = legibleColor(wanted, background, controlContrast);
    if (!enabled)
        color.setAlphaF(color.alphaF() * 0.5);
    return color;
}

QColor WStyle::switchKnobColor(const QPalette &palette, const QColor &track)
{
    // White, unless the window colour stands out more on the track.
    const QColor onTrack = composited(track, panelBackground(palette));
    QColor window = palette.color(QPalette::Active, QPalette::Window);
    window.setAlpha(255);
    // On a tie, white wins.
    return contrastRatio(Qt::white, onTrack) >= contrastRatio(window, onTrack) ? QColor(Qt::white) : window;
}

QColor WStyle::grooveColor(const QPalette &palette, bool filled)
{
    // The filled part is the Highlight colour; the empty part is window text at 45% alpha. Both
    // are raised to controlContrast against the panel.
    if (filled)
        return legibleColor(palette.color(QPalette::Active, QPalette::Highlight), panelBackground(palette),
                            controlContrast);
    QColor text = palette.color(QPalette::Active, QPalette::WindowText);
    text.setAlphaF(text.alphaF() * 0.45);
    return legibleColor(text, panelBackground(palette), controlContrast);
}

QColor WStyle::accentTextColor(const QColor &wanted, const QColor &background)
{
    const QColor under = opaque(background);
    // The accent is flattened onto the background first, so the shade search starts from the
    // colour that would really be seen.
    const QColor shade = nearestShade(composited(wanted, under), {{under, textContrast}});
    return shade.isValid() ? shade : legibleColor(wanted, under, textContrast);
}

WStyle::AccentFill WStyle::accentFill(const QColor &accent, const QColor &text, const QColor &behind)
{
    const QColor under = opaque(behind);
    const QColor wanted = composited(accent, under);
    const QColor preferred = opaque(text);
    // The other text colour: black or white, whichever differs more from the
    // preferred one.
    const QColor other = contrastRatio(preferred, Qt::white) >= contrastRatio(preferred, Qt::black)
            ? QColor(Qt::white)
            : QColor(Qt::black);
    // The preferred text colour is tried before the other one; the fill must reach textContrast
    // against that text and controlContrast against the background.
    for (const QColor &candidate : {preferred, other}) {
        const QColor fill = nearestShade(wanted, {{candidate, textContrast}, {under, controlContrast}});
        if (fill.isValid())
            return AccentFill{fill, candidate};
    }
    // Nothing stands out from this background enough: the text at least.
    const QColor fill = nearestShade(wanted, {{preferred, textContrast}});
    return AccentFill{fill.isValid() ? fill : wanted, preferred};
}

void WStyle::setFrameRadius(QWidget *widget, int radius)
{
    if (!widget)
        return;
    // A null widget is ignored; the update repaints the widget with the new radius.
    widget->setProperty(frameRadiusProperty, radius);
    widget->update();
}

// A null widget or an unset property gives defaultFrameRadius (8).
int WStyle::frameRadius(const QWidget *widget)
{
    if (!widget)
        return defaultFrameRadius;
    const QVariant radius = widget->property(frameRadiusProperty);
    return radius.isValid() ? radius.toInt() : defaultFrameRadius;
}

} // namespace Wtk
