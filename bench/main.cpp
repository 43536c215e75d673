// SPDX-License-Identifier: MIT
// Performance figures of the plug-in, each against a baseline measured in the
// same run. Not a test: it prints figures and the goals they are held to.
//
//   cc-bench [--quick] [handler] [cards] [coldstart] [memory] [volume] [reader] [live] [calllog] [soundflood]
//            [busflood]
//
// With no section named, all run. --quick takes fewer samples.
#include "BusFlood.h"
#include "CCSetIntent.h"
#include "ControlCenterSpeakerWidget.h"
#include "ControlCenterWifiWidget.h"
#include "LUMSlider.h"
#include "TitledSliderItem.h"
#include "ControlCenterPlugin.h"
#include "IService.h"
#include "JsonReader.h"
#include "PulseClient.h"
#include "PulseServer.h"
#include "Report.h"
#include "ResidentSize.h"
#include "Samples.h"
#include "ScopedAbility.h"
#include "SimulatedControlCenter.h"
#include "SoundFlood.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QLabel>
#include <QProcess>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>


#include <sys/resource.h>

#include <algorithm>
#include <future>
#include <memory>

namespace {

bool quick = false;

void quiet(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

QString slot(const QString &name, const QString &value, const QString &normValue)
{
    return QStringLiteral(R"({"name":"%1","value":"%2","normValue":"%3"})").arg(name, value, normValue);
}

QString request(const QString &intent, const QStringList &slots)
{
    return QStringLiteral(R"({"intent":{"semantic":[{"intent":"%1","slots":[%2]}]}})")
        .arg(intent, slots.join(QLatin1Char(',')));
}

const QString volumeUp = request(QStringLiteral("SET"), {slot(QStringLiteral("object"), QStringLiteral("音量"), QStringLiteral("volume")),
                                                         slot(QStringLiteral("insType"), QStringLiteral("调大"), QStringLiteral("increase"))});
const QString volumeDown = request(QStringLiteral("SET"), {slot(QStringLiteral("object"), QStringLiteral("音量"), QStringLiteral("volume")),
                                                           slot(QStringLiteral("insType"), QStringLiteral("调小"), QStringLiteral("decrease"))});

QString setObject(const QString &spoken, const QString &object, const QString &device = QString())
{
    QStringList slots;
    if (!device.isEmpty())
        slots << slot(QStringLiteral("device"), device, device);
    slots << slot(QStringLiteral("object"), spoken, object);
    return request(QStringLiteral("SET"), slots);
}

const QString queryCpu = request(QStringLiteral("QUERY"), {slot(QStringLiteral("object"), QStringLiteral("cpu"), QStringLiteral("CPU"))});
const QString unknownIntent = request(QStringLiteral("FOO"), {});

// The plug-in as a host holds it, with the settle pause off.
class Host
{
public:
    Host()
    {
        CCSetIntent::settleDelayMicroseconds = 0;
        plugin.init();
        service = plugin.createService(QStringLiteral("controlCenter"));
    }
    ~Host() { plugin.releaseService(service); }

    ControlCenterPlugin plugin;
    IService *service = nullptr;
};

void resetSimulatedState()
{
    SimulatedControlCenter::setProcessState(SimulatedControlCenter::defaultState());
}

void benchHandler(Host &host)
{
    const int runs = quick ? 300 : 3000;
    Report::section(QStringLiteral("Handler work per request: service() on the simulated backend, settle pause 0"));
    Report::note(QStringLiteral("baseline: QJsonDocument::fromJson of the same request text; median of %1 runs").arg(runs));
    Report::header(QStringLiteral("request"), QStringLiteral("median"), QStringLiteral("baseline"),
                   QStringLiteral("ratio"), QStringLiteral("goal"));
    const QList<QPair<QString, QString>> cases = {
        {QStringLiteral("SET volume step"), volumeUp},
        {QStringLiteral("bare SET with card (bluetooth)"), setObject(QStringLiteral("蓝牙"), QStringLiteral("bluetooth"))},
        {QStringLiteral("page-opening SET (wallpaper)"), setObject(QStringLiteral("壁纸"), QStringLiteral("wallpaper"))},
        {QStringLiteral("QUERY information (CPU)"), queryCpu},
        {QStringLiteral("unknown intent"), unknownIntent},
    };
    for (const auto &entry : cases) {
        Samples handler;
        Samples baseline;
        QElapsedTimer timer;
        for (int i = -20; i < runs; ++i) {
            resetSimulatedState();
            timer.start();
            host.service->service(entry.second);
            const qint64 spent = timer.nsecsElapsed();
            timer.start();
            const QJsonDocument parsed = QJsonDocument::fromJson(entry.second.toUtf8());
            const qint64 parsing = timer.nsecsElapsed();
            if (parsed.isNull())
                qFatal("benchmark request is no JSON");
            if (i >= 0) {
                handler.add(spent);
                baseline.add(parsing);
            }
        }
        Report::row(entry.first, Report::micro(handler.median()), Report::micro(baseline.median()),
                    Report::ratio(handler.median() / baseline.median()),
                    handler.median() <= 100000 ? QStringLiteral("<= 100 us: met") : QStringLiteral("<= 100 us: MISSED"));
    }
    // The last request left a card wish; let no later section see it.
    host.service->service(unknownIntent);
}

// getServiceReply() with a card on a worker thread, as the assistant calls
// it: the GUI thread builds the card in its event loop while the worker waits.
void benchCardThreadHop(Host &host, const QList<QPair<QString, QString>> &cases)
{
    const int runs = quick ? 30 : 300;
    Report::section(QStringLiteral("Card build through the thread hop: getServiceReply() on a worker thread"));
    Report::note(QStringLiteral("baseline: the same getServiceReply() on the GUI thread; median of %1 runs").arg(runs));
    Report::header(QStringLiteral("card"), QStringLiteral("median"), QStringLiteral("baseline"),
                   QStringLiteral("added"), QStringLiteral("goal"));
    IService *service = host.plugin.createService(QStringLiteral("controlCenter"));
    QThread worker;
    worker.start();
    service->moveToThread(&worker);
    // Runs service() and a timed getServiceReply() on the worker while this
    // thread runs its event loop; the nanoseconds getServiceReply() took.
    auto hop = [service](const QString &request) {
        std::promise<qint64> spent;
        std::future<qint64> result = spent.get_future();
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
        while (result.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::processEvents();
        return result.get();
    };
    for (const auto &entry : cases) {
        Samples hopped;
        Samples direct;
        QElapsedTimer timer;
        for (int i = -5; i < runs; ++i) {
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
        const double added = hopped.median() - direct.median();
        Report::row(entry.first, Report::milli(hopped.median()), Report::milli(direct.median()),
                    Report::milli(added), added <= 1e6 ? QStringLiteral("+<= 1 ms: met") : QStringLiteral("+<= 1 ms: MISSED"));
    }
    worker.quit();
    worker.wait();
    host.plugin.releaseService(service);
    host.service->service(unknownIntent);
}

void benchCards(Host &host)
{
    const int runs = quick ? 30 : 300;
    Report::section(QStringLiteral("Card build: getServiceReply() with a card"));
    Report::note(QStringLiteral("baseline: a QWidget with a QSlider and a QLabel in a QHBoxLayout; median of %1 runs").arg(runs));
    Report::header(QStringLiteral("card"), QStringLiteral("median"), QStringLiteral("baseline"),
                   QStringLiteral("ratio"), QStringLiteral("goal"));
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
            Reply *reply = host.service->getServiceReply();
            const qint64 building = timer.nsecsElapsed();
            if (!reply->widget)
                qFatal("no card for %s", qPrintable(entry.first));
            delete reply->widget;

            timer.start();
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
        Report::row(entry.first, Report::milli(cards.median()), Report::milli(baseline.median()),
                    Report::ratio(cards.median() / baseline.median()),
                    cards.median() <= 5e6 ? QStringLiteral("<= 5 ms: met") : QStringLiteral("<= 5 ms: MISSED"));
    }
    host.service->service(unknownIntent);
    benchCardThreadHop(host, cases);
}

// One run of cc-coldstart: the nanoseconds it timed and its resident size.
struct ColdStart
{
    double nanoseconds = -1;
    double residentKiB = -1;
    bool ok() const { return nanoseconds >= 0 && residentKiB > 0; }
};

ColdStart coldStartOnce(const QString &plugin, const QString &mode, const QString &preload = QString())
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!preload.isEmpty())
        environment.insert(QStringLiteral("LD_PRELOAD"), preload);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(CC_COLDSTART), {plugin, mode});
    ColdStart result;
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        std::fprintf(stderr, "cc-coldstart %s %s failed (status %d): %s\n", qPrintable(plugin), qPrintable(mode),
                     process.exitCode(), process.readAllStandardError().constData());
        return result;
    }
    const QList<QByteArray> figures = process.readAllStandardOutput().trimmed().split(' ');
    if (figures.size() == 2) {
        result.nanoseconds = figures.at(0).toDouble();
        result.residentKiB = figures.at(1).toDouble();
    }
    return result;
}

