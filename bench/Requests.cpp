// SPDX-License-Identifier: MIT
#include "Requests.h"

QString slot(const QString &name, const QString &value, const QString &normValue)
{
    // The values go into the JSON as they stand, so they must not hold a quote or a backslash. The
    // three-argument arg() fills %1 to %3 in one pass, so a value containing "%2" is not
    // substituted again.
    return QStringLiteral(R"({"name":"%1","value":"%2","normValue":"%3"})").arg(name, value, normValue);
}

QString request(const QString &intent, const QStringList &slots)
{
    // The slots are joined with commas inside the array; an empty list gives "slots":[].
    return QStringLiteral(R"({"intent":{"semantic":[{"intent":"%1","slots":[%2]}]}})")
        .arg(intent, slots.join(QLatin1Char(',')));
}

// These are built when the program's namespace-scope objects are initialised.
const QString volumeUp = request(QStringLiteral("SET"), {slot(QStringLiteral("object"), QStringLiteral("音量"), QStringLiteral("volume")),
                                                         slot(QStringLiteral("insType"), QStringLiteral("调大"), QStringLiteral("increase"))});
const QString volumeDown = request(QStringLiteral("SET"), {slot(QStringLiteral("object"), QStringLiteral("音量"), QStringLiteral("volume")),
                                                           slot(QStringLiteral("insType"), QStringLiteral("调小"), QStringLiteral("decrease"))});

QString setObject(const QString &spoken, const QString &object, const QString &device)
{
    QStringList slots;
    // The device slot comes before the object slot and uses the same text for value and normValue.
    if (!device.isEmpty())
        slots << slot(QStringLiteral("device"), device, device);
    slots << slot(QStringLiteral("object"), spoken, object);
    return request(QStringLiteral("SET"), slots);
}

const QString queryCpu = request(QStringLiteral("QUERY"), {slot(QStringLiteral("object"), QStringLiteral("cpu"), QStringLiteral("CPU"))});
// A request that has no slots, under an intent named FOO.
const QString unknownIntent = request(QStringLiteral("FOO"), {});
