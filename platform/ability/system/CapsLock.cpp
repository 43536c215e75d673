// SPDX-License-Identifier: MIT
#include "CapsLock.h"

#include "SystemLog.h"
#include "SystemStatus.h"

#include <QMutex>
#include <QMutexLocker>

#include <memory>

// Xlib defines names that clash with Qt's; it comes last.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace {

struct DisplayCloser
{
    void operator()(Display *display) const { XCloseDisplay(display); }
};

// Xlib is only safe on several threads after XInitThreads(), which must be
// the process's first Xlib call and so is not ours to make: our own
// connections are used one at a time.
QMutex xlibMutex;

bool lockedOn(Display *display, bool &locked)
{
    XkbStateRec state{};
    if (XkbGetState(display, XkbUseCoreKbd, &state) != Success)
        return false;
    locked = (state.locked_mods & LockMask) != 0;
    return true;
}

} // namespace

bool CapsLock::waylandSession()
{
    return qEnvironmentVariable("XDG_SESSION_TYPE").compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

int CapsLock::setLocked(bool locked) const
{
    if (waylandSession()) {
        // The compositor owns the keyboard state: there is no caps lock here
        // that this process could switch.
        qCWarning(lcSystemAbility) << "Caps lock cannot be switched on a Wayland session";
        return ReplyCode::NoDevice;
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        qCWarning(lcSystemAbility) << "No X display to switch caps lock on";
        return ReplyCode::Unavailable;
    }
    QMutexLocker locker(&xlibMutex);
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    int reason = 0;
    // Opens the display and checks for XKB in one go.
    std::unique_ptr<Display, DisplayCloser> display(
        XkbOpenDisplay(nullptr, nullptr, nullptr, &major, &minor, &reason));
    if (!display) {
        qCWarning(lcSystemAbility) << "Cannot use XKB on the X display, reason" << reason;
        return ReplyCode::Unavailable;
    }
    bool nowLocked = false;
    if (!lockedOn(display.get(), nowLocked))
        return ReplyCode::Failed;
    if (nowLocked == locked)
        return SystemStatus::alreadyIn(locked);
    if (!XkbLockModifiers(display.get(), XkbUseCoreKbd, LockMask, locked ? LockMask : 0))
        return ReplyCode::Failed;
    XSync(display.get(), False);
    if (!lockedOn(display.get(), nowLocked))
        return ReplyCode::Failed;
    return nowLocked == locked ? ReplyCode::Ok : ReplyCode::Failed;
}
