// SPDX-License-Identifier: MIT
#include "PulseAudioConnection.h"

#include "ReplyCodes.h"
#include "SystemLog.h"

#include <pulse/error.h>
#include <pulse/rtclock.h>
#include <pulse/timeval.h>

#include <algorithm>
#include <chrono>

namespace {

// Waits between attempts to connect again to a server that went away.
constexpr pa_usec_t firstRetryUs = 100 * PA_USEC_PER_MSEC;
constexpr pa_usec_t longestRetryUs = 1000 * PA_USEC_PER_MSEC;
// A connection this young that its observer finds wanting is made again
// after renewDelayUs, at most maxRenewals times until it serves.
constexpr pa_usec_t youngConnectionUs = 3 * PA_USEC_PER_SEC;
constexpr pa_usec_t renewDelayUs = 1000 * PA_USEC_PER_MSEC;
constexpr int maxRenewals = 3;

} // namespace

PulseAudioConnection::PulseAudioConnection()
    : m_retryDelay(firstRetryUs)
{
}

PulseAudioConnection::~PulseAudioConnection()
{
    close();
}

void PulseAudioConnection::close()
{
    std::lock_guard<std::mutex> lock(m_loopMutex);
    if (!m_loop)
        return;
    pa_threaded_mainloop_lock(m_loop);
    if (m_retry) {
        pa_threaded_mainloop_get_api(m_loop)->time_free(m_retry);
        m_retry = nullptr;
    }
    if (m_renew) {
        pa_threaded_mainloop_get_api(m_loop)->time_free(m_renew);
        m_renew = nullptr;
    }
    dropContext();
    pa_threaded_mainloop_unlock(m_loop);
    pa_threaded_mainloop_stop(m_loop);
    pa_threaded_mainloop_free(m_loop);
    m_loop = nullptr;
}

bool PulseAudioConnection::startLoop()
{
    std::lock_guard<std::mutex> lock(m_loopMutex);
    if (m_loop)
        return true;
    pa_threaded_mainloop *loop = pa_threaded_mainloop_new();
    if (!loop)
        return false;
    pa_threaded_mainloop_set_name(loop, "vestra-pulse");
    if (pa_threaded_mainloop_start(loop) < 0) {
        pa_threaded_mainloop_free(loop);
        return false;
    }
    m_loop = loop;
    return true;
}

int PulseAudioConnection::operate(pa_usec_t deadline, const std::function<int()> &body)
{
    pa_threaded_mainloop_lock(m_loop);
    m_busy = true;
    int status = connect(deadline);
    if (status == ReplyCode::Ok)
        status = body();
    m_busy = false;
    if (!m_context || !PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context)))
        scheduleReconnect();
    pa_threaded_mainloop_unlock(m_loop);
    return status;
}

int PulseAudioConnection::beginConnecting()
{
    if (m_context && !PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context)))
        dropContext();
    if (!m_context) {
        m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), "vestra-system-ability");
        if (!m_context)
            return ReplyCode::Failed;
        ++m_generation;
        m_observer->contextReset();
        pa_context_set_state_callback(m_context, &PulseAudioConnection::stateChanged, this);
        pa_context_set_subscribe_callback(m_context, &PulseAudioConnection::eventReceived, this);
        // Never start a server of our own: the desktop session owns it.
        if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            if (!m_lost)
                qCWarning(lcSystemAbility) << "PulseAudio: cannot connect:" << pa_strerror(pa_context_errno(m_context));
            dropContext();
            return ReplyCode::Unavailable;
        }
    }
    return ReplyCode::Ok;
}

int PulseAudioConnection::connect(pa_usec_t deadline)
{
    const int begun = beginConnecting();
    if (begun != ReplyCode::Ok)
        return begun;
    waitUntil(deadline, [this] {
        const pa_context_state_t state = pa_context_get_state(m_context);
        return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
    });
    const pa_context_state_t state = pa_context_get_state(m_context);
    if (state == PA_CONTEXT_READY)
        return ReplyCode::Ok;
    if (!PA_CONTEXT_IS_GOOD(state)) {
        qCWarning(lcSystemAbility) << "PulseAudio: no server:" << pa_strerror(pa_context_errno(m_context));
        dropContext();
    } else {
        // Still connecting: the next operation goes on waiting for it.
        qCWarning(lcSystemAbility) << "PulseAudio: the server did not answer in time";
    }
    return ReplyCode::Unavailable;
}