QString kibibytes(double value)
{
    return QStringLiteral("%1 KiB").arg(value, 0, 'f', 0);
}

// A section of one row: what a first use costs more than the next one.
void reportFirstUse(const QString &title, const QString &baseline, const QString &what, const Samples &first,
                    const Samples &next)
{
    Report::section(title);
    Report::note(baseline);
    Report::header(QStringLiteral("what"), QStringLiteral("median"), QStringLiteral("baseline"),
                   QStringLiteral("added"), QStringLiteral("goal"));
    Report::row(what, Report::milli(first.median()), Report::milli(next.median()),
                Report::milli(first.median() - next.median()), QStringLiteral("(reported)"));
}

void benchColdStart()
{
    const int runs = quick ? 7 : 31;
    Report::section(QStringLiteral("Cold start: fresh process, QPluginLoader to the first QUERY reply"));
    Report::note(QStringLiteral("baseline: loading an empty Qt plug-in built in this tree; median of %1 processes each").arg(runs));
    Report::header(QStringLiteral("what"), QStringLiteral("median"), QStringLiteral("baseline"),
                   QStringLiteral("ratio"), QStringLiteral("goal"));
    const QString pluginFile = QStringLiteral(CC_PLUGIN_FILE);
    Samples plugin;
    Samples pluginLoadOnly;
    Samples pluginPlatformLoaded;
    Samples empty;
    Samples systemFirst;
    Samples systemAgain;
    Samples cardFirst;
    Samples cardAgain;
    Samples residentPlugin;
    Samples residentEmpty;
    Samples residentHost;
    for (int i = -2; i < runs; ++i) {
        const ColdStart full = coldStartOnce(pluginFile, QStringLiteral("firstreply"));
        const ColdStart loadOnly = coldStartOnce(pluginFile, QStringLiteral("load"));
        const ColdStart platformLoaded = coldStartOnce(pluginFile, QStringLiteral("firstreply"),
                                                       QStringLiteral(CC_PLATFORM_LIBRARIES));
        const ColdStart bare = coldStartOnce(QStringLiteral(CC_EMPTY_PLUGIN_FILE), QStringLiteral("load"));
        const ColdStart first = coldStartOnce(pluginFile, QStringLiteral("systemfirst"));
        const ColdStart again = coldStartOnce(pluginFile, QStringLiteral("systemagain"));
        const ColdStart host = coldStartOnce(QStringLiteral("-"), QStringLiteral("none"));
        // The set intent's 200 ms settle pause skipped (see NoSettlePause.cpp).
        const ColdStart firstCard = coldStartOnce(pluginFile, QStringLiteral("firstcard"),
                                                  QStringLiteral(CC_NO_SETTLE_PAUSE));
        const ColdStart nextCard = coldStartOnce(pluginFile, QStringLiteral("cardagain"),
                                                 QStringLiteral(CC_NO_SETTLE_PAUSE));
        if (!full.ok() || !loadOnly.ok() || !platformLoaded.ok() || !bare.ok() || !first.ok() || !again.ok()
            || !host.ok() || !firstCard.ok() || !nextCard.ok())
            return;
        if (i >= 0) {
            plugin.add(full.nanoseconds);
            pluginLoadOnly.add(loadOnly.nanoseconds);
            pluginPlatformLoaded.add(platformLoaded.nanoseconds);
            empty.add(bare.nanoseconds);
            systemFirst.add(first.nanoseconds);
            systemAgain.add(again.nanoseconds);
            cardFirst.add(firstCard.nanoseconds);
            cardAgain.add(nextCard.nanoseconds);
            residentPlugin.add(full.residentKiB);
            residentEmpty.add(bare.residentKiB);
            residentHost.add(host.residentKiB);
        }
    }
    Report::row(QStringLiteral("load, init, service, first reply"), Report::milli(plugin.median()),
                Report::milli(empty.median()), Report::ratio(plugin.median() / empty.median()),
                plugin.median() <= 3 * empty.median() ? QStringLiteral("<= 3x: met") : QStringLiteral("<= 3x: MISSED"));
    Report::row(QStringLiteral("  of which load + root object"), Report::milli(pluginLoadOnly.median()),
                Report::milli(empty.median()), Report::ratio(pluginLoadOnly.median() / empty.median()), QString());
    Report::row(QStringLiteral("  same, ability library loaded"), Report::milli(pluginPlatformLoaded.median()),
                Report::milli(empty.median()), Report::ratio(pluginPlatformLoaded.median() / empty.median()), QString());
    Report::note(QStringLiteral("the last row preloads the system-ability library, the one platform library the plug-in links"));

    reportFirstUse(QStringLiteral("First card: the first SET with a card after the first reply (the cards module opened then)"),
                   QStringLiteral("baseline: the next SET with a card in the same process; median of %1 processes each; "
                                  "settle pause skipped").arg(runs),
                   QStringLiteral("cards module + first Wi-Fi card"), cardFirst, cardAgain);
    reportFirstUse(QStringLiteral("System backend, first use: the first QUERY on it after a first reply on the simulated backend"),
                   QStringLiteral("baseline: the next system QUERY in the same process; median of %1 processes each").arg(runs),
                   QStringLiteral("module load + first system QUERY"), systemFirst, systemAgain);

    Report::section(QStringLiteral("Resident size a loaded plug-in adds to the host (after its first reply)"));
    Report::note(QStringLiteral("baseline: the same host process loading nothing; median of %1 processes each").arg(runs));
    Report::header(QStringLiteral("what"), QStringLiteral("resident"), QStringLiteral("baseline"),
                   QStringLiteral("added"), QStringLiteral("goal"));
    Report::row(QStringLiteral("control-center plug-in, first reply"), kibibytes(residentPlugin.median()),
                kibibytes(residentHost.median()), kibibytes(residentPlugin.median() - residentHost.median()),
                QStringLiteral("(reported)"));
    Report::row(QStringLiteral("empty Qt plug-in, loaded"), kibibytes(residentEmpty.median()),
                kibibytes(residentHost.median()), kibibytes(residentEmpty.median() - residentHost.median()), QString());
}

