// SPDX-License-Identifier: MIT
#pragma once

// The resident size of plugin-host over many requests, against the same
// host over lines that are not JSON.
void benchMemory(bool quick);
