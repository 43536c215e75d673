// SPDX-License-Identifier: MIT
#include "WListView.h"

#include "WStyle.h"

namespace Wtk {

// Configures a QListView for the toolkit's list look and adds three behaviours on top of Qt's: a
// signal for each change of the current row, Home and End keys that skip hidden and disabled rows,
// and selection colours recoloured through WStyle::accentFill() before items are painted. Qt calls
// currentChanged(), moveCursor() and the item-option hook itself. That hook is viewOptions() under
// Qt 5 and initViewItemOption() under Qt 6, and both pass the option through useLegibleAccent().
WListView::WListView(QWidget *parent)
    : QListView(parent)
{
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setMouseTracking(true);
    setSpacing(0);
    // The viewport paints no background of its own, so the parent's background shows behind the
    // rows.
    viewport()->setAutoFillBackground(false);
}

int WListView::count() const
{
    // Rows are counted under rootIndex(), so a view rooted at a subtree reports that subtree's
    // children, not the model's top level.
    return model() ? model()->rowCount(rootIndex()) : 0;
}

void WListView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QListView::currentChanged(current, previous);
    if (current != previous)
        Q_EMIT currentIndexChanged(current);
}

QModelIndex WListView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    // Home and End go to the first and last row that is shown and enabled,
    // the same rows the arrow keys can reach.
    if (model() && (cursorAction == MoveHome || cursorAction == MoveEnd)) {
        const int rows = model()->rowCount(rootIndex());
        const bool forward = cursorAction == MoveHome;
        for (int step = 0; step < rows; ++step) {
            // Home walks up from row 0 and End walks down from the last row. With 5 rows, End
            // tries 4, 3, 2 and so on until a row is both shown and enabled.
            const int row = forward ? step : rows - 1 - step;
            const QModelIndex candidate = model()->index(row, modelColumn(), rootIndex());
            if (!isRowHidden(row) && (model()->flags(candidate) & Qt::ItemIsEnabled))
                return candidate;
        }
        // With no qualifying row, or with zero rows, the result is an invalid index.
        return QModelIndex();
    }
    return QListView::moveCursor(cursorAction, modifiers);
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
void WListView::initViewItemOption(QStyleOptionViewItem *option) const
{
    QListView::initViewItemOption(option);
    useLegibleAccent(*option);
}
#else
QStyleOptionViewItem WListView::viewOptions() const
{
    QStyleOptionViewItem option = QListView::viewOptions();
    useLegibleAccent(option);
    return option;
}
#endif

void WListView::useLegibleAccent(QStyleOptionViewItem &option)
{
    // Only the Active and Inactive groups are recoloured; Disabled keeps the style's colours. Each
    // group's highlight and highlighted text go in with its window colour, so accentFill() can
    // choose a pair for that background.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const WStyle::AccentFill colors = WStyle::accentFill(option.palette.color(group, QPalette::Highlight),
                                                             option.palette.color(group, QPalette::HighlightedText),
                                                             option.palette.color(group, QPalette::Window));
        option.palette.setColor(group, QPalette::Highlight, colors.fill);
        option.palette.setColor(group, QPalette::HighlightedText, colors.text);
    }
}

} // namespace Wtk
