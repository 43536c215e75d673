// SPDX-License-Identifier: MIT
#include "ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sys/stat.h>

namespace {

// A request whose intent no handler knows. The host answers it with unsupportedLine, with or
// without the simulated backend.
const QString unknownIntent = QStringLiteral(R"({"intent":{"semantic":[{"intent":"FOO","slots":[]}]}})");
const QString unsupportedLine = QStringLiteral(
        R"({"result":-21,"code":-21,"displayText":"对不起，暂不支持该功能。","ttsText":"对不起，暂不支持该功能。","messageType":3,"card":null})");
// Reply to a line that is no request when no reply came before it: result -100, code -1, null
// texts and message type 0.
const QString unparsedFirstLine = QStringLiteral(
        R"({"result":-100,"code":-1,"displayText":null,"ttsText":null,"messageType":0,"card":null})");
// After an earlier reply, an unparsed line keeps that reply's code, texts and message type, and
// only sets result to -100.
const QString unparsedAfterUnsupportedLine = QStringLiteral(
        R"({"result":-100,"code":-21,"displayText":"对不起，暂不支持该功能。","ttsText":"对不起，暂不支持该功能。","messageType":3,"card":null})");

// The keys of a reply line, in the order they appear.
QStringList keyOrder(const QString &line)
{
    // Scans the text by hand because QJsonObject sorts its keys, which would hide the order the
    // host writes them in. A string counts as a key only if it follows a '{' or ',' and sits at
    // depth 1, so nested keys such as the card's are skipped. Example: {"a":1,"b":{"c":2}} gives
    // a, b. The string "c" opens at depth 2, and value strings follow ':' and so are skipped.
    QStringList keys;
    int depth = 0;
    bool inString = false;
    QString current;
    bool expectKey = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (inString) {
            // Keeps the backslash and the next character together, so an escaped quote does not
            // end the string.
            if (c == QLatin1Char('\\')) {
                current += line.mid(i, 2);
                ++i;
            } else if (c == QLatin1Char('"')) {
                inString = false;
                if (expectKey && depth == 1)
                    keys.append(current);
                expectKey = false;
            } else {
                current += c;
            }
        } else if (c == QLatin1Char('"')) {
            inString = true;
            current.clear();
        } else if (c == QLatin1Char('{')) {
            ++depth;
            expectKey = true;
        } else if (c == QLatin1Char('}')) {
            --depth;
        } else if (c == QLatin1Char(',')) {
            expectKey = true;
        }
    }
    return keys;
}

QJsonObject parseLine(const QString &line)
{
    return QJsonDocument::fromJson(line.toUtf8()).object();
}

// Builds a one-item semantic array with an "object" slot, plus an "insType" slot whose value and
// normValue both equal insType when it is given. The JSON is compact, so a request has no line
// breaks and works as one argument or one input line.
QString request(const QString &intent, const QString &object, const QString &normValue,
                const QString &insType = QString())
{
    QJsonArray slotList{QJsonObject{{"name", "object"}, {"value", object}, {"normValue", normValue}}};
    if (!insType.isEmpty())
        slotList.append(QJsonObject{{"name", "insType"}, {"value", insType}, {"normValue", insType}});
    const QJsonObject semantic{{"intent", intent}, {"slots", slotList}};
    const QJsonObject root{{"intent", QJsonObject{{"semantic", QJsonArray{semantic}}}}};
    return QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Compact));
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // Fails on a short write as well as on a failed open.
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

class PluginHostTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void replies_data();
    void replies();
    void everySampleRequestGetsOneLine();
    void queryReadsInformationFromTheState();
    void setChangesTheStateFile();
    void cards_data();
    void cards();
    void realCardsInBothThreadModes_data();
    void realCardsInBothThreadModes();
    void withoutTheCardsModule_data();
    void withoutTheCardsModule();
    void relativePluginPath();
    void unusablePlugin_data();
    void unusablePlugin();
    void displayEnvironment_data();
    void displayEnvironment();
    void manualListsEveryOption();

private:
    // Broken cards modules made for withoutTheCardsModule.
    std::unique_ptr<QTemporaryDir> moduleFiles;
};

