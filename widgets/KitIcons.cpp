// SPDX-License-Identifier: MIT
#include "KitIcons.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

namespace lum {
namespace widgets {
namespace KitIcons {

namespace {

// The leading ':' makes this a path in Qt's resource system; each icon name and a state suffix are
// appended to it.
const char iconFolder[] = ":/widgets/themes/dark/icons/";

enum class Shape { Back, Next, Edit };

QPixmap drawn(Shape shape)
{
    // Drawn 16 by 16 in logical units on a 32 by 32 pixmap; with the device pixel ratio set to 2,
    // the icon lays out at 16 by 16 and stays sharp on high-density screens.
    const int size = 16;
    const qreal ratio = 2.0;
    QPixmap pixmap(int(size * ratio), int(size * ratio));
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(ratio, ratio);
    // The pen colour is read from the application palette when the icon is built.
    painter.setPen(QPen(QGuiApplication::palette().color(QPalette::WindowText), 1.5, Qt::SolidLine,
                        Qt::RoundCap, Qt::RoundJoin));
    switch (shape) {
    case Shape::Back:
        // Both arrows span y 3 to 13 around the centre line y 8; the back arrow's tip points left
        // at x 5 and the next arrow's tip points right at x 11.
        painter.drawPolyline(QPolygonF({QPointF(10, 3), QPointF(5, 8), QPointF(10, 13)}));
        break;
    case Shape::Next:
        painter.drawPolyline(QPolygonF({QPointF(6, 3), QPointF(11, 8), QPointF(6, 13)}));
        break;
    case Shape::Edit:
        painter.drawPolygon(QPolygonF({QPointF(3, 13), QPointF(3.5, 10.5), QPointF(10.5, 3.5),
                                       QPointF(12.5, 5.5), QPointF(5.5, 12.5)}));
        break;
    }
    painter.end();
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QIcon fromBundle(const QString &name, Shape fallback)
{
    const QString base = QString::fromLatin1(iconFolder) + name;
    const QString normal = base + QStringLiteral("_normal.png");
    // Only the normal picture decides between the bundle and the drawn fallback; hover and pressed
    // pictures are added when present, and QIcon uses the normal one for any mode that has none.
    if (!QFile::exists(normal))
        return QIcon(drawn(fallback));
    QIcon icon;
    icon.addFile(normal, QSize(), QIcon::Normal);
    const QString hover = base + QStringLiteral("_hover.png");
    if (QFile::exists(hover))
        icon.addFile(hover, QSize(), QIcon::Active);
    const QString press = base + QStringLiteral("_press.png");
    if (QFile::exists(press))
        icon.addFile(press, QSize(), QIcon::Selected);
    return icon;
}

} // namespace

QIcon back()
{
    return fromBundle(QStringLiteral("back"), Shape::Back);
}

QIcon next()
{
    return fromBundle(QStringLiteral("enter_details"), Shape::Next);
}

QIcon edit()
{
    return fromBundle(QStringLiteral("edit"), Shape::Edit);
}

} // namespace KitIcons
} // namespace widgets
} // namespace lum
