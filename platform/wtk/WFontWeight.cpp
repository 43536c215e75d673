// SPDX-License-Identifier: MIT
#include "WFontWeight.h"

#include <iterator>

namespace Wtk {

namespace {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
// Qt 5's named weights and their Qt 6 namesakes.
struct WeightPair {
    int qt5;
    int qt6;
};
constexpr WeightPair namedWeights[] = {
    {Weight::Thin, 100},   {Weight::ExtraLight, 200}, {Weight::Light, 300},
    {Weight::Normal, 400}, {Weight::Medium, 500},     {Weight::DemiBold, 600},
    {Weight::Bold, 700},   {Weight::ExtraBold, 800},  {Weight::Black, 900},
};

int qt6WeightOf(int qt5Weight)
{
    if (qt5Weight <= namedWeights[0].qt5)
        return namedWeights[0].qt6;
    for (auto it = std::begin(namedWeights) + 1; it != std::end(namedWeights); ++it) {
        if (qt5Weight > it->qt5)
            continue;
        const WeightPair &below = *(it - 1);
        // Rounded to the nearest, in proportion between the two names.
        const int span5 = it->qt5 - below.qt5;
        const int span6 = it->qt6 - below.qt6;
        return below.qt6 + ((qt5Weight - below.qt5) * span6 * 2 + span5) / (span5 * 2);
    }
    // Above Black: on towards Qt 6's maximum, 1000 at 99.
    const WeightPair &last = namedWeights[std::size(namedWeights) - 1];
    return qMin(1000, last.qt6 + ((qt5Weight - last.qt5) * (1000 - last.qt6) * 2 + (99 - last.qt5))
                                     / ((99 - last.qt5) * 2));
}
#endif
} // namespace

QFont::Weight fontWeight(int weight)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    if (weight >= 100)
        return QFont::Weight(qMin(weight, 1000));
    return QFont::Weight(qt6WeightOf(weight));
#else
    return QFont::Weight(qBound(0, weight, 99));
#endif
}

void setFontWeight(QFont &font, int weight)
{
    font.setWeight(fontWeight(weight));
}

int styleSheetFontWeight(int cssWeight)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    // Qt 5 reads a style sheet's number as value / 8, rounded, capped at 99.
    return fontWeight(qMin(99, (cssWeight * 2 + 8) / 16));
#else
    return cssWeight;
#endif
}

} // namespace Wtk
