// SPDX-License-Identifier: MIT
#include "PulseAudioContext.h"

#include "PulseAudioConnection.h"
#include "PulseAudioDefaultDevices.h"
#include "PulseAudioVolume.h"
#include "ReplyCodes.h"
#include "SystemLog.h"

#include <pulse/error.h>
#include <pulse/introspect.h>
#include <pulse/rtclock.h>

#include <chrono>
#include <cmath>
#include <mutex>
#include <optional>

namespace {

using State = PulseAudioDefaultDevices::State;

// Writes of one change before the server is taken to refuse keeping it.
constexpr int writeAttempts = 3;

int slotOf(SoundDevice device)
{
    return PulseAudioDefaultDevices::slotOf(device);
}

// A change on its way to the server, and the server's answer to it.
struct Change
{
    SoundDevice device;
    uint32_t index;
    bool isVolume;
    pa_cvolume volume;
    bool muted;
    bool accepted = false;
    int error = 0;
};

void changeAnswered(pa_context *context, int success, void *userdata)
{
    auto *change = static_cast<Change *>(userdata);
    change->accepted = success != 0;
    if (!change->accepted)
        change->error = pa_context_errno(context);
}

// Sends `change`; its answer comes to `change`, which must outlive the
// operation (or the operation be cancelled).
pa_operation *send(pa_context *context, Change &change)
{
    if (change.device == SoundDevice::Speaker)
        return change.isVolume
            ? pa_context_set_sink_volume_by_index(context, change.index, &change.volume, &changeAnswered, &change)
            : pa_context_set_sink_mute_by_index(context, change.index, change.muted, &changeAnswered, &change);
    return change.isVolume
        ? pa_context_set_source_volume_by_index(context, change.index, &change.volume, &changeAnswered, &change)
        : pa_context_set_source_mute_by_index(context, change.index, change.muted, &changeAnswered, &change);
}

// Whether the device, as last read, holds `change`. Gone, or no longer the
// default: the change went to a device that is not the one asked for any more.
bool shows(const State &state, const Change &change)
{
    return state.status == ReplyCode::Ok && state.index == change.index
        && (change.isVolume ? PulseAudioVolume::same(state.volume, change.volume) : state.muted == change.muted);
}

} // namespace

class PulseAudioContext::Private
{
public:
    Private()
        : devices(connection)
    {
        connection.setObserver(&devices);
    }
    // The loop thread ends before the kept state it tells of.
    ~Private() { connection.close(); }

    // Runs `body` with the loop locked and the context connected; the
    // deadline covers waiting for another thread's operation, connecting and
    // `body`.
    int run(QDeadlineTimer deadline, const std::function<int(pa_usec_t deadline)> &body);

    // The kept state of `device`, current for `session`: asked of the server
    // if the session has not yet had an answer about it on this connection,
    // waited for if the server told of a new default device.
    int current(Device device, Session &session, pa_usec_t deadline, const State *&state);
    // Writes the change `describe` makes of the device `current` gives
    // (false: the change does not fit the device) together with a read that
    // shows whether it held, until the server shows it; a device that has
    // gone meanwhile is looked up again once. `describe` may also return
    // false with `stale` set: the device is no longer as the caller read it.
    int writeCurrent(Device device, Session &session, pa_usec_t deadline,
                     const std::function<bool(const State &, Change &, bool &stale)> &describe);

    std::timed_mutex serial;
    PulseAudioConnection connection;
    PulseAudioDefaultDevices devices;

private:
    // Sends `change` and the read that shows whether it held, and waits for
    // both answers. `deviceGone`: the device was removed after it was last
    // read; `shown`: the server shows the change on the device asked for.
    int writeAndRead(Change &change, pa_usec_t deadline, bool &deviceGone, bool &shown);
};