void PluginHostTest::replies_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("unknown intent as an argument") << QStringList{"--backend", "simulated", unknownIntent}
                                                   << QByteArray() << QStringList{unsupportedLine};
    QTest::newRow("not JSON before any reply") << QStringList{"this is not json"} << QByteArray()
                                               << QStringList{unparsedFirstLine};
    QTest::newRow("not JSON keeps the previous reply")
            << QStringList{unknownIntent, "{"} << QByteArray()
            << QStringList{unsupportedLine, unparsedAfterUnsupportedLine};
    QTest::newRow("empty semantic array") << QStringList{R"({"intent":{"semantic":[]}})"} << QByteArray()
                                          << QStringList{unsupportedLine};
    // An array, a bare number, a semantic item without slots and an empty argument each give
    // unparsedFirstLine. None of them becomes a reply that later lines carry forward.
    QTest::newRow("JSON that is no request")
            << QStringList{"[1,2]", "42", R"({"intent":{"semantic":[{"intent":"SET"}]}})", ""} << QByteArray()
            << QStringList{unparsedFirstLine, unparsedFirstLine, unparsedFirstLine, unparsedFirstLine};
    // Blank and whitespace-only lines, CRLF endings included, give no reply line. Only the intent
    // and "not json" are answered, which makes two lines.
    QTest::newRow("standard input, blank lines skipped")
            << QStringList() << (QByteArray("\n   \n") + unknownIntent.toUtf8() + "\r\n\n\t\nnot json")
            << QStringList{unsupportedLine, unparsedAfterUnsupportedLine};
    // Once requests come as arguments, standard input is not read, so its "not json" adds no line.
    QTest::newRow("arguments take the place of standard input")
            << QStringList{unknownIntent} << QByteArray("not json\n") << QStringList{unsupportedLine};
    // Options after a request are still taken as options: three arguments give one reply line, the
    // one for "x".
    QTest::newRow("options after the requests") << QStringList{"x", "--backend", "simulated"} << QByteArray()
                                                 << QStringList{unparsedFirstLine};
}

void PluginHostTest::replies()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QStringList, expected);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // --state goes first and points into a fresh directory, so no row sees state written by
    // another row.
    const ProgramRun run =
            ProgramRun().input(input).run(QStringList{"--state", dir.filePath("state.json")} + arguments);
    QVERIFY(run.exitedNormally());
    QCOMPARE(run.exitCode(), 0);
    QCOMPARE(run.lines(), expected);
}

void PluginHostTest::everySampleRequestGetsOneLine()
{
    // Counts non-blank lines, matching how the host skips blank ones. The number of reply lines
    // must equal this count.
    QFile samples(QStringLiteral(SAMPLE_REQUESTS));
    QVERIFY(samples.open(QIODevice::ReadOnly));
    const QByteArray input = samples.readAll();
    int requests = 0;
    for (const QByteArray &line : input.split('\n'))
        requests += line.trimmed().isEmpty() ? 0 : 1;
    // An empty sample file would make the line-count check pass with zero lines.
    QVERIFY(requests > 0);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const ProgramRun run =
            ProgramRun().input(input).run({"--backend", "simulated", "--state", dir.filePath("state.json")});
    QVERIFY(run.exitedNormally());
    QCOMPARE(run.exitCode(), 0);
    QCOMPARE(run.lines().size(), requests);
    // The order in which the host must write the keys. keyOrder is used because parsing the line
    // into a QJsonObject would lose the order.
    const QStringList keys{"result", "code", "displayText", "ttsText", "messageType", "card"};
    for (const QString &line : run.lines()) {
        QVERIFY2(QJsonDocument::fromJson(line.toUtf8()).isObject(), qPrintable(line));
        QCOMPARE(keyOrder(line), keys);
    }
}

void PluginHostTest::queryReadsInformationFromTheState()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString state = dir.filePath("state.json");
    // Only "info" is in the state. The reply text must contain this CPU name, which shows that the
    // query reads the state file given by --state.
    QVERIFY(writeFile(state, R"({"info": {"CPU": "Quorvel Z9 test processor"}})"));

    const ProgramRun run = ProgramRun().run({"--state", state, request("QUERY", "cpu", "CPU")});
    QVERIFY(run.exitedNormally());
    QCOMPARE(run.exitCode(), 0);
    QCOMPARE(run.lines().size(), 1);
    const QJsonObject reply = parseLine(run.lines().first());
    QCOMPARE(reply.value("result").toInt(-1), 0);
    QCOMPARE(reply.value("code").toInt(-1), 0);
    QVERIFY2(reply.value("displayText").toString().contains("Quorvel Z9 test processor"), qPrintable(run.lines().first()));
    QCOMPARE(reply.value("messageType").toInt(), 3);
    QVERIFY(reply.value("card").isNull());
}

