// SPDX-License-Identifier: MIT
#pragma once

#include "WtkExport.h"

#include <QProxyStyle>
#include <QVector>

namespace Wtk {

// The toolkit style: a proxy over any base style that adds the toolkit's own
// standard pixmaps and control elements.
class WTK_EXPORT WStyle : public QProxyStyle
{
    Q_OBJECT
public:
    // The toolkit's standard pixmaps: volume and microphone icons drawn by
    // the toolkit, for standardIcon() and standardPixmap().
    enum StandardPixmap : quint32 {
        SP_VolumeLowElement = QStyle::SP_CustomBase + 11,
        SP_VolumeHighElement = QStyle::SP_CustomBase + 12,
        SP_VolumeMutedElement = QStyle::SP_CustomBase + 13,
        SP_MicrophoneLowElement = QStyle::SP_CustomBase + 14,
        SP_MicrophoneHighElement = QStyle::SP_CustomBase + 15,
        SP_MicrophoneMutedElement = QStyle::SP_CustomBase + 16
    };
    // The toolkit's own control elements, for drawControl().
    enum ControlElement : quint32 {
        // Tick texts of a slider, read from the widget's "tickmarkLabels".
        CE_SliderTickmarkLabels = QStyle::CE_CustomBase + 1024
    };

    // Constructs a toolkit style over base (a new instance of the desktop's
    // default style when null); the style takes ownership of base.
    explicit WStyle(QStyle *base = nullptr);
    // Constructs a toolkit style over the style QStyleFactory makes from baseKey.
    explicit WStyle(const QString &baseKey);

    // The toolkit's volume and microphone icons, drawn at any size; other
    // icons come from the base style.
    QIcon standardIcon(QStyle::StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
    // The toolkit's icons as 24 × 24 pixel pixmaps at the pixel ratio of the
    // widget's window; other pixmaps come from the base style.
    QPixmap standardPixmap(QStyle::StandardPixmap standardPixmap, const QStyleOption *option = nullptr,
                           const QWidget *widget = nullptr) const override;
    // Draws the slider tick texts and icon-only tool button icons (straight
    // onto the device, sharp at any pixel ratio); the rest is the base style's.
    void drawControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    // Sliders: a groove readable on the kit's panels (the part up to the
    // value in the highlight colour) and a round handle.
    void drawComplexControl(QStyle::ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;

    // The icon of one of the toolkit's standard pixmaps from the application's
    // style when that is a toolkit style, else from a shared toolkit style, so
    // the toolkit's pictures are there inside any host application.
    static QIcon toolkitIcon(quint32 standardPixmap, const QWidget *widget = nullptr);
    // The application's style when that is a toolkit style, else a shared
    // toolkit style over Fusion (owned by the application).
    static QStyle *toolkitStyle();

    // Draws tick texts evenly spread over rect: the first at the left edge,
    // the last at the right edge, the others centred on their positions.
    static void drawTickmarkLabels(QPainter *painter, const QRect &rect, const QStringList &labels,
                                   const QPalette &palette, const QFont &font);
    // Where drawTickmarkLabels() puts each text's ink box inside rect.
    static QVector<QRect> tickmarkLabelRects(const QRect &rect, const QStringList &labels, const QFontMetrics &metrics);
    // The narrowest rect in which no two tick texts come closer than gap.
    static int tickmarkLabelsMinimumWidth(const QStringList &labels, const QFontMetrics &metrics, int gap);

    // Colours that stay legible. Luminance and contrast as WCAG 2 defines
    // them (opaque colours; alpha is ignored).
    static qreal relativeLuminance(const QColor &color);
    // The contrast ratio of two colours, from 1 (equal) to 21 (black on white).
    static qreal contrastRatio(const QColor &first, const QColor &second);
    // over painted on an opaque under.
    static QColor composited(const QColor &over, const QColor &under);
    // wanted when, painted on background, it reaches minimumRatio; else
    // wanted with more alpha, and if even the opaque colour falls short, that
    // colour moved towards black or white until it does.
    static QColor legibleColor(const QColor &wanted, const QColor &background, qreal minimumRatio);
    // The background farthest towards the text colour that the kit's panels
    // and rows put behind text on a window of this palette (the window
    // colour darkened or lightened by their translucent fills): colours
    // legible on it are legible on every panel.
    static QColor panelBackground(const QPalette &palette);
    // Text 4.5:1, controls 3:1, with a little to spare for the panels'
    // antialiased edges.
    static constexpr qreal textContrast = 4.7;
    // The least contrast ratio for controls (3:1 and a little to spare).
    static constexpr qreal controlContrast = 3.2;
    // Colours for text and controls painted on the kit's panels.
    static QColor mutedTextColor(const QPalette &palette, qreal preferredAlpha);
    // The track of a switch: the highlight when on, the button colour when off,
    // at control contrast on the panels; half transparent when disabled.
    static QColor switchTrackColor(const QPalette &palette, bool on, bool enabled);
    // The knob on a switch's track: white, or the window colour when that
    // stands out more on the track.
    static QColor switchKnobColor(const QPalette &palette, const QColor &track);
    // A slider groove: the highlight for the part up to the value (filled),
    // faint window text for the rest, both at control contrast on the panels.
    static QColor grooveColor(const QPalette &palette, bool filled);

    // Accent colours (links, warnings, states, the suggested button, the
    // chosen row) keep their hue and saturation and become only as much
    // lighter or darker as legibility needs.
    // Text in the accent colour wanted on background, reaching textContrast.
    static QColor accentTextColor(const QColor &wanted, const QColor &background);
    // A fill colour and the text colour to paint on it; see accentFill().
    struct AccentFill {
        QColor fill; // the fill colour
        QColor text; // the text colour on the fill
    };
    // A fill in the accent colour (the highlight) with text on it: the text
    // (the highlighted-text colour, or black or white when no shade of the
    // accent serves it) reaches textContrast on the fill, and the fill
    // controlContrast against what lies behind it.
    static AccentFill accentFill(const QColor &accent, const QColor &text, const QColor &behind);

    // Corner radius of toolkit frames; 8 unless set.
    static void setFrameRadius(QWidget *widget, int radius);
    // The corner radius of a toolkit frame in pixels; 8 unless set.
    static int frameRadius(const QWidget *widget);
};

} // namespace Wtk
