// SPDX-License-Identifier: MIT
#include "BasicListModel.h"

#include <QSize>

namespace lum {
namespace widgets {

namespace {
// This is the height of every row, reported through ItemSizeRole.
const int rowHeight = 36;
}

BasicListModel::BasicListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int BasicListModel::rowCount(const QModelIndex &parent) const
{
    // The model is a flat list, so no valid parent has rows under it.
    if (parent.isValid())
        return 0;
    return m_options.size();
}

QVariant BasicListModel::data(const QModelIndex &index, int role) const
{
    // Indexes of another model are rejected, as are rows past the option list, such as a row 3
    // asked for after clear().
    if (!index.isValid() || index.model() != this || index.row() >= m_options.size())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return m_options.at(index.row());
    case ItemSizeRole:
        // A width of 0 leaves the width to the view; BasicListView adds up these heights to fit
        // itself.
        return QSize(0, rowHeight);
    case ItemSelectedRole:
        // This compares the stored index with the asked one; QModelIndex equality checks row,
        // column, internal pointer and model.
        return index == m_selectedIndex;
    case ItemHoverRole:
        return index == m_hoveredIndex;
    default:
        return QVariant();
    }
}

// The size of m_values is checked on its own, though appendOption always grows both lists
// together.
QVariant BasicListModel::value(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this || index.row() >= m_values.size())
        return QVariant();
    return m_values.at(index.row());
}

QModelIndex BasicListModel::selectedIndex() const
{
    return m_selectedIndex;
}

QModelIndex BasicListModel::hoveredIndex() const
{
    return m_hoveredIndex;
}

void BasicListModel::appendOption(const QString &text, const QVariant &value)
{
    // The new option goes at the end, so its row is the current count; for example, the third
    // option gets row 2.
    const int row = m_options.size();
    beginInsertRows(QModelIndex(), row, row);
    m_options.append(text);
    m_values.append(value);
    endInsertRows();
}

void BasicListModel::clear()
{
    if (m_options.isEmpty())
        return;
    // The range is inclusive, so 0 to size - 1 covers every row. Returning early on an empty list
    // avoids a range ending at -1.
    beginRemoveRows(QModelIndex(), 0, m_options.size() - 1);
    m_options.clear();
    m_values.clear();
    endRemoveRows();
}

void BasicListModel::setSelectedIndex(const QModelIndex &index)
{
    // The old index is kept so that both the old and the new row can be announced as changed.
    const QModelIndex previous = m_selectedIndex;
    m_selectedIndex = index;
    // Only indexes of existing rows can be repainted.
    if (previous.isValid())
        Q_EMIT dataChanged(previous, previous);
    if (index.isValid())
        Q_EMIT dataChanged(index, index);
}

void BasicListModel::setHoveredIndex(const QModelIndex &index)
{
    // Only the newly hovered row is announced. An invalid index, which BasicListView sends on
    // leave, just clears the mark.
    m_hoveredIndex = index;
    if (index.isValid())
        Q_EMIT dataChanged(index, index);
}

} // namespace widgets
} // namespace lum
