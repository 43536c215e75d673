// SPDX-License-Identifier: MIT
#pragma once

// Many speaker and Wi-Fi cards shown at once: how long a change made
// elsewhere takes to reach them all, the CPU they cost while idle and their
// resident size, on the simulated backend and on PulseAudio.
void benchLiveCards(bool quick);
