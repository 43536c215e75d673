// SPDX-License-Identifier: MIT
#include "CardBuild.h"

#include "Host.h"
#include "IService.h"
#include "Reply.h"
#include "Report.h"
#include "Requests.h"
#include "Samples.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QList>
#include <QPair>
#include <QSlider>
#include <QThread>
#include <QWidget>

#include <chrono>
#include <future>
#include <memory>

namespace {

// getServiceReply() with a card on a worker thread, as the assistant calls
// it: the GUI thread builds the card in its event loop while the worker waits.
void benchCardThreadHop(Host &host, const QList<QPair<QString, QString>> &cases, bool quick)
{
    // With quick, 30 recorded runs per card after five warm-ups.
    const int runs = quick ? 30 : 300;
    Report::section(QStringLiteral("Card build through the thread hop: getServiceReply() on a worker thread"));
    Report::note(QStringLiteral("baseline: the same getServiceReply() on the GUI thread; median of %1 runs").arg(runs));
    Report::header(QStringLiteral("card"), QStringLiteral("median"), QStringLiteral("baseline"),
                   QStringLiteral("added"), QStringLiteral("goal"));
    // A second service from the same plug-in, apart from host.service, so the direct baseline
    // below runs on its own service on the GUI thread.
    IService *service = host.plugin.createService(QStringLiteral("controlCenter"));
    QThread worker;
    worker.start();
    // Must happen before the queued invocation below, so that the lambda runs on the worker.
    service->moveToThread(&worker);
    // Runs service() and a timed getServiceReply() on the worker while this
    // thread runs its event loop; the nanoseconds getServiceReply() took.
    auto hop = [service](const QString &request) {
        // Carries the worker's timing back to the GUI thread.
        std::promise<qint64> spent;
        std::future<qint64> result = spent.get_future();
        // Queued to the service's thread, the worker; request and spent are captured by reference,
        // which holds because hop waits for the future before returning.
        QMetaObject::invokeMethod(
                service,
                [service, &request, &spent]() {
                    service->service(request);
                    QElapsedTimer timer;
                    timer.start();
                    Reply *reply = service->getServiceReply();
                    const qint64 building = timer.nsecsElapsed();
                    if (!reply->widget)
                        qFatal("no card through the thread hop");
                    spent.set_value(building);
                    // Wakes the GUI thread's event loop.
                    QMetaObject::invokeMethod(QCoreApplication::instance(), [] {}, Qt::QueuedConnection);
                    // The frame is the GUI thread's to delete.
                    QWidget *frame = reply->widget;
                    QMetaObject::invokeMethod(QCoreApplication::instance(), [frame] { delete frame; },
                                              Qt::QueuedConnection);
                },
                Qt::QueuedConnection);
        // Pumps the GUI thread's events until the worker sets the value; the queued empty lambda
        // makes sure WaitForMoreEvents returns once it is set.
        while (result.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // One more pass runs the queued delete of the frame before the next run.
        QCoreApplication::processEvents();
        return result.get();
    };
    for (const auto &entry : cases) {
        Samples hopped;
        Samples direct;
        QElapsedTimer timer;
        // Five warm-up runs (i < 0) are made but not recorded.
        for (int i = -5; i < runs; ++i) {
            // Both paths start from the same default state.
            resetSimulatedState();
            const qint64 throughHop = hop(entry.second);
            resetSimulatedState();
            host.service->service(entry.second);
            timer.start();
            Reply *reply = host.service->getServiceReply();
            const qint64 onGuiThread = timer.nsecsElapsed();
            delete reply->widget;
            if (i >= 0) {
                hopped.add(throughHop);
                direct.add(onGuiThread);
            }
        }
        // Nanoseconds the hop adds; the goal of 1e6 ns is 1 ms.
        const double added = hopped.median() - direct.median();
        Report::row(entry.first, Report::milli(hopped.median()), Report::milli(direct.median()),
                    Report::milli(added), added <= 1e6 ? QStringLiteral("+<= 1 ms: met") : QStringLiteral("+<= 1 ms: MISSED"));
    }
    // The worker is stopped and joined before the service is released.
    worker.quit();
    worker.wait();
    host.plugin.releaseService(service);
    // A request with no card leaves no card request behind for later sections.
    host.service->service(unknownIntent);
}

} // namespace

void benchCards(Host &host, bool quick)
{
    // With quick, 30 recorded runs per card after five warm-ups.
    const int runs = quick ? 30 : 300;
    Report::section(QStringLiteral("Card build: getServiceReply() with a card"));
    Report::note(QStringLiteral("baseline: a QWidget with a QSlider and a QLabel in a QHBoxLayout; median of %1 runs").arg(runs));
    Report::header(QStringLiteral("card"), QStringLiteral("median"), QStringLiteral("baseline"),
                   QStringLiteral("ratio"), QStringLiteral("goal"));
    // Each pair is a label and its request text; benchCardThreadHop reuses the same list.
    const QList<QPair<QString, QString>> cases = {
        {QStringLiteral("speaker volume"), setObject(QStringLiteral("音量"), QStringLiteral("volume"))},
        {QStringLiteral("microphone volume"), setObject(QStringLiteral("音量"), QStringLiteral("volume"), QStringLiteral("microphone"))},
        {QStringLiteral("brightness"), setObject(QStringLiteral("亮度"), QStringLiteral("brightness"))},
        {QStringLiteral("Wi-Fi switch"), setObject(QStringLiteral("无线网络"), QStringLiteral("WIFI"))},
        {QStringLiteral("Bluetooth switch"), setObject(QStringLiteral("蓝牙"), QStringLiteral("bluetooth"))},
        {QStringLiteral("power saver switch"), setObject(QStringLiteral("节能模式"), QStringLiteral("ECO PRO"))},
    };
    for (const auto &entry : cases) {
        Samples cards;
        Samples baseline;
        QElapsedTimer timer;
        for (int i = -5; i < runs; ++i) {
            resetSimulatedState();
            host.service->service(entry.second);
            timer.start();
            // Only getServiceReply() is timed; service() runs before the timer starts.
            Reply *reply = host.service->getServiceReply();
            const qint64 building = timer.nsecsElapsed();
            if (!reply->widget)
                qFatal("no card for %s", qPrintable(entry.first));
            // Each card is deleted every run, so cards do not pile up across runs.
            delete reply->widget;

            timer.start();
            // The baseline is timed for building only; its destruction through reset() falls
            // outside.
            auto bare = std::make_unique<QWidget>();
            auto *layout = new QHBoxLayout(bare.get());
            layout->addWidget(new QSlider(Qt::Horizontal));
            layout->addWidget(new QLabel(QStringLiteral("50%")));
            const qint64 bareBuilding = timer.nsecsElapsed();
            bare.reset();
            if (i >= 0) {
                cards.add(building);
                baseline.add(bareBuilding);
            }
        }
        // Goal of 5e6 ns, that is 5 ms per card.
        Report::row(entry.first, Report::milli(cards.median()), Report::milli(baseline.median()),
                    Report::ratio(cards.median() / baseline.median()),
                    cards.median() <= 5e6 ? QStringLiteral("<= 5 ms: met") : QStringLiteral("<= 5 ms: MISSED"));
    }
    host.service->service(unknownIntent);
    // Runs after the direct cards, on the same cases and the same host.
    benchCardThreadHop(host, cases, quick);
}
