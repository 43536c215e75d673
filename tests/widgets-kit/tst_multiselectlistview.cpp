// SPDX-License-Identifier: MIT
// The list view whose Up and Down keys step over hidden rows and that
// switches between single and multiple selection.
#include "MultiSelectListView.h"

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

using lum::widgets::MultiSelectListView;

namespace {
// Opens the protected steps to the test.
class OpenView : public MultiSelectListView
{
public:
    using MultiSelectListView::currentChanged;
    // Calls the protected moveCursor with MoveDown and no modifiers, so the returned index and the
    // change of selection mode can be checked without a key event.
    QModelIndex moveDown() { return moveCursor(MoveDown, Qt::NoModifier); }
};
}

class TestMultiSelectListView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void arrowKeys_data();
    void arrowKeys();
    void keysMoveFromTheLastReset();
    void resetStatusWalksWithClicks();
    void selectionModeFollowsMoves();
    void withoutModelKeysDoNothing();

private:
    // Appends rows labelled "row 0" up to "row n-1".
    static void fill(QStandardItemModel &model, int rows);
};

void TestMultiSelectListView::fill(QStandardItemModel &model, int rows)
{
    for (int i = 0; i < rows; ++i)
        model.appendRow(new QStandardItem(QStringLiteral("row %1").arg(i)));
}

void TestMultiSelectListView::arrowKeys_data()
{
    // Every row starts from a four-row model. For example, in "Down onto a hidden last row" the
    // test starts at row 2 with row 3 hidden; there is no visible row below, so no click is
    // reported and the current row stays 2.
    QTest::addColumn<int>("from");
    QTest::addColumn<QList<int>>("hidden");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("target"); // -1: nothing happens
    QTest::newRow("Up from the first row does nothing") << 0 << QList<int>() << int(Qt::Key_Up) << -1;
    QTest::newRow("Up to the row above") << 2 << QList<int>() << int(Qt::Key_Up) << 1;
    QTest::newRow("Up over a hidden row") << 2 << QList<int>{1} << int(Qt::Key_Up) << 0;
    QTest::newRow("Down to the row below") << 1 << QList<int>() << int(Qt::Key_Down) << 2;
    QTest::newRow("Down over a hidden row") << 0 << QList<int>{1} << int(Qt::Key_Down) << 2;
    QTest::newRow("Down from the last row does nothing") << 3 << QList<int>() << int(Qt::Key_Down) << -1;
    QTest::newRow("Down onto a hidden last row does nothing") << 2 << QList<int>{3} << int(Qt::Key_Down) << -1;
    QTest::newRow("Up onto a hidden first row does nothing") << 1 << QList<int>{0} << int(Qt::Key_Up) << -1;
}

void TestMultiSelectListView::arrowKeys()
{
    QFETCH(int, from);
    QFETCH(QList<int>, hidden);
    QFETCH(int, key);
    QFETCH(int, target);
    QStandardItemModel model;
    fill(model, 4);
    MultiSelectListView view;
    view.setModel(&model);
    for (int row : hidden)
        view.setRowHidden(row, true);
    // resetStatus sets the row that the next key steps from, and makes it current.
    view.resetStatus(model.index(from, 0));
    QCOMPARE(view.currentRow(), from);
    // A successful key move is reported as a clicked signal carrying the target index.
    QSignalSpy clicks(&view, &QAbstractItemView::clicked);
    QTest::keyClick(&view, Qt::Key(key));
    if (target < 0) {
        QCOMPARE(clicks.count(), 0);
        QCOMPARE(view.currentIndex().row(), from);
    } else {
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(clicks.at(0).at(0).toModelIndex().row(), target);
        QCOMPARE(view.currentIndex().row(), target);
    }
}

// Two presses of Down both report row 2. Without another resetStatus, each key steps from the row
// last given to resetStatus, even though the first press already made row 2 current.
void TestMultiSelectListView::keysMoveFromTheLastReset()
{
    QStandardItemModel model;
    fill(model, 5);
    MultiSelectListView view;
    view.setModel(&model);
    view.resetStatus(model.index(1, 0));
    QSignalSpy clicks(&view, &QAbstractItemView::clicked);
    QTest::keyClick(&view, Qt::Key_Down);
    QTest::keyClick(&view, Qt::Key_Down);
    QCOMPARE(clicks.count(), 2);
    QCOMPARE(clicks.at(0).at(0).toModelIndex().row(), 2);
    QCOMPARE(clicks.at(1).at(0).toModelIndex().row(), 2);
}

// Connecting clicked to resetStatus makes every move the new starting row, so the keys walk 0, 1,
// 3 (row 2 is hidden), 4, then stay at 4. Two presses of Up then go 4, 3, 1.
void TestMultiSelectListView::resetStatusWalksWithClicks()
{
    QStandardItemModel model;
    fill(model, 5);
    MultiSelectListView view;
    view.setModel(&model);
    view.setRowHidden(2, true);
    connect(&view, &QAbstractItemView::clicked, &view, &MultiSelectListView::resetStatus);
    view.resetStatus(model.index(0, 0));
    QTest::keyClick(&view, Qt::Key_Down);
    QCOMPARE(view.currentRow(), 1);
    QTest::keyClick(&view, Qt::Key_Down);
    QCOMPARE(view.currentRow(), 3);
    QTest::keyClick(&view, Qt::Key_Down);
    QCOMPARE(view.currentRow(), 4);
    QTest::keyClick(&view, Qt::Key_Down);
    QCOMPARE(view.currentRow(), 4);
    QTest::keyClick(&view, Qt::Key_Up);
    QTest::keyClick(&view, Qt::Key_Up);
    QCOMPARE(view.currentRow(), 1);
}

void TestMultiSelectListView::selectionModeFollowsMoves()
{
    QStandardItemModel model;
    fill(model, 3);
    OpenView view;
    view.setModel(&model);
    // Before any resetStatus the view has no current row.
    QCOMPARE(view.currentRow(), -1);
    // A selection made beforehand must be cleared by resetStatus, which also puts the view in
    // single selection.
    view.selectionModel()->select(model.index(2, 0), QItemSelectionModel::Select);
    view.resetStatus(model.index(1, 0));
    QCOMPARE(view.selectionMode(), QAbstractItemView::SingleSelection);
    QVERIFY(!view.selectionModel()->isSelected(model.index(2, 0)));
    QCOMPARE(view.currentIndex().row(), 1);

    // A cursor move switches the view to multiple selection, and the following currentChanged
    // switches it back to single selection.
    const QModelIndex moved = view.moveDown();
    QCOMPARE(moved.row(), 2);
    QCOMPARE(view.selectionMode(), QAbstractItemView::MultiSelection);
    view.currentChanged(model.index(2, 0), model.index(1, 0));
    QCOMPARE(view.selectionMode(), QAbstractItemView::SingleSelection);
}

// With no model set, arrow keys must report nothing.
void TestMultiSelectListView::withoutModelKeysDoNothing()
{
    MultiSelectListView view;
    QSignalSpy clicks(&view, &QAbstractItemView::clicked);
    QTest::keyClick(&view, Qt::Key_Down);
    QTest::keyClick(&view, Qt::Key_Up);
    QCOMPARE(clicks.count(), 0);
}

QTEST_MAIN(TestMultiSelectListView)
#include "tst_multiselectlistview.moc"
