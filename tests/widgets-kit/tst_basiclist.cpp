// SPDX-License-Identifier: MIT
// The basic option list: model roles, the delegate's painting and the view
// that grows to the height of its rows.
#include "BasicListDelegate.h"
#include "BasicListModel.h"
#include "BasicListView.h"

#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTest>

using lum::widgets::BasicListDelegate;
using lum::widgets::BasicListModel;
using lum::widgets::BasicListView;

// Qt Test case for BasicListModel, BasicListDelegate and BasicListView. Every slot builds its own
// model and widgets, so nothing is shared between slots.
class TestBasicList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dataByRole_data();
    void dataByRole();
    void selectionRepaintsOldAndNewRow();
    void hoverRepaintsNewRowOnly();
    void clearAnnouncesRows_data();
    void clearAnnouncesRows();
    void viewFitsHeightOfRows();
    void viewWithoutAutoFitKeepsHeight();
    void leavingViewClearsHover();
    void delegatePaintsMarks_data();
    void delegatePaintsMarks();
    void delegateSizeHint();

private:
    static void fill(BasicListModel &model, int rows);
};

// Appends rows "option i" with value i * 10, so row 2 holds 20.
void TestBasicList::fill(BasicListModel &model, int rows)
{
    for (int i = 0; i < rows; ++i)
        model.appendOption(QStringLiteral("option %1").arg(i), i * 10);
}

void TestBasicList::dataByRole_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("display text") << 1 << int(Qt::DisplayRole) << QVariant(QStringLiteral("option 1"));
    // The size hint has width 0 and only the 36 px height set.
    QTest::newRow("rows are 36 high") << 2 << int(Qt::SizeHintRole) << QVariant(QSize(0, 36));
    // Raw role numbers are used here; the named rows show UserRole + 3 as selection and UserRole +
    // 4 as hover.
    QTest::newRow("selected row") << 1 << int(Qt::UserRole + 3) << QVariant(true);
    QTest::newRow("unselected row") << 0 << int(Qt::UserRole + 3) << QVariant(false);
    QTest::newRow("hovered row") << 2 << int(Qt::UserRole + 4) << QVariant(true);
    QTest::newRow("row not hovered") << 1 << int(Qt::UserRole + 4) << QVariant(false);
    QTest::newRow("other role") << 1 << int(Qt::DecorationRole) << QVariant();
    // Row 3 no longer exists after the refill to three rows, so this row reads through the index
    // kept from the four-row list and expects an empty variant.
    QTest::newRow("stale index past the end") << 3 << int(Qt::DisplayRole) << QVariant();
}

void TestBasicList::dataByRole()
{
    QFETCH(int, row);
    QFETCH(int, role);
    QFETCH(QVariant, expected);
    BasicListModel model;
    // An index kept from a longer list must not read past the options.
    fill(model, 4);
    const QModelIndex stale = model.index(3);
    model.clear();
    fill(model, 3);
    model.setSelectedIndex(model.index(1));
    model.setHoveredIndex(model.index(2));
    // Rows still in range use a fresh index; the rest fall back to the stale one.
    const QModelIndex index = row < model.rowCount() ? model.index(row) : stale;
    QCOMPARE(model.data(index, role), expected);
    // An invalid index gives an empty variant for any role.
    QCOMPARE(model.data(QModelIndex(), Qt::DisplayRole), QVariant());
    QCOMPARE(model.value(model.index(2)), QVariant(20));
}

void TestBasicList::selectionRepaintsOldAndNewRow()
{
    BasicListModel model;
    fill(model, 3);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    // The first selection has no previous row, so only one dataChanged is emitted.
    model.setSelectedIndex(model.index(0));
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.at(0).at(0).toModelIndex().row(), 0);

    model.setSelectedIndex(model.index(2));
    // Moving the selection reports the old row 0 as a one-row range, then the new row 2, so both
    // rows repaint: three signals in total.
    QCOMPARE(changes.count(), 3);
    QCOMPARE(changes.at(1).at(0).toModelIndex().row(), 0);
    QCOMPARE(changes.at(1).at(1).toModelIndex().row(), 0);
    QCOMPARE(changes.at(2).at(0).toModelIndex().row(), 2);
    QVERIFY(!model.data(model.index(0), BasicListModel::ItemSelectedRole).toBool());
    QVERIFY(model.data(model.index(2), BasicListModel::ItemSelectedRole).toBool());
}

void TestBasicList::hoverRepaintsNewRowOnly()
{
    BasicListModel model;
    fill(model, 3);
    // Set before the spy, so only the change to row 1 is counted.
    model.setHoveredIndex(model.index(0));
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    model.setHoveredIndex(model.index(1));
    // Unlike selection, only the newly hovered row is reported; the old row 0 gets no dataChanged.
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.at(0).at(0).toModelIndex().row(), 1);
}

void TestBasicList::clearAnnouncesRows_data()
{
    QTest::addColumn<int>("rows");
    QTest::newRow("empty model announces nothing") << 0;
    QTest::newRow("one row") << 1;
    QTest::newRow("four rows") << 4;
}

