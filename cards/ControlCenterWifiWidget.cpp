#include "ControlCenterWifiWidget.h"

#include "CardPanel.h"
#include "ScopedAbility.h"
#include "SwitchWidget.h"
#include "TitleLabel.h"
#include "WFontSizeManager.h"

#include <QDebug>
#include <QVBoxLayout>

namespace {
const QString cardTitle = QStringLiteral("Wi-Fi");
const QString readFailure = QStringLiteral("connect to com.vestra.daemon.Network to get wifi switch state failed!!!");
const QString toggleLog = QStringLiteral("set switchWIFI =");
}

ControlCenterWifiWidget::ControlCenterWifiWidget(QWidget *parent)
    : QWidget(parent)
    , mainLayout(new QVBoxLayout)
{
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *title = new lum::widgets::TitleLabel(cardTitle, nullptr);
    Wtk::WFontSizeManager::instance()->bind(title, Wtk::WFontSizeManager::T5, QFont::DemiBold);
    switchItem = new lum::widgets::SwitchWidget(nullptr, title);
    mainLayout->addWidget(switchItem);
    setLayout(mainLayout);

    ScopedAbility ability = createAbility();
    bool enabled = true;
    if (ability->getWIFIEnabled(enabled) != 0) {
        qCritical().noquote() << readFailure;
        enabled = true;
    }
    switchItem->setChecked(enabled);
    connect(switchItem, &lum::widgets::SwitchWidget::checkedChanged, this, &ControlCenterWifiWidget::onCheckedChanged);
}

void ControlCenterWifiWidget::paintEvent(QPaintEvent *event)
{
    CardPanel::paintWithSwitchPalette(this, switchItem);
    QWidget::paintEvent(event);
}

void ControlCenterWifiWidget::onCheckedChanged(bool checked)
{
    ScopedAbility ability = createAbility();
    // The switch call runs while the line is composed, after its first three items.
    qInfo().noquote() << toggleLog << (checked ? QStringLiteral("true") : QStringLiteral("false"))
                      << QStringLiteral("switch ret =") << ability->switchWIFI(checked);
}
