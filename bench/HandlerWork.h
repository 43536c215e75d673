// SPDX-License-Identifier: MIT
#pragma once

class Host;

// service() per request on the simulated backend, settle pause 0, against
// parsing the same request text.
void benchHandler(Host &host, bool quick);
