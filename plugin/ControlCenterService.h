// SPDX-License-Identifier: MIT
#pragma once

#include "IService.h"

class CloudIntent;
class IIntentFactory;

// The "controlCenter" service: parses a request, lets the matching intent
// handler act and keeps its reply for the host.
class ControlCenterService : public IService
{
    Q_OBJECT
public:
    ControlCenterService(const QString &name, IIntentFactory *factory, ServicePriority priority);

    QString serviceName() override;
    ServicePriority servicePriority() override;
    bool canHandle(const QString &name) override;
    int service(const QString &request) override;
    Reply *getServiceReply() override;
    virtual int handleIntent(const CloudIntent &intent);

private:
    QString name;
    IIntentFactory *factory;
    Reply reply;
    ServicePriority priority;
    // The card the last request asked for, taken from the card relay as soon
    // as its handler returned, and handed to the card host by the first
    // getServiceReply() of that request. Several services (on several host
    // threads) share the relay; each keeps its own request's card here.
    QString pendingCardType;
    QString pendingPageMapId;
};
