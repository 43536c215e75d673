// SPDX-License-Identifier: MIT
#include "CCQueryIntent.h"

#include "ControlCenterLog.h"
#include "ControlCenterPages.h"
#include "ReplyCodes.h"
#include "ScopedAbility.h"

#include <QDebug>

namespace {
using Pages = ControlCenterPages;
// Both are references to the slot names kept in ControlCenterPages, so this handler and the page
// helpers always read the same slots.
const QString &objectSlot = Pages::objectSlot;
const QString &deviceSlot = Pages::deviceSlot;

// The message type given to every reply this handler writes.
const int textMessage = 3;


// Information keys, in the order they are compared.
const QString cpuKey = QStringLiteral("CPU");
const QString systemVersionKey = QStringLiteral("systemVersion");
const QString systemTypeKey = QStringLiteral("systemType");
const QString kernelVersionKey = QStringLiteral("kernelVersion");
const QString ramKey = QStringLiteral("RAM");
const QString diskKey = QStringLiteral("disk");

// The information key is appended to this prefix when the system's value comes back blank.
const QString noInformationLog = QStringLiteral("The system gave no information for ");

// Reply texts.
const QString infoShownText = QStringLiteral("您的%1%2为：%3。");
// Unlike the shown text, which gives device, object and value, the spoken text only names device
// and object and asks the user to look.
const QString infoSpokenText = QStringLiteral("已为您获取%1%2信息，请查看。");
const QString openedText = QStringLiteral("好的，已为您打开%1%2设置页面。");
const QString unsupportedSettingText = QStringLiteral("抱歉，暂不支持%1%2设置。");
const QString pageNotFoundText = QStringLiteral("抱歉，没有找到%1%2设置页面。");

// Decides whether a QUERY object asks for a system value or for a settings page; the keys must
// match the chain in getSytemInfo, or a key reaches getSytemInfo and gets an empty string back.
bool isInformationKey(const QString &key)
{
    return key == cpuKey || key == systemVersionKey || key == systemTypeKey || key == kernelVersionKey
        || key == ramKey || key == diskKey;
}
} // namespace

CCQueryIntent::CCQueryIntent() = default;

// handleQuery writes a worded reply where it can; handleReply then puts the failure text over any
// failure or any reply left without a text.
int CCQueryIntent::action(const CloudIntent &intent)
{
    return handleReply(handleQuery(intent), intent);
}

int CCQueryIntent::handleQuery(const CloudIntent &intent)
{
    // A request with no slots at all opens the main control-center page.
    if (intent.slots.isEmpty())
        return handleShowControlCenterReply(showControlCenter(intent), intent);

    // The normalized values choose what to do; the spoken values, read later, are what the reply
    // texts quote.
    const QString object = Pages::normalized(intent, objectSlot);
    const QString device = Pages::normalized(intent, deviceSlot);
    if (object.isEmpty() && device.isEmpty()) {
        qCCritical(lcIntents).noquote() << Pages::noTargetLog;
        return ReplyCode::BadSlots;
    }

    // For example, an object whose normValue is "RAM" is answered from ability->getRAM(), while
    // any other object goes to the page lookup.
    if (isInformationKey(object)) {
        systemInfo = getSytemInfo(object);
        // An empty text is a value the system could not give, never an answer.
        if (systemInfo.trimmed().isEmpty()) {
            qCCritical(lcIntents).noquote() << noInformationLog + object;
            return handleQuerySystemInfoReply(ReplyCode::Failed, intent);
        }
        return handleQuerySystemInfoReply(ReplyCode::Ok, intent);
    }
    return handleShowControlCenterReply(showControlCenterModulePage(intent), intent);
}

int CCQueryIntent::handleQuerySystemInfoReply(int code, const CloudIntent &intent)
{
    // A failure code gets the general failure text and quotes nothing the user said.
    if (Pages::isFailure(code)) {
        reply.update(code, Pages::failureText, textMessage);
        return code;
    }

    QString object = Pages::spoken(intent, objectSlot);
    const QString device = Pages::spoken(intent, deviceSlot);
    // Only the exact lowercase "cpu" becomes "CPU": a spoken object "cpu" with no device gives
    // "您的CPU为：" followed by the value.
    object.replace(QStringLiteral("cpu"), cpuKey, Qt::CaseSensitive);

    // A non-failure code other than Ok leaves the reply as it was, and handleReply decides what it
    // says.
    if (code == ReplyCode::Ok) {
        const QString shown = infoShownText.arg(device, object, systemInfo);
        const QString speech = infoSpokenText.arg(device, object);
        reply.update(ReplyCode::Ok, shown, speech, textMessage);
    }
    return code;
}

QString CCQueryIntent::bindDeviceObject(const QString &device, const QString &object)
{
    return Pages::bindDeviceObject(device, object);
}

QStringList CCQueryIntent::splitDeviceObject(const QString &text)
{
    return Pages::splitDeviceObject(text);
}

QStringList CCQueryIntent::splitModulePage(const QString &value)
{
    return Pages::splitModulePage(value);
}

int CCQueryIntent::showControlCenter(const CloudIntent &intent)
{
    Q_UNUSED(intent);
    return Pages::showMain();
}

int CCQueryIntent::showControlCenterModulePage(const CloudIntent &intent)
{
    const QString object = Pages::normalized(intent, objectSlot);
    const QString device = Pages::normalized(intent, deviceSlot);
    // This is the same check as in handleQuery, logged with a different text.
    if (object.isEmpty() && device.isEmpty()) {
        qCCritical(lcIntents).noquote() << Pages::noDeviceOrObjectLog;
        return ReplyCode::BadSlots;
    }

    // The lookup key is the mapping prefix plus device and object joined by
    // Pages::bindDeviceObject. A failed lookup becomes NotSupported, which is worded as a setting
    // not yet supported. A value that is found is split into module and page for opening.
    const QString key = Pages::mappingPrefix + bindDeviceObject(device, object);
    QString value;
    if (!Pages::lookUp(key, object, value))
        return ReplyCode::NotSupported;
    return Pages::openModulePage(splitModulePage(value));
}

int CCQueryIntent::handleShowControlCenterReply(int code, const CloudIntent &intent)
{
    if (Pages::isFailure(code)) {
        reply.update(code, Pages::failureText, textMessage);
        return code;
    }

    const QString object = Pages::spoken(intent, objectSlot);
    const QString device = Pages::spoken(intent, deviceSlot);
    QString text;
    // Only Ok, NotSupported and NotFound get words of their own; any other non-failure code
    // returns with the reply untouched.
    switch (code) {
    case ReplyCode::Ok:
        text = openedText;
        break;
    case ReplyCode::NotSupported:
        text = unsupportedSettingText;
        break;
    case ReplyCode::NotFound:
        text = pageNotFoundText;
        break;
    default:
        return code;
    }
    reply.update(code, text.arg(device, object), textMessage);
    return code;
}

int CCQueryIntent::handleReply(int code, const CloudIntent &intent)
{
    Q_UNUSED(intent);
    // A status no reply above has words for is a failure all the same: the
    // user is never left without an answer.
    if (Pages::isFailure(code) || reply.displayText.toString().isEmpty() || reply.ttsText.toString().isEmpty())
        reply.update(code, Pages::failureText, textMessage);
    // The code is passed through as it came, even when the text was replaced.
    return code;
}

QString CCQueryIntent::getSytemInfo(const QString &key)
{
    // An unknown key returns an empty string, which handleQuery treats as a value the system could
    // not give.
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
