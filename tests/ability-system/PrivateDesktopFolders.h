// SPDX-License-Identifier: MIT
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

// The places where the system backend looks for a settings application and
// its pages, as folders of the test's own: programs (PATH), data folders with
// the panels' and modules' entries (XDG_DATA_HOME, XDG_DATA_DIRS), module
// plug-ins (QT_PLUGIN_PATH, VESTRA_ABILITY_LIBRARY_DIRS). Empty unless the
// test puts something there, so that a process given them never starts one
// of the machine's settings applications and answers the same whatever
// desktops the machine has installed. GSettings keeps finding the machine's
// schemas (GSETTINGS_SCHEMA_DIR) when it found them before.
class PrivateDesktopFolders
{
public:
    PrivateDesktopFolders();

    bool isValid() const;
    // Sets the variables above in `environment`.
    void apply(QProcessEnvironment &environment) const;

    // Where programs go (the only folder on PATH), and the data folder.
    QString programs() const;
    QString data() const;

private:
    QTemporaryDir m_root;
    QString m_schemas;
};
