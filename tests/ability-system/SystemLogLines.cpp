// SPDX-License-Identifier: MIT
#include "SystemLogLines.h"

#include <algorithm>

// The kept lines are static, so each new object clears what an earlier one kept.
SystemLogLines::SystemLogLines()
{
    lines().clear();
    // The previous handler is stored so that the destructor can restore it.
    m_previous = qInstallMessageHandler(&SystemLogLines::keep);
}

SystemLogLines::~SystemLogLines()
{
    qInstallMessageHandler(m_previous);
}

QStringList &SystemLogLines::lines()
{
    // Static storage lets the static handler keep() reach it.
    static QStringList kept;
    return kept;
}

QStringList SystemLogLines::having(const QStringList &words)
{
    QStringList found;
    for (const QString &line : lines()) {
        if (std::all_of(words.begin(), words.end(), [&line](const QString &word) { return line.contains(word); }))
            found << line;
    }
    return found;
}

void SystemLogLines::keep(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    // Lines of other categories are dropped, not passed to the previous handler.
    if (qstrcmp(context.category, "vestra.ability.system") == 0)
        lines() << message;
}
