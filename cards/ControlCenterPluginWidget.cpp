#include "ControlCenterPluginWidget.h"

#include "ControlCenterPluginSetWidget.h"
#include "ControlCenterSignal.h"
#include "Reply.h"

#include <QApplication>
#include <QDebug>
#include <QThread>

namespace {
const int cardMessageType = 11;
}

ControlCenterPluginWidget::ControlCenterPluginWidget(QWidget *parent)
    : QWidget(parent)
{
    connect(ControlCenterSignal::getInstance(), &ControlCenterSignal::actionSignalType, this,
            &ControlCenterPluginWidget::actionSignalType, Qt::DirectConnection);
}

ControlCenterPluginSetWidget *ControlCenterPluginWidget::lastFrame() const
{
    return setWidget;
}

void ControlCenterPluginWidget::actionSignalType(QString actionType, QString actionPageMapId, Reply *reply)
{
    // Without a reply there is no one to hand the frame to.
    if (!reply)
        return;
    // Widgets can only be made on the GUI thread; a host asking for the reply
    // on another thread gets the text reply without a card rather than a crash.
    if (QThread::currentThread() != QApplication::instance()->thread()) {
        qCritical().noquote() << "Cannot build a card outside the GUI thread, the reply stays a text reply";
        return;
    }
    auto *frame = new ControlCenterPluginSetWidget(nullptr);
    setWidget = frame;
    frame->actionInit(actionType, actionPageMapId);
    reply->widget = frame;
    reply->messageType = cardMessageType;
}
