// SPDX-License-Identifier: MIT
// Settings groups, their header line and the page head with its Edit/Done
// switch.
#include "SettingsGroup.h"
#include "SettingsHead.h"
#include "SettingsHeaderItem.h"
#include "SettingsItem.h"
#include "TitleLabel.h"
#include "WBackgroundGroup.h"
#include "WCommandLinkButton.h"
#include "WFrame.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "../RenderedWeight.h"
#include <QVBoxLayout>

using lum::widgets::SettingsGroup;
using lum::widgets::SettingsHead;
using lum::widgets::SettingsHeaderItem;
using lum::widgets::SettingsItem;

// Tests for settings groups (row backgrounds, header, clearing, indexing and moving rows), for the
// header line, and for the page head with its Edit/Done button.
class TestSettingsGroups : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowBackgroundFollowsStyles_data();
    void rowBackgroundFollowsStyles();
    void headerFromTitle_data();
    void headerFromTitle();
    void headerHiddenAndShownAgainIsFresh();
    void clearKeepsOnlyTheHeader_data();
    void clearKeepsOnlyTheHeader();
    void getItemOutOfRangeOrNoRow_data();
    void getItemOutOfRangeOrNoRow();
    void moveAndInsertPositions();
    void spacingReachesBackgroundGroup();
    void headerItemLayout();
    void headTogglesEditing();
    void headTitleAndEditEnable();
};

void TestSettingsGroups::rowBackgroundFollowsStyles_data()
{
    QTest::addColumn<int>("groupStyle");
    QTest::addColumn<int>("appendStyle"); // -1: appendItem without a style
    QTest::addColumn<bool>("ownBackground");
    // A row gets its own background only in a per-row group that is not asked for the shared
    // style. A shared group gives no row its own background, even when the append asks for a
    // per-row style.
    QTest::newRow("per-row group, plain append") << 0 << -1 << true;
    QTest::newRow("per-row group, append with per-row style") << 0 << 0 << true;
    QTest::newRow("per-row group, append with shared style") << 0 << 1 << false;
    QTest::newRow("shared group, plain append") << 1 << -1 << false;
    QTest::newRow("shared group, append with per-row style") << 1 << 0 << false;
}

void TestSettingsGroups::rowBackgroundFollowsStyles()
{
    QFETCH(int, groupStyle);
    QFETCH(int, appendStyle);
    QFETCH(bool, ownBackground);
    // The group has no title, so it has no header and the appended row is item 0.
    SettingsGroup group(nullptr, SettingsGroup::BackgroundStyle(groupStyle));
    auto *row = new SettingsItem;
    if (appendStyle < 0)
        group.appendItem(row);
    else
        group.appendItem(row, SettingsGroup::BackgroundStyle(appendStyle));
    QCOMPARE(group.itemCount(), 1);
    QCOMPARE(group.getItem(0), row);
    // An own background is an item background of the WPalette ItemBackground type.
    QCOMPARE(row->background() != nullptr, ownBackground);
    if (ownBackground)
        QCOMPARE(row->background()->backgroundType(), Wtk::WPalette::ItemBackground);

    auto *shared = group.findChild<Wtk::WBackgroundGroup *>();
    // A WBackgroundGroup child exists only in the shared style.
    QCOMPARE(shared != nullptr, groupStyle == 1);
    if (shared) {
        // The rows live in the background group, which draws one block behind them.
        QCOMPARE(row->parentWidget(), shared);
        // In the shared style getLayout() returns the background group's layout, not the group's
        // own. Rows must therefore be reached through getLayout().
        QCOMPARE(shared->layout(), group.getLayout());
        // The rows in the background group are spaced 1 pixel apart, and the group's own widget
        // background is not used.
        QCOMPARE(shared->itemSpacing(), 1);
        QVERIFY(!shared->useWidgetBackground());
    } else {
        QCOMPARE(row->parentWidget(), &group);
        QCOMPARE(group.layout(), group.getLayout());
    }
    // Both styles leave the row column with zero margins.
    QCOMPARE(group.getLayout()->contentsMargins(), QMargins(0, 0, 0, 0));
}

void TestSettingsGroups::headerFromTitle_data()
{
    QTest::addColumn<QString>("title");
    QTest::newRow("no title, no header") << QString();
    QTest::newRow("a title gives a header") << QStringLiteral("Network");
}

void TestSettingsGroups::headerFromTitle()
{
    QFETCH(QString, title);
    SettingsGroup group(title);
    // A header exists exactly when the title is not empty, and it counts as item 0 ahead of any
    // row.
    const bool header = !title.isEmpty();
    // The title becomes the group's accessible name, even when it is empty.
    QCOMPARE(group.accessibleName(), title);
    QCOMPARE(group.headerItem() != nullptr, header);
    QCOMPARE(group.itemCount(), header ? 1 : 0);
    auto *row = new SettingsItem;
    group.appendItem(row);
    QCOMPARE(group.itemCount(), header ? 2 : 1);
    QCOMPARE(group.getItem(header ? 1 : 0), row);
    if (header) {
        QCOMPARE(group.getItem(0), group.headerItem());
        QCOMPARE(group.headerItem()->textLabel()->text(), title);
    }
}

