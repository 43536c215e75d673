// SPDX-License-Identifier: MIT
#include "CallLog.h"

#include "Host.h"
#include "Report.h"
#include "Samples.h"
#include "SimulatedControlCenter.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

// A change's cost on the simulated backend must not grow with the changes
// made before it: the call log keeps only its last calls, and the state file
// stays as large.
void benchCallLog(bool quick)
{
    // With quick, 5000 earlier changes; the measured ones are the 1000 after them.
    const int earlier = quick ? 5000 : 20000;
    const int measured = 1000;
    Report::section(QStringLiteral("Call log: a volume step on the simulated backend after %1 earlier changes").arg(earlier));
    Report::note(QStringLiteral("baseline: the first %1 changes of the same run (the log still filling up); median of %1 "
                                "changes each").arg(measured));
    Report::header(QStringLiteral("state kept"), QStringLiteral("median"), QStringLiteral("baseline"),
                   QStringLiteral("ratio"), QStringLiteral("goal"));
    QTemporaryDir dir;
    const QByteArray previous = qgetenv("VESTRA_ABILITY_STATE");
    // Two passes on the same path: first no state file (variable unset), then the state file.
    for (const bool withFile : {false, true}) {
        const QString path = dir.filePath(QStringLiteral("state.json"));
        if (withFile)
            qputenv("VESTRA_ABILITY_STATE", QFile::encodeName(path));
        else
            qunsetenv("VESTRA_ABILITY_STATE");
        // Each pass starts from the default state, so the file pass does not inherit the memory
        // pass's log.
        resetSimulatedState();
        Samples first;
        Samples later;
        QElapsedTimer timer;
        // The first measured iterations are the baseline and those from earlier on are the
        // measured ones; e.g. quick keeps 0..999 and 5000..5999, and the changes in between only
        // fill the log.
        for (int i = 0; i < earlier + measured; ++i) {
            timer.start();
            {
                // A fresh ability each iteration, so its construction and destruction are inside
                // the timed span.
                SimulatedControlCenter ability;
                double volume = 0;
                ability.getSpkVolume(volume);
                // Steps by 0.01 and wraps to 0 at 1.0, so the volume stays in range however many
                // changes run.
                ability.setSpkVolume(volume >= 1.0 ? 0.0 : volume + 0.01);
            }
            const qint64 spent = timer.nsecsElapsed();
            if (i < measured)
                first.add(spent);
            else if (i >= earlier)
                later.add(spent);
        }
        // Later median over first median; e.g. 30 us against 20 us gives 1.5, within the 2x goal.
        const double ratio = later.median() / first.median();
        Report::row(withFile ? QStringLiteral("state file (%1 KiB at the end)").arg(QFileInfo(path).size() / 1024)
                             : QStringLiteral("in memory"),
                    Report::micro(later.median()), Report::micro(first.median()), Report::ratio(ratio),
                    ratio <= 2.0 ? QStringLiteral("<= 2x: met") : QStringLiteral("<= 2x: MISSED"));
    }
    // An empty saved value is treated as unset.
    if (previous.isEmpty())
        qunsetenv("VESTRA_ABILITY_STATE");
    else
        qputenv("VESTRA_ABILITY_STATE", previous);
    // Leaves the default state for later sections.
    resetSimulatedState();
}
