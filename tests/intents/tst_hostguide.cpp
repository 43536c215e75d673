// SPDX-License-Identifier: MIT
// The host guide's table of reply codes (docs/host-guide.md) against the code:
// its codes and names against ReplyCodes.h, its texts against the replies the
// service gives, and its "left as it was" rows against what the service does
// with the reply then.
#include "CCSetIntent.h"
#include "ControlCenterIntentFactory.h"
#include "IntentTables.h"
#include "ReplyCodes.h"

#include <QtTest>

#include <QFile>
#include <QRegularExpression>
#include <QSet>

// One row of the guide's table.
struct GuideRow
{
    // The key the row is stored under in readGuideTable's map. A second row with the same code is
    // an error.
    int code = 0;
    QString constant;
    // The quoted strings of the last column. It is empty for codes after which the reply stays as
    // it was, which replyLeftAsItWas checks.
    QStringList texts;
};

namespace {

// The rows between the table's two markers, by code; empty when the guide
// or the table is missing.
QMap<int, GuideRow> readGuideTable(const QString &path, QString &error)
{
    QMap<int, GuideRow> rows;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read ") + path;
        return rows;
    }
    const QString text = QString::fromUtf8(file.readAll());
    // Both markers must be present and in order. A missing end marker gives -1, which also fails
    // the end < begin check.
    const int begin = text.indexOf(QStringLiteral("<!-- reply-codes -->"));
    const int end = text.indexOf(QStringLiteral("<!-- /reply-codes -->"));
    if (begin < 0 || end < begin) {
        error = QStringLiteral("no table between <!-- reply-codes --> and <!-- /reply-codes -->");
        return rows;
    }
    // Captures the code with an optional minus, the backticked constant and everything after the
    // third bar. The meaning column must hold no bar. For example, | -1 | `Name` | meaning | "a"
    // "b" | gives code -1, constant Name and the texts a and b.
    const QRegularExpression rowPattern(QStringLiteral(R"(^\|\s*(-?\d+)\s*\|\s*`(\w+)`\s*\|[^|]*\|(.*)\|\s*$)"));
    const QRegularExpression quoted(QStringLiteral("\"([^\"]+)\""));
    // Starts at the begin marker itself. That line and any prose or blank line do not start with a
    // bar and are skipped.
    const QStringList lines = text.mid(begin, end - begin).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        // Only the header row that starts exactly "| Code" and separator rows starting "|---" are
        // skipped. Every other bar line must be a full row.
        if (!line.startsWith(QLatin1Char('|')) || line.startsWith(QStringLiteral("| Code")) || line.startsWith(QStringLiteral("|---")))
            continue;
        const QRegularExpressionMatch match = rowPattern.match(line);
        if (!match.hasMatch()) {
            error = QStringLiteral("a row that is not | code | `Constant` | meaning | texts |: ") + line;
            // Any malformed or duplicate row discards the rows already read, so initTestCase fails
            // on the empty map.
            return {};
        }
        GuideRow row;
        row.code = match.captured(1).toInt();
        row.constant = match.captured(2);
        auto texts = quoted.globalMatch(match.captured(3));
        while (texts.hasNext())
            row.texts << texts.next().captured(1);
        if (rows.contains(row.code)) {
            error = QStringLiteral("code %1 has two rows").arg(row.code);
            return {};
        }
        rows.insert(row.code, row);
    }
    return rows;
}

// The constants of ReplyCodes.h, name to value, without the range bound.
QMap<QString, int> readHeaderConstants(const QString &path, QString &error)
{
    QMap<QString, int> constants;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read ") + path;
        return constants;
    }
    // Only the exact spelling "constexpr int Name = value;" with single spaces is read. A constant
    // written any other way does not count.
    const QRegularExpression pattern(QStringLiteral(R"(constexpr int (\w+) = (-?\d+);)"));
    auto matches = pattern.globalMatch(QString::fromUtf8(file.readAll()));
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        constants.insert(match.captured(1), match.captured(2).toInt());
    }
    // The bound is not a reply code, and tableMatchesHeader would otherwise demand a guide row for
    // it.
    constants.remove(QStringLiteral("LowestGenericFailure"));
    return constants;
}

// A guide text with %1 to %4 standing for any words, as a whole-text pattern.
QRegularExpression textPattern(const QString &guideText)
{
    // For example, 好的，已为您%1%2%3 splits into that prefix and three empty pieces, giving
    // ^好的，已为您.*.*.*$. %5 and above stay literal.
    QStringList pieces = guideText.split(QRegularExpression(QStringLiteral("%[1-4]")));
    for (QString &piece : pieces)
        piece = QRegularExpression::escape(piece);
    return QRegularExpression(QStringLiteral("^") + pieces.join(QStringLiteral(".*")) + QStringLiteral("$"));
}

