// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

// Starts a program fully detached from this process and tells whether it
// failed at once.
//
// The program gets none of this process's streams and none of its process
// group: standard input, output and error are /dev/null, no other descriptor
// of ours stays open, its signal dispositions and mask are the defaults, and
// it runs in a session of its own under a short-lived watcher, so it is not
// our child either (once the watcher is gone its parent is the system's, as
// for a daemon). A host that reads our output to its end therefore never
// waits for a window the program shows.
//
// The watcher looks at the program for at most `watchMs` milliseconds after
// starting it, and start() returns once the program ended or that time is
// up, whichever comes first.
class DetachedProcess
{
public:
    enum class Outcome {
        // Still running when the watch ended.
        Running,
        // Ended with status 0 within the watch (a launcher that handed the
        // request to a running instance, say).
        Finished,
        // Ended with another status (`value`) or was killed by a signal
        // (`value` is minus the signal) within the watch.
        Failed,
        // Could not be started at all (`value` is the errno).
        NotStarted,
    };

    struct Result
    {
        Outcome outcome = Outcome::NotStarted;
        int value = 0;
    };

    static Result start(const QString &program, const QStringList &arguments, int watchMs);

    // "exited with status 1", "was killed by signal 6 (Aborted)", ...
    static QString describe(const Result &result);

private:
    DetachedProcess() = delete;
};
