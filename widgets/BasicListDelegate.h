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
    explicit BasicListDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace widgets
} // namespace lum
