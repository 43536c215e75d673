// SPDX-License-Identifier: MIT
#pragma once

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <functional>

// Bounded waits for services whose answers arrive through the Qt event loop.
class EventWait
{
public:
    // Runs the calling thread's event loop (without user input) until `done`
    // holds or `timeoutMs` have passed; `done` is looked at again whenever
    // `sender` emits `signal`. Returns `done()`. Without an application object
    // there is no event loop to run, and it only looks once.
    template<typename Sender, typename Signal>
    static bool until(const Sender *sender, Signal signal, const std::function<bool()> &done, int timeoutMs)
    {
        if (done() || !QCoreApplication::instance())
            return done();
        QEventLoop loop;
        QObject::connect(sender, signal, &loop, [&loop, &done] {
            if (done())
                loop.quit();
        });
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        return done();
    }
};