int PulseAudioContext::Private::run(QDeadlineTimer deadlineTimer, const std::function<int(pa_usec_t)> &body)
{
    std::unique_lock<std::timed_mutex> lock(serial, std::defer_lock);
    if (!lock.try_lock_for(std::chrono::milliseconds(qMax<qint64>(0, deadlineTimer.remainingTime())))) {
        qCWarning(lcSystemAbility) << "PulseAudio: the server gave another operation no answer in time";
        return ReplyCode::Unavailable;
    }
    if (!connection.startLoop()) {
        qCWarning(lcSystemAbility) << "PulseAudio: cannot start the main loop";
        return ReplyCode::Failed;
    }
    const qint64 remainingUs = qMax<qint64>(0, deadlineTimer.remainingTimeNSecs() / 1000);
    const pa_usec_t deadline = pa_rtclock_now() + pa_usec_t(remainingUs);
    return connection.operate(deadline, [&] { return body(deadline); });
}

int PulseAudioContext::Private::current(Device device, Session &session, pa_usec_t deadline, const State *&result)
{
    const int slot = slotOf(device);
    const State &state = devices.state(device);
    if (session.m_connection[slot] != connection.generation() || state.stale) {
        // Answered after every change the server made before it: a
        // description of the device, which the server takes from the device
        // itself (an event may tell of a change later than an answer that
        // already shows it). Asked again when a change came that nobody
        // read since.
        const int status = connection.finish(devices.read(device), deadline);
        if (status != ReplyCode::Ok)
            return status;
        session.m_connection[slot] = connection.generation();
    }
    if (!connection.waitUntil(deadline, [&state] { return state.known; })) {
        qCWarning(lcSystemAbility) << "PulseAudio: no answer about the new default device in time";
        return ReplyCode::Unavailable;
    }
    if (state.status != ReplyCode::Ok)
        return state.status;
    result = &state;
    return ReplyCode::Ok;
}

int PulseAudioContext::Private::writeAndRead(Change &change, pa_usec_t deadline, bool &deviceGone, bool &shown)
{
    // A change to what the device shows already is one a server may take
    // for a repeat and drop while another client's change is still on its
    // way inside it (see writeCurrent()): it is read back only after its
    // answer, once that other change has had the time to come through.
    const State &before = devices.state(change.device);
    const bool repeat = change.isVolume ? PulseAudioVolume::same(before.volume, change.volume)
                                        : before.muted == change.muted;
    pa_operation *writing = send(connection.context(), change);
    int written = ReplyCode::Failed;
    int read = ReplyCode::Failed;
    if (writing && !repeat) {
        // The server answers in order: once the read is answered, so is the
        // change, and this thread is woken once, not for each answer.
        read = connection.finish(devices.read(change.device), deadline);
        written = connection.finish(writing, deadline);
    } else {
        written = connection.finish(writing, deadline);
        if (written == ReplyCode::Ok)
            read = connection.finish(devices.read(change.device), deadline);
    }
    if (written != ReplyCode::Ok)
        return written;
    if (!change.accepted) {
        if (change.error == PA_ERR_NOENTITY) {
            deviceGone = true;
            return ReplyCode::Failed;
        }
        qCWarning(lcSystemAbility) << "PulseAudio: change refused:" << pa_strerror(change.error);
        return ReplyCode::Failed;
    }
    if (read != ReplyCode::Ok)
        return read;
    const State &state = devices.state(change.device);
    shown = shows(state, change);
    return ReplyCode::Ok;
}

