// SPDX-License-Identifier: MIT
#include "ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

// plugin-host with sentences in place of requests (--say), the request it
// built (--show-request), the readable output (--pretty) and speech
// (--speak), run as its own process on the built plug-in and the simulated
// system.
namespace {

// Returns an empty object for a file that cannot be opened or holds no JSON object.
QJsonObject readJson(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Malformed text or a non-object gives an empty object, which lets a comparison fail instead of
// crashing.
QJsonObject parse(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

// True only if the file opens, every byte is written and the permissions are set; a short write
// counts as failure.
bool writeFile(const QString &path, const QByteArray &content, QFileDevice::Permissions permissions)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.setPermissions(permissions);
}

// A stand-in espeak-ng that writes its arguments, one a line, to the file
// named in FAKE_ESPEAK_LOG, each call ended by a line "--end--".
const QByteArray fakeEspeak = "#!/bin/sh\n"
                              "for argument in \"$@\"; do printf '%s\\n' \"$argument\"; done >> \"$FAKE_ESPEAK_LOG\"\n"
                              "printf '%s\\n' --end-- >> \"$FAKE_ESPEAK_LOG\"\n";

} // namespace

class HostSayTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sentenceDoesWhatItsRequestDoes_data();
    void sentenceDoesWhatItsRequestDoes();
    void showRequestPrintsTheBuiltRequest();
    void sentencesFromStandardInput();
    void refusedSentenceReachesNoPlugin_data();
    void refusedSentenceReachesNoPlugin();
    void prettyBlocks();
    void speakWithoutMarksInMandarin();
    void speakWithoutEspeak();
};

void HostSayTest::sentenceDoesWhatItsRequestDoes_data()
{
    // Each row pairs a sentence with the hand-written JSON request it must behave like; the slots
    // keep the words as said in value and the normalised form in normValue, for example 百分之三十 with
    // normValue 30.
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("request");

    QTest::newRow("volume to a percentage")
            << "把音量调到百分之三十"
            << R"({"intent":{"semantic":[{"intent":"SET","slots":[{"name":"object","value":"音量","normValue":"volume"},{"name":"insType","value":"调到","normValue":"switch"},{"name":"ratio","value":"百分之三十","normValue":"30"}]}]}})";
    QTest::newRow("microphone muted by 关掉")
            << "关掉麦克风音量"
            << R"({"intent":{"semantic":[{"intent":"SET","slots":[{"name":"device","value":"麦克风","normValue":"microphone"},{"name":"object","value":"音量","normValue":"volume"},{"name":"insType","value":"关掉","normValue":"off"}]}]}})";
    QTest::newRow("screen brightness to the maximum")
            << "把屏幕亮度调到最大"
            << R"({"intent":{"semantic":[{"intent":"SET","slots":[{"name":"device","value":"屏幕","normValue":"display"},{"name":"object","value":"亮度","normValue":"brightness"},{"name":"insType","value":"调到","normValue":"switch"},{"name":"limit","value":"最大","normValue":"max"}]}]}})";
    QTest::newRow("Wi-Fi off")
            << "请关闭无线网络"
            << R"({"intent":{"semantic":[{"intent":"SET","slots":[{"name":"object","value":"无线网络","normValue":"WIFI"},{"name":"insType","value":"关闭","normValue":"off"}]}]}})";
    QTest::newRow("caps lock on")
            << "打开大写锁定"
            << R"({"intent":{"semantic":[{"intent":"SET","slots":[{"name":"object","value":"大写锁定","normValue":"capsLocker"},{"name":"insType","value":"打开","normValue":"on"}]}]}})";
    QTest::newRow("a settings page")
            << "打开壁纸设置"
            << R"({"intent":{"semantic":[{"intent":"QUERY","slots":[{"name":"object","value":"壁纸","normValue":"wallpaper"}]}]}})";
    QTest::newRow("a question")
            << "内存是多少"
            << R"({"intent":{"semantic":[{"intent":"QUERY","slots":[{"name":"object","value":"内存","normValue":"RAM"}]}]}})";
}

