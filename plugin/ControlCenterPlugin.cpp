// SPDX-License-Identifier: MIT
#include "ControlCenterPlugin.h"

#include "CardHostProxy.h"
#include "ConfigManager.h"
#include "ControlCenterIntentFactory.h"
#include "ControlCenterLog.h"
#include "ControlCenterService.h"
#include "JsonConfigLoader.h"

#include <QApplication>
#include <QDebug>
#include <QMutexLocker>

namespace {
const QString serviceName = QStringLiteral("controlCenter");
const QString configFileName = QStringLiteral("vestra-aiassistant-plugins/control-center-plugin.json");
const QString defaultConfigPath = QStringLiteral("/etc/xdg/vestra-aiassistant-plugins/control-center-plugin.json");
const ServicePriority servicePriority = ServicePriority(10);
}

ControlCenterPlugin::ControlCenterPlugin(QObject *parent)
    : QObject(parent)
{
    // Widgets need a widget application. The proxy listens to the card relay
    // from now on; the card host widget is made when the first card is
    // asked for, so that loading the plug-in makes no widget.
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        cardHost.reset(new CardHostProxy(nullptr));
}

ControlCenterPlugin::~ControlCenterPlugin()
{
    // A widget cannot be destroyed once the application is gone (a plug-in
    // unloaded at process exit): then it is left to the end of the process.
    if (!QCoreApplication::instance() && cardHost)
        cardHost->abandonCardHost();
}

QString ControlCenterPlugin::configurationPath()
{
    // Names in the log what it finds at a place but cannot read (a directory,
    // a FIFO, a dangling link) before it looks further.
    return JsonConfigLoader::locate(configFileName, defaultConfigPath);
}

int ControlCenterPlugin::init()
{
    const QString path = configurationPath();
    qCInfo(lcPlugin).noquote() << "Loading configuration from: " + path;
    ConfigManager::instance()->init(path);
    return 0;
}

void ControlCenterPlugin::uninit()
{
}

QStringList ControlCenterPlugin::getSupportService()
{
    return QStringList{serviceName};
}

IService *ControlCenterPlugin::createService(const QString &name)
{
    if (!getSupportService().contains(name, Qt::CaseSensitive))
        return nullptr;
    QMutexLocker locker(&servicesMutex);
    IIntentFactory *factory = ControlCenterIntentFactory::instance();
    IService *service = new ControlCenterService(name, factory, servicePriority);
    services.insert(service);
    return service;
}

void ControlCenterPlugin::releaseService(IService *service)
{
    QMutexLocker locker(&servicesMutex);
    if (services.contains(service)) {
        delete service;
        services.remove(service);
    }
}

void ControlCenterPlugin::setMessageHandle(MessageHandle handle)
{
    MessageHandle previous;
    {
        QMutexLocker locker(&messageHandleMutex);
        previous.swap(messageHandle);
        messageHandle = std::move(handle);
    }
    // The old handler is destroyed outside the lock: what it holds is the host's.
}

void ControlCenterPlugin::slotMessageHandle(Reply reply)
{
    // Called without the lock held, so that a handler may set a new one.
    MessageHandle handler;
    {
        QMutexLocker locker(&messageHandleMutex);
        handler = messageHandle;
    }
    if (handler)
        handler(this, reply);
}
