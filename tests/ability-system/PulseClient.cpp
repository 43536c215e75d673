// SPDX-License-Identifier: MIT
#include "PulseClient.h"

#include <pulse/introspect.h>
#include <pulse/operation.h>

namespace {
// The special names make the server resolve the current default device when each request arrives.
const char *nameOf(PulseServer::Device device)
{
    return device == PulseServer::Device::Sink ? "@DEFAULT_SINK@" : "@DEFAULT_SOURCE@";
}
} // namespace

// Runs its own libpulse loop thread; everything touching m_context holds the loop lock, and
// callbacks wake the waiting thread through pa_threaded_mainloop_signal.
PulseClient::PulseClient(const char *name)
{
    m_loop = pa_threaded_mainloop_new();
    if (!m_loop || pa_threaded_mainloop_start(m_loop) < 0)
        return;
    pa_threaded_mainloop_lock(m_loop);
    m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), name);
    pa_context_set_state_callback(m_context, &PulseClient::wake, this);
    // No server name and PA_CONTEXT_NOAUTOSPAWN: the address comes from the environment, and no
    // server of its own is ever started.
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0) {
        // wake() signals on every state change; the loop ends on READY, or on FAILED or
        // TERMINATED, which leave m_ready false.
        while (PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context))
               && pa_context_get_state(m_context) != PA_CONTEXT_READY)
            pa_threaded_mainloop_wait(m_loop);
    }
    m_ready = pa_context_get_state(m_context) == PA_CONTEXT_READY;
    pa_threaded_mainloop_unlock(m_loop);
}

// The state callback is cleared before disconnecting so wake() does not fire during teardown; the
// lock is released before the loop is stopped.
PulseClient::~PulseClient()
{
    if (!m_loop)
        return;
    pa_threaded_mainloop_lock(m_loop);
    if (m_context) {
        pa_context_set_state_callback(m_context, nullptr, nullptr);
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
    }
    pa_threaded_mainloop_unlock(m_loop);
    pa_threaded_mainloop_stop(m_loop);
    pa_threaded_mainloop_free(m_loop);
}

bool PulseClient::isReady() const
{
    return m_ready;
}

// With the loop locked.
bool PulseClient::wait(pa_operation *operation)
{
    // A null operation means the request could not be sent.
    if (!operation)
        return false;
    // pa_threaded_mainloop_wait releases the lock while it sleeps, so the loop thread can run the
    // callback that signals.
    while (pa_operation_get_state(operation) == PA_OPERATION_RUNNING)
        pa_threaded_mainloop_wait(m_loop);
    // A cancelled operation, for example after the connection dropped, counts as not done.
    const bool done = pa_operation_get_state(operation) == PA_OPERATION_DONE;
    pa_operation_unref(operation);
    return done;
}

bool PulseClient::setMute(PulseServer::Device device, bool muted)
{
    pa_threaded_mainloop_lock(m_loop);
    // Reset first so that a true left over from an earlier call is not read as this answer.
    m_accepted = false;
    const bool done = wait(device == PulseServer::Device::Sink
                               ? pa_context_set_sink_mute_by_name(m_context, nameOf(device), muted,
                                                                  &PulseClient::answered, this)
                               : pa_context_set_source_mute_by_name(m_context, nameOf(device), muted,
                                                                    &PulseClient::answered, this));
    const bool accepted = done && m_accepted;
    pa_threaded_mainloop_unlock(m_loop);
    return accepted;
}

// With the loop locked.
pa_operation *PulseClient::changeVolume(PulseServer::Device device, double level, pa_context_success_cb_t answered)
{
    pa_cvolume volume;
    // Both channels get the same value, rounded: 0.3 gives 0.3 * 65536 + 0.5 = 19661.3, stored as
    // 19661.
    pa_cvolume_set(&volume, 2, pa_volume_t(level * PA_VOLUME_NORM + 0.5));
    return device == PulseServer::Device::Sink
        ? pa_context_set_sink_volume_by_name(m_context, nameOf(device), &volume, answered, this)
        : pa_context_set_source_volume_by_name(m_context, nameOf(device), &volume, answered, this);
}

bool PulseClient::setVolume(PulseServer::Device device, double level)
{
    pa_threaded_mainloop_lock(m_loop);
    m_accepted = false;
    const bool done = wait(changeVolume(device, level, &PulseClient::answered));
    const bool accepted = done && m_accepted;
    pa_threaded_mainloop_unlock(m_loop);
    return accepted;
}

bool PulseClient::sendVolume(PulseServer::Device device, double level)
{
    pa_threaded_mainloop_lock(m_loop);
    pa_operation *operation = changeVolume(device, level, &PulseClient::sentAnswered);
    if (operation) {
        // Counted under the lock, so sentAnswered() cannot decrement before the increment;
        // releasing the operation leaves its callback pending.
        ++m_unanswered;
        pa_operation_unref(operation);
    }
    pa_threaded_mainloop_unlock(m_loop);
    return operation != nullptr;
}

void PulseClient::waitForAnswers(int count)
{
    pa_threaded_mainloop_lock(m_loop);
    // Also stops once the connection fails, so a dead server cannot hang the test; count 0 waits
    // for every answer.
    while (m_unanswered > count && PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context)))
        pa_threaded_mainloop_wait(m_loop);
    pa_threaded_mainloop_unlock(m_loop);
}

void PulseClient::wake(pa_context *, void *userdata)
{
    // Only wakes the waiting thread, which then checks the context state itself.
    pa_threaded_mainloop_signal(static_cast<PulseClient *>(userdata)->m_loop, 0);
}

void PulseClient::answered(pa_context *, int success, void *userdata)
{
    auto *self = static_cast<PulseClient *>(userdata);
    // Stored before signalling, so the woken setter reads this answer.
    self->m_accepted = success != 0;
    pa_threaded_mainloop_signal(self->m_loop, 0);
}

void PulseClient::sentAnswered(pa_context *, int, void *userdata)
{
    auto *self = static_cast<PulseClient *>(userdata);
    // Success is ignored: only the number of outstanding answers matters.
    --self->m_unanswered;
    pa_threaded_mainloop_signal(self->m_loop, 0);
}

std::string PulseClient::defaultSinkName()
{
    pa_threaded_mainloop_lock(m_loop);
    // Stays empty when the server does not answer or names no default sink.
    m_defaultSink.clear();
    wait(pa_context_get_server_info(m_context, &PulseClient::serverAnswered, this));
    const std::string name = m_defaultSink;
    pa_threaded_mainloop_unlock(m_loop);
    return name;
}

void PulseClient::serverAnswered(pa_context *, const pa_server_info *info, void *userdata)
{
    auto *self = static_cast<PulseClient *>(userdata);
    if (info && info->default_sink_name)
        self->m_defaultSink = info->default_sink_name;
    pa_threaded_mainloop_signal(self->m_loop, 0);
}
