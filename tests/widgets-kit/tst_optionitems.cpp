// SPDX-License-Identifier: MIT
// Option items with their tick and content, and combo rows with a drop-down
// list.
#include "ComboxWidget.h"
#include "NormalLabel.h"
#include "OptionItem.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using lum::widgets::ComboxWidget;
using lum::widgets::NormalLabel;
using lum::widgets::OptionItem;

namespace {
// Counts how often a widget is shown.
class ShowCounter : public QObject
{
public:
    // Number of ShowToParent events seen by the watched widget; setSelectedShowsTickOnce checks
    // that it stops at 1 when the tick is asked to show twice.
    int shows = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        // ShowToParent is sent when the widget itself is explicitly shown, even while the item
        // around it stays hidden, as in setSelectedShowsTickOnce, where the item is never shown.
        if (event->type() == QEvent::ShowToParent)
            ++shows;
        // Returning false passes the event on to the widget, so counting does not change how the
        // tick behaves.
        return false;
    }
};
}

// Qt Test runs each private slot as one test; a slot with a matching _data slot runs once for each
// row that the _data slot adds, and reads the row with QFETCH.
class TestOptionItems : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void releaseAnnouncesWithoutSelecting_data();
    void releaseAnnouncesWithoutSelecting();
    void setSelectedShowsTickOnce();
    void replacingTitleWidget();
    void contentBelowTitle();
    void titleAndMargins();
    void comboOptionsAreSilent();
    void comboUserChoiceAnnounced_data();
    void comboUserChoiceAnnounced();
    void comboClickOutsideTheList_data();
    void comboClickOutsideTheList();
    void comboLeftWidget_data();
    void comboLeftWidget();
};

// A left release announces selectedChanged once, whether or not the item is already selected. A
// right release announces nothing. In every row the selected state stays as it was built.
void TestOptionItems::releaseAnnouncesWithoutSelecting_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<int>("announcements");
    QTest::newRow("left on an unselected item") << int(Qt::LeftButton) << false << 1;
    QTest::newRow("left on a selected item") << int(Qt::LeftButton) << true << 1;
    QTest::newRow("right button") << int(Qt::RightButton) << false << 0;
}

void TestOptionItems::releaseAnnouncesWithoutSelecting()
{
    QFETCH(int, button);
    QFETCH(bool, selected);
    QFETCH(int, announcements);
    // The item is built with the row's selected state, so the tick's starting visibility can be
    // checked before any click.
    OptionItem item(QStringLiteral("Large"), selected);
    auto *tick = item.findChild<QLabel *>(QStringLiteral("OptionItemSelectedIcon"));
    QVERIFY(tick);
    // The tick is a 16 by 16 label, and it is hidden exactly when the item is not selected.
    QCOMPARE(tick->size(), QSize(16, 16));
    QCOMPARE(tick->isHidden(), !selected);
    QSignalSpy changes(&item, &OptionItem::selectedChanged);
    item.resize(300, 36);
    item.show();
    QVERIFY(QTest::qWaitForWindowExposed(&item));
    // (30, 18) lies inside the 300 by 36 item, halfway down its height.
    QTest::mouseClick(&item, Qt::MouseButton(button), {}, QPoint(30, 18));
    QCOMPARE(changes.count(), announcements);
    // The click only announces. The item does not select itself, so the tick keeps the visibility
    // it had before the click.
    QCOMPARE(item.selected(), selected);
    QCOMPARE(tick->isHidden(), !selected);
}

void TestOptionItems::setSelectedShowsTickOnce()
{
    OptionItem item;
    auto *tick = item.findChild<QLabel *>(QStringLiteral("OptionItemSelectedIcon"));
    ShowCounter counter;
    tick->installEventFilter(&counter);
    // The counter reaching 1 here also shows that a default-built item starts with its tick
    // hidden.
    item.setSelected(true);
    QVERIFY(!tick->isHidden());
    QCOMPARE(counter.shows, 1);
    // Selecting an item that is already selected must not show the tick a second time, so the
    // count stays at 1.
    item.setSelected(true);
    QCOMPARE(counter.shows, 1);
    QVERIFY(item.selected());
    item.setSelected(false);
    QVERIFY(tick->isHidden());
    QVERIFY(!item.selected());
}

