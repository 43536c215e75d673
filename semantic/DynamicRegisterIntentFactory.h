// SPDX-License-Identifier: MIT
#pragma once

#include "IIntentFactory.h"
#include "IReplyableIntent.h"

#include <QMap>
#include <QObject>

#include <functional>

// A table from intent name to creator function, filled at run time.
class DynamicRegisterIntentFactory : public QObject, public IIntentFactory
{
    Q_OBJECT
    Q_INTERFACES(IIntentFactory)
public:
    using Creator = std::function<IBusinessIntent *()>;

    explicit DynamicRegisterIntentFactory(QObject *parent = nullptr);

    // False, keeping the existing entry, when name is already registered.
    bool registerIntent(const QString &name, Creator creator);

    // Registers T under the name T::intentName().
    template<typename T>
    bool registerIntent()
    {
        return registerIntent<T>(T::intentName());
    }

    template<typename T>
    bool registerIntent(const QString &name)
    {
        return registerIntent(name, []() -> IBusinessIntent * {
            return static_cast<IReplyableIntent *>(new T);
        });
    }

    // A new handler owned by the caller, or null for an unknown name. An empty
    // registered creator throws std::bad_function_call.
    IBusinessIntent *createIntent(const QString &name) override;

    QMap<QString, Creator> creators;
};
