// SPDX-License-Identifier: MIT
#include "SoundFlood.h"

#include "ControlCenterSpeakerWidget.h"
#include "LUMSlider.h"
#include "PulseClient.h"
#include "PulseServer.h"
#include "Report.h"
#include "ResidentSize.h"
#include "KeptStateReads.h"
#include "ScopedAbility.h"
#include "SettingsWatcher.h"
#include "TitledSliderItem.h"
#include "ccMicrophoneWidget.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSlider>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <sys/resource.h>
#include <time.h>

namespace {

// Another client of the sound server that changes the default output's
// volume as fast as the server takes it, up to a rate: changes are sent
// without waiting for each answer, at most `window` unanswered at a time.
class VolumeFlood
{
public:
    ~VolumeFlood()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

    bool isReady() const { return m_client.isReady(); }

    // Floods for `seconds` at up to `perSecond` changes, then sets `last`
    // and waits for its answer; runs on a thread of its own.
    void start(double seconds, int perSecond, double last)
    {
        m_thread = std::thread([this, seconds, perSecond, last] { run(seconds, perSecond, last); });
    }
    bool finished() const { return m_finished.load(); }
    long changes() const { return m_sent.load(); }
    double seconds() const { return m_spent; }

private:
    void send(double level)
    {
        m_client.sendVolume(PulseServer::Device::Sink, level);
        ++m_sent;
    }

    void run(double seconds, int perSecond, double last)
    {
        const int window = 64;
        QElapsedTimer clock;
        clock.start();
        long step = 0;
        while (clock.nsecsElapsed() < qint64(seconds * 1e9)) {
            m_client.waitForAnswers(window - 1);
            // Never ahead of the rate.
            const qint64 due = qint64(double(step) * 1e9 / perSecond);
            if (clock.nsecsElapsed() < due)
                std::this_thread::sleep_for(std::chrono::nanoseconds(due - clock.nsecsElapsed()));
            send(0.2 + 0.6 * double(step % 61) / 60.0);
            ++step;
        }
        send(last);
        m_client.waitForAnswers(0);
        m_spent = clock.nsecsElapsed() / 1e9;
        m_finished = true;
    }

    PulseClient m_client{"cc-bench-flood"};
    std::atomic<long> m_sent{0};
    std::atomic<bool> m_finished{false};
    double m_spent = 0;
    std::thread m_thread;
};

QSlider *sliderOf(QWidget *card)
{
    return card->findChild<lum::widgets::TitledSliderItem *>()->slider()->qtSlider();
}

// Turns the event loop until `done` or `ms` have passed; false on time-out.
template<typename Done>
bool turnUntil(Done done, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// The GUI thread's stalls: the longest gap between two turns of its event
// loop, seen by a timer that wants to run every 2 ms, and how much of that
// gap the GUI thread itself was running (the rest it was waiting for a
// core, or for something it blocked on).
class StallWatch
{
public:
    StallWatch()
    {
        m_ticker.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_ticker, &QTimer::timeout, [this] { tick(); });
    }
    void start()
    {
        m_worstGapNs = 0;
        m_worstGapCpuNs = 0;
        m_mostCpuNs = 0;
        m_sinceTick.start();
        m_cpuAtTick = threadCpuNs();
        switches(m_waitsAtTick, m_preemptionsAtTick);
        m_ticker.start(2);
    }
    void stop() { m_ticker.stop(); }
    // Less the timer's own 2 ms.
    qint64 worstStallNs() const { return qMax<qint64>(0, m_worstGapNs - 2000000); }
    qint64 worstStallCpuNs() const { return m_worstGapCpuNs; }
    // In that stall, how often the GUI thread waited of its own accord (a
    // lock, a poll) and how often the kernel gave its core to another.
    long worstStallWaits() const { return m_worstGapWaits; }
    long worstStallPreemptions() const { return m_worstGapPreemptions; }
    qint64 mostCpuInOneTurnNs() const { return m_mostCpuNs; }

private:
    static qint64 threadCpuNs()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
    }
    static void switches(long &waits, long &preemptions)
    {
        rusage usage{};
        getrusage(RUSAGE_THREAD, &usage);
        waits = usage.ru_nvcsw;
        preemptions = usage.ru_nivcsw;
    }
    void tick()
    {
        const qint64 gap = m_sinceTick.nsecsElapsed();
        const qint64 cpu = threadCpuNs();
        const qint64 used = cpu - m_cpuAtTick;
        long waits = 0;
        long preemptions = 0;
        switches(waits, preemptions);
        if (gap > m_worstGapNs) {
            m_worstGapNs = gap;
            m_worstGapCpuNs = used;
            m_worstGapWaits = waits - m_waitsAtTick;
            m_worstGapPreemptions = preemptions - m_preemptionsAtTick;
        }
        m_waitsAtTick = waits;
        m_preemptionsAtTick = preemptions;
        m_mostCpuNs = std::max(m_mostCpuNs, used);
        m_sinceTick.restart();
        m_cpuAtTick = cpu;
    }

