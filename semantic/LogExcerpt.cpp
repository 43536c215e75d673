// SPDX-License-Identifier: MIT
#include "LogExcerpt.h"

QString logExcerpt(const QString &text, int maxLength)
{
    if (text.size() <= maxLength)
        return text;
    int kept = qMax(0, maxLength);
    // Never end on the first half of a surrogate pair.
    if (kept > 0 && text.at(kept - 1).isHighSurrogate())
        --kept;
    return text.left(kept) + QStringLiteral("... (") + QString::number(text.size()) + QStringLiteral(" characters)");
}
