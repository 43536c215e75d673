// SPDX-License-Identifier: MIT
#include "CloudIntent.h"
#include "LogExcerpt.h"
#include "SemanticParser.h"

#include <QtTest>

// Tests the parser and the log-excerpt helper directly, without loading the plug-in and without a
// GUI.
class TestSemantic : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void extractSemantic_data();
    void extractSemantic();
    void parse_data();
    void parse();
    void slotLookups_data();
    void slotLookups();
    void laterIntentsStayWhenOneFails();
    void requestSizeLimit_data();
    void requestSizeLimit();
    void logExcerpts_data();
    void logExcerpts();
};

void TestSemantic::extractSemantic_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("semantic");

    // Each input in the first six rows fails some shape check, and extractSemantic then returns an
    // empty string.
    QTest::newRow("not json") << "hello" << QString();
    QTest::newRow("root is an array") << "[1,2]" << QString();
    QTest::newRow("no intent object") << R"({"semantic":[]})" << QString();
    QTest::newRow("intent is a string") << R"({"intent":"SET"})" << QString();
    QTest::newRow("empty intent object") << R"({"intent":{}})" << QString();
    QTest::newRow("semantic not an array") << R"({"intent":{"semantic":{}}})" << QString();
    // An empty array is still accepted: only its presence and its type are checked.
    QTest::newRow("empty semantic array") << R"({"intent":{"semantic":[]}})" << R"({"semantic":[]})";
    // The result is a new object holding just the "semantic" array, written as compact JSON, so
    // keys outside it are dropped at both levels.
    QTest::newRow("other keys dropped")
        << R"({"x":1,"intent":{"y":2,"semantic":[{"intent":"SET","slots":[]}]}})"
        << R"({"semantic":[{"intent":"SET","slots":[]}]})";
    QTest::newRow("utf-8 kept")
        << QString::fromUtf8(R"({"intent":{"semantic":[{"intent":"SET","slots":[{"name":"object","value":"音量"}]}]}})")
        << QString::fromUtf8(R"({"semantic":[{"intent":"SET","slots":[{"name":"object","value":"音量"}]}]})");
}

void TestSemantic::extractSemantic()
{
    QFETCH(QString, request);
    QFETCH(QString, semantic);
    QCOMPARE(SemanticParser::extractSemantic(request), semantic);
}

void TestSemantic::parse_data()
{
    QTest::addColumn<QString>("semantic");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("slotCounts");
    QTest::addColumn<QStringList>("messages");

    // These are the exact texts the parser logs; parse() registers each expected one with
    // ignoreMessage so that unexpected output fails.
    const QString rootMessage = "Can not parse semantic, root name must be: semantic";
    const QString intentMessage = "Parse intent failed, please check intent.";
    const QString mustContain = "Parse intent failed, json must contain: intent, slots";
    const QString slotMessage = "Parse slot failed, please check slot.";

    // An empty string fails the root check before any intent is read, so only the root message
    // appears.
    QTest::newRow("empty text") << QString() << false << QStringList() << QList<int>() << QStringList{rootMessage};
    QTest::newRow("empty array") << R"({"semantic":[]})" << true << QStringList() << QList<int>() << QStringList();
    QTest::newRow("two intents")
        << R"({"semantic":[{"intent":"QUERY","slots":[{"name":"object","value":"CPU"}]},{"intent":"SET","slots":[]}]})"
        << true << QStringList{"QUERY", "SET"} << QList<int>{1, 0} << QStringList();
    // An intent name that is not a string is treated like a missing key: the "must contain" line
    // and then the intent-level line.
    QTest::newRow("intent name a number") << R"({"semantic":[{"intent":5,"slots":[]}]})" << false << QStringList()
                                          << QList<int>() << QStringList{mustContain, intentMessage};
    QTest::newRow("no slots key") << R"({"semantic":[{"intent":"SET"}]})" << false << QStringList() << QList<int>()
                                  << QStringList{mustContain, intentMessage};
    QTest::newRow("item not an object") << R"({"semantic":["SET"]})" << false << QStringList() << QList<int>()
                                        << QStringList{mustContain, intentMessage};
    // A slot error logs at three levels of nesting: the slot reader's own line, then the
    // slot-level line, then the intent-level line.
    QTest::newRow("slot is a string") << R"({"semantic":[{"intent":"SET","slots":["object"]}]})" << false
                                      << QStringList() << QList<int>()
                                      << QStringList{"Parse slot failed, slot is not a object", slotMessage, intentMessage};
    QTest::newRow("slot without name") << R"({"semantic":[{"intent":"SET","slots":[{"value":"x"}]}]})" << false
                                       << QStringList() << QList<int>()
                                       << QStringList{"Every slot must contain a name", slotMessage, intentMessage};
    QTest::newRow("slot name not a string") << R"({"semantic":[{"intent":"SET","slots":[{"name":1}]}]})" << false
                                            << QStringList() << QList<int>()
                                            << QStringList{"Every slot must contain a name", slotMessage, intentMessage};
    // Parsing stops at the bad second intent, but the QUERY intent already read stays in
    // parser.intents, and parse() still returns false.
    QTest::newRow("second intent bad keeps first")
        << R"({"semantic":[{"intent":"QUERY","slots":[]},{"intent":"SET"}]})" << false << QStringList{"QUERY"}
        << QList<int>{0} << QStringList{mustContain, intentMessage};
}

