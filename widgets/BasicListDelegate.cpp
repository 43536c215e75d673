#include "BasicListDelegate.h"

#include "BasicListModel.h"
#include "LoadPixmap.h"

#include <QPainter>
#include <QPainterPath>

namespace lum {
namespace widgets {

namespace {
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
    const QRect r = option.rect;
    painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                            | QPainter::SmoothPixmapTransform);
    painter->setPen(Qt::black);

    if (index.data(BasicListModel::ItemHoverRole).toBool()) {
        QPainterPath path;
        path.addRoundedRect(QRectF(r.left() + 15, r.top(), r.width() - 20, r.height()), 6.0, 6.0,
                            Qt::AbsoluteSize);
        painter->fillPath(path, QColor(0, 0, 0, 12));
    }

    painter->drawText(QRect(QPoint(r.left() + 30, r.top()), QPoint(r.right(), r.bottom())),
                      Qt::AlignLeft | Qt::AlignVCenter, index.data(Qt::DisplayRole).toString());

    if (index.data(BasicListModel::ItemSelectedRole).toBool()) {
        painter->drawPixmap(r.right() - 30, r.top() + (r.height() - selectedIconSize) / 2,
                            loadPixmap(QString::fromLatin1(selectedIconPath)));
    }
}

QSize BasicListDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const
{
    if (!index.model())
        return QSize();
    return index.data(BasicListModel::ItemSizeRole).toSize();
}

} // namespace widgets
} // namespace lum