// A plugin-host process fed request by request.
class HostProcess
{
public:
    explicit HostProcess(const QString &stateFile)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral(CC_XDG_CONFIG_HOME));
        // Skips the set intent's 200 ms settle pause (see NoSettlePause.cpp).
        environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(CC_NO_SETTLE_PAUSE));
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::SeparateChannels);
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start(QStringLiteral(CC_PLUGIN_HOST), {QStringLiteral("--backend"), QStringLiteral("simulated"),
                                                        QStringLiteral("--state"), stateFile});
        process.waitForStarted();
    }
    ~HostProcess()
    {
        process.closeWriteChannel();
        if (!process.waitForFinished(10000))
            process.kill();
    }
    // Sends the requests and waits for all their replies.
    bool send(const QStringList &requests)
    {
        for (const QString &request : requests)
            process.write(request.toUtf8() + '\n');
        int replies = 0;
        while (replies < requests.size()) {
            if (!process.canReadLine() && !process.waitForReadyRead(10000))
                return false;
            while (process.canReadLine()) {
                process.readLine();
                ++replies;
            }
        }
        return true;
    }
    qint64 resident() const { return residentKiB(QStringLiteral("/proc/%1/status").arg(process.processId())); }

private:
    QProcess process;
};

// Resident size growth of plugin-host over `total` requests taken from
// `mix` in turn, after one warm-up round. The state file is emptied between
// batches, so the simulated backend's call log stays small.
bool hostGrowth(const QStringList &mix, int total, qint64 &before, qint64 &after)
{
    // The backend commits its state file to disk on every change; keep it in
    // memory so the disk does not set the pace.
    const QString base = QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    QTemporaryDir directory(base + QStringLiteral("/cc-bench-XXXXXX"));
    const QString stateFile = directory.filePath(QStringLiteral("state.json"));
    HostProcess host(stateFile);
    if (!host.send(mix + mix))
        return false;
    before = host.resident();
    const int batch = 100;
    for (int sent = 0; sent < total; sent += batch) {
        QStringList requests;
        for (int i = sent; i < sent + batch && i < total; ++i)
            requests << mix.at(i % mix.size());
        if (!host.send(requests))
            return false;
        QFile::remove(stateFile);
    }
    after = host.resident();
    return true;
}

