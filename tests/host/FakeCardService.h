// SPDX-License-Identifier: MIT
#pragma once

#include "IService.h"

#include <QWidget>

#include <memory>

// Requests, one word each first:
//   "card <slider|check|none> [pageMapId]": a card frame in the reply
//       (title row, spacing, then the card widget unless "none"); without a
//       page key the frame has no "pageMapId" property.
//   "stray": a frame in `widget` but a text reply (messageType 3); the
//       service keeps it.
//   "destroyed": the number of frames destroyed so far, as the reply text.
class FakeCardService : public IService
{
    Q_OBJECT
public:
    QString serviceName() override;
    ServicePriority servicePriority() override;
    bool canHandle(const QString &name) override;
    int service(const QString &request) override;
    Reply *getServiceReply() override;

private:
    QWidget *createFrame(const QString &cardType, const QString &pageMapId);

    Reply reply;
    int destroyedFrames = 0;
    std::unique_ptr<QWidget> strayFrame;
};