void PluginHostTest::setChangesTheStateFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString state = dir.filePath("state.json");

    // SET with object 无线网络, normValue WIFI and insType off. Afterwards the state file is read
    // back: "wifi" must be false and "calls" must hold a switchWIFI entry with argument false.
    const ProgramRun run =
            ProgramRun().run({"--backend", "simulated", "--state", state, request("SET", "无线网络", "WIFI", "off")});
    QVERIFY(run.exitedNormally());
    QCOMPARE(run.exitCode(), 0);
    QCOMPARE(run.lines().size(), 1);
    QCOMPARE(parseLine(run.lines().first()).value("code").toInt(-1), 0);

    QFile file(state);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject stored = QJsonDocument::fromJson(file.readAll()).object();
    QCOMPARE(stored.value("wifi"), QJsonValue(false));
    const QJsonObject switchOff{{"op", "switchWIFI"}, {"args", QJsonArray{false}}};
    QVERIFY(stored.value("calls").toArray().contains(switchOff));
}

void PluginHostTest::cards_data()
{
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QStringList>("expected");

    // %1 stands for the card the host describes: the widget class under "card" and the frame's
    // pageMapId property, each null when absent.
    const QString cardLine = QStringLiteral(
            R"({"result":0,"code":0,"displayText":"card","ttsText":"card","messageType":11,"card":%1})");
    const QString destroyedLine = QStringLiteral(
            R"({"result":0,"code":0,"displayText":"%1","ttsText":"%1","messageType":3,"card":null})");

    QTest::newRow("card widget and page key")
            << QStringList{"card slider /controlCenter/ModulePageMapping/volume", "destroyed"}
            << QStringList{cardLine.arg(R"({"card":"QSlider","pageMapId":"/controlCenter/ModulePageMapping/volume"})"),
                           destroyedLine.arg(1)};
    QTest::newRow("frame with only its title row")
            << QStringList{"card none /controlCenter/ModulePageMapping/WIFI", "destroyed"}
            << QStringList{cardLine.arg(R"({"card":null,"pageMapId":"/controlCenter/ModulePageMapping/WIFI"})"),
                           destroyedLine.arg(1)};
    QTest::newRow("frame without a page key")
            << QStringList{"card check", "destroyed"}
            << QStringList{cardLine.arg(R"({"card":"QCheckBox","pageMapId":null})"), destroyedLine.arg(1)};
    // A frame sent with a text reply is printed as no card and is not deleted by the host, so
    // "destroyed" then reports 0.
    QTest::newRow("widget of a text reply is no card and stays with the plug-in")
            << QStringList{"stray", "destroyed"}
            << QStringList{R"({"result":0,"code":0,"displayText":"stray","ttsText":"stray","messageType":3,"card":null})",
                           destroyedLine.arg(0)};
    // The final count is 2: each card frame is deleted after its reply. The unknown command in
    // between gets code -1 and no card.
    QTest::newRow("every card is deleted, numbered by request")
            << QStringList{"destroyed", "card slider a", "unknown", "card check b", "destroyed"}
            << QStringList{destroyedLine.arg(0), cardLine.arg(R"({"card":"QSlider","pageMapId":"a"})"),
                           R"({"result":-1,"code":-1,"displayText":"unknown","ttsText":"unknown","messageType":3,"card":null})",
                           cardLine.arg(R"({"card":"QCheckBox","pageMapId":"b"})"), destroyedLine.arg(2)};
}

