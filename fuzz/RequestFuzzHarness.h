// SPDX-License-Identifier: MIT
#pragma once

#include "Reply.h"

#include <QByteArray>
#include <QString>

#include <memory>

class ControlCenterPlugin;
class IService;

// Drives one plug-in object and one service the way the assistant does,
// request after request, and checks what must hold for any request text.
//
// An input is a request, optionally followed by a line "--state--" and a JSON
// object that replaces the simulated backend's state for that request (so the
// same request meets other volumes, bounds, monitors or a "fail" table).
// Without that part every request starts from the backend's defaults.
//
// Besides the service's contract (result codes, the reply's address, cards,
// ability objects), every reply's texts are checked: a request that parsed
// always gets a text to show and a text to speak, none is larger than the
// request and the state justify, and a reply with code 0 quotes the spoken
// device and object verbatim and never reports an empty value.
//
// The settle pause of the set intent is switched off. A QApplication must
// exist before the harness is made.
class RequestFuzzHarness
{
public:
    // Loads the configuration found below xdgConfigHome, as the plug-in's
    // init() does for any host.
    explicit RequestFuzzHarness(const QString &xdgConfigHome);
    ~RequestFuzzHarness();

    // The marker between the request and the backend state of an input.
    static QByteArray stateMarker();

    // Runs one input; returns an empty string when every check held, or a
    // description of the first one that did not.
    QString run(const QByteArray &input);

    // The result and reply of the last run (the card already deleted).
    int lastResult() const { return result; }
    const Reply &lastReply() const { return previous; }

private:
    std::unique_ptr<ControlCenterPlugin> plugin;
    IService *service = nullptr;
    Reply *replyAddress = nullptr;
    Reply previous;
    int result = 0;
};
