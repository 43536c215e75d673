// SPDX-License-Identifier: MIT
#include "ControlCenterPages.h"

#include "ConfigManager.h"
#include "ControlCenterLog.h"
#include "LogExcerpt.h"
#include "ReplyCodes.h"
#include "ScopedAbility.h"

#include <QDebug>

namespace {
// The deepest mapping value openModulePage accepts: a module part followed by a page part.
const int moduleAndPage = 2;
const QString twoLevelsLog = QStringLiteral("Control center only has two level page, NEVER REACH HERE.");
}

const QString ControlCenterPages::mappingPrefix = QStringLiteral("/controlCenter/ModulePageMapping/");
const QString ControlCenterPages::objectSlot = QStringLiteral("object");
const QString ControlCenterPages::deviceSlot = QStringLiteral("device");
const QString ControlCenterPages::failureText = QStringLiteral("已尝试执行，但操作失败，请稍后重试。");
const QString ControlCenterPages::noTargetLog = QStringLiteral("Cannot find object or device in slots.");
const QString ControlCenterPages::noDeviceOrObjectLog = QStringLiteral("You must specify device or object");
const QString ControlCenterPages::notInConfigLog = QStringLiteral("Can not find mod or page in config: ");

bool ControlCenterPages::isFailure(int code)
{
    // Casting to unsigned turns -1 into 4294967295 and -9999 into 4294957297, so only -9999..-1
    // compare as not lower. Both 0 and -10602 (4294956694) fall below the bound.
    return ReplyCode::isGenericFailure(code);
}

QString ControlCenterPages::normalized(const CloudIntent &intent, const QString &name)
{
    QString value;
    // The lookup's result is ignored, so the value is whatever the lookup left in value. That is
    // the empty string when it wrote nothing.
    intent.getSlotValueByName(name, value);
    return value;
}

QString ControlCenterPages::spoken(const CloudIntent &intent, const QString &name)
{
    QString value;
    intent.getValueOnlyByName(name, value);
    return value;
}

QString ControlCenterPages::bindDeviceObject(const QString &device, const QString &object)
{
    // With no device the key part has no separator: ("", "wifi") gives "wifi", while ("a", "b")
    // gives "a|b".
    if (device.isEmpty())
        return object;
    return device + QLatin1Char('|') + object;
}

QStringList ControlCenterPages::splitDeviceObject(const QString &text)
{
    const QStringList parts = splitModulePage(text);
    // Splitting never yields an empty list, so "" becomes ("", "") and "wifi" becomes ("",
    // "wifi"). For "a|b|c" only the first two parts are kept: ("a", "b").
    if (parts.size() == 1)
        return {QString(), parts.first()};
    return parts.mid(0, 2);
}

QStringList ControlCenterPages::splitModulePage(const QString &value)
{
    // Empty parts are kept, so "net|" yields ["net", ""]. openModulePage then opens module "net"
    // at an empty page, not the module alone.
    return value.split(QLatin1Char('|'), Qt::KeepEmptyParts, Qt::CaseSensitive);
}

int ControlCenterPages::showMain()
{
    return createAbility()->show();
}

bool ControlCenterPages::lookUp(const QString &key, const QString &subject, QString &value)
{
    // On a miss the log line carries the subject, cut to 200 characters with line breaks escaped,
    // rather than the key.
    if (ConfigManager::instance()->query(key, value))
        return true;
    qCCritical(lcIntents).noquote() << notInConfigLog + logExcerpt(subject);
    return false;
}

int ControlCenterPages::openModulePage(const QStringList &parts)
{
    ScopedAbility ability = createAbility();
    // An empty list, or three or more parts such as "a|b|c", falls through to the log line and -3.
    if (parts.size() == 1)
        return ability->showModule(parts.at(0));
    if (parts.size() == moduleAndPage)
        return ability->showModulePage(parts.at(0), parts.at(1));
    qCCritical(lcIntents).noquote() << twoLevelsLog;
    // -3 lies in the generic failure range, so isFailure reports it as a failure.
    return ReplyCode::PageMappingTooDeep;
}
