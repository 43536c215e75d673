// SPDX-License-Identifier: MIT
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
    void cutMembersCheckedAsQtChecks_data();
    void cutMembersCheckedAsQtChecks();
    void deepRepeatsAroundLargeText();
};

void TestJsonReader::read_data()
{
    // Each row gives an input text and the compact text that QJsonDocument::toJson must produce
    // for the document read from it.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected"); // compact JSON, empty for a rejected text

    // The expected text has "a" before "b" because QJsonObject keeps its keys sorted, and Compact
    // output follows that order.
    QTest::newRow("object without repeats") << QByteArray(R"({"b":[1,{"c":null}],"a":"x"})")
                                             << QByteArray(R"({"a":"x","b":[1,{"c":null}]})");
    QTest::newRow("array at the root") << QByteArray(R"( [1, "two"] )") << QByteArray(R"([1,"two"])");
    // When a key repeats, only its last value is kept, whatever the types of the earlier values.
    QTest::newRow("repeated text value: last counts") << QByteArray(R"({"a":"x","a":"y"})")
                                                     << QByteArray(R"({"a":"y"})");
    QTest::newRow("array replaced by a number") << QByteArray(R"({"a":[2],"a":0})") << QByteArray(R"({"a":0})");
    QTest::newRow("object replaced by an object") << QByteArray(R"({"a":{"b":1},"a":{"c":2}})")
                                                  << QByteArray(R"({"a":{"c":2}})");
    // Newlines, tabs and spaces may sit between members, and another member may sit between the
    // repeats; the last "a" still wins.
    QTest::newRow("other members between the repeats") << QByteArray("{\"a\":[2],\n \"b\":0 ,\t\"a\":1}")
                                                       << QByteArray(R"({"a":1,"b":0})");
    QTest::newRow("three times the same key") << QByteArray(R"({"a":[1],"a":{},"a":"z"})")
                                              << QByteArray(R"({"a":"z"})");
    QTest::newRow("key written with an escape") << QByteArray(R"({"a":[2],"\u0061":1})") << QByteArray(R"({"a":1})");
    // Quotes and brackets inside key text must not be taken for structure while a cut member is
    // passed over.
    QTest::newRow("keys holding quotes and brackets") << QByteArray(R"({"{\"]":[1],"{\"]":2})")
                                                      << QByteArray(R"({"{\"]":2})");
    QTest::newRow("repeats inside an array") << QByteArray(R"([{"a":[1],"a":1},{"a":[]}])")
                                             << QByteArray(R"([{"a":1},{"a":[]}])");
    QTest::newRow("repeats inside a kept member") << QByteArray(R"({"x":{"a":{},"a":1}})")
                                                  << QByteArray(R"({"x":{"a":1}})");
    // A member that is cut may itself hold repeats, and they are dropped along with it.
    QTest::newRow("repeats inside a member that is cut") << QByteArray(R"({"a":{"b":[1],"b":2},"a":3})")
                                                         << QByteArray(R"({"a":3})");
    QTest::newRow("request with repeated intent")
        << QByteArray(R"({"intent":{"semantic":[{"intent":"FOO","slots":[]}]},"intent":{"semantic":[]}})")
        << QByteArray(R"({"intent":{"semantic":[]}})");

    // From here on, each text must be refused, including those whose only fault lies inside a
    // member that would be cut.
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
    // Escaped NULs are legal, and the keys differ after them, so these are two members and both
    // stay.
    QTest::newRow("escaped NUL in keys is kept") << QByteArray(R"({"a\u0000b":[1],"a\u0000c":0})")
                                                 << QByteArray(R"({"a\u0000b":[1],"a\u0000c":0})");
    QTest::newRow("text after the document") << QByteArray(R"({"a":[1],"a":0} x)") << QByteArray();
    // A UTF-8 byte order mark before the document is accepted, and the repeat after it is still
    // resolved.
    QTest::newRow("byte order mark before repeats") << QByteArray("\xEF\xBB\xBF{\"a\":[1],\"a\":0}")
                                                  << QByteArray(R"({"a":0})");
    // Trace: the outer object's last "a" is {"a":{"a":4},"a":5}, and that object's last "a" is 5,
    // so everything else is cut, leaving {"a":{"a":5}}.
    QTest::newRow("repeats at every level of a nest")
        << QByteArray(R"({"a":{"a":{"a":"deep","a":"x"},"b":1,"a":{"a":2,"a":3}},"a":{"a":{"a":4},"a":5}})")
        << QByteArray(R"({"a":{"a":5}})");
    // Here the last member at each level is the nested object, so the nesting survives with only
    // the last member of each level.
    QTest::newRow("repeats inside kept members at every level")
        << QByteArray(R"({"a":1,"a":{"a":2,"a":{"a":3,"a":{"k":"v"}}}})")
        << QByteArray(R"({"a":{"a":{"a":{"k":"v"}}}})");
    QTest::newRow("trailing comma after repeats") << QByteArray(R"({"a":[1],"a":0,})") << QByteArray();
    QTest::newRow("trailing comma inside a cut member") << QByteArray(R"({"a":[1,],"a":0})") << QByteArray();
    QTest::newRow("broken literal inside a cut member") << QByteArray(R"({"a":[tru],"a":0})") << QByteArray();
    QTest::newRow("broken escape inside a cut member") << QByteArray(R"({"a":["\u12"],"a":0})") << QByteArray();
    QTest::newRow("broken number inside a cut member") << QByteArray(R"({"a":[-],"a":0})") << QByteArray();
    QTest::newRow("broken key inside a cut member") << QByteArray(R"({"a":{"\u12g4":1},"a":0})") << QByteArray();
    // The fault sits after 100000 bytes of a cut string, so the reader must check the whole
    // skipped text and not only its start.
    QTest::newRow("long cut text, bad UTF-8 at its end")
        << QByteArray(R"({"a":[")") + QByteArray(100000, 'x') + "\xff\"],\"a\":0}" << QByteArray();
    QTest::newRow("long cut text, bad escape at its end")
        << QByteArray(R"({"a":[")") + QByteArray(100000, 'x') + "\\u12\"],\"a\":0}" << QByteArray();
    // Raw 0x01 bytes inside a cut string are expected to be accepted, and the text is read as
    // {"a":0}.
    QTest::newRow("long cut text of ASCII and raw control characters")
        << QByteArray(R"({"a":[")") + QByteArray(100000, '\x01') + "\"],\"a\":0}" << QByteArray(R"({"a":0})");
    // Here the deep value is the kept last member, and its 1100 nested arrays go deeper than Qt
    // reads, so the whole text is refused.
    QTest::newRow("repeats nested deeper than Qt allows")
        << QByteArray(R"({"a":[1],"a":)") + QByteArray(1100, '[') + QByteArray(1100, ']') + '}' << QByteArray();
}

