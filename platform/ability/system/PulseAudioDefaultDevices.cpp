// SPDX-License-Identifier: MIT
#include "PulseAudioDefaultDevices.h"

#include "SystemLog.h"

#include <pulse/error.h>

namespace {

// Names the server resolves to whatever output and input are the default now.
constexpr char defaultSinkName[] = "@DEFAULT_SINK@";
constexpr char defaultSourceName[] = "@DEFAULT_SOURCE@";

// What a sink's or a source's description tells about the device; the
// caller decides whether it is usable.
template<typename Info>
void takeDevice(PulseAudioDefaultDevices::State &state, const Info &info)
{
    state.named = true;
    state.index = info.index;
    state.name = info.name ? info.name : "";
    state.channelMap = info.channel_map;
    state.volume = info.volume;
    state.muted = info.mute;
}

int usable(const pa_sink_info &info)
{
    return pa_cvolume_valid(&info.volume) ? ReplyCode::Ok : ReplyCode::NoDevice;
}

// A monitor of an output is no microphone.
int usable(const pa_source_info &info)
{
    return info.monitor_of_sink == PA_INVALID_INDEX && pa_cvolume_valid(&info.volume) ? ReplyCode::Ok
                                                                                       : ReplyCode::NoDevice;
}

} // namespace

PulseAudioDefaultDevices::PulseAudioDefaultDevices(PulseAudioConnection &connection)
    : m_connection(connection)
{
}

PulseAudioDefaultDevices::~PulseAudioDefaultDevices()
{
    dropPendingRead(0);
    dropPendingRead(1);
}

pa_operation *PulseAudioDefaultDevices::read(SoundDevice device)
{
    const int slot = slotOf(device);
    dropPendingRead(slot);
    pa_operation *operation = refresh(slot, &m_operationReads[slot]);
    if (operation)
        m_pendingReads[slot] = pa_operation_ref(operation);
    return operation;
}

void PulseAudioDefaultDevices::dropPendingRead(int slot)
{
    if (m_pendingReads[slot]) {
        pa_operation_unref(m_pendingReads[slot]);
        m_pendingReads[slot] = nullptr;
    }
}

bool PulseAudioDefaultDevices::operationReading(int slot) const
{
    return m_pendingReads[slot] && pa_operation_get_state(m_pendingReads[slot]) == PA_OPERATION_RUNNING;
}

int PulseAudioDefaultDevices::kept(SoundDevice device, State &copy)
{
    {
        std::lock_guard<std::mutex> lock(m_publishedMutex);
        const State &state = m_published[slotOf(device)];
        if (state.known) {
            copy = state;
            return state.status;
        }
    }
    // Not known: perhaps there is no connection and nobody makes one.
    if (!m_connection.startLoop())
        return ReplyCode::Failed;
    m_connection.startConnectingUnlessWaiting();
    return ReplyCode::Unavailable;
}

int PulseAudioDefaultDevices::addListener(Listener listener)
{
    int key = 0;
    {
        std::lock_guard<std::mutex> lock(m_listenersMutex);
        key = m_nextListener++;
        m_listeners.emplace(key, std::move(listener));
    }
    // An operation under way connects anyway; this one does not wait.
    m_connection.startConnecting();
    // What is kept may be older than the last change nobody listened to.
    m_connection.runLocked([this] {
        pa_context *context = m_connection.context();
        if (!context || pa_context_get_state(context) != PA_CONTEXT_READY)
            return;
        for (int slot = 0; slot < 2; ++slot) {
            if (m_devices[slot].stale && !m_devices[slot].reading && !operationReading(slot))
                refreshInBackground(slot, false);
        }
    });
    return key;
}

void PulseAudioDefaultDevices::removeListener(int key)
{
    std::lock_guard<std::mutex> lock(m_listenersMutex);
    m_listeners.erase(key);
}

void PulseAudioDefaultDevices::contextReset()
{
    forget();
}

void PulseAudioDefaultDevices::connectionReady()
{
    refreshInBackground(0, true);
    refreshInBackground(1, true);
}

void PulseAudioDefaultDevices::connectionLost()
{
    forget();
    tellListeners(0);
    tellListeners(1);
}

// Events name only the kind of change and the device's index: what changed
// is asked of the server, which answers in turn.
void PulseAudioDefaultDevices::eventReceived(pa_subscription_event_type_t type, uint32_t index)
{
    const unsigned facility = type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
    const unsigned kind = type & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
    if (facility == PA_SUBSCRIPTION_EVENT_SERVER) {
        // The default output or input may have changed.
        refreshInBackground(0, true);
        refreshInBackground(1, true);
    } else if (facility == PA_SUBSCRIPTION_EVENT_SINK || facility == PA_SUBSCRIPTION_EVENT_SOURCE) {
        const int slot = facility == PA_SUBSCRIPTION_EVENT_SINK ? 0 : 1;
        const State &state = m_devices[slot];
        if (index == state.index && kind == PA_SUBSCRIPTION_EVENT_CHANGE) {
            // A change of the device an operation is reading: its answer, on
            // its way, shows the change already (the server answers in order).
            if (operationReading(slot))
                return;
            // Nobody to tell: the next operation reads the device itself.
            if (!state.reading && !listening()) {
                m_devices[slot].stale = true;
                return;
            }
        }
        if (index == state.index)
            refreshInBackground(slot, kind == PA_SUBSCRIPTION_EVENT_REMOVE);
        else if (state.index == PA_INVALID_INDEX && kind == PA_SUBSCRIPTION_EVENT_NEW)
            refreshInBackground(slot, true); // perhaps the first one
    }
}

