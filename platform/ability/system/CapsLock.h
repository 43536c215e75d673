// SPDX-License-Identifier: MIT
#pragma once

// The caps-lock state of the X display named by DISPLAY, through XKB.
//
// On a Wayland session the compositor owns the keyboard state: an X display
// there is Xwayland's, whose XKB state no native Wayland client sees and the
// compositor resets, and Wayland offers ordinary clients no way to lock a
// modifier. There is then no caps lock this process could switch.
class CapsLock
{
public:
    // 0 once the display reports the requested state;
    // ReplyCode::AlreadyOn (AlreadyOff) without a change when it is locked
    // (unlocked) already; ReplyCode::NoDevice on a Wayland session;
    // ReplyCode::Unavailable without a usable X display (or without XKB
    // on it), ReplyCode::Failed when the display does not take the change.
    int setLocked(bool locked) const;

    // XDG_SESSION_TYPE is "wayland", or WAYLAND_DISPLAY is set.
    static bool waylandSession();
};