void benchMemory()
{
    const int total = quick ? 2000 : 10000;
    Report::section(QStringLiteral("Memory: plugin-host resident size over %1 requests (cards deleted by the host)").arg(total));
    Report::note(QStringLiteral("baseline: the same host over as many requests that are not JSON"));
    Report::header(QStringLiteral("requests"), QStringLiteral("before"), QStringLiteral("after"),
                   QStringLiteral("growth"), QStringLiteral("goal"));
    const QStringList mixed = {
        volumeUp,
        volumeDown,
        setObject(QStringLiteral("音量"), QStringLiteral("volume"), QStringLiteral("microphone")),
        setObject(QStringLiteral("亮度"), QStringLiteral("brightness")),
        setObject(QStringLiteral("无线网络"), QStringLiteral("WIFI")),
        setObject(QStringLiteral("蓝牙"), QStringLiteral("bluetooth")),
        setObject(QStringLiteral("节能模式"), QStringLiteral("ECO PRO")),
        setObject(QStringLiteral("大写锁定"), QStringLiteral("capsLocker")),
        setObject(QStringLiteral("壁纸"), QStringLiteral("wallpaper")),
        queryCpu,
        request(QStringLiteral("QUERY"), {slot(QStringLiteral("object"), QStringLiteral("壁纸"), QStringLiteral("wallpaper"))}),
        unknownIntent,
        QStringLiteral("not json"),
    };
    qint64 before = 0;
    qint64 after = 0;
    if (!hostGrowth(mixed, total, before, after)) {
        Report::note(QStringLiteral("plugin-host did not answer"));
        return;
    }
    auto kib = [](qint64 value) { return QString::number(value) + QStringLiteral(" KiB"); };
    Report::row(QStringLiteral("mixed (13 kinds, 6 with cards)"), kib(before), kib(after), kib(after - before),
                after - before < 1024 ? QStringLiteral("< 1 MiB: met") : QStringLiteral("< 1 MiB: MISSED"));
    if (!hostGrowth({QStringLiteral("not json")}, total, before, after))
        return;
    Report::row(QStringLiteral("baseline: not JSON"), kib(before), kib(after), kib(after - before), QString());
}

// One volume step as the set intent takes it: a new ability object, the
// bounds, the level and the mute state read, the new level written.
bool abilityStep(bool up)
{
    const ScopedAbility ability = createAbility();
    const double maximum = ability->getSpkMaxVolume();
    const double minimum = ability->getSpkMinVolume();
    double volume = 0;
    bool muted = false;
    if (ability->getSpkVolume(volume) != 0 || ability->getSpkMute(muted) != 0)
        return false;
    return ability->setSpkVolume(qBound(minimum, volume + (up ? 0.05 : -0.05), maximum)) == 0;
}

