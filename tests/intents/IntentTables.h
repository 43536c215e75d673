// SPDX-License-Identifier: MIT
#pragma once

#include "IntentHarness.h"

// The short words the suites' tables of requests are written in.

// One slot as a speech front end sends it.
inline QJsonObject S(const QString &name, const QString &spoken, const QString &normalized)
{
    return IntentHarness::slot(name, spoken, normalized);
}

// One recorded call of the simulated system.
inline QJsonObject C(const QString &operation, const QJsonArray &args = QJsonArray())
{
    return IntentHarness::call(operation, args);
}

// The configuration key of a page target.
inline QString P(const QString &target)
{
    return IntentHarness::pageKey(target);
}
