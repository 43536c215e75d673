// SPDX-License-Identifier: MIT
#include "CCSetIntent.h"
#include "ConfigManager.h"
#include "ControlCenterAbility.h"
#include "ControlCenterIntentFactory.h"
#include "ControlCenterPlugin.h"
#include "ControlCenterSignal.h"
#include "IService.h"
#include "LUMSlider.h"
#include "SimulatedControlCenter.h"
#include "SwitchWidget.h"
#include "TitledSliderItem.h"
#include "VestraAbilityManager.h"
#include "WSwitchButton.h"
#include "WorkerThreadHost.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

#include <algorithm>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Lets a number of threads pass only together, so their first steps overlap.
class StartLine
{
public:
    explicit StartLine(int threads) : waiting(threads) {}
    void arriveAndWait()
    {
        std::unique_lock<std::mutex> lock(mutex);
        if (--waiting == 0)
            allThere.notify_all();
        else
            allThere.wait(lock, [this] { return waiting == 0; });
    }

private:
    std::mutex mutex;
    std::condition_variable allThere;
    int waiting;
};

// What one request should give.
struct Outcome
{
    int result = 0;
    QVariant code;
    QVariant displayText;
    int messageType = 0;
    bool operator==(const Outcome &other) const
    {
        return result == other.result && code == other.code && displayText == other.displayText
            && messageType == other.messageType;
    }
};

QString describe(const Outcome &outcome)
{
    return QStringLiteral("result %1, code %2, text \"%3\", type %4")
        .arg(outcome.result)
        .arg(outcome.code.toString(), outcome.displayText.toString())
        .arg(outcome.messageType);
}

QString setRequest(const QString &object, const QString &insType = QString())
{
    QString slots = QStringLiteral(R"({"name":"object","value":"x","normValue":"%1"})").arg(object);
    if (!insType.isEmpty())
        slots += QStringLiteral(R"(,{"name":"insType","value":"y","normValue":"%1"})").arg(insType);
    return QStringLiteral(R"({"intent":{"semantic":[{"intent":"SET","slots":[%1]}]}})").arg(slots);
}

QString queryRequest(const QString &object)
{
    return QStringLiteral(R"({"intent":{"semantic":[{"intent":"QUERY","slots":[{"name":"object","value":"x","normValue":"%1"}]}]}})")
        .arg(object);
}

// Requests whose answer does not depend on what earlier requests changed, so
// every thread can expect the same reply for each of them.
QStringList stableRequests()
{
    return {
        queryRequest(QStringLiteral("CPU")),
        queryRequest(QStringLiteral("kernelVersion")),
        queryRequest(QStringLiteral("wallpaper")),
        setRequest(QStringLiteral("wallpaper")),
        setRequest(QStringLiteral("capsLocker"), QStringLiteral("on")),
        setRequest(QStringLiteral("no such page")),
        QStringLiteral(R"({"intent":{"semantic":[{"intent":"FOO","slots":[]}]}})"),
        QStringLiteral(R"({"intent":{"semantic":[]}})"),
        QStringLiteral("not json"),
    };
}

} // namespace

// The plug-in's services live on the host's threads: several threads create
// and release services of one plug-in object at the same time (the plug-in's
// service set is guarded by its mutex), while requests themselves run one at
// a time, as the host runs them on the plug-in's request thread. Built with
// ThreadSanitizer this shows the absence of data races on those paths.
class TestConcurrentServices : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void singletonsOnFirstUse();
    void createUseRelease_data();
    void createUseRelease();
    void cardWorkDuringRequests();
    void cleanupTestCase();

private:
    Outcome serve(IService *service, const QString &request);

    std::unique_ptr<ControlCenterPlugin> plugin;
};

void TestConcurrentServices::initTestCase()
{
    CCSetIntent::settleDelayMicroseconds = 0;
}

