// SPDX-License-Identifier: MIT
#pragma once

#include "WtkExport.h"

#include <QListView>

namespace Wtk {

// The toolkit's list view: a frameless list on the window background that
// scrolls per pixel and tracks the mouse, and that announces each change of
// its current row. Chosen rows are filled with the highlight in the shade that
// keeps their text legible and the row distinct from the window
// (WStyle::accentFill()).
class WTK_EXPORT WListView : public QListView
{
    Q_OBJECT

public:
    // Constructs an empty list view with the given parent.
    explicit WListView(QWidget *parent = nullptr);

    // The number of rows of the model's root; 0 without a model.
    int count() const;

Q_SIGNALS:
    // The current item changed to current (invalid when there is none).
    void currentIndexChanged(const QModelIndex &current);

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    void initViewItemOption(QStyleOptionViewItem *option) const override;
#else
    QStyleOptionViewItem viewOptions() const override;
#endif

private:
    // The selection's colours in the shades that stay legible.
    static void useLegibleAccent(QStyleOptionViewItem &option);
};

} // namespace Wtk
