// SPDX-License-Identifier: MIT
#pragma once

#include "PulseServer.h"

#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/thread-mainloop.h>
#include <pulse/volume.h>

#include <string>

// Another program using the sound server: a libpulse client of its own with
// an open connection, so that its changes come right before the ones under
// test (pactl takes a connection per change). Each call waits for the
// server's answer, except sendVolume(), which lets a flood of changes be on
// its way at once.
class PulseClient
{
public:
    explicit PulseClient(const char *name = "test-other-program");
    ~PulseClient();
    PulseClient(const PulseClient &) = delete;
    PulseClient &operator=(const PulseClient &) = delete;

    bool isReady() const;

    // The default device's mute state and its channels, all to `level`
    // (1.0 = 100 %); true once the server has accepted the change.
    bool setMute(PulseServer::Device device, bool muted);
    bool setVolume(PulseServer::Device device, double level);

    // Sends the same change as setVolume() without waiting for its answer;
    // false if it could not be sent.
    bool sendVolume(PulseServer::Device device, double level);
    // Waits until at most `count` of the changes sent are unanswered.
    void waitForAnswers(int count);

    // The name of the default output the server tells this connection of.
    std::string defaultSinkName();

private:
    bool wait(pa_operation *operation);
    pa_operation *changeVolume(PulseServer::Device device, double level, pa_context_success_cb_t answered);

    static void wake(pa_context *context, void *userdata);
    static void answered(pa_context *context, int success, void *userdata);
    static void sentAnswered(pa_context *context, int success, void *userdata);
    static void serverAnswered(pa_context *context, const pa_server_info *info, void *userdata);

    pa_threaded_mainloop *m_loop = nullptr;
    pa_context *m_context = nullptr;
    bool m_ready = false;
    bool m_accepted = false;
    int m_unanswered = 0;
    std::string m_defaultSink;
};