void PluginHostTest::cards()
{
    QFETCH(QStringList, requests);
    QFETCH(QStringList, expected);

    // Runs each row twice, without and with --card-png, so saving pictures must leave the reply
    // lines unchanged.
    for (bool savePictures : {false, true}) {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString pictures = dir.filePath("cards");
        QStringList arguments{"--plugin", FAKE_CARD_PLUGIN};
        if (savePictures)
            arguments << "--card-png" << pictures;
        const ProgramRun run = ProgramRun().run(arguments + requests);
        QVERIFY(run.exitedNormally());
        QCOMPARE(run.exitCode(), 0);
        QCOMPARE(run.lines(), expected);
        if (!savePictures)
            continue;

        // One picture per card, named after the request's number.
        QStringList expectedFiles;
        // Pictures are numbered from 1 by request position, counting requests without a card. In
        // the last row the cards are 2.png and 4.png, while 1, 3 and 5 have none.
        for (int n = 1; n <= expected.size(); ++n) {
            if (!parseLine(expected.at(n - 1)).value("card").isObject())
                continue;
            const QString name = QStringLiteral("%1.png").arg(n);
            expectedFiles << name;
            const QImage image(QDir(pictures).filePath(name));
            QVERIFY2(!image.isNull(), qPrintable(name));
            // Samples every other pixel in both directions. More than one colour means something
            // was painted rather than left as a blank fill.
            QSet<QRgb> colours;
            for (int y = 0; y < image.height(); y += 2) {
                for (int x = 0; x < image.width(); x += 2)
                    colours.insert(image.pixel(x, y));
            }
            QVERIFY2(colours.size() > 1, "the card was drawn");
        }
        // No other files may exist: only requests that returned a card leave a picture.
        QCOMPARE(QDir(pictures).entryList(QDir::Files, QDir::Name), expectedFiles);
    }
}

void PluginHostTest::realCardsInBothThreadModes_data()
{
    QTest::addColumn<QStringList>("mode");
    QTest::newRow("service on its own thread, as the plug-in asks") << QStringList();
    QTest::newRow("everything on the GUI thread") << QStringList{"--same-thread"};
}

// The six bare SET targets that carry a card, through the real plug-in: the
// card reaches the host in both modes and is drawn.
void PluginHostTest::realCardsInBothThreadModes()
{
    QFETCH(QStringList, mode);
    // Each pair is the object/normValue sent in the request and the widget class expected under
    // the reply's "card".
    const QList<QPair<QString, QString>> targets{{"volume", "ControlCenterSpeakerWidget"},
                                                 {"inputvolume", "ccMicrophoneWidget"},
                                                 {"brightness", "ControlCenterDsBrightnessWidget"},
                                                 {"WIFI", "ControlCenterWifiWidget"},
                                                 {"bluetooth", "ControlCenterBluetoothWidget"},
                                                 {"ECO PRO", "ControlCenterPowerSaverWidget"}};
    QStringList requests;
    for (const auto &target : targets)
        requests << request("SET", target.first, target.first);
    // A request without a card in between, and the first one again.
    requests << request("QUERY", "cpu", "CPU") << requests.first();

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pictures = dir.filePath("cards");
    const ProgramRun run = ProgramRun().run(
            QStringList{"--backend", "simulated", "--state", dir.filePath("state.json"), "--card-png", pictures} + mode
            + requests);
    QVERIFY(run.exitedNormally());
    QCOMPARE(run.exitCode(), 0);
    QCOMPARE(run.lines().size(), requests.size());
    // Nothing said about a card (the names of the log categories, which Qt's
    // message pattern puts before each line, aside).
    QString said = run.errors();
    // Strips a leading "vestra.<category>: " from each line, so a category name containing "card"
    // is not mistaken for a message about a card.
    said.remove(QRegularExpression(QStringLiteral("^vestra\\.[\\w.]+: "), QRegularExpression::MultilineOption));
    QVERIFY2(!said.contains("card"), qPrintable(run.errors()));
    for (int i = 0; i < requests.size(); ++i) {
        const QJsonObject reply = parseLine(run.lines().at(i));
        // With six targets, i == 6 is the QUERY. i % 7 maps index 7 back to 0, so the repeated
        // request is checked against volume; index 6 never reads its empty pair.
        const bool withCard = i != targets.size();
        const QString target = targets.value(i % (targets.size() + 1)).first;
        QCOMPARE(reply.value("code").toInt(-1), 0);
        QCOMPARE(reply.value("messageType").toInt(), withCard ? 11 : 3);
        // Picture names use 1-based request numbers, so the QUERY must leave no 7.png.
        const QString picture = QDir(pictures).filePath(QStringLiteral("%1.png").arg(i + 1));
        QCOMPARE(QFile::exists(picture), withCard);
        if (!withCard) {
            QVERIFY(reply.value("card").isNull());
            continue;
        }
        const QJsonObject card = reply.value("card").toObject();
        QCOMPARE(card.value("card").toString(), targets.value(i % (targets.size() + 1)).second);
        QCOMPARE(card.value("pageMapId").toString(), "/controlCenter/ModulePageMapping/" + target);
        QVERIFY(!QImage(picture).isNull());
    }
}

