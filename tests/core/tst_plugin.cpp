// SPDX-License-Identifier: MIT
#include "IService.h"
#include "IServicePlugin.h"

#include <QtTest>
#include <QPluginLoader>

// Loads the built plug-in library the way a host does and checks the
// contract through it.
class TestPlugin : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once before any test slot; every later slot uses root and plugin, so if loading fails
    // here no test function runs and the loader's error text explains why.
    void initTestCase();
    void metaData();
    void casts();
    void services();
    void messageHandle();
    void initLoadsXdgConfig_data();
    void initLoadsXdgConfig();
    void logCategories_data();
    void logCategories();
    void cleanupTestCase();

private:
    // The file path comes from the CC_PLUGIN_FILE macro, which must be defined when this test is
    // compiled; this loader owns the plug-in's root object and unloads it in cleanupTestCase().
    QPluginLoader loader{QStringLiteral(CC_PLUGIN_FILE)};
    // The plug-in's root object as returned by the loader; the loader owns it, so the test never
    // deletes it.
    QObject *root = nullptr;
    // The same object seen through its interface; with several base classes this pointer can
    // differ from root, which casts() checks.
    IServicePlugin *plugin = nullptr;
};

void TestPlugin::initTestCase()
{
    root = loader.instance();
    QVERIFY2(root, qPrintable(loader.errorString()));
    plugin = qobject_cast<IServicePlugin *>(root);
    QVERIFY(plugin);
}

void TestPlugin::metaData()
{
    // metaData() returns the JSON that the build embedded in the library, so these checks cover
    // the declared interface id and class name as well as the plug-in's behaviour.
    const QJsonObject meta = loader.metaData();
    QCOMPARE(meta.value("IID").toString(), QStringLiteral("com.vestra.quorvel.aiassistant.3"));
    QCOMPARE(meta.value("className").toString(), QStringLiteral("ControlCenterPlugin"));
    // The plug-in carries no metadata of its own: an empty (or absent) object.
    QVERIFY(meta.value("MetaData").toObject().isEmpty());
    // Only the type is checked, so the test passes for both debug and release builds.
    QVERIFY(meta.value("debug").isBool());
    // Qt stores its own version here as 0xMMNNPP, so 0x050f00 requires a build against Qt 5.15.0
    // or newer.
    QVERIFY(meta.value("version").toInt() >= 0x050f00);
}

void TestPlugin::casts()
{
    QCOMPARE(root->metaObject()->className(), "ControlCenterPlugin");
    // qt_metacast with an interface name returns the address of that base subobject, which must
    // equal what qobject_cast gave in initTestCase().
    QCOMPARE(root->qt_metacast("IServicePlugin"), static_cast<void *>(plugin));
    // The interface id string must resolve to the same subobject as the interface's class name, or
    // hosts that cast by id would get a different pointer.
    QCOMPARE(root->qt_metacast("com.vestra.quorvel.aiassistant.3"), static_cast<void *>(plugin));
    QCOMPARE(root->qt_metacast("ControlCenterPlugin"), static_cast<void *>(root));
    // A second loader for the same file must hand back the existing root object instead of
    // creating a new one.
    QCOMPARE(QPluginLoader(QStringLiteral(CC_PLUGIN_FILE)).instance(), root);
    QVERIFY(plugin->needRunInDifferentThread());
    QVERIFY(plugin->isAutoDetectSession());
    QCOMPARE(plugin->getPluginProtocolVersion(), 1);
}