void TestOptionItems::replacingTitleWidget()
{
    OptionItem item(QStringLiteral("Title"), false);
    // QPointer turns null when its widget is destroyed, so the test can see that the replaced
    // widgets are deleted without holding dangling pointers.
    QPointer<QWidget> original = item.titleWidget();
    QCOMPARE(original->objectName(), QStringLiteral("OptionItemTitle"));
    QPointer<QWidget> first = new QLabel(QStringLiteral("first"));
    QPointer<QWidget> second = new QLabel(QStringLiteral("second"));
    item.setTitleWidget(first);
    item.setTitleWidget(second);
    QCOMPARE(item.titleWidget(), second.data());
    // QTRY_VERIFY keeps processing events until the check passes, so a deferred delete of the
    // replaced widgets also counts.
    QTRY_VERIFY(!original);
    QTRY_VERIFY(!first);
    // The title row holds the last widget, the stretch and the tick.
    auto *titleRow = qobject_cast<QHBoxLayout *>(second->parentWidget()->layout());
    QVERIFY(titleRow);
    // Three items: the title widget at index 0, the stretch at 1 and the tick at 2. The first
    // replacement is gone, not left behind in the row.
    QCOMPARE(titleRow->count(), 3);
    QCOMPARE(titleRow->itemAt(0)->widget(), second.data());
    QCOMPARE(titleRow->itemAt(2)->widget()->objectName(), QStringLiteral("OptionItemSelectedIcon"));
    // With a title widget that is no kit label, the title is still kept.
    item.setTitle(QStringLiteral("kept"));
    QCOMPARE(item.title(), QStringLiteral("kept"));
    // The plain QLabel keeps its own text. Only the stored title changes.
    QCOMPARE(qobject_cast<QLabel *>(second.data())->text(), QStringLiteral("second"));
}

void TestOptionItems::contentBelowTitle()
{
    OptionItem item;
    auto *main = qobject_cast<QVBoxLayout *>(item.layout());
    QVERIFY(main);
    // A fresh item's vertical layout holds only the title row.
    QCOMPARE(main->count(), 1);
    QPointer<QWidget> first = new QWidget;
    item.setContentWidget(first);
    auto *second = new QWidget;
    item.setContentWidget(second);
    QTRY_VERIFY(!first);
    QCOMPARE(item.contentWidget(), second);
    // The second content widget replaces the first rather than being added: the count is 2, the
    // title row stays at index 0 and the new content sits at 1.
    QCOMPARE(main->count(), 2);
    QCOMPARE(main->itemAt(1)->widget(), second);
    item.setTitleFixedHeight(48);
    // The title row at index 0 takes the fixed height at once, even though the item was never
    // shown.
    QCOMPARE(main->itemAt(0)->widget()->height(), 48);
}

void TestOptionItems::titleAndMargins()
{
    OptionItem item(QStringLiteral("Small"), false);
    // The default title widget is the kit's NormalLabel. setTitle writes into it and also sets the
    // item's accessible name.
    auto *label = qobject_cast<NormalLabel *>(item.titleWidget());
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("Small"));
    item.setTitle(QStringLiteral("Medium"));
    QCOMPARE(label->text(), QStringLiteral("Medium"));
    QCOMPARE(item.accessibleName(), QStringLiteral("Medium"));
    item.setContentsMargins(20, 0, 10, 0);
    QCOMPARE(item.layout()->contentsMargins(), QMargins(20, 0, 10, 0));
    // Margins set on the item go to its layout unchanged, and the title row keeps its height of
    // 36.
    QCOMPARE(item.titleWidget()->parentWidget()->height(), 36);
}

void TestOptionItems::comboOptionsAreSilent()
{
    ComboxWidget row(QStringLiteral("Resolution"));
    // Three spies: index, text and data changes must all stay silent while options are filled in
    // by code.
    QSignalSpy index(&row, &ComboxWidget::onIndexChanged);
    QSignalSpy text(&row, &ComboxWidget::onSelectChanged);
    QSignalSpy data(&row, &ComboxWidget::dataChanged);
    row.setComboxOption({QStringLiteral("a"), QStringLiteral("b")});
    // setComboxOption appends rather than replaces: two entries plus one gives three, with "c" at
    // index 2.
    row.setComboxOption({QStringLiteral("c")});
    QCOMPARE(row.comboBox()->count(), 3);
    QCOMPARE(row.comboBox()->itemText(2), QStringLiteral("c"));
    // Choosing the current entry by text from code is silent too.
    row.setCurrentText(QStringLiteral("b"));
    QCOMPARE(row.comboBox()->currentText(), QStringLiteral("b"));
    QCOMPARE(index.count(), 0);
    QCOMPARE(text.count(), 0);
    QCOMPARE(data.count(), 0);
    // The list's own signals are on again afterwards.
    QVERIFY(!row.comboBox()->signalsBlocked());
}

