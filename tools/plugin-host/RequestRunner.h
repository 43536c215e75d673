// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <memory>

class PluginHost;
class ReplySpeaker;

// Takes the host's inputs one by one: turns a sentence into a request when
// asked to, hands the request to the plug-in, prints the reply (a JSON line,
// or a readable block), saves or shows its card and speaks its text.
class RequestRunner
{
public:
    struct Options {
        // The inputs are Chinese sentences, not requests.
        bool sentences = false;
        // Print each request before its reply.
        bool showRequest = false;
        // Readable blocks instead of JSON lines.
        bool pretty = false;
        // Speak each reply's speech text.
        bool speak = false;
        // Where the host saves the cards, as it was told; empty: nowhere.
        QString cardPngDirectory;
    };

    RequestRunner(PluginHost &host, const Options &options);
    ~RequestRunner();

    RequestRunner(const RequestRunner &) = delete;
    RequestRunner &operator=(const RequestRunner &) = delete;

    // False when the input is a sentence that was not understood: then the
    // reason is on stderr and nothing went to the plug-in.
    bool run(const QString &input);

private:
    PluginHost &host;
    Options options;
    std::unique_ptr<ReplySpeaker> speaker;
    // Counts the requests handed to the plug-in, as the host numbers cards.
    int handled = 0;
};
