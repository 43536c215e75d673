// SPDX-License-Identifier: MIT
#include "PulseAudioContext.h"

#include "SystemLog.h"
#include "SystemStatus.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/introspect.h>
#include <pulse/operation.h>
#include <pulse/rtclock.h>
#include <pulse/subscribe.h>
#include <pulse/thread-mainloop.h>
#include <pulse/timeval.h>
#include <pulse/volume.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace {

// Names the server resolves to whatever output and input are the default now.
constexpr char defaultSinkName[] = "@DEFAULT_SINK@";
constexpr char defaultSourceName[] = "@DEFAULT_SOURCE@";

int slotOf(PulseAudioContext::Device device)
{
    return device == PulseAudioContext::Device::Speaker ? 0 : 1;
}

double averageOf(const pa_cvolume &volume)
{
    double sum = 0;
    for (unsigned channel = 0; channel < volume.channels; ++channel)
        sum += volume.values[channel];
    return sum / volume.channels / PA_VOLUME_NORM;
}

// The level to report: the average, or the nearest whole hundredth of a
// percent when that lies within one step of the server's volume scale
// (1/65536). Levels are stored rounded up to such a step, so a level that
// was set (0.95, stored as 0.950012) reads back as exactly that level, and a
// level set by another client as "5%" (0.049988) reads as 0.05.
double levelOf(const pa_cvolume &volume)
{
    const double exact = averageOf(volume);
    const double rounded = std::round(exact * 10000) / 10000;
    return std::abs(rounded - exact) < 1.0 / PA_VOLUME_NORM ? rounded : exact;
}

// `volume` with every channel scaled by the same factor so that the average
// is `average`. Each channel is rounded up, so that equal channels stay equal
// and a level read back is never a hair under the one set; none goes above
// `maximum` (a louder channel of an unbalanced device is held there, the
// others keep their share).
pa_cvolume scaledTo(const pa_cvolume &volume, double average, double maximum)
{
    const double oldAverage = averageOf(volume);
    const double ceiling = std::min<double>(std::floor(maximum * PA_VOLUME_NORM + 1e-6), PA_VOLUME_MAX);
    pa_cvolume result = volume;
    for (unsigned channel = 0; channel < volume.channels; ++channel) {
        const double share = oldAverage > 0 ? volume.values[channel] / (oldAverage * PA_VOLUME_NORM) : 1.0;
        const double value = std::ceil(share * average * PA_VOLUME_NORM - 1e-6);
        result.values[channel] = static_cast<pa_volume_t>(std::min(std::max(value, 0.0), ceiling));
    }
    return result;
}

// What the server last told about the default output or input.
struct DeviceState
{
    // The last answer is about the device that is the default now; false
    // from the moment the server tells of a new default or of the device's
    // removal until the answer about the new one.
    bool known = false;
    // Ok, NoDevice (none, or the input is a monitor) or Failed.
    int status = ReplyCode::Unavailable;
    uint32_t index = PA_INVALID_INDEX;
    std::string name;
    pa_channel_map channelMap{};
    pa_cvolume volume{};
    bool muted = false;
    // The answer being read has named a device.
    bool named = false;
    // A description asked for because of events is on its way; `again`:
    // events came meanwhile, so one more is asked for when it is there
    // (`againForDefault`: about a device that may be another one).
    bool reading = false;
    bool again = false;
    bool againForDefault = false;
};

// Channel volumes the server shows for a change that held: equal, or off by
// the rounding of a server that keeps volumes in another scale (PipeWire).
bool sameVolume(const pa_cvolume &shown, const pa_cvolume &written)
{
    if (shown.channels != written.channels)
        return false;
    for (unsigned channel = 0; channel < shown.channels; ++channel) {
        const qint64 difference = qint64(shown.values[channel]) - qint64(written.values[channel]);
        if (std::abs(difference) > 64)
            return false;
    }
    return true;
}

// Waits between attempts to connect again to a server that went away.
constexpr pa_usec_t firstRetryUs = 100 * PA_USEC_PER_MSEC;
constexpr pa_usec_t longestRetryUs = 1000 * PA_USEC_PER_MSEC;
// A connection this young that finds no default device is made again after
// renewDelayUs, at most maxRenewals times until both devices are found.
constexpr pa_usec_t youngConnectionUs = 3 * PA_USEC_PER_SEC;
constexpr pa_usec_t renewDelayUs = 1000 * PA_USEC_PER_MSEC;
constexpr int maxRenewals = 3;
// Writes of one change before the server is taken to refuse keeping it.
constexpr int writeAttempts = 3;

} // namespace

