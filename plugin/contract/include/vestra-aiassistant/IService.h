// SPDX-License-Identifier: MIT
// Host contract: the interface of a service a plug-in creates.
#pragma once

#include "Reply.h"
#include "ServicePriority.h"

#include <QObject>
#include <QString>

/**
 * @brief A service the host sends requests to.
 *
 * Made by IServicePlugin::createService() and destroyed only by
 * IServicePlugin::releaseService(). The host calls service() and then
 * getServiceReply() for each request, both on the same thread and one
 * request at a time.
 *
 * The order of the virtual operations is part of the host contract. The
 * meta-object code of this class is in the contract's library (link
 * Vestra::AiassistantPlugin, or pkg-config vestra-aiassistant-plugin).
 */
class IService : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    /// The service's name, as getSupportService() lists it.
    virtual QString serviceName() = 0;
    /// The priority the service was given; the plug-in only stores it.
    virtual ServicePriority servicePriority() = 0;
    /// True exactly when @p name is this service's name (case-sensitive).
    virtual bool canHandle(const QString &name) = 0;
    /**
     * @brief Handles one request.
     * @param request the host's request, a JSON text.
     * @return 0 when the request was handed to a handler, whose outcome is
     *         then the reply's code; a negative value when it was not.
     *         After -20 and -100 the reply is left as it was.
     */
    virtual int service(const QString &request) = 0;
    /**
     * @brief The reply of the last request.
     *
     * The service keeps the Reply; the pointer is valid until the next
     * service() call or the service's release. A card in Reply::widget
     * belongs to the host.
     */
    virtual Reply *getServiceReply() = 0;

Q_SIGNALS:
    /// A reply the service wants shown outside a request; this plug-in never emits it.
    void signalSendShowMessage(Reply reply);
};