void HostSayTest::sentenceDoesWhatItsRequestDoes()
{
    QFETCH(QString, sentence);
    QFETCH(QString, request);

    // Neither state file exists before its run, so the two runs start alike and their final files
    // can be compared.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString saidState = dir.filePath(QStringLiteral("said.json"));
    const QString sentState = dir.filePath(QStringLiteral("sent.json"));
    const ProgramRun said = ProgramRun().run({"--backend", "simulated", "--state", saidState, "--say", sentence});
    const ProgramRun sent = ProgramRun().run({"--backend", "simulated", "--state", sentState, request});
    QVERIFY(said.exitedNormally() && sent.exitedNormally());
    QCOMPARE(said.exitCode(), 0);
    QCOMPARE(sent.exitCode(), 0);

    // The hand-written request is carried out; the sentence does the same.
    QCOMPARE(sent.lines().size(), 1);
    QCOMPARE(parse(sent.lines().first()).value(QStringLiteral("result")).toInt(-1), 0);
    QCOMPARE(said.lines(), sent.lines());
    // The state files hold the system after each run, calls included, so equal files mean the
    // sentence did the same work as the request.
    QCOMPARE(readJson(saidState), readJson(sentState));
}

void HostSayTest::showRequestPrintsTheBuiltRequest()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const ProgramRun run = ProgramRun().run({"--backend", "simulated", "--state", dir.filePath(QStringLiteral("state.json")),
                                             "--say", "--show-request", "把亮度调高百分之十"});
    QVERIFY(run.exitedNormally());
    QCOMPARE(run.exitCode(), 0);
    // With --show-request the built request comes on the first line and the reply on the second.
    QCOMPARE(run.lines().size(), 2);
    const QJsonObject expected = parse(QStringLiteral(
            R"({"intent":{"semantic":[{"intent":"SET","slots":[)"
            R"({"name":"object","value":"亮度","normValue":"brightness"},)"
            R"({"name":"insType","value":"调高","normValue":"increase"},)"
            R"({"name":"ratio","value":"百分之十","normValue":"10"}]}]}})"));
    // parse gives an empty object on bad JSON, so this catches a slip in the literal that would
    // make the comparison below meaningless.
    QVERIFY(!expected.isEmpty());
    QCOMPARE(parse(run.lines().at(0)), expected);
    const QJsonObject reply = parse(run.lines().at(1));
    // 百分之十 travels as normValue 10 in the request and as the same words in the reply, and the card
    // opens the brightness page.
    QCOMPARE(reply.value(QStringLiteral("displayText")).toString(), QStringLiteral("好的，已为您把亮度调高百分之十。"));
    QCOMPARE(reply.value(QStringLiteral("card")).toObject().value(QStringLiteral("pageMapId")).toString(),
             QStringLiteral("/controlCenter/ModulePageMapping/brightness"));
}

void HostSayTest::sentencesFromStandardInput()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString state = dir.filePath(QStringLiteral("state.json"));
    // Five lines: the empty and whitespace-only ones give neither reply nor error, and the
    // trailing carriage return of the CRLF line is not part of the quoted sentence, which leaves
    // three sentences, one of them not understood.
    const QByteArray input = QStringLiteral("把音量调高\n\n   \n今天天气怎么样\r\n关闭蓝牙\n").toUtf8();
    const ProgramRun run =
            ProgramRun().input(input).expectedExitCode(3).run({"--backend", "simulated", "--state", state, "--say"});
    QVERIFY(run.exitedNormally());

    // The sentence it cannot understand is told about and skipped; the
    // others are carried out, and the exit status tells that one was not.
    QCOMPARE(run.exitCode(), 3);
    // Only the two understood sentences reply, in input order.
    QCOMPARE(run.lines().size(), 2);
    QCOMPARE(parse(run.lines().at(0)).value(QStringLiteral("displayText")).toString(),
             QStringLiteral("好的，已为您把音量调高。"));
    QCOMPARE(parse(run.lines().at(1)).value(QStringLiteral("displayText")).toString(),
             QStringLiteral("好的，已为您关闭蓝牙"));
    QVERIFY2(run.errors().contains(QStringLiteral("plugin-host: cannot understand \"今天天气怎么样\": unknown words")),
             qPrintable(run.errors()));
    const QJsonObject stored = readJson(state);
    // Raising the volume from the simulated start leaves 0.55, the same value the intent tests
    // expect for a default step.
    QCOMPARE(stored.value(QStringLiteral("speaker")).toObject().value(QStringLiteral("volume")).toDouble(), 0.55);
    QCOMPARE(stored.value(QStringLiteral("bluetooth")), QJsonValue(false));
}

