// SPDX-License-Identifier: MIT
#include "NormalLabel.h"
#include "SettingsItem.h"
#include "SwitchWidget.h"
#include "TitleLabel.h"
#include "WFontSizeManager.h"
#include "WFrame.h"
#include "WSwitchButton.h"

#include <QApplication>
#include <QProxyStyle>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "../RenderedWeight.h"

using namespace lum::widgets;

namespace {
// Counts how often a widget is polished.
class PolishCounter : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;
    using QProxyStyle::polish;
    // Counts each polish, then forwards it, so the base style still polishes the widget.
    void polish(QWidget *widget) override
    {
        ++polished;
        QProxyStyle::polish(widget);
    }
    int polished = 0;
};
} // namespace

class TestSettingsItems : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void errorStateRepolishes_data();
    void errorStateRepolishes();
    void backgroundIsReplacedAndFollowsSize();

    void switchKeys_data();
    void switchKeys();
    void switchSetCheckedIsSilent();
    void switchClickOnButtonAndTitle();
    void switchTitle_data();
    void switchTitle();

    void titleLabelStaysMedium();
};

void TestSettingsItems::errorStateRepolishes_data()
{
    QTest::addColumn<bool>("first");
    QTest::addColumn<bool>("second");
    QTest::addColumn<int>("polishes");

    // From the item's starting state, false twice gives no polish, true twice one, and true then
    // false two: a repolish follows each change of value and none a repeated value.
    QTest::newRow("false again changes nothing") << false << false << 0;
    QTest::newRow("true then true polishes once") << true << true << 1;
    QTest::newRow("true then false polishes twice") << true << false << 2;
}

void TestSettingsItems::errorStateRepolishes()
{
    QFETCH(bool, first);
    QFETCH(bool, second);
    QFETCH(int, polishes);

    // Fusion is the base style; the counter is zeroed after setStyle because setStyle polishes the
    // widget itself, and only the polishes caused by setIsErr are to be counted.
    PolishCounter style(QStringLiteral("Fusion"));
    SettingsItem item;
    item.setStyle(&style);
    style.polished = 0;

    item.setIsErr(first);
    item.setIsErr(second);
    QCOMPARE(item.isErr(), second);
    // The state is also readable as the "isErr" property, which style sheet selectors such as
    // [isErr=true] match.
    QCOMPARE(item.property("isErr").toBool(), second);
    QCOMPARE(style.polished, polishes);
}

void TestSettingsItems::backgroundIsReplacedAndFollowsSize()
{
    SettingsItem item;
    item.resize(100, 30);
    // The first background takes the item's current 100×30 size and the item-background palette
    // role.
    item.addBackground();
    Wtk::WFrame *first = item.background();
    QVERIFY(first);
    QCOMPARE(first->size(), QSize(100, 30));
    QCOMPARE(first->backgroundType(), Wtk::WPalette::ItemBackground);

    // A second call replaces the background: the old frame is hidden at once and its deletion
    // deferred, so flushing DeferredDelete leaves exactly one frame, the new one.
    item.addBackground();
    // The replaced background is out of sight at once, and gone later.
    QVERIFY(first->isHidden());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const auto frames = item.findChildren<Wtk::WFrame *>();
    QCOMPARE(frames.size(), 1);
    QVERIFY(frames.first() == item.background());

    item.show();
    QVERIFY(QTest::qWaitForWindowExposed(&item));
    item.resize(240, 64);
    // Retried until it holds, because the background follows the item only once the resize has
    // been handled; its minimum and maximum sizes are pinned to the same 240×64.
    QTRY_COMPARE(item.background()->size(), QSize(240, 64));
    QCOMPARE(item.background()->minimumSize(), QSize(240, 64));
    QCOMPARE(item.background()->maximumSize(), QSize(240, 64));
    QVERIFY(item.background()->isVisible());
}

void TestSettingsItems::switchKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("withFocus");
    QTest::addColumn<int>("changes");

    // Return and Enter flip the switch only while its button has focus; Space is handled by the
    // button itself; other keys, or focus elsewhere, change nothing.
    QTest::newRow("Return with focus flips once") << int(Qt::Key_Return) << true << 1;
    QTest::newRow("Enter with focus flips once") << int(Qt::Key_Enter) << true << 1;
    QTest::newRow("Space is the button's own and flips once") << int(Qt::Key_Space) << true << 1;
    QTest::newRow("Return without focus does nothing") << int(Qt::Key_Return) << false << 0;
    QTest::newRow("another key does nothing") << int(Qt::Key_A) << true << 0;
}

