// SPDX-License-Identifier: MIT
#pragma once

#include "CloudIntent.h"
#include "IReplyableIntent.h"

#include <QObject>
#include <QStringList>

// Carries out one QUERY (or ADD) intent: tells system information or opens a
// control-center page.
class CCQueryIntent : public QObject, public IReplyableIntent
{
    Q_OBJECT
    Q_INTERFACES(IReplyableIntent)
public:
    CCQueryIntent();

    // The intent name this handler is registered under.
    static QString intentName() { return QStringLiteral("QUERY"); }

    int action(const CloudIntent &intent) override;
    virtual int handleQuery(const CloudIntent &intent);
    virtual int handleQuerySystemInfoReply(int code, const CloudIntent &intent);
    virtual QString bindDeviceObject(const QString &device, const QString &object);
    virtual QStringList splitDeviceObject(const QString &text);
    virtual QStringList splitModulePage(const QString &value);
    virtual int showControlCenter(const CloudIntent &intent);
    virtual int showControlCenterModulePage(const CloudIntent &intent);
    virtual int handleShowControlCenterReply(int code, const CloudIntent &intent);
    int handleReply(int code, const CloudIntent &intent) override;

    QString getSytemInfo(const QString &key);

    QString systemInfo;
};