// A refused text must give both a null document and an error code; an accepted text must give
// NoError and exactly the expected compact form.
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

// Where a member is cut, Qt never sees it in its place: the reader must
// refuse exactly what Qt refuses there. Each value is put once in a member
// that is cut and once, without a repeat, where Qt reads it.
void TestJsonReader::cutMembersCheckedAsQtChecks_data()
{
    // Each value is tried in two places; the rows only name the value itself.
    QTest::addColumn<QByteArray>("value");

    // The values cover valid and broken numbers, strings, escapes, UTF-8, literals, arrays and
    // objects; the empty value makes the text {"v":,...}.
    const QList<QByteArray> values = {
        "1", "-0.5e+3", ".5", "1.", "-", "01", "1e", "1e999", "-1E-999", "0x10", "+1", "1 2", "",
        R"("text")", R"("\u00e9\ud83d\ude00")", R"("\u12")", R"("\x")", "\"raw\x01" "control\"",
        "\"\xff\xfe bad utf-8\"", "\"\xe9\x9f\xb3 utf-8\"", R"("unclosed)",
        "true", "false", "null", "tru", "nul", "True", "truex",
        "[]", "[1,]", "[,1]", "[1 2]", "[[[]]]", "{}", R"({"k":1})", R"({"k":1,})", R"({"k"})", R"({"k":})",
        R"({,})", R"({"k" 1})", R"({1:2})", R"({"k":1 "l":2})", R"([{"k":[1,{"m":null}]}])", "]", "}", R"({"\q":1})", R"({"\u12":1})",
        R"("\ud800")", "\"\xed\xa0\x80\"", "\"a\tb\nc\rd\"", "\"\x1f\x7f\"", "\"\xc3\xa9\"", "\"\xc0\xaf\"",
    };
    // Row names are percent-encoded so that control and non-ASCII bytes print. The listed
    // characters stay as they are, and the empty value is named "(nothing)".
    for (const QByteArray &value : values)
        QTest::newRow(value.isEmpty() ? "(nothing)" : value.toPercentEncoding(" \"[]{},:.-+").constData()) << value;
}

