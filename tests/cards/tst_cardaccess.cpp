// SPDX-License-Identifier: MIT
// The card frames and their cards as assistive tools and the keyboard meet
// them, through Qt's accessibility interfaces (tst_atspi_cards.py reads the
// same over AT-SPI in a real window).

#include "CCSetIntent.h"
#include "CardFixture.h"
#include "ConfigManager.h"
#include "ControlCenterPluginSetWidget.h"
#include "LUMSlider.h"
#include "SwitchWidget.h"
#include "WAccessibleAnnouncer.h"
#include "WGuiApplicationHelper.h"
#include "WSliderIconButton.h"
#include "WSwitchButton.h"

#include "ControlCenterAbility.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>
#include <QApplication>
#include <QLayout>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace CardFixture;
using Wtk::WSlider;

namespace {
// Each frame is given this prefix plus its type as a config key. initTestCase maps those keys to
// "module|page" targets.
const QString keyPrefix = QStringLiteral("/controlCenter/ModulePageMapping/");

// The frame is built but never shown; enough for accessibility queries and for reading the card
// from the layout.
std::unique_ptr<ControlCenterPluginSetWidget> makeFrame(const QString &type)
{
    auto frame = std::make_unique<ControlCenterPluginSetWidget>();
    frame->actionInit(type, keyPrefix + type);
    return frame;
}

// The card is expected at index 2 of the frame's layout. Returns null when the layout has no item
// there or the item is no widget.
QWidget *cardOf(ControlCenterPluginSetWidget *frame)
{
    QLayoutItem *item = frame->layout()->itemAt(2);
    return item ? item->widget() : nullptr;
}

// A frame of type as the only content of window, which is shown.
ControlCenterPluginSetWidget *showFrameIn(QWidget *window, const QString &type)
{
    // The layout and the frame become children of window, so they are destroyed with it; the
    // caller owns only window.
    auto *layout = new QVBoxLayout(window);
    auto *frame = new ControlCenterPluginSetWidget;
    frame->actionInit(type, keyPrefix + type);
    layout->addWidget(frame);
    window->show();
    return frame;
}

// Reads one pixel, 1 px from the left edge at half the height, and counts it as the ring when red
// is below 40, green between 101 and 159 and blue above 220. It relies on the light palette set in
// init().
bool hasRing(QWidget *frame)
{
    const QImage image = frame->grab().toImage();
    const QColor edge = image.pixelColor(1, image.height() / 2);
    return edge.red() < 40 && edge.green() > 100 && edge.green() < 160 && edge.blue() > 220;
}
} // namespace

// Each test checks that it leaves no ability object alive: cleanup() compares the live count with
// the count init() recorded.
class TestCardAccess : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void framePressOpensPage_data();
    void framePressOpensPage();
    void frameRingWheneverFocused_data();
    void frameRingWheneverFocused();
    void cardControls_data();
    void cardControls();
    void muteToggleByKeyboard_data();
    void muteToggleByKeyboard();
    void screenReaderHearsChanges_data();
    void screenReaderHearsChanges();
    void percentScaleForScreenReaders_data();
    void percentScaleForScreenReaders();

private:
    int liveAtStart = 0;
};

// Installs CCSetIntent as the frames' page opener, so a press ends in a show… call recorded in the
// simulated state. The entries give each type its target. "bluetooth" names a module without a
// page, and its row expects showModule. A type with no entry, such as "unknown", records no call.
void TestCardAccess::initTestCase()
{
    ControlCenterPluginSetWidget::setPageOpener(&CCSetIntent::showControlCenterModulePage);
    ConfigManager::instance()->entries.insert(keyPrefix + QStringLiteral("volume"), QStringLiteral("sound|output"));
    ConfigManager::instance()->entries.insert(keyPrefix + QStringLiteral("inputvolume"), QStringLiteral("sound|input"));
    ConfigManager::instance()->entries.insert(keyPrefix + QStringLiteral("brightness"),
                                              QStringLiteral("display|brightness"));
    ConfigManager::instance()->entries.insert(keyPrefix + QStringLiteral("WIFI"), QStringLiteral("network|wifi"));
    ConfigManager::instance()->entries.insert(keyPrefix + QStringLiteral("bluetooth"), QStringLiteral("bluetooth"));
    ConfigManager::instance()->entries.insert(keyPrefix + QStringLiteral("ECO PRO"),
                                              QStringLiteral("power|powerSaver"));
}