void PulseAudioConnection::dropContext()
{
    if (!m_context)
        return;
    pa_context_set_state_callback(m_context, nullptr, nullptr);
    pa_context_set_subscribe_callback(m_context, nullptr, nullptr);
    // Cancels every operation still running: no answer reaches us any more.
    pa_context_disconnect(m_context);
    pa_context_unref(m_context);
    m_context = nullptr;
    m_observer->contextReset();
}

void PulseAudioConnection::scheduleReconnect()
{
    if (m_retry || !m_observer->wantsConnection())
        return;
    pa_mainloop_api *api = pa_threaded_mainloop_get_api(m_loop);
    timeval when{};
    pa_timeval_add(pa_gettimeofday(&when), m_retryDelay);
    m_retry = api->time_new(api, &when, &PulseAudioConnection::retryDue, this);
    m_retryDelay = std::min(m_retryDelay * 2, longestRetryUs);
}

void PulseAudioConnection::retryDue(pa_mainloop_api *api, pa_time_event *event, const struct timeval *,
                                    void *userdata)
{
    auto *self = static_cast<PulseAudioConnection *>(userdata);
    api->time_free(event);
    self->m_retry = nullptr;
    self->reconnect();
}

void PulseAudioConnection::renewIfYoung()
{
    if (m_renew || m_renewals >= maxRenewals || !m_context
        || pa_context_get_state(m_context) != PA_CONTEXT_READY || pa_rtclock_now() - m_connectedAt > youngConnectionUs
        || !m_observer->wantsConnection())
        return;
    ++m_renewals;
    pa_mainloop_api *api = pa_threaded_mainloop_get_api(m_loop);
    timeval when{};
    pa_timeval_add(pa_gettimeofday(&when), renewDelayUs);
    m_renew = api->time_new(api, &when, &PulseAudioConnection::renewDue, this);
}

void PulseAudioConnection::renewDue(pa_mainloop_api *api, pa_time_event *event, const struct timeval *,
                                    void *userdata)
{
    auto *self = static_cast<PulseAudioConnection *>(userdata);
    api->time_free(event);
    self->m_renew = nullptr;
    // An operation under way owns the context: its own reads decide.
    if (!self->m_observer->stillWanting() || self->m_busy)
        return;
    qCInfo(lcSystemAbility) << "PulseAudio: no default device on a connection made while the server started;"
                               " connecting again";
    self->dropContext();
    self->reconnect();
}

// On the loop thread, with the loop locked.
void PulseAudioConnection::reconnect()
{
    // An operation under way connects itself, and asks for the next attempt
    // when it ends without a connection.
    if (m_busy)
        return;
    if (m_context && PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context)))
        return;
    if (beginConnecting() != ReplyCode::Ok)
        scheduleReconnect();
}

void PulseAudioConnection::startConnecting()
{
    if (!startLoop())
        return;
    pa_threaded_mainloop_lock(m_loop);
    reconnect();
    pa_threaded_mainloop_unlock(m_loop);
}

void PulseAudioConnection::startConnectingUnlessWaiting()
{
    if (!startLoop())
        return;
    pa_threaded_mainloop_lock(m_loop);
    if (!m_busy && !m_retry && (!m_context || !PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context))))
        reconnect();
    pa_threaded_mainloop_unlock(m_loop);
}

void PulseAudioConnection::runLocked(const std::function<void()> &body)
{
    if (!startLoop())
        return;
    pa_threaded_mainloop_lock(m_loop);
    body();
    pa_threaded_mainloop_unlock(m_loop);
}

