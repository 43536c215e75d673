// SPDX-License-Identifier: MIT
#include "ConfigManager.h"

#include <QtTest>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

using Entries = QMap<QString, QString>;
// The alias lets the map type go through this macro and through QTest columns and QFETCH, whose
// macro arguments would otherwise be split at the comma inside QMap<QString, QString>.
Q_DECLARE_METATYPE(Entries)

class TestConfig : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test function and every data row, so each case starts from an empty entry
    // map even though ConfigManager is one process-wide object.
    void init();
    void load_data();
    void load();
    void missingFile();
    void unusableFile_data();
    void unusableFile();
    void sizeLimit_data();
    void sizeLimit();
    void locateSkipsWhatIsNoFile_data();
    void locateSkipsWhatIsNoFile();
    void secondInitAddsAndOverwrites();
    void queries_data();
    void queries();
    void castsByInterfaceName();

private:
    QString writeFile(const QByteArray &bytes);
    // Makes at path a thing of the given kind: "file", "directory", "fifo"
    // or "dangling link".
    static bool make(const QString &path, const QString &kind);
    // Every file and odd path the tests make lives here and goes when the test object is
    // destroyed.
    QTemporaryDir dir;
    // Shared by writeFile and unusableFile so that no two calls in one run pick the same file
    // name.
    int fileCount = 0;
};

QString TestConfig::writeFile(const QByteArray &bytes)
{
    // Numbered names (config1.json, config2.json, ...) give each call a fresh file, so one row
    // never reads what an earlier row wrote.
    const QString path = dir.filePath(QString("config%1.json").arg(++fileCount));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(bytes);
    return path;
}

bool TestConfig::make(const QString &path, const QString &kind)
{
    // Parent directories are made first, so nested names such as
    // plugins/control-center-plugin.json can be created under an empty temporary directory.
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    if (kind == "file") {
        QFile file(path);
        // Success needs both the open and a write of more than zero bytes, so an empty file never
        // counts as made.
        return file.open(QIODevice::WriteOnly) && file.write(R"({"from":"file"})") > 0;
    }
    if (kind == "directory")
        return QDir().mkdir(path);
    if (kind == "fifo")
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    // The link points at path plus ".gone", which nothing creates, so the link is dangling from
    // the start.
    if (kind == "dangling link")
        return QFile::link(path + ".gone", path);
    // An unknown kind makes nothing and returns false, which fails the caller's QVERIFY.
    return false;
}

void TestConfig::init()
{
    // init() adds to the existing entries and never clears them, so the test clears them itself.
    ConfigManager::instance()->entries.clear();
}

void TestConfig::load_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<Entries>("entries");
    QTest::addColumn<QStringList>("criticals");

    // Nested keys are flattened into slash-joined paths that start with "/", and the value is
    // stored as the text it is.
    QTest::newRow("mapping section")
        << QByteArray(R"({"controlCenter":{"ModulePageMapping":{"WIFI":"network|wifi"}}})") << true
        << Entries{{"/controlCenter/ModulePageMapping/WIFI", "network|wifi"}} << QStringList();
    QTest::newRow("root string") << QByteArray(R"({"a":"x"})") << true << Entries{{"/a", "x"}} << QStringList();
    QTest::newRow("empty objects add nothing") << QByteArray(R"({"a":{},"b":{"c":{}}})") << true << Entries()
                                               << QStringList();
    // QJsonObject walks its keys in sorted order, so "a" and "b" are stored before the array under
    // "c" stops the walk; "d" comes after "c" and is never stored.
    QTest::newRow("array keeps keys sorted before it")
        << QByteArray(R"({"b":{"z":"1"},"c":[1],"a":"0","d":"late"})") << false
        << Entries{{"/a", "0"}, {"/b/z", "1"}}
        << QStringList{"This config can only contain string&dict", "Parse Config failed: "};
    QTest::newRow("number rejected") << QByteArray(R"({"n":1})") << false << Entries()
                                     << QStringList{"This config can only contain string&dict", "Parse Config failed: "};
    QTest::newRow("null rejected") << QByteArray(R"({"a":{"n":null}})") << false << Entries()
                                   << QStringList{"This config can only contain string&dict", "Parse Config failed: "};
    // The offsets come from Qt's JSON parser: in "{oops" the parser fails at offset 1, just after
    // the opening brace.
    QTest::newRow("not json") << QByteArray("{oops") << false << Entries()
                              << QStringList{"Config is no JSON: unterminated object at offset 1: <path>",
                                             "config root must be a object."};
    QTest::newRow("not json after a repeat")
        << QByteArray(R"({"a":{},"a":{}, "b":[1,2)") << false << Entries()
        << QStringList{"Config is no JSON: unterminated array at offset 24: <path>", "config root must be a object."};
    QTest::newRow("bad text Qt finds") << QByteArray(R"({"a":"\u12"})") << false << Entries()
                                       << QStringList{"Config is no JSON: invalid escape sequence at offset 10: <path>",
                                                      "config root must be a object."};
    QTest::newRow("root is an array") << QByteArray(R"(["a"])") << false << Entries()
                                      << QStringList{"Config root is not an object: <path>",
                                                     "config root must be a object."};
    // An empty file is not valid JSON either, and the parser fails at offset 0.
    QTest::newRow("empty file") << QByteArray() << false << Entries()
                                << QStringList{"Config is no JSON: illegal value at offset 0: <path>",
                                               "config root must be a object."};
}

