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
    enum StandardPixmap : quint32 {
        SP_VolumeLowElement = QStyle::SP_CustomBase + 11,
        SP_VolumeHighElement = QStyle::SP_CustomBase + 12,
        SP_VolumeMutedElement = QStyle::SP_CustomBase + 13,
        SP_MicrophoneLowElement = QStyle::SP_CustomBase + 14,
        SP_MicrophoneHighElement = QStyle::SP_CustomBase + 15,
        SP_MicrophoneMutedElement = QStyle::SP_CustomBase + 16
    };
    enum ControlElement : quint32 {
        // Tick texts of a slider, read from the widget's "tickmarkLabels".
        CE_SliderTickmarkLabels = QStyle::CE_CustomBase + 1024
    };

    explicit WStyle(QStyle *base = nullptr);
    explicit WStyle(const QString &baseKey);

    QIcon standardIcon(QStyle::StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
    QPixmap standardPixmap(QStyle::StandardPixmap standardPixmap, const QStyleOption *option = nullptr,
                           const QWidget *widget = nullptr) const override;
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
    static constexpr qreal controlContrast = 3.2;
    // Colours for text and controls painted on the kit's panels.
    static QColor mutedTextColor(const QPalette &palette, qreal preferredAlpha);
    static QColor switchTrackColor(const QPalette &palette, bool on, bool enabled);
    static QColor switchKnobColor(const QPalette &palette, const QColor &track);
    static QColor grooveColor(const QPalette &palette, bool filled);

    // Accent colours (links, warnings, states, the suggested button, the
    // chosen row) keep their hue and saturation and become only as much
    // lighter or darker as legibility needs.
    // Text in the accent colour wanted on background, reaching textContrast.
    static QColor accentTextColor(const QColor &wanted, const QColor &background);
    struct AccentFill {
        QColor fill;
        QColor text;
    };
    // A fill in the accent colour (the highlight) with text on it: the text
    // (the highlighted-text colour, or black or white when no shade of the
    // accent serves it) reaches textContrast on the fill, and the fill
    // controlContrast against what lies behind it.
    static AccentFill accentFill(const QColor &accent, const QColor &text, const QColor &behind);

    // Corner radius of toolkit frames; 8 unless set.
    static void setFrameRadius(QWidget *widget, int radius);
    static int frameRadius(const QWidget *widget);
};

} // namespace Wtk
