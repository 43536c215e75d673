// SPDX-License-Identifier: MIT
#include "CardErrorLine.h"
#include "CardFixture.h"
#include "ControlCenterBluetoothWidget.h"
#include "ControlCenterPowerSaverWidget.h"
#include "ControlCenterWifiWidget.h"
#include "SwitchWidget.h"
#include "TitleLabel.h"
#include "WFontSizeManager.h"
#include "WGuiApplicationHelper.h"
#include "WSwitchButton.h"

#include "ControlCenterAbility.h"
#include "SettingsWatcher.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "../RenderedWeight.h"
#include <QVBoxLayout>

#include <memory>

using lum::widgets::SwitchWidget;
using namespace CardFixture;

namespace {
// Groups what the tests expect of one switch card: the title shown, its key in the fixture state,
// the write and read operation names, the critical line logged on a failed read, the info-line
// prefix logged on a write, and the watcher setting that triggers a re-read.
struct CardKind {
    QString title;
    QString stateKey;
    QString writeOp;
    QString readOp;
    QString readFailure;
    QString logText;
    SettingsWatcher::Setting setting;
};

// Any name other than "wifi" or "bluetooth" gets the power saver entry. That is how "powersaver"
// reaches it.
CardKind kindOf(const QString &name)
{
    if (name == QLatin1String("wifi"))
        return {QStringLiteral("Wi-Fi"), QStringLiteral("wifi"), QStringLiteral("switchWIFI"),
                QStringLiteral("getWIFIEnabled"),
                QStringLiteral("connect to com.vestra.daemon.Network to get wifi switch state failed!!!"),
                QStringLiteral("set switchWIFI ="), SettingsWatcher::Wifi};
    if (name == QLatin1String("bluetooth"))
        return {QStringLiteral("蓝牙"), QStringLiteral("bluetooth"), QStringLiteral("switchBluetooth"),
                QStringLiteral("getBluetoothEnabled"), QStringLiteral("getBluetoothEnabled state failed!!!"),
                QStringLiteral("set switchBluetooth ="), SettingsWatcher::Bluetooth};
    return {QStringLiteral("节能模式"), QStringLiteral("powerSaver"), QStringLiteral("switchPowerSaver"),
            QStringLiteral("getPowerSaverEnable"), QStringLiteral("getPowerSaverEnable state failed!!!"),
            QStringLiteral("set switchPowerSaver ="), SettingsWatcher::PowerSaver};
}

// These are the names passed to makeCard. Note that "powersaver" differs from the state key
// "powerSaver".
const QStringList cardNames{QStringLiteral("wifi"), QStringLiteral("bluetooth"), QStringLiteral("powersaver")};
} // namespace

class TestSwitchCards : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void stateReadAtConstruction_data();
    void stateReadAtConstruction();
    void togglesWriteThrough_data();
    void togglesWriteThrough();
    void clickOnTitleDoesNotToggle();
    void unreadableStateIsNoState_data();
    void unreadableStateIsNoState();

private:
    // Number of ControlCenterAbility objects alive when a test starts. cleanup fails the row if a
    // card left any behind.
    int liveAtStart = 0;
};

void TestSwitchCards::init()
{
    // Every row starts from the light palette.
    Wtk::WGuiApplicationHelper::instance()->setPaletteType(Wtk::WGuiApplicationHelper::LightType);
    liveAtStart = ControlCenterAbility::liveObjects();
}

void TestSwitchCards::cleanup()
{
    QCOMPARE(ControlCenterAbility::liveObjects(), liveAtStart);
}

void TestSwitchCards::stateReadAtConstruction_data()
{
    QTest::addColumn<QString>("card");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("readFails");
    QTest::addColumn<bool>("checked");

    for (const QString &card : cardNames) {
        const QByteArray c = card.toLatin1();
        // A read that fails leaves the switch checked even though the stored value is false.
        QTest::newRow(c + " on") << card << true << false << true;
        QTest::newRow(c + " off") << card << false << false << false;
        QTest::newRow(c + " unreadable starts on") << card << false << true << true;
    }
}