void HostSayTest::refusedSentenceReachesNoPlugin_data()
{
    // Raw bytes, so the 10 MB row can be fed on standard input unchanged.
    QTest::addColumn<QByteArray>("sentence");
    // Given on standard input rather than as an argument (which the system
    // limits to 128 KiB).
    QTest::addColumn<bool>("fromInput");
    QTest::addColumn<QString>("error");

    QTest::newRow("an unknown word") << QStringLiteral("不要打开蓝牙").toUtf8() << false
                                     << QStringLiteral("cannot understand \"不要打开蓝牙\": unknown words \"不要\"");
    QTest::newRow("负五") << QStringLiteral("音量调到负五").toUtf8() << false
                        << QStringLiteral("cannot understand \"音量调到负五\": unknown words \"负\"");
    // Negative amounts are refused with the range 0 to 150 whether written bare, as a percentage
    // or as the size of a decrease; 负五 in words is instead refused as an unknown word.
    QTest::newRow("a volume to -5") << QStringLiteral("音量调到-5").toUtf8() << false
                                    << QStringLiteral("cannot understand \"音量调到-5\": the amount \"-5\" is not between 0 and 150");
    QTest::newRow("the brightness to -10%")
        << QStringLiteral("亮度调到-10%").toUtf8() << false
        << QStringLiteral("cannot understand \"亮度调到-10%\": the amount \"-10%\" is not between 0 and 150");
    QTest::newRow("a volume lowered by -5")
        << QStringLiteral("音量调低-5").toUtf8() << false
        << QStringLiteral("cannot understand \"音量调低-5\": the amount \"-5\" is not between 0 and 150");

    // 10 MB of words it does not know: refused unread, and only the
    // beginning of it is told.
    const QByteArray tenMegabytes(10 * 1000 * 1000, 'x');
    // The sentence is 4 + 10,000,000 = 10,000,004 characters and, at three UTF-8 bytes per Chinese
    // character, 10,000,012 bytes, far above the 1,048,576-byte limit; the message quotes only its
    // first 200 characters, the four Chinese ones and 196 x.
    QTest::newRow("a sentence of 10 MB")
        << QByteArray("音量调到" + tenMegabytes) << true
        << QStringLiteral("cannot understand \"音量调到") + QString(196, QLatin1Char('x'))
            + QStringLiteral("\"... (10000004 characters): it is longer than 1048576 bytes");
}

void HostSayTest::refusedSentenceReachesNoPlugin()
{
    QFETCH(QByteArray, sentence);
    QFETCH(bool, fromInput);
    QFETCH(QString, error);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString state = dir.filePath(QStringLiteral("state.json"));
    QStringList arguments{"--backend", "simulated", "--state", state, "--say"};
    // Short sentences go as the last argument; the long one goes on standard input, ended by a
    // newline as a line would be.
    if (!fromInput)
        arguments << QString::fromUtf8(sentence);
    const ProgramRun run =
            ProgramRun().input(fromInput ? sentence + '\n' : QByteArray()).expectedExitCode(3).run(arguments);
    QVERIFY(run.exitedNormally());
    QCOMPARE(run.exitCode(), 3);
    // Refused sentences give no reply line; the only trace is on standard error.
    QVERIFY(run.lines().isEmpty());
    // The message must stand as a whole line, prefixed with the program name and ended by a
    // newline; the failure print is cut to 2000 characters.
    QVERIFY2(run.errors().contains(QStringLiteral("plugin-host: ") + error + QLatin1Char('\n')),
             qPrintable(run.errors().left(2000)));
    // A long sentence is told by its beginning only.
    QVERIFY2(run.errors().size() < 2000, qPrintable(QString::number(run.errors().size())));
    // Nothing reached the system.
    const QJsonObject stored = readJson(state);
    QVERIFY(stored.value(QStringLiteral("calls")).toArray().isEmpty());
    QVERIFY(stored.value(QStringLiteral("speaker")).toObject().value(QStringLiteral("volume")) != QJsonValue(0.05));
}

