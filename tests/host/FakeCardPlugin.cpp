// SPDX-License-Identifier: MIT
#include "FakeCardPlugin.h"

#include "FakeCardService.h"

int FakeCardPlugin::init()
{
    return 0;
}

void FakeCardPlugin::uninit()
{
}

QStringList FakeCardPlugin::getSupportService()
{
    return {QStringLiteral("fakeCards")};
}

IService *FakeCardPlugin::createService(const QString &name)
{
    // Only the name fakeCards yields a service, a new FakeCardService; any other name gets
    // nullptr.
    return getSupportService().contains(name) ? new FakeCardService : nullptr;
}

void FakeCardPlugin::releaseService(IService *service)
{
    // This deletes the service that createService allocated.
    delete service;
}