void TestSwitchCards::stateReadAtConstruction()
{
    QFETCH(QString, card);
    QFETCH(bool, stored);
    QFETCH(bool, readFails);
    QFETCH(bool, checked);

    const CardKind kind = kindOf(card);
    QJsonObject state{{kind.stateKey, stored}};
    if (readFails) {
        // The read operation answers -10602, and the card must log its read-failure line.
        state.insert(QStringLiteral("fail"), QJsonObject{{kind.readOp, -10602}});
        QTest::ignoreMessage(QtCriticalMsg, qPrintable(kind.readFailure));
    }
    useState(state);
    const auto widget = makeCard(card);
    auto *row = widget->findChild<SwitchWidget *>();
    QVERIFY(row);
    QCOMPARE(row->checked(), checked);
    QCOMPARE(row->title(), kind.title);
    auto *title = qobject_cast<lum::widgets::TitleLabel *>(row->leftWidget());
    QVERIFY(title);
    // The title must render demibold at the pixel size of the T5 font level.
    COMPARE_RENDERED_WEIGHT(title->font(), QFont::DemiBold);
    QCOMPARE(title->font().pixelSize(),
             Wtk::WFontSizeManager::instance()->fontPixelSize(Wtk::WFontSizeManager::T5));
    // Building the card performs reads only.
    QCOMPARE(calls(), QJsonArray());
}

void TestSwitchCards::togglesWriteThrough_data()
{
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("readFails");
    QTest::addColumn<int>("writeStatus");

    for (const QString &card : cardNames) {
        const QByteArray c = card.toLatin1();
        // Click, Return and Enter are checked on every card. Space is checked on Wi-Fi only, and a
        // refused write on Bluetooth only.
        QTest::newRow(c + ": click on the switch") << card << "click" << false << 0;
        QTest::newRow(c + ": Return on the focused switch") << card << "return" << false << 0;
        QTest::newRow(c + ": Enter on the focused switch") << card << "enter" << false << 0;
    }
    QTest::newRow("wifi: Space on the focused switch") << "wifi" << "space" << false << 0;
    QTest::newRow("bluetooth: a refused write puts the switch back") << "bluetooth" << "click" << false << -10603;
}

void TestSwitchCards::togglesWriteThrough()
{
    QFETCH(QString, card);
    QFETCH(QString, how);
    QFETCH(bool, readFails);
    QFETCH(int, writeStatus);

    const CardKind kind = kindOf(card);
    // Every row starts switched on, so each toggle turns it off, writes false and logs "false".
    const bool initial = true;
    QJsonObject fail;
    if (readFails) {
        fail.insert(kind.readOp, -1);
        QTest::ignoreMessage(QtCriticalMsg, qPrintable(kind.readFailure));
    }
    if (writeStatus)
        fail.insert(kind.writeOp, writeStatus);
    useState({{kind.stateKey, readFails ? false : initial}, {"fail", fail}});

    // The card sits in an active window next to another focusable button. Key events need an
    // active window, and a focus change must have somewhere else to come from.
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *other = new QPushButton(QStringLiteral("elsewhere"));
    layout->addWidget(other);
    auto widget = makeCard(card);
    layout->addWidget(widget.get());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto *row = widget->findChild<SwitchWidget *>();
    Wtk::WSwitchButton *button = row->switchButton();

    // One info line: text, new state, "switch ret =", result.
    QTest::ignoreMessage(QtInfoMsg, qPrintable(kind.logText + QStringLiteral(" false switch ret = ")
                                               + QString::number(writeStatus)));
    if (how == QLatin1String("click")) {
        QTest::mouseClick(button, Qt::LeftButton);
    } else {
        // Focus is set on the switch itself so that the key is delivered to it.
        button->setFocus(Qt::TabFocusReason);
        QVERIFY(button->hasFocus());
        const Qt::Key key = how == QLatin1String("return") ? Qt::Key_Return
            : how == QLatin1String("enter")                 ? Qt::Key_Enter
                                                            : Qt::Key_Space;
        QTest::keyClick(button, key);
    }

    // A write the system refused leaves the switch where the system is.
    QCOMPARE(row->checked(), writeStatus != 0);
    QJsonArray expected;
    if (!writeStatus)
        expected.append(call(kind.writeOp, QJsonArray{false}));
    QCOMPARE(calls(), expected);
}