void TestConfig::load()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, ok);
    QFETCH(Entries, entries);
    QFETCH(QStringList, criticals);

    const QString path = writeFile(content);
    for (const QString &message : criticals) {
        // A message that ends in ": " gets the file path appended, and "<path>" is replaced by it,
        // so each expected message matches the real file exactly.
        QString text = message.endsWith(": ") ? message + path : message;
        text.replace("<path>", path);
        QTest::ignoreMessage(QtCriticalMsg, text.toUtf8().constData());
    }
    if (ok)
        QTest::ignoreMessage(QtInfoMsg, QString("Load config successfully: " + path).toUtf8().constData());
    QCOMPARE(ConfigManager::instance()->init(path), ok);
    QCOMPARE(ConfigManager::instance()->entries, entries);
}

void TestConfig::missingFile()
{
    ConfigManager *config = ConfigManager::instance();
    config->entries.insert("/kept", "yes");
    const QString path = dir.filePath("missing.json");
    // A missing file logs at debug level, and the root-object critical still follows it.
    QTest::ignoreMessage(QtDebugMsg, QString("Load config failed, can not open file: " + path).toUtf8().constData());
    QTest::ignoreMessage(QtCriticalMsg, "config root must be a object.");
    QVERIFY(!config->init(path));
    // The "/kept" entry put in before the call shows that a failed init leaves earlier entries as
    // they were.
    QCOMPARE(config->entries, (Entries{{"/kept", "yes"}}));
}

void TestConfig::unusableFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("described");

    // A FIFO that were opened would wait for a writer: the test would hang.
    QTest::newRow("directory") << "directory" << "a directory";
    QTest::newRow("fifo") << "fifo" << "not a regular file (a FIFO, socket or device)";
    QTest::newRow("dangling link") << "dangling link" << "a dangling link";
}

void TestConfig::unusableFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, described);

    ConfigManager *config = ConfigManager::instance();
    config->entries.insert("/kept", "yes");
    const QString path = dir.filePath(QString("unusable-%1.json").arg(++fileCount));
    // If the odd path cannot be made, the row fails here, before init could pass for the wrong
    // reason.
    QVERIFY(make(path, kind));

    // Three messages are expected: the kind of path found, then the generic open failure, then the
    // root-object critical.
    QTest::ignoreMessage(QtCriticalMsg, qPrintable("Config cannot be read, it is " + described + ": " + path));
    QTest::ignoreMessage(QtDebugMsg, qPrintable("Load config failed, can not open file: " + path));
    QTest::ignoreMessage(QtCriticalMsg, "config root must be a object.");
    QVERIFY(!config->init(path));
    QCOMPARE(config->entries, (Entries{{"/kept", "yes"}}));
}

void TestConfig::sizeLimit_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("ok");

    // The rows test the boundary: exactly maxFileBytes is accepted, one byte more is refused, and
    // eight times the limit is refused too.
    QTest::newRow("at the limit") << JsonConfigLoader::maxFileBytes << true;
    QTest::newRow("one byte over") << JsonConfigLoader::maxFileBytes + 1 << false;
    QTest::newRow("far over") << 8 * JsonConfigLoader::maxFileBytes << false;
}

void TestConfig::sizeLimit()
{
    QFETCH(qint64, size);
    QFETCH(bool, ok);

    // {"big":"xxx...x"} of exactly size bytes.
    const QByteArray head = R"({"big":")";
    const QByteArray tail = R"("})";
    // The head is 8 bytes and the tail 2, so the filler is size minus 10; for a size of 100 that
    // is 90 'x' bytes.
    const QString path = writeFile(head + QByteArray(int(size) - head.size() - tail.size(), 'x') + tail);
    // The file is checked to be exactly size bytes, so the limit is tested at the intended byte
    // count.
    QCOMPARE(QFileInfo(path).size(), size);

    if (ok) {
        QTest::ignoreMessage(QtInfoMsg, qPrintable("Load config successfully: " + path));
    } else {
        QTest::ignoreMessage(QtCriticalMsg, qPrintable(QString("Config cannot be read, it is larger than %1 bytes: %2")
                                                           .arg(JsonConfigLoader::maxFileBytes)
                                                           .arg(path)));
        QTest::ignoreMessage(QtCriticalMsg, "config root must be a object.");
    }
    QCOMPARE(ConfigManager::instance()->init(path), ok);
    // On success the stored value is just the filler, size minus 10; on refusal value() gives an
    // empty string of length 0.
    QCOMPARE(ConfigManager::instance()->entries.value("/big").size(), ok ? int(size) - 10 : 0);
}

void TestConfig::locateSkipsWhatIsNoFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("skipped");

    QTest::newRow("a file at the user's place wins") << "file" << QString();
    QTest::newRow("directory") << "directory" << "a directory";
    QTest::newRow("fifo") << "fifo" << "not a regular file (a FIFO, socket or device)";
    QTest::newRow("dangling link") << "dangling link" << "a dangling link";
}

void TestConfig::locateSkipsWhatIsNoFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, skipped);

    QTemporaryDir home;
    QTemporaryDir system;
    const QByteArray oldHome = qgetenv("XDG_CONFIG_HOME");
    const QByteArray oldDirs = qgetenv("XDG_CONFIG_DIRS");
    // Both XDG variables point at fresh temporary directories, so locate searches only the user
    // and system places made here.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(system.path()));
    const QString name = "plugins/control-center-plugin.json";
    const QString user = home.filePath(name);
    const QString systemFile = system.filePath(name);
    QVERIFY(make(user, kind));
    // The system place always holds a real file, so a user path that is skipped falls through to
    // it.
    QVERIFY(make(systemFile, "file"));

    if (!skipped.isEmpty())
        QTest::ignoreMessage(QtCriticalMsg, qPrintable("Config skipped, it is " + skipped + ": " + user));
    const QString found = JsonConfigLoader::locate(name, "/nowhere/fallback.json");
    // The environment is restored before QCOMPARE, because a failing compare returns from the
    // function and would leave the variables changed for later tests.
    qputenv("XDG_CONFIG_HOME", oldHome);
    qputenv("XDG_CONFIG_DIRS", oldDirs);
    QCOMPARE(found, skipped.isEmpty() ? user : systemFile);
}

void TestConfig::secondInitAddsAndOverwrites()
{
    ConfigManager *config = ConfigManager::instance();
    QVERIFY(config->init(writeFile(R"({"a":"1","b":"2"})")));
    QVERIFY(config->init(writeFile(R"({"b":"3","c":"4"})")));
    // The second load adds "/c" and overwrites "/b", while "/a" from the first load stays.
    QCOMPARE(config->entries, (Entries{{"/a", "1"}, {"/b", "3"}, {"/c", "4"}}));
}

void TestConfig::queries_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("values");

    QTest::newRow("module and page") << "/m/two" << true << "sound|output" << QStringList{"sound", "output"};
    QTest::newRow("module only") << "/m/one" << true << "display" << QStringList{"display"};
    // Splitting on "|" keeps the empty parts, so "a||b" gives three items.
    QTest::newRow("empty parts kept") << "/m/gap" << true << "a||b" << QStringList{"a", "", "b"};
    QTest::newRow("empty value") << "/m/empty" << true << "" << QStringList{""};
    // Lookup needs an exact path: "/m" is only the start of other entries and is not found.
    QTest::newRow("prefix of an entry") << "/m" << false << "untouched" << QStringList{"untouched"};
    QTest::newRow("case differs") << "/M/one" << false << "untouched" << QStringList{"untouched"};
}

void TestConfig::queries()
{
    QFETCH(QString, path);
    QFETCH(bool, found);
    QFETCH(QString, value);
    QFETCH(QStringList, values);

    ConfigManager *config = ConfigManager::instance();
    // The JSON is fed straight into fromJson, so no file or loading message is involved.
    QVERIFY(config->fromJson(QJsonDocument::fromJson(
                                 R"({"m":{"two":"sound|output","one":"display","gap":"a||b","empty":""}})")
                                 .object()));
    // Each query that misses logs this debug line once, so it is expected again before the second
    // query.
    const QByteArray miss = QString("Cannot find config: " + path).toUtf8();
    // The "untouched" value shows that a miss leaves the caller's output argument unchanged.
    QString text = "untouched";
    if (!found)
        QTest::ignoreMessage(QtDebugMsg, miss.constData());
    QCOMPARE(config->query(path, text), found);
    QCOMPARE(text, value);

    QStringList list{"untouched"};
    if (!found)
        QTest::ignoreMessage(QtDebugMsg, miss.constData());
    QCOMPARE(config->query(path, list), found);
    QCOMPARE(list, values);
    // contains() is expected to log nothing on a miss, since no message is ignored for it.
    QCOMPARE(config->contains(path), found);
}

void TestConfig::castsByInterfaceName()
{
    QObject *object = ConfigManager::instance();
    IConfig *config = qobject_cast<IConfig *>(object);
    QVERIFY(config);
    // The cast by interface name and qt_metacast with the string "IConfig" must give the same
    // address.
    QCOMPARE(static_cast<void *>(config), object->qt_metacast("IConfig"));
    QCOMPARE(object->metaObject()->className(), "ConfigManager");
}

// QTEST_GUILESS_MAIN starts a QCoreApplication, which is all these tests need.
QTEST_GUILESS_MAIN(TestConfig)
#include "tst_config.moc"
