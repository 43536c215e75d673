// SPDX-License-Identifier: MIT
#pragma once

class Host;

// getServiceReply() building each card, against a bare slider row, and the
// same through the thread hop the assistant makes.
void benchCards(Host &host, bool quick);
