// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

// The request texts the benchmarks send, as the assistant words them.
QString slot(const QString &name, const QString &value, const QString &normValue);
QString request(const QString &intent, const QStringList &slots);
// A bare SET of `object` (spoken as `spoken`), on `device` if given.
QString setObject(const QString &spoken, const QString &object, const QString &device = QString());

extern const QString volumeUp;
extern const QString volumeDown;
extern const QString queryCpu;
extern const QString unknownIntent;
