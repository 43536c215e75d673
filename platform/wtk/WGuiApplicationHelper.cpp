// SPDX-License-Identifier: MIT
#include "WGuiApplicationHelper.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>

namespace Wtk {

namespace {
// A QPointer clears itself when the helper is destroyed, for instance together with the
// application object, so instance() then makes a new one.
QPointer<WGuiApplicationHelper> helperInstance;

// QPalette::setColor without a group sets every colour group. The later Disabled calls must
// therefore come after the all-group ones, or those would overwrite them.
WPalette lightPalette()
{
    WPalette p;
    p.setColor(QPalette::Window, QColor(0xf8, 0xf8, 0xf8));
    p.setColor(QPalette::WindowText, QColor(0x41, 0x4d, 0x68));
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, QColor(0, 0, 0, 8));
    p.setColor(QPalette::Text, QColor(0x41, 0x4d, 0x68));
    p.setColor(QPalette::Button, QColor(0xe6, 0xe6, 0xe6));
    p.setColor(QPalette::ButtonText, QColor(0x41, 0x4d, 0x68));
    p.setColor(QPalette::BrightText, Qt::black);
    p.setColor(QPalette::Light, QColor(0xe6, 0xe6, 0xe6));
    p.setColor(QPalette::Midlight, QColor(0xe0, 0xe0, 0xe0));
    p.setColor(QPalette::Mid, QColor(0xb0, 0xb0, 0xb0));
    p.setColor(QPalette::Dark, QColor(0xa0, 0xa0, 0xa0));
    p.setColor(QPalette::Shadow, QColor(0, 0, 0, 0x30));
    p.setColor(QPalette::Highlight, QColor(0x00, 0x81, 0xff));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, Qt::white);
    p.setColor(QPalette::ToolTipText, Qt::black);
    p.setColor(QPalette::Link, QColor(0x00, 0x82, 0xfa));
    p.setColor(QPalette::LinkVisited, QColor(0xad, 0x41, 0x79));
    p.setColor(QPalette::PlaceholderText, QColor(0, 0, 0, 0x60));
    // These give disabled text the same colour at alpha 0x80, which is half opacity, while other
    // roles keep one colour for every group.
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x41, 0x4d, 0x68, 0x80));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x41, 0x4d, 0x68, 0x80));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x41, 0x4d, 0x68, 0x80));
    // The toolkit's own colour types are set after the QPalette roles. Both a QPalette and a
    // WPalette placeholder-text entry exist and are set separately.
    p.setColor(WPalette::ItemBackground, QColor(0, 0, 0, 0x0d));
    p.setColor(WPalette::TextTitle, QColor(0x00, 0x1a, 0x2e));
    p.setColor(WPalette::TextTips, QColor(0x52, 0x6a, 0x7f));
    p.setColor(WPalette::TextWarning, QColor(0xff, 0x57, 0x36));
    p.setColor(WPalette::TextLively, Qt::white);
    p.setColor(WPalette::LightLively, QColor(0x25, 0xb7, 0xff));
    p.setColor(WPalette::DarkLively, QColor(0x00, 0x98, 0xff));
    p.setColor(WPalette::FrameBorder, QColor(0, 0, 0, 0x1a));
    p.setColor(WPalette::PlaceholderText, QColor(0x52, 0x6a, 0x7f));
    p.setColor(WPalette::FrameShadowBorder, QColor(0, 0, 0, 0x1a));
    p.setColor(WPalette::ObviousBackground, QColor(0xff, 0xff, 0xff));
    return p;
}

// This uses the same roles as the light palette. Its window grey 0x25 has HSL lightness 37, below
// 128, so toColorType() reads it as DarkType, while the light window's 0xf8 (248) reads as
// LightType.
WPalette darkPalette()
{
    WPalette p;
    p.setColor(QPalette::Window, QColor(0x25, 0x25, 0x25));
    p.setColor(QPalette::WindowText, QColor(0xc0, 0xc6, 0xd4));
    p.setColor(QPalette::Base, QColor(0x28, 0x28, 0x28));
    p.setColor(QPalette::AlternateBase, QColor(255, 255, 255, 8));
    p.setColor(QPalette::Text, QColor(0xc0, 0xc6, 0xd4));
    p.setColor(QPalette::Button, QColor(0x44, 0x44, 0x44));
    // Lighter than the window text: buttons are lighter than the window, and
    // the window text colour reached only 3.9:1 on them.
    p.setColor(QPalette::ButtonText, QColor(0xdd, 0xe1, 0xea));
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Light, QColor(0x48, 0x48, 0x48));
    p.setColor(QPalette::Midlight, QColor(0x40, 0x40, 0x40));
    p.setColor(QPalette::Mid, QColor(0x30, 0x30, 0x30));
    p.setColor(QPalette::Dark, QColor(0x1c, 0x1c, 0x1c));
    p.setColor(QPalette::Shadow, QColor(0, 0, 0, 0x60));
    p.setColor(QPalette::Highlight, QColor(0x00, 0x81, 0xff));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(0x2a, 0x2a, 0x2a));
    p.setColor(QPalette::ToolTipText, QColor(0xc0, 0xc6, 0xd4));
    p.setColor(QPalette::Link, QColor(0x00, 0x82, 0xfa));
    p.setColor(QPalette::LinkVisited, QColor(0xad, 0x41, 0x79));
    p.setColor(QPalette::PlaceholderText, QColor(255, 255, 255, 0x60));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0xc0, 0xc6, 0xd4, 0x80));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0xc0, 0xc6, 0xd4, 0x80));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0xc0, 0xc6, 0xd4, 0x80));
    p.setColor(WPalette::ItemBackground, QColor(255, 255, 255, 0x0d));
    p.setColor(WPalette::TextTitle, QColor(0xc0, 0xc6, 0xd4));
    p.setColor(WPalette::TextTips, QColor(0x6d, 0x7c, 0x88));
    p.setColor(WPalette::TextWarning, QColor(0xff, 0x57, 0x36));
    p.setColor(WPalette::TextLively, Qt::white);
    p.setColor(WPalette::LightLively, QColor(0x00, 0x59, 0xd2));
    p.setColor(WPalette::DarkLively, QColor(0x00, 0x42, 0x9a));
    p.setColor(WPalette::FrameBorder, QColor(255, 255, 255, 0x1a));
    p.setColor(WPalette::PlaceholderText, QColor(0xc0, 0xc6, 0xd4, 0x80));
    p.setColor(WPalette::FrameShadowBorder, QColor(0, 0, 0, 0x80));
    p.setColor(WPalette::ObviousBackground, QColor(0x2f, 0x2f, 0x2f));
    return p;
}
} // namespace

