// SPDX-License-Identifier: MIT
#pragma once

#include <QJsonObject>
#include <QString>

// The readable form of the host's output: for each request a short block of
// what was asked (the intent and its slots in one line), the reply text, the
// result and the card, if one came.
//
//   [1] SET · object 音量 (volume) · insType 调大 (increase)
//       reply    好的，已为您把音量调高。
//       result   0
//       card     ControlCenterSpeakerWidget, page /controlCenter/ModulePageMapping/volume
//       picture  cards/1.png
class ReadableReply
{
public:
    // The request in one line: the first intent's name and its slots as
    // "name value (normValue)", or what is wrong with the text.
    static QString requestSummary(const QString &request);

    // The block of request `number` (counting from 1) up to the card line;
    // `reply` is the host's reply line as a JSON object. With `showRequest`
    // the request text itself follows the first line.
    static QString block(int number, const QString &request, const QJsonObject &reply, bool showRequest);

    // The line naming where the card's picture was saved, or that it was not.
    static QString pictureLine(const QString &path, bool saved);

private:
    ReadableReply() = delete;
};
