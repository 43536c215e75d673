// SPDX-License-Identifier: MIT
#pragma once

#include "WtkExport.h"

#include <QWidget>

namespace Wtk {

// Makes screen readers say a short text at once, without showing anything:
// for what a change did besides the change itself (a key that took mute
// off), which no focus or value event tells.
//
// Assistive tools see an object with the role notification, named by the
// text, that has just been shown: Orca speaks such a notification whatever
// has the focus ("通知 已取消静音"), under Qt 5 as under Qt 6. The widget
// itself stays hidden and takes no room; make it a child of the widget the
// texts are about.
class WTK_EXPORT WAccessibleAnnouncer : public QWidget
{
    Q_OBJECT
public:
    // Constructs an announcer, an invisible child of parent.
    explicit WAccessibleAnnouncer(QWidget *parent = nullptr);

    // Says text now (again, if it is the same text as last time).
    void announce(const QString &text);
    // The last text announced.
    QString lastAnnouncement() const;

    // Tells assistive tools that widget (a notification) has just been
    // shown, so that they present it again: what announce() does for this
    // widget, for a notification that stays on screen.
    static void presentAgain(QWidget *widget);
};

} // namespace Wtk
