#include "AmplificationSetting.h"

#include <QFile>
#include <QSettings>

AmplificationSetting &AmplificationSetting::instance()
{
    static AmplificationSetting setting;
    return setting;
}

bool AmplificationSetting::enabled(const QString &settingsFile)
{
    const FileStamp stamp = FileStamp::of(settingsFile);
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_read || settingsFile != m_path || !(stamp == m_stamp)) {
        const QSettings settings(settingsFile, QSettings::IniFormat);
        m_enabled = settings.value(QStringLiteral("audio/amplification"), false).toBool();
        m_path = settingsFile;
        m_stamp = stamp;
        m_read = true;
    }
    return m_enabled;
}

AmplificationSetting::FileStamp AmplificationSetting::FileStamp::of(const QString &path)
{
    FileStamp stamp;
    struct stat status {};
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
    return exists == other.exists && device == other.device && inode == other.inode && size == other.size
        && modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec
        && changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
}