// The light palette keeps the ring colour predictable for hasRing(). useState() with no overrides
// resets the state to the defaults and clears the calls recorded by earlier tests.
void TestCardAccess::init()
{
    Wtk::WGuiApplicationHelper::instance()->setPaletteType(Wtk::WGuiApplicationHelper::LightType);
    useState();
    liveAtStart = ControlCenterAbility::liveObjects();
}

// Any card or frame that leaks its ability object makes the failing test's cleanup report it.
void TestCardAccess::cleanup()
{
    QCOMPARE(ControlCenterAbility::liveObjects(), liveAtStart);
}

void TestCardAccess::framePressOpensPage_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QJsonObject>("opened");

    QTest::newRow("speaker") << "volume" << "打开控制中心的声音设置"
                             << call(QStringLiteral("showModulePage"), {"sound", "output"});
    QTest::newRow("microphone") << "inputvolume" << "打开控制中心的声音设置"
                                << call(QStringLiteral("showModulePage"), {"sound", "input"});
    QTest::newRow("brightness") << "brightness" << "打开控制中心的显示设置"
                                << call(QStringLiteral("showModulePage"), {"display", "brightness"});
    QTest::newRow("Wi-Fi") << "WIFI" << "打开控制中心的网络设置"
                           << call(QStringLiteral("showModulePage"), {"network", "wifi"});
    QTest::newRow("Bluetooth") << "bluetooth" << "打开控制中心的蓝牙设置"
                               << call(QStringLiteral("showModule"), {"bluetooth"});
    QTest::newRow("power saver") << "ECO PRO" << "打开控制中心的电源设置"
                                 << call(QStringLiteral("showModulePage"), {"power", "powerSaver"});
    // An empty opened object means the press is expected to record no call at all.
    QTest::newRow("no card: the control center") << "unknown" << "打开控制中心" << QJsonObject();
}

void TestCardAccess::framePressOpensPage()
{
    QFETCH(QString, type);
    QFETCH(QString, name);
    QFETCH(QJsonObject, opened);

    // The frame itself is the button that assistive tools see and press; the card inside it is not
    // involved here.
    const auto frame = makeFrame(type);
    QAccessibleInterface *access = QAccessible::queryAccessibleInterface(frame.get());
    QVERIFY(access);
    QCOMPARE(access->role(), QAccessible::Button);
    QCOMPARE(access->text(QAccessible::Name), name);
    QVERIFY(access->state().focusable);
    QAccessibleActionInterface *actions = access->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));

    // The press goes through the accessibility action, not a mouse event, which is the path a
    // screen reader uses.
    actions->doAction(QAccessibleActionInterface::pressAction());
    const QJsonArray expected = opened.isEmpty() ? QJsonArray() : QJsonArray{opened};
    QCOMPARE(calls(), expected);

    // A disabled frame offers no press and opens nothing.
    frame->setEnabled(false);
    // Disabling must also withdraw the action from the list. The doAction below then checks that a
    // stale press still records nothing new.
    QVERIFY(!actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(calls(), expected);
}

void TestCardAccess::frameRingWheneverFocused_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("ring");

    QTest::newRow("Tab") << "tab" << true;
    QTest::newRow("Shift+Tab") << "backtab" << true;
    QTest::newRow("from the program") << "program" << true;
    QTest::newRow("window activation") << "activation" << true;
    QTest::newRow("gone once focus left") << "left" << false;
    QTest::newRow("never focused") << "none" << false;
}

