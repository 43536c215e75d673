// SPDX-License-Identifier: MIT
// The combo row that pushes a page of options, selects one and reports its
// value, optionally with a typed value.
#include "ComboBoxWidget.h"
#include "ContentWidget.h"
#include "LineEditWidget.h"
#include "OptionItem.h"
#include "SettingsGroup.h"
#include "TipsLabel.h"
#include "WLineEdit.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using lum::ContentWidget;
using namespace lum::widgets;

// Tests the page flow of ComboBoxWidget. Calling onNextPageClicked emits requestPage with a new
// ContentWidget that the receiver owns (the tests wrap it in unique_ptr), and the row's option
// group moves into that page's content. When the page is destroyed, the group goes back to the
// row, hidden, and the row's page pointer is cleared.
class TestComboBoxWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void clickPushesPageWithOptionsInOrder_data();
    void clickPushesPageWithOptionsInOrder();
    void pickingAnotherOption();
    void pickingTheCurrentOptionOnlyGoesBack();
    void removeOption_data();
    void removeOption();
    void setCurrent();
    void typedValue();
    void destroyedPageGivesListBack();
    void olderPageKeepsItsHandsOff();
    void rowWithoutPageLeavesNothingBehind_data();
    void rowWithoutPageLeavesNothingBehind();
    void livePageKeepsTheList();

private:
    // Adds three options in order with the data values 60, 75 and 144 and the titles "<value> Hz";
    // the other tests rely on indices 0 to 2 following that order.
    static void fill(ComboBoxWidget &row);
    // Calls onNextPageClicked directly and returns the page carried by the single requestPage
    // emission, or null if the signal fired zero times or more than once; the caller owns the page
    // it gets back.
    static ContentWidget *pushPage(ComboBoxWidget &row);
    static OptionItem *option(ComboBoxWidget &row, int index);
    static void release(QWidget *widget);
};

void TestComboBoxWidget::fill(ComboBoxWidget &row)
{
    row.setTitle(QStringLiteral("Refresh rate"));
    row.appendOption(QStringLiteral("60 Hz"), 60);
    row.appendOption(QStringLiteral("75 Hz"), 75);
    row.appendOption(QStringLiteral("144 Hz"), 144);
}

ContentWidget *TestComboBoxWidget::pushPage(ComboBoxWidget &row)
{
    QSignalSpy requests(&row, &ComboBoxWidget::requestPage);
    row.onNextPageClicked();
    if (requests.count() != 1)
        return nullptr;
    // The page travels as the first signal argument, stored in the spy as a QVariant.
    return requests.at(0).at(0).value<ContentWidget *>();
}

OptionItem *TestComboBoxWidget::option(ComboBoxWidget &row, int index)
{
    // getItem returns a general item, and qobject_cast gives null for anything that is not an
    // OptionItem, such as the edit line.
    return qobject_cast<OptionItem *>(row.optionGroup()->getItem(index));
}

// Clicks 10 px in from the left at half the height; the tests use this to press a row or pick an
// option.
void TestComboBoxWidget::release(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(10, widget->height() / 2));
}

void TestComboBoxWidget::clickPushesPageWithOptionsInOrder_data()
{
    QTest::addColumn<bool>("onArrow");
    QTest::newRow("click on the row") << false;
    QTest::newRow("click on the arrow") << true;
}

