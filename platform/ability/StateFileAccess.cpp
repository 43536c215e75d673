// SPDX-License-Identifier: MIT
#include "StateFileAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISCHR(mode))
        return QStringLiteral("a character device");
    if (S_ISBLK(mode))
        return QStringLiteral("a block device");
    if (S_ISFIFO(mode))
        return QStringLiteral("a FIFO");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("not a regular file");
}

QString notRegular(mode_t mode)
{
    const QString kind = kindOf(mode);
    return kind.startsWith(QLatin1String("not ")) ? kind : QStringLiteral("not a regular file but ") + kind;
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

StateFileAccess::Outcome StateFileAccess::read(const QString &path, qint64 maxBytes, QByteArray &content,
                                               QString &reason)
{
    content.clear();
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    if (::stat(name.constData(), &info) != 0) {
        if (errno == ENOENT)
            return Outcome::Missing;
        reason = systemError(errno);
        return Outcome::Unreadable;
    }
    if (!S_ISREG(info.st_mode)) {
        reason = notRegular(info.st_mode);
        return Outcome::NotRegular;
    }

    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT)
            return Outcome::Missing;
        reason = systemError(errno);
        return Outcome::Unreadable;
    }
    Outcome outcome = Outcome::Read;
    // What was opened is checked again: the path may have changed since.
    if (::fstat(fd, &info) != 0) {
        reason = systemError(errno);
        outcome = Outcome::Unreadable;
    } else if (!S_ISREG(info.st_mode)) {
        reason = notRegular(info.st_mode);
        outcome = Outcome::NotRegular;
    } else if (info.st_size > maxBytes) {
        reason = QStringLiteral("%1 bytes, more than %2").arg(info.st_size).arg(maxBytes);
        outcome = Outcome::TooLarge;
    } else {
        // Read to the end in pieces, never more than one piece past the
        // limit: the file may have grown since it was looked at.
        char piece[65536];
        content.reserve(static_cast<int>(info.st_size));
        for (;;) {
            const ssize_t got = ::read(fd, piece, sizeof piece);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                reason = systemError(errno);
                outcome = Outcome::Unreadable;
                break;
            }
            if (got == 0)
                break;
            if (content.size() + got > maxBytes) {
                reason = QStringLiteral("more than %1 bytes").arg(maxBytes);
                outcome = Outcome::TooLarge;
                break;
            }
            content.append(piece, static_cast<int>(got));
        }
        if (outcome != Outcome::Read)
            content.clear();
    }
    ::close(fd);
    return outcome;
}

bool StateFileAccess::mayReplace(const QString &path, QString &reason)
{
    struct stat info;
    // stat follows a symbolic link: a link to a regular file is written
    // through, a link to a device is refused like the device.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        if (errno == ENOENT)
            return true;
        reason = systemError(errno);
        return false;
    }
    if (S_ISREG(info.st_mode))
        return true;
    reason = notRegular(info.st_mode);
    return false;
}

QString StateFileAccess::resolvedPath(const QString &path)
{
    // A link to a file that does not exist yet resolves to where the file
    // will be made: the link's target (and its target's, and so on).
    QFileInfo file(QFileInfo(path).absoluteFilePath());
    for (int hops = 0; hops < 40; ++hops) {
        const QString canonical = file.canonicalFilePath();
        if (!canonical.isEmpty())
            return canonical;
        if (!file.isSymLink())
            break;
        file = QFileInfo(file.symLinkTarget());
    }
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    if (folder.isEmpty())
        return file.absoluteFilePath();
    return QDir(folder).filePath(file.fileName());
}