void benchVolume()
{
    const int runs = quick ? 10 : 40;
    const int floorRuns = quick ? 100 : 400;
    Report::section(QStringLiteral("Volume step on a real PulseAudio daemon (null sink): system backend vs the floor and pactl"));
    Report::note(QStringLiteral("floor: one pa_context_set_sink_volume_by_name round trip of a bare libpulse client "
                                "(threaded main loop, open connection) on the same daemon; median of %1 runs, "
                                "the three measured in turn").arg(floorRuns));
    Report::note(QStringLiteral("pactl: pactl set-sink-volume @DEFAULT_SINK@ +5%/-5%, process start included; median of %1 runs").arg(runs));
    if (QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty()) {
        Report::note(QStringLiteral("skipped: pulseaudio or pactl is not installed"));
        return;
    }
    PulseServer server;
    if (!server.start()) {
        Report::note(QStringLiteral("skipped: the private PulseAudio daemon did not start"));
        return;
    }
    server.useInThisProcess();
    const QByteArray previousBackend = qgetenv("VESTRA_ABILITY_BACKEND");
    qputenv("VESTRA_ABILITY_BACKEND", "system");
    Report::header(QStringLiteral("what"), QStringLiteral("median"), QStringLiteral("baseline"),
                   QStringLiteral("ratio"), QStringLiteral("goal"));
    {
        Host host;
        // The floor: a bare libpulse client on an open connection (the
        // threaded main loop a client of other threads needs), one
        // set-volume round trip.
        PulseClient floorClient;
        if (!floorClient.isReady())
            qFatal("the floor's libpulse client did not connect");
        server.pactl({QStringLiteral("set-sink-volume"), QStringLiteral("@DEFAULT_SINK@"), QStringLiteral("50%")});
        Samples floor;
        Samples library;
        Samples plugin;
        QElapsedTimer timer;
        for (int i = -10; i < floorRuns; ++i) {
            const bool up = i % 2 == 0;
            timer.start();
            if (!floorClient.setVolume(PulseServer::Device::Sink, up ? 0.55 : 0.5))
                qFatal("the floor's volume change failed");
            const qint64 raw = timer.nsecsElapsed();
            timer.start();
            if (!abilityStep(up))
                qFatal("the volume step through the ability library failed");
            const qint64 step = timer.nsecsElapsed();
            timer.start();
            host.service->service(up ? volumeUp : volumeDown);
            const qint64 served = timer.nsecsElapsed();
            if (host.service->getServiceReply()->code.toInt() != 0)
                qFatal("the volume step failed: %s", qPrintable(host.service->getServiceReply()->displayText.toString()));
            delete host.service->getServiceReply()->widget;
            if (i >= 0) {
                floor.add(raw);
                library.add(step);
                plugin.add(served);
            }
        }
        Report::row(QStringLiteral("floor: one libpulse set-volume"), Report::milli(floor.median()), QString(),
                    QString(), QString());
        Report::row(QStringLiteral("step through the ability library"), Report::milli(library.median()),
                    Report::milli(floor.median()), Report::ratio(library.median() / floor.median()),
                    library.median() <= 1.5 * floor.median() ? QStringLiteral("<= 1.5x: met")
                                                             : QStringLiteral("<= 1.5x: MISSED"));
        Report::row(QStringLiteral("step through the plug-in"), Report::milli(plugin.median()),
                    Report::milli(floor.median()), Report::ratio(plugin.median() / floor.median()),
                    plugin.median() <= 2 * floor.median() ? QStringLiteral("<= 2x: met")
                                                          : QStringLiteral("<= 2x: MISSED"));

        server.pactl({QStringLiteral("set-sink-volume"), QStringLiteral("@DEFAULT_SINK@"), QStringLiteral("50%")});
        Samples steps;
        Samples pactl;
        for (int i = -3; i < runs; ++i) {
            timer.start();
            host.service->service(i % 2 ? volumeDown : volumeUp);
            const qint64 step = timer.nsecsElapsed();
            if (host.service->getServiceReply()->code.toInt() != 0)
                qFatal("the volume step failed: %s", qPrintable(host.service->getServiceReply()->displayText.toString()));
            delete host.service->getServiceReply()->widget;
            bool ok = false;
            timer.start();
            server.pactl({QStringLiteral("set-sink-volume"), QStringLiteral("@DEFAULT_SINK@"),
                          i % 2 ? QStringLiteral("-5%") : QStringLiteral("+5%")},
                         &ok);
            const qint64 external = timer.nsecsElapsed();
            if (!ok)
                qFatal("pactl failed");
            if (i >= 0) {
                steps.add(step);
                pactl.add(external);
            }
        }
        Report::row(QStringLiteral("plug-in step, pactl between"), Report::milli(steps.median()),
                    Report::milli(pactl.median()), Report::ratio(steps.median() / pactl.median()),
                    steps.median() <= 0.1 * pactl.median() ? QStringLiteral("<= 0.1x: met") : QStringLiteral("<= 0.1x: MISSED"));
    }
    qputenv("VESTRA_ABILITY_BACKEND", previousBackend);
    server.stop();
}