void TestSemantic::parse()
{
    QFETCH(QString, semantic);
    QFETCH(bool, ok);
    QFETCH(QStringList, names);
    QFETCH(QList<int>, slotCounts);
    QFETCH(QStringList, messages);

    // The level is chosen by prefix. "Parse slot failed, slot is not a object" and "Every slot
    // must contain a name" are critical, while "Parse slot failed, please check slot." starts
    // "Parse slot failed, p" and is debug, like the rest.
    for (const QString &message : messages)
        QTest::ignoreMessage(message.startsWith("Parse slot failed, slot") || message.startsWith("Every")
                                 ? QtCriticalMsg
                                 : QtDebugMsg,
                             message.toUtf8().constData());
    SemanticParser parser;
    QCOMPARE(parser.parse(semantic), ok);
    // parse() sets document even when it fails, including for empty text.
    QVERIFY(parser.document);
    QStringList parsedNames;
    QList<int> parsedCounts;
    // Intents are stored in array order, so names and slot counts are compared as ordered lists.
    for (const CloudIntent &intent : parser.intents) {
        parsedNames << intent.intent;
        parsedCounts << intent.slots.size();
    }
    QCOMPARE(parsedNames, names);
    QCOMPARE(parsedCounts, slotCounts);
}

void TestSemantic::slotLookups_data()
{
    QTest::addColumn<QString>("slots");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("normFound");
    QTest::addColumn<QString>("normValue");
    QTest::addColumn<bool>("spokenFound");
    QTest::addColumn<QString>("spokenValue");

    // getSlotValueByName prefers normValue and falls back to value, while getValueOnlyByName reads
    // value alone; this row tells the two apart.
    QTest::newRow("norm and spoken differ")
        << R"([{"name":"x","value":"a","normValue":"b"}])" << "x" << true << "b" << true << "a";
    QTest::newRow("only value") << R"([{"name":"x","value":"a"}])" << "x" << true << "a" << true << "a";
    // With only normValue the spoken lookup reports a miss and leaves its out-parameter unchanged.
    QTest::newRow("only normValue") << R"([{"name":"x","normValue":"b"}])" << "x" << true << "b" << false << "untouched";
    // Only the first slot with a matching name is consulted: it has neither field, so both lookups
    // miss even though the second slot has both.
    QTest::newRow("first of same name has neither")
        << R"([{"name":"x"},{"name":"x","value":"a","normValue":"b"}])" << "x" << false << "untouched" << false
        << "untouched";
    QTest::newRow("first of same name wins")
        << R"([{"name":"x","value":"1"},{"name":"x","value":"2"}])" << "x" << true << "1" << true << "1";
    QTest::newRow("no such name") << R"([{"name":"x","value":"a"}])" << "y" << false << "untouched" << false
                                  << "untouched";
    QTest::newRow("name is case-sensitive") << R"([{"name":"Object","value":"a"}])" << "object" << false
                                            << "untouched" << false << "untouched";
    // Numbers are turned into text: 50 becomes "50" and 0.5 becomes "0.5", the latter as the
    // normalised value.
    QTest::newRow("whole number as text") << R"([{"name":"ratio","value":50,"normValue":0.5}])" << "ratio" << true
                                          << "0.5" << true << "50";
    QTest::newRow("boolean as text") << R"([{"name":"flag","value":true}])" << "flag" << true << "true" << true
                                     << "true";
}

