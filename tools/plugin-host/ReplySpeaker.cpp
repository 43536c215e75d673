// SPDX-License-Identifier: MIT
#include "ReplySpeaker.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextStream>

namespace {

// One minute; a longer run is stopped.
const int longestSpeechMs = 60000;

void tell(const QString &message)
{
    QTextStream(stderr) << "plugin-host: " << message << '\n';
}

} // namespace

// findExecutable() gives an empty string when the program is not in PATH, which speak() checks
// before each run.
ReplySpeaker::ReplySpeaker()
    : program(QStandardPaths::findExecutable(QStringLiteral("espeak-ng")))
{
}

QString ReplySpeaker::plainText(const QString &speechText)
{
    // Compiled once; removes every "[=…]" mark, while an unclosed "[=" stays in the text.
    static const QRegularExpression mark(QStringLiteral("\\[=[^\\]]*\\]"));
    QString text = speechText;
    return text.remove(mark);
}

QStringList ReplySpeaker::arguments(const QString &text)
{
    return {QStringLiteral("-v"), QStringLiteral("cmn"), QStringLiteral("--"), text};
}

void ReplySpeaker::speak(const QString &speechText)
{
    // Texts made only of marks or spaces come out empty and are not spoken.
    const QString text = plainText(speechText).trimmed();
    if (text.isEmpty())
        return;
    if (program.isEmpty()) {
        // toldMissing keeps the message to one per speaker, however many replies follow.
        if (!toldMissing)
            tell(QStringLiteral("cannot speak: espeak-ng is not installed (Debian package espeak-ng)"));
        toldMissing = true;
        return;
    }

    QProcess process;
    // Its messages (such as a missing sound device) reach the user; its
    // standard output never mixes with the replies.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments(text));
    // When the start fails nothing is spoken, and the reply still stands.
    if (!process.waitForStarted()) {
        tell(QStringLiteral("cannot start ") + program + QStringLiteral(": ") + process.errorString());
        return;
    }
    // Nothing is written to its standard input; closing it gives end of input at once.
    process.closeWriteChannel();
    if (!process.waitForFinished(longestSpeechMs)) {
        tell(program + QStringLiteral(" did not finish within a minute and was stopped"));
        // After the kill it is waited for again, so no finished process is left unreaped.
        process.kill();
        process.waitForFinished();
    }
}
