// SPDX-License-Identifier: MIT
#include "LiveCards.h"

#include "ControlCenterSpeakerWidget.h"
#include "ControlCenterWifiWidget.h"
#include "Host.h"
#include "LUMSlider.h"
#include "PulseClient.h"
#include "PulseServer.h"
#include "Report.h"
#include "ResidentSize.h"
#include "Samples.h"
#include "ScopedAbility.h"
#include "TitledSliderItem.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QList>
#include <QSlider>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <sys/resource.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Process CPU time (user + system) in nanoseconds.
double cpuTime()
{
    // getrusage with RUSAGE_SELF counts every thread of the process, so the figure includes any
    // thread a card or backend starts.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Seconds become nanoseconds by 1e9 and microseconds by 1e3; for example 1 s user plus 500000
    // us system gives 1.5e9.
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e9
            + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e3;
}

// Turns the event loop for `ms` milliseconds.
void runEventLoop(int ms)
{
    QEventLoop loop;
    // The loop is the timer's context, so the quit reaches this loop; until then exec() handles
    // the thread's events, including any card refreshes.
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Shows `count` speaker cards in one window, each followed by a Wi-Fi card
// if `withWifi`; their sliders are added to `sliders`.
std::unique_ptr<QWidget> showCards(int count, bool withWifi, QList<QSlider *> &sliders)
{
    auto window = std::make_unique<QWidget>();
    // The layout belongs to the window and every card added to it is reparented there, so
    // resetting the returned pointer destroys all cards and their sliders together.
    auto *layout = new QVBoxLayout(window.get());
    for (int i = 0; i < count; ++i) {
        auto *speaker = new ControlCenterSpeakerWidget;
        layout->addWidget(speaker);
        if (withWifi)
            layout->addWidget(new ControlCenterWifiWidget);
        // Takes the first TitledSliderItem found under the speaker card, and reaches its QSlider
        // through the item.
        sliders << speaker->findChild<lum::widgets::TitledSliderItem *>()->slider()->qtSlider();
    }
    window->show();
    // Handles the show and first layout events, so this start-up work is not counted in the first
    // timed change.
    QCoreApplication::processEvents();
    return window;
}

// `runs` times: sets the volume elsewhere with `change` (percent) and turns
// the event loop until every slider shows it.
Samples followTime(int runs, const QList<QSlider *> &sliders, const std::function<void(int level)> &change)
{
    Samples samples;
    QElapsedTimer timer;
    for (int i = 0; i < runs; ++i) {
        // Even runs give 10 to 16 and odd runs give 70 to 76 (i=0 gives 10, i=1 gives 71, i=7
        // gives 70), so every level differs from the one before. Each change therefore has to move
        // every slider, and the check can never pass on the previous value.
        const int level = 10 + (i % 2) * 60 + i % 7;
        timer.start();
        change(level);
        bool all = false;
        // A change that never arrives ends after 5 s and is still recorded as a sample of about
        // 5e9 ns, with no failure raised.
        while (!all && timer.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
            all = std::all_of(sliders.begin(), sliders.end(), [level](QSlider *s) { return s->value() == level; });
        }
        // The time starts before change(), so the cost of setting the level is part of each
        // sample.
        samples.add(timer.nsecsElapsed());
    }
    return samples;
}

} // namespace

// Many live cards on screen at once, as a conversation's history keeps them:
// what a change made elsewhere costs until every card shows it, and what the
// cards cost while nothing changes.
void benchLiveCards(bool quick)
{
    const int cardCount = 50;
    const int runs = quick ? 10 : 60;
    Report::section(QStringLiteral("Live cards: %1 speaker and Wi-Fi cards shown, simulated backend").arg(cardCount));
    Report::note(QStringLiteral("baseline: one card of each; a change made through another ability object, "
                                "timed until every card shows it; median of %1 changes").arg(runs));
    Report::header(QStringLiteral("what"), QStringLiteral("figure"), QStringLiteral("baseline"),
                   QStringLiteral("ratio"), QStringLiteral("goal"));
    resetSimulatedState();

    // Each change goes through a freshly created ability object and not through the cards. The
    // level is converted to a fraction: 71 becomes 0.71.
    const auto setElsewhere = [](int level) { createAbility()->setSpkVolume(level / 100.0); };
    QList<QSlider *> oneSlider;
    auto one = showCards(1, true, oneSlider);
    const Samples single = followTime(runs, oneSlider, setElsewhere);
    // The baseline window is destroyed before the large one is built, so its card pair does not
    // count toward the resident size or the followed sliders.
    one.reset();

    const qint64 residentBefore = residentKiB(QStringLiteral("/proc/self/status"));
    QList<QSlider *> sliders;
    auto many = showCards(cardCount, true, sliders);
    // The difference covers only the creation and showing of the 50 pairs. Row 141 divides it by
    // cardCount in integer arithmetic, so for example 5025 KiB gives "100 KiB each".
    const qint64 residentAfter = residentKiB(QStringLiteral("/proc/self/status"));
    const Samples all = followTime(runs, sliders, setElsewhere);
    // The goal compares the median with 1e9 ns, which is 1 s.
    Report::row(QStringLiteral("change shown on every card"), Report::milli(all.median()),
                Report::milli(single.median()), Report::ratio(all.median() / single.median()),
                all.median() <= 1e9 ? QStringLiteral("<= 1 s: met") : QStringLiteral("<= 1 s: MISSED"));

    // Idle: nothing changes; the cards must not wake the process.
    const int idleMs = quick ? 500 : 2000;
    double cpu = cpuTime();
    runEventLoop(idleMs);
    const double idleWithCards = cpuTime() - cpu;
    many.reset();
    // After the reset, the events still pending are handled before the no-card idle period is
    // measured.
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
    // The previous value is saved here and written back at 185, after the block below has
    // destroyed the other client and the card windows.
    const QByteArray previousBackend = qgetenv("VESTRA_ABILITY_BACKEND");
    qputenv("VESTRA_ABILITY_BACKEND", "system");
    {
        PulseClient other;
        // qFatal ends the whole benchmark run rather than skipping this section.
        if (!other.isReady())
            qFatal("the other libpulse client did not connect");
        const auto setByOther = [&other](int level) {
            if (!other.setVolume(PulseServer::Device::Sink, level / 100.0))
                qFatal("the other client's volume change failed");
        };
        QList<QSlider *> oneSpeaker;
        // Only speaker cards are shown, because the other client changes only the sink volume.
        auto single = showCards(1, false, oneSpeaker);
        const Samples one = followTime(runs, oneSpeaker, setByOther);
        single.reset();
        QList<QSlider *> speakers;
        auto window = showCards(cardCount, false, speakers);
        const Samples every = followTime(runs, speakers, setByOther);
        Report::row(QStringLiteral("%1 speaker cards, PulseAudio").arg(cardCount), Report::milli(every.median()),
                    Report::milli(one.median()), Report::ratio(every.median() / one.median()),
                    every.median() <= 1e9 ? QStringLiteral("<= 1 s: met") : QStringLiteral("<= 1 s: MISSED"));
        Report::note(QStringLiteral("PulseAudio row: another client's set-volume round trip included; baseline one card"));
        // Only the figure with cards is recorded; this backend has no no-card baseline.
        const double before = cpuTime();
        runEventLoop(idleMs);
        Report::row(QStringLiteral("  CPU while idle for %1 ms").arg(idleMs), Report::milli(cpuTime() - before),
                    QString(), QString(), QStringLiteral("no periodic wake-up"));
    }
    qputenv("VESTRA_ABILITY_BACKEND", previousBackend);
}