void TestComboBoxWidget::clickPushesPageWithOptionsInOrder()
{
    QFETCH(bool, onArrow);
    // Registers the pointer type so that QSignalSpy can store the requestPage argument in a
    // QVariant.
    qRegisterMetaType<lum::ContentWidget *>();
    ComboBoxWidget row;
    fill(row);
    QCOMPARE(row.layout()->contentsMargins().left(), 20);
    // Before any page exists, the option group is either hidden or has no parent yet.
    QVERIFY(row.optionGroup()->isHidden() || !row.optionGroup()->parent());
    QSignalSpy requests(&row, &ComboBoxWidget::requestPage);
    row.resize(300, 36);
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    if (onArrow)
        QTest::mouseClick(row.findChild<QWidget *>(QStringLiteral("NextButtonIcon")), Qt::LeftButton);
    else
        release(&row);
    QCOMPARE(requests.count(), 1);
    // Nothing else owns the page in this test, so the unique_ptr deletes it when the test ends.
    std::unique_ptr<ContentWidget> page(requests.at(0).at(0).value<ContentWidget *>());
    QVERIFY(page);
    QCOMPARE(row.page(), page.get());
    QVERIFY(page->content());
    // isAncestorOf is used rather than a direct parent check, so the group may sit deeper inside
    // the content widget.
    QVERIFY(page->content()->isAncestorOf(row.optionGroup()));
    QVERIFY(!row.optionGroup()->isHidden());
    QStringList titles;
    for (int i = 0; i < row.optionGroup()->itemCount(); ++i)
        titles << option(row, i)->title();
    // The titles on the page appear in the same order as the appendOption calls, and each option
    // has margins of 20, 0, 10, 0 and a background.
    QCOMPARE(titles, QStringList({"60 Hz", "75 Hz", "144 Hz"}));
    QCOMPARE(option(row, 0)->layout()->contentsMargins(), QMargins(20, 0, 10, 0));
    QVERIFY(option(row, 0)->background());
}

void TestComboBoxWidget::pickingAnotherOption()
{
    ComboBoxWidget row;
    fill(row);
    // The row starts at 60, so picking index 2 (144) is a real change.
    row.setCurrent(60);
    std::unique_ptr<ContentWidget> page(pushPage(row));
    QVERIFY(page);
    QSignalSpy data(&row, &ComboBoxWidget::dataChanged);
    // The back spy listens on the page: picking an option must make the page go back once.
    QSignalSpy back(page.get(), &ContentWidget::back);
    page->resize(300, 400);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));

    OptionItem *chosen = option(row, 2);
    release(chosen);
    QCOMPARE(data.count(), 1);
    // dataChanged carries the option's data value, 144, not its title; the shown value becomes the
    // title "144 Hz".
    QCOMPARE(data.at(0).at(0).value<QVariant>(), QVariant(144));
    QCOMPARE(back.count(), 1);
    QCOMPARE(row.value(), QStringLiteral("144 Hz"));
    QCOMPARE(row.currentOption(), chosen);
    // The selection mark moves: only the chosen option is selected, and index 0 is no longer
    // selected.
    QVERIFY(chosen->selected());
    QVERIFY(!option(row, 0)->selected());
}

void TestComboBoxWidget::pickingTheCurrentOptionOnlyGoesBack()
{
    ComboBoxWidget row;
    fill(row);
    // Picking 75, which is already current (index 1), must not emit dataChanged but must still go
    // back once.
    row.setCurrent(75);
    std::unique_ptr<ContentWidget> page(pushPage(row));
    QSignalSpy data(&row, &ComboBoxWidget::dataChanged);
    QSignalSpy back(page.get(), &ContentWidget::back);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    release(option(row, 1));
    QCOMPARE(back.count(), 1);
    QCOMPARE(data.count(), 0);
    QCOMPARE(row.value(), QStringLiteral("75 Hz"));
    QVERIFY(option(row, 1)->selected());
}

void TestComboBoxWidget::removeOption_data()
{
    // Three cases. Removing a value that no option has leaves the list alone. Removing an option
    // that is not current shrinks the list without a signal. Removing the current option emits
    // dataChanged once.
    QTest::addColumn<QVariant>("current");
    QTest::addColumn<QVariant>("removed");
    QTest::addColumn<bool>("announced");
    QTest::newRow("a value that is not there") << QVariant(60) << QVariant(50) << false;
    QTest::newRow("an option that is not current") << QVariant(60) << QVariant(75) << false;
    QTest::newRow("the current option") << QVariant(75) << QVariant(75) << true;
}

