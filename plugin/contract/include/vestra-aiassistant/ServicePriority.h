// SPDX-License-Identifier: MIT
// Host contract: the priority a host gives a service.
#pragma once

/// Priority the host gives a service. The plug-in only stores and returns it.
enum ServicePriority : int {
    ServicePriorityLowest = 0, ///< The lowest priority.
    ServicePriorityNormal = 10, ///< The control-center service's priority.
    ServicePriorityHighest = 100, ///< The highest priority.
};
