// SPDX-License-Identifier: MIT
#include "CardPanel.h"

#include "WGuiApplicationHelper.h"

#include <QPainter>
#include <QWidget>

namespace CardPanel {

namespace {
const qreal cornerRadius = 8.0;

bool lightTheme()
{
    return Wtk::WGuiApplicationHelper::instance()->themeType() == Wtk::WGuiApplicationHelper::LightType;
}

QBrush panelBrush(bool light)
{
    return light ? QBrush(QColor(0, 0, 0, 7)) : QBrush(QColor(255, 255, 255, 12));
}

void drawPanel(QPainter &painter, const QWidget *card, const QBrush &brush)
{
    painter.setBrush(brush);
    painter.setPen(Qt::transparent);
    painter.drawRoundedRect(QRect(0, 0, card->width() - 1, card->height() - 1), cornerRadius, cornerRadius,
                            Qt::AbsoluteSize);
}
} // namespace

void paint(QWidget *card)
{
    QPainter painter(card);
    painter.setRenderHint(QPainter::Antialiasing, true);
    drawPanel(painter, card, panelBrush(lightTheme()));
}

void paintWithSwitchPalette(QWidget *card, const QWidget *switchItem)
{
    // The switch takes its track colours from the toolkit style, which keeps
    // the off track readable on the panel in either theme; the card no
    // longer darkens the button colour for it.
    Q_UNUSED(switchItem)
    paint(card);
}

} // namespace CardPanel