void TestComboBoxWidget::removeOption()
{
    QFETCH(QVariant, current);
    QFETCH(QVariant, removed);
    QFETCH(bool, announced);
    ComboBoxWidget row;
    fill(row);
    row.setCurrent(current);
    QSignalSpy data(&row, &ComboBoxWidget::dataChanged);
    const int before = row.optionGroup()->itemCount();
    QPointer<OptionItem> gone;
    // Finds the option to be removed by its title, since fill names each option "<value> Hz"; for
    // 50, no option matches and gone stays null.
    for (int i = 0; i < before; ++i) {
        if (option(row, i)->title() == QStringLiteral("%1 Hz").arg(removed.toInt()))
            gone = option(row, i);
    }
    row.removeOption(removed);
    // The item count drops by one only when a matching option existed.
    QCOMPARE(row.optionGroup()->itemCount(), gone ? before - 1 : before);
    QCOMPARE(data.count(), announced ? 1 : 0);
    if (announced) {
        // Another option took over, is marked and shown.
        OptionItem *now = row.currentOption();
        QVERIFY(now);
        QVERIFY(now != gone.data());
        QVERIFY(now->selected());
        QCOMPARE(row.value(), now->title());
        // The announced value belongs to the option that took over and must differ from the
        // removed value.
        QVERIFY(data.at(0).at(0).value<QVariant>() != removed);
    } else {
        // Without an announcement, the shown value is still the title of the option made current
        // at the start.
        QCOMPARE(row.value(), QStringLiteral("%1 Hz").arg(current.toInt()));
    }
    // QTRY_VERIFY lets the event loop run until the QPointer clears, so the removed option may be
    // destroyed later rather than at once.
    if (gone)
        QTRY_VERIFY(!gone);
}

void TestComboBoxWidget::setCurrent()
{
    ComboBoxWidget row;
    fill(row);
    row.setCurrent(60);
    QCOMPARE(row.value(), QStringLiteral("60 Hz"));
    QCOMPARE(row.currentOption(), option(row, 0));
    row.setCurrent(144);
    QCOMPARE(row.currentOption(), option(row, 2));
    QVERIFY(option(row, 2)->selected());
    // An unknown value empties the shown value and keeps the current option.
    row.setCurrent(30);
    // setCurrent(30) has no matching option: the value becomes empty while currentOption still
    // points at 144.
    QCOMPARE(row.value(), QString());
    QCOMPARE(row.currentOption(), option(row, 2));

    // Removing every option leaves nothing chosen.
    row.removeOption(60);
    row.removeOption(75);
    row.removeOption(144);
    QVERIFY(!row.currentOption());
    QCOMPARE(row.value(), QString());
}

void TestComboBoxWidget::typedValue()
{
    ComboBoxWidget row;
    fill(row);
    // Calling setEditable(true) twice and then setEditable(false) still leaves exactly one edit
    // line in the group, as the fourth item after the three options, with its title label hidden.
    row.setEditable(true);
    row.setEditable(true);
    row.setEditable(false);
    SettingsGroup *group = row.optionGroup();
    QCOMPARE(group->itemCount(), 4);
    QCOMPARE(group->getItem(3), row.editLine());
    QVERIFY(row.editLine()->titleLabel()->isHidden());

    std::unique_ptr<ContentWidget> page(pushPage(row));
    QSignalSpy data(&row, &ComboBoxWidget::dataChanged);
    page->show();
    // Typed keys only arrive if the page is the active window and the line edit has focus.
    QApplication::setActiveWindow(page.get());
    QVERIFY(QTest::qWaitForWindowActive(page.get()));
    QLineEdit *edit = row.editLine()->textEdit()->lineEdit();
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("90 Hz"));
    // Return commits the typed text: the row shows "90 Hz", and dataChanged carries it once as a
    // QString rather than as an option's data value.
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(row.value(), QStringLiteral("90 Hz"));
    QCOMPARE(data.count(), 1);
    QCOMPARE(data.at(0).at(0).value<QVariant>(), QVariant(QStringLiteral("90 Hz")));
}

