// SPDX-License-Identifier: MIT
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QString>

// A tool run from its build tree finds what it needs in the build and source
// trees. The build writes what that is into "<tool>.build-tree" beside the
// built program, one "name=value" line each; the program itself holds no
// path of the build machine, and an installed copy, which has no such file
// beside it, keeps to the installed paths. The file counts only when its
// "build-dir" is the folder it lies in, so a stray copy is ignored.
namespace BuildTree {

inline QHash<QString, QString> read(const QString &tool)
{
    const QString programDir = QFileInfo(QCoreApplication::applicationDirPath()).canonicalFilePath();
    if (programDir.isEmpty())
        return {};
    QFile file(QDir(programDir).filePath(tool + QStringLiteral(".build-tree")));
    if (!QFileInfo(file.fileName()).isFile() || !file.open(QIODevice::ReadOnly))
        return {};
    QHash<QString, QString> values;
    // A few lines of paths; anything longer is not ours.
    const QList<QByteArray> lines = file.read(64 * 1024).split('\n');
    for (const QByteArray &line : lines) {
        const int equals = line.indexOf('=');
        if (equals > 0)
            values.insert(QString::fromUtf8(line.left(equals)), QString::fromUtf8(line.mid(equals + 1)));
    }
    if (QFileInfo(values.value(QStringLiteral("build-dir"))).canonicalFilePath() != programDir)
        return {};
    return values;
}

} // namespace BuildTree
