// SPDX-License-Identifier: MIT
#pragma once

#include "CloudIntent.h"

#include <QString>
#include <QStringList>

// What the set and the query intent share: reading slots, the failure test
// on statuses, and reaching the control center's pages through the page
// mapping of the configuration.
class ControlCenterPages
{
public:
    static const QString mappingPrefix;
    static const QString objectSlot;
    static const QString deviceSlot;
    static const QString failureText;
    static const QString noTargetLog;
    static const QString noDeviceOrObjectLog;
    static const QString notInConfigLog;

    // A status in -9999..-1, tested the way the host does: as unsigned numbers.
    static bool isFailure(int code);
    // The slot's normalised value ("normValue", else "value"); empty when absent.
    static QString normalized(const CloudIntent &intent, const QString &name);
    // The slot's value as spoken; empty when absent.
    static QString spoken(const CloudIntent &intent, const QString &name);

    // The target part of a mapping key: object, or device|object.
    static QString bindDeviceObject(const QString &device, const QString &object);
    // (device, object) from a target; a single part is the object.
    static QStringList splitDeviceObject(const QString &text);
    // The module and page of a mapping value, empty parts kept.
    static QStringList splitModulePage(const QString &value);

    // Opens the control center's main window.
    static int showMain();
    // The mapping value of key in value; false (logging subject) when absent.
    static bool lookUp(const QString &key, const QString &subject, QString &value);
    // Opens a module (one part) or a module page (two parts); -3 otherwise.
    static int openModulePage(const QStringList &parts);
};