bool PulseAudioConnection::waitUntil(pa_usec_t deadline, const std::function<bool()> &done)
{
    if (done())
        return true;
    // The loop thread looks at `done` itself whenever something happened,
    // and wakes this thread only once it holds: an answer this operation
    // does not wait for costs it no wake-up. The deadline is kept by this
    // thread's own timed wait, not by a timer of the loop (every timer made
    // or freed wakes the loop thread, which then competes with the server
    // for the cores).
    m_waitingFor = &done;
    while (!done()) {
        const pa_usec_t now = pa_rtclock_now();
        if (now >= deadline)
            break;
        // Wakes come from the loop thread with the loop locked: none is
        // missed between this count and the wait.
        std::unique_lock<std::mutex> wakeLock(m_wakeMutex);
        const quint64 seen = m_wakes;
        pa_threaded_mainloop_unlock(m_loop);
        m_woken.wait_for(wakeLock, std::chrono::microseconds(deadline - now), [this, seen] { return m_wakes != seen; });
        wakeLock.unlock();
        pa_threaded_mainloop_lock(m_loop);
    }
    m_waitingFor = nullptr;
    return done();
}

void PulseAudioConnection::wake()
{
    if (!m_waitingFor || !(*m_waitingFor)())
        return;
    {
        std::lock_guard<std::mutex> lock(m_wakeMutex);
        ++m_wakes;
    }
    m_woken.notify_all();
}

void PulseAudioConnection::stateChanged(pa_context *context, void *userdata)
{
    auto *self = static_cast<PulseAudioConnection *>(userdata);
    const pa_context_state_t state = pa_context_get_state(context);
    if (state == PA_CONTEXT_READY) {
        if (self->m_lost)
            qCInfo(lcSystemAbility) << "PulseAudio: connected to the server again";
        self->m_lost = false;
        self->m_retryDelay = firstRetryUs;
        self->m_connectedAt = pa_rtclock_now();
        // Events first: every answer that follows is then kept current.
        const auto mask = pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SOURCE
                                                 | PA_SUBSCRIPTION_MASK_SERVER);
        if (pa_operation *operation = pa_context_subscribe(context, mask, nullptr, nullptr))
            pa_operation_unref(operation);
        if (lcSystemAbility().isDebugEnabled()) {
            if (pa_operation *operation = pa_context_get_server_info(context, &PulseAudioConnection::serverNamed, self))
                pa_operation_unref(operation);
        }
        self->m_observer->connectionReady();
    } else if (!PA_CONTEXT_IS_GOOD(state)) {
        if (!self->m_lost)
            qCWarning(lcSystemAbility) << "PulseAudio: the connection to the server ended:"
                                       << pa_strerror(pa_context_errno(context));
        self->m_lost = true;
        self->m_observer->connectionLost();
        // The context is dropped by the next attempt, outside its callback.
        self->scheduleReconnect();
    }
    self->wake();
}

void PulseAudioConnection::eventReceived(pa_context *, pa_subscription_event_type_t type, uint32_t index,
                                         void *userdata)
{
    qCDebug(lcSystemAbility) << "PulseAudio: event" << Qt::hex << unsigned(type) << Qt::dec << "index" << index;
    static_cast<PulseAudioConnection *>(userdata)->m_observer->eventReceived(type, index);
}

// For the log: which server, and which default devices it names.
void PulseAudioConnection::serverNamed(pa_context *, const pa_server_info *info, void *)
{
    qCDebug(lcSystemAbility) << "PulseAudio: the server is" << (info && info->server_name ? info->server_name : "unnamed")
                             << (info ? info->server_version : "") << "; default output"
                             << (info && info->default_sink_name ? info->default_sink_name : "none") << ", input"
                             << (info && info->default_source_name ? info->default_source_name : "none");
}

void PulseAudioConnection::operationChanged(pa_operation *, void *userdata)
{
    static_cast<PulseAudioConnection *>(userdata)->wake();
}

int PulseAudioConnection::finish(pa_operation *operation, pa_usec_t deadline)
{
    if (!operation)
        return ReplyCode::Failed;
    pa_operation_set_state_callback(operation, &PulseAudioConnection::operationChanged, this);
    waitUntil(deadline, [operation] { return pa_operation_get_state(operation) != PA_OPERATION_RUNNING; });
    const pa_operation_state_t state = pa_operation_get_state(operation);
    if (state == PA_OPERATION_RUNNING)
        pa_operation_cancel(operation);
    pa_operation_set_state_callback(operation, nullptr, nullptr);
    pa_operation_unref(operation);
    if (state == PA_OPERATION_DONE)
        return ReplyCode::Ok;
    qCWarning(lcSystemAbility) << "PulseAudio: no answer from the server in time";
    return ReplyCode::Unavailable;
}
