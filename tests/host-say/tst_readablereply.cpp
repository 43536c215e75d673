// SPDX-License-Identifier: MIT
#include "ReadableReply.h"

#include <QtTest>

// The one-line summary of a request in the host's readable output, for the
// requests the assistant sends and for texts that are none.
class ReadableReplyTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs a raw request text with the exact one-line summary that requestSummary must
    // return for it, and summary() fetches and compares the two.
    void summary_data();
    void summary();
    // Each row gives one reply as a JSON line and the lines that block must print under its
    // header; resultAndCard() checks them with the raw request hidden and shown.
    void resultAndCard_data();
    void resultAndCard();
};

void ReadableReplyTest::summary_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("summary");

    // The intent name comes first and slots follow, joined by " · ", each as its name, its spoken
    // value, then its normValue in parentheses.
    QTest::newRow("slots with both values")
            << R"({"intent":{"semantic":[{"intent":"SET","slots":[{"name":"object","value":"音量","normValue":"volume"},{"name":"insType","value":"调大","normValue":"increase"}]}]}})"
            << "SET · object 音量 (volume) · insType 调大 (increase)";
    // A slot without a value keeps only its name and the bracketed normValue, and numeric JSON
    // values print as numbers, 30 as "30" and 30.5 as "30.5".
    QTest::newRow("a slot without a spoken value, numbers as JSON")
            << R"({"intent":{"semantic":[{"intent":"SET","slots":[{"name":"insType","normValue":"switch"},{"name":"ratio","value":30,"normValue":30.5}]}]}})"
            << "SET · insType (switch) · ratio 30 (30.5)";
    QTest::newRow("no slots") << R"({"intent":{"semantic":[{"intent":"FOO","slots":[]}]}})" << "FOO · no slots";
    // Only the first semantic entry is summarised here. A non-string intent gives "(no intent
    // name)", a non-object slot is quoted as JSON, and a slot without a name gets "(no name)". The
    // one further entry is counted in a trailing note.
    QTest::newRow("faulty intent and slots")
            << R"({"intent":{"semantic":[{"intent":7,"slots":["x",{"value":"v"}]},{"intent":"SET","slots":[]}]}})"
            << "(no intent name) · (not a slot: \"x\") · (no name) v · 1 more intents, not handled";
    QTest::newRow("slots not an array") << R"({"intent":{"semantic":[{"intent":"SET"}]}})" << "SET · (no slots array)";
    // An empty semantic array and a missing one differ: the first gives "no intent", while the
    // second quotes the whole request after its reason.
    QTest::newRow("empty semantic array") << R"({"intent":{"semantic":[]}})" << "no intent";
    QTest::newRow("no semantic array") << R"({"intent":{}})" << R"(no intent.semantic array: {"intent":{}})";
    QTest::newRow("not JSON") << "this is not json" << "not a JSON request: this is not json";
    // A text of 100 characters is cut to its first 80 and an ellipsis, after the "not a JSON
    // request" prefix.
    QTest::newRow("a long text is cut") << QString(100, QLatin1Char('x'))
                                        << QStringLiteral("not a JSON request: ") + QString(80, QLatin1Char('x')) + "…";
}

void ReadableReplyTest::summary()
{
    QFETCH(QString, request);
    QFETCH(QString, summary);
    QCOMPARE(ReadableReply::requestSummary(request), summary);
}

void ReadableReplyTest::resultAndCard_data()
{
    QTest::addColumn<QString>("replyLine");
    QTest::addColumn<QString>("lines");

    // The block's value lines are padded so values start in one column; a card line is expected
    // only for rows whose card is an object.
    QTest::newRow("text reply") << R"({"result":0,"code":0,"displayText":"好","ttsText":"好","messageType":3,"card":null})"
                                << "    reply    好\n    result   0\n";
    // When code differs from result it is added in parentheses after the result; when both are 0,
    // as in the row above, nothing is added.
    QTest::newRow("reply code differs")
            << R"({"result":0,"code":-10610,"displayText":"不","ttsText":"不","messageType":3,"card":null})"
            << "    reply    不\n    result   0 (reply code -10610)\n";
    // A null displayText prints "(no text)", and a null code prints "reply code unset" beside the
    // result.
    QTest::newRow("nothing set") << R"({"result":-21,"code":null,"displayText":null,"ttsText":null,"messageType":0,"card":null})"
                                 << "    reply    (no text)\n    result   -21 (reply code unset)\n";
    // For result -100 and -20, the reply text is replaced by the "not handled" note and no reply
    // code is shown, even when the code is -21 or -1 and differs from the result.
    QTest::newRow("no request: the previous reply is no answer")
            << R"({"result":-100,"code":-21,"displayText":"不","ttsText":"不","messageType":3,"card":null})"
            << "    reply    not handled: the reply is left as it was\n    result   -100\n";
    QTest::newRow("no request before any reply")
            << R"({"result":-100,"code":-1,"displayText":null,"ttsText":null,"messageType":0,"card":null})"
            << "    reply    not handled: the reply is left as it was\n    result   -100\n";
    QTest::newRow("no factory")
            << R"({"result":-20,"code":0,"displayText":"好","ttsText":"好","messageType":3,"card":null})"
            << "    reply    not handled: the reply is left as it was\n    result   -20\n";
    QTest::newRow("card") << R"({"result":0,"code":0,"displayText":"好","ttsText":"好","messageType":11,"card":{"card":"X","pageMapId":"/p"}})"
                          << "    reply    好\n    result   0\n    card     X, page /p\n";
    // A card object whose fields are null still yields a card line, with placeholders for both the
    // frame and the page.
    QTest::newRow("empty frame without a page")
            << R"({"result":0,"code":0,"displayText":"好","ttsText":"好","messageType":11,"card":{"card":null,"pageMapId":null}})"
            << "    reply    好\n    result   0\n    card     (empty frame), page (none)\n";
}

void ReadableReplyTest::resultAndCard()
{
    QFETCH(QString, replyLine);
    QFETCH(QString, lines);

    // Every row uses the same request, so the expected header is always "[4] FOO · no slots".
    const QString request = R"({"intent":{"semantic":[{"intent":"FOO","slots":[]}]}})";
    const QJsonObject reply = QJsonDocument::fromJson(replyLine.toUtf8()).object();
    // This stops a row whose JSON fails to parse, which would yield an empty object and a
    // misleading mismatch below.
    QVERIFY(!reply.isEmpty());
    // The last argument decides whether the raw request is printed on its own line between the
    // header and the reply lines.
    QCOMPARE(ReadableReply::block(4, request, reply, false), "[4] FOO · no slots\n" + lines);
    QCOMPARE(ReadableReply::block(4, request, reply, true),
             "[4] FOO · no slots\n    request  " + request + "\n" + lines);
}

QTEST_GUILESS_MAIN(ReadableReplyTest)
#include "tst_readablereply.moc"
