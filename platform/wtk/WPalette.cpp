// SPDX-License-Identifier: MIT
#include "WPalette.h"

namespace Wtk {

// Keeps the toolkit's colour types in a fixed table of brushes, one per colour group and type,
// beside QPalette's own roles. Getters and setters map Current to the current group, and setters
// map All to every group, before indexing the table.
WPalette::WPalette() = default;

WPalette::WPalette(const QPalette &palette)
    : QPalette(palette)
{
}

const QBrush &WPalette::brush(ColorGroup group, ColorType type) const
{
    static const QBrush none;
    // An out-of-range type gets a shared empty brush instead of indexing past the table.
    if (type <= NoType || type >= NColorTypes)
        return none;
    if (group == Current)
        group = currentColorGroup();
    // An unknown group reads as Active, whereas setBrush ignores it.
    if (group < 0 || group >= NColorGroups)
        group = Active;
    return extraBrushes[group][type];
}

void WPalette::setBrush(ColorGroup group, ColorType type, const QBrush &brush)
{
    if (type <= NoType || type >= NColorTypes)
        return;
    if (group == All) {
        for (int g = 0; g < NColorGroups; ++g)
            extraBrushes[g][type] = brush;
        return;
    }
    if (group == Current)
        group = currentColorGroup();
    if (group < 0 || group >= NColorGroups)
        return;
    extraBrushes[group][type] = brush;
}

bool WPalette::operator==(const WPalette &other) const
{
    // Qt's roles are compared first; the table is compared only when they match.
    if (!QPalette::operator==(other))
        return false;
    for (int g = 0; g < NColorGroups; ++g) {
        for (int t = 0; t < NColorTypes; ++t) {
            if (extraBrushes[g][t] != other.extraBrushes[g][t])
                return false;
        }
    }
    return true;
}

} // namespace Wtk
