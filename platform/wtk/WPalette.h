// SPDX-License-Identifier: MIT
#pragma once

#include "WtkExport.h"

#include <QBrush>
#include <QMetaType>
#include <QPalette>

namespace Wtk {

// A QPalette with the toolkit's own colour types on top of Qt's roles.
class WTK_EXPORT WPalette : public QPalette
{
public:
    // The toolkit's colour types; NoType and NColorTypes are no colours.
    enum ColorType {
        NoType = 0,
        ItemBackground,     // background of a settings row
        TextTitle,          // titles
        TextTips,           // hints and secondary text
        TextWarning,        // warnings
        TextLively,         // text on a highlighted background
        LightLively,        // light end of the highlight gradient
        DarkLively,         // dark end of the highlight gradient
        FrameBorder,        // thin frame outlines
        PlaceholderText,    // placeholder in empty edits
        FrameShadowBorder,  // outline of floating frames
        ObviousBackground,  // a background that stands out from the window
        NColorTypes
    };

    WPalette();
    // Copies Qt's roles from palette; the toolkit's colour types start empty.
    WPalette(const QPalette &palette);

    using QPalette::brush;
    using QPalette::color;
    using QPalette::setBrush;
    using QPalette::setColor;

    // The brush of a toolkit colour type in the given or the current group.
    const QBrush &brush(ColorGroup group, ColorType type) const;
    // The brush of a toolkit colour type in the current group.
    const QBrush &brush(ColorType type) const { return brush(currentColorGroup(), type); }
    // The colour of a toolkit colour type in the given group.
    const QColor &color(ColorGroup group, ColorType type) const { return brush(group, type).color(); }
    // The colour of a toolkit colour type in the current group.
    const QColor &color(ColorType type) const { return brush(type).color(); }

    // Sets a toolkit colour type; QPalette::All sets every group.
    void setBrush(ColorGroup group, ColorType type, const QBrush &brush);
    // Sets a toolkit colour type's brush in every group.
    void setBrush(ColorType type, const QBrush &brush) { setBrush(All, type, brush); }
    // Sets a toolkit colour type's colour in the given group (QPalette::All
    // for every group).
    void setColor(ColorGroup group, ColorType type, const QColor &color) { setBrush(group, type, QBrush(color)); }
    // Sets a toolkit colour type's colour in every group.
    void setColor(ColorType type, const QColor &color) { setBrush(All, type, QBrush(color)); }

    // True when Qt's roles and every toolkit colour type are equal.
    bool operator==(const WPalette &other) const;
    // True when a Qt role or a toolkit colour type differs.
    bool operator!=(const WPalette &other) const { return !(*this == other); }

private:
    QBrush extraBrushes[NColorGroups][NColorTypes];
};

} // namespace Wtk

Q_DECLARE_METATYPE(Wtk::WPalette)
