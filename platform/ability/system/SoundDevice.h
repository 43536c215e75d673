// SPDX-License-Identifier: MIT
#pragma once

// The two devices of the sound server the desktop settings speak of: the
// default output and the default input.
enum class SoundDevice {
    Speaker,
    Microphone,
};
