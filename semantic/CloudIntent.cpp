// SPDX-License-Identifier: MIT
#include "CloudIntent.h"
#include "ControlCenterLog.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>

namespace {
const QString nameKey = QStringLiteral("name");
const QString valueKey = QStringLiteral("value");
const QString normValueKey = QStringLiteral("normValue");
}

// The request's intent name is stored before any slot is checked, so after a bad slot the name and
// the slots appended so far stay in place while false is returned.
bool CloudIntent::parse(const QJsonValue &item)
{
    // An item that is not an object gives an empty object, so both checks below fail and parse
    // returns false.
    const QJsonObject object = item.toObject();
    const QJsonValue name = object.value(QStringLiteral("intent"));
    const QJsonValue slotArray = object.value(QStringLiteral("slots"));
    if (!name.isString() || !slotArray.isArray()) {
        qCDebug(lcSemantic).noquote().nospace() << "Parse intent failed, json must contain: " << "intent" << ", " << "slots";
        return false;
    }

    intent = name.toString();
    const QJsonArray array = slotArray.toArray();
    // The first slot that is not an object with a string "name" ends the whole parse.
    for (const QJsonValue &element : array) {
        bool ok = true;
        if (!element.isObject()) {
            qCCritical(lcSemantic).noquote() << "Parse slot failed, slot is not a object";
            ok = false;
        } else if (!element.toObject().value(nameKey).isString()) {
            qCCritical(lcSemantic).noquote() << "Every slot must contain a name";
            ok = false;
        }
        if (!ok) {
            qCDebug(lcSemantic).noquote() << "Parse slot failed, please check slot.";
            return false;
        }
        // The whole slot object is kept, so any other keys remain readable through
        // CloudSlot::values.
        slots.append(CloudSlot(element.toObject().toVariantMap()));
    }
    return true;
}

const CloudSlot *CloudIntent::findSlot(const QString &name) const
{
    // Slot names come from JSON strings, so the match is exact and case-sensitive, and the first
    // matching slot wins.
    const QVariant wanted(name);
    for (const CloudSlot &slot : slots) {
        if (slot.values.value(nameKey) == wanted)
            return &slot;
    }
    return nullptr;
}

// For the slot {"name":"volume","value":"五十","normValue":"50"} this gives "50", while
// getValueOnlyByName gives "五十"; on false, value is left untouched.
bool CloudIntent::getSlotValueByName(const QString &name, QString &value) const
{
    const CloudSlot *slot = findSlot(name);
    if (!slot)
        return false;
    auto it = slot->values.constFind(normValueKey);
    if (it == slot->values.constEnd())
        it = slot->values.constFind(valueKey);
    if (it == slot->values.constEnd())
        return false;
    value = it->toString();
    return true;
}

bool CloudIntent::getValueOnlyByName(const QString &name, QString &value) const
{
    const CloudSlot *slot = findSlot(name);
    if (!slot)
        return false;
    const auto it = slot->values.constFind(valueKey);
    if (it == slot->values.constEnd())
        return false;
    value = it->toString();
    return true;
}
