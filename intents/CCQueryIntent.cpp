#include "CCQueryIntent.h"

#include "ConfigManager.h"
#include "ScopedAbility.h"

#include <QDebug>

namespace {
const int textMessage = 3;

const int done = 0;
const int tooManyLevels = -3;
const int badSlots = -102;
const int notConfigured = -10610;
const int pageNotFound = -10612;

const QString pageMappingPrefix = QStringLiteral("/controlCenter/ModulePageMapping/");
const QString objectSlot = QStringLiteral("object");
const QString deviceSlot = QStringLiteral("device");

// Information keys, in the order they are compared.
const QString cpuKey = QStringLiteral("CPU");
const QString systemVersionKey = QStringLiteral("systemVersion");
const QString systemTypeKey = QStringLiteral("systemType");
const QString kernelVersionKey = QStringLiteral("kernelVersion");
const QString ramKey = QStringLiteral("RAM");
const QString diskKey = QStringLiteral("disk");

// Log texts.
const QString noTargetLog = QStringLiteral("Cannot find object or device in slots.");
const QString noDeviceOrObjectLog = QStringLiteral("You must specify device or object");
const QString notInConfigLog = QStringLiteral("Can not find mod or page in config: ");
const QString twoLevelsLog = QStringLiteral("Control center only has two level page, NEVER REACH HERE.");

// Reply texts.
const QString failureText = QStringLiteral("已尝试执行，但操作失败，请稍后重试。");
const QString infoShownText = QStringLiteral("您的%1%2为：%3。");
const QString infoSpokenText = QStringLiteral("已为您获取%1%2信息，请查看。");
const QString openedText = QStringLiteral("好的，已为您打开%1%2设置页面。");
const QString unsupportedSettingText = QStringLiteral("抱歉，暂不支持%1%2设置。");
const QString pageNotFoundText = QStringLiteral("抱歉，没有找到%1%2设置页面。");

// A status in -9999..-1, tested the way the host does: as unsigned numbers.
bool isFailure(int code)
{
    return quint32(code) >= quint32(-9999);
}

QString normalized(const CloudIntent &intent, const QString &name)
{
    QString value;
    intent.getSlotValueByName(name, value);
    return value;
}

QString spoken(const CloudIntent &intent, const QString &name)
{
    QString value;
    intent.getValueOnlyByName(name, value);
    return value;
}

bool isInformationKey(const QString &key)
{
    return key == cpuKey || key == systemVersionKey || key == systemTypeKey || key == kernelVersionKey
        || key == ramKey || key == diskKey;
}
} // namespace

CCQueryIntent::CCQueryIntent() = default;

int CCQueryIntent::action(const CloudIntent &intent)
{
    return handleReply(handleQuery(intent), intent);
}

int CCQueryIntent::handleQuery(const CloudIntent &intent)
{
    if (intent.slots.isEmpty())
        return handleShowControlCenterReply(showControlCenter(intent), intent);

    const QString object = normalized(intent, objectSlot);
    const QString device = normalized(intent, deviceSlot);
    if (object.isEmpty() && device.isEmpty()) {
        qCritical().noquote() << noTargetLog;
        return badSlots;
    }

    if (isInformationKey(object)) {
        systemInfo = getSytemInfo(object);
        return handleQuerySystemInfoReply(done, intent);
    }
    return handleShowControlCenterReply(showControlCenterModulePage(intent), intent);
}

int CCQueryIntent::handleQuerySystemInfoReply(int code, const CloudIntent &intent)
{
    if (isFailure(code)) {
        reply.update(code, failureText, textMessage);
        return code;
    }

    QString object = spoken(intent, objectSlot);
    const QString device = spoken(intent, deviceSlot);
    object.replace(QStringLiteral("cpu"), cpuKey, Qt::CaseSensitive);

    if (code == done) {
        const QString shown = infoShownText.arg(device).arg(object).arg(systemInfo);
        const QString speech = infoSpokenText.arg(device).arg(object);
        reply.update(done, shown, speech, textMessage);
    }
    return code;
}

QString CCQueryIntent::bindDeviceObject(const QString &device, const QString &object)
{
    if (device.isEmpty())
        return object;
    return device + QLatin1Char('|') + object;
}

QStringList CCQueryIntent::splitDeviceObject(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('|'), Qt::KeepEmptyParts, Qt::CaseSensitive);
    if (parts.size() == 1)
        return {QString(), parts.first()};
    return parts.mid(0, 2);
}

QStringList CCQueryIntent::splitModulePage(const QString &value)
{
    return value.split(QLatin1Char('|'), Qt::KeepEmptyParts, Qt::CaseSensitive);
}

int CCQueryIntent::showControlCenter(const CloudIntent &intent)
{
    Q_UNUSED(intent);
    return createAbility()->show();
}

int CCQueryIntent::showControlCenterModulePage(const CloudIntent &intent)
{
    const QString object = normalized(intent, objectSlot);
    const QString device = normalized(intent, deviceSlot);
    if (object.isEmpty() && device.isEmpty()) {
        qCritical().noquote() << noDeviceOrObjectLog;
        return badSlots;
    }

    const QString key = pageMappingPrefix + bindDeviceObject(device, object);
    QString value;
    if (!ConfigManager::instance()->query(key, value)) {
        qCritical().noquote() << notInConfigLog + object;
        return notConfigured;
    }

    ScopedAbility ability = createAbility();
    const QStringList parts = splitModulePage(value);
    if (parts.size() == 1)
        return ability->showModule(parts.at(0));
    if (parts.size() == 2)
        return ability->showModulePage(parts.at(0), parts.at(1));
    qCritical().noquote() << twoLevelsLog;
    return tooManyLevels;
}

int CCQueryIntent::handleShowControlCenterReply(int code, const CloudIntent &intent)
{
    if (isFailure(code)) {
        reply.update(code, failureText, textMessage);
        return code;
    }

    const QString object = spoken(intent, objectSlot);
    const QString device = spoken(intent, deviceSlot);
    QString text;
    switch (code) {
    case done:
        text = openedText;
        break;
    case notConfigured:
        text = unsupportedSettingText;
        break;
    case pageNotFound:
        text = pageNotFoundText;
        break;
    default:
        return code;
    }
    reply.update(code, text.arg(device).arg(object), textMessage);
    return code;
}

int CCQueryIntent::handleReply(int code, const CloudIntent &intent)
{
    Q_UNUSED(intent);
    if (isFailure(code))
        reply.update(code, failureText, textMessage);
    return code;
}

QString CCQueryIntent::getSytemInfo(const QString &key)
{
    ScopedAbility ability = createAbility();
    if (key == cpuKey)
        return ability->getCPU();
    if (key == systemVersionKey)
        return ability->getSystemVersion();
    if (key == systemTypeKey)
        return ability->getSystemType();
    if (key == kernelVersionKey)
        return ability->getKernelVersion();
    if (key == ramKey)
        return ability->getRAM();
    if (key == diskKey)
        return ability->getDisk();
    return QString();
}
