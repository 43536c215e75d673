// SPDX-License-Identifier: MIT
#include "HostMemory.h"

#include "Report.h"
#include "Requests.h"
#include "ResidentSize.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

namespace {

// A plugin-host process fed request by request.
class HostProcess
{
public:
    // Runs CC_PLUGIN_HOST on the simulated backend with the given state file, offscreen and with
    // its own config home; stderr is thrown away.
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
        // Closing stdin lets the host end; it is killed if it has not finished within 10 s.
        process.closeWriteChannel();
        if (!process.waitForFinished(10000))
            process.kill();
    }
    // Sends the requests and waits for all their replies.
    bool send(const QStringList &requests)
    {
        // Writes all requests first, then counts each complete reply line as one reply.
        for (const QString &request : requests)
            process.write(request.toUtf8() + '\n');
        int replies = 0;
        while (replies < requests.size()) {
            // Returns false when no line comes for 10 s.
            if (!process.canReadLine() && !process.waitForReadyRead(10000))
                return false;
            while (process.canReadLine()) {
                process.readLine();
                ++replies;
            }
        }
        return true;
    }
    // Reads the child's own /proc status, not this process's.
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
    // QTemporaryDir replaces the XXXXXX with a unique name and removes the directory when it goes
    // out of scope.
    QTemporaryDir directory(base + QStringLiteral("/cc-bench-XXXXXX"));
    const QString stateFile = directory.filePath(QStringLiteral("state.json"));
    HostProcess host(stateFile);
    // Warm-up: every kind in mix is sent twice before the first measurement.
    if (!host.send(mix + mix))
        return false;
    before = host.resident();
    const int batch = 100;
    // Batches of 100; e.g. 2000 requests make 20 batches, and i % mix.size() cycles through the
    // mix in order.
    for (int sent = 0; sent < total; sent += batch) {
        QStringList requests;
        for (int i = sent; i < sent + batch && i < total; ++i)
            requests << mix.at(i % mix.size());
        if (!host.send(requests))
            return false;
        // Removed after each batch, as the comment on hostGrowth says, to keep the call log small.
        QFile::remove(stateFile);
    }
    after = host.resident();
    return true;
}

} // namespace

void benchMemory(bool quick)
{
    // With quick, 2000 requests.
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
    // Goal: growth below 1024 KiB, that is 1 MiB.
    Report::row(QStringLiteral("mixed (13 kinds, 6 with cards)"), kib(before), kib(after), kib(after - before),
                after - before < 1024 ? QStringLiteral("< 1 MiB: met") : QStringLiteral("< 1 MiB: MISSED"));
    // Reuses before and after for the baseline run on a fresh host.
    if (!hostGrowth({QStringLiteral("not json")}, total, before, after))
        return;
    Report::row(QStringLiteral("baseline: not JSON"), kib(before), kib(after), kib(after - before), QString());
}