void TestPlugin::services()
{
    // Exactly one service name is offered, and the lookups below show that matching is
    // case-sensitive and rejects an empty name.
    QCOMPARE(plugin->getSupportService(), QStringList{"controlCenter"});
    QCOMPARE(plugin->createService("ControlCenter"), nullptr);
    QCOMPARE(plugin->createService(QString()), nullptr);

    IService *first = plugin->createService("controlCenter");
    IService *second = plugin->createService("controlCenter");
    // Every createService() call builds a new object, so the host owns each one separately and
    // must release each one.
    QVERIFY(first && second && first != second);
    QCOMPARE(first->serviceName(), QStringLiteral("controlCenter"));
    QCOMPARE(int(first->servicePriority()), 10);
    QCOMPARE(first->metaObject()->className(), "ControlCenterService");

    // QPointer clears itself when the QObject is destroyed, so isNull() afterwards proves that
    // releaseService() deleted the service.
    QPointer<IService> watched(first);
    plugin->releaseService(first);
    QVERIFY(watched.isNull());
    // Releasing twice, releasing null or a foreign service does nothing.
    plugin->releaseService(first);
    plugin->releaseService(nullptr);
    IService *foreign = nullptr;
    plugin->releaseService(foreign);
    // The second service must still be alive after the calls above, and releasing it must destroy
    // it as well.
    QPointer<IService> stillThere(second);
    plugin->releaseService(second);
    QVERIFY(stillThere.isNull());
}

void TestPlugin::messageHandle()
{
    Reply sent;
    // The three-argument update sets code 3, uses "hello" for both the shown and the spoken text,
    // and sets message type 3.
    sent.update(3, QStringLiteral("hello"), 3);

    // Before a handler is installed the slot does nothing.
    QVERIFY(QMetaObject::invokeMethod(root, "slotMessageHandle", Q_ARG(Reply, sent)));

    int firstCalls = 0;
    IServicePlugin *seenPlugin = nullptr;
    Reply seenReply;
    plugin->setMessageHandle([&](IServicePlugin *, Reply) { ++firstCalls; });
    // Installing a second handler replaces the first, which is why firstCalls must stay 0.
    plugin->setMessageHandle([&](IServicePlugin *from, Reply reply) {
        seenPlugin = from;
        seenReply = reply;
    });
    // The root lives in this thread, so the call runs directly and the handler has already filled
    // seenPlugin and seenReply when invokeMethod returns.
    QVERIFY(QMetaObject::invokeMethod(root, "slotMessageHandle", Q_ARG(Reply, sent)));
    QCOMPARE(firstCalls, 0);
    QCOMPARE(seenPlugin, plugin);
    QCOMPARE(seenReply.code, sent.code);
    QCOMPARE(seenReply.displayText, sent.displayText);
    // The handler captures locals of this function by reference, so it is cleared before they go
    // out of scope.
    plugin->setMessageHandle(MessageHandle());
}

void TestPlugin::initLoadsXdgConfig_data()
{
    QTest::addColumn<bool>("userFile");
    QTest::addColumn<QString>("expectedLog");

    QTest::newRow("user file wins") << true << "Load config successfully: ";
    QTest::newRow("no file anywhere") << false << "config root must be a object.";
}

void TestPlugin::initLoadsXdgConfig()
{
    QFETCH(bool, userFile);
    QFETCH(QString, expectedLog);

    // Both XDG variables point into fresh temporary directories, so the user location holds only
    // what this row writes.
    QTemporaryDir home;
    QTemporaryDir system;
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_DIRS", system.path().toUtf8());
    const QString path = home.filePath("vestra-aiassistant-plugins/control-center-plugin.json");
    if (userFile) {
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({"controlCenter":{"ModulePageMapping":{"volume":"sound"}}})");
    }
    // This is the path the plug-in is expected to announce. Without a user file it is the fixed
    // location under /etc/xdg, whatever XDG_CONFIG_DIRS says.
    const QString loaded = userFile ? path : QStringLiteral("/etc/xdg/vestra-aiassistant-plugins/control-center-plugin.json");
    // ignoreMessage must be set up before init() runs, and QtTest fails the row if an expected
    // line never arrives.
    QTest::ignoreMessage(QtInfoMsg, QString("Loading configuration from: " + loaded).toUtf8().constData());
    if (userFile) {
        QTest::ignoreMessage(QtInfoMsg, QString(expectedLog + path).toUtf8().constData());
    } else if (!QFile::exists(loaded)) {
        QTest::ignoreMessage(QtDebugMsg, QString("Load config failed, can not open file: " + loaded).toUtf8().constData());
        QTest::ignoreMessage(QtCriticalMsg, expectedLog.toUtf8().constData());
    } else {
        // A real system file would be read and would log lines this row cannot predict.
        QSKIP("a system-wide configuration is installed on this machine");
    }
    // init() returns 0 even when no configuration could be loaded.
    QCOMPARE(plugin->init(), 0);
    // Uninitialising lets the next data row run init() again from the start.
    plugin->uninit();
}

