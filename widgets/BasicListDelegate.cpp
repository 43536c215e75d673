// SPDX-License-Identifier: MIT
#include "BasicListDelegate.h"

#include "BasicListModel.h"
#include "LoadPixmap.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace lum {
namespace widgets {

namespace {
// The same tick image is drawn on both themes. It is drawn at its natural size; selectedIconSize
// is used only to centre it vertically.
const char selectedIconPath[] = ":/widgets/themes/dark/icons/list_select.png";
const int selectedIconSize = 16;
}

BasicListDelegate::BasicListDelegate(QObject *parent)
    : QAbstractItemDelegate(parent)
{
}

void BasicListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const
{
    // Every offset below is taken from the row's rectangle. The hover wash starts 15 px in and
    // ends 5 px before the right edge (left + 15 + width - 20). The text starts 30 px in.
    const QRect r = option.rect;
    painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                            | QPainter::SmoothPixmapTransform);
    // The view's text colour: black was unreadable on the dark theme's base.
    const QPalette::ColorGroup group = (option.state & QStyle::State_Enabled) ? QPalette::Active : QPalette::Disabled;
    const QColor text = option.palette.color(group, QPalette::Text);
    painter->setPen(text);

    if (index.data(BasicListModel::ItemHoverRole).toBool()) {
        QPainterPath path;
        path.addRoundedRect(QRectF(r.left() + 15, r.top(), r.width() - 20, r.height()), 6.0, 6.0,
                            Qt::AbsoluteSize);
        // A faint wash of the text colour: darker on light, lighter on dark.
        QColor hover = text;
        // An alpha of 18 out of 255 makes the wash about 7 % opaque, so the row's text stays
        // readable over it.
        hover.setAlpha(18);
        painter->fillPath(path, hover);
    }

    painter->drawText(QRect(QPoint(r.left() + 30, r.top()), QPoint(r.right(), r.bottom())),
                      Qt::AlignLeft | Qt::AlignVCenter, index.data(Qt::DisplayRole).toString());

    if (index.data(BasicListModel::ItemSelectedRole).toBool()) {
        // The tick's left edge is 30 px before the row's right edge. For a 36 px row its top is
        // r.top() + (36 - 16) / 2, that is, 10 px down.
        painter->drawPixmap(r.right() - 30, r.top() + (r.height() - selectedIconSize) / 2,
                            loadPixmap(QString::fromLatin1(selectedIconPath)));
    }
}

QSize BasicListDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const
{
    // An index without a model, such as a default QModelIndex, gets an empty size. Otherwise the
    // model's ItemSizeRole is used, which BasicListModel answers with 0 wide and 36 high.
    if (!index.model())
        return QSize();
    return index.data(BasicListModel::ItemSizeRole).toSize();
}

} // namespace widgets
} // namespace lum
