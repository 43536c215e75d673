// SPDX-License-Identifier: MIT
#pragma once

#include "SoundDevice.h"

#include <QDeadlineTimer>
#include <QtGlobal>

#include <functional>
#include <memory>

// The operations on the sound server's default output (speaker) and input
// (microphone) that the ability objects use: levels and mute states read
// and changed, and what is kept of them read without waiting.
//
// The connection (PulseAudioConnection) is made on first use and kept; what
// is known of the default devices (PulseAudioDefaultDevices) follows the
// server's events. An ability object asks the server itself the first time
// it uses a device (one round trip, which also shows that the server
// answers and that every change made before by another client is known);
// after that its reads are answered from the kept state, unless the server
// told of a change since that was not read (nobody listened, see
// PulseAudioDefaultDevices): then it asks again. A change and the
// read that shows whether it held go to the server together (it answers in
// order): the change is reported done only once the server shows it. A
// level set by an object that read the level before is a step from that
// level: it is made only if the server still holds that level when the
// change is sent (no other change of ours comes between, operations running
// one at a time), and reported done only if no other program's change came
// between it and the read that shows it. Every operation waits for the
// server (and for another thread's operation before it) at most until the
// deadline it is given. Operations may be called from any thread; they run
// one at a time. The kept-state reads (keptVolume, keptMute) never wait.
class PulseAudioContext
{
public:
    using Device = SoundDevice;

    // What one ability object has learnt: on which connection the server
    // last answered it about each device. Used by one thread at a time, like
    // the object that holds it.
    class Session
    {
    private:
        friend class PulseAudioContext;
        quint64 m_connection[2] = {0, 0};
        // The level each device had when this object last read it, and on
        // which device (none after a change of the object's own).
        bool m_read[2] = {false, false};
        quint32 m_readIndex[2] = {0, 0};
        double m_readLevel[2] = {0, 0};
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
    // (so that it can always be turned down, step by step). After a read of
    // the level by the same object, ReplyCode::Failed when the device has
    // another level since (the new one was meant as a step from the one read).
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