// A request of about `size` bytes whose member "x" holds `levels` objects
// nested in one another, each repeating its key "k", around one long string.
// With the repeat after the nested object, the reader cuts the nest with the
// string ("nest cut"); with the repeat before it, every nested object and the
// string are kept ("nest kept").
QByteArray nestedRepeatRequest(int size, int levels, bool repeatAfter)
{
    const QByteArray head = R"({"intent":{"semantic":[]},"x":)";
    QByteArray open;
    QByteArray close;
    for (int i = 0; i < levels; ++i) {
        if (repeatAfter) {
            open += R"({"k":)";
            close += R"(,"k":)" + QByteArray::number(i) + '}';
        } else {
            open += R"({"k":)" + QByteArray::number(i) + R"(,"k":)";
            close += '}';
        }
    }
    const int fill = size - head.size() - open.size() - close.size() - 3;
    return head + open + '"' + QByteArray(fill, 's') + '"' + close + '}';
}

void benchReader(Host &host)
{
    const int runs = quick ? 5 : 21;
    const int size = 1000 * 1000;
    const int levels = 1000;
    Report::section(QStringLiteral("Reading a 1 MB request with %1 nested repeated keys").arg(levels));
    Report::note(QStringLiteral("baseline: QJsonDocument::fromJson of the same text; median of %1 runs").arg(runs));
    Report::header(QStringLiteral("what"), QStringLiteral("median"), QStringLiteral("baseline"),
                   QStringLiteral("ratio"), QStringLiteral("goal"));
    for (const bool repeatAfter : {true, false}) {
        const QByteArray text = nestedRepeatRequest(size, levels, repeatAfter);
        const QString request = QString::fromUtf8(text);
        Samples reader;
        Samples service;
        Samples baseline;
        QElapsedTimer timer;
        for (int i = -2; i < runs; ++i) {
            timer.start();
            const QJsonDocument read = JsonReader::read(text);
            const qint64 reading = timer.nsecsElapsed();
            if (read.isNull())
                qFatal("the reader refuses the benchmark text");
            if (i >= 0)
                reader.add(reading);
        }
        for (int i = -2; i < runs; ++i) {
            timer.start();
            host.service->service(request);
            const qint64 serving = timer.nsecsElapsed();
            if (i >= 0)
                service.add(serving);
        }
        // Last, because Qt 5.15 loses the replaced values here (what the
        // reader avoids): the memory it leaves behind is not to slow the others.
        for (int i = -2; i < runs; ++i) {
            timer.start();
            const QJsonDocument parsed = QJsonDocument::fromJson(text);
            const qint64 parsing = timer.nsecsElapsed();
            if (parsed != JsonReader::read(text))
                qFatal("the reader and Qt disagree on the benchmark text");
            if (i >= 0)
                baseline.add(parsing);
        }
        const QString shape = repeatAfter ? QStringLiteral("nest cut") : QStringLiteral("nest kept");
        Report::row(QStringLiteral("JsonReader::read, ") + shape, Report::milli(reader.median()),
                    Report::milli(baseline.median()), Report::ratio(reader.median() / baseline.median()),
                    reader.median() <= 3 * baseline.median() ? QStringLiteral("<= 3x: met")
                                                             : QStringLiteral("<= 3x: MISSED"));
        Report::row(QStringLiteral("  service() of the same request"), Report::milli(service.median()),
                    Report::milli(baseline.median()), Report::ratio(service.median() / baseline.median()),
                    QString());
    }
}

} // namespace

// Process CPU time (user + system) in nanoseconds.
double cpuTime()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e9
            + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e3;
}

