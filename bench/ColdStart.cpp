// SPDX-License-Identifier: MIT
#include "ColdStart.h"

#include "Report.h"
#include "Samples.h"

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <cstdio>

namespace {

// One run of cc-coldstart: the nanoseconds it timed and its resident size.
struct ColdStart
{
    // -1 means the figure was not read.
    double nanoseconds = -1;
    double residentKiB = -1;
    // Both figures must have been read; a resident size of 0 also fails.
    bool ok() const { return nanoseconds >= 0 && residentKiB > 0; }
};

// Runs the CC_COLDSTART program with plugin and mode as arguments, adding preload as LD_PRELOAD
// when given; the rest of the environment is this process's own.
ColdStart coldStartOnce(const QString &plugin, const QString &mode, const QString &preload = QString())
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!preload.isEmpty())
        environment.insert(QStringLiteral("LD_PRELOAD"), preload);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(CC_COLDSTART), {plugin, mode});
    ColdStart result;
    // A run over 30 s or a nonzero exit is printed to stderr and returns a result whose ok() is
    // false.
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        std::fprintf(stderr, "cc-coldstart %s %s failed (status %d): %s\n", qPrintable(plugin), qPrintable(mode),
                     process.exitCode(), process.readAllStandardError().constData());
        return result;
    }
    // Expects stdout of two space-separated numbers, e.g. "12345678 20480" as 12345678 ns and
    // 20480 KiB; any other count leaves both at -1. A figure that does not parse becomes 0, which
    // ok() rejects only for the resident size.
    const QList<QByteArray> figures = process.readAllStandardOutput().trimmed().split(' ');
    if (figures.size() == 2) {
        result.nanoseconds = figures.at(0).toDouble();
        result.residentKiB = figures.at(1).toDouble();
    }
    return result;
}

QString kibibytes(double value)
{
    // No decimals, so e.g. 20480.6 shows as 20481 KiB.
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
    // The added column is the first use's median less the next use's median.
    Report::row(what, Report::milli(first.median()), Report::milli(next.median()),
                Report::milli(first.median() - next.median()), QStringLiteral("(reported)"));
}

} // namespace

void benchColdStart(bool quick)
{
    // With quick, 7 recorded rounds; each round starts nine processes.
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
    // Two warm-up rounds (i < 0) run but are not recorded.
    for (int i = -2; i < runs; ++i) {
        const ColdStart full = coldStartOnce(pluginFile, QStringLiteral("firstreply"));
        const ColdStart loadOnly = coldStartOnce(pluginFile, QStringLiteral("load"));
        const ColdStart platformLoaded = coldStartOnce(pluginFile, QStringLiteral("firstreply"),
                                                       QStringLiteral(CC_PLATFORM_LIBRARIES));
        const ColdStart bare = coldStartOnce(QStringLiteral(CC_EMPTY_PLUGIN_FILE), QStringLiteral("load"));
        const ColdStart first = coldStartOnce(pluginFile, QStringLiteral("systemfirst"));
        const ColdStart again = coldStartOnce(pluginFile, QStringLiteral("systemagain"));
        // The host run loads nothing and gives the baseline resident size.
        const ColdStart host = coldStartOnce(QStringLiteral("-"), QStringLiteral("none"));
        // The set intent's 200 ms settle pause skipped (see NoSettlePause.cpp).
        const ColdStart firstCard = coldStartOnce(pluginFile, QStringLiteral("firstcard"),
                                                  QStringLiteral(CC_NO_SETTLE_PAUSE));
        const ColdStart nextCard = coldStartOnce(pluginFile, QStringLiteral("cardagain"),
                                                 QStringLiteral(CC_NO_SETTLE_PAUSE));
        // One failed process ends the whole bench without rows; the failure has already been
        // printed.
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
    // Goal: the full path at most three times the empty plug-in's load.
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
    // Added size is the plug-in's median less the bare host's median.
    Report::row(QStringLiteral("control-center plug-in, first reply"), kibibytes(residentPlugin.median()),
                kibibytes(residentHost.median()), kibibytes(residentPlugin.median() - residentHost.median()),
                QStringLiteral("(reported)"));
    Report::row(QStringLiteral("empty Qt plug-in, loaded"), kibibytes(residentEmpty.median()),
                kibibytes(residentHost.median()), kibibytes(residentEmpty.median() - residentHost.median()), QString());
}