WGuiApplicationHelper::WGuiApplicationHelper(QObject *parent)
    : QObject(parent)
{
    // Registering the enum lets ColorType travel through queued signal connections and QVariant.
    qRegisterMetaType<ColorType>();
    // Recording the starting type before listening means the first updateThemeType() emits only on
    // a real change.
    lastThemeType = themeType();
    // Only a GUI application has a palette to watch. Under a bare QCoreApplication, or none,
    // nothing is connected and the type stays LightType unless one is chosen.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
        // Qt 6 tells of the application's palette changes only by an event
        // to the application (QGuiApplication::paletteChanged is deprecated).
        app->installEventFilter(this);
#else
        connect(app, &QGuiApplication::paletteChanged, this, &WGuiApplicationHelper::updateThemeType);
#endif
    }
}

bool WGuiApplicationHelper::eventFilter(QObject *watched, QEvent *event)
{
    // Only the palette-change event sent to the application object itself counts. The event is
    // always passed on, never consumed.
    if (event->type() == QEvent::ApplicationPaletteChange && watched == QCoreApplication::instance())
        updateThemeType();
    return QObject::eventFilter(watched, event);
}

WGuiApplicationHelper *WGuiApplicationHelper::instance()
{
    // Lives as long as the application; without one it is kept for the process.
    if (!helperInstance)
        helperInstance = new WGuiApplicationHelper(QCoreApplication::instance());
    return helperInstance;
}

WGuiApplicationHelper::ColorType WGuiApplicationHelper::themeType() const
{
    // The order of precedence is: the chosen type first, then LightType without a GUI application,
    // then the lightness of the application palette's window colour.
    if (chosenType != UnknownType)
        return chosenType;
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return LightType;
    return toColorType(QGuiApplication::palette());
}

WGuiApplicationHelper::ColorType WGuiApplicationHelper::paletteType() const
{
    return chosenType;
}

void WGuiApplicationHelper::setPaletteType(ColorType type)
{
    // Any value other than LightType or DarkType is treated as UnknownType; for example,
    // ColorType(5) becomes UnknownType.
    if (type != LightType && type != DarkType)
        type = UnknownType;
    // Choosing the current type again emits nothing and leaves the palette untouched.
    if (type == chosenType)
        return;
    // The choice is stored before the palette is set, so any palette-change handling triggered by
    // setPalette already sees the new choice through themeType().
    chosenType = type;
    if (type != UnknownType) {
        // QApplication is tried first because it derives from QGuiApplication, and its setPalette
        // also reaches the widgets. UnknownType sets no palette, so the last one applied stays and
        // the theme follows it.
        if (qobject_cast<QApplication *>(QCoreApplication::instance()))
            QApplication::setPalette(standardPalette(type));
        else if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            QGuiApplication::setPalette(standardPalette(type));
    }
    // paletteTypeChanged always comes first. themeTypeChanged follows only if the effective type
    // moved; choosing DarkType while the palette is already dark emits just the first signal.
    Q_EMIT paletteTypeChanged(chosenType);
    updateThemeType();
}

WPalette WGuiApplicationHelper::standardPalette(ColorType type)
{
    // Any type other than DarkType, including UnknownType, gives the light palette.
    return type == DarkType ? darkPalette() : lightPalette();
}

WGuiApplicationHelper::ColorType WGuiApplicationHelper::toColorType(const QColor &color)
{
    // An invalid colour, such as a role the palette never set, counts as light.
    if (!color.isValid())
        return LightType;
    // HSL lightness runs from 0 to 255, so 128 is the midpoint. For example, lightness 127 gives
    // DarkType and 128 gives LightType.
    return color.toHsl().lightness() < 128 ? DarkType : LightType;
}

WGuiApplicationHelper::ColorType WGuiApplicationHelper::toColorType(const QPalette &palette)
{
    // Only the Active group's window colour decides; the Disabled and Inactive groups are ignored.
    return toColorType(palette.color(QPalette::Active, QPalette::Window));
}

void WGuiApplicationHelper::updateThemeType()
{
    const ColorType current = themeType();
    // lastThemeType holds the last type emitted, so repeated palette changes within one theme emit
    // nothing.
    if (current == lastThemeType)
        return;
    lastThemeType = current;
    Q_EMIT themeTypeChanged(current);
}

} // namespace Wtk
