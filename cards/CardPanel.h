#pragma once

class QWidget;

// Painting shared by the result cards: the rounded translucent panel behind
// a card's row, darker in the light theme and lighter in the dark theme.
namespace CardPanel {

// Fills the card's rectangle with the panel for the current theme.
void paint(QWidget *card);

// Switch cards: in the dark theme the card also takes a dark button colour
// (rgb 24, 24, 24) so the switch's off track stands out on the panel.
void paintWithSwitchPalette(QWidget *card, const QWidget *switchItem);

} // namespace CardPanel
