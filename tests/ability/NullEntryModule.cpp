// SPDX-License-Identifier: MIT
// A system backend module whose entry point makes no object.

#include <QtGlobal>

class ControlCenterAbility;

extern "C" Q_DECL_EXPORT ControlCenterAbility *vestraCreateSystemControlCenter()
{
    return nullptr;
}
