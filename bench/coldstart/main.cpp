// One cold start, timed in a fresh process: loads a plug-in with
// QPluginLoader and, for the control-center plug-in, goes on as a host does
// up to the first reply. Prints the nanoseconds taken.
//
//   cc-coldstart PLUGIN load       load it and create its root object
//   cc-coldstart PLUGIN firstreply also init, createService and one QUERY
#include "IService.h"
#include "IServicePlugin.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QElapsedTimer>
#include <QPluginLoader>

#include <cstdio>

namespace {
void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}
}

int main(int argc, char *argv[])
{
    // The host exists before any plug-in is loaded.
    QApplication application(argc, argv);
    if (argc != 3)
        return 2;
    qInstallMessageHandler(quiet);
    const QString path = QString::fromLocal8Bit(argv[1]);
    const bool firstReply = qstrcmp(argv[2], "firstreply") == 0;
    const QString request = QStringLiteral(
        R"({"intent":{"semantic":[{"intent":"QUERY","slots":[{"name":"object","value":"cpu","normValue":"CPU"}]}]}})");

    // A host has its own window up before it loads plug-ins: the style, the
    // fonts and the icon engines are already in place.
    {
        QWidget window;
        auto *label = new QLabel(QStringLiteral("助手"), &window);
        label->setPixmap(QIcon(QStringLiteral(":/qt-project.org/styles/commonstyle/images/standardbutton-ok-16.png")).pixmap(16));
        new QLabel(QStringLiteral("assistant"), &window);
        window.ensurePolished();
        label->ensurePolished();
        window.grab();
    }

    QElapsedTimer timer;
    timer.start();
    QPluginLoader loader(path);
    QObject *root = loader.instance();
    if (!root)
        return 3;
    if (firstReply) {
        IServicePlugin *plugin = qobject_cast<IServicePlugin *>(root);
        if (!plugin)
            return 4;
        plugin->init();
        IService *service = plugin->createService(QStringLiteral("controlCenter"));
        if (!service || service->service(request) != 0 || !service->getServiceReply())
            return 5;
    }
    const qint64 elapsed = timer.nsecsElapsed();
    std::printf("%lld\n", static_cast<long long>(elapsed));
    return 0;
}
