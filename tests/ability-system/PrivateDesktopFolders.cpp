// SPDX-License-Identifier: MIT
#include "PrivateDesktopFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Creates the five folders under the temporary root. The mkpath results are not checked here;
// isValid looks at the root and bin only.
PrivateDesktopFolders::PrivateDesktopFolders()
{
    for (const char *folder : {"bin", "share", "home", "plugins", "lib"})
        QDir().mkpath(m_root.filePath(QLatin1String(folder)));
    // A set GSETTINGS_SCHEMA_DIR wins. Otherwise the first XDG_DATA_DIRS entry with compiled
    // schemas is used. With the variable unset and only
    // /usr/share/glib-2.0/schemas/gschemas.compiled present, m_schemas becomes
    // /usr/share/glib-2.0/schemas. When nothing is found it stays empty and apply leaves the
    // variable alone.
    m_schemas = qEnvironmentVariable("GSETTINGS_SCHEMA_DIR");
    const QString dataDirs = qEnvironmentVariable("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
    for (const QString &directory : dataDirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const QString schemas = directory + QStringLiteral("/glib-2.0/schemas");
        if (m_schemas.isEmpty() && QFile::exists(schemas + QStringLiteral("/gschemas.compiled")))
            m_schemas = schemas;
    }
}

bool PrivateDesktopFolders::isValid() const
{
    return m_root.isValid() && QFileInfo(programs()).isDir();
}

QString PrivateDesktopFolders::programs() const
{
    return m_root.filePath(QStringLiteral("bin"));
}

QString PrivateDesktopFolders::data() const
{
    return m_root.filePath(QStringLiteral("share"));
}

void PrivateDesktopFolders::apply(QProcessEnvironment &environment) const
{
    // PATH is replaced, not extended, so only programs placed in bin can be found.
    environment.insert(QStringLiteral("PATH"), programs());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_root.filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_DATA_DIRS"), data());
    environment.insert(QStringLiteral("QT_PLUGIN_PATH"), m_root.filePath(QStringLiteral("plugins")));
    environment.insert(QStringLiteral("VESTRA_ABILITY_LIBRARY_DIRS"), m_root.filePath(QStringLiteral("lib")));
    if (!m_schemas.isEmpty())
        environment.insert(QStringLiteral("GSETTINGS_SCHEMA_DIR"), m_schemas);
}