class PulseAudioContext::Private
{
public:
    ~Private();

    // Runs `body` with the loop locked and the context connected; the
    // deadline covers waiting for another thread's operation, connecting and
    // `body`.
    int run(QDeadlineTimer deadline, const std::function<int(pa_usec_t deadline)> &body);

    // The kept state of `device`, current for `session`: asked of the server
    // if the session has not yet had an answer about it on this connection,
    // waited for if the server told of a new default device.
    int current(Device device, Session &session, pa_usec_t deadline, DeviceState *&state);
    // Writes the volume or the mute state of the device `current` gave;
    // a device that has gone meanwhile is looked up again once.
    int setVolume(Device device, double volume, double maximum, Session &session, pa_usec_t deadline);
    int setMute(Device device, bool muted, Session &session, pa_usec_t deadline);
    // A copy of the kept state of `device`, without waiting.
    int kept(Device device, DeviceState &copy);

private:
    // A change on its way to the server. Its answer updates the kept state
    // in the order the server's answers come.
    struct Change
    {
        Private *self;
        int slot;
        uint32_t index;
        bool isVolume;
        pa_cvolume volume;
        bool muted;
        bool accepted = false;
    };

    // Which read an answer belongs to: one started by events (at most one
    // per device at a time) or one an operation waits for.
    struct ReadTag
    {
        Private *self;
        int slot;
        bool background;
    };

    bool startLoop();
    // Makes the context and starts connecting it, unless it is there.
    int beginConnecting();
    int connect(pa_usec_t deadline);
    void dropContext();
    void forgetDevices();
    bool waitUntil(pa_usec_t deadline, const std::function<bool()> &done);
    int finish(pa_operation *operation, pa_usec_t deadline);
    pa_operation *refresh(int slot, ReadTag *tag);
    void refreshInBackground(int slot, bool defaultChanged);
    int write(Change &change, pa_usec_t deadline, bool &deviceGone);
    // Whether the device shows `change`, as the server says now.
    int held(const Change &change, pa_usec_t deadline, bool &shown);
    // Writes the change `describe` makes of the device `current` gives
    // (false: the change does not fit the device) until the server shows
    // it; a device that has gone meanwhile is looked up again once.
    int writeCurrent(Device device, Session &session, pa_usec_t deadline,
                     const std::function<bool(const DeviceState &, Change &)> &describe);
    bool hasListeners();
    // With the loop locked: connects again after the back-off, if somebody
    // listens and no attempt is waiting yet.
    void scheduleReconnect();
    void reconnect();

    static void stateChanged(pa_context *context, void *userdata);
    static void eventReceived(pa_context *context, pa_subscription_event_type_t type, uint32_t index, void *userdata);
    template<typename Info>
    static void deviceRead(pa_context *context, const Info *info, int eol, void *userdata);
    static void changeAnswered(pa_context *context, int success, void *userdata);
    static void operationChanged(pa_operation *operation, void *userdata);
    static void deadlinePassed(pa_mainloop_api *api, pa_time_event *event, const struct timeval *, void *userdata);
    static void retryDue(pa_mainloop_api *api, pa_time_event *event, const struct timeval *, void *userdata);
    static void renewDue(pa_mainloop_api *api, pa_time_event *event, const struct timeval *, void *userdata);
    // With the loop locked: a connection made while the server was starting
    // that finds no default device is made again a moment later.
    void renewIfYoung();
    void readDone(ReadTag &tag, int eol);
    // Tells the listeners of a device whose kept state differs from what
    // they were last told. Called on the loop thread.
    void tellListeners(int slot);

public:
    // With the loop locked: a connection that is there or on its way.
    void startConnecting();

    std::mutex m_listenersMutex;
    std::map<int, Listener> m_listeners;
    int m_nextListener = 1;

private:
    // What listeners were last told of each device.
    struct Told
    {
        bool valid = false;
        int status = 0;
        uint32_t index = PA_INVALID_INDEX;
        pa_cvolume volume{};
        bool muted = false;
    };
    Told m_told[2];