void PluginHostTest::withoutTheCardsModule_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QStringList>("mode");
    QTest::addColumn<QString>("logged");

    // A path that cannot exist, so loading fails the same way on the worker thread and on the GUI
    // thread.
    const QString missing = QStringLiteral("/nonexistent/libcontrol-center-cards.so");
    QTest::newRow("missing, worker thread") << missing << QStringList() << "Cannot load the cards module " + missing;
    QTest::newRow("missing, GUI thread") << missing << QStringList{"--same-thread"}
                                         << "Cannot load the cards module " + missing;
    QTest::newRow("not a library") << QStringLiteral(SAMPLE_REQUESTS) << QStringList()
                                   << QStringLiteral("Cannot load the cards module " SAMPLE_REQUESTS);
    // A real library lacking the cards entry point, and NullCardHostModule, whose entry point
    // returns null. Each case must be logged with its own message.
    QTest::newRow("no entry point") << QStringLiteral(FAKE_CARD_PLUGIN) << QStringList()
                                    << QStringLiteral("The cards module " FAKE_CARD_PLUGIN " has no entry point");
    QTest::newRow("entry point returns null")
            << QStringLiteral(NULL_CARD_HOST_MODULE) << QStringList()
            << QStringLiteral("The cards module " NULL_CARD_HOST_MODULE " made no card host");

    // Files the loader must not be given: the host would die of SIGBUS on
    // the one cut short and wait for ever on the FIFO.
    if (!moduleFiles) {
        // Created once and held by the test object, so the files still exist when the rows run
        // after this function returns.
        moduleFiles = std::make_unique<QTemporaryDir>();
        QVERIFY(moduleFiles->isValid());
        QFile whole(QStringLiteral(CARDS_MODULE));
        QVERIFY(whole.open(QIODevice::ReadOnly));
        QFile cut(moduleFiles->filePath("cut.so"));
        QVERIFY(cut.open(QIODevice::WriteOnly));
        // Within its loadable segments: half the file may keep them all,
        // debugging information follows them.
        QVERIFY(cut.write(whole.read(16384)) == 16384);
        // A FIFO named like a library. Opening it for reading would block until a writer came,
        // which is why the host must report it rather than load it.
        QVERIFY(::mkfifo(QFile::encodeName(moduleFiles->filePath("fifo.so")).constData(), 0644) == 0);
    }
    const QString cut = moduleFiles->filePath("cut.so");
    const QString fifo = moduleFiles->filePath("fifo.so");
    // The expected text stops at "(cut short", so only this prefix of the host's message is
    // checked.
    QTest::newRow("cut short") << cut << QStringList() << "Cannot load the cards module " + cut + " (cut short";
    QTest::newRow("cut short, GUI thread") << cut << QStringList{"--same-thread"}
                                           << "Cannot load the cards module " + cut + " (cut short";
    QTest::newRow("a FIFO") << fifo << QStringList()
                            << "Cannot load the cards module " + fifo + " (not a regular file but a FIFO)";
}

// The cards are a module of their own: without it every reply is a text
// reply, once logged, and the requests are carried out as ever.
void PluginHostTest::withoutTheCardsModule()
{
    QFETCH(QString, module);
    QFETCH(QStringList, mode);
    QFETCH(QString, logged);

    // The host takes the cards module path from this variable. The scope guard removes it even
    // when a check returns early, so later tests get the default module.
    qputenv("VESTRA_CONTROL_CENTER_CARDS_MODULE", module.toLocal8Bit());
    auto unset = qScopeGuard([] { qunsetenv("VESTRA_CONTROL_CENTER_CARDS_MODULE"); });
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A SET without a card, a SET that would carry a card, and a QUERY. All three must still
    // succeed as text replies.
    const QStringList requests{request("SET", "无线网络", "WIFI", "off"), request("SET", "volume", "volume"),
                               request("QUERY", "cpu", "CPU")};
    const ProgramRun run = ProgramRun().run(QStringList{"--backend", "simulated", "--state", dir.filePath("state.json"),
                                                        "--card-png", dir.filePath("cards")}
                                            + mode + requests);
    QVERIFY(run.exitedNormally());
    QCOMPARE(run.exitCode(), 0);
    QCOMPARE(run.lines().size(), requests.size());
    for (const QString &line : run.lines()) {
        const QJsonObject reply = parseLine(line);
        QCOMPARE(reply.value("code").toInt(-1), 0);
        QCOMPARE(reply.value("messageType").toInt(), 3);
        QVERIFY(reply.value("card").isNull());
    }
    // Logged exactly once for the whole run, not once per request.
    QCOMPARE(run.errors().count(logged), 1);
    // No request waited for a card that could not come.
    QVERIFY2(!run.errors().contains("did not build the card"), qPrintable(run.errors()));
    // The picture directory may be missing or empty, but it must hold no picture.
    QVERIFY(!QDir(dir.filePath("cards")).exists() || QDir(dir.filePath("cards")).isEmpty());
}

