// SPDX-License-Identifier: MIT
#pragma once

#include "Reply.h"

#include <QObject>
#include <QString>

// Carries the set intent's wish for a card to the moment the service hands
// out its reply. The set intent writes the fields at the end of its action
// and the service takes them right after, under a lock of the service, so
// that services on several threads never share a pending card.
class ControlCenterSignal : public QObject
{
    Q_OBJECT
public:
    static ControlCenterSignal *getInstance();

    // The kind of card wanted, empty for none.
    QString actionType;
    // The page key the card opens when activated.
    QString actionPageMapId;

Q_SIGNALS:
    void actionSignalType(QString actionType, QString actionPageMapId, Reply *reply);

private:
    ControlCenterSignal() = default;
};