bool PulseAudioDefaultDevices::wantsConnection()
{
    return listening();
}

bool PulseAudioDefaultDevices::listening()
{
    std::lock_guard<std::mutex> lock(m_listenersMutex);
    return !m_listeners.empty();
}

// A connection that finds no default output or input may be one that
// PipeWire's server, while it started, goes on telling there is none.
bool PulseAudioDefaultDevices::stillWanting()
{
    return m_devices[0].status == ReplyCode::NoDevice || m_devices[1].status == ReplyCode::NoDevice;
}

pa_operation *PulseAudioDefaultDevices::refresh(int slot, ReadTag *tag)
{
    pa_context *context = m_connection.context();
    return slot == 0
        ? pa_context_get_sink_info_by_name(context, defaultSinkName, &deviceRead<pa_sink_info>, tag)
        : pa_context_get_source_info_by_name(context, defaultSourceName, &deviceRead<pa_source_info>, tag);
}

// A read already on its way is followed by one more when it is there,
// however many events come meanwhile.
void PulseAudioDefaultDevices::refreshInBackground(int slot, bool defaultChanged)
{
    State &state = m_devices[slot];
    if (defaultChanged && state.known) {
        state.known = false;
        publish(slot);
    }
    if (state.reading) {
        state.again = true;
        state.againForDefault = state.againForDefault || defaultChanged;
        return;
    }
    if (pa_operation *operation = refresh(slot, &m_backgroundReads[slot])) {
        state.reading = true;
        pa_operation_unref(operation);
    } else {
        state.known = false;
    }
}

template<typename Info>
void PulseAudioDefaultDevices::deviceRead(pa_context *, const Info *info, int eol, void *userdata)
{
    auto *tag = static_cast<ReadTag *>(userdata);
    State &state = tag->self->m_devices[tag->slot];
    if (!info) {
        tag->self->readDone(*tag, eol);
        return;
    }
    takeDevice(state, *info);
    state.status = usable(*info);
}

// The end of an answer about a device: it named one, or there is none.
void PulseAudioDefaultDevices::readDone(ReadTag &tag, int eol)
{
    State &state = m_devices[tag.slot];
    if (!state.named) {
        state.index = PA_INVALID_INDEX;
        state.name.clear();
        const int error = pa_context_errno(m_connection.context());
        if (eol < 0 && error != PA_ERR_NOENTITY) {
            qCWarning(lcSystemAbility) << "PulseAudio:" << pa_strerror(error);
            state.status = ReplyCode::Failed;
        } else {
            state.status = ReplyCode::NoDevice;
        }
    }
    state.named = false;
    // Asked after the change that made it out of date.
    state.stale = false;
    if (state.status == ReplyCode::NoDevice)
        m_connection.renewIfYoung();
    else if (m_devices[1 - tag.slot].status != ReplyCode::NoDevice)
        m_connection.served();
    qCDebug(lcSystemAbility) << "PulseAudio:" << (tag.slot == 0 ? "output" : "input")
                             << (tag.background ? "read in the background:" : "read:") << state.name.c_str()
                             << "index" << state.index << "status" << state.status << "level"
                             << (state.volume.channels ? double(pa_cvolume_max(&state.volume)) / PA_VOLUME_NORM : -1.0);
    if (!tag.background) {
        // Asked after every event before it: about the default now.
        state.known = true;
        dropPendingRead(tag.slot);
    } else {
        state.reading = false;
        const bool again = state.again;
        const bool forDefault = state.againForDefault;
        state.again = state.againForDefault = false;
        // Asked before the default device changed: not to be used.
        if (!forDefault)
            state.known = true;
        if (again)
            refreshInBackground(tag.slot, forDefault);
    }
    tellListeners(tag.slot);
    m_connection.wake();
}

void PulseAudioDefaultDevices::forget()
{
    // What was on its way is never answered now.
    dropPendingRead(0);
    dropPendingRead(1);
    for (State &state : m_devices)
        state = State();
    publish(0);
    publish(1);
}

void PulseAudioDefaultDevices::publish(int slot)
{
    std::lock_guard<std::mutex> lock(m_publishedMutex);
    m_published[slot] = m_devices[slot];
}

void PulseAudioDefaultDevices::tellListeners(int slot)
{
    publish(slot);
    const State &state = m_devices[slot];
    Told now;
    now.valid = state.known;
    now.status = state.status;
    now.index = state.index;
    now.volume = state.volume;
    now.muted = state.muted;
    Told &told = m_told[slot];
    const bool same = told.valid == now.valid && told.status == now.status && told.index == now.index
            && told.muted == now.muted
            && (told.volume.channels == 0 ? now.volume.channels == 0 : pa_cvolume_equal(&told.volume, &now.volume));
    if (same)
        return;
    told = now;
    std::lock_guard<std::mutex> lock(m_listenersMutex);
    const SoundDevice device = slot == 0 ? SoundDevice::Speaker : SoundDevice::Microphone;
    for (const auto &listener : m_listeners)
        listener.second(device);
}
