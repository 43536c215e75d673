// SPDX-License-Identifier: MIT
#include "IntentTables.h"

#include <QtTest>

namespace {
// Text shown and spoken on every failing row here, with codes -1, -3 and -102.
const QString failureText = QStringLiteral("已尝试执行，但操作失败，请稍后重试。");
} // namespace

// Runs each row of request_data() as one intent against a harness started once. It checks the
// reply, the calls, that the start state is left unchanged, and that each listed critical message
// is logged.
class QueryIntentTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void request_data();
    void request();

private:
    std::unique_ptr<IntentHarness> harness;
};

void QueryIntentTest::initTestCase()
{
    harness = IntentHarness::start();
    QVERIFY(harness);
}

void QueryIntentTest::request_data()
{
    // logs holds the critical messages a row expects. request() tells QtTest to expect each of
    // them.
    QTest::addColumn<QString>("intentName");
    QTest::addColumn<QJsonObject>("start");
    QTest::addColumn<QJsonArray>("slotList");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("spoken");
    QTest::addColumn<QJsonArray>("calls");
    QTest::addColumn<QStringList>("logs");

    const QString query = QStringLiteral("QUERY");
    const QJsonObject none;

    // With no slots only show is called, and the code is 0.
    QTest::newRow("no slots opens the control center")
        << query << none << QJsonArray() << 0 << QStringLiteral("好的，已为您打开设置页面。")
        << QStringLiteral("好的，已为您打开设置页面。") << QJsonArray{C("show")} << QStringList();
    // The information value is shown, but the spoken text only says it was fetched.
    QTest::newRow("memory is shown but not spoken")
        << query << none << QJsonArray{S("object", "内存", "RAM")} << 0 << QStringLiteral("您的内存为：8GB。")
        << QStringLiteral("已为您获取内存信息，请查看。") << QJsonArray() << QStringList();
    // The spoken "cpu型号" appears as "CPU型号" in both texts.
    QTest::newRow("a spoken cpu reads as CPU")
        << query << none << QJsonArray{S("object", "cpu型号", "CPU")} << 0
        << QStringLiteral("您的CPU型号为：测试处理器 T4。") << QStringLiteral("已为您获取CPU型号信息，请查看。")
        << QJsonArray() << QStringList();
    // The device word comes before the object word in both texts.
    QTest::newRow("a device stands before the information key")
        << query << none << QJsonArray{S("device", "电脑", "computer"), S("object", "系统版本", "systemVersion")} << 0
        << QStringLiteral("您的电脑系统版本为：测试版 1.2。") << QStringLiteral("已为您获取电脑系统版本信息，请查看。")
        << QJsonArray() << QStringList();
    QTest::newRow("the system type")
        << query << none << QJsonArray{S("object", "系统类型", "systemType")} << 0
        << QStringLiteral("您的系统类型为：32位。") << QStringLiteral("已为您获取系统类型信息，请查看。")
        << QJsonArray() << QStringList();
    // ADD with an information key gets the same kind of reply as QUERY.
    QTest::newRow("ADD is answered like QUERY")
        << QStringLiteral("ADD") << none << QJsonArray{S("object", "内核版本", "kernelVersion")} << 0
        << QStringLiteral("您的内核版本为：5.10.0-test。") << QStringLiteral("已为您获取内核版本信息，请查看。")
        << QJsonArray() << QStringList();
    // An information text the system could not give is a failure, never an
    // answer with nothing in it.
    const struct
    {
        // name goes into the row tag. key is both the info entry and the slot's normValue. spoken
        // is the slot value, and text is the information the system gives.
        const char *name;
        QString key;
        QString spoken;
        QString text;
    } missingInformation[] = {
        {"empty disk", QStringLiteral("disk"), QStringLiteral("硬盘"), QString()},
        {"empty memory", QStringLiteral("RAM"), QStringLiteral("内存"), QString()},
        {"empty CPU", QStringLiteral("CPU"), QStringLiteral("处理器"), QString()},
        {"blank kernel version", QStringLiteral("kernelVersion"), QStringLiteral("内核版本"), QStringLiteral("  \t")},
        {"empty system version", QStringLiteral("systemVersion"), QStringLiteral("系统版本"), QString()},
        {"empty system type", QStringLiteral("systemType"), QStringLiteral("系统类型"), QString()},
    };
    // Each entry replaces one information text with an empty or blank one. The row then expects
    // code -1, the failure text shown and spoken, and a critical message naming the key. Two
    // spaces and a tab count as missing.
    for (const auto &entry : missingInformation) {
        QTest::addRow("%s information is a failure", entry.name)
            << query << QJsonObject{{"info", QJsonObject{{entry.key, entry.text}}}}
            << QJsonArray{S("object", entry.spoken, entry.key)} << -1 << failureText << failureText << QJsonArray()
            << QStringList{QStringLiteral("The system gave no information for ") + entry.key};
    }
    // normValue "cpu" differs from the key "CPU" only by case, so it is looked up as a page. It
    // fails with -10610 and logs the missing mapping.
    QTest::newRow("a lower-case cpu is a page, not information")
        << query << none << QJsonArray{S("object", "cpu", "cpu")} << -10610 << QStringLiteral("抱歉，暂不支持cpu设置。")
        << QStringLiteral("抱歉，暂不支持cpu设置。") << QJsonArray()
        << QStringList{QStringLiteral("Can not find mod or page in config: cpu")};
    QTest::newRow("a page is opened by its mapping")
        << query << none << QJsonArray{S("object", "壁纸", "wallpaper")} << 0
        << QStringLiteral("好的，已为您打开壁纸设置页面。") << QStringLiteral("好的，已为您打开壁纸设置页面。")
        << QJsonArray{C("showModulePage", {"personalization", "wallpaper"})} << QStringList();
    // A device alone is expected to open the printer page of the devices module.
    QTest::newRow("a device alone is looked up with a bar after it")
        << query << none << QJsonArray{S("device", "打印机", "printer")} << 0
        << QStringLiteral("好的，已为您打开打印机设置页面。") << QStringLiteral("好的，已为您打开打印机设置页面。")
        << QJsonArray{C("showModulePage", {"devices", "printer"})} << QStringList();
    // A mapping with one part calls showModule instead of showModulePage.
    QTest::newRow("a one-part mapping opens a module")
        << query << none << QJsonArray{S("object", "键盘", "keyboard")} << 0
        << QStringLiteral("好的，已为您打开键盘设置页面。") << QStringLiteral("好的，已为您打开键盘设置页面。")
        << QJsonArray{C("showModule", {"keyboard"})} << QStringList();
    // An empty mapping still calls showModule, with an empty name, and succeeds.
    QTest::newRow("an empty mapping opens an unnamed module")
        << query << none << QJsonArray{S("object", "空白", "blank")} << 0
        << QStringLiteral("好的，已为您打开空白设置页面。") << QStringLiteral("好的，已为您打开空白设置页面。")
        << QJsonArray{C("showModule", {""})} << QStringList();
    // A mapping with three levels gets code -3, the failure text and a critical message.
    QTest::newRow("a mapping of three levels is refused")
        << query << none << QJsonArray{S("object", "深层", "deep")} << -3 << failureText << failureText
        << QJsonArray() << QStringList{QStringLiteral("Control center only has two level page, NEVER REACH HERE.")};
    // insType without any object or device gets code -102.
    QTest::newRow("an instruction without target is refused")
        << query << none << QJsonArray{S("insType", "打开", "on")} << -102 << failureText << failureText
        << QJsonArray() << QStringList{QStringLiteral("Cannot find object or device in slots.")};
}

