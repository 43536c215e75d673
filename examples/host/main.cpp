// SPDX-License-Identifier: MIT
// example-host: the smallest host of a Vestra voice-assistant service
// plug-in. It loads the control-center plug-in, sends it one request on the
// service's own thread and shows the reply, with its card, on the GUI thread.
//
//   example-host [PLUGIN] [REQUEST]
//
// PLUGIN defaults to the control-center plug-in in the plug-in folder the
// package names (VestraAiassistantPlugin_PLUGIN_DIR, pkg-config's plugindir);
// REQUEST to "raise the volume". Run it with VESTRA_ABILITY_BACKEND=simulated
// to leave the desktop's settings alone. On a platform without windows
// (QT_QPA_PLATFORM=offscreen or minimal) it prints the reply and ends; else
// it ends when its window is closed.

#include <IService.h>
#include <IServicePlugin.h>
#include <Reply.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPluginLoader>
#include <QThread>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>

namespace {

// The request the assistant sends for "把音量调高" (raise the volume): the
// intent SET with the slots object = volume and insType = increase.
const char defaultRequest[] = R"({"intent":{"semantic":[{"intent":"SET","slots":[)"
                              R"({"name":"object","value":"音量","normValue":"volume"},)"
                              R"({"name":"insType","value":"调高","normValue":"increase"}]}]}})";

const int cardMessage = 11;

void print(const QString &line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// Runs on the GUI thread: shows what the service answered. A card in the
// reply belongs to the host: it goes into the window, which deletes it.
void showReply(QWidget &window, int result, const Reply &reply)
{
    print(QStringLiteral("result: %1").arg(result));
    print(QStringLiteral("code: %1").arg(reply.code.toInt()));
    print(QStringLiteral("displayText: %1").arg(reply.displayText.toString()));
    print(QStringLiteral("ttsText: %1").arg(reply.ttsText.toString()));
    print(QStringLiteral("messageType: %1").arg(reply.messageType));

    auto *layout = new QVBoxLayout(&window);
    if (result == -20 || result == -100) {
        // The service did not handle the request: the reply still holds the
        // previous request's answer, which is no answer to this one.
        print(QStringLiteral("not handled: the reply is left as it was"));
        layout->addWidget(new QLabel(QStringLiteral("not handled: the reply is left as it was")));
    } else {
        layout->addWidget(new QLabel(reply.displayText.toString()));
        if (reply.messageType == cardMessage && reply.widget) {
            print(QStringLiteral("card: %1").arg(QString::fromLatin1(reply.widget->metaObject()->className())));
            layout->addWidget(reply.widget);
        }
    }
    window.show();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const QString pluginPath = arguments.value(1, QDir(QStringLiteral(PLUGIN_DIR)).filePath(QStringLiteral("libcontrol-center-plugin.so")));
    const QString request = arguments.value(2, QString::fromUtf8(defaultRequest));

    // 1. Load the library and take its root object by the interface
    //    identifier "com.vestra.quorvel.aiassistant.3".
    QPluginLoader loader(pluginPath);
    IServicePlugin *plugin = qobject_cast<IServicePlugin *>(loader.instance());
    if (!plugin) {
        std::fprintf(stderr, "example-host: %s is no service plug-in: %s\n", qPrintable(pluginPath),
                     qPrintable(loader.errorString()));
        return 2;
    }

    // 2. init() before the first request (the plug-in reads its
    //    configuration there), then the service it offers.
    plugin->init();
    const QStringList names = plugin->getSupportService();
    IService *service = names.isEmpty() ? nullptr : plugin->createService(names.first());
    if (!service) {
        std::fprintf(stderr, "example-host: the plug-in offers no service\n");
        plugin->uninit();
        return 2;
    }

    // 3. The service gets a thread of its own when the plug-in asks for one.
    //    Requests can block it (each SET request pauses 200 ms); the GUI
    //    thread never waits for them and keeps its event loop running, in
    //    which the plug-in builds the card widgets.
    QThread serviceThread;
    if (plugin->needRunInDifferentThread()) {
        serviceThread.start();
        service->moveToThread(&serviceThread);
    }

    QWidget window;
    window.setWindowTitle(QStringLiteral("example-host"));
    const QString platform = QGuiApplication::platformName();
    const bool windowless = platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");

    // 4. One request: service() and getServiceReply() on the service's
    //    thread, one after the other. The Reply is copied there (the pointer
    //    stays valid only until the next request) and shown on the GUI thread.
    //    Queued, so that it runs once the event loop does.
    QMetaObject::invokeMethod(service, [service, request, &window, windowless]() {
        const int result = service->service(request);
        const Reply reply = *service->getServiceReply();
        QMetaObject::invokeMethod(qApp, [&window, result, reply, windowless]() {
            showReply(window, result, reply);
            if (windowless)
                QCoreApplication::quit();
        });
    }, Qt::QueuedConnection);
    const int status = app.exec();

    // 5. Stop the service's thread, release the service, end the plug-in.
    serviceThread.quit();
    serviceThread.wait();
    plugin->releaseService(service);
    plugin->uninit();
    return status;
}