    std::timed_mutex m_serial;
    std::mutex m_loopMutex;
    pa_threaded_mainloop *m_loop = nullptr;
    pa_context *m_context = nullptr;
    // Counts the contexts made; a session's answers hold for one of them.
    quint64 m_connection = 0;
    DeviceState m_devices[2];
    ReadTag m_backgroundReads[2] = {{this, 0, true}, {this, 1, true}};
    ReadTag m_operationReads[2] = {{this, 0, false}, {this, 1, false}};
    bool m_deadlinePassed = false;
    // An operation is running (and may be waiting, with the loop unlocked,
    // on the context): only it may drop or make the context.
    bool m_busy = false;
    pa_time_event *m_retry = nullptr;
    pa_usec_t m_retryDelay = firstRetryUs;
    // PipeWire's PulseAudio server can go on telling a client that came
    // during its start-up that there is no default device, for as long as
    // it stays connected, while clients that come later are told the right
    // one: such a connection is made again (a few times, a second apart)
    // until a default device is found.
    pa_time_event *m_renew = nullptr;
    pa_usec_t m_connectedAt = 0;
    int m_renewals = 0;
    // The server went away since it last answered: said once in the log.
    bool m_lost = false;
    // A copy of m_devices for kept(), under a lock of its own: a reader
    // never waits for the loop, which may be busy with a flood of events.
    std::mutex m_publishedMutex;
    DeviceState m_published[2];
    void publish(int slot);
};

PulseAudioContext::Private::~Private()
{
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
}

bool PulseAudioContext::Private::startLoop()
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

int PulseAudioContext::Private::run(QDeadlineTimer deadlineTimer, const std::function<int(pa_usec_t)> &body)
{
    std::unique_lock<std::timed_mutex> serial(m_serial, std::defer_lock);
    if (!serial.try_lock_for(std::chrono::milliseconds(qMax<qint64>(0, deadlineTimer.remainingTime())))) {
        qCWarning(lcSystemAbility) << "PulseAudio: the server gave another operation no answer in time";
        return ReplyCode::Unavailable;
    }
    if (!startLoop()) {
        qCWarning(lcSystemAbility) << "PulseAudio: cannot start the main loop";
        return ReplyCode::Failed;
    }
    const qint64 remainingUs = qMax<qint64>(0, deadlineTimer.remainingTimeNSecs() / 1000);
    const pa_usec_t deadline = pa_rtclock_now() + pa_usec_t(remainingUs);
    pa_threaded_mainloop_lock(m_loop);
    m_busy = true;
    int status = connect(deadline);
    if (status == ReplyCode::Ok)
        status = body(deadline);
    m_busy = false;
    if (!m_context || !PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context)))
        scheduleReconnect();
    pa_threaded_mainloop_unlock(m_loop);
    return status;
}

int PulseAudioContext::Private::beginConnecting()
{
    if (m_context && !PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context)))
        dropContext();
    if (!m_context) {
        m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), "vestra-system-ability");
        if (!m_context)
            return ReplyCode::Failed;
        ++m_connection;
        forgetDevices();
        pa_context_set_state_callback(m_context, &Private::stateChanged, this);
        pa_context_set_subscribe_callback(m_context, &Private::eventReceived, this);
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

int PulseAudioContext::Private::connect(pa_usec_t deadline)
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

void PulseAudioContext::Private::dropContext()
{
    if (!m_context)
        return;
    pa_context_set_state_callback(m_context, nullptr, nullptr);
    pa_context_set_subscribe_callback(m_context, nullptr, nullptr);
    // Cancels every operation still running: no answer reaches us any more.
    pa_context_disconnect(m_context);
    pa_context_unref(m_context);
    m_context = nullptr;
    forgetDevices();
}

void PulseAudioContext::Private::forgetDevices()
{
    for (DeviceState &state : m_devices)
        state = DeviceState();
    publish(0);
    publish(1);
}

void PulseAudioContext::Private::publish(int slot)
{
    std::lock_guard<std::mutex> lock(m_publishedMutex);
    m_published[slot] = m_devices[slot];
}

bool PulseAudioContext::Private::hasListeners()
{
    std::lock_guard<std::mutex> lock(m_listenersMutex);
    return !m_listeners.empty();
}

void PulseAudioContext::Private::scheduleReconnect()
{
    if (m_retry || !hasListeners())
        return;
    pa_mainloop_api *api = pa_threaded_mainloop_get_api(m_loop);
    timeval when{};
    pa_timeval_add(pa_gettimeofday(&when), m_retryDelay);
    m_retry = api->time_new(api, &when, &Private::retryDue, this);
    m_retryDelay = std::min(m_retryDelay * 2, longestRetryUs);
}

