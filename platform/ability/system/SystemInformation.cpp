// SPDX-License-Identifier: MIT
#include "SystemInformation.h"

#include <QFile>
#include <QList>
#include <QLocale>
#include <QSysInfo>
#include <QThread>

#include <sys/statvfs.h>
#include <sys/utsname.h>

namespace {

// Lines "key : value" of /proc files; the first value for each key.
QString valueOf(const QByteArray &text, const QByteArray &key, char separator)
{
    // A line matches when the text before its first separator, trimmed, equals `key` exactly, case
    // included; "model name\t: A  B" gives "A B". Lines with no separator or one in first place
    // (at ≤ 0) are skipped.
    for (const QByteArray &line : text.split('\n')) {
        const int at = line.indexOf(separator);
        if (at > 0 && line.left(at).trimmed() == key)
            return QString::fromUtf8(line.mid(at + 1)).simplified();
    }
    return {};
}

// Uses the same matching as valueOf; in cpuinfo there is one "processor" line per logical
// processor.
int countOf(const QByteArray &text, const QByteArray &key, char separator)
{
    int count = 0;
    for (const QByteArray &line : text.split('\n')) {
        const int at = line.indexOf(separator);
        if (at > 0 && line.left(at).trimmed() == key)
            ++count;
    }
    return count;
}

// One value of os-release, which is written in shell syntax: quoted or not,
// with backslash escapes inside double quotes and outside quotes.
QString shellValue(const QByteArray &raw)
{
    QByteArray value;
    char quote = 0;
    for (int i = 0; i < raw.size(); ++i) {
        const char c = raw.at(i);
        if (quote == '\'') {
            if (c == '\'')
                quote = 0;
            else
                value += c;
        } else if (c == '\\' && i + 1 < raw.size()) {
            // The character after a backslash is taken literally; a trailing backslash falls
            // through and is kept. Inside single quotes backslashes stay, so 'a\b' gives a\b.
            value += raw.at(++i);
        } else if (c == '"') {
            // Double quotes toggle; a single quote inside them is kept, because the branch below
            // only opens one when no quote is open.
            quote = quote ? 0 : '"';
        } else if (c == '\'' && !quote) {
            quote = '\'';
        } else {
            value += c;
        }
    }
    return QString::fromUtf8(value).trimmed();
}

} // namespace

SystemInformation::SystemInformation(const QString &root)
    : m_root(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'))
{
}

QByteArray SystemInformation::readFile(const QString &path) const
{
    // m_root always ends in '/', so `path` is given without a leading one.
    QFile file(m_root + path);
    // /proc files report no size: read until the end.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QString SystemInformation::processor() const
{
    const QByteArray cpuInfo = readFile(QStringLiteral("proc/cpuinfo"));
    // Architectures name the model under different keys.
    QString model;
    for (const QByteArray &key : {QByteArrayLiteral("model name"), QByteArrayLiteral("Processor"),
                                  QByteArrayLiteral("cpu model"), QByteArrayLiteral("cpu"),
                                  QByteArrayLiteral("uarch"), QByteArrayLiteral("Hardware"),
                                  QByteArrayLiteral("Model")}) {
        // The first key with a non-empty value wins, so order matters; matching is case-sensitive,
        // so "Processor" never matches the numbered "processor" lines.
        model = valueOf(cpuInfo, key, ':');
        if (!model.isEmpty())
            break;
    }
    if (model.isEmpty())
        model = QSysInfo::currentCpuArchitecture();
    // Eight "processor" lines give "model × 8".
    int count = countOf(cpuInfo, QByteArrayLiteral("processor"), ':');
    if (count == 0)
        count = QThread::idealThreadCount();
    // A count still unknown leaves the model alone, with no "× 0".
    if (count <= 0)
        return model;
    return QStringLiteral("%1 × %2").arg(model).arg(count);
}

QString SystemInformation::memory() const
{
    // "MemTotal:       16314232 kB"
    const QString total = valueOf(readFile(QStringLiteral("proc/meminfo")), QByteArrayLiteral("MemTotal"), ':');
    bool ok = false;
    // "16314232 kB" gives 16314232, times 1024 is 16705773568 bytes, shown as "15.6 GB".
    const quint64 kibibytes = total.section(QLatin1Char(' '), 0, 0).toULongLong(&ok);
    if (!ok)
        return {};
    return readableSize(kibibytes * 1024);
}

QString SystemInformation::disk() const
{
    struct statvfs fileSystem {};
    // f_blocks × f_frsize is the total capacity, not the free space; the quint64 cast keeps the
    // product from overflowing.
    if (statvfs(QFile::encodeName(m_root).constData(), &fileSystem) != 0)
        return {};
    return readableSize(quint64(fileSystem.f_blocks) * fileSystem.f_frsize);
}

QString SystemInformation::systemVersion() const
{
    // /usr/lib/os-release is read only when /etc/os-release is missing, unreadable or empty.
    QByteArray osRelease = readFile(QStringLiteral("etc/os-release"));
    if (osRelease.isEmpty())
        osRelease = readFile(QStringLiteral("usr/lib/os-release"));
    for (const QByteArray &line : osRelease.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        // The first PRETTY_NAME line wins; trimming allows leading spaces.
        if (trimmed.startsWith("PRETTY_NAME="))
            return shellValue(trimmed.mid(int(qstrlen("PRETTY_NAME="))));
    }
    // What os-release means when the field is missing.
    return QStringLiteral("Linux");
}

QString SystemInformation::systemType()
{
    // WordSize is in bits, so 64 gives "64位".
    return QStringLiteral("%1位").arg(QSysInfo::WordSize);
}

QString SystemInformation::kernelVersion()
{
    struct utsname names {};
    if (uname(&names) != 0)
        return {};
    return QString::fromLocal8Bit(names.release);
}

QString SystemInformation::readableSize(quint64 bytes)
{
    // The C locale keeps "." as the decimal point whatever the user's locale; the traditional
    // format counts 1024 per unit.
    return QLocale::c().formattedDataSize(qint64(bytes), 1, QLocale::DataSizeTraditionalFormat);
}
