// SPDX-License-Identifier: MIT
#include "WApplicationHelper.h"

#include "WGuiApplicationHelper.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

namespace Wtk {

namespace {
// This is a guarded pointer: it becomes null if the helper is deleted, and instance() then makes a
// new one.
QPointer<WApplicationHelper> helperInstance;
}

WApplicationHelper::WApplicationHelper(QObject *parent)
    : QObject(parent)
{
}

WApplicationHelper *WApplicationHelper::instance()
{
    // The helper is made a child of the core application object.
    if (!helperInstance)
        helperInstance = new WApplicationHelper(QCoreApplication::instance());
    return helperInstance;
}

WPalette WApplicationHelper::palette(const QWidget *widget) const
{
    // A palette set with setPalette() is returned as it is.
    const auto own = palettes.constFind(widget);
    if (own != palettes.constEnd())
        return own.value();

    const WPalette standard = WGuiApplicationHelper::standardPalette(WGuiApplicationHelper::instance()->themeType());
    if (!widget)
        return standard;
    // Otherwise the widget's Qt palette is kept, and each toolkit colour type after NoType is
    // overwritten with the theme's brush in every colour group.
    WPalette result(widget->palette());
    for (int type = WPalette::NoType + 1; type < WPalette::NColorTypes; ++type) {
        for (int group = 0; group < QPalette::NColorGroups; ++group) {
            const auto g = QPalette::ColorGroup(group);
            const auto t = WPalette::ColorType(type);
            result.setBrush(g, t, standard.brush(g, t));
        }
    }
    return result;
}

void WApplicationHelper::setPalette(QWidget *widget, const WPalette &palette)
{
    if (!widget)
        return;
    if (!palettes.contains(widget)) {
        // The destroyed connection is made only on the first insert for a widget. It removes the
        // entry, so the hash keeps no key for a deleted widget.
        connect(widget, &QObject::destroyed, this, [this, widget]() { palettes.remove(widget); });
    }
    palettes.insert(widget, palette);
    widget->setPalette(palette);
    widget->update();
    Q_EMIT paletteChanged(widget);
}

void WApplicationHelper::resetPalette(QWidget *widget)
{
    // A widget without a palette of its own gets no repaint and no signal.
    if (!widget || !palettes.remove(widget))
        return;
    // This drops every connection from the widget to the helper, the destroyed one included. The
    // widget's Qt palette stays as setPalette() left it.
    disconnect(widget, nullptr, this, nullptr);
    widget->update();
    Q_EMIT paletteChanged(widget);
}

} // namespace Wtk