int PulseAudioContext::Private::writeCurrent(Device device, Session &session, pa_usec_t deadline,
                                             const std::function<bool(const State &, Change &, bool &)> &describe)
{
    bool lookedUpAgain = false;
    // The last change the server took, and did not show at once.
    std::optional<Change> taken;
    for (int attempt = 0;; ++attempt) {
        const State *state = nullptr;
        const int status = current(device, session, deadline, state);
        if (status != ReplyCode::Ok)
            return status;
        // It may show by now, read again for its event: PipeWire's server
        // answers the read sent with a change before its copy of the device
        // has it. The level is then ours, not another program's.
        if (taken && shows(*state, *taken))
            return ReplyCode::Ok;
        Change change{device, state->index, false, state->volume, state->muted};
        bool stale = false;
        if (!describe(*state, change, stale)) {
            if (stale)
                qCWarning(lcSystemAbility) << "PulseAudio: the level changed since it was read; not changed";
            return ReplyCode::Failed;
        }
        bool deviceGone = false;
        bool shown = false;
        const int written = writeAndRead(change, deadline, deviceGone, shown);
        if (deviceGone && !lookedUpAgain) {
            // Removed since it was read: the next default is asked for.
            lookedUpAgain = true;
            session.m_connection[slotOf(device)] = 0;
            continue;
        }
        if (written != ReplyCode::Ok)
            return written;
        // Done only when the server shows it: a server may take a change
        // for a repeat of what it believes the device has, while another
        // client's change is still on its way inside it (PipeWire's
        // PulseAudio server compares with its copy of the device, which
        // follows the device a moment later), and drop it.
        if (shown)
            return ReplyCode::Ok;
        taken = change;
        if (attempt + 1 >= writeAttempts) {
            qCWarning(lcSystemAbility) << "PulseAudio: the server did not keep the change";
            return ReplyCode::Failed;
        }
    }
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
    return d->devices.addListener(std::move(listener));
}

void PulseAudioContext::removeListener(int key)
{
    d->devices.removeListener(key);
}

int PulseAudioContext::volume(Device device, double &volume, Session &session, QDeadlineTimer deadlineTimer)
{
    return d->run(deadlineTimer, [&](pa_usec_t deadline) {
        const State *state = nullptr;
        const int status = d->current(device, session, deadline, state);
        if (status == ReplyCode::Ok) {
            volume = PulseAudioVolume::level(state->volume);
            const int slot = slotOf(device);
            session.m_read[slot] = true;
            session.m_readIndex[slot] = state->index;
            session.m_readLevel[slot] = volume;
        }
        return status;
    });
}

int PulseAudioContext::setVolume(Device device, double volume, double maximum, Session &session,
                                 QDeadlineTimer deadlineTimer)
{
    if (!std::isfinite(volume) || volume < 0 || !std::isfinite(maximum))
        return ReplyCode::Failed;
    const int slot = slotOf(device);
    return d->run(deadlineTimer, [&](pa_usec_t deadline) {
        const int status = d->writeCurrent(device, session, deadline, [&](const State &state, Change &change, bool &stale) {
            // A level the object read on this device is what the new one
            // was reckoned from: the server must hold it still.
            stale = session.m_read[slot] && session.m_readIndex[slot] == state.index
                && !PulseAudioVolume::sameLevel(PulseAudioVolume::level(state.volume), session.m_readLevel[slot]);
            if (stale)
                return false;
            change.isVolume = true;
            change.volume = PulseAudioVolume::limited(state.volume, volume, maximum);
            return pa_cvolume_compatible_with_channel_map(&change.volume, &state.channelMap) != 0;
        });
        // The level is the object's own from now on.
        if (status == ReplyCode::Ok)
            session.m_read[slot] = false;
        return status;
    });
}

int PulseAudioContext::mute(Device device, bool &muted, Session &session, QDeadlineTimer deadlineTimer)
{
    return d->run(deadlineTimer, [&](pa_usec_t deadline) {
        const State *state = nullptr;
        const int status = d->current(device, session, deadline, state);
        if (status == ReplyCode::Ok)
            muted = state->muted;
        return status;
    });
}

int PulseAudioContext::setMute(Device device, bool muted, Session &session, QDeadlineTimer deadlineTimer)
{
    return d->run(deadlineTimer, [&](pa_usec_t deadline) {
        return d->writeCurrent(device, session, deadline, [muted](const State &, Change &change, bool &) {
            change.muted = muted;
            return true;
        });
    });
}

int PulseAudioContext::keptVolume(Device device, double &volume)
{
    State state;
    const int status = d->devices.kept(device, state);
    if (status == ReplyCode::Ok)
        volume = PulseAudioVolume::level(state.volume);
    return status;
}

int PulseAudioContext::keptMute(Device device, bool &muted)
{
    State state;
    const int status = d->devices.kept(device, state);
    if (status == ReplyCode::Ok)
        muted = state.muted;
    return status;
}