void TestSwitchCards::clickOnTitleDoesNotToggle()
{
    // Under the default state, the Wi-Fi switch starts on.
    useState();
    ControlCenterWifiWidget card;
    card.resize(300, 60);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    auto *row = card.findChild<SwitchWidget *>();
    // Clicks 4 pixels in from the title's left edge, halfway down, which lands on the text and not
    // on the switch.
    QTest::mouseClick(row->leftWidget(), Qt::LeftButton, {}, QPoint(4, row->leftWidget()->height() / 2));
    QVERIFY(row->checked());
    QCOMPARE(calls(), QJsonArray());
}

void TestSwitchCards::unreadableStateIsNoState_data()
{
    QTest::addColumn<QString>("card");
    QTest::addColumn<int>("readStatus");
    QTest::addColumn<bool>("stored");

    // Power saver's stored value is true, so the restored state is checked in both directions
    // across the rows.
    QTest::newRow("wifi, no answer") << "wifi" << -2 << false;
    QTest::newRow("bluetooth, no adapter") << "bluetooth" << -10602 << false;
    QTest::newRow("power saver, failure") << "powersaver" << -1 << true;
}

// A card whose state cannot be read does not offer a switch it cannot
// show: the switch cannot be toggled and the line under it says why. It
// comes back as soon as a read succeeds, after the next change heard.
void TestSwitchCards::unreadableStateIsNoState()
{
    QFETCH(QString, card);
    QFETCH(int, readStatus);
    QFETCH(bool, stored);

    const CardKind kind = kindOf(card);
    // The card's first read fails with the row's status.
    useState({{kind.stateKey, stored}, {"fail", QJsonObject{{kind.readOp, readStatus}}}});
    QTest::ignoreMessage(QtCriticalMsg, qPrintable(kind.readFailure));
    const auto widget = makeCard(card);
    widget->resize(300, 100);
    widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(widget.get()));
    auto *row = widget->findChild<SwitchWidget *>();
    auto *errorLine = widget->findChild<CardErrorLine *>();
    QVERIFY(row && errorLine);
    QVERIFY(!row->switchButton()->isEnabled());
    QVERIFY(errorLine->isVisible());
    // The message is built from the card's title. For example, for Bluetooth it reads "无法读取蓝牙的状态".
    QCOMPARE(errorLine->text(), QStringLiteral("无法读取%1的状态").arg(kind.title));

    // A click on the disabled switch must not write anything.
    QTest::mouseClick(row->switchButton(), Qt::LeftButton);
    QCOMPARE(calls(), QJsonArray());

    // The service answers again and says something changed.
    useState({{kind.stateKey, stored}});
    SettingsWatcher::notifyChanged(kind.setting);
    QTRY_VERIFY(row->switchButton()->isEnabled());
    QCOMPARE(row->checked(), stored);
    QVERIFY(errorLine->isHidden());

    // Once restored, a toggle writes and logs the opposite of the stored value.
    QTest::ignoreMessage(QtInfoMsg, qPrintable(kind.logText + (stored ? QStringLiteral(" false") : QStringLiteral(" true"))
                                               + QStringLiteral(" switch ret = 0")));
    QTest::mouseClick(row->switchButton(), Qt::LeftButton);
    QCOMPARE(row->checked(), !stored);
    QCOMPARE(calls(), QJsonArray{call(kind.writeOp, QJsonArray{!stored})});
}

QTEST_MAIN(TestSwitchCards)
#include "tst_switchcards.moc"
