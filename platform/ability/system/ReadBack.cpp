// SPDX-License-Identifier: MIT
#include "ReadBack.h"

#include "ServiceDeadline.h"
#include "SystemStatus.h"

#include <QThread>

bool ReadBack::confirmed(ServiceDeadline &deadline, const Read &read)
{
    // The first read always gets at least ReadBackTimeoutMs, even when the budget is already
    // spent.
    int waitMs = qMax(deadline.remainingMs(), SystemStatus::ReadBackTimeoutMs);
    for (;;) {
        bool shown = false;
        if (read(waitMs, shown) != ReplyCode::Ok)
            return false;
        if (shown)
            return true;
        // Stops once no more than one poll interval is left, rather than sleeping past the
        // deadline.
        if (deadline.remainingMs() <= pollMs)
            return false;
        QThread::msleep(pollMs);
        waitMs = deadline.remainingMs();
    }
}
