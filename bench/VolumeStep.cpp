// SPDX-License-Identifier: MIT
#include "VolumeStep.h"

#include "Host.h"
#include "IService.h"
#include "PulseClient.h"
#include "PulseServer.h"
#include "Reply.h"
#include "Report.h"
#include "Requests.h"
#include "Samples.h"
#include "ScopedAbility.h"

#include <QElapsedTimer>
#include <QStandardPaths>
#include <QWidget>
#include <QtGlobal>

namespace {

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
    // The new level is clamped to the bounds read just above. For example, from 0.98 with a
    // maximum of 1.0, a step up asks for 1.03 and writes 1.0. The step counts as done only when
    // the write returns 0.
    return ability->setSpkVolume(qBound(minimum, volume + (up ? 0.05 : -0.05), maximum)) == 0;
}

} // namespace

// Both comparisons share one private daemon and one Host. The environment variable is put back and
// the daemon stopped only after the block, and with it the host and the floor client, have gone.
void benchVolume(bool quick)
{
    // runs sizes the pactl loop and floorRuns the three-way loop. Neither count includes its
    // warm-up rounds (3 and 10).
    const int runs = quick ? 10 : 40;
    const int floorRuns = quick ? 100 : 400;
    Report::section(QStringLiteral("Volume step on a real PulseAudio daemon (null sink): system backend vs the floor and pactl"));
    Report::note(QStringLiteral("floor: one pa_context_set_sink_volume_by_name round trip of a bare libpulse client "
                                "(threaded main loop, open connection) on the same daemon, each after an unmeasured one "
                                "(the server idle); median of %1 runs, the three measured in turn").arg(floorRuns));
    Report::note(QStringLiteral("pactl: pactl set-sink-volume @DEFAULT_SINK@ +5%/-5%, process start included; median of %1 runs").arg(runs));
    // pactl is needed as well as the daemon: it sets the starting level and is the second
    // baseline.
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
    // The earlier value is kept here and written back at the end, after the host's block has
    // closed.
    const QByteArray previousBackend = qgetenv("VESTRA_ABILITY_BACKEND");
    // This is set before any step runs, so the ability objects and the plug-in's requests both
    // take the system backend.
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
        // The level starts at 50%, so the first steps of abilityStep, ±0.05 from there, start well
        // inside the bounds.
        server.pactl({QStringLiteral("set-sink-volume"), QStringLiteral("@DEFAULT_SINK@"), QStringLiteral("50%")});
        Samples floor;
        Samples library;
        Samples plugin;
        QElapsedTimer timer;
        // The ten rounds from -10 to -1 run every path but are not recorded. Even i goes up and
        // odd i down; -9 % 2 is -1, which is not 0, so the alternation holds through the warm-up
        // as well.
        for (int i = -10; i < floorRuns; ++i) {
            const bool up = i % 2 == 0;
            // The server first ends what the steps before left it (a card's
            // read of the level, say): the floor is one round trip alone.
            if (!floorClient.setVolume(PulseServer::Device::Sink, up ? 0.5 : 0.55))
                qFatal("the floor's volume change failed");
            // Only this second set is timed. It moves the level between the same two values as the
            // untimed one, in the other direction.
            timer.start();
            if (!floorClient.setVolume(PulseServer::Device::Sink, up ? 0.55 : 0.5))
                qFatal("the floor's volume change failed");
            const qint64 raw = timer.nsecsElapsed();
            // The three paths are timed in turn within one round, so each sees the daemon in the
            // same state as the others.
            timer.start();
            if (!abilityStep(up))
                qFatal("the volume step through the ability library failed");
            const qint64 step = timer.nsecsElapsed();
            timer.start();
            // The plug-in path serves a whole request. Its card widget is deleted after the timer
            // stops, so building the card is counted but tearing it down is not.
            host.service->service(up ? volumeUp : volumeDown);
            const qint64 served = timer.nsecsElapsed();
            // Any nonzero reply code ends the benchmark, since a failed step would time an error
            // path instead.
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
        // The goal is the library step at most 2.3 times the floor. For example, a floor of 0.4 ms
        // allows up to 0.92 ms.
        Report::row(QStringLiteral("step through the ability library"), Report::milli(library.median()),
                    Report::milli(floor.median()), Report::ratio(library.median() / floor.median()),
                    library.median() <= 2.3 * floor.median() ? QStringLiteral("<= 2.3x: met")
                                                             : QStringLiteral("<= 2.3x: MISSED"));
        Report::row(QStringLiteral("step through the plug-in"), Report::milli(plugin.median()),
                    Report::milli(floor.median()), Report::ratio(plugin.median() / floor.median()),
                    plugin.median() <= 2.3 * floor.median() ? QStringLiteral("<= 2.3x: met")
                                                            : QStringLiteral("<= 2.3x: MISSED"));

        // The level is put back at 50%, since the rounds above leave it wherever the last steps
        // took it.
        server.pactl({QStringLiteral("set-sink-volume"), QStringLiteral("@DEFAULT_SINK@"), QStringLiteral("50%")});
        Samples steps;
        Samples pactl;
        // There are three unrecorded warm-up rounds. In each round the plug-in step and pactl move
        // the level the same way, and the next round reverses both. For example, i = -3 goes down,
        // because -3 % 2 is -1, and i = 0 goes up.
        for (int i = -3; i < runs; ++i) {
            timer.start();
            host.service->service(i % 2 ? volumeDown : volumeUp);
            const qint64 step = timer.nsecsElapsed();
            if (host.service->getServiceReply()->code.toInt() != 0)
                qFatal("the volume step failed: %s", qPrintable(host.service->getServiceReply()->displayText.toString()));
            delete host.service->getServiceReply()->widget;
            bool ok = false;
            timer.start();
            // This time includes starting the pactl process and its new connection, unlike the
            // plug-in step.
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
        // The goal is the plug-in step at most a tenth of a pactl call. For example, a 20 ms pactl
        // median allows up to 2 ms.
        Report::row(QStringLiteral("plug-in step, pactl between"), Report::milli(steps.median()),
                    Report::milli(pactl.median()), Report::ratio(steps.median() / pactl.median()),
                    steps.median() <= 0.1 * pactl.median() ? QStringLiteral("<= 0.1x: met") : QStringLiteral("<= 0.1x: MISSED"));
    }
    // This comes after the block, so the host is gone before the backend variable changes back and
    // the daemon stops.
    qputenv("VESTRA_ABILITY_BACKEND", previousBackend);
    server.stop();
}
