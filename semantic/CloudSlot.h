// SPDX-License-Identifier: MIT
#pragma once

#include <QVariantMap>

// One slot of an intent: every key of the slot object as a variant.
class CloudSlot
{
public:
    CloudSlot() = default;
    explicit CloudSlot(const QVariantMap &values);

    QVariantMap values;
};
