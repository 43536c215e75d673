// SPDX-License-Identifier: MIT
#pragma once

#include <QDeadlineTimer>
#include <QElapsedTimer>

// The time one ability object may spend waiting for system services, shared
// by all its operations: a request (a volume step reads the limits, the
// level and the mute state and then writes) never waits longer in total than
// SystemStatus::ServiceTimeoutMs, whatever number of calls it makes.
//
// Only the time inside the object's operations counts (each operation holds
// an Operation while it runs): an object kept between two uses, say across a
// wait of its caller, has the same budget left as when the first use ended.
// Outside any operation the clock starts at the first wait and runs on. An
// object is used by one thread at a time, like the ability object that holds
// it.
class ServiceDeadline
{
public:
    // One operation of the object: from its start until its end the budget
    // runs down; operations inside operations share the outer one's.
    class Operation
    {
    public:
        explicit Operation(ServiceDeadline &deadline);
        ~Operation();
        Operation(const Operation &) = delete;
        Operation &operator=(const Operation &) = delete;

    private:
        ServiceDeadline &m_deadline;
    };

    ServiceDeadline();

    // The deadline, started now if this is the first wait.
    QDeadlineTimer deadline();
    // Milliseconds left, at least 0; starts the clock like deadline().
    int remainingMs();
    bool expired();

private:
    // A deadline for what is left of the budget, from now.
    void startClock();

    QDeadlineTimer m_deadline;
    bool m_started = false;
    int m_operations = 0;
    QElapsedTimer m_operationClock;
    qint64 m_spentNs = 0;
};
