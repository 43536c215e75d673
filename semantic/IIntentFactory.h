// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QtPlugin>

class IBusinessIntent;

// Makes a new handler for an intent name; null when there is none.
class IIntentFactory
{
public:
    virtual ~IIntentFactory() = default;
    virtual IBusinessIntent *createIntent(const QString &name) = 0;
};

Q_DECLARE_INTERFACE(IIntentFactory, "IIntentFactory")
