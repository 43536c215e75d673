// SPDX-License-Identifier: MIT
#pragma once

#include "WPalette.h"
#include "WtkExport.h"

#include <QHash>
#include <QObject>

class QWidget;

namespace Wtk {

// Per-widget toolkit palettes.
//
// A widget without a palette of its own gets its Qt palette with the toolkit
// colour types of the current theme.
class WTK_EXPORT WApplicationHelper : public QObject
{
    Q_OBJECT
public:
    // The application's one helper, made on first use.
    static WApplicationHelper *instance();

    // The toolkit palette of a widget (a null widget gives the theme's palette).
    WPalette palette(const QWidget *widget) const;
    // Gives a widget a toolkit palette of its own and repaints it; its Qt
    // roles become the widget's Qt palette as well.
    void setPalette(QWidget *widget, const WPalette &palette);
    // Drops a widget's own toolkit palette.
    void resetPalette(QWidget *widget);

Q_SIGNALS:
    // A widget's toolkit palette was set or reset.
    void paletteChanged(QWidget *widget);

private:
    explicit WApplicationHelper(QObject *parent);

    QHash<const QWidget *, WPalette> palettes;
};

} // namespace Wtk
