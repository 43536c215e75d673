#pragma once

#include <QDeadlineTimer>

// The time one ability object may spend waiting for system services, shared
// by all its operations: a request (a volume step reads the limits, the
// level and the mute state and then writes) never waits longer in total than
// SystemStatus::ServiceTimeoutMs, whatever number of calls it makes.
//
// The clock starts at the first wait, not when the object is made. An object
// is used by one thread at a time, like the ability object that holds it.
class ServiceDeadline
{
public:
    ServiceDeadline();

    // The deadline, started now if this is the first wait.
    QDeadlineTimer deadline();
    // Milliseconds left, at least 0; starts the clock like deadline().
    int remainingMs();
    bool expired();

private:
    QDeadlineTimer m_deadline;
    bool m_started = false;
};
