// SPDX-License-Identifier: MIT
#pragma once

#include "WtkExport.h"

#include <QAccessibleWidget>

namespace Wtk {

// What assistive tools see of a frame that only holds other widgets (a
// settings row, a background, a box around a slider): a filler, which
// screen readers pass over as layout, as they do for a plain QWidget.
//
// Qt reports every QFrame as a "frame", the role of a top-level window:
// Orca then takes the row for a window of its own that is not active, and
// says nothing of the focus that moves inside it. The toolkit's WFrame is a
// container from the start; kits on the toolkit register their own frame
// classes with registerContainerClass().
class WTK_EXPORT WContainerAccessible : public QAccessibleWidget
{
public:
    // The accessible interface of widget, a container.
    explicit WContainerAccessible(QWidget *widget);

    // Makes every QFrame that inherits className a container for assistive
    // tools: call it before the first such widget is made (the constructor
    // of the class is a good place). The first call installs the factory;
    // a class registered twice is kept once. GUI thread.
    static void registerContainerClass(const char *className);

    // Whether Qt's accessibility takes object for a container.
    static bool isContainer(const QObject *object);
};

} // namespace Wtk