// A handler that never understands the phrasing.
class PuzzledIntent : public QObject, public IReplyableIntent
{
    Q_OBJECT
    Q_INTERFACES(IReplyableIntent)
public:
    // Gives the same code for every intent, so the "phrasing not understood" scenario always
    // reaches UnsupportedPhrasing.
    int action(const CloudIntent &intent) override
    {
        Q_UNUSED(intent);
        return ReplyCode::UnsupportedPhrasing;
    }
};
// Registered in initTestCase before the harness exists, so a request with this intent name reaches
// PuzzledIntent.
const QString puzzledIntentName = QStringLiteral("HOSTGUIDE_PUZZLED");

// A request that gives a code, and the system it starts from.
struct Scenario
{
    // Used as the QTest row name by replies_data.
    const char *name;
    QString intent;
    QJsonArray slotList;
    QJsonObject start;
    // What the service call returns: 0 except for the unknown-intent and puzzled rows, where it
    // equals the code.
    int result;
    int code;
};

// Several rows share ReplyCode::Ok because everyTextIsGiven needs some request to give each text
// the guide lists for a code.
QVector<Scenario> scenarios()
{
    const QString set = QStringLiteral("SET");
    const QString query = QStringLiteral("QUERY");
    const QJsonObject volume = S(QStringLiteral("object"), QStringLiteral("音量"), QStringLiteral("volume"));
    const QJsonObject wifi = S(QStringLiteral("object"), QStringLiteral("无线网络"), QStringLiteral("WIFI"));
    const QJsonObject wallpaper = S(QStringLiteral("object"), QStringLiteral("壁纸"), QStringLiteral("wallpaper"));
    const QJsonObject increase = S(QStringLiteral("insType"), QStringLiteral("调高"), QStringLiteral("increase"));
    const QJsonObject decrease = S(QStringLiteral("insType"), QStringLiteral("调低"), QStringLiteral("decrease"));
    const QJsonObject on = S(QStringLiteral("insType"), QStringLiteral("打开"), QStringLiteral("on"));
    const QJsonObject off = S(QStringLiteral("insType"), QStringLiteral("关闭"), QStringLiteral("off"));
    const QJsonObject ratio80 = S(QStringLiteral("ratio"), QStringLiteral("百分之八十"), QStringLiteral("80"));
    // Full volume, so switching the volume to its maximum answers AlreadyAtTarget.
    const QJsonObject atMaximum{{QStringLiteral("speaker"), QJsonObject{{QStringLiteral("volume"), 1.0}}}};
    const QJsonObject muted{{QStringLiteral("speaker"), QJsonObject{{QStringLiteral("mute"), true}}}};
    // A brightness state whose names list holds only HDMI-1, the start of the MonitorMissing row.
    const QJsonObject otherMonitor{{QStringLiteral("brightness"),
                                    QJsonObject{{QStringLiteral("names"), QJsonArray{QStringLiteral("HDMI-1")}}}}};
    return {
        {"volume raised", set, {volume, increase}, {}, 0, ReplyCode::Ok},
        {"Wi-Fi switched on", set, {wifi, on}, {}, 0, ReplyCode::Ok},
        {"page opened", set, {wallpaper}, {}, 0, ReplyCode::Ok},
        {"page opened by a query", query, {wallpaper}, {}, 0, ReplyCode::Ok},
        {"hotspot page opened to switch by hand", set,
         {S(QStringLiteral("object"), QStringLiteral("热点"), QStringLiteral("hotspot")), on}, {}, 0, ReplyCode::Ok},
        {"processor reported", query, {S(QStringLiteral("object"), QStringLiteral("处理器"), QStringLiteral("CPU"))},
         {}, 0, ReplyCode::Ok},
        {"switch refused", set, {wifi, on}, IntentHarness::failing(QStringLiteral("switchWIFI"), ReplyCode::Failed), 0, ReplyCode::Failed},
        {"service unavailable", set, {wifi, on}, IntentHarness::failing(QStringLiteral("switchWIFI"), ReplyCode::Unavailable), 0,
         ReplyCode::Unavailable},
        {"page of three levels", set, {S(QStringLiteral("object"), QStringLiteral("深处"), QStringLiteral("deep"))}, {},
         0, ReplyCode::PageMappingTooDeep},
        {"unknown intent", QStringLiteral("PLAY"), {volume}, {}, ReplyCode::UnsupportedIntent,
         ReplyCode::UnsupportedIntent},
        {"phrasing not understood", puzzledIntentName, {volume}, {}, ReplyCode::UnsupportedPhrasing,
         ReplyCode::UnsupportedPhrasing},
        {"no object or device", set, {increase}, {}, 0, ReplyCode::BadSlots},
        {"monitor without a level", set,
         {S(QStringLiteral("object"), QStringLiteral("亮度"), QStringLiteral("brightness")), increase}, otherMonitor, 0,
         ReplyCode::MonitorMissing},
        {"no caps lock", set, {S(QStringLiteral("object"), QStringLiteral("大写锁定"), QStringLiteral("capsLocker")), on},
         IntentHarness::failing(QStringLiteral("switchCapsLocker"), ReplyCode::NoDevice), 0, ReplyCode::NoDevice},
        {"several Wi-Fi devices", set, {wifi, on}, IntentHarness::failing(QStringLiteral("switchWIFI"), ReplyCode::SeveralDevices), 0,
         ReplyCode::SeveralDevices},
        {"volume already at the maximum", set,
         {volume, S(QStringLiteral("insType"), QStringLiteral("调到"), QStringLiteral("switch")),
          S(QStringLiteral("limit"), QStringLiteral("最大"), QStringLiteral("max"))},
         atMaximum, 0, ReplyCode::AlreadyAtTarget},
        {"volume already unmuted", set, {volume, on}, {}, 0, ReplyCode::AlreadyOn},
        {"volume already muted", set, {volume, off}, muted, 0, ReplyCode::AlreadyOff},
        {"volume above the maximum", set, {volume, increase, ratio80}, {}, 0, ReplyCode::AboveUpperBound},
        {"volume below the minimum", set, {volume, decrease, ratio80}, {}, 0, ReplyCode::BelowLowerBound},
        {"page not in the configuration", set,
         {S(QStringLiteral("object"), QStringLiteral("打印机"), QStringLiteral("printer"))}, {}, 0,
         ReplyCode::NotSupported},
        {"no power saver", set, {S(QStringLiteral("object"), QStringLiteral("节能模式"), QStringLiteral("ECO PRO"))},
         IntentHarness::failing(QStringLiteral("getPowerSaverEnable"), ReplyCode::NoDevice), 0, ReplyCode::NotFound},
        {"page missing in the settings application", query, {wallpaper},
         IntentHarness::failing(QStringLiteral("showModulePage"), ReplyCode::NotFound), 0, ReplyCode::NotFound},
    };
}

} // namespace