// Puts the frame between two buttons so focus can arrive by Tab, by Shift+Tab, from code or by
// window activation. The ring is then checked on the grabbed image.
void TestCardAccess::frameRingWheneverFocused()
{
    QFETCH(QString, how);
    QFETCH(bool, ring);

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *before = new QPushButton(QStringLiteral("before"));
    auto *after = new QPushButton(QStringLiteral("after"));
    auto *frame = new ControlCenterPluginSetWidget;
    frame->actionInit(QStringLiteral("brightness"), keyPrefix + QStringLiteral("brightness"));
    layout->addWidget(before);
    layout->addWidget(frame);
    layout->addWidget(after);
    // Activation focuses the first control in the Tab chain.
    if (how == QLatin1String("activation"))
        before->setFocusPolicy(Qt::NoFocus);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    if (how == QLatin1String("tab")) {
        before->setFocus();
        QTest::keyClick(&window, Qt::Key_Tab);
    } else if (how == QLatin1String("backtab")) {
        after->setFocus();
        QTest::keyClick(&window, Qt::Key_Backtab, Qt::ShiftModifier);
        // The check below requires the frame to have focus after two Shift+Tabs from after, so a
        // single one stops at a Tab stop inside the frame's card.
        QTest::keyClick(&window, Qt::Key_Backtab, Qt::ShiftModifier);
    } else if (how == QLatin1String("program") || how == QLatin1String("left")) {
        frame->setFocus();
    } else if (how == QLatin1String("none")) {
        before->setFocus();
    }
    // Every case except "none" first requires focus on the frame, so a missing ring cannot be
    // blamed on focus never arriving.
    if (how != QLatin1String("none"))
        QCOMPARE(QApplication::focusWidget(), frame);
    // Focus leaves only after the check above proved the frame had it, so this row tests that the
    // ring is removed.
    if (how == QLatin1String("left"))
        after->setFocus();

    // Each row expects the ring to show exactly while the frame holds focus, however focus
    // arrived.
    QCOMPARE(hasRing(frame), ring);
}

void TestCardAccess::cardControls_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QJsonObject>("state");
    // The mute toggle's tool tip (what a click does), empty without one.
    QTest::addColumn<QString>("mute");
    QTest::addColumn<bool>("muted");
    QTest::addColumn<QString>("switchName");
    QTest::addColumn<bool>("checked");
    // Number of visible icons that are only pictures: no focus and no action.
    QTest::addColumn<int>("pictures");

    const QJsonObject muted{{"mute", true}};
    // An unmuted speaker's toggle is tipped "静音", what a click will do.
    QTest::newRow("speaker") << "volume" << QJsonObject() << "静音" << false << "" << false << 1;
    QTest::newRow("speaker muted") << "volume" << QJsonObject{{"speaker", muted}} << "取消静音" << true << ""
                                   << false << 1;
    QTest::newRow("microphone muted") << "inputvolume" << QJsonObject{{"microphone", muted}} << "取消静音" << true
                                      << "" << false << 1;
    // The brightness card has no mute toggle and no switch, only two pictures.
    QTest::newRow("brightness") << "brightness" << QJsonObject() << "" << false << "" << false << 2;
    // Wi-Fi and Bluetooth state are plain booleans, so these overrides replace the default values
    // whole.
    QTest::newRow("Wi-Fi on") << "WIFI" << QJsonObject{{"wifi", true}} << "" << false << "Wi-Fi" << true << 0;
    QTest::newRow("Bluetooth off") << "bluetooth" << QJsonObject{{"bluetooth", false}} << "" << false << "蓝牙"
                                   << false << 0;
    QTest::newRow("power saver on") << "ECO PRO" << QJsonObject{{"powerSaver", true}} << "" << false << "节能模式"
                                    << true << 0;
}

