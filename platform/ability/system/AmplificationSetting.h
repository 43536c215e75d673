#pragma once

#include <QString>

#include <sys/stat.h>

#include <mutex>

// Whether the speaker may go up to 150 %: `amplification` in the group
// [audio] of the backend's settings file. The file is read once, and again
// only when it is another file or has changed (written, replaced or removed)
// since. Shared by the threads of the process.
class AmplificationSetting
{
public:
    static AmplificationSetting &instance();

    bool enabled(const QString &settingsFile);

private:
    AmplificationSetting() = default;

    // What tells one state of the file from another.
    struct FileStamp
    {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec modified{};
        timespec changed{};

        static FileStamp of(const QString &path);
        bool operator==(const FileStamp &other) const;
    };

    std::mutex m_mutex;
    bool m_read = false;
    QString m_path;
    FileStamp m_stamp;
    bool m_enabled = false;
};
