// SPDX-License-Identifier: MIT
#include "ThemeItemPic.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace lum {
namespace widgets {

ThemeItemPic::ThemeItemPic(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(320, 70);
}

QString ThemeItemPic::picPath() const
{
    return m_picPath;
}

void ThemeItemPic::setPicPath(const QString &path)
{
    m_picPath = path;
    update();
}

void ThemeItemPic::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    // The clip gives the picture its 5 pixel rounded corners; AbsoluteSize makes the radii pixels
    // rather than percentages of the size.
    clip.addRoundedRect(QRectF(rect()), 5.0, 5.0, Qt::AbsoluteSize);
    painter.setClipPath(clip);
    // The file is read anew on every paint; a path that does not load leaves the clipped area
    // unpainted.
    const QPixmap picture(m_picPath);
    if (!picture.isNull())
        painter.drawPixmap(rect(), picture);
}

} // namespace widgets
} // namespace lum
