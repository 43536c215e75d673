// SPDX-License-Identifier: MIT
#pragma once

class ServiceDeadline;

// Natural (reversed) scrolling of touchpads and mice, where the running
// desktop keeps it:
// - GNOME (XDG_CURRENT_DESKTOP names it): the GSettings key "natural-scroll"
//   of org.gnome.desktop.peripherals.touchpad and .mouse alike;
// - KDE Plasma on Wayland: KWin's input devices on the session bus, every
//   pointer device that supports natural scrolling;
// - any other desktop: KWin's input devices when KWin offers them.
// Elsewhere (Plasma on X11 among them) there is no setting we could apply.
class NaturalScrolling
{
public:
    explicit NaturalScrolling(ServiceDeadline &deadline);

    // 0 once the change was stored and read back; ReplyCode::AlreadyOn
    // (AlreadyOff) without a change when every device or key is in that
    // state; ReplyCode::NoDevice when the desktop offers no setting we
    // can apply (no schema installed, no KWin input devices) or KWin has no
    // pointer device that supports it; ReplyCode::Unavailable when KWin did not answer in time;
    // ReplyCode::Failed when a change was not stored (for example when
    // dconf cannot commit it). On dconf a change counts as stored once the
    // session's dconf service announced it (DconfCommitWatch), elsewhere once
    // GSettings reads it back.
    int setEnabled(bool enable) const;

private:
    int setOnKWin(bool enable) const;
    int setInGSettings(bool enable) const;

    ServiceDeadline &m_deadline;
};