class tst_HostGuide : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The guide's path comes from HOST_GUIDE. The settle delay is zeroed and PuzzledIntent
    // registered before the harness is built, because the harness is made directly here rather
    // than through start().
    void initTestCase();
    void tableMatchesHeader();
    void replies_data();
    void replies();
    void everyTextIsGiven();
    void replyLeftAsItWas();

private:
    // The guide's text for the outcome's code that its displayText is, or
    // an empty string.
    QString matchingText(const IntentOutcome &outcome) const;

    QMap<int, GuideRow> guide;
    std::unique_ptr<IntentHarness> harness;
};

void tst_HostGuide::initTestCase()
{
    QString error;
    guide = readGuideTable(qEnvironmentVariable("HOST_GUIDE"), error);
    QVERIFY2(!guide.isEmpty(), qPrintable(error));
    CCSetIntent::settleDelayMicroseconds = 0;
    ControlCenterIntentFactory::instance()->registerIntent<PuzzledIntent>(puzzledIntentName);
    harness = std::make_unique<IntentHarness>();
    QVERIFY(harness->isReady());
}

// Checks both ways: every header constant needs a row carrying its name, and every row's name must
// be a header constant. Two constants with the same value fail the name comparison for one of
// them.
void tst_HostGuide::tableMatchesHeader()
{
    QString error;
    const QMap<QString, int> constants = readHeaderConstants(qEnvironmentVariable("REPLY_CODES_HEADER"), error);
    QVERIFY2(!constants.isEmpty(), qPrintable(error));
    for (auto it = constants.constBegin(); it != constants.constEnd(); ++it) {
        QVERIFY2(guide.contains(it.value()), qPrintable(QStringLiteral("%1 (%2) has no row").arg(it.key()).arg(it.value())));
        QCOMPARE(guide.value(it.value()).constant, it.key());
    }
    for (const GuideRow &row : qAsConst(guide))
        QVERIFY2(constants.contains(row.constant), qPrintable(QStringLiteral("row %1: no %2 in ReplyCodes.h").arg(row.code).arg(row.constant)));
    // The header's values are the ones the code compiles with.
    QCOMPARE(constants.value(QStringLiteral("NotSupported")), ReplyCode::NotSupported);
    // Unparsable is also what replyLeftAsItWas expects as the result of an unreadable request.
    QCOMPARE(constants.value(QStringLiteral("Unparsable")), ReplyCode::Unparsable);
}

