// SPDX-License-Identifier: MIT
#include "SwitchCard.h"

#include "CardErrorLine.h"
#include "CardPanel.h"
#include "ScopedAbility.h"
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

    ScopedAbility ability = createAbility();
    bool enabled = true;
    if ((ability.get()->*setting.read)(enabled) != 0) {
        qCritical().noquote() << setting.readFailure;
        enabled = true;
    }
    switchItem->setChecked(enabled);
    connect(switchItem, &lum::widgets::SwitchWidget::checkedChanged, this, &SwitchCard::onCheckedChanged);

    errorLine = new CardErrorLine;
    mainLayout->addWidget(errorLine);
    auto *watcher = new SettingsWatcher(setting.watched, this);
    connect(watcher, &SettingsWatcher::changed, this, &SwitchCard::refresh);
}

void SwitchCard::refresh()
{
    ScopedAbility ability = createAbility();
    bool enabled = false;
    if ((ability.get()->*setting.read)(enabled) == 0)
        switchItem->setChecked(enabled);
}

void SwitchCard::paintEvent(QPaintEvent *event)
{
    CardPanel::paintWithSwitchPalette(this, switchItem);
    QWidget::paintEvent(event);
}

void SwitchCard::onCheckedChanged(bool checked)
{
    ScopedAbility ability = createAbility();
    int status = 0;
    // The switch call runs while the line is composed, after its first three items.
    qInfo().noquote() << setting.toggleLog << (checked ? QStringLiteral("true") : QStringLiteral("false"))
                      << QStringLiteral("switch ret =") << (status = (ability.get()->*setting.write)(checked));

    // What the system holds now. Unreadable: after a refusal it is taken to
    // be the state before the toggle, else the one asked for.
    bool now = status == 0 ? checked : !checked;
    (ability.get()->*setting.read)(now);
    switchItem->setChecked(now);
    if (now == checked)
        errorLine->clearError();
    else
        errorLine->showError(checked ? tr("未能打开%1").arg(setting.title) : tr("未能关闭%1").arg(setting.title));
    // Said again whenever the switch gets the focus while the line shows.
    switchItem->switchButton()->setAccessibleDescription(errorLine->error());
}
