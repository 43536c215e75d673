#include "ServiceDeadline.h"

#include "SystemStatus.h"

ServiceDeadline::ServiceDeadline() = default;

QDeadlineTimer ServiceDeadline::deadline()
{
    if (!m_started) {
        m_deadline = QDeadlineTimer(SystemStatus::ServiceTimeoutMs, Qt::PreciseTimer);
        m_started = true;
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