void TestSemantic::slotLookups()
{
    QFETCH(QString, slots);
    QFETCH(QString, name);
    QFETCH(bool, normFound);
    QFETCH(QString, normValue);
    QFETCH(bool, spokenFound);
    QFETCH(QString, spokenValue);

    SemanticParser parser;
    // The slots array from the data row is spliced into a one-intent semantic document with a
    // single SET intent.
    QVERIFY(parser.parse(QString(R"({"semantic":[{"intent":"SET","slots":%1}]})").arg(slots)));
    const CloudIntent &intent = parser.intents.first();
    // "untouched" shows whether a lookup wrote its out-parameter; a miss must leave it as it was.
    QString value = "untouched";
    QCOMPARE(intent.getSlotValueByName(name, value), normFound);
    QCOMPARE(value, normValue);
    value = "untouched";
    QCOMPARE(intent.getValueOnlyByName(name, value), spokenFound);
    QCOMPARE(value, spokenValue);
}

void TestSemantic::laterIntentsStayWhenOneFails()
{
    // A failed slot leaves the slots read before it in the intent.
    CloudIntent intent;
    // CloudIntent::parse is called directly here, so only the slot reader's line and the
    // slot-level line appear, without the intent-level line.
    QTest::ignoreMessage(QtCriticalMsg, "Every slot must contain a name");
    QTest::ignoreMessage(QtDebugMsg, "Parse slot failed, please check slot.");
    const QJsonObject item = QJsonDocument::fromJson(R"({"intent":"SET","slots":[{"name":"a"},{},{"name":"c"}]})").object();
    QVERIFY(!intent.parse(item));
    QCOMPARE(intent.intent, QString("SET"));
    // Slot "a" is kept, the empty object fails, and "c" is never read, so exactly one slot
    // remains.
    QCOMPARE(intent.slots.size(), 1);
}

void TestSemantic::requestSizeLimit_data()
{
    QTest::addColumn<QString>("filler"); // one character, repeated to fill the request
    QTest::addColumn<int>("bytes");      // the request's size in UTF-8
    QTest::addColumn<QString>("refusal"); // the log line's start, empty when the request is read

    // All sizes are derived from the parser's limit, so the rows follow it if it changes.
    const int limit = SemanticParser::maxRequestBytes;
    // A request of exactly the limit in UTF-8 bytes is still read.
    QTest::newRow("at the limit") << "x" << limit << QString();
    // As many characters as bytes: too large before any conversion.
    QTest::newRow("one byte over") << "x" << limit + 1
                                   << QString("Request too large, not parsed: %1 characters, more than %2 bytes: ")
                                          .arg(limit + 1)
                                          .arg(limit);
    // Fewer characters than the limit, but three bytes each in UTF-8.
    QTest::newRow("over only as UTF-8") << QString::fromUtf8("音") << limit + 1
                                        << QString("Request too large, not parsed: %1 bytes, more than %2 bytes: ")
                                               .arg(limit + 1)
                                               .arg(limit);
    // Far over the limit the cheap character-count check refuses the request, as in the
    // one-byte-over row.
    QTest::newRow("far over") << "x" << 4 * limit
                              << QString("Request too large, not parsed: %1 characters, more than %2 bytes: ")
                                     .arg(4 * limit)
                                     .arg(limit);
}

