// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QWidget;

// The cards, the card host and the settings kit they are built from live in
// a module of their own, "control-center/libcontrol-center-cards.so" beside
// the plug-in, which the card proxy opens when the first card is asked for:
// a host that loads the plug-in pays for the widget toolkit only once a card
// is shown.

// Opens the control-center page of a page key (the plug-in's configuration
// maps the key); a card frame calls it when it is activated.
using CardPageOpener = int (*)(QString pageMapId);

// The module's entry point: a new card host (a ControlCenterPluginWidget,
// known to the plug-in only as a widget with a meta-object), without parent,
// whose frames open their pages through opener. Call it on the GUI thread.
using CardHostFactory = QWidget *(*)(CardPageOpener opener);

#define CONTROL_CENTER_CARD_HOST_FACTORY "vestraControlCenterCreateCardHost"