void TestCardAccess::cardControls()
{
    QFETCH(QString, type);
    QFETCH(QJsonObject, state);
    QFETCH(QString, mute);
    QFETCH(bool, muted);
    QFETCH(QString, switchName);
    QFETCH(bool, checked);
    QFETCH(int, pictures);

    // The state must be in place before the frame is made, since the card reads it when it is
    // built.
    useState(state);
    const auto frame = makeFrame(type);
    QWidget *card = cardOf(frame.get());
    QVERIFY(card);

    // Icons: the mute toggle is a check box named "静音", checked while
    // muted, tipped with what a click does, a Tab stop just before the
    // slider; icons that do nothing are pictures out of the Tab chain.
    int pictureCount = 0;
    QStringList muteTips;
    const auto icons = card->findChildren<Wtk::WSliderIconButton *>();
    for (Wtk::WSliderIconButton *icon : icons) {
        // Icons the card hides are skipped, so only what a user can reach is counted.
        if (!icon->isVisibleTo(card))
            continue;
        QAccessibleInterface *access = QAccessible::queryAccessibleInterface(icon);
        QVERIFY(access);
        if (icon->focusPolicy() == Qt::NoFocus) {
            QCOMPARE(access->role(), QAccessible::Graphic);
            QVERIFY(!access->actionInterface() || access->actionInterface()->actionNames().isEmpty());
            ++pictureCount;
            continue;
        }
        // The toggle takes focus from Tab only (TabFocus), not from a click.
        QCOMPARE(icon->focusPolicy(), Qt::TabFocus);
        QCOMPARE(access->role(), QAccessible::CheckBox);
        QCOMPARE(access->text(QAccessible::Name), QStringLiteral("静音"));
        QVERIFY(access->state().checkable);
        QCOMPARE(bool(access->state().checked), muted);
        // The tool tip is no description: the state already says it.
        QCOMPARE(access->text(QAccessible::Description), QString());
        QVERIFY(access->actionInterface());
        QCOMPARE(access->actionInterface()->actionNames().value(0), QAccessibleActionInterface::toggleAction());
        // No key binding is advertised for the toggle action.
        QCOMPARE(access->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::toggleAction()),
                 QStringList());
        // The toggle's next Tab stop is the slider under the same parent, which is the order the
        // card's comment above describes.
        QCOMPARE(icon->nextInFocusChain(), icon->parentWidget()->findChild<QSlider *>());
        muteTips << icon->toolTip();
    }
    // A card has at most one mute toggle. Its tip must be the one the row gives, or no toggle may
    // be found when the row's tip is empty.
    QCOMPARE(muteTips, mute.isEmpty() ? QStringList() : QStringList{mute});
    QCOMPARE(pictureCount, pictures);

    // The switch is named by its title and tells its state.
    const auto switches = card->findChildren<lum::widgets::SwitchWidget *>();
    // Only cards that have a title switch are expected to hold one SwitchWidget; the others must
    // hold none.
    QCOMPARE(switches.size(), switchName.isEmpty() ? 0 : 1);
    if (!switchName.isEmpty()) {
        QAccessibleInterface *access = QAccessible::queryAccessibleInterface(switches.first()->switchButton());
        QVERIFY(access);
        QCOMPARE(access->text(QAccessible::Name), switchName);
        QVERIFY(access->state().checkable);
        QCOMPARE(bool(access->state().checked), checked);
        QVERIFY(access->state().focusable);
    }
}

void TestCardAccess::muteToggleByKeyboard_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("op");
    QTest::addColumn<int>("key");

    // Space, Return and Enter all have to work the toggle.
    QTest::newRow("speaker, Space") << "volume" << "setSpkMute" << int(Qt::Key_Space);
    QTest::newRow("speaker, Return") << "volume" << "setSpkMute" << int(Qt::Key_Return);
    QTest::newRow("microphone, Enter") << "inputvolume" << "setMicMute" << int(Qt::Key_Enter);
}

