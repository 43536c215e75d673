// SPDX-License-Identifier: MIT
#include "ControlCenterPluginWidget.h"

#include "CardModule.h"
#include "ControlCenterPluginSetWidget.h"
#include "Reply.h"

namespace {
const int cardMessageType = 11;
}

ControlCenterPluginWidget::ControlCenterPluginWidget(QWidget *parent)
    : QWidget(parent)
{
}

QWidget *ControlCenterPluginWidget::lastFrame() const
{
    return setWidget;
}

void ControlCenterPluginWidget::actionSignalType(QString actionType, QString actionPageMapId, Reply *reply)
{
    // Without a reply there is no one to hand the frame to.
    if (!reply)
        return;
    auto *frame = new ControlCenterPluginSetWidget(nullptr);
    setWidget = frame;
    frame->actionInit(actionType, actionPageMapId);
    reply->widget = frame;
    reply->messageType = cardMessageType;
}

// The cards module's entry point (see CardModule.h).
extern "C" Q_DECL_EXPORT QWidget *vestraControlCenterCreateCardHost(CardPageOpener opener)
{
    ControlCenterPluginSetWidget::setPageOpener(opener);
    return new ControlCenterPluginWidget(nullptr);
}
