// SPDX-License-Identifier: MIT
#include "LoadPixmap.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>

namespace lum {
namespace widgets {

QPixmap loadPixmap(const QString &path)
{
    // Without a QGuiApplication (no instance, or only a core one) the ratio is 1.
    const qreal ratio = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
        ? qApp->devicePixelRatio() : 1.0;
    QPixmap pixmap;
    // At scale 1 the path is loaded as it is; a failed load leaves the pixmap null.
    if (qFuzzyCompare(ratio, 1.0)) {
        pixmap.load(path);
        return pixmap;
    }

    qreal sourceRatio = 1.0;
    // Picks the best "@Nx" file for ratio and reports its scale. For example, at ratio 1.5 a
    // 200x200 "@2x" file (sourceRatio 2) is read at 150x150, which is 100x100 logical.
    const QString file = qt_findAtNxFile(path, ratio, &sourceRatio);
    QImageReader reader(file);
    if (!reader.canRead())
        return pixmap;
    const QSize size = reader.size();
    if (size.isValid())
        reader.setScaledSize(size * (ratio / sourceRatio));
    pixmap = QPixmap::fromImage(reader.read());
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

} // namespace widgets
} // namespace lum
