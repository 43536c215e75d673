// SPDX-License-Identifier: MIT
#pragma once

class Host;

// Reading a large request whose keys repeat in nested objects, against
// QJsonDocument, and service() of the same request.
void benchReader(Host &host, bool quick);
