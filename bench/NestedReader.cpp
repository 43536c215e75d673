// SPDX-License-Identifier: MIT
#include "NestedReader.h"

#include "Host.h"
#include "IService.h"
#include "JsonReader.h"
#include "Report.h"
#include "Samples.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QJsonDocument>

namespace {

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

} // namespace

void benchReader(Host &host, bool quick)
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
