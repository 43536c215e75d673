#include "SwitchCard.h"

#include "CardPanel.h"
#include "ScopedAbility.h"
#include "SwitchWidget.h"
#include "TitleLabel.h"
#include "WFontSizeManager.h"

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
}

void SwitchCard::paintEvent(QPaintEvent *event)
{
    CardPanel::paintWithSwitchPalette(this, switchItem);
    QWidget::paintEvent(event);
}

void SwitchCard::onCheckedChanged(bool checked)
{
    ScopedAbility ability = createAbility();
    // The switch call runs while the line is composed, after its first three items.
    qInfo().noquote() << setting.toggleLog << (checked ? QStringLiteral("true") : QStringLiteral("false"))
                      << QStringLiteral("switch ret =") << (ability.get()->*setting.write)(checked);
}
