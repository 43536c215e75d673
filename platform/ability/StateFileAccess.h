// SPDX-License-Identifier: MIT
#pragma once

#include "VestraAbilityExport.h"

#include <QByteArray>
#include <QString>

// How the ability library touches the files it keeps: only regular files (or
// symbolic links to them) are read or written. A FIFO would block the reader,
// a device would be read without end or replaced by the saved file.
class VESTRA_ABILITY_EXPORT StateFileAccess
{
public:
    enum class Outcome {
        Read,       // the content was read whole
        Missing,    // there is no file at the path
        NotRegular, // a folder, a device, a FIFO, a socket: left alone
        TooLarge,   // more than the bytes allowed: left alone, nothing read
        Unreadable, // cannot be opened or read
    };

    // Reads the file at `path` when it is a regular file of at most
    // `maxBytes` bytes. Opened without blocking, so a FIFO put there after
    // the check is not waited on either. `reason` says why when the outcome
    // is neither Read nor Missing.
    static Outcome read(const QString &path, qint64 maxBytes, QByteArray &content, QString &reason);

    // Whether `path` may be written (replaced by a new file): it does not
    // exist, or it is a regular file or a symbolic link to one. `reason`
    // says why not.
    static bool mayReplace(const QString &path, QString &reason);

    // The path with symbolic links resolved: the file's own for an existing
    // file, else its resolved folder and its name. Two names of one file
    // give the same path.
    static QString resolvedPath(const QString &path);
};
