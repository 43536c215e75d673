// SPDX-License-Identifier: MIT
#pragma once

// A volume step on the simulated backend after many earlier changes,
// against the first changes of the same run.
void benchCallLog(bool quick);
