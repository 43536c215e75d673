#include "JsonReader.h"

#include <QtTest>

// JsonReader must give what QJsonDocument::fromJson gives, also for text
// that repeats keys (where Qt itself loses memory; the sanitizer build of this
// test shows that JsonReader does not).
class TestJsonReader : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void read_data();
    void read();
};

void TestJsonReader::read_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected"); // compact JSON, empty for a rejected text

    QTest::newRow("object without repeats") << QByteArray(R"({"b":[1,{"c":null}],"a":"x"})")
                                             << QByteArray(R"({"a":"x","b":[1,{"c":null}]})");
    QTest::newRow("array at the root") << QByteArray(R"( [1, "two"] )") << QByteArray(R"([1,"two"])");
    QTest::newRow("repeated text value: last counts") << QByteArray(R"({"a":"x","a":"y"})")
                                                     << QByteArray(R"({"a":"y"})");
    QTest::newRow("array replaced by a number") << QByteArray(R"({"a":[2],"a":0})") << QByteArray(R"({"a":0})");
    QTest::newRow("object replaced by an object") << QByteArray(R"({"a":{"b":1},"a":{"c":2}})")
                                                  << QByteArray(R"({"a":{"c":2}})");
    QTest::newRow("other members between the repeats") << QByteArray("{\"a\":[2],\n \"b\":0 ,\t\"a\":1}")
                                                       << QByteArray(R"({"a":1,"b":0})");
    QTest::newRow("three times the same key") << QByteArray(R"({"a":[1],"a":{},"a":"z"})")
                                              << QByteArray(R"({"a":"z"})");
    QTest::newRow("key written with an escape") << QByteArray(R"({"a":[2],"\u0061":1})") << QByteArray(R"({"a":1})");
    QTest::newRow("keys holding quotes and brackets") << QByteArray(R"({"{\"]":[1],"{\"]":2})")
                                                      << QByteArray(R"({"{\"]":2})");
    QTest::newRow("repeats inside an array") << QByteArray(R"([{"a":[1],"a":1},{"a":[]}])")
                                             << QByteArray(R"([{"a":1},{"a":[]}])");
    QTest::newRow("repeats inside a kept member") << QByteArray(R"({"x":{"a":{},"a":1}})")
                                                  << QByteArray(R"({"x":{"a":1}})");
    QTest::newRow("repeats inside a member that is cut") << QByteArray(R"({"a":{"b":[1],"b":2},"a":3})")
                                                         << QByteArray(R"({"a":3})");
    QTest::newRow("request with repeated intent")
        << QByteArray(R"({"intent":{"semantic":[{"intent":"FOO","slots":[]}]},"intent":{"semantic":[]}})")
        << QByteArray(R"({"intent":{"semantic":[]}})");

    QTest::newRow("not JSON") << QByteArray("this is not json") << QByteArray();
    QTest::newRow("empty text") << QByteArray() << QByteArray();
    QTest::newRow("broken value in a repeated member") << QByteArray(R"({"a":[1 2],"a":0})") << QByteArray();
    QTest::newRow("stray word after a repeated member") << QByteArray(R"({"a":[1], x "a":0})") << QByteArray();
    QTest::newRow("missing comma between repeats") << QByteArray(R"({"a":[1] "a":0})") << QByteArray();
    QTest::newRow("missing colon in a repeated member") << QByteArray(R"({"a" [1],"a":0})") << QByteArray();
    QTest::newRow("unbalanced brackets") << QByteArray(R"({"a":[1],"a":0)") << QByteArray();
    QTest::newRow("open string after repeats")
        << QByteArray(R"({"a":{"v":{"x":1},"v":"y"},"b":"open]})") << QByteArray();
    QTest::newRow("closing bracket of the wrong kind") << QByteArray(R"({"a":[1}])") << QByteArray();
    QTest::newRow("raw NUL in keys that differ after it")
        << QByteArray("{\"a\0b\":[1],\"a\0c\":0}", 18) << QByteArray();
    QTest::newRow("escaped NUL in keys is kept") << QByteArray(R"({"a\u0000b":[1],"a\u0000c":0})")
                                                 << QByteArray(R"({"a\u0000b":[1],"a\u0000c":0})");
    QTest::newRow("text after the document") << QByteArray(R"({"a":[1],"a":0} x)") << QByteArray();
    QTest::newRow("repeats nested deeper than Qt allows")
        << QByteArray(R"({"a":[1],"a":)") + QByteArray(1100, '[') + QByteArray(1100, ']') + '}' << QByteArray();
}

void TestJsonReader::read()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);

    QJsonParseError error;
    const QJsonDocument document = JsonReader::read(text, &error);
    if (expected.isEmpty()) {
        QVERIFY(document.isNull());
        QVERIFY(error.error != QJsonParseError::NoError);
    } else {
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(document.toJson(QJsonDocument::Compact), expected);
    }
}

QTEST_MAIN(TestJsonReader)
#include "tst_jsonreader.moc"
