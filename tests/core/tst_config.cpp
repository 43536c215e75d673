#include "ConfigManager.h"

#include <QtTest>

using Entries = QMap<QString, QString>;
Q_DECLARE_METATYPE(Entries)

class TestConfig : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void load_data();
    void load();
    void missingFile();
    void secondInitAddsAndOverwrites();
    void queries_data();
    void queries();
    void castsByInterfaceName();

private:
    QString writeFile(const QByteArray &bytes);
    QTemporaryDir dir;
    int fileCount = 0;
};

QString TestConfig::writeFile(const QByteArray &bytes)
{
    const QString path = dir.filePath(QString("config%1.json").arg(++fileCount));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(bytes);
    return path;
}

void TestConfig::init()
{
    ConfigManager::instance()->entries.clear();
}

void TestConfig::load_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<Entries>("entries");
    QTest::addColumn<QStringList>("criticals");

    QTest::newRow("mapping section")
        << QByteArray(R"({"controlCenter":{"ModulePageMapping":{"WIFI":"network|wifi"}}})") << true
        << Entries{{"/controlCenter/ModulePageMapping/WIFI", "network|wifi"}} << QStringList();
    QTest::newRow("root string") << QByteArray(R"({"a":"x"})") << true << Entries{{"/a", "x"}} << QStringList();
    QTest::newRow("empty objects add nothing") << QByteArray(R"({"a":{},"b":{"c":{}}})") << true << Entries()
                                               << QStringList();
    QTest::newRow("array keeps keys sorted before it")
        << QByteArray(R"({"b":{"z":"1"},"c":[1],"a":"0","d":"late"})") << false
        << Entries{{"/a", "0"}, {"/b/z", "1"}}
        << QStringList{"This config can only contain string&dict", "Parse Config failed: "};
    QTest::newRow("number rejected") << QByteArray(R"({"n":1})") << false << Entries()
                                     << QStringList{"This config can only contain string&dict", "Parse Config failed: "};
    QTest::newRow("null rejected") << QByteArray(R"({"a":{"n":null}})") << false << Entries()
                                   << QStringList{"This config can only contain string&dict", "Parse Config failed: "};
    QTest::newRow("not json") << QByteArray("{oops") << false << Entries()
                              << QStringList{"config root must be a object."};
    QTest::newRow("root is an array") << QByteArray(R"(["a"])") << false << Entries()
                                      << QStringList{"config root must be a object."};
    QTest::newRow("empty file") << QByteArray() << false << Entries() << QStringList{"config root must be a object."};
}

void TestConfig::load()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, ok);
    QFETCH(Entries, entries);
    QFETCH(QStringList, criticals);

    const QString path = writeFile(content);
    for (const QString &message : criticals) {
        const QString text = message.endsWith(": ") ? message + path : message;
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
    QTest::ignoreMessage(QtDebugMsg, QString("Load config failed, can not open file: " + path).toUtf8().constData());
    QTest::ignoreMessage(QtCriticalMsg, "config root must be a object.");
    QVERIFY(!config->init(path));
    QCOMPARE(config->entries, (Entries{{"/kept", "yes"}}));
}

void TestConfig::secondInitAddsAndOverwrites()
{
    ConfigManager *config = ConfigManager::instance();
    QVERIFY(config->init(writeFile(R"({"a":"1","b":"2"})")));
    QVERIFY(config->init(writeFile(R"({"b":"3","c":"4"})")));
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
    QTest::newRow("empty parts kept") << "/m/gap" << true << "a||b" << QStringList{"a", "", "b"};
    QTest::newRow("empty value") << "/m/empty" << true << "" << QStringList{""};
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
    QVERIFY(config->fromJson(QJsonDocument::fromJson(
                                 R"({"m":{"two":"sound|output","one":"display","gap":"a||b","empty":""}})")
                                 .object()));
    const QByteArray miss = QString("Cannot find config: " + path).toUtf8();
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
    QCOMPARE(config->contains(path), found);
}

void TestConfig::castsByInterfaceName()
{
    QObject *object = ConfigManager::instance();
    IConfig *config = qobject_cast<IConfig *>(object);
    QVERIFY(config);
    QCOMPARE(static_cast<void *>(config), object->qt_metacast("IConfig"));
    QCOMPARE(object->metaObject()->className(), "ConfigManager");
}

QTEST_GUILESS_MAIN(TestConfig)
#include "tst_config.moc"