void TestSettingsGroups::headerHiddenAndShownAgainIsFresh()
{
    SettingsGroup group(QStringLiteral("Sound"));
    group.appendItem(new SettingsItem);
    QPointer<SettingsHeaderItem> old = group.headerItem();
    QVERIFY(old);

    group.setHeaderVisible(false);
    QVERIFY(!group.headerItem());
    // Hiding the header deletes it; the wait allows for a deferred delete. It no longer counts as
    // an item.
    QTRY_VERIFY(!old);
    QCOMPARE(group.itemCount(), 1);

    group.setHeaderVisible(true);
    SettingsHeaderItem *fresh = group.headerItem();
    QVERIFY(fresh);
    // The header made by showing it again is a new one with empty text. The old title is not
    // restored.
    QCOMPARE(fresh->textLabel()->text(), QString());
    QCOMPARE(group.getItem(0), fresh);
    QCOMPARE(group.itemCount(), 2);
    // Showing it again keeps the same header at the top.
    group.setHeaderVisible(true);
    QCOMPARE(group.headerItem(), fresh);
    QCOMPARE(group.itemCount(), 2);
}

void TestSettingsGroups::clearKeepsOnlyTheHeader_data()
{
    QTest::addColumn<QString>("title");
    QTest::newRow("with header") << QStringLiteral("Display");
    QTest::newRow("without header") << QString();
}

void TestSettingsGroups::clearKeepsOnlyTheHeader()
{
    QFETCH(QString, title);
    SettingsGroup group(title);
    QList<QPointer<SettingsItem>> rows;
    for (int i = 0; i < 3; ++i) {
        rows << new SettingsItem;
        group.appendItem(rows.last());
    }
    QPointer<QWidget> plain = new QWidget;
    // A plain widget is inserted next to the rows to check that clear removes non-row widgets too.
    group.insertWidget(plain);
    group.clear();
    // Only the header, when there is one, survives clear.
    QCOMPARE(group.itemCount(), title.isEmpty() ? 0 : 1);
    if (!title.isEmpty())
        QCOMPARE(group.getItem(0), group.headerItem());
    for (const auto &row : rows) {
        QVERIFY(row);
        // Right after clear, the rows still exist but have no parent, so they are out of the group
        // yet not deleted yet.
        QVERIFY(!row->parent());
    }
    // Waiting lets the pending events run; afterwards the plain widget and the detached rows have
    // all been destroyed.
    QTRY_VERIFY(!plain);
    for (const auto &row : rows)
        QVERIFY(!row);
}

void TestSettingsGroups::getItemOutOfRangeOrNoRow_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("negative") << -1;
    QTest::newRow("one past the end") << 3;
    QTest::newRow("far past the end") << 100;
    // Items: the header at 0, the row at 1 and the plain widget at 2. Index 2 gives null because
    // that widget is no SettingsItem. The other indexes are out of range.
    QTest::newRow("a plain widget") << 2;
}

void TestSettingsGroups::getItemOutOfRangeOrNoRow()
{
    QFETCH(int, index);
    SettingsGroup group(QStringLiteral("Title"));
    group.appendItem(new SettingsItem);
    group.insertWidget(new QWidget);
    QCOMPARE(group.itemCount(), 3);
    QVERIFY(!group.getItem(index));
}

void TestSettingsGroups::moveAndInsertPositions()
{
    SettingsGroup group;
    auto *a = new SettingsItem;
    auto *b = new SettingsItem;
    auto *c = new SettingsItem;
    group.appendItem(a);
    group.appendItem(b);
    group.appendItem(c);

    // Moving b to the index it already holds leaves a, b, c unchanged.
    group.moveItem(b, 1);
    QCOMPARE(group.getItem(0), a);
    QCOMPARE(group.getItem(1), b);
    QCOMPARE(group.getItem(2), c);

    // Moving c to 0 shifts the others down, giving c, a, b.
    group.moveItem(c, 0);
    QCOMPARE(group.getItem(0), c);
    QCOMPARE(group.getItem(1), a);
    QCOMPARE(group.getItem(2), b);

    // An index outside the column appends.
    auto *d = new SettingsItem;
    group.insertItem(42, d);
    QCOMPARE(group.getItem(3), d);
    // Starting from c, a, b, d, the negative index takes c out and appends it, giving a, b, d, c.
    group.moveItem(c, -7);
    QCOMPARE(group.getItem(3), c);

    group.removeItem(a);
    // removeItem takes a out of the column but leaves it parented to the group. The row is neither
    // deleted nor handed back.
    QCOMPARE(group.itemCount(), 3);
    QCOMPARE(a->parentWidget(), &group);

    // Null rows are ignored.
    group.appendItem(nullptr);
    group.insertItem(0, nullptr);
    group.moveItem(nullptr, 0);
    QCOMPARE(group.itemCount(), 3);
}

