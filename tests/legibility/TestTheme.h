// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The palettes the pictures are checked in: the kit's light and dark themes
// (with or without the kit's style sheets, as a host chooses) and a host that
// keeps Qt's own palettes, the standard light one or a common dark one.
class TestTheme
{
public:
    enum Kind { KitLight, KitDark, QtLight, QtDark };

    static void apply(Kind kind, bool kitStyleSheets);
    static QString name(Kind kind);
};
