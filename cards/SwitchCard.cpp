// SPDX-License-Identifier: MIT
#include "SwitchCard.h"

#include "CardErrorLine.h"
#include "CardPanel.h"
#include "ControlCenterLog.h"
#include "SwitchStateReader.h"
#include "SwitchWidget.h"
#include "TitleLabel.h"
#include "WFontSizeManager.h"
#include "WSwitchButton.h"

#include <QDebug>
#include <QVBoxLayout>

SwitchCard::SwitchCard(const Setting &cardSetting, QWidget *parent)
    : QWidget(parent)
    , mainLayout(new QVBoxLayout)
    , setting(cardSetting)
{
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *title = new lum::widgets::TitleLabel(setting.title, nullptr);
    Wtk::WFontSizeManager::instance()->bind(title, Wtk::WFontSizeManager::T5, QFont::DemiBold);
    switchItem = new lum::widgets::SwitchWidget(nullptr, title);
    mainLayout->addWidget(switchItem);
    setLayout(mainLayout);

    // The switch starts on, as the card has always shown an unknown state,
    // but it cannot be toggled until the state has been read.
    switchItem->setChecked(true);
    switchItem->switchButton()->setEnabled(false);
    connect(switchItem, &lum::widgets::SwitchWidget::checkedChanged, this, &SwitchCard::onCheckedChanged);

    errorLine = new CardErrorLine;
    mainLayout->addWidget(errorLine);

    reader = SwitchStateReader::of(setting.watched, setting.read, setting.write);
    connect(reader, &SwitchStateReader::stateRead, this, &SwitchCard::showState);
    auto *watcher = new SettingsWatcher(setting.watched, this);
    connect(watcher, &SettingsWatcher::changed, this, &SwitchCard::refresh);
    refresh();
}

void SwitchCard::refresh()
{
    reader->read();
}

void SwitchCard::showState(int status, bool enabled)
{
    // The card's own switching ends with the state read back; what was read
    // before it is older.
    if (writesUnderWay > 0)
        return;
    if (status == 0) {
        switchItem->setChecked(enabled);
        switchItem->switchButton()->setEnabled(true);
        if (stateUnknown) {
            stateUnknown = false;
            errorLine->clearError();
        }
    } else {
        if (!answered)
            qCCritical(lcCards).noquote() << setting.readFailure;
        // Not a state the card knows: the switch stands still, and the line
        // under it says why, until the state can be read again.
        switchItem->switchButton()->setEnabled(false);
        if (!stateUnknown) {
            stateUnknown = true;
            errorLine->showError(tr("无法读取%1的状态").arg(setting.title));
        }
    }
    describeFailure();
    answered = true;
}

void SwitchCard::describeFailure()
{
    // Said again whenever the switch gets the focus while the line shows.
    const QString description = errorLine->error();
    if (switchItem->switchButton()->accessibleDescription() != description)
        switchItem->switchButton()->setAccessibleDescription(description);
}

void SwitchCard::paintEvent(QPaintEvent *event)
{
    CardPanel::paintWithSwitchPalette(this, switchItem);
    QWidget::paintEvent(event);
}

void SwitchCard::onCheckedChanged(bool checked)
{
    ++writesUnderWay;
    reader->write(checked, this, [this, checked](int status, bool now) {
        --writesUnderWay;
        qCInfo(lcCards).noquote() << setting.toggleLog << (checked ? QStringLiteral("true") : QStringLiteral("false"))
                          << QStringLiteral("switch ret =") << status;
        // What the system holds now. Unreadable: after a refusal it is taken
        // to be the state before the toggle, else the one asked for.
        switchItem->setChecked(now);
        stateUnknown = false;
        if (now == checked)
            errorLine->clearError();
        else
            errorLine->showError(checked ? tr("未能打开%1").arg(setting.title) : tr("未能关闭%1").arg(setting.title));
        describeFailure();
    });
}
