// SPDX-License-Identifier: MIT
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// scripts/demo.sh as a newcomer runs it (here on this build, without a
// display and without building again): one readable block per sample request
// and sentence, the pictures of the cards and the log file it names.
namespace {

int nonBlankLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    int count = 0;
    for (const QByteArray &line : file.readAll().split('\n'))
        count += line.trimmed().isEmpty() ? 0 : 1;
    return count;
}

} // namespace

class DemoTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void transcript();
};

void DemoTest::transcript()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("demo"));

    QProcess demo;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("BUILD_DIR"), QStringLiteral(DEMO_BUILD_DIR));
    environment.insert(QStringLiteral("DEMO_DIR"), out);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    demo.setProcessEnvironment(environment);
    demo.start(QStringLiteral("sh"), {QStringLiteral(DEMO_SCRIPT), QStringLiteral("--no-build")});
    QVERIFY(demo.waitForStarted());
    demo.closeWriteChannel();
    // Only a guard against a hang.
    QVERIFY(demo.waitForFinished(240000));
    const QString output = QString::fromUtf8(demo.readAllStandardOutput());
    const QString errors = QString::fromUtf8(demo.readAllStandardError());
    QVERIFY2(demo.exitStatus() == QProcess::NormalExit && demo.exitCode() == 0, qPrintable(errors));

    // Two parts, each with its blocks numbered from 1.
    const int requests = nonBlankLines(QStringLiteral(SAMPLE_REQUESTS));
    const int sentences = nonBlankLines(QStringLiteral(SAMPLE_SENTENCES));
    QVERIFY(requests > 0 && sentences > 0);
    const int sentencePart = output.indexOf(QStringLiteral("Sample sentences"));
    QVERIFY2(output.startsWith(QStringLiteral("Sample requests")) && sentencePart > 0, qPrintable(output));
    const QRegularExpression blockStart(QStringLiteral("^\\[(\\d+)\\] "), QRegularExpression::MultilineOption);
    QList<int> requestBlocks, sentenceBlocks;
    for (auto it = blockStart.globalMatch(output); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        (match.capturedStart() < sentencePart ? requestBlocks : sentenceBlocks).append(match.captured(1).toInt());
    }
    QList<int> expectedRequests, expectedSentences;
    for (int n = 1; n <= requests; ++n)
        expectedRequests.append(n);
    for (int n = 1; n <= sentences; ++n)
        expectedSentences.append(n);
    QCOMPARE(requestBlocks, expectedRequests);
    QCOMPARE(sentenceBlocks, expectedSentences);

    // Each block says what was asked and what came back.
    const QStringList blocks = output.split(QStringLiteral("\n\n"));
    int cards = 0;
    for (const QString &block : blocks) {
        if (!blockStart.match(block).hasMatch())
            continue;
        QVERIFY2(block.contains(QStringLiteral("\n    reply    ")) && block.contains(QStringLiteral("\n    result   ")),
                 qPrintable(block));
        if (!block.contains(QStringLiteral("\n    card     ")))
            continue;
        ++cards;
        const QRegularExpressionMatch picture =
                QRegularExpression(QStringLiteral("\n    picture  (\\S+)$")).match(block);
        QVERIFY2(picture.hasMatch(), qPrintable(block));
        QVERIFY2(picture.captured(1).startsWith(out + QLatin1Char('/')), qPrintable(block));
        QVERIFY2(!QImage(picture.captured(1)).isNull(), qPrintable(block));
    }
    QVERIFY2(cards >= 2, "the sample requests and sentences bring cards");

    // A text that is no request gets no answer: the reply the service left
    // from the request before is not printed as one.
    int notRequests = 0;
    for (const QString &block : blocks) {
        if (!block.contains(QStringLiteral("] not a JSON request: ")))
            continue;
        ++notRequests;
        QVERIFY2(block.contains(QStringLiteral("\n    reply    not handled: the reply is left as it was\n")),
                 qPrintable(block));
    }
    QVERIFY2(notRequests > 0, "the sample requests hold a text that is no request");
    QCOMPARE(QDir(out + QStringLiteral("/request-cards")).entryList(QDir::Files).size()
                     + QDir(out + QStringLiteral("/sentence-cards")).entryList(QDir::Files).size(),
             cards);

    // The log lines are in the file the demo names, not among the blocks.
    const QString logPath = out + QStringLiteral("/plugin-host.log");
    QVERIFY2(output.contains(QStringLiteral("Log lines:     ") + logPath), qPrintable(output));
    QFile log(logPath);
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QStringList logLines = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(!logLines.isEmpty());
    for (const QString &line : logLines)
        QVERIFY2(!output.contains(line), qPrintable(line));
    QVERIFY(output.contains(QStringLiteral("Try your own sentence:")));
    // The host of the build tree finds its configuration by itself: nothing
    // the user is told to type moves where the desktop's settings are read.
    QVERIFY2(!output.contains(QStringLiteral("XDG_CONFIG_HOME")), qPrintable(output));
}

QTEST_GUILESS_MAIN(DemoTest)
#include "tst_demo.moc"
