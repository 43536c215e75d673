#include "PulseAudioContext.h"

#include "SystemLog.h"
#include "SystemStatus.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/introspect.h>
#include <pulse/operation.h>
#include <pulse/rtclock.h>
#include <pulse/thread-mainloop.h>
#include <pulse/timeval.h>
#include <pulse/volume.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <mutex>

namespace {

// Names the server resolves to whatever output and input are the default now.
constexpr char defaultSinkName[] = "@DEFAULT_SINK@";
constexpr char defaultSourceName[] = "@DEFAULT_SOURCE@";

// What the server told about one device.
struct DeviceReading
{
    bool found = false;
    bool isMonitor = false;
    bool muted = false;
    pa_cvolume volume{};
};

void readSink(pa_context *, const pa_sink_info *info, int, void *userdata)
{
    if (!info)
        return;
    auto *reading = static_cast<DeviceReading *>(userdata);
    reading->found = true;
    reading->muted = info->mute;
    reading->volume = info->volume;
}

void readSource(pa_context *, const pa_source_info *info, int, void *userdata)
{
    if (!info)
        return;
    auto *reading = static_cast<DeviceReading *>(userdata);
    reading->found = true;
    reading->isMonitor = info->monitor_of_sink != PA_INVALID_INDEX;
    reading->muted = info->mute;
    reading->volume = info->volume;
}

void readSuccess(pa_context *, int success, void *userdata)
{
    *static_cast<bool *>(userdata) = success != 0;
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

} // namespace

class PulseAudioContext::Private
{
public:
    ~Private();

    // Runs `body` with the loop locked and the context connected; the
    // deadline covers waiting for another thread's operation, connecting and
    // `body`.
    int run(QDeadlineTimer deadline, const std::function<int(pa_usec_t deadline)> &body);

    pa_context *context() const { return m_context; }
    int read(Device device, DeviceReading &reading, pa_usec_t deadline);
    int finish(pa_operation *operation, pa_usec_t deadline);
    // As finish(), for a change whose success the server reports in `accepted`.
    int confirm(pa_operation *operation, const bool &accepted, pa_usec_t deadline);

private:
    bool startLoop();
    int connect(pa_usec_t deadline);
    void dropContext();
    bool waitUntil(pa_usec_t deadline, const std::function<bool()> &done);

    static void stateChanged(pa_context *context, void *userdata);
    static void operationChanged(pa_operation *operation, void *userdata);
    static void deadlinePassed(pa_mainloop_api *api, pa_time_event *event, const struct timeval *, void *userdata);

    std::timed_mutex m_serial;
    pa_threaded_mainloop *m_loop = nullptr;
    pa_context *m_context = nullptr;
    bool m_deadlinePassed = false;
};

PulseAudioContext::Private::~Private()
{
    if (!m_loop)
        return;
    pa_threaded_mainloop_lock(m_loop);
    dropContext();
    pa_threaded_mainloop_unlock(m_loop);
    pa_threaded_mainloop_stop(m_loop);
    pa_threaded_mainloop_free(m_loop);
}

bool PulseAudioContext::Private::startLoop()
{
    if (m_loop)
        return true;
    m_loop = pa_threaded_mainloop_new();
    if (!m_loop)
        return false;
    pa_threaded_mainloop_set_name(m_loop, "vestra-pulse");
    if (pa_threaded_mainloop_start(m_loop) < 0) {
        pa_threaded_mainloop_free(m_loop);
        m_loop = nullptr;
        return false;
    }
    return true;
}

int PulseAudioContext::Private::run(QDeadlineTimer deadlineTimer, const std::function<int(pa_usec_t)> &body)
{
    std::unique_lock<std::timed_mutex> serial(m_serial, std::defer_lock);
    if (!serial.try_lock_for(std::chrono::milliseconds(qMax<qint64>(0, deadlineTimer.remainingTime())))) {
        qCWarning(lcSystemAbility) << "PulseAudio: the server gave another operation no answer in time";
        return SystemStatus::Unavailable;
    }
    if (!startLoop()) {
        qCWarning(lcSystemAbility) << "PulseAudio: cannot start the main loop";
        return SystemStatus::Failed;
    }
    const qint64 remainingUs = qMax<qint64>(0, deadlineTimer.remainingTimeNSecs() / 1000);
    const pa_usec_t deadline = pa_rtclock_now() + pa_usec_t(remainingUs);
    pa_threaded_mainloop_lock(m_loop);
    int status = connect(deadline);
    if (status == SystemStatus::Ok)
        status = body(deadline);
    pa_threaded_mainloop_unlock(m_loop);
    return status;
}

int PulseAudioContext::Private::connect(pa_usec_t deadline)
{
    if (m_context && !PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context)))
        dropContext();
    if (!m_context) {
        m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), "vestra-system-ability");
        if (!m_context)
            return SystemStatus::Failed;
        pa_context_set_state_callback(m_context, &Private::stateChanged, this);
        // Never start a server of our own: the desktop session owns it.
        if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            qCWarning(lcSystemAbility) << "PulseAudio: cannot connect:" << pa_strerror(pa_context_errno(m_context));
            dropContext();
            return SystemStatus::Unavailable;
        }
    }
    waitUntil(deadline, [this] {
        const pa_context_state_t state = pa_context_get_state(m_context);
        return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
    });
    const pa_context_state_t state = pa_context_get_state(m_context);
    if (state == PA_CONTEXT_READY)
        return SystemStatus::Ok;
    if (!PA_CONTEXT_IS_GOOD(state)) {
        qCWarning(lcSystemAbility) << "PulseAudio: no server:" << pa_strerror(pa_context_errno(m_context));
        dropContext();
    } else {
        // Still connecting: the next operation goes on waiting for it.
        qCWarning(lcSystemAbility) << "PulseAudio: the server did not answer in time";
    }
    return SystemStatus::Unavailable;
}

