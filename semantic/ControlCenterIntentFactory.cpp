// SPDX-License-Identifier: MIT
#include "ControlCenterIntentFactory.h"

#include "CCQueryIntent.h"
#include "CCSetIntent.h"

ControlCenterIntentFactory::ControlCenterIntentFactory()
    : DynamicRegisterIntentFactory(nullptr)
{
    // "SET" and "QUERY" come from each class's intentName(); "ADD" is a second name for the query
    // handler.
    registerIntent<CCSetIntent>();
    registerIntent<CCQueryIntent>();
    registerIntent<CCQueryIntent>(QStringLiteral("ADD"));
}

ControlCenterIntentFactory *ControlCenterIntentFactory::instance()
{
    // A function-local static, built once on the first call even when several threads call at
    // once.
    static ControlCenterIntentFactory factory;
    return &factory;
}
