// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QtGlobal>

// Facts about the machine as texts to show: read from /proc, /etc/os-release,
// the root file system and the kernel.
class SystemInformation
{
public:
    // `root` is where the files are looked for; tests give a tree of their own.
    explicit SystemInformation(const QString &root = QStringLiteral("/"));

    // The processor model and the number of logical processors, "model × 8".
    QString processor() const;
    // The memory size, "15.6 GB".
    QString memory() const;
    // The capacity of the file system holding the root, "456.3 GB".
    QString disk() const;
    // PRETTY_NAME of os-release.
    QString systemVersion() const;
    // The word size, "64位".
    static QString systemType();
    // The kernel release.
    static QString kernelVersion();

    // `bytes` with one decimal in the largest unit that keeps a whole number
    // in front, counting 1024 to the next unit: "15.6 GB".
    static QString readableSize(quint64 bytes);

private:
    QByteArray readFile(const QString &path) const;

    QString m_root;
};
