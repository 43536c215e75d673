// SPDX-License-Identifier: MIT
#include "HandlerWork.h"

#include "Host.h"
#include "IService.h"
#include "Report.h"
#include "Requests.h"
#include "Samples.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QList>
#include <QPair>

void benchHandler(Host &host, bool quick)
{
    // With quick, 300 recorded runs per request after 20 warm-ups.
    const int runs = quick ? 300 : 3000;
    Report::section(QStringLiteral("Handler work per request: service() on the simulated backend, settle pause 0"));
    Report::note(QStringLiteral("baseline: QJsonDocument::fromJson of the same request text; median of %1 runs").arg(runs));
    Report::header(QStringLiteral("request"), QStringLiteral("median"), QStringLiteral("baseline"),
                   QStringLiteral("ratio"), QStringLiteral("goal"));
    // Each pair is a label and its request text; every text must be JSON for the baseline check.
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
            // Reset outside the timed span, so each service() starts from defaults.
            resetSimulatedState();
            timer.start();
            // Only service() is timed.
            host.service->service(entry.second);
            const qint64 spent = timer.nsecsElapsed();
            timer.start();
            // Parsing the same text is both the baseline and a check that the request is JSON.
            const QJsonDocument parsed = QJsonDocument::fromJson(entry.second.toUtf8());
            const qint64 parsing = timer.nsecsElapsed();
            if (parsed.isNull())
                qFatal("benchmark request is no JSON");
            if (i >= 0) {
                handler.add(spent);
                baseline.add(parsing);
            }
        }
        // Goal of 100000 ns, that is 100 us.
        Report::row(entry.first, Report::micro(handler.median()), Report::micro(baseline.median()),
                    Report::ratio(handler.median() / baseline.median()),
                    handler.median() <= 100000 ? QStringLiteral("<= 100 us: met") : QStringLiteral("<= 100 us: MISSED"));
    }
    // The last request left a card wish; let no later section see it.
    host.service->service(unknownIntent);
}