void PluginHostTest::relativePluginPath()
{
    // Taken from the working directory, not from Qt's library paths.
    const QFileInfo plugin(QStringLiteral(FAKE_CARD_PLUGIN));
    // The working directory is the plug-in's own and only its file name is passed. "destroyed"
    // then shows that the fake plug-in was loaded from there.
    const ProgramRun run =
            ProgramRun().workingDirectory(plugin.absolutePath()).run({"--plugin", plugin.fileName(), "destroyed"});
    QVERIFY(run.exitedNormally());
    QCOMPARE(run.exitCode(), 0);
    QCOMPARE(run.lines(), QStringList{R"({"result":0,"code":0,"displayText":"0","ttsText":"0","messageType":3,"card":null})"});
}

void PluginHostTest::unusablePlugin_data()
{
    QTest::addColumn<QString>("plugin");

    // A missing file, a text file, and a real Qt plug-in that does not implement the service
    // interface.
    QTest::newRow("no such file") << QDir::temp().filePath("no-such-dir/libnothing.so");
    QTest::newRow("not a library") << QStringLiteral(SAMPLE_REQUESTS);
    QTest::newRow("a Qt plug-in of another interface")
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
            << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/imageformats/libqsvg.so");
#else
            << QLibraryInfo::location(QLibraryInfo::PluginsPath) + QStringLiteral("/imageformats/libqsvg.so");
#endif
}

void PluginHostTest::unusablePlugin()
{
    QFETCH(QString, plugin);
    // Without this check, a missing SVG plug-in would make the row pass only because the file does
    // not exist.
    if (plugin.endsWith("libqsvg.so"))
        QVERIFY2(QFile::exists(plugin), "the SVG image plug-in of Qt is installed");

    // Exit status 2 means the plug-in is unusable: no request is answered, and the message starts
    // with "plugin-host: " and names the path.
    const ProgramRun run = ProgramRun().expectedExitCode(2).run({"--plugin", plugin, unknownIntent});
    QVERIFY(run.exitedNormally());
    QCOMPARE(run.exitCode(), 2);
    QVERIFY(run.lines().isEmpty());
    QVERIFY2(run.errors().contains("plugin-host: ") && run.errors().contains(plugin), qPrintable(run.errors()));
}

void PluginHostTest::displayEnvironment_data()
{
    QTest::addColumn<QStringList>("variables"); // NAME=value, or NAME= to leave it unset
    QTest::addColumn<bool>("show");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("said"); // on standard error

    // No compositor and no X server answer there.
    const QString noWayland = QStringLiteral("WAYLAND_DISPLAY=vestra-test-no-compositor");
    const QString noX = QStringLiteral("DISPLAY=:9987");
    const QString unsetX = QStringLiteral("DISPLAY=");
    const QString unsetWayland = QStringLiteral("WAYLAND_DISPLAY=");
    // Rows without --show expect exit 0 and an empty "said", which any error text contains.
    QTest::newRow("no display") << QStringList{unsetX, unsetWayland} << false << 0 << QString();
    QTest::newRow("only a Wayland display") << QStringList{unsetX, noWayland} << false << 0 << QString();
    QTest::newRow("X display that does not answer")
        << QStringList{noX, unsetWayland} << false << 0 << "drawing cards off screen";
    QTest::newRow("--show without a display")
        << QStringList{unsetX, unsetWayland} << true << 4 << "neither DISPLAY nor WAYLAND_DISPLAY is set";
    // Whether or not Qt's Wayland plug-in is installed here, there is no
    // compositor to show on.
    QTest::newRow("--show with only a Wayland display") << QStringList{unsetX, noWayland} << true << 4 << "plugin-host: ";
    QTest::newRow("--show on an X display that does not answer")
        << QStringList{noX, unsetWayland} << true << 4 << "Qt cannot use the display platform";
    // Nothing could close a window there: the host would wait for ever.
    QTest::newRow("--show on the offscreen platform")
        << QStringList{unsetWayland, QStringLiteral("QT_QPA_PLATFORM=offscreen")} << true << 4
        << "--show needs a display that can show a window, but Qt's platform \"offscreen\" has none";
    QTest::newRow("--show on the minimal platform")
        << QStringList{unsetWayland, QStringLiteral("QT_QPA_PLATFORM=minimal")} << true << 4
        << "Qt's platform \"minimal\" has none";
    QTest::newRow("a platform named that does not exist")
        << QStringList{unsetX, unsetWayland, QStringLiteral("QT_QPA_PLATFORM=vestra-none")} << false << 4
        << "Qt cannot use the display platform";
}

