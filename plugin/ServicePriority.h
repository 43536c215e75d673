// SPDX-License-Identifier: MIT
#pragma once

// Priority the host gives a service. The plug-in only stores and returns it.
enum ServicePriority : int {
    ServicePriorityLowest = 0,
    ServicePriorityNormal = 10,
    ServicePriorityHighest = 100,
};
