// SPDX-License-Identifier: MIT
#pragma once

#include "WtkExport.h"

#include <QFont>

namespace Wtk {

// Font weights in one scale for both Qt majors.
//
// The toolkit and everything built on it write font weights in Qt 5's scale,
// 0 to 99: Normal 50, Medium 57, DemiBold 63, Bold 75 (the kit's style
// sheets likewise say 500 and 550, which Qt 5 reads as 500/8 and 550/8).
// Qt 6 weighs fonts from 1 to 1000 instead (Normal 400, Medium 500,
// DemiBold 600, Bold 700), and a Qt 5 number handed to Qt 6 unchanged asks
// for a hairline face. So no weight goes to QFont directly: it goes through
// fontWeight(), which under Qt 5 returns it as it is and under Qt 6 maps it
// to the weight that looks the same, with Qt 6's own table for old weights
// (the one QFont::fromString() uses for Qt 5 font descriptions): the named
// weights onto their namesakes, values between two of them in proportion.
//
// Under Qt 6 a value of 100 or more is taken as a Qt 6 weight already, so
// that QFont::Weight constants (QFont::DemiBold is 63 under Qt 5 and 600
// under Qt 6) mean the same through here on both.
//
// The style sheets get the same mapping at build time: under Qt 6 the kit's
// resources hold copies of the sheets whose numeric font-weight values are
// styleSheetFontWeight() of the written ones (widgets/CMakeLists.txt).
namespace Weight {
constexpr int Thin = 0; // the weight of Qt 5's QFont::Thin
constexpr int ExtraLight = 12; // the weight of Qt 5's QFont::ExtraLight
constexpr int Light = 25; // the weight of Qt 5's QFont::Light
constexpr int Normal = 50; // the weight of Qt 5's QFont::Normal
constexpr int Medium = 57; // the weight of Qt 5's QFont::Medium
constexpr int DemiBold = 63; // the weight of Qt 5's QFont::DemiBold
constexpr int Bold = 75; // the weight of Qt 5's QFont::Bold
constexpr int ExtraBold = 81; // the weight of Qt 5's QFont::ExtraBold
constexpr int Black = 87; // the weight of Qt 5's QFont::Black
} // namespace Weight

// A weight in the toolkit's scale (see above) as the running Qt's QFont
// weight.
WTK_EXPORT QFont::Weight fontWeight(int weight);
// font with a weight in the toolkit's scale.
WTK_EXPORT void setFontWeight(QFont &font, int weight);
// A style sheet's numeric font-weight as Qt 5 understands it (value / 8,
// rounded), written for the running Qt: the same value under Qt 5, the
// value that gives the same QFont weight as under Qt 5 under Qt 6.
WTK_EXPORT int styleSheetFontWeight(int cssWeight);

} // namespace Wtk
