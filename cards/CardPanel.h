// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// Painting shared by the result cards: the rounded translucent panel behind
// a card's row, darker in the light theme and lighter in the dark theme.
namespace CardPanel {

// Fills the card's rectangle with the panel for the current theme.
void paint(QWidget *card);

// Switch cards: the same panel (the switch's off track stands out on it by
// the toolkit style's track colours).
void paintWithSwitchPalette(QWidget *card, const QWidget *switchItem);

} // namespace CardPanel
