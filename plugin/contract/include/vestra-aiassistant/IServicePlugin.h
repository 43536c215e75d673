// SPDX-License-Identifier: MIT
// Host contract: the root interface of a service plug-in.
#pragma once

#include "Reply.h"

#include <QString>
#include <QStringList>
#include <QtPlugin>

#include <functional>

class IService;
class IServicePlugin;

/// A host's handler of replies a plug-in forwards (IServicePlugin::setMessageHandle()).
using MessageHandle = std::function<void(IServicePlugin *, Reply)>;

/**
 * @brief The root interface of a service plug-in.
 *
 * A host loads the plug-in with QPluginLoader and casts its root object with
 * qobject_cast<IServicePlugin *>() (interface identifier IServicePlugin_iid).
 * Order of calls: init(), getSupportService(), createService(), requests on
 * the service, releaseService(), uninit().
 *
 * The order of the virtual operations and the data member are part of the
 * host contract.
 */
class IServicePlugin
{
public:
    /// Destroys the plug-in object.
    virtual ~IServicePlugin() = default;
    /// Prepares the plug-in (the control-center plug-in loads its configuration); call it before the first request.
    virtual int init() = 0;
    /// Ends the plug-in's use.
    virtual void uninit() = 0;
    /// The names of the services createService() makes.
    virtual QStringList getSupportService() = 0;
    /// A new service of that name, owned by the plug-in; null for a name getSupportService() does not list.
    virtual IService *createService(const QString &name) = 0;
    /// Destroys a service made by createService(); any other pointer is left alone.
    virtual void releaseService(IService *service) = 0;
    /// True when the host should call the plug-in's services on a thread of their own.
    virtual bool needRunInDifferentThread() { return true; }
    /// Whether the plug-in asks the host to detect sessions by itself.
    virtual bool isAutoDetectSession() { return true; }
    /// The version of this contract the plug-in speaks.
    virtual int getPluginProtocolVersion() { return 1; }
    /// Installs the host's handler of forwarded replies, replacing the previous one.
    virtual void setMessageHandle(MessageHandle handle) { messageHandle = handle; }

    /// The host's handler of forwarded replies; empty until setMessageHandle().
    MessageHandle messageHandle;
};

/// The Qt interface identifier of IServicePlugin.
#define IServicePlugin_iid "com.vestra.quorvel.aiassistant.3"
Q_DECLARE_INTERFACE(IServicePlugin, IServicePlugin_iid)
