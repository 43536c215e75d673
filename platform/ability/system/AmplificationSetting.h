// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <sys/stat.h>

#include <mutex>

// Whether the speaker may go up to 150 %: `amplification` in the group
// [audio] of the backend's settings file, a boolean as desktop settings files
// write them: true, yes, on or 1 and false, no, off or 0, in any case, spaces
// around ignored. Any other value keeps the limit and is named in a warning.
// The file is read once, and again only when it is another file or has
// changed (written, replaced or removed) since, so the warning comes once per
// state of the file. Shared by the threads of the process.
class AmplificationSetting
{
public:
    static AmplificationSetting &instance();

    bool enabled(const QString &settingsFile);

    // Reads a boolean word into value; false when text is none. An empty
    // text is read as false.
    static bool parseBoolean(const QString &text, bool &value);

private:
    AmplificationSetting() = default;

    // The setting in the file as it is now.
    static bool readFrom(const QString &settingsFile);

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
