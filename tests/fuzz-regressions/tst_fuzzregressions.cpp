// SPDX-License-Identifier: MIT
#include "ConfigFuzzHarness.h"
#include "RequestFuzzHarness.h"

#include <QtTest>

namespace {

// One row per file of fuzz/corpus/<kind> and fuzz/regressions/<kind>.
void addInputRows(const QString &kind)
{
    // Each row carries a file's raw bytes and is named folder/file, so a failing row names the
    // file that reproduces it.
    QTest::addColumn<QByteArray>("input");
    int rows = 0;
    for (const QString &folder : {QStringLiteral("corpus"), QStringLiteral("regressions")}) {
        const QDir dir(QStringLiteral(CC_FUZZ_DIR "/%1/%2").arg(folder, kind));
        // A folder that does not exist gives an empty list rather than an error, and sorting by
        // name keeps the rows in the same order on every run.
        const QStringList names = dir.entryList(QDir::Files, QDir::Name);
        for (const QString &name : names) {
            QFile file(dir.filePath(name));
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
            QTest::newRow(qPrintable(folder + QLatin1Char('/') + name)) << file.readAll();
            ++rows;
        }
    }
    // Without this check, two empty or missing folders would give a data function with no rows and
    // a test that passes without running anything.
    QVERIFY2(rows > 0, "no inputs found");
}

} // namespace

// Every input the fuzzers start from or once failed on, through the checks the
// fuzzers apply: a crash found by fuzzing stays fixed.
class TestFuzzRegressions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void requests_data();
    void requests();
    void configurations_data();
    void configurations();
    void cleanupTestCase();

private:
    // Built in initTestCase from the configuration home and released in cleanupTestCase, whereas
    // configHarness lives as long as the test object.
    std::unique_ptr<RequestFuzzHarness> requestHarness;
    ConfigFuzzHarness configHarness;
};

void TestFuzzRegressions::initTestCase()
{
    requestHarness = std::make_unique<RequestFuzzHarness>(QStringLiteral(CC_XDG_CONFIG_HOME));
}

void TestFuzzRegressions::requests_data()
{
    addInputRows(QStringLiteral("request"));
}

void TestFuzzRegressions::requests()
{
    QFETCH(QByteArray, input);
    // An empty string counts as a pass; any other text is printed as the failure.
    const QString fault = requestHarness->run(input);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestFuzzRegressions::configurations_data()
{
    addInputRows(QStringLiteral("config"));
}

void TestFuzzRegressions::configurations()
{
    QFETCH(QByteArray, input);
    const QString fault = configHarness.run(input);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestFuzzRegressions::cleanupTestCase()
{
    requestHarness.reset();
}

QTEST_MAIN(TestFuzzRegressions)
#include "tst_fuzzregressions.moc"
