// SPDX-License-Identifier: MIT
#pragma once

#include "IServicePlugin.h"

#include <QMutex>
#include <QObject>
#include <QSet>

#include <memory>

class CardHostProxy;

// The plug-in's root object: offers the "controlCenter" service.
class ControlCenterPlugin : public QObject, public IServicePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID IServicePlugin_iid FILE "ControlCenterPlugin.json")
    Q_INTERFACES(IServicePlugin)
public:
    explicit ControlCenterPlugin(QObject *parent = nullptr);
    ~ControlCenterPlugin() override;

    // Loads the configuration; always 0.
    int init() override;
    void uninit() override;
    QStringList getSupportService() override;
    IService *createService(const QString &name) override;
    void releaseService(IService *service) override;
    // Replaces the host's message handler; safe while another thread is
    // inside slotMessageHandle().
    void setMessageHandle(MessageHandle handle) override;

    // The configuration file init() loads: the first one found in the XDG
    // configuration directories, else the system-wide default path.
    static QString configurationPath();

public Q_SLOTS:
    void slotMessageHandle(Reply reply);

private:
    QSet<IService *> services;
    QMutex servicesMutex;
    // Guards messageHandle: the host may set it on one thread while a reply
    // is forwarded on another.
    QMutex messageHandleMutex;
    // Turns card requests into card frames through the card host it makes on
    // first use; null when the process has no widget application (no card
    // can be shown then).
    std::unique_ptr<CardHostProxy> cardHost;
};