void TestSemantic::requestSizeLimit()
{
    QFETCH(QString, filler);
    QFETCH(int, bytes);
    QFETCH(QString, refusal);

    const QString head = R"({"intent":{"semantic":[]},"pad":")";
    const QString tail = R"("})";
    const int fillerBytes = filler.toUtf8().size();
    // head is 33 characters and tail is 2, all ASCII, so their sizes equal their byte counts and
    // room = bytes - 35.
    const int room = bytes - head.size() - tail.size();
    // The filler must fill the room exactly. For the three-byte character this requires
    // maxRequestBytes + 1 - 35 to be a multiple of 3, so changing the limit can break this row.
    QCOMPARE(room % fillerBytes, 0);
    const QString request = head + filler.repeated(room / fillerBytes) + tail;
    // This confirms that the built request has exactly the byte size the row names before the
    // parser sees it.
    QCOMPARE(request.toUtf8().size(), bytes);

    if (refusal.isEmpty()) {
        // An accepted request yields just the empty semantic array; the "pad" key is dropped like
        // any other extra key.
        QCOMPARE(SemanticParser::extractSemantic(request), QString(R"({"semantic":[]})"));
        return;
    }
    // The refusal line ends with an excerpt of the request at the default length, so the whole
    // request is never written to the log.
    QTest::ignoreMessage(QtDebugMsg, qPrintable(refusal + logExcerpt(request)));
    QCOMPARE(SemanticParser::extractSemantic(request), QString());
}

void TestSemantic::logExcerpts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("excerpt");

    // This character is four UTF-8 bytes but two UTF-16 units, and cuts are counted in UTF-16
    // units.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
    QTest::newRow("short text whole") << "abc" << 5 << "abc";
    QTest::newRow("exactly the length") << "abcde" << 5 << "abcde";
    // The text is cut to 5 units and the length of the whole text, 8, is named after the ellipsis.
    QTest::newRow("longer text cut, length named") << "abcdefgh" << 5 << "abcde... (8 characters)";
    // The text is 4 + 2 + 3 = 9 units; a cut at 5 would fall inside the pair, so it moves back to
    // 4.
    QTest::newRow("a pair of surrogates is not split") << "abcd" + emoji + "xyz" << 5 << "abcd... (9 characters)";
    // The suffix is not built by passing the text through arg(), so %1 and %2 in the text stay
    // literal.
    QTest::newRow("placeholders stay text") << "%1%2%1%2%1%2" << 4 << "%1%2... (12 characters)";
    QTest::newRow("default length") << QString(10000, 'q') << logExcerptLength
                                    << QString(logExcerptLength, 'q') + "... (10000 characters)";
    QTest::newRow("line breaks and control characters escaped")
        << QString("a\nb\r\tc\x1b[2J") << 20 << QString("a\\nb\\r\\tc\\u001b[2J");
    // The cut is made first, after 4 units of the original ("ab", newline, "c"), and escaping
    // follows, so the excerpt can be longer than maxLength; 9 is the original length.
    QTest::newRow("escaped after the cut, the length of the whole named")
        << QString("ab\ncdefgh") << 4 << QString("ab\\nc... (9 characters)");
    // A high surrogate without its partner is escaped like a control character.
    QTest::newRow("a lone half of a pair escaped") << QString(QChar(0xD800)) + "x" << 5 << QString("\\ud800x");
    QTest::newRow("a whole pair kept") << "ab" + emoji << 5 << "ab" + emoji;
    // The direction override U+202E is escaped as well, so it cannot reorder the text of the log
    // line.
    QTest::newRow("a right-to-left override escaped") << QString(QChar(0x202E)) + "abc" << 5 << QString("\\u202eabc");
}

void TestSemantic::logExcerpts()
{
    QFETCH(QString, text);
    QFETCH(int, maxLength);
    QFETCH(QString, excerpt);
    QCOMPARE(logExcerpt(text, maxLength), excerpt);
}

QTEST_GUILESS_MAIN(TestSemantic)
#include "tst_semantic.moc"