void TestSettingsItems::switchKeys()
{
    QFETCH(int, key);
    QFETCH(bool, withFocus);
    QFETCH(int, changes);

    QWidget window;
    auto *row = new SwitchWidget(QStringLiteral("Wi-Fi"), &window);
    auto *other = new QPushButton(QStringLiteral("other"), &window);
    other->move(0, 60);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The row itself takes no focus, so focus, and the keys that depend on it, sit on the switch
    // button.
    QCOMPARE(row->focusPolicy(), Qt::NoFocus);

    if (withFocus)
        row->switchButton()->setFocus();
    else
        other->setFocus();

    QSignalSpy spy(row, &SwitchWidget::checkedChanged);
    // keyClick delivers the key to the button even when it lacks focus, so the unfocused row shows
    // the switch itself ignores Return in that case.
    QTest::keyClick(row->switchButton(), Qt::Key(key));
    QCOMPARE(spy.count(), changes);
    // The switch starts unchecked, so one change leaves it checked and the signal carries true.
    QCOMPARE(row->checked(), changes == 1);
    if (changes)
        QCOMPARE(spy.first().first().toBool(), true);
}

void TestSettingsItems::switchSetCheckedIsSilent()
{
    SwitchWidget row(QStringLiteral("Bluetooth"));
    QSignalSpy spy(&row, &SwitchWidget::checkedChanged);
    row.setChecked(true);
    QVERIFY(row.checked());
    row.setChecked(false);
    QVERIFY(!row.checked());
    QCOMPARE(spy.count(), 0);
}

void TestSettingsItems::switchClickOnButtonAndTitle()
{
    SwitchWidget row(QStringLiteral("Bluetooth"));
    row.resize(300, 40);
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    QSignalSpy changed(&row, &SwitchWidget::checkedChanged);
    // clicked is spied separately from checkedChanged, to tell clicks on the button apart from
    // clicks on the title.
    QSignalSpy clicked(&row, &SwitchWidget::clicked);

    // A click on the switch button flips it and emits checkedChanged with true, but not clicked.
    QTest::mouseClick(row.switchButton(), Qt::LeftButton);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toBool(), true);
    QCOMPARE(clicked.count(), 0);

    // A click 5 px in from the left, at half height, on the left widget emits clicked alone and
    // leaves the switch as it was.
    QTest::mouseClick(row.leftWidget(), Qt::LeftButton, {}, QPoint(5, row.leftWidget()->height() / 2));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(changed.count(), 1);
    QVERIFY(row.checked());
}

void TestSettingsItems::switchTitle_data()
{
    QTest::addColumn<bool>("labelAtLeft");
    QTest::addColumn<QString>("expected");
    QTest::newRow("label at the left reports its text") << true << QStringLiteral("蓝牙");
    QTest::newRow("another widget at the left reports nothing") << false << QString();
}

void TestSettingsItems::switchTitle()
{
    QFETCH(bool, labelAtLeft);
    QFETCH(QString, expected);
    // The left widget is a NormalLabel or a QPushButton; title() reports text only for a label,
    // while the row's and button's accessible names follow setTitle either way.
    QWidget *left = labelAtLeft ? static_cast<QWidget *>(new NormalLabel) : new QPushButton;
    // The row takes the left widget as its child, as the last check confirms, so the widget goes
    // away with the row.
    SwitchWidget row(nullptr, left);
    row.setTitle(QStringLiteral("蓝牙"));
    QCOMPARE(row.title(), expected);
    QCOMPARE(row.accessibleName(), QStringLiteral("蓝牙"));
    QCOMPARE(row.switchButton()->accessibleName(), QStringLiteral("蓝牙"));
    QVERIFY(left->parentWidget() == &row);
}

void TestSettingsItems::titleLabelStaysMedium()
{
    TitleLabel label(QStringLiteral("节能模式"));
    QCOMPARE(label.text(), QStringLiteral("节能模式"));
    COMPARE_RENDERED_WEIGHT(label.font(), QFont::Medium);
    // The label is bound to the T5 size class of the font size manager.
    QCOMPARE(Wtk::WFontSizeManager::instance()->boundType(&label), int(Wtk::WFontSizeManager::T5));

    const QFont before = QApplication::font();
    QFont bold = before;
    bold.setWeight(QFont::Bold);
    // The application font is switched to Bold, 2 px above the generic size; the label must keep
    // Medium weight and the T5 pixel size, so application-wide font changes do not reach it.
    bold.setPixelSize(Wtk::WFontSizeManager::instance()->fontGenericPixelSize() + 2);
    QApplication::setFont(bold);
    COMPARE_RENDERED_WEIGHT(label.font(), QFont::Medium);
    QCOMPARE(label.font().pixelSize(), Wtk::WFontSizeManager::instance()->fontPixelSize(Wtk::WFontSizeManager::T5));
    // The original application font is put back for the tests that follow.
    QApplication::setFont(before);
}

QTEST_MAIN(TestSettingsItems)
#include "tst_settingsitems.moc"