    QTimer m_ticker;
    QElapsedTimer m_sinceTick;
    qint64 m_cpuAtTick = 0;
    qint64 m_worstGapNs = 0;
    qint64 m_worstGapCpuNs = 0;
    qint64 m_mostCpuNs = 0;
    long m_waitsAtTick = 0;
    long m_preemptionsAtTick = 0;
    long m_worstGapWaits = 0;
    long m_worstGapPreemptions = 0;
};

struct FloodRun
{
    bool ran = false;
    long changes = 0;
    double seconds = 0;
    qint64 quietStallNs = 0;
    qint64 stallNs = 0;
    qint64 stallCpuNs = 0;
    long stallWaits = 0;
    long stallPreemptions = 0;
    qint64 mostCpuNs = 0;
    bool shown = false;
    qint64 catchUpNs = 0;
    qint64 residentBefore = 0;
    qint64 residentAfter = 0;
};

// One flood of `floodSeconds` at `perSecond`, ending at `lastPercent`, with
// `speakerCards` speaker cards and a microphone card shown, or, with none,
// only a watcher of both devices (what the flood costs the process without
// a card to refresh).
FloodRun floodWith(int speakerCards, double floodSeconds, int perSecond, int lastPercent)
{
    FloodRun run;
    auto window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(window.get());
    QList<QSlider *> sliders;
    for (int i = 0; i < speakerCards; ++i) {
        auto *card = new ControlCenterSpeakerWidget;
        layout->addWidget(card);
        sliders << sliderOf(card);
    }
    if (speakerCards > 0)
        layout->addWidget(new ccMicrophoneWidget);
    // Without cards, the level the flood ends at is seen through a watcher.
    auto *watcher = new SettingsWatcher(SettingsWatcher::Speaker | SettingsWatcher::Microphone, window.get());
    double watchedLevel = -1;
    QObject::connect(watcher, &SettingsWatcher::changed, [&watchedLevel] {
        double level = -1;
        const KeptStateReads kept;
        if (createAbility()->getSpkVolume(level) == 0)
            watchedLevel = level;
    });
    window->show();
    turnUntil([] { return false; }, 300);

    VolumeFlood flood;
    if (!flood.isReady())
        return run;
    run.residentBefore = residentKiB(QStringLiteral("/proc/self/status"));

    StallWatch stalls;
    // The baseline: as long with the cards shown and nothing changing, what
    // the machine's own load costs the event loop.
    stalls.start();
    turnUntil([] { return false; }, int(floodSeconds * 1000));
    stalls.stop();
    run.quietStallNs = stalls.worstStallNs();

    stalls.start();
    flood.start(floodSeconds, perSecond, lastPercent / 100.0);
    turnUntil([&flood] { return flood.finished(); }, int(floodSeconds * 1000) + 60000);
    QElapsedTimer sinceEnd;
    sinceEnd.start();
    run.shown = turnUntil(
        [&] {
            if (sliders.isEmpty())
                return qRound(watchedLevel * 100) == lastPercent;
            return std::all_of(sliders.begin(), sliders.end(), [&](QSlider *s) { return s->value() == lastPercent; });
        },
        10000);
    run.catchUpNs = sinceEnd.nsecsElapsed();
    stalls.stop();
    run.stallNs = stalls.worstStallNs();
    run.stallCpuNs = stalls.worstStallCpuNs();
    run.stallWaits = stalls.worstStallWaits();
    run.stallPreemptions = stalls.worstStallPreemptions();
    run.mostCpuNs = stalls.mostCpuInOneTurnNs();
    // Let what the flood left behind go.
    turnUntil([] { return false; }, 500);
    run.residentAfter = residentKiB(QStringLiteral("/proc/self/status"));
    run.changes = flood.changes();
    run.seconds = flood.seconds();
    run.ran = true;
    window.reset();
    QCoreApplication::processEvents();
    return run;
}

