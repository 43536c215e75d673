#include "CapsLock.h"

#include "SystemLog.h"
#include "SystemStatus.h"

#include <memory>

// Xlib defines names that clash with Qt's; it comes last.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace {

struct DisplayCloser
{
    void operator()(Display *display) const { XCloseDisplay(display); }
};

} // namespace

int CapsLock::setLocked(bool locked) const
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        qCWarning(lcSystemAbility) << "No X display to switch caps lock on";
        return SystemStatus::Unavailable;
    }
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    int reason = 0;
    // Opens the display and checks for XKB in one go.
    std::unique_ptr<Display, DisplayCloser> display(
        XkbOpenDisplay(nullptr, nullptr, nullptr, &major, &minor, &reason));
    if (!display) {
        qCWarning(lcSystemAbility) << "Cannot use XKB on the X display, reason" << reason;
        return SystemStatus::Unavailable;
    }
    if (!XkbLockModifiers(display.get(), XkbUseCoreKbd, LockMask, locked ? LockMask : 0))
        return SystemStatus::Failed;
    XSync(display.get(), False);

    XkbStateRec state{};
    if (XkbGetState(display.get(), XkbUseCoreKbd, &state) != Success)
        return SystemStatus::Failed;
    const bool nowLocked = (state.locked_mods & LockMask) != 0;
    return nowLocked == locked ? SystemStatus::Ok : SystemStatus::Failed;
}
