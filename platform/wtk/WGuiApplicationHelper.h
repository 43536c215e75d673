// SPDX-License-Identifier: MIT
#pragma once

#include "WPalette.h"
#include "WtkExport.h"

#include <QObject>

namespace Wtk {

// Knows whether the desktop is in a light or a dark theme.
//
// Unless a type has been chosen with setPaletteType(), the theme follows the
// application palette: a dark window colour means the dark theme.
// themeTypeChanged() is emitted whenever the effective type changes.
class WTK_EXPORT WGuiApplicationHelper : public QObject
{
    Q_OBJECT
    // The theme in effect; see themeType().
    Q_PROPERTY(ColorType themeType READ themeType NOTIFY themeTypeChanged)
    // The chosen theme; see setPaletteType().
    Q_PROPERTY(ColorType paletteType READ paletteType WRITE setPaletteType NOTIFY paletteTypeChanged)
public:
    // A theme: light, dark, or none known (not chosen).
    enum ColorType {
        UnknownType = 0,
        LightType = 1,
        DarkType = 2
    };
    Q_ENUM(ColorType)

    // The one helper, created on first use; the application object owns it.
    static WGuiApplicationHelper *instance();

    // The theme in effect: the chosen type, else the one of the application palette.
    ColorType themeType() const;

    // The chosen type, UnknownType when following the application palette.
    ColorType paletteType() const;
    // Chooses a theme. LightType and DarkType also give the application the
    // toolkit's standard palette of that theme; UnknownType goes back to
    // following whatever palette the application has.
    void setPaletteType(ColorType type);

    // The toolkit's palette of a theme (UnknownType gives the light one).
    static WPalette standardPalette(ColorType type);
    // LightType or DarkType by the lightness of a colour or a palette's window.
    static ColorType toColorType(const QColor &color);
    // LightType or DarkType by the lightness of the palette's active window colour.
    static ColorType toColorType(const QPalette &palette);

Q_SIGNALS:
    // Emitted with the new theme whenever the theme in effect changes.
    void themeTypeChanged(Wtk::WGuiApplicationHelper::ColorType themeType);
    // Emitted with the new chosen type when setPaletteType() changes it.
    void paletteTypeChanged(Wtk::WGuiApplicationHelper::ColorType paletteType);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit WGuiApplicationHelper(QObject *parent);
    void updateThemeType();

    ColorType chosenType = UnknownType;
    ColorType lastThemeType = UnknownType;
};

} // namespace Wtk
