// SPDX-License-Identifier: MIT
// Another process rewrites the simulated state file in place, as fast as a
// given rate allows, for a few seconds; a watcher on the speaker reads the
// volume through a new ability object on every change, as a card does.
// Prints the CPU the watching thread used, how many reads it made, whether
// it ever read a level that was not written, and how long after the last
// write it had the last level.
//
//   bench_stateflood [REWRITES-A-SECOND [SECONDS]]
#include "ControlCenterAbility.h"
#include "SettingsWatcher.h"
#include "VestraAbilityManager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>

#include <time.h>

namespace {
QByteArray stateWithSpeaker(int percent)
{
    return "{\"speaker\":{\"volume\":" + QByteArray::number(percent / 100.0) + ",\"mute\":false,\"min\":0,\"max\":1},"
           "\"wifi\":true,\"bluetooth\":true,\"powerSaver\":false}";
}

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const int rate = argc > 1 ? std::atoi(argv[1]) : 1000;
    const double seconds = argc > 2 ? std::atof(argv[2]) : 3.0;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("state.json"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(stateWithSpeaker(30)) < 0)
            return 1;
    }
    qputenv("VESTRA_ABILITY_BACKEND", "simulated");
    qputenv("VESTRA_ABILITY_STATE", QFile::encodeName(path));

    int reads = 0;
    int unwritten = 0;
    int last = -1;
    SettingsWatcher watcher(SettingsWatcher::Speaker);
    QObject::connect(&watcher, &SettingsWatcher::changed, [&] {
        std::unique_ptr<ControlCenterAbility> ability(VestraAbilityManager::instance()->createControlCenter());
        double volume = -1;
        ability->getSpkVolume(volume);
        last = qRound(volume * 100);
        ++reads;
        // Written: 30 % to 49 %, and 52 % last.
        if (last != 52 && (last < 30 || last >= 50))
            ++unwritten;
    });
    // Runs until the writer is done and the last level has been read.
    QEventLoop loop;
    bool writerDone = false;
    const auto check = [&] {
        if (writerDone && last == 52)
            loop.quit();
    };
    QObject::connect(&watcher, &SettingsWatcher::changed, &loop, check, Qt::QueuedConnection);

    std::atomic<bool> done{false};
    QElapsedTimer sinceLastWrite;
    const double cpuBefore = threadCpuMs();
    std::thread writer([&] {
        const qint64 total = qint64(rate * seconds);
        QElapsedTimer clock;
        clock.start();
        for (qint64 i = 0; i < total; ++i) {
            const qint64 due = i * 1000000000LL / rate;
            if (clock.nsecsElapsed() < due)
                QThread::usleep(static_cast<unsigned long>((due - clock.nsecsElapsed()) / 1000));
            QFile file(path);
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                file.write(stateWithSpeaker(30 + int(i % 20)));
        }
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(stateWithSpeaker(52));
        file.close();
        sinceLastWrite.start();
        done = true;
        QMetaObject::invokeMethod(&loop, [&] {
            writerDone = true;
            check();
        }, Qt::QueuedConnection);
    });
    QTimer::singleShot(int(seconds * 1000) + 5000, &loop, &QEventLoop::quit);
    loop.exec();
    const double caughtUpMs = done ? sinceLastWrite.nsecsElapsed() / 1e6 : -1;
    const double cpuMs = threadCpuMs() - cpuBefore;
    writer.join();

    std::printf("%d in-place rewrites a second for %.1f s:\n", rate, seconds);
    std::printf("  watching thread's CPU     %.0f ms (%.1f %% of the time)\n", cpuMs, 100 * cpuMs / (seconds * 1000));
    std::printf("  reads by the card          %d\n", reads);
    std::printf("  levels never written read  %d (goal 0)\n", unwritten);
    std::printf("  last level read            %d %% (written: 52 %%), %.1f ms after the last write\n", last, caughtUpMs);
    return unwritten == 0 && last == 52 ? 0 : 1;
}
