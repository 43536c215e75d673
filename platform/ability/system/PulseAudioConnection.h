// SPDX-License-Identifier: MIT
#pragma once

#include <pulse/context.h>
#include <pulse/def.h>
#include <pulse/introspect.h>
#include <pulse/mainloop-api.h>
#include <pulse/operation.h>
#include <pulse/subscribe.h>
#include <pulse/thread-mainloop.h>

#include <QtGlobal>

#include <condition_variable>
#include <functional>
#include <mutex>

// The process's connection to the sound server (PulseAudio, or the
// PulseAudio server of PipeWire), knowing no device.
//
// It owns the main loop thread and the context, made on first use; counts
// the contexts made (a generation: answers of one hold for it alone); and
// lets operations wait, with the loop locked, for the context or one of
// their requests until a deadline. It follows the server's sink, source and
// server events and reports them, like the connection becoming ready or
// being lost, to its observer on the loop thread.
//
// When the server goes away (a crash, a restart) and the observer wants a
// connection, it is made again in the background, first after 100 ms, then
// at doubling intervals of at most a second, until the server answers; a
// connected server costs no wake-up. A young connection its observer finds
// wanting (PipeWire's PulseAudio server can go on telling a client that came
// during its start-up that there is no default device, while clients that
// come later are told the right one) is made again a second later, at most
// three times in a row.
class PulseAudioConnection
{
public:
    // Told on the loop thread, with the loop locked; must not wait.
    class Observer
    {
    public:
        virtual ~Observer() = default;
        // A context was made or dropped: what was learnt holds no longer.
        virtual void contextReset() = 0;
        // The server answers; events follow from now on.
        virtual void connectionReady() = 0;
        // The connection ended (the server went away or refused it).
        virtual void connectionLost() = 0;
        virtual void eventReceived(pa_subscription_event_type_t type, uint32_t index) = 0;
        // Somebody wants to hear of the server even when no operation runs:
        // a lost connection is then made again in the background.
        virtual bool wantsConnection() = 0;
        // Whether a young connection renewIfYoung() asked to renew still
        // falls short when its renewal is due.
        virtual bool stillWanting() = 0;
    };

    PulseAudioConnection();
    // Closes the connection (see close()).
    ~PulseAudioConnection();

    PulseAudioConnection(const PulseAudioConnection &) = delete;
    PulseAudioConnection &operator=(const PulseAudioConnection &) = delete;

    // Who is told of the connection; set before the connection is used,
    // and to outlive it or its close().
    void setObserver(Observer *observer) { m_observer = observer; }

    // Starts the loop thread unless it runs; false if it cannot.
    bool startLoop();
    // Ends the connection and the loop thread: the observer is told nothing
    // more. Not from the loop thread.
    void close();

    // Runs `body` with the loop locked and the context connected (connecting
    // it first, until `deadline`); ReplyCode::Unavailable when no server
    // answered in time. Only such a body makes or drops the context while it
    // runs. The loop must run (startLoop()).
    int operate(pa_usec_t deadline, const std::function<int()> &body);

    // With the loop locked, inside operate() or on the loop thread.
    pa_context *context() const { return m_context; }
    quint64 generation() const { return m_generation; }
    // Sleeps until `done` holds or the deadline has passed. `done` is looked
    // at again, on the loop thread, whenever wake() is called: what it tests
    // must change only with a wake() after it (an operation's state, a
    // connection's state and what the observer keeps do). Inside operate().
    bool waitUntil(pa_usec_t deadline, const std::function<bool()> &done);
    // Waits for `operation` and lets go of it: ReplyCode::Ok once the
    // server has answered; if it did not in time, the operation is cancelled
    // (its callback can no longer touch the caller's data) and the result is
    // ReplyCode::Unavailable; ReplyCode::Failed for no operation.
    int finish(pa_operation *operation, pa_usec_t deadline);
    // Something changed: whoever waits in waitUntil() is woken if what it
    // waits for holds now. On the loop thread, with the loop locked.
    void wake();
    // A connection this young that falls short of its observer is made
    // again a moment later (see stillWanting()). On the loop thread.
    void renewIfYoung();
    // The connection serves its observer: later shortcomings may renew it
    // a full number of times again.
    void served() { m_renewals = 0; }

    // From any thread, without waiting: a connection that is there or on
    // its way (unless an operation under way connects anyway).
    void startConnecting();
    // The same, except while a background attempt already waits for its turn.
    void startConnectingUnlessWaiting();
    // From any thread but the loop's: runs `body` with the loop locked,
    // which an operation holds only between its waits for the server, and
    // the loop thread only while it handles what came. Starts the loop
    // thread unless it runs.
    void runLocked(const std::function<void()> &body);

private:
    int beginConnecting();
    int connect(pa_usec_t deadline);
    void dropContext();
    // With the loop locked: connects again after the back-off, if the
    // observer wants a connection and no attempt is waiting yet.
    void scheduleReconnect();
    void reconnect();

    static void stateChanged(pa_context *context, void *userdata);
    static void eventReceived(pa_context *context, pa_subscription_event_type_t type, uint32_t index, void *userdata);
    static void operationChanged(pa_operation *operation, void *userdata);
    static void serverNamed(pa_context *context, const pa_server_info *info, void *userdata);
    static void retryDue(pa_mainloop_api *api, pa_time_event *event, const struct timeval *, void *userdata);
    static void renewDue(pa_mainloop_api *api, pa_time_event *event, const struct timeval *, void *userdata);

    Observer *m_observer = nullptr;
    std::mutex m_loopMutex;
    pa_threaded_mainloop *m_loop = nullptr;
    pa_context *m_context = nullptr;
    quint64 m_generation = 0;
    // What a waiting operation waits for (looked at with the loop locked),
    // and the count of the loop thread's wakes of it.
    const std::function<bool()> *m_waitingFor = nullptr;
    std::mutex m_wakeMutex;
    std::condition_variable m_woken;
    quint64 m_wakes = 0;
    // An operation is running (and may be waiting, with the loop unlocked,
    // on the context): only it may drop or make the context.
    bool m_busy = false;
    pa_time_event *m_retry = nullptr;
    pa_usec_t m_retryDelay;
    pa_time_event *m_renew = nullptr;
    pa_usec_t m_connectedAt = 0;
    int m_renewals = 0;
    // The server went away since it last answered: said once in the log.
    bool m_lost = false;
};
