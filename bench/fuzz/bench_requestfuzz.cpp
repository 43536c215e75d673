// SPDX-License-Identifier: MIT
// Runs the request fuzzer's inputs (fuzz/corpus/request and
// fuzz/regressions/request) through its harness for a few seconds and prints
// executions a second, overall and for the slowest inputs.
//
//   bench_requestfuzz [SECONDS [NAME-PART]]
//
// With NAME-PART, only the inputs whose file name holds it.
#include "RequestFuzzHarness.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
// Every message except fatal ones is dropped; fatal ones go to stderr, so the plug-in's log does
// not slow or clutter the timed loop.
void quiet(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}
} // namespace

int main(int argc, char **argv)
{
    // This is set before QApplication is made, so the run needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    qInstallMessageHandler(quiet);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();

    // nanoseconds and runs build up across rounds and give each input's mean time per run.
    struct Input {
        QString name;
        QByteArray bytes;
        qint64 nanoseconds = 0;
        int runs = 0;
    };
    std::vector<Input> inputs;
    for (const char *folder : {"corpus", "regressions"}) {
        const QDir dir(QStringLiteral(CC_FUZZ_DIR "/%1/request").arg(QLatin1String(folder)));
        for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
            if (!name.contains(only))
                continue;
            QFile file(dir.filePath(name));
            // A file that cannot be opened is skipped without a message.
            if (file.open(QIODevice::ReadOnly))
                inputs.push_back({QLatin1String(folder) + QLatin1Char('/') + name, file.readAll()});
        }
    }
    // Exits with 1 when no file matched, the same code as a fault.
    if (inputs.empty())
        return 1;

    RequestFuzzHarness harness(QStringLiteral(CC_XDG_CONFIG_HOME));
    // One round first: what is made once per process is not counted.
    for (const Input &input : inputs)
        harness.run(input.bytes);

    QElapsedTimer total;
    total.start();
    qint64 runs = 0;
    // The deadline is checked only between whole rounds. A run can therefore pass SECONDS by up to
    // one round, and every input runs the same number of times.
    while (total.nsecsElapsed() < qint64(seconds * 1e9)) {
        for (Input &input : inputs) {
            QElapsedTimer one;
            one.start();
            const QString fault = harness.run(input.bytes);
            input.nanoseconds += one.nsecsElapsed();
            ++input.runs;
            ++runs;
            // The first fault ends the run with its input's name and exit code 1.
            if (!fault.isEmpty()) {
                std::fprintf(stderr, "%s: %s\n", qPrintable(input.name), qPrintable(fault));
                return 1;
            }
        }
    }
    const double elapsed = total.nsecsElapsed() / 1e9;
    std::printf("%lld executions in %.1f s: %.0f a second (%zu inputs)\n", static_cast<long long>(runs), elapsed,
                runs / elapsed, inputs.size());
    // Inputs are sorted by mean time per run, slowest first. max(1, runs) keeps an input with no
    // timed run from dividing by zero.
    std::sort(inputs.begin(), inputs.end(), [](const Input &a, const Input &b) {
        return a.nanoseconds / std::max(1, a.runs) > b.nanoseconds / std::max(1, b.runs);
    });
    std::printf("slowest inputs, microseconds a run:\n");
    // At most eight inputs are listed; with five inputs, all five are.
    for (size_t i = 0; i < std::min<size_t>(8, inputs.size()); ++i)
        std::printf("  %9.0f  %s\n", inputs[i].nanoseconds / 1e3 / std::max(1, inputs[i].runs), qPrintable(inputs[i].name));
    return 0;
}
