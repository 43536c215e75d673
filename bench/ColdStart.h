// SPDX-License-Identifier: MIT
#pragma once

// Fresh processes (cc-coldstart): loading the plug-in to its first reply,
// the first card, the first use of the system backend, and the resident
// size the plug-in adds, each against a baseline process.
void benchColdStart(bool quick);
