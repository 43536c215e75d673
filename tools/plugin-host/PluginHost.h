// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QPluginLoader>
#include <QString>

#include <memory>
#include <thread>

class IService;
class IServicePlugin;
class QEventLoop;
class QWidget;

// Loads a service plug-in and hands it requests the way the assistant does:
// cast by interface identifier, init(), createService() on the first listed
// service, then service() and getServiceReply() per request.
//
// Threads: the plug-in is loaded, initialised, asked for its service and
// released on the GUI thread (the one that owns the QApplication), which
// also saves, shows and deletes the cards. When the plug-in asks for a
// thread of its own (needRunInDifferentThread()), the service is moved to a
// worker thread and service() and getServiceReply() run there while the GUI
// thread runs its event loop; with sameThread they run on the GUI thread.
// The worker is joined before the plug-in is released: it has ended
// entirely, its thread-local data destroyed, when the host goes on.
class PluginHost
{
public:
    struct Options {
        // Each card is saved there as <n>.png, n counting requests from 1.
        QString cardPngDirectory;
        // Each card is shown in a window until the window is closed.
        bool showCards = false;
        // Calls service() and getServiceReply() on the GUI thread even when
        // the plug-in asks for a thread of its own.
        bool sameThread = false;
    };

    explicit PluginHost(const Options &options);
    // Releases the service, calls uninit() and unloads the plug-in.
    ~PluginHost();

    PluginHost(const PluginHost &) = delete;
    PluginHost &operator=(const PluginHost &) = delete;

    // The plug-in built beside this host when it runs from the build tree,
    // else the installed one.
    static QString defaultPluginPath();

    // False with a message in `error` when the plug-in cannot be loaded, is no
    // service plug-in or offers no service.
    bool load(const QString &path, QString &error);

    // Handles one request and returns its reply line. The card of the reply,
    // if any, is kept until presentCard().
    QByteArray handle(const QString &request);
    // Saves or shows the card of the last request as asked, then deletes it.
    void presentCard();

    // True when requests run on the worker thread.
    bool usesWorkerThread() const;

private:
    void unload();

    Options options;
    QPluginLoader loader;
    IServicePlugin *plugin = nullptr;
    IService *service = nullptr;
    // A thread of the host's own running an event loop, not a QThread: Qt 5
    // starts its threads detached, and QThread::wait() returns while the
    // thread is still ending, which may then outlast main() and run beside
    // what the process does at its exit (the leak check of a sanitizer
    // build). This one is joined.
    std::thread worker;
    QEventLoop *workerLoop = nullptr;
    std::unique_ptr<QWidget> card;
    int requestNumber = 0;
};