// Turns the event loop for `ms` milliseconds.
void runEventLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Many live cards on screen at once, as a conversation's history keeps them:
// what a change made elsewhere costs until every card shows it, and what the
// cards cost while nothing changes.
void benchLiveCards()
{
    const int cardCount = 50;
    const int runs = quick ? 10 : 60;
    Report::section(QStringLiteral("Live cards: %1 speaker and Wi-Fi cards shown, simulated backend").arg(cardCount));
    Report::note(QStringLiteral("baseline: one card of each; a change made through another ability object, "
                                "timed until every card shows it; median of %1 changes").arg(runs));
    Report::header(QStringLiteral("what"), QStringLiteral("figure"), QStringLiteral("baseline"),
                   QStringLiteral("ratio"), QStringLiteral("goal"));
    resetSimulatedState();

    auto showCards = [](int count, QList<QSlider *> &sliders) {
        auto window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        for (int i = 0; i < count; ++i) {
            auto *speaker = new ControlCenterSpeakerWidget;
            layout->addWidget(speaker);
            layout->addWidget(new ControlCenterWifiWidget);
            sliders << speaker->findChild<lum::widgets::TitledSliderItem *>()->slider()->qtSlider();
        }
        window->show();
        QCoreApplication::processEvents();
        return window;
    };
    // Sets the volume elsewhere and turns the event loop until every slider
    // shows it.
    auto followTime = [runs](const QList<QSlider *> &sliders) {
        Samples samples;
        QElapsedTimer timer;
        for (int i = 0; i < runs; ++i) {
            const int level = 10 + (i % 2) * 60 + i % 7;
            timer.start();
            createAbility()->setSpkVolume(level / 100.0);
            bool all = false;
            while (!all && timer.elapsed() < 5000) {
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
                all = std::all_of(sliders.begin(), sliders.end(), [level](QSlider *s) { return s->value() == level; });
            }
            samples.add(timer.nsecsElapsed());
        }
        return samples;
    };

    QList<QSlider *> oneSlider;
    auto one = showCards(1, oneSlider);
    const Samples single = followTime(oneSlider);
    one.reset();

    const qint64 residentBefore = residentKiB(QStringLiteral("/proc/self/status"));
    QList<QSlider *> sliders;
    auto many = showCards(cardCount, sliders);
    const qint64 residentAfter = residentKiB(QStringLiteral("/proc/self/status"));
    const Samples all = followTime(sliders);
    Report::row(QStringLiteral("change shown on every card"), Report::milli(all.median()),
                Report::milli(single.median()), Report::ratio(all.median() / single.median()),
                all.median() <= 1e9 ? QStringLiteral("<= 1 s: met") : QStringLiteral("<= 1 s: MISSED"));

    // Idle: nothing changes; the cards must not wake the process.
    const int idleMs = quick ? 500 : 2000;
    double cpu = cpuTime();
    runEventLoop(idleMs);
    const double idleWithCards = cpuTime() - cpu;
    many.reset();
    QCoreApplication::processEvents();
    cpu = cpuTime();
    runEventLoop(idleMs);
    const double idleWithout = cpuTime() - cpu;
    Report::row(QStringLiteral("CPU while idle for %1 ms").arg(idleMs), Report::milli(idleWithCards),
                Report::milli(idleWithout), QStringLiteral("+") + Report::milli(idleWithCards - idleWithout),
                QStringLiteral("no periodic wake-up"));
    Report::row(QStringLiteral("resident size of %1 card pairs").arg(cardCount),
                QString::number(residentAfter - residentBefore) + QStringLiteral(" KiB"), QString(),
                QString::number((residentAfter - residentBefore) / cardCount) + QStringLiteral(" KiB each"),
                QStringLiteral("(reported)"));
    resetSimulatedState();

    // The same on the system backend: speaker cards on a private PulseAudio
    // daemon, the volume changed by another client of it.
    if (QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty()) {
        Report::note(QStringLiteral("system backend: skipped, pulseaudio is not installed"));
        return;
    }
    PulseServer server;
    if (!server.start()) {
        Report::note(QStringLiteral("system backend: skipped, the private PulseAudio daemon did not start"));
        return;
    }
    server.useInThisProcess();
    const QByteArray previousBackend = qgetenv("VESTRA_ABILITY_BACKEND");
    qputenv("VESTRA_ABILITY_BACKEND", "system");
    {
        PulseClient other;
        if (!other.isReady())
            qFatal("the other libpulse client did not connect");
        auto showSpeakers = [](int count, QList<QSlider *> &sliders) {
            auto window = std::make_unique<QWidget>();
            auto *layout = new QVBoxLayout(window.get());
            for (int i = 0; i < count; ++i) {
                auto *speaker = new ControlCenterSpeakerWidget;
                layout->addWidget(speaker);
                sliders << speaker->findChild<lum::widgets::TitledSliderItem *>()->slider()->qtSlider();
            }
            window->show();
            QCoreApplication::processEvents();
            return window;
        };
        auto followPulse = [runs, &other](const QList<QSlider *> &sliders) {
            Samples samples;
            QElapsedTimer timer;
            for (int i = 0; i < runs; ++i) {
                const int level = 10 + (i % 2) * 60 + i % 7;
                timer.start();
                if (!other.setVolume(PulseServer::Device::Sink, level / 100.0))
                    qFatal("the other client's volume change failed");
                bool all = false;
                while (!all && timer.elapsed() < 5000) {
                    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
                    all = std::all_of(sliders.begin(), sliders.end(),
                                      [level](QSlider *s) { return s->value() == level; });
                }
                samples.add(timer.nsecsElapsed());
            }
            return samples;
        };
        QList<QSlider *> oneSpeaker;
        auto single = showSpeakers(1, oneSpeaker);
        const Samples one = followPulse(oneSpeaker);
        single.reset();
        QList<QSlider *> speakers;
        auto window = showSpeakers(cardCount, speakers);
        const Samples every = followPulse(speakers);
        Report::row(QStringLiteral("%1 speaker cards, PulseAudio").arg(cardCount), Report::milli(every.median()),
                    Report::milli(one.median()), Report::ratio(every.median() / one.median()),
                    every.median() <= 1e9 ? QStringLiteral("<= 1 s: met") : QStringLiteral("<= 1 s: MISSED"));
        Report::note(QStringLiteral("PulseAudio row: another client's set-volume round trip included; baseline one card"));
        const double before = cpuTime();
        runEventLoop(idleMs);
        Report::row(QStringLiteral("  CPU while idle for %1 ms").arg(idleMs), Report::milli(cpuTime() - before),
                    QString(), QString(), QStringLiteral("no periodic wake-up"));
    }
    qputenv("VESTRA_ABILITY_BACKEND", previousBackend);
}

