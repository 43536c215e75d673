// SPDX-License-Identifier: MIT
#include "ModuleFileCheck.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString fileKind(mode_t mode)
{
    // stat follows symbolic links, so a link is judged by its target. A kind matched by none of
    // these tests is worded as "something else".
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a FIFO");
    if (S_ISCHR(mode))
        return QStringLiteral("a character device");
    if (S_ISBLK(mode))
        return QStringLiteral("a block device");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("something else");
}

bool readAt(int fd, void *buffer, size_t size, off_t offset)
{
    // pread leaves the file offset alone. Interrupted reads are retried, and an early end of file
    // (0) or an error returns false, so a short file reads as cut short.
    size_t done = 0;
    while (done < size) {
        const ssize_t got = ::pread(fd, static_cast<char *>(buffer) + done, size - done,
                                    offset + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        done += static_cast<size_t>(got);
    }
    return true;
}

// Whether [offset, offset + length) lies within a file of `size` bytes.
bool within(quint64 offset, quint64 length, quint64 size)
{
    // Subtracting only after checking offset <= size cannot wrap, whereas offset + length could:
    // with offset 2^64-8 and length 16 the sum would wrap below size.
    return offset <= size && length <= size - offset;
}

template<typename Header, typename ProgramHeader>
bool segmentsWithin(int fd, quint64 size, QString &reason)
{
    Header header;
    if (!readAt(fd, &header, sizeof header, 0)) {
        reason = QStringLiteral("cut short in its ELF header");
        return false;
    }
    // Executables and relocatable objects are rejected; only shared objects pass.
    if (header.e_type != ET_DYN) {
        reason = QStringLiteral("an ELF file that is no shared object");
        return false;
    }
    // Each entry is read straight into ProgramHeader, so its size in the file must match the
    // struct exactly.
    if (header.e_phnum == 0 || header.e_phentsize != sizeof(ProgramHeader)) {
        reason = QStringLiteral("an ELF file without usable program headers");
        return false;
    }
    const quint64 tableSize = quint64(header.e_phnum) * sizeof(ProgramHeader);
    if (!within(header.e_phoff, tableSize, size)) {
        reason = QStringLiteral("cut short: its program headers end past its %1 bytes").arg(size);
        return false;
    }
    for (quint64 i = 0; i < header.e_phnum; ++i) {
        ProgramHeader segment;
        if (!readAt(fd, &segment, sizeof segment, static_cast<off_t>(header.e_phoff + i * sizeof segment))) {
            reason = QStringLiteral("cannot be read");
            return false;
        }
        // Only loadable segments are mapped from the file. For example, offset 4096 with 8192
        // bytes in a 10000-byte file ends at 12288 and is rejected.
        if (segment.p_type == PT_LOAD && !within(segment.p_offset, segment.p_filesz, size)) {
            reason = QStringLiteral("cut short: a loadable segment ends at byte %1, past its %2 bytes")
                             .arg(quint64(segment.p_offset) + quint64(segment.p_filesz))
                             .arg(size);
            return false;
        }
    }
    return true;
}

} // namespace

bool ModuleFileCheck::isLoadable(const QString &path, QString &reason)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    // The stat before open rejects folders, devices and sockets without ever opening them.
    if (::stat(name.constData(), &info) != 0) {
        reason = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        reason = QStringLiteral("not a regular file but ") + fileKind(info.st_mode);
        return false;
    }
    // Not blocking: a FIFO put there since the look above is not waited on.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        reason = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    bool loadable = false;
    unsigned char ident[EI_NIDENT];
    // fstat checks the file actually opened, which may differ from the one stat saw. Its st_size
    // is the size that every later bounds check uses.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        reason = QStringLiteral("not a regular file");
    } else if (!readAt(fd, ident, sizeof ident, 0) || std::memcmp(ident, ELFMAG, SELFMAG) != 0) {
        reason = QStringLiteral("not an ELF file");
    } else if (ident[EI_DATA] != (Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? ELFDATA2LSB : ELFDATA2MSB)) {
        reason = QStringLiteral("an ELF file of the other byte order");
    } else if (ident[EI_CLASS] == ELFCLASS64) {
        loadable = segmentsWithin<Elf64_Ehdr, Elf64_Phdr>(fd, quint64(info.st_size), reason);
    } else if (ident[EI_CLASS] == ELFCLASS32) {
        loadable = segmentsWithin<Elf32_Ehdr, Elf32_Phdr>(fd, quint64(info.st_size), reason);
    } else {
        reason = QStringLiteral("an ELF file of an unknown class");
    }
    ::close(fd);
    return loadable;
}
