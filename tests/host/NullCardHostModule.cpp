// SPDX-License-Identifier: MIT
// A cards module whose entry point makes no card host.

#include <QString>

class QWidget;

extern "C" Q_DECL_EXPORT QWidget *vestraControlCenterCreateCardHost(int (*)(QString))
{
    return nullptr;
}