// A change's cost on the simulated backend must not grow with the changes
// made before it: the call log keeps only its last calls, and the state file
// stays as large.
void benchCallLog()
{
    const int earlier = quick ? 5000 : 20000;
    const int measured = 1000;
    Report::section(QStringLiteral("Call log: a volume step on the simulated backend after %1 earlier changes").arg(earlier));
    Report::note(QStringLiteral("baseline: the first %1 changes of the same run (the log still filling up); median of %1 "
                                "changes each").arg(measured));
    Report::header(QStringLiteral("state kept"), QStringLiteral("median"), QStringLiteral("baseline"),
                   QStringLiteral("ratio"), QStringLiteral("goal"));
    QTemporaryDir dir;
    const QByteArray previous = qgetenv("VESTRA_ABILITY_STATE");
    for (const bool withFile : {false, true}) {
        const QString path = dir.filePath(QStringLiteral("state.json"));
        if (withFile)
            qputenv("VESTRA_ABILITY_STATE", QFile::encodeName(path));
        else
            qunsetenv("VESTRA_ABILITY_STATE");
        resetSimulatedState();
        Samples first;
        Samples later;
        QElapsedTimer timer;
        for (int i = 0; i < earlier + measured; ++i) {
            timer.start();
            {
                SimulatedControlCenter ability;
                double volume = 0;
                ability.getSpkVolume(volume);
                ability.setSpkVolume(volume >= 1.0 ? 0.0 : volume + 0.01);
            }
            const qint64 spent = timer.nsecsElapsed();
            if (i < measured)
                first.add(spent);
            else if (i >= earlier)
                later.add(spent);
        }
        const double ratio = later.median() / first.median();
        Report::row(withFile ? QStringLiteral("state file (%1 KiB at the end)").arg(QFileInfo(path).size() / 1024)
                             : QStringLiteral("in memory"),
                    Report::micro(later.median()), Report::micro(first.median()), Report::ratio(ratio),
                    ratio <= 2.0 ? QStringLiteral("<= 2x: met") : QStringLiteral("<= 2x: MISSED"));
    }
    if (previous.isEmpty())
        qunsetenv("VESTRA_ABILITY_STATE");
    else
        qputenv("VESTRA_ABILITY_STATE", previous);
    resetSimulatedState();
}

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("VESTRA_ABILITY_BACKEND", "simulated");
    qunsetenv("VESTRA_ABILITY_STATE");
    qputenv("XDG_CONFIG_HOME", CC_XDG_CONFIG_HOME);
    QApplication application(argc, argv);
    qInstallMessageHandler(quiet);

    QStringList sections = application.arguments().mid(1);
    quick = sections.removeAll(QStringLiteral("--quick")) > 0;
    if (sections.isEmpty())
        sections = QStringList{QStringLiteral("handler"), QStringLiteral("cards"), QStringLiteral("coldstart"),
                               QStringLiteral("memory"), QStringLiteral("volume"), QStringLiteral("reader"),
                               QStringLiteral("live"), QStringLiteral("calllog"), QStringLiteral("soundflood"),
                               QStringLiteral("busflood")};
    std::printf("Control-center plug-in benchmarks (%s build%s); log output of the plug-in is discarded\n",
                CC_BUILD_TYPE, quick ? ", quick run" : "");
    std::unique_ptr<Host> host;
    for (const QString &section : qAsConst(sections)) {
        if ((section == QLatin1String("handler") || section == QLatin1String("cards")
             || section == QLatin1String("reader"))
            && !host)
            host = std::make_unique<Host>();
        if (section == QLatin1String("handler"))
            benchHandler(*host);
        else if (section == QLatin1String("cards"))
            benchCards(*host);
        else if (section == QLatin1String("coldstart"))
            benchColdStart();
        else if (section == QLatin1String("memory"))
            benchMemory();
        else if (section == QLatin1String("volume"))
            benchVolume();
        else if (section == QLatin1String("reader"))
            benchReader(*host);
        else if (section == QLatin1String("live"))
            benchLiveCards();
        else if (section == QLatin1String("calllog"))
            benchCallLog();
        else if (section == QLatin1String("soundflood"))
            benchSoundFlood(quick);
        else if (section == QLatin1String("busflood"))
            benchBusFlood(quick);
        else {
            std::fprintf(stderr, "unknown section %s\n", qPrintable(section));
            return 2;
        }
    }
    return 0;
}
