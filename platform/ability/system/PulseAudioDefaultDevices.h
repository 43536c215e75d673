// SPDX-License-Identifier: MIT
#pragma once

#include "PulseAudioConnection.h"
#include "ReplyCodes.h"
#include "SoundDevice.h"

#include <pulse/channelmap.h>
#include <pulse/introspect.h>
#include <pulse/volume.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>

// What the sound server last told about its default output (speaker) and
// input (microphone), kept current by the connection's events, and the
// listeners told whenever that changes.
//
// Events only mark a device to be read again: one description is asked for
// at a time per device, and events that come meanwhile fold into one more.
// A change of the device's level or mute state is read in the background
// only while somebody listens; with nobody listening it marks the kept
// state out of date (`stale`), and the next operation asks for a
// description itself (a read nobody waits for would only hold up the
// server's answers to the next operation). A listener added meanwhile has
// the device read for it.
// Operations ask for a description of their own with read(); every answer,
// theirs or one asked for because of events, updates the kept state in the
// order the server gives them. A copy of the state is published under a
// lock of its own, so that kept() never waits for the loop (which may be
// busy with a flood of events).
class PulseAudioDefaultDevices : public PulseAudioConnection::Observer
{
public:
    struct State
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
        // The server told of a change of the device after the last answer
        // and nobody listened: no description was asked for. Operations
        // read the device before they use what is kept.
        bool stale = false;
    };

    // Told on the loop thread whenever what the server says of a default
    // device differs from what listeners were last told. A listener must
    // return quickly and must not call the sound server's objects.
    using Listener = std::function<void(SoundDevice device)>;

    explicit PulseAudioDefaultDevices(PulseAudioConnection &connection);
    ~PulseAudioDefaultDevices() override;

    // With the loop locked, inside an operation: the kept state, and a
    // description of the default device asked for by the operation (to be
    // finished by the caller), answered after every change before it.
    const State &state(SoundDevice device) const { return m_devices[slotOf(device)]; }
    pa_operation *read(SoundDevice device);

    // A copy of the published state, without waiting; its status, or
    // ReplyCode::Unavailable while the state of the current default is
    // not known (a connection is then started in the background).
    int kept(SoundDevice device, State &copy);

    // Returns a key for removeListener(). Starts connecting to the server,
    // without waiting, when there is no connection yet.
    int addListener(Listener listener);
    void removeListener(int key);

    static int slotOf(SoundDevice device) { return device == SoundDevice::Speaker ? 0 : 1; }

private:
    // Which read an answer belongs to: one started by events (at most one
    // per device at a time) or one an operation waits for.
    struct ReadTag
    {
        PulseAudioDefaultDevices *self;
        int slot;
        bool background;
    };

    // What listeners were last told of each device.
    struct Told
    {
        bool valid = false;
        int status = 0;
        uint32_t index = PA_INVALID_INDEX;
        pa_cvolume volume{};
        bool muted = false;
    };

    void contextReset() override;
    void connectionReady() override;
    void connectionLost() override;
    void eventReceived(pa_subscription_event_type_t type, uint32_t index) override;
    bool wantsConnection() override;
    bool stillWanting() override;

    pa_operation *refresh(int slot, ReadTag *tag);
    // `defaultChanged`: what is kept may be about another device than the
    // default now, and is not to be used until the answer.
    void refreshInBackground(int slot, bool defaultChanged);
    template<typename Info>
    static void deviceRead(pa_context *context, const Info *info, int eol, void *userdata);
    void readDone(ReadTag &tag, int eol);
    void forget();
    // Somebody listens to what is kept (with the listeners' lock).
    bool listening();
    // Lets go of the operation's read of `slot`, if any.
    void dropPendingRead(int slot);
    // An operation's read of `slot` is on its way: its answer is given
    // after every event received before it.
    bool operationReading(int slot) const;
    void publish(int slot);
    // Tells the listeners of a device whose kept state differs from what
    // they were last told. Called on the loop thread.
    void tellListeners(int slot);

    PulseAudioConnection &m_connection;
    State m_devices[2];
    ReadTag m_backgroundReads[2] = {{this, 0, true}, {this, 1, true}};
    ReadTag m_operationReads[2] = {{this, 0, false}, {this, 1, false}};
    // The operation's read of each device, while it may still be on its way
    // (a reference of our own; cancelled when the operation gave up on it).
    pa_operation *m_pendingReads[2] = {nullptr, nullptr};
    Told m_told[2];

    std::mutex m_publishedMutex;
    State m_published[2];

    std::mutex m_listenersMutex;
    std::map<int, Listener> m_listeners;
    int m_nextListener = 1;
};