void TestBasicList::clearAnnouncesRows()
{
    QFETCH(int, rows);
    BasicListModel model;
    fill(model, rows);
    // A row is selected first, so clear must also cope with a selected row.
    if (rows > 0)
        model.setSelectedIndex(model.index(0));
    QSignalSpy removing(&model, &QAbstractItemModel::rowsAboutToBeRemoved);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    model.clear();
    QCOMPARE(model.rowCount(), 0);
    // An empty model emits no removal signals at all.
    QCOMPARE(removing.count(), rows > 0 ? 1 : 0);
    QCOMPARE(removed.count(), rows > 0 ? 1 : 0);
    if (rows > 0) {
        // The arguments are parent, first and last, so one block covering 0..rows-1 is expected.
        QCOMPARE(removing.at(0).at(1).toInt(), 0);
        QCOMPARE(removing.at(0).at(2).toInt(), rows - 1);
    }
}

void TestBasicList::viewFitsHeightOfRows()
{
    BasicListModel model;
    fill(model, 3);
    BasicListView view;
    view.setItemDelegate(new BasicListDelegate(&view));
    QVERIFY(view.autoFitHeight());
    view.setModel(&model);
    // Three rows of 36 px give 108; QTRY polls because the fit may be applied after the change.
    // Four rows give 144, an empty model gives 0.
    QTRY_COMPARE(view.maximumHeight(), 108);
    QCOMPARE(view.sizeHint().height(), 108);

    model.appendOption(QStringLiteral("one more"));
    QTRY_COMPARE(view.maximumHeight(), 144);
    model.clear();
    QTRY_COMPARE(view.maximumHeight(), 0);

    // Defaults the view is expected to set up itself, without calls from the test.
    QCOMPARE(view.selectionMode(), QAbstractItemView::NoSelection);
    QVERIFY(view.hasMouseTracking());
    QCOMPARE(view.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(view.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

void TestBasicList::viewWithoutAutoFitKeepsHeight()
{
    BasicListModel model;
    fill(model, 2);
    BasicListView view;
    view.setAutoFitHeight(false);
    // The maximum height before any model is set, which must stay unchanged while fitting is off.
    const int unlimited = view.maximumHeight();
    view.setModel(&model);
    // A fitting view on the same model, set up later: once it has caught
    // up, every update scheduled for the first view has run too.
    BasicListView control;
    control.setModel(&model);
    model.appendOption(QStringLiteral("x"));
    QTRY_COMPARE(control.maximumHeight(), 108);
    QCOMPARE(view.maximumHeight(), unlimited);
    // Turning it on fits at once.
    view.setAutoFitHeight(true);
    // Turning fitting on applies at once, so no polling is needed here.
    QCOMPARE(view.maximumHeight(), 108);

    BasicListView empty;
    // A view with no model reports zero height.
    QCOMPARE(empty.sizeHint().height(), 0);
}

void TestBasicList::leavingViewClearsHover()
{
    BasicListModel model;
    fill(model, 3);
    BasicListView view;
    view.setModel(&model);
    // entered sets the hover while the mouse moves over rows; the leave event below must clear it.
    connect(&view, &QAbstractItemView::entered, &model, &BasicListModel::setHoveredIndex);
    view.resize(200, 108);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    model.setHoveredIndex(model.index(1));
    QVERIFY(model.data(model.index(1), BasicListModel::ItemHoverRole).toBool());

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&view, &leave);
    QVERIFY(!model.hoveredIndex().isValid());
    QVERIFY(!model.data(model.index(1), BasicListModel::ItemHoverRole).toBool());
}

void TestBasicList::delegatePaintsMarks_data()
{
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<bool>("selected");
    QTest::newRow("plain row") << false << false;
    QTest::newRow("hovered row") << true << false;
    QTest::newRow("selected row") << false << true;
    QTest::newRow("hovered and selected") << true << true;
}

void TestBasicList::delegatePaintsMarks()
{
    QFETCH(bool, hovered);
    QFETCH(bool, selected);
    BasicListModel model;
    // Empty text, so the only pixels drawn are the background and the tick.
    model.appendOption(QString());
    if (hovered)
        model.setHoveredIndex(model.index(0));
    if (selected)
        model.setSelectedIndex(model.index(0));
    BasicListDelegate delegate;
    QImage image(200, 36, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QStyleOptionViewItem option;
    option.rect = image.rect();
    {
        QPainter painter(&image);
        delegate.paint(&painter, option, model.index(0));
    }
    // The hover background covers x = 15 .. 194; at x = 20 the row is empty
    // of text (the text is empty) and tick.
    const QColor background = image.pixelColor(20, 18);
    QCOMPARE(background != QColor(Qt::white), hovered);
    // x 5 lies left of the hover background, which starts at 15, so it stays white in every row.
    QCOMPARE(image.pixelColor(5, 18), QColor(Qt::white));
    // The tick is drawn from x = right - 30, centred vertically.
    bool tickPixels = false;
    // Scans a 16x16 box starting at x 169 and spanning y 10..25 around the row's middle line. A
    // pixel that is neither the background nor white counts as tick.
    for (int x = 199 - 30; x < 199 - 30 + 16 && !tickPixels; ++x) {
        for (int y = 10; y < 26 && !tickPixels; ++y)
            tickPixels = image.pixelColor(x, y) != background && image.pixelColor(x, y) != QColor(Qt::white);
    }
    QCOMPARE(tickPixels, selected);
}

void TestBasicList::delegateSizeHint()
{
    BasicListModel model;
    fill(model, 1);
    BasicListDelegate delegate;
    QCOMPARE(delegate.sizeHint(QStyleOptionViewItem(), model.index(0)), QSize(0, 36));
    // An invalid index gives an invalid size instead of the 36 px row height.
    QVERIFY(!delegate.sizeHint(QStyleOptionViewItem(), QModelIndex()).isValid());
}

QTEST_MAIN(TestBasicList)
#include "tst_basiclist.moc"
