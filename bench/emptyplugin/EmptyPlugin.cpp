// SPDX-License-Identifier: MIT
#include "EmptyPlugin.h"

// Only passes the parent to QObject; the plug-in holds no state.
EmptyPlugin::EmptyPlugin(QObject *parent)
    : QObject(parent)
{
}
