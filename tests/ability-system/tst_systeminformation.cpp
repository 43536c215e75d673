// SPDX-License-Identifier: MIT
#include "SystemInformation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// How the system information texts are read from the files of a machine,
// for machines unlike the one the tests run on.
class SystemInformationTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void processor_data();
    void processor();
    void systemVersion_data();
    void systemVersion();
    void memory_data();
    void memory();
    void readableSize_data();
    void readableSize();

private:
    // A root directory holding `files` (relative path to contents).
    void makeRoot(QTemporaryDir &root, const QMap<QString, QByteArray> &files);
};

// Fails the running test at the first step that does not work. Every key is a path relative to
// `root`, so a row can put a file at any depth, and the files go away when `root` is destroyed at
// the end of the test function.
void SystemInformationTest::makeRoot(QTemporaryDir &root, const QMap<QString, QByteArray> &files)
{
    QVERIFY(root.isValid());
    for (auto it = files.begin(); it != files.end(); ++it) {
        const QString path = root.filePath(it.key());
        // mkpath makes every missing parent, so "proc/cpuinfo" first gets root/proc.
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The QFile closes at the end of each pass, so the contents are on disk before
        // SystemInformation reads them.
        file.write(it.value());
    }
}

// The expected text is the processor's name with runs of blanks cut to one, followed by " × " and
// the number of lines keyed "processor".
void SystemInformationTest::processor_data()
{
    QTest::addColumn<QByteArray>("cpuInfo");
    QTest::addColumn<QString>("expected");

    // Four "processor" lines give × 4, and the double blank in "i5-8250U  CPU" comes out as one.
    QTest::newRow("x86, spaces evened out")
        << QByteArray("processor\t: 0\nvendor_id\t: GenuineIntel\ncpu family\t: 6\nmodel\t\t: 142\n"
                      "model name\t: Intel(R) Core(TM) i5-8250U  CPU @ 1.60GHz\n\n"
                      "processor\t: 1\nmodel name\t: Intel(R) Core(TM) i5-8250U  CPU @ 1.60GHz\n\n"
                      "processor\t: 2\nmodel name\t: Intel(R) Core(TM) i5-8250U  CPU @ 1.60GHz\n\n"
                      "processor\t: 3\nmodel name\t: Intel(R) Core(TM) i5-8250U  CPU @ 1.60GHz\n")
        << QStringLiteral("Intel(R) Core(TM) i5-8250U CPU @ 1.60GHz × 4");
    // The capitalised "Processor" key names the core but is not counted. Three lines start with
    // some case of "processor", yet the count is 2.
    QTest::newRow("older ARM names the core")
        << QByteArray("Processor\t: ARMv7 Processor rev 4 (v7l)\nprocessor\t: 0\nBogoMIPS\t: 38.40\n\n"
                      "processor\t: 1\nBogoMIPS\t: 38.40\n\nHardware\t: BCM2835\nModel\t\t: Raspberry Pi 3\n")
        << QStringLiteral("ARMv7 Processor rev 4 (v7l) × 2");
    // With no core name at all, the board's "Model" line is used.
    QTest::newRow("ARM naming only the board")
        << QByteArray("processor\t: 0\nCPU implementer\t: 0x41\n\nprocessor\t: 1\nCPU implementer\t: 0x41\n\n"
                      "Model\t\t: Raspberry Pi 4 Model B Rev 1.4\n")
        << QStringLiteral("Raspberry Pi 4 Model B Rev 1.4 × 2");
    // A "uarch" line names the processor, and the one "processor" line gives × 1.
    QTest::newRow("RISC-V micro-architecture")
        << QByteArray("processor\t: 0\nhart\t\t: 1\nisa\t\t: rv64imafdc\nmmu\t\t: sv39\nuarch\t\t: sifive,u74-mc\n")
        << QStringLiteral("sifive,u74-mc × 1");
    // Only whole keys count: the "cpu family" and "cpu MHz" lines give nothing, and the name comes
    // from "model name".
    QTest::newRow("keys that only start like a model key do not count")
        << QByteArray("processor\t: 0\ncpu family\t: 6\ncpu MHz\t\t: 2000\nmodel name\t: Vestra V1\n")
        << QStringLiteral("Vestra V1 × 1");
}

// SystemInformation is given the temporary root, so it reads root/proc/cpuinfo rather than the
// machine's own.
void SystemInformationTest::processor()
{
    QFETCH(QByteArray, cpuInfo);
    QFETCH(QString, expected);
    QTemporaryDir root;
    makeRoot(root, {{QStringLiteral("proc/cpuinfo"), cpuInfo}});
    QCOMPARE(SystemInformation(root.path()).processor(), expected);
}

