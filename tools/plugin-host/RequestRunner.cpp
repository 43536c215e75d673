// SPDX-License-Identifier: MIT
#include "RequestRunner.h"

#include "PluginHost.h"
#include "ReadableReply.h"
#include "ReplySpeaker.h"
#include "SentenceUnderstanding.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <cstdio>

namespace {

// Writes the bytes unchanged and flushes at once, so each piece is out before the call returns
// even when stdout is a buffered pipe.
void print(const QByteArray &text)
{
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    std::fflush(stdout);
}

} // namespace

RequestRunner::RequestRunner(PluginHost &host, const Options &options)
    : host(host)
    , options(options)
{
    if (options.speak)
        speaker = std::make_unique<ReplySpeaker>();
}

RequestRunner::~RequestRunner() = default;

bool RequestRunner::run(const QString &input)
{
    QString request = input;
    if (options.sentences) {
        const SentenceUnderstanding::Result understood = SentenceUnderstanding::understand(input);
        if (!understood.understood) {
            QTextStream(stderr) << "plugin-host: " << understood.error << '\n';
            return false;
        }
        request = understood.requestJson();
    }

    const QByteArray line = host.handle(request);
    // Counted before printing, so the first request is number 1 both in the readable block and in
    // its card file name.
    ++handled;
    // A reply that is not a JSON object gives an empty object, so the speech and card checks below
    // find nothing and skip.
    const QJsonObject reply = QJsonDocument::fromJson(line).object();
    if (options.pretty) {
        print(ReadableReply::block(handled, request, reply, options.showRequest).toUtf8());
    } else {
        if (options.showRequest)
            print(request.toUtf8() + '\n');
        print(line + '\n');
    }
    if (speaker && reply.value(QStringLiteral("ttsText")).isString())
        speaker->speak(reply.value(QStringLiteral("ttsText")).toString());

    host.presentCard();
    if (options.pretty) {
        if (reply.value(QStringLiteral("card")).isObject() && !options.cardPngDirectory.isEmpty()) {
            // The picture is looked for at <directory>/<handled>.png, e.g. cards/3.png for the
            // third request; the line also tells whether that file exists at this point.
            const QString path = QDir(options.cardPngDirectory).filePath(QString::number(handled) + QStringLiteral(".png"));
            print(ReadableReply::pictureLine(path, QFileInfo::exists(path)).toUtf8());
        }
        print("\n");
    }
    return true;
}
