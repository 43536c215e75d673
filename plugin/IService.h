// SPDX-License-Identifier: MIT
#pragma once

#include "Reply.h"
#include "ServicePriority.h"

#include <QObject>
#include <QString>

// A service the host sends requests to. The order of the virtual operations is
// part of the host contract.
class IService : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual QString serviceName() = 0;
    virtual ServicePriority servicePriority() = 0;
    virtual bool canHandle(const QString &name) = 0;
    // Handles one request; 0 on success, a negative code otherwise.
    virtual int service(const QString &request) = 0;
    // The reply of the last request; the service keeps ownership.
    virtual Reply *getServiceReply() = 0;

Q_SIGNALS:
    void signalSendShowMessage(Reply reply);
};