// The `file` column puts os-release under etc, under usr/lib, or at a path the reader does not
// use, which shows both the files read and the fallback.
void SystemInformationTest::systemVersion_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("osRelease");
    QTest::addColumn<QString>("expected");

    QTest::newRow("double quotes") << "etc/os-release"
                                   << QByteArray("NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n")
                                   << QStringLiteral("Debian GNU/Linux 12 (bookworm)");
    // Inside single quotes a backslash stays as it is.
    QTest::newRow("single quotes keep backslashes") << "etc/os-release" << QByteArray("PRETTY_NAME='Vestra \\ OS'\n")
                                                    << QStringLiteral("Vestra \\ OS");
    // Inside double quotes, \" gives " and \$ gives $.
    QTest::newRow("escapes in double quotes") << "etc/os-release"
                                              << QByteArray("PRETTY_NAME=\"Vestra \\\"Nova\\\" \\$HOME\"\n")
                                              << QStringLiteral("Vestra \"Nova\" $HOME");
    QTest::newRow("no quotes") << "etc/os-release" << QByteArray("PRETTY_NAME=Vestra\n") << QStringLiteral("Vestra");
    // A line beginning with # is skipped even when it holds the field.
    QTest::newRow("comment is not the field") << "etc/os-release"
                                              << QByteArray("#PRETTY_NAME=\"Old\"\nPRETTY_NAME=\"New\"\n")
                                              << QStringLiteral("New");
    // With nothing at etc/os-release, usr/lib/os-release is read instead.
    QTest::newRow("only under /usr/lib") << "usr/lib/os-release" << QByteArray("PRETTY_NAME=\"Vestra 2\"\n")
                                         << QStringLiteral("Vestra 2");
    // Without PRETTY_NAME, or without the file at all, the answer is "Linux".
    QTest::newRow("field missing") << "etc/os-release" << QByteArray("NAME=Vestra\n") << QStringLiteral("Linux");
    QTest::newRow("no file") << "etc/other" << QByteArray() << QStringLiteral("Linux");
}

void SystemInformationTest::systemVersion()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, osRelease);
    QFETCH(QString, expected);
    QTemporaryDir root;
    makeRoot(root, {{file, osRelease}});
    QCOMPARE(SystemInformation(root.path()).systemVersion(), expected);
}

void SystemInformationTest::memory_data()
{
    QTest::addColumn<QByteArray>("memInfo");
    QTest::addColumn<QString>("expected");

    QTest::newRow("16 GB machine") << QByteArray("MemTotal:       16314232 kB\nMemFree:         1000000 kB\n")
                                   << QStringLiteral("15.6 GB");
    QTest::newRow("small board") << QByteArray("MemTotal:         948304 kB\n") << QStringLiteral("926.1 MB");
    // A MemTotal that is no number, or no MemTotal line at all, gives a null QString.
    QTest::newRow("unreadable") << QByteArray("MemTotal: lots\n") << QString();
    QTest::newRow("missing") << QByteArray("MemFree: 1 kB\n") << QString();
}

void SystemInformationTest::memory()
{
    QFETCH(QByteArray, memInfo);
    QFETCH(QString, expected);
    QTemporaryDir root;
    makeRoot(root, {{QStringLiteral("proc/meminfo"), memInfo}});
    QCOMPARE(SystemInformation(root.path()).memory(), expected);
}

// Units step by 1024 and show one decimal. 512 stays in bytes and 1024 is "1.0 kB". 499963174912 /
// 1024³ = 465.63 gives "465.6 GB", and 4000787030016 / 1024⁴ = 3.64 gives "3.6 TB".
void SystemInformationTest::readableSize_data()
{
    QTest::addColumn<quint64>("bytes");
    QTest::addColumn<QString>("expected");

    QTest::newRow("bytes") << quint64(512) << QStringLiteral("512 bytes");
    QTest::newRow("one unit up at 1024") << quint64(1024) << QStringLiteral("1.0 kB");
    QTest::newRow("disk") << quint64(499963174912ULL) << QStringLiteral("465.6 GB");
    QTest::newRow("large disk") << quint64(4000787030016ULL) << QStringLiteral("3.6 TB");
}

void SystemInformationTest::readableSize()
{
    QFETCH(quint64, bytes);
    QFETCH(QString, expected);
    // readableSize is static, so it needs no root and no files.
    QCOMPARE(SystemInformation::readableSize(bytes), expected);
}

QTEST_GUILESS_MAIN(SystemInformationTest)
#include "tst_systeminformation.moc"