void TestConcurrentServices::singletonsOnFirstUse()
{
    // Nothing has touched the process-wide objects yet: every thread asks for
    // all of them at once and all must get the same ones.
    const int threadCount = 6;
    StartLine start(threadCount);
    std::vector<std::vector<const void *>> seen(threadCount);
    std::vector<std::thread> threads;
    for (int i = 0; i < threadCount; ++i) {
        threads.emplace_back([&start, &seen, i] {
            start.arriveAndWait();
            seen[i] = {ControlCenterIntentFactory::instance(), ConfigManager::instance(),
                       ControlCenterSignal::getInstance(), VestraAbilityManager::instance()};
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    for (int i = 0; i < threadCount; ++i) {
        for (const void *object : seen[i])
            QVERIFY(object);
        QCOMPARE(seen[i], seen[0]);
    }
}

Outcome TestConcurrentServices::serve(IService *service, const QString &request)
{
    Outcome outcome;
    outcome.result = service->service(request);
    const Reply *reply = service->getServiceReply();
    outcome.code = reply->code;
    outcome.displayText = reply->displayText;
    outcome.messageType = reply->messageType;
    return outcome;
}

void TestConcurrentServices::createUseRelease_data()
{
    QTest::addColumn<int>("threadCount");
    QTest::addColumn<int>("rounds");
    QTest::addColumn<int>("servicesPerRound");

    QTest::newRow("two threads, one service a round") << 2 << 60 << 1;
    QTest::newRow("four threads, one service a round") << 4 << 40 << 1;
    QTest::newRow("four threads, three services alive at once") << 4 << 20 << 3;
}

void TestConcurrentServices::createUseRelease()
{
    QFETCH(int, threadCount);
    QFETCH(int, rounds);
    QFETCH(int, servicesPerRound);

    plugin = std::make_unique<ControlCenterPlugin>();
    QCOMPARE(plugin->init(), 0);

    const QStringList requests = stableRequests();
    QVector<Outcome> expected;
    // Every service below handles one request, so each expectation comes
    // from a fresh service too.
    for (const QString &request : requests) {
        IService *service = plugin->createService(QStringLiteral("controlCenter"));
        QVERIFY(service);
        expected << serve(service, request);
        plugin->releaseService(service);
    }
    // The table holds replies of every kind, so a mix-up between threads shows.
    QVERIFY(expected.first().result == 0);
    QVERIFY(std::any_of(expected.cbegin(), expected.cend(), [](const Outcome &o) { return o.result == -21; }));
    QVERIFY(std::any_of(expected.cbegin(), expected.cend(), [](const Outcome &o) { return o.result == -100; }));
    // Cards are widgets, which only the GUI thread may build: none of these
    // requests asks for one.
    QVERIFY(std::none_of(expected.cbegin(), expected.cend(), [](const Outcome &o) { return o.messageType == 11; }));

    const int liveBefore = ControlCenterAbility::liveObjects();
    std::mutex requestThread;    // the host runs one request at a time
    std::mutex bookkeeping;      // guards the two members below
    QSet<IService *> inUse;
    QStringList failures;
    auto fail = [&](const QString &what) {
        std::lock_guard<std::mutex> lock(bookkeeping);
        failures << what;
    };

    StartLine start(threadCount);
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back([&, t] {
            start.arriveAndWait();
            for (int round = 0; round < rounds; ++round) {
                QVector<IService *> mine;
                for (int s = 0; s < servicesPerRound; ++s) {
                    IService *service = plugin->createService(QStringLiteral("controlCenter"));
                    if (!service) {
                        fail(QStringLiteral("createService returned null"));
                        continue;
                    }
                    std::lock_guard<std::mutex> lock(bookkeeping);
                    if (inUse.contains(service))
                        failures << QStringLiteral("one service handed to two callers");
                    inUse.insert(service);
                    mine << service;
                }
                for (int s = 0; s < mine.size(); ++s) {
                    const int index = (t + round + s) % requests.size();
                    Outcome outcome;
                    {
                        std::lock_guard<std::mutex> lock(requestThread);
                        outcome = serve(mine[s], requests[index]);
                    }
                    if (!(outcome == expected[index]))
                        fail(QStringLiteral("request %1 gave %2 instead of %3")
                                 .arg(index)
                                 .arg(describe(outcome), describe(expected[index])));
                }
                for (IService *service : qAsConst(mine)) {
                    {
                        std::lock_guard<std::mutex> lock(bookkeeping);
                        inUse.remove(service);
                    }
                    QPointer<IService> watch(service);
                    plugin->releaseService(service);
                    if (!watch.isNull())
                        fail(QStringLiteral("releaseService left the service alive"));
                    // A second release of the same pointer is ignored.
                    plugin->releaseService(service);
                }
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();

    QVERIFY2(failures.isEmpty(), qPrintable(failures.mid(0, 5).join(QLatin1Char('\n'))));
    QVERIFY(inUse.isEmpty());
    QCOMPARE(ControlCenterAbility::liveObjects(), liveBefore);
    plugin.reset();
}

// The assistant's arrangement: requests on the service's worker thread
// (their cards built by the GUI thread), while the user drags a slider card
// and toggles a switch card on the GUI thread. Both threads create and use
// ability objects at the same time.
void TestConcurrentServices::cardWorkDuringRequests()
{
    qunsetenv("VESTRA_ABILITY_STATE");
    SimulatedControlCenter::resetProcessState();
    plugin = std::make_unique<ControlCenterPlugin>();
    QCOMPARE(plugin->init(), 0);
    const int liveBefore = ControlCenterAbility::liveObjects();
    {
        WorkerThreadHost host(plugin.get());
        std::unique_ptr<QWidget> speaker(host.ask(setRequest(QStringLiteral("volume"))).reply.widget);
        std::unique_ptr<QWidget> wifi(host.ask(setRequest(QStringLiteral("WIFI"))).reply.widget);
        QVERIFY(speaker && wifi);
        auto *sliderRow = speaker->findChild<lum::widgets::TitledSliderItem *>();
        auto *switchRow = wifi->findChild<lum::widgets::SwitchWidget *>();
        QVERIFY(sliderRow && switchRow);

        const QStringList requests{setRequest(QStringLiteral("volume"), QStringLiteral("increase")),
                                   setRequest(QStringLiteral("WIFI"), QStringLiteral("off")),
                                   setRequest(QStringLiteral("volume")),
                                   queryRequest(QStringLiteral("CPU")),
                                   setRequest(QStringLiteral("WIFI"), QStringLiteral("on")),
                                   setRequest(QStringLiteral("bluetooth")),
                                   setRequest(QStringLiteral("volume"), QStringLiteral("decrease"))};
        int drags = 0;
        for (int round = 0; round < 8; ++round) {
            for (const QString &request : requests) {
                std::future<WorkerThreadHost::Answer> pending = host.post(request);
                while (pending.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
                    sliderRow->slider()->setValue(10 + (drags++ % 80));
                    switchRow->switchButton()->click();
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
                }
                const WorkerThreadHost::Answer answer = pending.get();
                // The cards of these requests are the host's to delete.
                delete answer.reply.widget;
                QCOMPARE(answer.result, 0);
                QCOMPARE(answer.reply.code.toInt(), 0);
            }
        }
        QVERIFY(drags > 0);
    }
    QCOMPARE(ControlCenterAbility::liveObjects(), liveBefore);

    // Both threads' writes are all in the shared state.
    const QJsonArray calls = SimulatedControlCenter::processState().value(QStringLiteral("calls")).toArray();
    QSet<QString> operations;
    for (const QJsonValue &call : calls)
        operations.insert(call.toObject().value(QStringLiteral("op")).toString());
    QVERIFY(operations.contains(QStringLiteral("setSpkVolume")));
    QVERIFY(operations.contains(QStringLiteral("switchWIFI")));
    plugin.reset();
}

void TestConcurrentServices::cleanupTestCase()
{
    plugin.reset();
}

QTEST_MAIN(TestConcurrentServices)
#include "tst_concurrentservices.moc"