void PulseAudioContext::Private::retryDue(pa_mainloop_api *api, pa_time_event *event, const struct timeval *,
                                          void *userdata)
{
    auto *self = static_cast<Private *>(userdata);
    api->time_free(event);
    self->m_retry = nullptr;
    self->reconnect();
}

void PulseAudioContext::Private::renewIfYoung()
{
    if (m_renew || m_renewals >= maxRenewals || !m_context
        || pa_context_get_state(m_context) != PA_CONTEXT_READY || pa_rtclock_now() - m_connectedAt > youngConnectionUs
        || !hasListeners())
        return;
    ++m_renewals;
    pa_mainloop_api *api = pa_threaded_mainloop_get_api(m_loop);
    timeval when{};
    pa_timeval_add(pa_gettimeofday(&when), renewDelayUs);
    m_renew = api->time_new(api, &when, &Private::renewDue, this);
}

void PulseAudioContext::Private::renewDue(pa_mainloop_api *api, pa_time_event *event, const struct timeval *,
                                          void *userdata)
{
    auto *self = static_cast<Private *>(userdata);
    api->time_free(event);
    self->m_renew = nullptr;
    const bool missing = self->m_devices[0].status == ReplyCode::NoDevice
        || self->m_devices[1].status == ReplyCode::NoDevice;
    // An operation under way owns the context: its own reads decide.
    if (!missing || self->m_busy)
        return;
    qCInfo(lcSystemAbility) << "PulseAudio: no default device on a connection made while the server started;"
                               " connecting again";
    self->dropContext();
    self->reconnect();
}

// On the loop thread, with the loop locked.
void PulseAudioContext::Private::reconnect()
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

// Called with the loop locked. Sleeps until `done` holds or the deadline has
// passed; every callback of ours wakes it to look again.
bool PulseAudioContext::Private::waitUntil(pa_usec_t deadline, const std::function<bool()> &done)
{
    if (done())
        return true;
    if (pa_rtclock_now() >= deadline)
        return false;
    m_deadlinePassed = false;
    pa_time_event *timer = pa_context_rttime_new(m_context, deadline, &Private::deadlinePassed, this);
    if (!timer)
        return false;
    while (!done() && !m_deadlinePassed)
        pa_threaded_mainloop_wait(m_loop);
    pa_threaded_mainloop_get_api(m_loop)->time_free(timer);
    return done();
}

void PulseAudioContext::Private::stateChanged(pa_context *context, void *userdata)
{
    auto *self = static_cast<Private *>(userdata);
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
        self->refreshInBackground(0, true);
        self->refreshInBackground(1, true);
    } else if (!PA_CONTEXT_IS_GOOD(state)) {
        if (!self->m_lost)
            qCWarning(lcSystemAbility) << "PulseAudio: the connection to the server ended:"
                                       << pa_strerror(pa_context_errno(context));
        self->m_lost = true;
        self->forgetDevices();
        self->tellListeners(0);
        self->tellListeners(1);
        // The context is dropped by the next attempt, outside its callback.
        self->scheduleReconnect();
    }
    pa_threaded_mainloop_signal(self->m_loop, 0);
}

// Runs on the loop thread. Events name only the kind of change and the
// device's index: what changed is asked of the server, which answers in turn.
void PulseAudioContext::Private::eventReceived(pa_context *, pa_subscription_event_type_t type, uint32_t index,
                                               void *userdata)
{
    auto *self = static_cast<Private *>(userdata);
    const unsigned facility = type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
    const unsigned kind = type & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
    if (facility == PA_SUBSCRIPTION_EVENT_SERVER) {
        // The default output or input may have changed.
        self->refreshInBackground(0, true);
        self->refreshInBackground(1, true);
    } else if (facility == PA_SUBSCRIPTION_EVENT_SINK || facility == PA_SUBSCRIPTION_EVENT_SOURCE) {
        const int slot = facility == PA_SUBSCRIPTION_EVENT_SINK ? 0 : 1;
        const DeviceState &state = self->m_devices[slot];
        if (index == state.index)
            self->refreshInBackground(slot, kind == PA_SUBSCRIPTION_EVENT_REMOVE);
        else if (state.index == PA_INVALID_INDEX && kind == PA_SUBSCRIPTION_EVENT_NEW)
            self->refreshInBackground(slot, true); // perhaps the first one
    }
}

