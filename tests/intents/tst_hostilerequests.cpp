// SPDX-License-Identifier: MIT
#include "CCSetIntent.h"
#include "IntentTables.h"
#include "SemanticParser.h"

#include <QtTest>

// Requests no speech front end sends, but anything that reaches the service
// may: spoken values full of "%1", huge values, deep nesting with repeated
// keys, ratios that are no number. Each must get its proper reply, change
// only what it asks for, and leave log lines of bounded length.
namespace {
// Marker for the spoken column: request() replaces it with the row's shown text, so a row whose
// two texts match lists the text only once.
const QString sameAsShown = QStringLiteral("<shown>");
// Text expected both shown and spoken on each refused-ratio row, together with code -102.
const QString failureText = QStringLiteral("已尝试执行，但操作失败，请稍后重试。");
// The result of a request that is not parsed: the reply stays as it was.
const int unparsable = -100;

// Builds the whole request text of a SET with the given slots. The rows pass it as the text
// column, and some rows edit it as a string first.
QString set(const QJsonArray &slots)
{
    return IntentHarness::requestText(QStringLiteral("SET"), slots);
}

// Builds the request text the same way as set(), but for a QUERY.
QString query(const QJsonArray &slots)
{
    return IntentHarness::requestText(QStringLiteral("QUERY"), slots);
}

// Nests the values under "speaker", which is the shape the rows use for both the start state and
// the expected changes.
QJsonObject speakerState(const QJsonObject &values)
{
    return {{QStringLiteral("speaker"), values}};
}

// levels objects nested in one another under the key "k", each repeating
// the key after the nested one, around a string of textLength characters.
QString nestedRepeats(int levels, int textLength)
{
    QString text;
    // Each level adds five characters before the string and seven after it, twelve in all, and the
    // string adds its two quotes. For levels 2 and textLength 1 the result is
    // {"k":{"k":"z","k":0},"k":0}, which is 27 characters, and every "k" is repeated after the
    // value it follows.
    text.reserve(levels * 12 + textLength + 2);
    for (int i = 0; i < levels; ++i)
        text += QStringLiteral(R"({"k":)");
    text += QLatin1Char('"') + QString(textLength, QLatin1Char('z')) + QLatin1Char('"');
    for (int i = 0; i < levels; ++i)
        text += QStringLiteral(R"(,"k":0})");
    return text;
}

// Slots shared by many rows, each of which then varies only its other slots.
const QJsonObject volume = S(QStringLiteral("object"), QStringLiteral("音量"), QStringLiteral("volume"));
const QJsonObject increase = S(QStringLiteral("insType"), QStringLiteral("调大"), QStringLiteral("increase"));
const QJsonObject decrease = S(QStringLiteral("insType"), QStringLiteral("调小"), QStringLiteral("decrease"));
const QJsonObject switchTo = S(QStringLiteral("insType"), QStringLiteral("设成"), QStringLiteral("switch"));

// The longest log line of a request.
int longestLogLine = 0;
// QtTest's handler, saved by initTestCase and restored by cleanupTestCase. measureLogLine calls it
// without a check, so it must be set before any message reaches measureLogLine.
QtMessageHandler previousHandler = nullptr;

// Keeps the largest message size, in UTF-16 units, seen since request() last set longestLogLine to
// zero. It then hands the message on unchanged.
void measureLogLine(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    longestLogLine = qMax(longestLogLine, message.size());
    // QtTest's own handler prints it (cut by QtTest) and honours ignoreMessage.
    previousHandler(type, context, message);
}
} // namespace

// Runs each row of request_data() as one raw request text against a single harness started once
// for the whole case. It checks the reply, the calls, the resulting state and the length of the
// log lines the request caused.
class HostileRequestsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void request_data();
    void request();
    void cleanupTestCase();

private:
    // Shared by all rows, so request() first runs a fixed QUERY to give every row the same earlier
    // reply.
    std::unique_ptr<IntentHarness> harness;
};

// The handler is installed only after the harness has started. If start() returned null it is not
// installed at all, because QVERIFY returns from the function.
void HostileRequestsTest::initTestCase()
{
    harness = IntentHarness::start();
    QVERIFY(harness);
    previousHandler = qInstallMessageHandler(measureLogLine);
}

void HostileRequestsTest::cleanupTestCase()
{
    // Puts back the handler saved in initTestCase.
    qInstallMessageHandler(previousHandler);
}