void QueryIntentTest::request()
{
    QFETCH(QString, intentName);
    QFETCH(QJsonObject, start);
    QFETCH(QJsonArray, slotList);
    QFETCH(int, code);
    QFETCH(QString, shown);
    QFETCH(QString, spoken);
    QFETCH(QJsonArray, calls);
    QFETCH(QStringList, logs);

    // Each listed message must appear as a critical message during the row, or QtTest fails the
    // row. Listing it also keeps it from being printed.
    for (const QString &line : qAsConst(logs))
        QTest::ignoreMessage(QtCriticalMsg, qPrintable(line));

    const IntentOutcome outcome = harness->run(intentName, slotList, start);

    // result is 0 on every row, failures included. Failure shows only in code and the texts.
    QCOMPARE(outcome.result, 0);
    QCOMPARE(outcome.code, QVariant(code));
    QCOMPARE(outcome.displayText.toString(), shown);
    QCOMPARE(outcome.ttsText.toString(), spoken);
    // Every row expects message type 3 and no card type or page key.
    QCOMPARE(outcome.messageType, 3);
    QVERIFY(outcome.cardType.isEmpty());
    QVERIFY(outcome.pageKey.isEmpty());

    const QString callDifference = IntentHarness::difference(calls, outcome.calls);
    QVERIFY2(callDifference.isEmpty(), qPrintable(QStringLiteral("calls") + callDifference));
    // No row here changes state, so the expected state is the base with start laid over it. Calls
    // are dropped because they were checked above.
    QJsonObject expectedState = IntentHarness::overlay(IntentHarness::baseState(), start);
    expectedState.remove(QStringLiteral("calls"));
    const QString stateDifference = IntentHarness::difference(expectedState, outcome.state);
    QVERIFY2(stateDifference.isEmpty(), qPrintable(QStringLiteral("state") + stateDifference));

    QCOMPARE(outcome.liveAfter, outcome.liveBefore);
}

// Runs the case without a GUI.
QTEST_GUILESS_MAIN(QueryIntentTest)
#include "tst_queryintent.moc"