void PulseAudioContext::Private::dropContext()
{
    if (!m_context)
        return;
    pa_context_set_state_callback(m_context, nullptr, nullptr);
    pa_context_disconnect(m_context);
    pa_context_unref(m_context);
    m_context = nullptr;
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

void PulseAudioContext::Private::stateChanged(pa_context *, void *userdata)
{
    pa_threaded_mainloop_signal(static_cast<Private *>(userdata)->m_loop, 0);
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
        return SystemStatus::Failed;
    pa_operation_set_state_callback(operation, &Private::operationChanged, this);
    waitUntil(deadline, [operation] { return pa_operation_get_state(operation) != PA_OPERATION_RUNNING; });
    const pa_operation_state_t state = pa_operation_get_state(operation);
    if (state == PA_OPERATION_RUNNING)
        pa_operation_cancel(operation);
    pa_operation_set_state_callback(operation, nullptr, nullptr);
    pa_operation_unref(operation);
    if (state == PA_OPERATION_DONE)
        return SystemStatus::Ok;
    qCWarning(lcSystemAbility) << "PulseAudio: no answer from the server in time";
    return SystemStatus::Unavailable;
}

int PulseAudioContext::Private::confirm(pa_operation *operation, const bool &accepted, pa_usec_t deadline)
{
    const int status = finish(operation, deadline);
    if (status == SystemStatus::Ok && !accepted) {
        qCWarning(lcSystemAbility) << "PulseAudio: change refused:" << pa_strerror(pa_context_errno(m_context));
        return SystemStatus::Failed;
    }
    return status;
}

int PulseAudioContext::Private::read(Device device, DeviceReading &reading, pa_usec_t deadline)
{
    pa_operation *operation = device == Device::Speaker
        ? pa_context_get_sink_info_by_name(m_context, defaultSinkName, &readSink, &reading)
        : pa_context_get_source_info_by_name(m_context, defaultSourceName, &readSource, &reading);
    const int status = finish(operation, deadline);
    if (status != SystemStatus::Ok)
        return status;
    if (!reading.found) {
        if (pa_context_errno(m_context) == PA_ERR_NOENTITY)
            return SystemStatus::NoDevice;
        qCWarning(lcSystemAbility) << "PulseAudio:" << pa_strerror(pa_context_errno(m_context));
        return SystemStatus::Failed;
    }
    if (reading.isMonitor || !pa_cvolume_valid(&reading.volume))
        return SystemStatus::NoDevice;
    return SystemStatus::Ok;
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

int PulseAudioContext::volume(Device device, double &volume, QDeadlineTimer deadlineTimer)
{
    return d->run(deadlineTimer, [&](pa_usec_t deadline) {
        DeviceReading reading;
        const int status = d->read(device, reading, deadline);
        if (status == SystemStatus::Ok)
            volume = levelOf(reading.volume);
        return status;
    });
}

int PulseAudioContext::setVolume(Device device, double volume, double maximum, QDeadlineTimer deadlineTimer)
{
    if (!std::isfinite(volume) || volume < 0 || !std::isfinite(maximum))
        return SystemStatus::Failed;
    return d->run(deadlineTimer, [&](pa_usec_t deadline) {
        DeviceReading reading;
        const int status = d->read(device, reading, deadline);
        if (status != SystemStatus::Ok)
            return status;
        const pa_cvolume scaled = scaledTo(reading.volume, volume, maximum);
        bool accepted = false;
        pa_operation *operation = device == Device::Speaker
            ? pa_context_set_sink_volume_by_name(d->context(), defaultSinkName, &scaled, &readSuccess, &accepted)
            : pa_context_set_source_volume_by_name(d->context(), defaultSourceName, &scaled, &readSuccess, &accepted);
        return d->confirm(operation, accepted, deadline);
    });
}

int PulseAudioContext::mute(Device device, bool &muted, QDeadlineTimer deadlineTimer)
{
    return d->run(deadlineTimer, [&](pa_usec_t deadline) {
        DeviceReading reading;
        const int status = d->read(device, reading, deadline);
        if (status == SystemStatus::Ok)
            muted = reading.muted;
        return status;
    });
}

int PulseAudioContext::setMute(Device device, bool muted, QDeadlineTimer deadlineTimer)
{
    return d->run(deadlineTimer, [&](pa_usec_t deadline) {
        DeviceReading reading;
        const int status = d->read(device, reading, deadline);
        if (status != SystemStatus::Ok)
            return status;
        bool accepted = false;
        pa_operation *operation = device == Device::Speaker
            ? pa_context_set_sink_mute_by_name(d->context(), defaultSinkName, muted, &readSuccess, &accepted)
            : pa_context_set_source_mute_by_name(d->context(), defaultSourceName, muted, &readSuccess, &accepted);
        return d->confirm(operation, accepted, deadline);
    });
}
