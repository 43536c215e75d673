// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// How many characters of a text from outside (a request, a slot value) one
// log line carries at most.
const int logExcerptLength = 200;

// A text from outside as a log line shows it: the text itself when it is at
// most maxLength characters long, otherwise its first maxLength characters
// followed by "... (N characters)", N being the length of the whole text.
QString logExcerpt(const QString &text, int maxLength = logExcerptLength);