// The host never aborts on its environment: without --show it draws off
// screen whatever displays there are; for --show it says what is missing
// and exits with status 4.
void PluginHostTest::displayEnvironment()
{
    QFETCH(QStringList, variables);
    QFETCH(bool, show);
    QFETCH(int, exitCode);
    QFETCH(QString, said);

    // QT_QPA_PLATFORM is removed first, so only rows that name a platform set one.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    for (const QString &variable : variables) {
        const QString name = variable.section(QLatin1Char('='), 0, 0);
        const QString value = variable.section(QLatin1Char('='), 1);
        // "NAME=" with nothing after '=' removes the variable rather than setting it to an empty
        // value.
        if (value.isEmpty())
            environment.remove(name);
        else
            environment.insert(name, value);
    }
    QStringList arguments;
    if (show)
        arguments << QStringLiteral("--show");
    const ProgramRun run = ProgramRun().environment(environment).expectedExitCode(exitCode).run(arguments << unknownIntent);
    QVERIFY(run.finished());
    const QString errors = run.errors();
    QVERIFY2(run.exitStatus() == QProcess::NormalExit, qPrintable(errors));
    QCOMPARE(run.exitCode(), exitCode);
    // A run that ends with status 4 writes no reply line. One that ends with 0 answers the unknown
    // intent as usual.
    QCOMPARE(run.lines(), exitCode == 0 ? QStringList{unsupportedLine} : QStringList());
    QVERIFY2(errors.contains(said), qPrintable(errors));
}

// The manual page (debian/plugin-host.1) has an entry for every option that
// --help lists.
void PluginHostTest::manualListsEveryOption()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets --help run without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const ProgramRun run = ProgramRun().environment(environment).run({QStringLiteral("--help")});
    QVERIFY(run.endedAsExpected());
    const QString help = run.output();
    QStringList options;
    // Captures the long name from lines with two spaces, an optional "-x, " short form, then
    // "--name". With "  -h, --help" it captures help.
    const QRegularExpression optionPattern(QStringLiteral("^  (?:-\\w, )?--([\\w-]+)"), QRegularExpression::MultilineOption);
    for (auto it = optionPattern.globalMatch(help); it.hasNext();)
        options << it.next().captured(1);
    // A lower bound, so a change in the help layout that matches nothing fails instead of passing
    // with no options.
    QVERIFY2(options.size() >= 12, qPrintable(help));

    QFile manual(QStringLiteral(MANUAL_PAGE));
    QVERIFY(manual.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(manual.readAll());
    // An entry: a ".TP" line, then the option in bold on the next line.
    for (const QString &option : qAsConst(options)) {
        // The page escapes dashes as "\-", so card-png is searched for as \-\-card\-png.
        const QString escaped = QStringLiteral("\\-\\-") + QString(option).replace(QLatin1Char('-'), QStringLiteral("\\-"));
        // Accepts .B, .BI or .BR. The lookahead rejects a longer option that merely starts with
        // this one: \-\-card followed by \-png does not count as an entry for --card.
        const QRegularExpression entry(QStringLiteral("^\\.TP\n\\.B[IR]? [^\n]*") + QRegularExpression::escape(escaped)
                                               + QStringLiteral("(?![\\w\\\\])"),
                                       QRegularExpression::MultilineOption);
        QVERIFY2(entry.match(page).hasMatch(), qPrintable(QStringLiteral("no entry for --") + option));
    }
}

QTEST_GUILESS_MAIN(PluginHostTest)
#include "tst_pluginhost.moc"
