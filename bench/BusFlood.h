// SPDX-License-Identifier: MIT
#pragma once

// A flood of PropertiesChanged from the owner of NetworkManager's name, on a
// private system bus, while Wi-Fi cards are shown on the system backend: the
// longest stall of the GUI thread's event loop, the resident size before and
// after, and how long the cards take to show the final state once the flood
// has ended. Call it before anything else in the process uses the system
// bus.
void benchBusFlood(bool quick);
