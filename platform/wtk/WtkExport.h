// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

#if defined(VESTRA_WTK_LIBRARY)
// Built as the library itself: mark the symbols as exported.
#define WTK_EXPORT Q_DECL_EXPORT
#else
// Code that uses the library imports them.
#define WTK_EXPORT Q_DECL_IMPORT
#endif