void TestComboBoxWidget::destroyedPageGivesListBack()
{
    ComboBoxWidget row;
    fill(row);
    SettingsGroup *group = row.optionGroup();
    // The QPointer shows whether the first option survives when the page is deleted.
    QPointer<OptionItem> first = option(row, 0);
    ContentWidget *page = pushPage(row);
    QVERIFY(page);
    // Deleting the page must hand the group back to the row, hidden, and clear row.page(), without
    // destroying the options.
    delete page;
    QCOMPARE(group->parent(), &row);
    QVERIFY(group->isHidden());
    QVERIFY(first);
    QVERIFY(!row.page());

    // A second push reuses the same group and the same option objects, and the count stays at 3.
    std::unique_ptr<ContentWidget> again(pushPage(row));
    QVERIFY(again);
    QVERIFY(again->content()->isAncestorOf(group));
    QVERIFY(!group->isHidden());
    QCOMPARE(option(row, 0), first.data());
    QCOMPARE(group->itemCount(), 3);

    // Picking still works on the new page.
    QSignalSpy back(again.get(), &ContentWidget::back);
    again->show();
    QVERIFY(QTest::qWaitForWindowExposed(again.get()));
    release(option(row, 1));
    QCOMPARE(back.count(), 1);
    // The row had no current value before; picking index 1 makes the value "75 Hz".
    QCOMPARE(row.value(), QStringLiteral("75 Hz"));
}

void TestComboBoxWidget::olderPageKeepsItsHandsOff()
{
    ComboBoxWidget row;
    fill(row);
    std::unique_ptr<ContentWidget> older(pushPage(row));
    std::unique_ptr<ContentWidget> newer(pushPage(row));
    QVERIFY(newer->content()->isAncestorOf(row.optionGroup()));
    // Destroying the older page must neither take the group back from the newer page nor clear
    // row.page().
    older.reset();
    // The list stays on the page that shows it now.
    QVERIFY(newer->content()->isAncestorOf(row.optionGroup()));
    QVERIFY(!row.optionGroup()->isHidden());
    QCOMPARE(row.page(), newer.get());
}

void TestComboBoxWidget::rowWithoutPageLeavesNothingBehind_data()
{
    // In each case, no page holds the list when the row's scope ends: no page was ever pushed, or
    // the only page was already deleted.
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("pushedAndDestroyed");
    QTest::newRow("never shown") << false << false;
    QTest::newRow("editable, never shown") << true << false;
    QTest::newRow("editable, page gone") << true << true;
}

void TestComboBoxWidget::rowWithoutPageLeavesNothingBehind()
{
    QFETCH(bool, editable);
    QFETCH(bool, pushedAndDestroyed);
    // These QPointers outlive the row's scope and clear themselves when their objects are
    // destroyed.
    QPointer<SettingsGroup> group;
    QPointer<LineEditWidget> edit;
    {
        ComboBoxWidget row;
        fill(row);
        row.setEditable(editable);
        group = row.optionGroup();
        edit = row.editLine();
        if (pushedAndDestroyed)
            delete pushPage(row);
    }
    // Once the row is gone, the group and the edit line must be gone too, because no page was
    // holding them.
    QVERIFY(!group);
    QVERIFY(!edit);
}

void TestComboBoxWidget::livePageKeepsTheList()
{
    QPointer<SettingsGroup> group;

    // A row whose list is on a live page leaves the list to that page.
    std::unique_ptr<ContentWidget> page;
    {
        ComboBoxWidget row;
        fill(row);
        row.setEditable(true);
        group = row.optionGroup();
        // The page outlives the row here, and the row's option group is still inside it.
        page.reset(pushPage(row));
    }
    // The group survives the row's destruction while it is on the page, and it is deleted only
    // when the page is reset.
    QVERIFY(group);
    QVERIFY(page->content()->isAncestorOf(group));
    page.reset();
    QVERIFY(!group);
}

QTEST_MAIN(TestComboBoxWidget)
#include "tst_comboboxwidget.moc"
