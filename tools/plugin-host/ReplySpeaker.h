// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

// Speaks reply texts with espeak-ng's Mandarin voice. The program is started
// with an argument list (no shell) and waited for, so replies are spoken one
// after the other. Without espeak-ng a message says so once on stderr and
// nothing is spoken.
class ReplySpeaker
{
public:
    // Looks espeak-ng up in PATH.
    ReplySpeaker();

    ReplySpeaker(const ReplySpeaker &) = delete;
    ReplySpeaker &operator=(const ReplySpeaker &) = delete;

    // The speech text without the pronunciation marks meant for the
    // assistant's own speech engine: "调[=tiao2]高" becomes "调高".
    static QString plainText(const QString &speechText);
    // espeak-ng's arguments for a text: the Mandarin voice, then the text
    // after "--", so that no text is taken for an option.
    static QStringList arguments(const QString &text);

    // Speaks the text and returns when espeak-ng has finished (or after a
    // minute, when it is stopped). An empty text is not spoken.
    void speak(const QString &speechText);

private:
    QString program;
    bool toldMissing = false;
};
