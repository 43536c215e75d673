// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>
#include <QtGlobal>

// Keeps the lines the system backend logs ("vestra.ability.system") while an
// object of this class lives, for a suite to check what was said.
class SystemLogLines
{
public:
    SystemLogLines();
    ~SystemLogLines();
    SystemLogLines(const SystemLogLines &) = delete;
    SystemLogLines &operator=(const SystemLogLines &) = delete;

    // Every line kept so far.
    static QStringList &lines();
    // The lines that have all of `words`.
    static QStringList having(const QStringList &words);

private:
    static void keep(QtMsgType type, const QMessageLogContext &context, const QString &message);

    QtMessageHandler m_previous = nullptr;
};