pa_operation *PulseAudioContext::Private::refresh(int slot, ReadTag *tag)
{
    return slot == 0
        ? pa_context_get_sink_info_by_name(m_context, defaultSinkName, &Private::deviceRead<pa_sink_info>, tag)
        : pa_context_get_source_info_by_name(m_context, defaultSourceName, &Private::deviceRead<pa_source_info>, tag);
}

// `defaultChanged`: what is kept may be about another device than the
// default now, and is not to be used until the answer. A read already on
// its way is followed by one more when it is there, however many events
// come meanwhile.
void PulseAudioContext::Private::refreshInBackground(int slot, bool defaultChanged)
{
    DeviceState &state = m_devices[slot];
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

namespace {
// What a sink's or a source's description tells about the device; the
// caller decides whether it is usable.
template<typename Info>
void takeDevice(DeviceState &state, const Info &info)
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

template<typename Info>
void PulseAudioContext::Private::deviceRead(pa_context *, const Info *info, int eol, void *userdata)
{
    auto *tag = static_cast<ReadTag *>(userdata);
    DeviceState &state = tag->self->m_devices[tag->slot];
    if (!info) {
        tag->self->readDone(*tag, eol);
        return;
    }
    takeDevice(state, *info);
    state.status = usable(*info);
}

// The end of an answer about a device: it named one, or there is none.
void PulseAudioContext::Private::readDone(ReadTag &tag, int eol)
{
    DeviceState &state = m_devices[tag.slot];
    if (!state.named) {
        state.index = PA_INVALID_INDEX;
        state.name.clear();
        if (eol < 0 && pa_context_errno(m_context) != PA_ERR_NOENTITY) {
            qCWarning(lcSystemAbility) << "PulseAudio:" << pa_strerror(pa_context_errno(m_context));
            state.status = ReplyCode::Failed;
        } else {
            state.status = ReplyCode::NoDevice;
        }
    }
    state.named = false;
    if (state.status == ReplyCode::NoDevice)
        renewIfYoung();
    else if (m_devices[1 - tag.slot].status != ReplyCode::NoDevice)
        m_renewals = 0;
    qCDebug(lcSystemAbility) << "PulseAudio:" << (tag.slot == 0 ? "output" : "input")
                             << (tag.background ? "read in the background:" : "read:") << state.name.c_str()
                             << "index" << state.index << "status" << state.status << "level"
                             << (state.volume.channels ? double(pa_cvolume_max(&state.volume)) / PA_VOLUME_NORM : -1.0);
    if (!tag.background) {
        // Asked after every event before it: about the default now.
        state.known = true;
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
    pa_threaded_mainloop_signal(m_loop, 0);
}

void PulseAudioContext::Private::tellListeners(int slot)
{
    publish(slot);
    const DeviceState &state = m_devices[slot];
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
    const Device device = slot == 0 ? Device::Speaker : Device::Microphone;
    for (const auto &listener : m_listeners)
        listener.second(device);
}

void PulseAudioContext::Private::changeAnswered(pa_context *, int success, void *userdata)
{
    auto *change = static_cast<Change *>(userdata);
    change->accepted = success != 0;
}

void PulseAudioContext::Private::operationChanged(pa_operation *, void *userdata)
{
    pa_threaded_mainloop_signal(static_cast<Private *>(userdata)->m_loop, 0);
}

void PulseAudioContext::Private::deadlinePassed(pa_mainloop_api *, pa_time_event *, const struct timeval *, void *userdata)
{
    auto *self = static_cast<Private *>(userdata);
    self->m_deadlinePassed = true;
    pa_threaded_mainloop_signal(self->m_loop, 0);
}

// Waits for `operation` and lets go of it. Ok once the server has answered;
// if it did not in time, the operation is cancelled, so its callback can no
// longer touch the caller's data.
int PulseAudioContext::Private::finish(pa_operation *operation, pa_usec_t deadline)
{
    if (!operation)
        return ReplyCode::Failed;
    pa_operation_set_state_callback(operation, &Private::operationChanged, this);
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

int PulseAudioContext::Private::current(Device device, Session &session, pa_usec_t deadline, DeviceState *&result)
{
    const int slot = slotOf(device);
    DeviceState &state = m_devices[slot];
    if (session.m_connection[slot] != m_connection) {
        // Answered after every change the server made before it.
        const int status = finish(refresh(slot, &m_operationReads[slot]), deadline);
        if (status != ReplyCode::Ok)
            return status;
        session.m_connection[slot] = m_connection;
    }
    if (!waitUntil(deadline, [&state] { return state.known; })) {
        qCWarning(lcSystemAbility) << "PulseAudio: no answer about the new default device in time";
        return ReplyCode::Unavailable;
    }
    if (state.status != ReplyCode::Ok)
        return state.status;
    result = &state;
    return ReplyCode::Ok;
}

int PulseAudioContext::Private::kept(Device device, DeviceState &copy)
{
    {
        std::lock_guard<std::mutex> lock(m_publishedMutex);
        const DeviceState &state = m_published[slotOf(device)];
        if (state.known) {
            copy = state;
            return state.status;
        }
    }
    // Not known: perhaps there is no connection and nobody makes one.
    if (!startLoop())
        return ReplyCode::Failed;
    pa_threaded_mainloop_lock(m_loop);
    if (!m_busy && !m_retry && (!m_context || !PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context))))
        reconnect();
    pa_threaded_mainloop_unlock(m_loop);
    return ReplyCode::Unavailable;
}

// Sends `change` and waits for its answer. `deviceGone`: the device was
// removed after it was last read.
int PulseAudioContext::Private::write(Change &change, pa_usec_t deadline, bool &deviceGone)
{
    pa_operation *operation = nullptr;
    if (change.slot == 0)
        operation = change.isVolume
            ? pa_context_set_sink_volume_by_index(m_context, change.index, &change.volume, &Private::changeAnswered, &change)
            : pa_context_set_sink_mute_by_index(m_context, change.index, change.muted, &Private::changeAnswered, &change);
    else
        operation = change.isVolume
            ? pa_context_set_source_volume_by_index(m_context, change.index, &change.volume, &Private::changeAnswered, &change)
            : pa_context_set_source_mute_by_index(m_context, change.index, change.muted, &Private::changeAnswered, &change);
    const int status = finish(operation, deadline);
    if (status != ReplyCode::Ok || change.accepted)
        return status;
    if (pa_context_errno(m_context) == PA_ERR_NOENTITY) {
        deviceGone = true;
        return ReplyCode::Failed;
    }
    qCWarning(lcSystemAbility) << "PulseAudio: change refused:" << pa_strerror(pa_context_errno(m_context));
    return ReplyCode::Failed;
}

int PulseAudioContext::Private::held(const Change &change, pa_usec_t deadline, bool &shown)
{
    const int status = finish(refresh(change.slot, &m_operationReads[change.slot]), deadline);
    if (status != ReplyCode::Ok)
        return status;
    const DeviceState &state = m_devices[change.slot];
    if (state.status != ReplyCode::Ok || state.index != change.index) {
        // Gone, or no longer the default: the change went to a device that
        // is not the one asked for any more.
        shown = false;
        return ReplyCode::Ok;
    }
    shown = change.isVolume ? sameVolume(state.volume, change.volume) : state.muted == change.muted;
    return ReplyCode::Ok;
}

int PulseAudioContext::Private::writeCurrent(Device device, Session &session, pa_usec_t deadline,
                                             const std::function<bool(const DeviceState &, Change &)> &describe)
{
    bool lookedUpAgain = false;
    for (int attempt = 0;; ++attempt) {
        DeviceState *state = nullptr;
        const int status = current(device, session, deadline, state);
        if (status != ReplyCode::Ok)
            return status;
        Change change{this, slotOf(device), state->index, false, state->volume, state->muted};
        if (!describe(*state, change))
            return ReplyCode::Failed;
        bool deviceGone = false;
        const int written = write(change, deadline, deviceGone);
        if (deviceGone && !lookedUpAgain) {
            // Removed since it was read: the next default is asked for.
            lookedUpAgain = true;
            session.m_connection[change.slot] = 0;
            continue;
        }
        if (written != ReplyCode::Ok)
            return written;
        // Done only when the server shows it: a server may take a change
        // for a repeat of what it believes the device has, while another
        // client's change is still on its way inside it (PipeWire's
        // PulseAudio server compares with its copy of the device, which
        // follows the device a moment later), and drop it.
        bool shown = false;
        const int checked = held(change, deadline, shown);
        if (checked != ReplyCode::Ok)
            return checked;
        if (shown)
            return ReplyCode::Ok;
        if (attempt + 1 >= writeAttempts) {
            qCWarning(lcSystemAbility) << "PulseAudio: the server did not keep the change";
            return ReplyCode::Failed;
        }
    }
}

int PulseAudioContext::Private::setVolume(Device device, double volume, double maximum, Session &session,
                                          pa_usec_t deadline)
{
    return writeCurrent(device, session, deadline, [volume, maximum](const DeviceState &state, Change &change) {
        // A device another program made louder than the limit may stay as
        // loud, not louder: lowering it is always possible.
        double loudest = 0;
        for (unsigned channel = 0; channel < state.volume.channels; ++channel)
            loudest = std::max<double>(loudest, double(state.volume.values[channel]) / PA_VOLUME_NORM);
        const double ceiling = std::max(maximum, loudest);
        const double level = std::min(volume, std::max(maximum, levelOf(state.volume)));
        change.isVolume = true;
        change.volume = scaledTo(state.volume, level, ceiling);
        return pa_cvolume_compatible_with_channel_map(&change.volume, &state.channelMap) != 0;
    });
}

int PulseAudioContext::Private::setMute(Device device, bool muted, Session &session, pa_usec_t deadline)
{
    return writeCurrent(device, session, deadline, [muted](const DeviceState &, Change &change) {
        change.muted = muted;
        return true;
    });
}

PulseAudioContext::PulseAudioContext()
    : d(std::make_unique<Private>())
{
}

PulseAudioContext::~PulseAudioContext() = default;

PulseAudioContext &PulseAudioContext::instance()
{
    static PulseAudioContext context;
    return context;
}

int PulseAudioContext::addListener(Listener listener)
{
    int key = 0;
    {
        std::lock_guard<std::mutex> lock(d->m_listenersMutex);
        key = d->m_nextListener++;
        d->m_listeners.emplace(key, std::move(listener));
    }
    d->startConnecting();
    return key;
}

void PulseAudioContext::Private::startConnecting()
{
    // An operation under way connects anyway; this one does not wait.
    if (!startLoop())
        return;
    pa_threaded_mainloop_lock(m_loop);
    reconnect();
    pa_threaded_mainloop_unlock(m_loop);
}

void PulseAudioContext::removeListener(int key)
{
    std::lock_guard<std::mutex> lock(d->m_listenersMutex);
    d->m_listeners.erase(key);
}

int PulseAudioContext::volume(Device device, double &volume, Session &session, QDeadlineTimer deadlineTimer)
{
    return d->run(deadlineTimer, [&](pa_usec_t deadline) {
        DeviceState *state = nullptr;
        const int status = d->current(device, session, deadline, state);
        if (status == ReplyCode::Ok)
            volume = levelOf(state->volume);
        return status;
    });
}

int PulseAudioContext::setVolume(Device device, double volume, double maximum, Session &session,
                                 QDeadlineTimer deadlineTimer)
{
    if (!std::isfinite(volume) || volume < 0 || !std::isfinite(maximum))
        return ReplyCode::Failed;
    return d->run(deadlineTimer, [&](pa_usec_t deadline) {
        return d->setVolume(device, volume, maximum, session, deadline);
    });
}

int PulseAudioContext::mute(Device device, bool &muted, Session &session, QDeadlineTimer deadlineTimer)
{
    return d->run(deadlineTimer, [&](pa_usec_t deadline) {
        DeviceState *state = nullptr;
        const int status = d->current(device, session, deadline, state);
        if (status == ReplyCode::Ok)
            muted = state->muted;
        return status;
    });
}

int PulseAudioContext::setMute(Device device, bool muted, Session &session, QDeadlineTimer deadlineTimer)
{
    return d->run(deadlineTimer, [&](pa_usec_t deadline) {
        return d->setMute(device, muted, session, deadline);
    });
}

int PulseAudioContext::keptVolume(Device device, double &volume)
{
    DeviceState state;
    const int status = d->kept(device, state);
    if (status == ReplyCode::Ok)
        volume = levelOf(state.volume);
    return status;
}

int PulseAudioContext::keptMute(Device device, bool &muted)
{
    DeviceState state;
    const int status = d->kept(device, state);
    if (status == ReplyCode::Ok)
        muted = state.muted;
    return status;
}