void floodOne(bool pipeWire, bool quick)
{
    const int speakerCards = 5;
    const int perSecond = 5000;
    const double floodSeconds = quick ? 1.5 : 5.0;
    const int lastPercent = 37;
    if (pipeWire)
        qputenv("VESTRA_TEST_SOUND_SERVER", "pipewire");
    else
        qunsetenv("VESTRA_TEST_SOUND_SERVER");
    PulseServer server;
    qunsetenv("VESTRA_TEST_SOUND_SERVER");
    const QString name = server.name();
    if (!server.start()) {
        Report::note(name + QStringLiteral(": skipped, the private server did not start"));
        return;
    }
    server.useInThisProcess();
    server.pactl({QStringLiteral("set-sink-volume"), QStringLiteral("@DEFAULT_SINK@"), QStringLiteral("50%")});

    // The process's sound connection is made by the first request.
    double volume = 0;
    if (createAbility()->getSpkVolume(volume) != 0) {
        Report::note(name + QStringLiteral(": skipped, the system backend got no answer"));
        return;
    }
    const FloodRun bare = floodWith(0, floodSeconds, perSecond, lastPercent + 1);
    const FloodRun shown = floodWith(speakerCards, floodSeconds, perSecond, lastPercent);
    if (!bare.ran || !shown.ran) {
        Report::note(name + QStringLiteral(": skipped, the flooding client did not connect"));
        return;
    }

    const double rate = shown.seconds > 0 ? shown.changes / shown.seconds : 0;
    Report::note(QStringLiteral("%1: %2 changes in %3 s (%4/s) by another client; %5 speaker cards and a microphone card shown; "
                                "baseline: the same flood with no card, one watcher")
                     .arg(name)
                     .arg(shown.changes)
                     .arg(shown.seconds, 0, 'f', 2)
                     .arg(qRound(rate))
                     .arg(speakerCards));
    Report::row(QStringLiteral("%1: stall with no change").arg(name), Report::milli(shown.quietStallNs),
                Report::milli(bare.quietStallNs), QString(), QStringLiteral("(the machine's load)"));
    Report::row(QStringLiteral("%1: worst GUI stall during the flood").arg(name), Report::milli(shown.stallNs),
                Report::milli(bare.stallNs), QStringLiteral("+") + Report::milli(shown.stallNs - bare.stallNs),
                shown.stallNs <= 50000000 ? QStringLiteral("<= 50 ms: met") : QStringLiteral("<= 50 ms: MISSED"));
    Report::row(QStringLiteral("  GUI thread running in that stall"), Report::milli(shown.stallCpuNs),
                Report::milli(bare.stallCpuNs), QString(), QStringLiteral("(the rest: waiting for a core)"));
    Report::row(QStringLiteral("  waits / preemptions in that stall"),
                QStringLiteral("%1 / %2").arg(shown.stallWaits).arg(shown.stallPreemptions),
                QStringLiteral("%1 / %2").arg(bare.stallWaits).arg(bare.stallPreemptions), QString(),
                QStringLiteral("(reported)"));
    Report::row(QStringLiteral("  GUI thread's longest turn, CPU"), Report::milli(shown.mostCpuNs),
                Report::milli(bare.mostCpuNs), QString(), QStringLiteral("(reported)"));
    Report::row(QStringLiteral("%1: flood end until every card shows it").arg(name),
                shown.shown ? Report::milli(shown.catchUpNs) : QStringLiteral("never (10 s)"),
                bare.shown ? Report::milli(bare.catchUpNs) : QStringLiteral("never (10 s)"), QString(),
                shown.shown && shown.catchUpNs <= 1000000000 ? QStringLiteral("<= 1 s: met") : QStringLiteral("<= 1 s: MISSED"));
    Report::row(QStringLiteral("%1: resident size before / after").arg(name),
                QStringLiteral("%1 KiB").arg(shown.residentAfter), QStringLiteral("%1 KiB").arg(shown.residentBefore),
                QStringLiteral("%1%2 KiB").arg(shown.residentAfter >= shown.residentBefore ? QStringLiteral("+") : QString()).arg(shown.residentAfter - shown.residentBefore),
                QStringLiteral("back to its level"));
    server.stop();
}

} // namespace

void benchSoundFlood(bool quick)
{
    Report::section(QStringLiteral("Flood of volume events: another client changes the volume as fast as it can, "
                                   "cards shown, system backend"));
    if (QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty()) {
        Report::note(QStringLiteral("skipped: pactl is not installed"));
        return;
    }
    Report::header(QStringLiteral("what"), QStringLiteral("figure"), QStringLiteral("baseline"),
                   QStringLiteral("change"), QStringLiteral("goal"));
    const QByteArray previousBackend = qgetenv("VESTRA_ABILITY_BACKEND");
    qputenv("VESTRA_ABILITY_BACKEND", "system");
    if (!QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty())
        floodOne(false, quick);
    if (!QStandardPaths::findExecutable(QStringLiteral("pipewire-pulse")).isEmpty())
        floodOne(true, quick);
    qputenv("VESTRA_ABILITY_BACKEND", previousBackend);
}
