// SPDX-License-Identifier: MIT
#include "DynamicRegisterIntentFactory.h"

DynamicRegisterIntentFactory::DynamicRegisterIntentFactory(QObject *parent)
    : QObject(parent)
{
}

bool DynamicRegisterIntentFactory::registerIntent(const QString &name, Creator creator)
{
    // A repeated name keeps the first creator and reports false.
    if (creators.contains(name))
        return false;
    creators.insert(name, std::move(creator));
    return true;
}

IBusinessIntent *DynamicRegisterIntentFactory::createIntent(const QString &name)
{
    const auto it = creators.constFind(name);
    if (it == creators.constEnd())
        return nullptr;
    // Each call runs the creator and returns a fresh handler, which the caller must delete.
    return (*it)();
}
