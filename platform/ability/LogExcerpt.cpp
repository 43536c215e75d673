// SPDX-License-Identifier: MIT
#include "LogExcerpt.h"

namespace {

// The escape a character gets in a log line, or a null string when it is
// written as it is. `next` is the character after it (a null character at
// the end), so that surrogate pairs stay whole.
QString escaped(QChar character, QChar next, QChar previous)
{
    switch (character.unicode()) {
    case '\n':
        return QStringLiteral("\\n");
    case '\r':
        return QStringLiteral("\\r");
    case '\t':
        return QStringLiteral("\\t");
    default:
        break;
    }
    if (character.isHighSurrogate() && next.isLowSurrogate())
        return {};
    if (character.isLowSurrogate() && previous.isHighSurrogate())
        return {};
    if (character.isPrint() && !character.isSurrogate())
        return {};
    // Control, format and unassigned characters, and a half of a pair.
    return QStringLiteral("\\u%1").arg(character.unicode(), 4, 16, QLatin1Char('0'));
}

} // namespace

QString logExcerpt(const QString &text, int maxLength)
{
    int kept = qMax(0, qMin(maxLength, int(text.size())));
    // Never end on the first half of a surrogate pair.
    if (kept < text.size() && kept > 0 && text.at(kept - 1).isHighSurrogate() && text.at(kept).isLowSurrogate())
        --kept;
    QString excerpt;
    excerpt.reserve(kept);
    for (int index = 0; index < kept; ++index) {
        const QChar character = text.at(index);
        const QChar next = index + 1 < kept ? text.at(index + 1) : QChar();
        const QChar previous = index > 0 ? text.at(index - 1) : QChar();
        const QString escape = escaped(character, next, previous);
        if (escape.isNull())
            excerpt += character;
        else
            excerpt += escape;
    }
    if (kept == text.size())
        return excerpt;
    return excerpt + QStringLiteral("... (") + QString::number(text.size()) + QStringLiteral(" characters)");
}
