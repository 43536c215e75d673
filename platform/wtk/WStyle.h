#pragma once

#include "WtkExport.h"

#include <QProxyStyle>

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
        SP_VolumeMutedElement = QStyle::SP_CustomBase + 13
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

    // The icon of one of the toolkit's standard pixmaps from the application's
    // style when that is a toolkit style, else from a shared toolkit style, so
    // the toolkit's pictures are there inside any host application.
    static QIcon toolkitIcon(quint32 standardPixmap, const QWidget *widget = nullptr);

    // Draws tick texts evenly spread over rect: the first at the left edge,
    // the last at the right edge, the others centred on their positions.
    static void drawTickmarkLabels(QPainter *painter, const QRect &rect, const QStringList &labels,
                                   const QPalette &palette, const QFont &font);

    // Corner radius of toolkit frames; 8 unless set.
    static void setFrameRadius(QWidget *widget, int radius);
    static int frameRadius(const QWidget *widget);
};

} // namespace Wtk
