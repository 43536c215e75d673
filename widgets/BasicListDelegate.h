// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractItemDelegate>

namespace lum {
namespace widgets {

// Paints a row of a BasicListModel: its text at the left, a rounded
// background while hovered and a tick at the right while selected.
class BasicListDelegate : public QAbstractItemDelegate
{
    Q_OBJECT
public:
    // Constructs the delegate with the given parent.
    explicit BasicListDelegate(QObject *parent = nullptr);

    // Paints the row of index: text, hover background and selection tick.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // The row's size, as the model gives it (BasicListModel::ItemSizeRole).
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace widgets
} // namespace lum