// One line the plug-in logs, with its category and text, as a host's
// message handler sees it.
struct LoggedLine
{
    QString category;
    QString text;
};

// A Qt message handler is a plain function pointer and cannot capture, so the lines it keeps are
// collected in this static list.
static QList<LoggedLine> loggedLines;

static void keepLine(QtMsgType, const QMessageLogContext &context, const QString &text)
{
    // context.category can be null, so such lines are recorded under "(none)".
    loggedLines.append({QString::fromLatin1(context.category ? context.category : "(none)"), text});
}

void TestPlugin::logCategories_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("textStart");

    QTest::newRow("no JSON: the request reader")
        << "this is not json" << "vestra.controlcenter.semantic" << "Request is no JSON: ";
    QTest::newRow("an intent nobody handles: the service")
        << R"({"intent":{"semantic":[{"intent":"DANCE","slots":[]}]}})"
        << "vestra.controlcenter.plugin" << "Unsupport this intent: ";
    QTest::newRow("a SET without a target: the intents")
        << R"({"intent":{"semantic":[{"intent":"SET","slots":[{"name":"insType","value":"打开","normValue":"open"}]}]}})"
        << "vestra.controlcenter.intents" << "";
}

// A host filters the plug-in's lines by category (QT_LOGGING_RULES or
// QLoggingCategory::setFilterRules) without touching its own: each area has
// a category of its own under "vestra.", and "vestra.*=false" quiets them
// all while the host's lines in "default" still come through.
void TestPlugin::logCategories()
{
    QFETCH(QString, request);
    QFETCH(QString, category);
    QFETCH(QString, textStart);

    IService *service = plugin->createService("controlCenter");
    QVERIFY(service);
    loggedLines.clear();
    // The previous handler is kept so it can be put back before any assertion runs, which lets
    // failures print normally.
    const QtMessageHandler previous = qInstallMessageHandler(keepLine);
    service->service(request);
    QLoggingCategory::setFilterRules(QStringLiteral("vestra.*=false"));
    // Lines before this index came from the unfiltered call; the rest came after the rule switched
    // the plug-in's categories off.
    const int before = loggedLines.size();
    service->service(request);
    // qDebug without a category goes to "default", which the rule must leave alone.
    qDebug("the host's own line");
    // An empty rule string drops the filter again, so later tests see the plug-in's lines.
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous);
    plugin->releaseService(service);

    const QList<LoggedLine> unfiltered = loggedLines.mid(0, before);
    const QList<LoggedLine> filtered = loggedLines.mid(before);
    QVERIFY(!unfiltered.isEmpty());
    bool found = false;
    for (const LoggedLine &line : unfiltered) {
        QVERIFY2(line.category.startsWith(QLatin1String("vestra.")),
                 qPrintable(line.category + QStringLiteral(": ") + line.text));
        found = found || (line.category == category && line.text.startsWith(textStart));
    }
    QVERIFY2(found, qPrintable(QStringLiteral("no line in %1 starting with \"%2\"").arg(category, textStart)));
    // The filtered call must add nothing, so only the host's own line remains after the split.
    QCOMPARE(filtered.size(), 1);
    QCOMPARE(filtered.first().category, QStringLiteral("default"));
    QCOMPARE(filtered.first().text, QStringLiteral("the host's own line"));
}

void TestPlugin::cleanupTestCase()
{
    // The plug-in object goes with the loader; nothing must crash on unload.
    QVERIFY(loader.unload());
}

QTEST_MAIN(TestPlugin)
#include "tst_plugin.moc"