void TestCardAccess::muteToggleByKeyboard()
{
    QFETCH(QString, type);
    QFETCH(QString, op);
    QFETCH(int, key);

    QWidget window;
    auto *frame = showFrameIn(&window, type);
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // Tab from the frame reaches the mute toggle first.
    frame->setFocus(Qt::TabFocusReason);
    QTest::keyClick(&window, Qt::Key_Tab);
    auto *toggle = qobject_cast<Wtk::WSliderIconButton *>(QApplication::focusWidget());
    QVERIFY(toggle);
    QCOMPARE(toggle->accessibleName(), QStringLiteral("静音"));

    // Starting from the default, unmuted state, the first key press mutes and the tip becomes
    // "取消静音". The second press unmutes and the tip returns to "静音".
    const struct {
        bool mute;
        QString tip;
    } steps[] = {{true, QStringLiteral("取消静音")}, {false, QStringLiteral("静音")}};
    QJsonArray expected;
    for (const auto &step : steps) {
        QTest::keyClick(toggle, Qt::Key(key));
        // Each press must add exactly one call, with the new mute value as its only argument, to
        // the calls recorded so far.
        expected.append(call(op, {step.mute}));
        QCOMPARE(calls(), expected);
        // The name stays "静音" while muted too; the checked state carries the change.
        QCOMPARE(toggle->accessibleName(), QStringLiteral("静音"));
        QCOMPARE(toggle->isChecked(), step.mute);
        QCOMPARE(toggle->toolTip(), step.tip);
        // Toggling by keyboard must not move focus away from the toggle.
        QCOMPARE(QApplication::focusWidget(), toggle);
    }
}

void TestCardAccess::screenReaderHearsChanges_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QJsonObject>("state");
    // How many Tabs from the frame reach the control, and the key pressed.
    QTest::addColumn<int>("tabs");
    QTest::addColumn<int>("key");
    // The error line's text (a notification to screen readers), what was
    // announced besides, and the control's description afterwards.
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("announced");
    QTest::addColumn<QString>("description");

    const QJsonObject mutedAt40{{"mute", true}, {"volume", 0.4}};
    // Wi-Fi starts on, so Space asks to turn it off. The "fail" entry makes switchWIFI return the
    // given code, and the card must report that turning it off failed.
    QTest::newRow("Wi-Fi refused")
        << "WIFI" << QJsonObject{{"wifi", true}, {"fail", QJsonObject{{"switchWIFI", -10603}}}} << 1
        << int(Qt::Key_Space) << "未能关闭Wi-Fi" << "" << "未能关闭Wi-Fi";
    QTest::newRow("power saver refused")
        << "ECO PRO" << QJsonObject{{"powerSaver", false}, {"fail", QJsonObject{{"switchPowerSaver", -1}}}} << 1
        << int(Qt::Key_Space) << "未能打开节能模式" << "" << "未能打开节能模式";
    // Two Tabs pass the mute toggle and reach the slider. Right asks for a higher level, and the
    // refused setSpkVolume must bring an error line.
    QTest::newRow("speaker level refused")
        << "volume" << QJsonObject{{"fail", QJsonObject{{"setSpkVolume", -1}}}} << 2 << int(Qt::Key_Right)
        << "调节失败，已显示当前的值" << "" << "调节失败，已显示当前的值";
    QTest::newRow("mute refused")
        << "inputvolume" << QJsonObject{{"fail", QJsonObject{{"setMicMute", -1}}}} << 1 << int(Qt::Key_Space)
        << "未能静音" << "" << "未能静音";
    // The speaker starts muted at 40 %. Raising the level with a key unmutes it, which is
    // announced, not shown as an error.
    QTest::newRow("a key takes mute off")
        << "volume" << QJsonObject{{"speaker", mutedAt40}} << 2 << int(Qt::Key_Right) << "" << "已取消静音" << "";
    // Shift changes no level. The muted microphone's slider is still described as "已静音", with
    // neither error nor announcement.
    QTest::newRow("a muted microphone's slider")
        << "inputvolume" << QJsonObject{{"microphone", QJsonObject{{"mute", true}}}} << 2 << int(Qt::Key_Shift)
        << "" << "" << "已静音";
    // The brightness card has no mute toggle, so one Tab reaches its slider. A lowering that
    // succeeds leaves no error line, no announcement and no description.
    QTest::newRow("a change that holds") << "brightness" << QJsonObject() << 1 << int(Qt::Key_Left) << "" << ""
                                         << "";
}

