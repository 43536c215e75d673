#pragma once

// The caps-lock state of the X display named by DISPLAY, through XKB.
class CapsLock
{
public:
    // 0 once the display reports the requested state; SystemStatus::Unavailable
    // without a usable X display (or without XKB on it), SystemStatus::Failed
    // when the display does not take the change.
    int setLocked(bool locked) const;
};
