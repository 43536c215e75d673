// SPDX-License-Identifier: MIT
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>
#include <QVariant>

class ServiceDeadline;

// D-Bus calls that never wait past the ability object's deadline. Qt's own
// default (25 s) never applies: every call here names its timeout, and a call
// is not even sent when the bus is not connected or the time is up.
//
// Every refusal by a service (an error it answered with, such as
// org.freedesktop.DBus.Error.AccessDenied from a daemon that polkit does not
// let us use) is logged here, in one warning line with the service's own
// error name and message, whoever made the call. A service or object that is
// not there, and a call that got no answer, are no refusals: the callers say
// what that means for them.
class BusCalls
{
public:
    // The reply, or an error message: QDBusError::NoReply when the call was
    // sent and no answer came in time, QDBusError::Timeout when no time was
    // left to send it, QDBusError::Disconnected without a bus.
    static QDBusMessage call(const QDBusConnection &bus, const QDBusMessage &message, ServiceDeadline &deadline);
    // The same, waiting at most longestMs milliseconds even when the
    // deadline leaves more.
    static QDBusMessage call(const QDBusConnection &bus, const QDBusMessage &message, ServiceDeadline &deadline,
                             int longestMs);
    // The same, waiting at most waitMs milliseconds whatever the deadline
    // says: for the one read that checks a change (see ReadBack).
    static QDBusMessage callWithin(const QDBusConnection &bus, const QDBusMessage &message, int waitMs);

    // Whether `name` has an owner on `bus`: 0, or ReplyCode::Unavailable
    // when the bus is missing or did not answer in time.
    static int hasOwner(const QDBusConnection &bus, const QString &name, ServiceDeadline &deadline, bool &owned);

    // org.freedesktop.DBus.Properties Get and Set; 0 or statusOf() the error.
    // A Get answered with anything but one variant is no value:
    // ReplyCode::Unavailable, logged.
    static int property(const QDBusConnection &bus, const QString &service, const QString &path,
                        const QString &interface, const QString &name, ServiceDeadline &deadline, QVariant &value);
    // Get, waiting at most waitMs milliseconds whatever the deadline says.
    static int property(const QDBusConnection &bus, const QString &service, const QString &path,
                        const QString &interface, const QString &name, int waitMs, QVariant &value);
    static int setProperty(const QDBusConnection &bus, const QString &service, const QString &path,
                           const QString &interface, const QString &name, const QVariant &value,
                           ServiceDeadline &deadline);

    // 0 for a reply; for an error ReplyCode::Unavailable when the service
    // or the bus is not there or gave no answer in time, else
    // ReplyCode::Failed.
    static int statusOf(const QDBusMessage &reply);
    // The error says that no one owns the name or offers the object.
    static bool serviceMissing(const QDBusMessage &reply);
    // The service answered `call` with an error of its own: statusOf() is
    // ReplyCode::Failed and the service is not missing.
    static bool refused(const QDBusMessage &reply);
    // The call was sent but no answer came in time: the service may have
    // done what was asked all the same.
    static bool unanswered(const QDBusMessage &reply);

    // Whether a property's value as read has the type the service documents
    // for it (a QMetaType id: QMetaType::Bool for "b", QMetaType::QString
    // for "s", QMetaType::UInt for "u", ...), and nothing that Qt could
    // merely convert. When not, one warning line names the property and the
    // type that came: the caller treats the setting as unreadable.
    static bool hasType(const QVariant &value, int type, const QString &service, const QString &name);

    // A boolean property as read by property(): `status` unchanged when the
    // read failed, ReplyCode::Unavailable for a value that is no boolean
    // (see hasType), else ReplyCode::Ok with `result` set.
    static int booleanIn(int status, const QVariant &value, const QString &service, const QString &name,
                         bool &result);
};
