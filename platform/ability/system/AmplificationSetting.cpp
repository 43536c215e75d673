// SPDX-License-Identifier: MIT
#include "AmplificationSetting.h"

#include "SystemLog.h"

#include <QFile>
#include <QSettings>
#include <QStringList>

// Function-local static: built on the first call, once, even when several threads arrive together.
AmplificationSetting &AmplificationSetting::instance()
{
    static AmplificationSetting setting;
    return setting;
}

bool AmplificationSetting::enabled(const QString &settingsFile)
{
    // The stamp is taken before the lock. A file that changes between stat and read still gets a
    // new stamp on the next call, so it is read again.
    const FileStamp stamp = FileStamp::of(settingsFile);
    std::lock_guard<std::mutex> lock(m_mutex);
    // Read again when never read, when the path differs, or when any stamp field differs. For
    // example, a file replaced by rename has a new inode even at equal size and times.
    if (!m_read || settingsFile != m_path || !(stamp == m_stamp)) {
        m_enabled = readFrom(settingsFile);
        m_path = settingsFile;
        m_stamp = stamp;
        m_read = true;
    }
    return m_enabled;
}

bool AmplificationSetting::readFrom(const QString &settingsFile)
{
    // A missing or unreadable file yields no valid value, so amplification stays off without a
    // warning.
    const QSettings settings(settingsFile, QSettings::IniFormat);
    const QVariant value = settings.value(QStringLiteral("audio/amplification"));
    if (!value.isValid())
        return false;
    // QSettings makes a list of a value with commas; no boolean has one.
    const QString text = value.userType() == QMetaType::QStringList ? value.toStringList().join(QLatin1Char(','))
                                                                     : value.toString();
    bool enable = false;
    // Example: " Yes " is trimmed and lowered to "yes", which gives true; "maybe" fails and leads
    // to the warning.
    if (parseBoolean(text, enable))
        return enable;
    // Only the first 64 characters are quoted, so a long value cannot flood the log.
    qCWarning(lcSystemAbility).noquote()
        << QStringLiteral("%1: amplification=%2 in [audio] is no boolean (true or false), the speaker stays at 100 %")
               .arg(settingsFile, text.left(64));
    return false;
}

bool AmplificationSetting::parseBoolean(const QString &text, bool &value)
{
    const QString word = text.trimmed().toLower();
    if (word.isEmpty()) {
        // An empty value is no choice: the limit stays, without a word.
        value = false;
        return true;
    }
    // Matching is exact against the lowered word, so "2" or "enabled" is not a boolean.
    static const QStringList yes{QStringLiteral("true"), QStringLiteral("yes"), QStringLiteral("on"),
                                 QStringLiteral("1")};
    static const QStringList no{QStringLiteral("false"), QStringLiteral("no"), QStringLiteral("off"),
                                QStringLiteral("0")};
    if (yes.contains(word)) {
        value = true;
        return true;
    }
    if (no.contains(word)) {
        value = false;
        return true;
    }
    return false;
}

AmplificationSetting::FileStamp AmplificationSetting::FileStamp::of(const QString &path)
{
    FileStamp stamp;
    struct stat status {};
    // When stat fails, exists stays false and every field zero, so a removed file and one never
    // there compare equal.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return stamp;
    stamp.exists = true;
    stamp.device = status.st_dev;
    stamp.inode = status.st_ino;
    stamp.size = status.st_size;
    stamp.modified = status.st_mtim;
    stamp.changed = status.st_ctim;
    return stamp;
}

bool AmplificationSetting::FileStamp::operator==(const FileStamp &other) const
{
    // Seconds and nanoseconds are both compared. The change time catches a chmod or link change
    // that leaves the modification time alone.
    return exists == other.exists && device == other.device && inode == other.inode && size == other.size
        && modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec
        && changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
}
