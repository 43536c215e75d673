// SPDX-License-Identifier: MIT
#pragma once

#include "WListView.h"

namespace lum {
namespace widgets {

// A list view that selects one row at a time when the current row changes
// and several while the cursor is moved, and whose Up and Down keys step
// over a hidden neighbour. The keys move from the row last given to
// resetStatus(): a user that answers clicked() with resetStatus() makes
// repeated key presses walk through the list.
class MultiSelectListView : public Wtk::WListView
{
    Q_OBJECT
public:
    // Constructs an empty list view with the given parent.
    explicit MultiSelectListView(QWidget *parent = nullptr);

    // Clears the selection and makes index the current and only selected item.
    void resetStatus(const QModelIndex &index);
    // The row last given to resetStatus(); -1 before the first call.
    int currentRow() const;

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int m_currentIndex;
};

} // namespace widgets
} // namespace lum
