// SPDX-License-Identifier: MIT
#pragma once

#include "Reply.h"

#include <QString>
#include <QStringList>
#include <QtPlugin>

#include <functional>

class IService;
class IServicePlugin;

using MessageHandle = std::function<void(IServicePlugin *, Reply)>;

// The root interface of a service plug-in. The order of the virtual
// operations and the data member are part of the host contract.
class IServicePlugin
{
public:
    virtual ~IServicePlugin() = default;
    virtual int init() = 0;
    virtual void uninit() = 0;
    virtual QStringList getSupportService() = 0;
    virtual IService *createService(const QString &name) = 0;
    virtual void releaseService(IService *service) = 0;
    virtual bool needRunInDifferentThread() { return true; }
    virtual bool isAutoDetectSession() { return true; }
    virtual int getPluginProtocolVersion() { return 1; }
    virtual void setMessageHandle(MessageHandle handle) { messageHandle = handle; }

    MessageHandle messageHandle;
};

#define IServicePlugin_iid "com.vestra.quorvel.aiassistant.3"
Q_DECLARE_INTERFACE(IServicePlugin, IServicePlugin_iid)
