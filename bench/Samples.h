// SPDX-License-Identifier: MIT
#pragma once

#include <QVector>

#include <algorithm>

// Durations (or sizes) of repeated runs of one thing.
class Samples
{
public:
    void add(double value) { values.append(value); }
    int count() const { return values.size(); }
    double median() const { return quantile(0.5); }
    double quantile(double q) const
    {
        // With no samples, every quantile is 0.
        if (values.isEmpty())
            return 0;
        // Each call copies and sorts all the values.
        QVector<double> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        // Nearest rank, rounded: with 4 values the median gives 0.5*3+0.5=2, which is index 2, the
        // upper middle value. qBound keeps q outside 0 to 1 in range.
        return sorted.at(qBound(0, int(q * (sorted.size() - 1) + 0.5), sorted.size() - 1));
    }

private:
    QVector<double> values;
};
