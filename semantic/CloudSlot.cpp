// SPDX-License-Identifier: MIT
#include "CloudSlot.h"

// The map is stored as given; slot checks happen in CloudIntent::parse.
CloudSlot::CloudSlot(const QVariantMap &slotValues)
    : values(slotValues)
{
}