void TestCardAccess::screenReaderHearsChanges()
{
    QFETCH(QString, type);
    QFETCH(QJsonObject, state);
    QFETCH(int, tabs);
    QFETCH(int, key);
    QFETCH(QString, error);
    QFETCH(QString, announced);
    QFETCH(QString, description);

    useState(state);
    QWidget window;
    auto *frame = showFrameIn(&window, type);
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // TabFocusReason gives focus as a Tab would, so the number of Tabs counts from the frame.
    frame->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < tabs; ++i)
        QTest::keyClick(&window, Qt::Key_Tab);
    QWidget *control = QApplication::focusWidget();
    // The key must go to a control inside the card, not to the frame.
    QVERIFY(control && control != frame);
    QTest::keyClick(control, Qt::Key(key));

    // The error line is a notification named by what it shows.
    auto *line = frame->findChild<QLabel *>(QStringLiteral("CardErrorLine"));
    QVERIFY(line);
    // The line must be visible exactly when an error is expected; a line that is merely present
    // but hidden counts as no error.
    QCOMPARE(line->isVisibleTo(frame), !error.isEmpty());
    if (!error.isEmpty()) {
        QAccessibleInterface *access = QAccessible::queryAccessibleInterface(line);
        QCOMPARE(access->role(), QAccessible::Notification);
        QCOMPARE(access->text(QAccessible::Name), error);
    }
    auto *announcer = frame->findChild<Wtk::WAccessibleAnnouncer *>();
    // A frame that never announced anything may have no announcer; that counts as an empty
    // announcement.
    QCOMPARE(announcer ? announcer->lastAnnouncement() : QString(), announced);
    QCOMPARE(control->accessibleDescription(), description);
    // The next change that holds takes the failure away, also from the
    // description.
    if (!error.isEmpty()) {
        // useState() drops the "fail" entry and the recorded calls, so the same key press now
        // succeeds.
        useState();
        QTest::keyClick(control, Qt::Key(key));
        QVERIFY(!line->isVisibleTo(frame));
        QCOMPARE(control->accessibleDescription(), QString());
    }
}

void TestCardAccess::percentScaleForScreenReaders_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QJsonObject>("state");
    QTest::addColumn<int>("value");

    // Orca says a value as a share of the range it is told: told 0 to 100,
    // it says what the card shows.
    QTest::newRow("brightness from 10 %") << "brightness" << QJsonObject() << 80;
    // A maximum of 1.5 lets the speaker go above full. A volume of 1.3 must be given to screen
    // readers as 130.
    QTest::newRow("speaker boosted to 150 %")
        << "volume" << QJsonObject{{"speaker", QJsonObject{{"max", 1.5}, {"volume", 1.3}}}} << 130;
    QTest::newRow("microphone") << "inputvolume" << QJsonObject() << 50;
}

void TestCardAccess::percentScaleForScreenReaders()
{
    QFETCH(QString, type);
    QFETCH(QJsonObject, state);
    QFETCH(int, value);

    useState(state);
    const auto frame = makeFrame(type);
    auto *slider = frame->findChild<QSlider *>();
    QVERIFY(slider);
    QAccessibleInterface *access = QAccessible::queryAccessibleInterface(slider);
    QVERIFY(access);
    QCOMPARE(access->role(), QAccessible::Slider);
    QAccessibleValueInterface *values = access->valueInterface();
    QVERIFY(values);
    QCOMPARE(values->currentValue().toInt(), value);
    QCOMPARE(values->minimumValue().toInt(), 0);
    QCOMPARE(values->maximumValue().toInt(), 100);
    // A value set through assistive tools stays within the slider's range.
    values->setCurrentValue(0);
    QCOMPARE(slider->value(), slider->minimum());
    // The containers of the card are no windows to screen readers.
    const auto frames = frame->findChildren<QFrame *>();
    for (QFrame *inner : frames) {
        // QLabel derives from QFrame but has its own label role, so labels are left out of this
        // check.
        if (qobject_cast<QLabel *>(inner))
            continue;
        QAccessibleInterface *box = QAccessible::queryAccessibleInterface(inner);
        QVERIFY2(box->role() != QAccessible::Border && box->role() != QAccessible::Window,
                 inner->metaObject()->className());
    }
}

// Widgets are shown and grabbed here, so QTEST_MAIN creates a full QApplication, not a core or
// GUI-only one.
QTEST_MAIN(TestCardAccess)
#include "tst_cardaccess.moc"
