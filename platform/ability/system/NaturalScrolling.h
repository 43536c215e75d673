#pragma once

// Natural (reversed) scrolling of touchpads and mice, in the desktop's
// GSettings (the schemas org.gnome.desktop.peripherals.touchpad and .mouse).
class NaturalScrolling
{
public:
    // Sets the key "natural-scroll" of every schema installed. 0 on success,
    // SystemStatus::NotFound when neither schema is installed,
    // SystemStatus::Failed when a key cannot be written.
    int setEnabled(bool enable) const;
};
