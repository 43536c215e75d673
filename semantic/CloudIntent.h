// SPDX-License-Identifier: MIT
#pragma once

#include "CloudSlot.h"

#include <QJsonValue>
#include <QString>
#include <QVector>

// One parsed intent: its name and its slots in request order.
class CloudIntent
{
public:
    // Reads one item of the "semantic" array; false (and a log line) when it
    // is not an object with a string "intent" and an array of named slots.
    bool parse(const QJsonValue &item);

    // The first slot called name: its "normValue", else its "value".
    bool getSlotValueByName(const QString &name, QString &value) const;
    // The first slot called name: its "value" only.
    bool getValueOnlyByName(const QString &name, QString &value) const;

    QString intent;
    QVector<CloudSlot> slots;

private:
    const CloudSlot *findSlot(const QString &name) const;
};
