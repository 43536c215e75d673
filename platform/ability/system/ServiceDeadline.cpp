// SPDX-License-Identifier: MIT
#include "ServiceDeadline.h"

#include "SystemStatus.h"

ServiceDeadline::ServiceDeadline() = default;

ServiceDeadline::Operation::Operation(ServiceDeadline &deadline)
    : m_deadline(deadline)
{
    // Only the outermost operation starts the clock; nested ones just raise the count.
    if (m_deadline.m_operations++ > 0)
        return;
    m_deadline.startClock();
    m_deadline.m_operationClock.start();
}

ServiceDeadline::Operation::~Operation()
{
    if (--m_deadline.m_operations > 0)
        return;
    // When the outermost operation ends, its elapsed time is charged to the budget.
    m_deadline.m_spentNs += m_deadline.m_operationClock.nsecsElapsed();
    // The next operation gets what is left.
    m_deadline.m_started = false;
}

void ServiceDeadline::startClock()
{
    const qint64 budgetNs = qint64(SystemStatus::ServiceTimeoutMs) * 1000000;
    // After 300 ms spent, the new deadline is the budget minus 300 ms from now, never below 0.
    m_deadline.setPreciseRemainingTime(0, qMax<qint64>(0, budgetNs - m_spentNs), Qt::PreciseTimer);
    m_started = true;
}

QDeadlineTimer ServiceDeadline::deadline()
{
    // The clock starts on the first wait, so a request that never waits charges nothing.
    if (!m_started) {
        // Outside any operation: the clock starts now and runs on.
        startClock();
    }
    return m_deadline;
}

int ServiceDeadline::remainingMs()
{
    return int(qMax<qint64>(0, deadline().remainingTime()));
}

bool ServiceDeadline::expired()
{
    return deadline().hasExpired();
}
