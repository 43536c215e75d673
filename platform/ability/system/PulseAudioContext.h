// SPDX-License-Identifier: MIT
#pragma once

#include <QDeadlineTimer>
#include <QtGlobal>

#include <functional>
#include <memory>

// The process's one connection to the sound server (PulseAudio, or the
// PulseAudio server of PipeWire).
//
// The connection is made on first use and served by a main loop thread of
// its own. It follows the server's sink, source and server events and keeps
// what it knows of the current default output (speaker) and input
// (microphone): name, channel map, channel volumes and mute state. Events
// only mark a device to be read again: one description is asked for at a
// time per device, and events that come meanwhile fold into one more.
//
// When the server goes away (a crash, a restart) and somebody listens, the
// connection is made again in the background, first after 100 ms, then at
// doubling intervals of at most a second, until the server answers; a
// connected server costs no wake-up.
//
// An ability object asks the server itself the first time it uses a device
// (one round trip, which also shows that the server answers and that every
// change made before by another client is known); after that its reads are
// answered from the kept state. A change is written, then read back: it is
// reported done only once the server shows it. Every operation waits for
// the server (and for another thread's operation before it) at most until
// the deadline it is given. Operations may be called from any thread; they
// run one at a time. The kept-state reads (keptVolume, keptMute) never wait.
class PulseAudioContext
{
public:
    enum class Device {
        Speaker,
        Microphone,
    };

    // What one ability object has learnt: on which connection the server
    // last answered it about each device. Used by one thread at a time, like
    // the object that holds it.
    class Session
    {
    private:
        friend class PulseAudioContext;
        quint64 m_connection[2] = {0, 0};
    };

    static PulseAudioContext &instance();
    ~PulseAudioContext();

    PulseAudioContext(const PulseAudioContext &) = delete;
    PulseAudioContext &operator=(const PulseAudioContext &) = delete;

    // Each returns 0 on success, ReplyCode::Unavailable when no server
    // answered in time, ReplyCode::NoDevice when there is no such default
    // device (a monitor of an output is no microphone) and ReplyCode::Failed
    // when the server refused.

    // The average of the channel volumes, 1.0 being the normal volume; within
    // one step of the server's scale it is the nearest whole 0.01 %, so a
    // level set is read back exactly.
    int volume(Device device, double &volume, Session &session, QDeadlineTimer deadline);
    // Scales all channels so that their average becomes `volume`, keeping
    // the balance between them. `maximum` is the device's limit: the average
    // is kept at it and no channel goes above it, except that a device
    // another program put above the limit may stay as loud as it is now
    // (so that it can always be turned down, step by step).
    int setVolume(Device device, double volume, double maximum, Session &session, QDeadlineTimer deadline);
    int mute(Device device, bool &muted, Session &session, QDeadlineTimer deadline);
    int setMute(Device device, bool muted, Session &session, QDeadlineTimer deadline);

    // What the connection keeps, without asking the server or waiting for
    // it (nor for another thread's operation): for a card on the GUI thread.
    // ReplyCode::Unavailable while there is no connection or no answer
    // about the current default device yet; a connection is then started in
    // the background, and listeners are told when the state is known.
    int keptVolume(Device device, double &volume);
    int keptMute(Device device, bool &muted);

    // Told on the sound server's loop thread whenever what the server says
    // of a default device differs from what listeners were last told: another
    // default device, its volume or mute state, the device or the server
    // gone. A listener must return quickly and must not call the context.
    using Listener = std::function<void(Device device)>;
    // Returns a key for removeListener(). Starts connecting to the server,
    // without waiting, when there is no connection yet.
    int addListener(Listener listener);
    void removeListener(int key);

private:
    PulseAudioContext();

    class Private;
    std::unique_ptr<Private> d;
};
