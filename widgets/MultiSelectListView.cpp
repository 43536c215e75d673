// SPDX-License-Identifier: MIT
#include "MultiSelectListView.h"

#include <QKeyEvent>

namespace lum {
namespace widgets {

// -1 until resetStatus() is first called.
MultiSelectListView::MultiSelectListView(QWidget *parent)
    : Wtk::WListView(parent)
    , m_currentIndex(-1)
{
}

// An invalid index stores -1. Clearing first and using single selection leaves index as the only
// selected item.
void MultiSelectListView::resetStatus(const QModelIndex &index)
{
    m_currentIndex = index.row();
    clearSelection();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setCurrentIndex(index);
}

int MultiSelectListView::currentRow() const
{
    return m_currentIndex;
}

// Any change of the current item, including the one keyPressEvent() makes, restores single
// selection.
void MultiSelectListView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    Wtk::WListView::currentChanged(current, previous);
}

// Switches to multi-selection before the base class computes the new cursor; the next
// currentChanged() switches back.
QModelIndex MultiSelectListView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    setSelectionMode(QAbstractItemView::MultiSelection);
    return Wtk::WListView::moveCursor(cursorAction, modifiers);
}

void MultiSelectListView::keyPressEvent(QKeyEvent *event)
{
    // Up and Down step from the stored row, not from the view's current index.
    const int key = event->key();
    if (key != Qt::Key_Up && key != Qt::Key_Down) {
        Wtk::WListView::keyPressEvent(event);
        return;
    }
    if (!model())
        return;
    const int step = key == Qt::Key_Up ? -1 : 1;
    // From row 3, Down targets row 4, or row 5 when row 4 is hidden; at most one hidden row is
    // skipped. Up from -1 targets row -2, which is invalid, so nothing happens.
    QModelIndex target = model()->index(m_currentIndex + step, 0);
    if (!target.isValid())
        return;
    if (isRowHidden(m_currentIndex + step)) {
        target = model()->index(m_currentIndex + 2 * step, 0);
        // A hidden row at the end of the list has nothing behind it to go to.
        if (!target.isValid())
            return;
    }
    setCurrentIndex(target);
    // The stored row is not moved here.
    Q_EMIT clicked(target);
}

} // namespace widgets
} // namespace lum
