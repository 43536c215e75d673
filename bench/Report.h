// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Prints the benchmark figures as aligned rows: what, the figure, its
// baseline, how they compare and the goal.
class Report
{
public:
    static void section(const QString &title);
    static void header(const QString &first, const QString &second, const QString &third,
                       const QString &fourth, const QString &fifth);
    static void row(const QString &what, const QString &figure, const QString &baseline,
                    const QString &comparison, const QString &goal);
    static void note(const QString &text);

    static QString micro(double nanoseconds);
    static QString milli(double nanoseconds);
    static QString ratio(double value);
};
