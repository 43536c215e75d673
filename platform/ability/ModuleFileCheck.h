// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Looks at a module's file before it is opened with dlopen (QLibrary). The
// loader maps the file's loadable segments: one cut short maps pages past its
// end, and touching them kills the process with SIGBUS; a FIFO blocks the
// loader for ever. Only a regular file that holds a whole ELF object (64- or
// 32-bit, of this machine's byte order) passes.
//
// A static helper: linked into the ability library and into the plug-in,
// exported by neither.
class ModuleFileCheck
{
public:
    // True when `path` may be handed to the loader; else `reason` says why
    // not, in a few words.
    static bool isLoadable(const QString &path, QString &reason);
};
