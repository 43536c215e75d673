// SPDX-License-Identifier: MIT
#include "Report.h"

#include <cstdio>

namespace {
void print(const QString &text)
{
    // Each call writes one full line and flushes it, so rows appear at once even when stdout is a
    // pipe.
    std::fputs(qPrintable(text + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}
}

void Report::section(const QString &title)
{
    // An empty string prints as a blank line before every section title.
    print(QString());
    print(QStringLiteral("== ") + title);
}

void Report::header(const QString &first, const QString &second, const QString &third,
                    const QString &fourth, const QString &fifth)
{
    // The header goes through row(), so its columns line up with the figures below it.
    row(first, second, third, fourth, fifth);
}

void Report::row(const QString &what, const QString &figure, const QString &baseline,
                 const QString &comparison, const QString &goal)
{
    // A negative width pads on the right and a positive width pads on the left: "what" fills 34
    // columns left-aligned and the figures fill 12 right-aligned. Longer text is not cut.
    print(QStringLiteral("%1 %2 %3 %4 %5")
              .arg(what, -34)
              .arg(figure, 12)
              .arg(baseline, 12)
              .arg(comparison, 10)
              .arg(goal, -16));
}

void Report::note(const QString &text)
{
    print(QStringLiteral("   ") + text);
}

QString Report::micro(double nanoseconds)
{
    return QString::number(nanoseconds / 1000.0, 'f', 1) + QStringLiteral(" us");
}

QString Report::milli(double nanoseconds)
{
    // For example, 1234567 ns becomes "1.23 ms".
    return QString::number(nanoseconds / 1e6, 'f', 2) + QStringLiteral(" ms");
}

QString Report::ratio(double value)
{
    return QString::number(value, 'f', 2) + QStringLiteral("x");
}
