// SPDX-License-Identifier: MIT
#pragma once

#include "IServicePlugin.h"

#include <QObject>

// A service plug-in whose one service answers with hand-made card frames, so
// the host's handling of cards is checked without the real cards.
class FakeCardPlugin : public QObject, public IServicePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID IServicePlugin_iid)
    Q_INTERFACES(IServicePlugin)
public:
    int init() override;
    void uninit() override;
    QStringList getSupportService() override;
    IService *createService(const QString &name) override;
    void releaseService(IService *service) override;
    // Its service makes widgets itself, which only the GUI thread may do.
    bool needRunInDifferentThread() override { return false; }
};