void TestOptionItems::comboUserChoiceAnnounced_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("data");
    // One Down press reaches "b", which has no data, so dataChanged carries an invalid QVariant.
    // Two presses reach "c", which carries 42.
    QTest::newRow("entry without data") << 1 << "b" << QVariant();
    QTest::newRow("entry with data") << 2 << "c" << QVariant(42);
}

void TestOptionItems::comboUserChoiceAnnounced()
{
    QFETCH(int, choice);
    QFETCH(QString, text);
    QFETCH(QVariant, data);
    ComboxWidget row(QStringLiteral("Rate"));
    row.setComboxOption({QStringLiteral("a"), QStringLiteral("b")});
    // "c" is added directly on the QComboBox with user data 42. It is the only entry that has
    // data.
    row.comboBox()->addItem(QStringLiteral("c"), 42);
    QSignalSpy indexes(&row, &ComboxWidget::onIndexChanged);
    QSignalSpy texts(&row, &ComboxWidget::onSelectChanged);
    QSignalSpy datas(&row, &ComboxWidget::dataChanged);
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    // Choosing with the keyboard, as a user would.
    row.comboBox()->setFocus();
    // Each Down press moves the current index one step from 0. So `choice` presses give `choice`
    // index changes, and each one emits its own signals.
    for (int i = 0; i < choice; ++i)
        QTest::keyClick(row.comboBox(), Qt::Key_Down);
    QCOMPARE(row.comboBox()->currentIndex(), choice);
    QCOMPARE(indexes.count(), choice);
    QCOMPARE(indexes.last().at(0).toInt(), choice);
    QCOMPARE(texts.last().at(0).toString(), text);
    QCOMPARE(datas.count(), choice);
    // dataChanged carries a QVariant, so the spy's argument is unwrapped with value<QVariant>().
    QCOMPARE(datas.last().at(0).value<QVariant>(), data);
}

void TestOptionItems::comboClickOutsideTheList_data()
{
    QTest::addColumn<bool>("onTheList");
    QTest::addColumn<int>("clicks");
    // A release over the title emits clicked once. A release over the combo box area emits
    // nothing, even though the row itself receives it.
    QTest::newRow("on the title") << false << 1;
    QTest::newRow("on the drop-down list") << true << 0;
}

void TestOptionItems::comboClickOutsideTheList()
{
    QFETCH(bool, onTheList);
    QFETCH(int, clicks);
    ComboxWidget row(QStringLiteral("Mode"));
    row.setComboxOption({QStringLiteral("a")});
    row.resize(300, 40);
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    QSignalSpy clicked(&row, &ComboxWidget::clicked);
    // The release goes to the row itself, at the title or inside the list's area.
    const QPoint at = onTheList ? row.comboBox()->geometry().center() : row.leftWidget()->geometry().center();
    // Only a release is sent, with no press, so the row must react to the release alone.
    QTest::mouseRelease(&row, Qt::LeftButton, {}, at);
    QCOMPARE(clicked.count(), clicks);
}

void TestOptionItems::comboLeftWidget_data()
{
    QTest::addColumn<bool>("label");
    QTest::newRow("a label at the left") << true;
    QTest::newRow("another widget at the left") << false;
}

void TestOptionItems::comboLeftWidget()
{
    QFETCH(bool, label);
    QWidget *left = label ? static_cast<QWidget *>(new QLabel(QStringLiteral("Left")))
                          : static_cast<QWidget *>(new QWidget);
    ComboxWidget row(left, nullptr);
    QCOMPARE(row.leftWidget(), left);
    // Any left widget gets an Expanding horizontal policy. A QLabel is also fixed at 110 pixels
    // wide and made to wrap words.
    QCOMPARE(left->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    if (label) {
        QCOMPARE(left->minimumWidth(), 110);
        QCOMPARE(left->maximumWidth(), 110);
        QVERIFY(static_cast<QLabel *>(left)->wordWrap());
    }
    // setTitle always sets the accessible name, but it writes text only when the left widget is a
    // QLabel.
    row.setTitle(QStringLiteral("Title"));
    QCOMPARE(row.accessibleName(), QStringLiteral("Title"));
    if (label)
        QCOMPARE(static_cast<QLabel *>(left)->text(), QStringLiteral("Title"));

    // A null left widget gets an empty kit label.
    ComboxWidget fallback(static_cast<QWidget *>(nullptr), nullptr);
    QVERIFY(qobject_cast<NormalLabel *>(fallback.leftWidget()));
}

QTEST_MAIN(TestOptionItems)
#include "tst_optionitems.moc"
