// SPDX-License-Identifier: MIT
#include "AmplificationSetting.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// How the settings file's [audio] amplification is read: the boolean words
// of desktop settings files, and one warning for any other value, given once
// per state of the file.
class SystemAmplificationTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void value_data();
    void value();
    void warningOncePerChange();

private:
    // Writes the file's contents as given, byte for byte.
    static void write(const QString &path, const QByteArray &contents);
    // Installed for the whole test case. It is a plain function with no object, so what it records
    // is kept in the static members below.
    static void countWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message);

    // Reset by each test right before the reads it checks, so only the warnings from those reads
    // are counted.
    static int s_warnings;
    static QString s_lastWarning;
    // Each row writes its own file in here, and the files are removed with the directory.
    QTemporaryDir m_directory;
    QtMessageHandler m_previousHandler = nullptr;
};

int SystemAmplificationTest::s_warnings = 0;
QString SystemAmplificationTest::s_lastWarning;

void SystemAmplificationTest::countWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Only warnings of this category are recorded. All other messages are swallowed here and are
    // not passed on to the previous handler.
    if (type == QtWarningMsg && qstrcmp(context.category, "vestra.ability.system") == 0) {
        ++s_warnings;
        s_lastWarning = message;
    }
}

void SystemAmplificationTest::initTestCase()
{
    QVERIFY(m_directory.isValid());
    // Kept so that cleanupTestCase() can put it back.
    m_previousHandler = qInstallMessageHandler(countWarnings);
}

void SystemAmplificationTest::cleanupTestCase()
{
    qInstallMessageHandler(m_previousHandler);
}

void SystemAmplificationTest::write(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    // A failed check here leaves only this helper; the test records the failure and goes on.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(contents), qint64(contents.size()));
}

void SystemAmplificationTest::value_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("warned");

    // For example, line("yes") gives "[audio]\namplification=yes\n".
    const auto line = [](const char *value) { return QByteArray("[audio]\namplification=") + value + '\n'; };

    QTest::newRow("true") << line("true") << true << false;
    QTest::newRow("TRUE") << line("TRUE") << true << false;
    QTest::newRow("yes") << line("yes") << true << false;
    // Spaces around both the key and the value are ignored, and case does not matter.
    QTest::newRow("Yes with spaces around") << QByteArray("[audio]\namplification =  Yes  \n") << true << false;
    QTest::newRow("on") << line("on") << true << false;
    QTest::newRow("On") << line("On") << true << false;
    QTest::newRow("1") << line("1") << true << false;
    // The double quotes around the value are dropped before the word is read.
    QTest::newRow("quoted yes") << line("\"yes\"") << true << false;

    QTest::newRow("false") << line("false") << false << false;
    QTest::newRow("no") << line("no") << false << false;
    QTest::newRow("NO") << line("NO") << false << false;
    QTest::newRow("off") << line("off") << false << false;
    QTest::newRow("Off with spaces around") << QByteArray("[audio]\namplification = Off \n") << false << false;
    QTest::newRow("0") << line("0") << false << false;
    // An empty value reads as false with no warning, the same as a key that is not there.
    QTest::newRow("empty") << line("") << false << false;
    QTest::newRow("no such key") << QByteArray("[audio]\nother=true\n") << false << false;
    // Only the [audio] group counts.
    QTest::newRow("key in another group") << QByteArray("[video]\namplification=true\n") << false << false;

    // Anything other than the boolean words reads as false and gives exactly one warning.
    QTest::newRow("-1") << line("-1") << false << true;
    QTest::newRow("NaN") << line("NaN") << false << true;
    QTest::newRow("2") << line("2") << false << true;
    QTest::newRow("y") << line("y") << false << true;
    QTest::newRow("enabled") << line("enabled") << false << true;
    QTest::newRow("two words") << line("yes please") << false << true;
    QTest::newRow("a list") << line("yes, no") << false << true;
}

void SystemAmplificationTest::value()
{
    QFETCH(QByteArray, contents);
    QFETCH(bool, enabled);
    QFETCH(bool, warned);

    // The file is named by the data tag, e.g. "true.conf". Each row gets a fresh file, so a
    // warning given for an earlier row's file cannot hold back this row's warning.
    const QString path = m_directory.filePath(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".conf"));
    write(path, contents);
    s_warnings = 0;
    QCOMPARE(AmplificationSetting::instance().enabled(path), enabled);
    QCOMPARE(s_warnings, warned ? 1 : 0);
    // The warning has to name the file it is about.
    if (warned)
        QVERIFY2(s_lastWarning.contains(path), qPrintable(s_lastWarning));
}

void SystemAmplificationTest::warningOncePerChange()
{
    // Each step: the file's new contents (null: left as it is), how many
    // requests read it, and the warnings they give together. Each new
    // contents has another size, so that a change within one tick of the
    // file system's clock is still a change.
    struct Step
    {
        QByteArray contents;
        int reads;
        bool enabled;
        int warnings;
    };
    // Traced: step 0 warns once over its five reads. Step 1 leaves the file unchanged, so its
    // three reads give none. Step 2 writes a new bad value and warns once again. Step 3 is valid
    // and gives none. Step 4 is bad again and gives one.
    const QList<Step> steps{
        {"[audio]\namplification=no way\n", 5, false, 1},
        {QByteArray(), 3, false, 0},
        {"[audio]\namplification=maybe\n", 4, false, 1},
        {"[audio]\namplification=on\n", 2, true, 0},
        {"[audio]\namplification=NaN\n", 3, false, 1},
    };
    const QString path = m_directory.filePath(QStringLiteral("changing.conf"));
    for (int i = 0; i < steps.size(); ++i) {
        const Step &step = steps.at(i);
        // A null QByteArray, unlike an empty one, means the file is not touched in this step.
        if (!step.contents.isNull())
            write(path, step.contents);
        s_warnings = 0;
        for (int read = 0; read < step.reads; ++read)
            QVERIFY2(AmplificationSetting::instance().enabled(path) == step.enabled, qPrintable(QString::number(i)));
        QVERIFY2(s_warnings == step.warnings,
                 qPrintable(QStringLiteral("step %1: %2 warnings").arg(i).arg(s_warnings)));
    }
}

QTEST_GUILESS_MAIN(SystemAmplificationTest)
#include "tst_systemamplification.moc"
