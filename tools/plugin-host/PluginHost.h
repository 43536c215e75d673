#pragma once

#include <QByteArray>
#include <QPluginLoader>
#include <QString>

#include <memory>

class IService;
class IServicePlugin;
class QWidget;

// Loads a service plug-in and hands it requests the way the assistant does:
// cast by interface identifier, init(), createService() on the first listed
// service, then service() and getServiceReply() per request. Everything runs
// on the thread that owns the QApplication.
class PluginHost
{
public:
    struct Options {
        // Each card is saved there as <n>.png, n counting requests from 1.
        QString cardPngDirectory;
        // Each card is shown in a window until the window is closed.
        bool showCards = false;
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

private:
    void unload();

    Options options;
    QPluginLoader loader;
    IServicePlugin *plugin = nullptr;
    IService *service = nullptr;
    std::unique_ptr<QWidget> card;
    int requestNumber = 0;
};
