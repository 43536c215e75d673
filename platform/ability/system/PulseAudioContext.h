#pragma once

#include <QDeadlineTimer>

#include <memory>

// The process's one connection to the sound server (PulseAudio, or the
// PulseAudio server of PipeWire).
//
// The connection is made on first use, served by a main loop thread of its
// own and made again when the server has gone away (for example after a
// restart). Every operation works on the current default output (speaker) or
// input (microphone) and waits for the server (and for another thread's
// operation before it) at most until the deadline it is given. Operations may
// be called from any thread; they run one at a time.
class PulseAudioContext
{
public:
    enum class Device {
        Speaker,
        Microphone,
    };

    static PulseAudioContext &instance();
    ~PulseAudioContext();

    PulseAudioContext(const PulseAudioContext &) = delete;
    PulseAudioContext &operator=(const PulseAudioContext &) = delete;

    // Each returns 0 on success, SystemStatus::Unavailable when no server
    // answered in time, SystemStatus::NoDevice when there is no such default
    // device (a monitor of an output is no microphone) and SystemStatus::Failed
    // when the server refused.

    // The average of the channel volumes, 1.0 being the normal volume; within
    // one step of the server's scale it is the nearest whole 0.01 %, so a
    // level set is read back exactly.
    int volume(Device device, double &volume, QDeadlineTimer deadline);
    // Scales all channels so that their average becomes `volume`, keeping
    // the balance between them; a channel that would exceed `maximum` is
    // kept at it.
    int setVolume(Device device, double volume, double maximum, QDeadlineTimer deadline);
    int mute(Device device, bool &muted, QDeadlineTimer deadline);
    int setMute(Device device, bool muted, QDeadlineTimer deadline);

private:
    PulseAudioContext();

    class Private;
    std::unique_ptr<Private> d;
};
