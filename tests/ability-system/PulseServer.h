#pragma once

#include "TestDaemon.h"

#include <QList>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <memory>

// A PulseAudio daemon of the test's own, with a null output and a null
// input, on a private runtime directory.
class PulseServer
{
public:
    enum class Device {
        Sink,
        Source,
    };

    PulseServer();

    // Points the PulseAudio clients of this process (and the programs it
    // starts) at the private runtime directory.
    void useInThisProcess() const;
    // Starts the daemon and waits until pactl gets an answer.
    bool start();
    void stop();
    void kill();
    void pause();
    void resume();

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
    QTemporaryDir m_home;
    std::unique_ptr<TestDaemon> m_daemon;
};