void HostSayTest::prettyBlocks()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString cards = dir.filePath(QStringLiteral("cards"));
    // Two sentences with --pretty and --card-png: only the volume reply has a card, so only one
    // picture is expected.
    const ProgramRun run = ProgramRun().run({"--backend", "simulated", "--state", dir.filePath(QStringLiteral("state.json")),
                                             "--pretty", "--card-png", cards, "--say", "把音量调高", "内存是多少"});
    QVERIFY(run.exitedNormally());
    QCOMPARE(run.exitCode(), 0);

    const QString picture = QDir(cards).filePath(QStringLiteral("1.png"));
    // Each block starts with [n], the intent and its slots as name, said words and normalised form
    // in brackets, joined by ·; the fields below are indented four spaces with labels padded to
    // nine characters, and a blank line ends every block, the last included.
    const QString expected = QStringLiteral("[1] SET · object 音量 (volume) · insType 调高 (increase)\n"
                                            "    reply    好的，已为您把音量调高。\n"
                                            "    result   0\n"
                                            "    card     ControlCenterSpeakerWidget, page /controlCenter/ModulePageMapping/volume\n"
                                            "    picture  ")
            + picture
            + QStringLiteral("\n\n"
                             "[2] QUERY · object 内存 (RAM)\n"
                             "    reply    您的内存为：16GB。\n"
                             "    result   0\n\n");
    // The comparison covers the whole output, so any extra line, such as a log line, fails it.
    QCOMPARE(run.output(), expected);
    QVERIFY(!QImage(picture).isNull());
    // The picture is named after its block number, and the block without a card leaves no file.
    QCOMPARE(QDir(cards).entryList(QDir::Files), QStringList{QStringLiteral("1.png")});
}

void HostSayTest::speakWithoutMarksInMandarin()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString bin = dir.filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(bin));
    // The script is made executable for its owner only, which is enough for a plugin-host started
    // by the same user.
    QVERIFY(writeFile(QDir(bin).filePath(QStringLiteral("espeak-ng")), fakeEspeak,
                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const QString log = dir.filePath(QStringLiteral("espeak.log"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The fake directory comes first on PATH, so it is chosen over any espeak-ng installed on the
    // machine.
    environment.insert(QStringLiteral("PATH"), bin + QLatin1Char(':') + environment.value(QStringLiteral("PATH")));
    environment.insert(QStringLiteral("FAKE_ESPEAK_LOG"), log);

    const ProgramRun run = ProgramRun().environment(environment).run(
            {"--backend", "simulated", "--state", dir.filePath(QStringLiteral("state.json")), "--speak", "--say", "把音量调高",
             "打开蓝牙", "CPU是什么"});
    QVERIFY(run.exitedNormally());
    QCOMPARE(run.exitCode(), 0);
    // The replies are printed as ever.
    QCOMPARE(run.lines().size(), 3);
    // The printed ttsText keeps the mark [=tiao2], while the expected speech below has it removed.
    QCOMPARE(parse(run.lines().at(0)).value(QStringLiteral("ttsText")).toString(),
             QStringLiteral("好的，已为您把音量调[=tiao2]高。"));

    QFile file(log);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Splitting on the end marker with SkipEmptyParts gives one entry per call, dropping the empty
    // text after the last marker.
    const QStringList calls = QString::fromUtf8(file.readAll()).split(QStringLiteral("--end--\n"), Qt::SkipEmptyParts);
    // Every call selects the cmn voice and puts -- before the text, which ends the options so the
    // sentence cannot be taken as one.
    const QStringList expected{
        QStringLiteral("-v\ncmn\n--\n好的，已为您把音量调高。\n"),
        QStringLiteral("-v\ncmn\n--\n好的，已为您打开蓝牙\n"),
        QStringLiteral("-v\ncmn\n--\n已为您获取CPU信息，请查看。\n"),
    };
    QCOMPARE(calls, expected);
}

void HostSayTest::speakWithoutEspeak()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString emptyBin = dir.filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(emptyBin));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // PATH holds only an empty directory, so no espeak-ng can be found.
    environment.insert(QStringLiteral("PATH"), emptyBin);

    const ProgramRun run = ProgramRun().environment(environment).run(
            {"--backend", "simulated", "--state", dir.filePath(QStringLiteral("state.json")), "--speak", "--say", "把音量调高",
             "打开蓝牙"});
    QVERIFY(run.exitedNormally());
    QCOMPARE(run.exitCode(), 0);
    // Both replies still print and the exit code stays 0: missing speech does not fail the
    // requests.
    QCOMPARE(run.lines().size(), 2);
    QCOMPARE(parse(run.lines().at(1)).value(QStringLiteral("displayText")).toString(), QStringLiteral("好的，已为您打开蓝牙"));
    // Told once, not per reply.
    QCOMPARE(run.errors().count(QStringLiteral("plugin-host: cannot speak: espeak-ng is not installed")), 1);
}

QTEST_GUILESS_MAIN(HostSayTest)
#include "tst_hostsay.moc"
