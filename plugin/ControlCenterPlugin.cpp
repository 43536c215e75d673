#include "ControlCenterPlugin.h"

#include "ConfigManager.h"
#include "ControlCenterIntentFactory.h"
#include "ControlCenterService.h"

#include <QDebug>
#include <QMutexLocker>
#include <QStandardPaths>

namespace {
const QString serviceName = QStringLiteral("controlCenter");
const QString configFileName = QStringLiteral("vestra-aiassistant-plugins/control-center-plugin.json");
const QString defaultConfigPath = QStringLiteral("/etc/xdg/vestra-aiassistant-plugins/control-center-plugin.json");
const ServicePriority servicePriority = ServicePriority(10);
}

ControlCenterPlugin::ControlCenterPlugin(QObject *parent)
    : QObject(parent)
{
}

ControlCenterPlugin::~ControlCenterPlugin() = default;

QString ControlCenterPlugin::configurationPath()
{
    const QString found = QStandardPaths::locate(QStandardPaths::GenericConfigLocation, configFileName);
    return found.isEmpty() ? defaultConfigPath : found;
}

int ControlCenterPlugin::init()
{
    const QString path = configurationPath();
    qInfo().noquote() << "Loading configuration from: " + path;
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

void ControlCenterPlugin::slotMessageHandle(Reply reply)
{
    if (messageHandle)
        messageHandle(this, reply);
}
