// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

#if defined(VESTRA_SYSTEM_ABILITY_LIBRARY)
// Defined while building this library: its marked classes are exported.
#define VESTRA_ABILITY_EXPORT Q_DECL_EXPORT
#else
// Code that links the library imports them.
#define VESTRA_ABILITY_EXPORT Q_DECL_IMPORT
#endif
