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
    QPainter painter(card);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPalette palette = switchItem->palette();
    const bool light = lightTheme();
    if (!light)
        palette.setBrush(QPalette::All, QPalette::Button, QBrush(QColor(24, 24, 24, 255)));
    card->setPalette(palette);
    drawPanel(painter, card, panelBrush(light));
}

} // namespace CardPanel