void TestSettingsGroups::spacingReachesBackgroundGroup()
{
    SettingsGroup shared(nullptr, SettingsGroup::GroupBackground);
    // In the shared style, setSpacing reaches both the layout and the background group's item
    // spacing.
    shared.setSpacing(4);
    QCOMPARE(shared.getLayout()->spacing(), 4);
    QCOMPARE(shared.findChild<Wtk::WBackgroundGroup *>()->itemSpacing(), 4);

    SettingsGroup perRow;
    // A per-row group starts with spacing 10.
    QCOMPARE(perRow.getLayout()->spacing(), 10);
    perRow.setSpacing(2);
    QCOMPARE(perRow.getLayout()->spacing(), 2);
}

void TestSettingsGroups::headerItemLayout()
{
    SettingsHeaderItem header;
    // The header line is fixed at 24 pixels high.
    QCOMPARE(header.height(), 24);
    QCOMPARE(header.minimumHeight(), 24);
    QCOMPARE(header.maximumHeight(), 24);
    QCOMPARE(header.textLabel()->objectName(), QStringLiteral("SettingsHeaderItemTitle"));
    header.setTitle(QStringLiteral("Bluetooth"));
    QCOMPARE(header.textLabel()->text(), QStringLiteral("Bluetooth"));

    auto *right = new QWidget;
    header.setRightWidget(right);
    auto *layout = qobject_cast<QHBoxLayout *>(header.layout());
    QVERIFY(layout);
    const int index = layout->indexOf(right);
    // setRightWidget appends the widget as the last layout item, aligned right.
    QCOMPARE(index, layout->count() - 1);
    QCOMPARE(layout->itemAt(index)->alignment(), Qt::AlignRight);
    // The title is indented by 20 pixels.
    QCOMPARE(layout->itemAt(0)->spacerItem()->sizeHint().width(), 20);
}

void TestSettingsGroups::headTogglesEditing()
{
    SettingsHead head;
    QSignalSpy changes(&head, &SettingsHead::editChanged);
    head.show();
    QVERIFY(QTest::qWaitForWindowExposed(&head));
    Wtk::WCommandLinkButton *button = head.editButton();
    QCOMPARE(button->text(), QStringLiteral("Edit"));
    // state() returns an int, so the enum is cast for the comparison. A new head starts in Cancel
    // with the button reading "Edit".
    QCOMPARE(head.state(), int(SettingsHead::Cancel));

    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(changes.count(), 1);
    // The first click enters editing: editChanged(true), the button reads "Done" and the state is
    // Edit.
    QCOMPARE(changes.at(0).at(0).toBool(), true);
    QCOMPARE(button->text(), QStringLiteral("Done"));
    QCOMPARE(head.state(), int(SettingsHead::Edit));

    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(changes.count(), 2);
    // The second click leaves editing and announces false.
    QCOMPARE(changes.at(1).at(0).toBool(), false);
    QCOMPARE(button->text(), QStringLiteral("Edit"));

    // Switching from code announces too, even to the same state.
    head.toCancel();
    // toCancel emits editChanged even though the head is already in Cancel.
    QCOMPARE(changes.count(), 3);
    QCOMPARE(changes.at(2).at(0).toBool(), false);
}

void TestSettingsGroups::headTitleAndEditEnable()
{
    SettingsHead head;
    head.setTitle(QStringLiteral("Accounts"));
    auto *title = head.findChild<lum::widgets::TitleLabel *>(QStringLiteral("SettingsHeadTitle"));
    QVERIFY(title);
    QCOMPARE(title->text(), QStringLiteral("Accounts"));
    // The title also becomes the edit button's accessible name.
    QCOMPARE(head.editButton()->accessibleName(), QStringLiteral("Accounts"));
    COMPARE_RENDERED_WEIGHT(title->font(), QFont::DemiBold);
    head.setEditEnable(false);
    // setEditEnable only hides or shows the button.
    QVERIFY(head.editButton()->isHidden());
    head.setEditEnable(true);
    QVERIFY(!head.editButton()->isHidden());
    // The head's layout has a 10 pixel right margin and no others.
    QCOMPARE(head.layout()->contentsMargins(), QMargins(0, 0, 10, 0));
}

QTEST_MAIN(TestSettingsGroups)
#include "tst_settingsgroups.moc"