// A code without a row reads as an empty row, so no text matches and the result is empty.
QString tst_HostGuide::matchingText(const IntentOutcome &outcome) const
{
    // A text whose placeholders end it matches longer texts too ("好的，已为您
    // %1%2%3" any that begins so): the text with the most fixed words wins.
    const QString shown = outcome.displayText.toString();
    QString best;
    // Starts below zero so that a text made only of placeholders, with 0 fixed characters, can
    // still win.
    int bestFixed = -1;
    for (const QString &text : guide.value(outcome.code.toInt()).texts) {
        // Fixed characters are the text without %1 to %4. If 好的，已为您%1%2%3 (6 fixed) and
        // 好的，已为您打开%1%2设置。 (11 fixed) both matched, the second would win. On a tie the earlier text
        // stays, since the comparison is strict.
        const int fixed = QString(text).remove(QRegularExpression(QStringLiteral("%[1-4]"))).size();
        if (fixed > bestFixed && textPattern(text).match(shown).hasMatch()) {
            best = text;
            bestFixed = fixed;
        }
    }
    return best;
}

void tst_HostGuide::replies_data()
{
    // Rows carry only an index; replies() rebuilds scenarios() and takes the scenario at it.
    QTest::addColumn<int>("index");
    const QVector<Scenario> all = scenarios();
    for (int i = 0; i < all.size(); ++i)
        QTest::newRow(all.at(i).name) << i;
}

void tst_HostGuide::replies()
{
    QFETCH(int, index);
    const Scenario scenario = scenarios().at(index);
    const IntentOutcome outcome = harness->run(scenario.intent, scenario.slotList, scenario.start);
    QCOMPARE(outcome.result, scenario.result);
    QCOMPARE(outcome.code.toInt(), scenario.code);
    QVERIFY2(guide.contains(scenario.code), "the code has no row in the guide");
    // The display text must match at least one of the guide's texts for the code. The failure
    // message lists them all.
    QVERIFY2(!matchingText(outcome).isEmpty(),
             qPrintable(QStringLiteral("\"%1\" is none of the guide's texts for %2: %3")
                                .arg(outcome.displayText.toString())
                                .arg(scenario.code)
                                .arg(guide.value(scenario.code).texts.join(QStringLiteral("; ")))));
}

// Each outcome counts only for its best-matching text. A text shadowed by a longer one that also
// matches needs a request of its own. An outcome with no match adds a key ending in a space, which
// no guide text can equal.
void tst_HostGuide::everyTextIsGiven()
{
    QSet<QString> given;
    for (const Scenario &scenario : scenarios()) {
        const IntentOutcome outcome = harness->run(scenario.intent, scenario.slotList, scenario.start);
        given.insert(QString::number(outcome.code.toInt()) + QLatin1Char(' ') + matchingText(outcome));
    }
    for (const GuideRow &row : qAsConst(guide)) {
        for (const QString &text : row.texts) {
            const QString key = QString::number(row.code) + QLatin1Char(' ') + text;
            QVERIFY2(given.contains(key), qPrintable(QStringLiteral("no request gave %1").arg(key)));
        }
    }
}

void tst_HostGuide::replyLeftAsItWas()
{
    // The rows without a text are the results after which the reply stays.
    QSet<int> withoutText;
    for (const GuideRow &row : qAsConst(guide)) {
        if (row.texts.isEmpty())
            withoutText.insert(row.code);
    }
    // Exactly these two codes must lack texts. A third textless row, or a text given to either,
    // fails here.
    QCOMPARE(withoutText, (QSet<int>{ReplyCode::NoFactory, ReplyCode::Unparsable}));

    // This must run just before the unparsable request: the comparisons below expect the later
    // request to leave this reply untouched.
    const IntentOutcome answered =
            harness->run(QStringLiteral("PLAY"), QJsonArray{}, QJsonObject());
    QCOMPARE(answered.code.toInt(), ReplyCode::UnsupportedIntent);
    // The result is Unparsable, yet code and texts equal the PLAY reply, so the service wrote no
    // new reply for the text it could not read.
    const IntentOutcome unparsable = harness->runText(QStringLiteral("not a request"), QJsonObject());
    QCOMPARE(unparsable.result, ReplyCode::Unparsable);
    QCOMPARE(unparsable.code, answered.code);
    QCOMPARE(unparsable.displayText, answered.displayText);
    QCOMPARE(unparsable.ttsText, answered.ttsText);

    // A fresh service with a null factory: service() gives NoFactory, and its reply still holds
    // code -1 with no display text, as for a service that has not written one.
    ControlCenterService withoutFactory(QStringLiteral("controlCenter"), nullptr, ServicePriorityNormal);
    QCOMPARE(withoutFactory.service(IntentHarness::requestText(QStringLiteral("SET"), QJsonArray{})),
             ReplyCode::NoFactory);
    const Reply *reply = withoutFactory.getServiceReply();
    QCOMPARE(reply->code, QVariant(-1));
    QVERIFY(!reply->displayText.isValid());
}

QTEST_MAIN(tst_HostGuide)
#include "tst_hostguide.moc"
