// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// How many characters of a text from outside (a request, a slot value, a
// name or a message some service sent) one log line carries at most.
const int logExcerptLength = 200;

// A text from outside as a log line shows it, so that no sender can make a
// line longer than it should be or break it in two: the text itself when it
// is at most maxLength characters long, otherwise its first maxLength
// characters followed by "... (N characters)", N being the length of the
// whole text. Characters that print nothing in what is kept (line breaks,
// tabs, other control characters, unpaired surrogates) are written as
// escapes: "\n", "\r", "\t", and "\u" with four hexadecimal digits for the
// others.
QString logExcerpt(const QString &text, int maxLength = logExcerptLength);
