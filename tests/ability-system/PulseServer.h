// SPDX-License-Identifier: MIT
#pragma once

#include "TestDaemon.h"

#include <QList>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <memory>

// A sound server of the test's own, with a null output and a null input, on
// a private runtime directory: a PulseAudio daemon, or PipeWire with its
// PulseAudio server and WirePlumber on a private session bus when
// VESTRA_TEST_SOUND_SERVER is "pipewire". Clients reach either through the
// PulseAudio protocol.
class PulseServer
{
public:
    enum class Device {
        Sink,
        Source,
    };

    PulseServer();
    ~PulseServer();

    bool isPipeWire() const;
    // "PulseAudio" or "PipeWire", for messages.
    QString name() const;

    // Points the PulseAudio clients of this process (and the programs it
    // starts) at the private runtime directory.
    void useInThisProcess() const;
    // Starts the server with its devices and waits until pactl gets an answer.
    bool start();
    void stop();
    // Ends the server at once, as a crash would.
    void kill();
    // Freezes and thaws the process the clients talk to.
    void pause();
    void resume();

    // Takes the input away (the default input becomes the output's monitor)
    // and brings it back.
    bool removeSource();
    bool restoreSource();

    // Runs pactl against the daemon; `ok` tells whether it succeeded.
    QByteArray pactl(const QStringList &arguments, bool *ok = nullptr) const;
    // The raw channel volumes and the mute flag of the default device, read
    // by pactl.
    QList<uint> channelVolumes(Device device) const;
    bool isMuted(Device device) const;

    QString configDirectory() const;
    // The environment in which programs reach this daemon.
    QProcessEnvironment environment() const;

private:
    bool startPulseAudio();
    bool startPipeWire();
    bool waitUntilAnswering(const TestDaemon &daemon);
    bool loadSource();
    std::unique_ptr<TestDaemon> startDaemon(const QString &program, const QStringList &arguments,
                                            const QProcessEnvironment &environment);

    bool m_pipeWire = false;
    QTemporaryDir m_home;
    std::unique_ptr<TestDaemon> m_daemon; // the one clients talk to
    // PipeWire's other processes, started before m_daemon.
    std::unique_ptr<TestDaemon> m_sessionBus;
    std::unique_ptr<TestDaemon> m_pipewire;
    std::unique_ptr<TestDaemon> m_wireplumber;
    QString m_sessionBusAddress;
    QString m_sourceModule;
};