void HostileRequestsTest::request_data()
{
    // text is the full request and result is what runText returns, or unparsable. code, shown and
    // spoken describe the reply. calls and changes are what the system should receive and how its
    // state should move on from start.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QJsonObject>("start");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("spoken");
    QTest::addColumn<QJsonArray>("calls");
    QTest::addColumn<QJsonObject>("changes");

    // An empty object, used where a row has no start state or no changes.
    const QJsonObject none;

    // Placeholders in every spoken slot: each value is put in its place once,
    // as it was spoken, and never read as a placeholder itself.
    QTest::newRow("placeholders in device, object and ratio of a range reply")
        << set({S("device", "%1", "speaker"), S("object", "%2%1", "volume"), S("insType", "%3", "increase"),
                S("ratio", "%4%1", "10")})
        << none << 0 << 0 << QStringLiteral("好的，已为您把%1%2%1调高%4%1。")
        << QStringLiteral("好的，已为您把%1%2%1调[=tiao2]高%4%1。") << QJsonArray{C("setSpkVolume", {0.6})}
        << speakerState({{"volume", 0.6}});
    // The action word "%1%2" stands where the verb would be, and the ratio word "%1" follows it,
    // giving "%2" + "%1%2" + "%1". No state change is expected, even though setBrightness is
    // called.
    QTest::newRow("placeholders in the action and ratio words")
        << set({S("object", "%2", "brightness"), S("insType", "%1%2", "toggle"), S("ratio", "%1", "10")})
        << none << 0 << 0 << QStringLiteral("好的，已为您把%2%1%2%1。") << sameAsShown
        << QJsonArray{C("setBrightness", {"eDP-1", 0.8})} << none;
    // The limit word "%1%3" is added as spoken after the reply's own verb.
    QTest::newRow("placeholders in the limit word")
        << set({S("object", "亮度", "brightness"), S("insType", "开", "on"), S("limit", "%1%3", "foo")})
        << none << 0 << 0 << QStringLiteral("好的，已为您把亮度打开%1%3。") << sameAsShown
        << QJsonArray{C("setBrightness", {"eDP-1", 0.8})} << none;
    // Device "%1" and object "OBJ" are joined as "%1OBJ" in a reply with code -10610 and no call.
    QTest::newRow("placeholders in a page reply")
        << set({S("device", "%1", "x"), S("object", "OBJ", "y")}) << none << 0 << -10610
        << QStringLiteral("抱歉，暂不支持%1OBJ设置。") << sameAsShown << QJsonArray() << none;
    // The action word "%3" does not appear in this reply. Only device then object, "%2%1", are
    // shown, and capsLock becomes true.
    QTest::newRow("placeholders in a switch reply")
        << set({S("device", "%2", "kbd"), S("object", "%1", "capsLocker"), S("insType", "%3", "on")}) << none << 0
        << 0 << QStringLiteral("好的，已为您打开%2%1") << sameAsShown << QJsonArray{C("switchCapsLocker", {true})}
        << QJsonObject{{"capsLock", true}};
    // The action word "%2" does not appear either, and code -10605 comes with no call.
    QTest::newRow("placeholders in the already-on reply")
        << set({S("device", "%1", "speaker"), S("object", "%3", "volume"), S("insType", "%2", "on")}) << none << 0
        << -10605 << QStringLiteral("%1%3已经是打开状态了。") << sameAsShown << QJsonArray() << none;
    // A start volume of 1.0 with increase gives code -10607 and no call. The four placeholders
    // appear in their spoken order.
    QTest::newRow("placeholders in the bounds reply")
        << set({S("device", "%1%2", "speaker"), S("object", "%3%4", "volume"), increase})
        << speakerState({{"volume", 1.0}}) << 0 << -10607 << QStringLiteral("%1%2%3%4只支持0至100的调节。")
        << QStringLiteral("%1%2%3%4只支持0至100的调[=tiao2]节。") << QJsonArray() << none;
    // hotspot with "on" is expected to open the network page instead of being switched, still with
    // code 0.
    QTest::newRow("placeholders in the manual-mode reply")
        << set({S("object", "%1%2", "hotspot"), S("insType", "开", "on")}) << none << 0 << 0
        << QStringLiteral("操作可能影响其他模块，已为您打开%1%2设置页面，需要您手工操作。") << sameAsShown
        << QJsonArray{C("showModulePage", {"network", "hotspot"})} << none;
    // The system's information "%1%2" is shown after the spoken words, where "%1cpu" shows as
    // "%1CPU". The spoken text leaves the information out.
    QTest::newRow("placeholders in query information and in the system's text")
        << query({S("device", "%2", "d"), S("object", "%1cpu", "CPU")})
        << QJsonObject{{"info", QJsonObject{{"CPU", "%1%2"}}}} << 0 << 0 << QStringLiteral("您的%2%1CPU为：%1%2。")
        << QStringLiteral("已为您获取%2%1CPU信息，请查看。") << QJsonArray() << none;
    // The spoken object fills the page reply, and the wallpaper mapping picks the page to open.
    QTest::newRow("placeholders in a query page reply")
        << query({S("object", "%1%2", "wallpaper")}) << none << 0 << 0
        << QStringLiteral("好的，已为您打开%1%2设置页面。") << sameAsShown
        << QJsonArray{C("showModulePage", {"personalization", "wallpaper"})} << none;

    // Huge values: the campaign's crash and its relatives.
    const QString manyPlaceholders = QStringLiteral("%1").repeated(65536);
    // manyPlaceholders holds 131072 characters, which is 65536 copies of "%1". Each value is still
    // expected once, at full length, in the reply.
    const QString longObject(65537, QLatin1Char('O'));
    // request() compares only the first 300 characters of these texts and then their sizes, so a
    // mismatch does not print them whole.
    QTest::newRow("65536 placeholders and an object of 65537 characters")
        << set({S("device", manyPlaceholders, "x"), S("object", longObject, "y")}) << none << 0 << -10610
        << QStringLiteral("抱歉，暂不支持") + manyPlaceholders + longObject + QStringLiteral("设置。") << sameAsShown
        << QJsonArray() << none;
    // 32769 copies of one character, paired with the placeholders in a range reply that must still
    // change the volume.
    const QString longVolume(32769, QChar(0x97f3));
    // The expected volumes here and below are each consistent with a start of 0.5: 0.55 for a bare
    // increase, 0.6 for a ratio of 10, 0.3 for a decrease by 20.
    QTest::newRow("huge values in a range reply")
        << set({S("device", manyPlaceholders, "speaker"), S("object", longVolume, "volume"), increase}) << none
        << 0 << 0 << QStringLiteral("好的，已为您把") + manyPlaceholders + longVolume + QStringLiteral("调高。")
        << QStringLiteral("好的，已为您把") + manyPlaceholders + longVolume + QStringLiteral("调[=tiao2]高。")
        << QJsonArray{C("setSpkVolume", {0.55})} << speakerState({{"volume", 0.55}});
    // 4000 characters of placeholders before "cpu". The reply keeps all of them and writes CPU.
    const QString longCpu = QStringLiteral("%1").repeated(2000) + QStringLiteral("cpu");
    QTest::newRow("a long query full of placeholders")
        << query({S("object", longCpu, "CPU")}) << none << 0 << 0
        << QStringLiteral("您的") + QStringLiteral("%1").repeated(2000) + QStringLiteral("CPU为：测试处理器 T4。")
        << QStringLiteral("已为您获取") + QStringLiteral("%1").repeated(2000) + QStringLiteral("CPU信息，请查看。")
        << QJsonArray() << none;

    // Deep nesting with repeated keys.
    QTest::newRow("deep repeated keys before the real intent")
        << QStringLiteral(R"({"intent":)") + nestedRepeats(1000, 100000) + QStringLiteral(R"(,"intent":)")
            + set({volume, increase}).mid(10)
        << none << 0 << 0 << QStringLiteral("好的，已为您把音量调高。")
        << QStringLiteral("好的，已为您把音量调[=tiao2]高。") << QJsonArray{C("setSpkVolume", {0.55})}
        << speakerState({{"volume", 0.55}});
    // The volume slot gets an "extra" member after its normValue, holding 1000 nested levels
    // around 100000 characters. The intent must still be carried out.
    QString deepSlot = set({volume, increase});
    deepSlot.replace(QStringLiteral(R"("normValue":"volume")"),
                     QStringLiteral(R"("normValue":"volume","extra":)") + nestedRepeats(1000, 100000));
    QTest::newRow("deep repeated keys inside a slot")
        << deepSlot << none << 0 << 0 << QStringLiteral("好的，已为您把音量调高。")
        << QStringLiteral("好的，已为您把音量调[=tiao2]高。") << QJsonArray{C("setSpkVolume", {0.55})}
        << speakerState({{"volume", 0.55}});
    // mid(10) drops the ten characters of {"intent": from set()'s text, so the request holds the
    // key "intent" twice: first around the nest, then with the real intent. With 1000 levels the
    // later value is expected to be used. With 1100 levels the text is expected not to parse at
    // all.
    QTest::newRow("repeated keys nested deeper than JSON readers allow")
        << QStringLiteral(R"({"intent":)") + nestedRepeats(1100, 10) + QStringLiteral(R"(,"intent":)")
            + set({volume, increase}).mid(10)
        << none << unparsable << 0 << QString() << QString() << QJsonArray() << none;

    // Size.
    QString padded = set({volume, increase});
    // The pad member goes right after the opening brace. Its maxRequestBytes characters, one byte
    // each, put the text over the limit whatever follows.
    padded.insert(1, QStringLiteral(R"("pad":")") + QString(SemanticParser::maxRequestBytes, QLatin1Char('p'))
                      + QStringLiteral(R"(",)"));
    QTest::newRow("a request over the size limit is not parsed")
        << padded << none << unparsable << 0 << QString() << QString() << QJsonArray() << none;
    // 10485760 characters in one slot value, expected not to be parsed.
    QTest::newRow("ten megabytes in one value")
        << set({S("object", QString(10 * 1024 * 1024, QLatin1Char('v')), "volume"), increase}) << none
        << unparsable << 0 << QString() << QString() << QJsonArray() << none;
    QString underLimit = set({volume, increase});
    // The pad is 1024 characters short of the limit, and its key, quotes and comma add nine. The
    // text therefore stays under the limit as long as set()'s own text is shorter than 1015
    // characters.
    underLimit.insert(1, QStringLiteral(R"("pad":")") + QString(SemanticParser::maxRequestBytes - 1024, QLatin1Char('p'))
                          + QStringLiteral(R"(",)"));
    QTest::newRow("a request just under the size limit is carried out")
        << underLimit << none << 0 << 0 << QStringLiteral("好的，已为您把音量调高。")
        << QStringLiteral("好的，已为您把音量调[=tiao2]高。") << QJsonArray{C("setSpkVolume", {0.55})}
        << speakerState({{"volume", 0.55}});

    // Ratios that are no number: nothing changes, not even the mute state.
    for (const char *ratio : {"NaN", "nan", "Infinity", "-inf", "1e309", "1e2", "0x10", "", " ", "abc", "12abc", "--5",
                              ".", "%", "5%%", "1,5", "١٢"}) {
        // One row per string, named after it. The start state mutes the speaker and no change is
        // expected, so the refusal must leave mute on as well as the volume as it was.
        QTest::newRow(qPrintable(QStringLiteral("ratio \"%1\" is refused").arg(QString::fromUtf8(ratio))))
            << set({volume, switchTo, S("ratio", "好多", QString::fromUtf8(ratio))})
            << speakerState({{"mute", true}}) << 0 << -102 << failureText << sameAsShown << QJsonArray() << none;
    }
    // A number of 1001 digits is refused like the strings above.
    QTest::newRow("a ratio of a thousand digits is refused")
        << set({volume, increase, S("ratio", "很多", "1" + QString(1000, QLatin1Char('0')))}) << none << 0 << -102
        << failureText << sameAsShown << QJsonArray() << none;
    // The same refusal holds for brightness with increase.
    QTest::newRow("a brightness ratio that is no number is refused")
        << set({S("object", "亮度", "brightness"), increase, S("ratio", "很多", "Infinity")}) << none << 0 << -102
        << failureText << sameAsShown << QJsonArray() << none;
    // A trailing percent sign is accepted: "30%" sets the volume to 0.3.
    QTest::newRow("a ratio with a percent sign")
        << set({volume, switchTo, S("ratio", "百分之三十", "30%")}) << none << 0 << 0
        << QStringLiteral("好的，已为您把音量调到百分之三十。")
        << QStringLiteral("好的，已为您把音量调[=tiao2]到百分之三十。") << QJsonArray{C("setSpkVolume", {0.3})}
        << speakerState({{"volume", 0.3}});
    // Blanks around the number are accepted, and increasing by 12.5 gives 0.625.
    QTest::newRow("a ratio with a fraction and blanks")
        << set({volume, increase, S("ratio", "十二点五", " 12.5 ")}) << none << 0 << 0
        << QStringLiteral("好的，已为您把音量调高十二点五。") << QStringLiteral("好的，已为您把音量调[=tiao2]高十二点五。")
        << QJsonArray{C("setSpkVolume", {0.625})} << speakerState({{"volume", 0.625}});
    // normValue here is a JSON number, not a string, and decreasing by it gives 0.3.
    QTest::newRow("a ratio given as a JSON number")
        << set({volume, decrease, QJsonObject{{"name", "ratio"}, {"value", "二十"}, {"normValue", 20}}}) << none
        << 0 << 0 << QStringLiteral("好的，已为您把音量调低二十。") << QStringLiteral("好的，已为您把音量调[=tiao2]低二十。")
        << QJsonArray{C("setSpkVolume", {0.3})} << speakerState({{"volume", 0.3}});
    // With limit max the ratio "NaN" is not read, so the row succeeds and sets the volume to 1.0.
    QTest::newRow("a ratio that is not used need not be a number")
        << set({volume, switchTo, S("limit", "最大", "max"), S("ratio", "好多", "NaN")}) << none << 0 << 0
        << QStringLiteral("好的，已为您把音量调到最高。") << QStringLiteral("好的，已为您把音量调[=tiao2]到最高。")
        << QJsonArray{C("setSpkVolume", {1.0})} << speakerState({{"volume", 1.0}});
}

// Each row runs after a fixed QUERY for memory and measures its log lines from zero. It then
// checks the reply, the calls, the state built from base, start and changes, and the longest log
// line against 600 characters.
void HostileRequestsTest::request()
{
    QFETCH(QString, text);
    QFETCH(QJsonObject, start);
    QFETCH(int, result);
    QFETCH(int, code);
    QFETCH(QString, shown);
    QFETCH(QString, spoken);
    QFETCH(QJsonArray, calls);
    QFETCH(QJsonObject, changes);

    // A request that is not parsed leaves the reply of the one before.
    const IntentOutcome before = harness->run(QStringLiteral("QUERY"), {S("object", "内存", "RAM")}, QJsonObject());
    // That QUERY must succeed, because its reply is what an unparsable row must leave in place.
    QCOMPARE(before.code, QVariant(0));

    // Reset after the QUERY, so only the row's own request is measured.
    longestLogLine = 0;
    const IntentOutcome outcome = harness->runText(text, start);

    QCOMPARE(outcome.result, result);
    // An unparsable request must leave the code and both texts exactly as the QUERY left them.
    if (result == unparsable) {
        QCOMPARE(outcome.code, before.code);
        QCOMPARE(outcome.displayText, before.displayText);
        QCOMPARE(outcome.ttsText, before.ttsText);
    } else {
        QCOMPARE(outcome.code, QVariant(code));
        // Compared whole only when they differ, so that a huge text is not printed.
        const QString displayText = outcome.displayText.toString();
        const QString ttsText = outcome.ttsText.toString();
        // Resolves the sameAsShown marker.
        const QString expectedSpeech = spoken == sameAsShown ? shown : spoken;
        if (displayText != shown)
            QCOMPARE(displayText.left(300), shown.left(300));
        // Sizes are compared even when the first 300 characters match, so a difference further on
        // still fails.
        QCOMPARE(displayText.size(), shown.size());
        if (ttsText != expectedSpeech)
            QCOMPARE(ttsText.left(300), expectedSpeech.left(300));
        QCOMPARE(ttsText.size(), expectedSpeech.size());
    }

    // difference() returns an empty string when both sides match. Otherwise its text follows the
    // label in the failure message.
    const QString callDifference = IntentHarness::difference(calls, outcome.calls);
    QVERIFY2(callDifference.isEmpty(), qPrintable(QStringLiteral("calls") + callDifference));
    // The expected state is the base state with the row's start, then its changes, laid over it.
    // Any calls entry is dropped, since the calls were already checked against outcome.calls.
    QJsonObject expectedState = IntentHarness::overlay(IntentHarness::baseState(), start);
    expectedState = IntentHarness::overlay(expectedState, changes);
    expectedState.remove(QStringLiteral("calls"));
    const QString stateDifference = IntentHarness::difference(expectedState, outcome.state);
    QVERIFY2(stateDifference.isEmpty(), qPrintable(QStringLiteral("state") + stateDifference));
    // The request must leave liveAfter equal to liveBefore.
    QCOMPARE(outcome.liveAfter, outcome.liveBefore);

    // Log lines carry a bounded excerpt of what the request held.
    QVERIFY2(longestLogLine <= 600, qPrintable(QStringLiteral("a log line of %1 characters").arg(longestLogLine)));
}

// Runs the case under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(HostileRequestsTest)
#include "tst_hostilerequests.moc"