void TestJsonReader::cutMembersCheckedAsQtChecks()
{
    QFETCH(QByteArray, value);

    QJsonParseError qtError;
    // Qt's verdict comes from reading the value in a member that has no repeat.
    const bool qtAccepts = !QJsonDocument::fromJson("{\"v\":" + value + "}", &qtError).isNull();

    QJsonParseError error;
    // The same value in the first, cut "v" must get Qt's verdict, and when it is accepted only the
    // trailing "v":0 may remain.
    const QJsonDocument document = JsonReader::read("{\"v\":" + value + ",\"v\":0}", &error);
    QCOMPARE(!document.isNull(), qtAccepts);
    QCOMPARE(error.error == QJsonParseError::NoError, qtAccepts);
    if (qtAccepts)
        QCOMPARE(document.toJson(QJsonDocument::Compact), QByteArray(R"({"v":0})"));

    // Kept in its place, the value is read by Qt itself.
    const QJsonDocument kept = JsonReader::read("{\"v\":0,\"v\":" + value + "}");
    // Only the acceptance is compared here; no error out-parameter is passed.
    QCOMPARE(!kept.isNull(), qtAccepts);
}

// A thousand objects nested in one another, each repeating its key after
// the nested one, around a large text: everything but the last member of the
// outermost object is cut. The result is what Qt gives for the same text.
void TestJsonReader::deepRepeatsAroundLargeText()
{
    // Each level opens one object whose first "k" holds the next level.
    const int levels = 1000;
    QByteArray text;
    for (int i = 0; i < levels; ++i)
        text += R"({"k":)";
    // The 200000-byte string is the innermost value and lies inside every cut member.
    text += '"' + QByteArray(200000, 'x') + '"';
    for (int i = 0; i < levels; ++i)
        text += R"(,"k":)" + QByteArray::number(i) + '}';

    QJsonParseError error;
    const QJsonDocument document = JsonReader::read(text, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(document.toJson(QJsonDocument::Compact), QByteArray(R"({"k":999})"));

    // The other way round: the nested objects are kept, the first members cut.
    QByteArray kept;
    for (int i = 0; i < levels; ++i)
        kept += R"({"k":)" + QByteArray::number(i) + R"(,"k":)";
    // After the string, all 1000 objects are closed at once.
    kept += '"' + QByteArray(200000, 'y') + '"' + QByteArray(levels, '}');
    const QJsonDocument keptDocument = JsonReader::read(kept, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    QJsonValue inner = keptDocument.object().value(QStringLiteral("k"));
    // The walk starts at the object under the root with depth 1. Each step down adds one, so depth
    // equals levels when inner reaches the string.
    int depth = 1;
    while (inner.isObject()) {
        inner = inner.toObject().value(QStringLiteral("k"));
        ++depth;
    }
    QCOMPARE(depth, levels);
    // The innermost string must keep all of its 200000 characters.
    QCOMPARE(inner.toString().size(), 200000);
}

QTEST_MAIN(TestJsonReader)
#include "tst_jsonreader.moc"
