// SPDX-License-Identifier: MIT
// One cold start, timed in a fresh process: loads a plug-in with
// QPluginLoader and, for the control-center plug-in, goes on as a host does
// up to the first reply. Prints the nanoseconds taken and the process's
// resident size in KiB after that work.
//
//   cc-coldstart PLUGIN load        load it and create its root object
//   cc-coldstart PLUGIN firstreply  also init, createService and one QUERY
//                                   (on the backend the environment names)
//   cc-coldstart PLUGIN systemfirst the first reply on the simulated backend,
//                                   then times only the first QUERY on the
//                                   system backend (its module loaded then)
//   cc-coldstart PLUGIN systemagain as systemfirst, and times a second
//                                   system QUERY after the first
//   cc-coldstart PLUGIN firstcard   the first reply, then times only the first
//                                   SET with a card (the cards module opened)
//   cc-coldstart PLUGIN cardagain   as firstcard, and times a second one
//   cc-coldstart - none             loads nothing: the host alone
//   cc-coldstart PLUGIN phases [LIBRARY...]
//                                   loads each LIBRARY, then goes to the first
//                                   reply, and prints the milliseconds of each
//                                   step (for finding where the time goes)
#include "IService.h"
#include "IServicePlugin.h"
#include "Reply.h"
#include "ResidentSize.h"

#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QIcon>
#include <QLabel>
#include <QLibrary>
#include <QPluginLoader>

#include <cstdio>
#include <functional>

namespace {
void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

const QString cpuQuery = QStringLiteral(
    R"({"intent":{"semantic":[{"intent":"QUERY","slots":[{"name":"object","value":"cpu","normValue":"CPU"}]}]}})");

const QString wifiOff = QStringLiteral(
    R"({"intent":{"semantic":[{"intent":"SET","slots":[{"name":"object","value":"无线网络","normValue":"WIFI"},)"
    R"({"name":"insType","value":"关闭","normValue":"off"}]}]}})");

bool answer(IService *service, const QString &request = cpuQuery)
{
    return service->service(request) == 0 && service->getServiceReply();
}

// A SET whose reply carries a card; the card is deleted, as a host does.
bool answerWithCard(IService *service)
{
    if (!answer(service, wifiOff))
        return false;
    Reply *reply = service->getServiceReply();
    if (!reply->widget || reply->messageType != 11)
        return false;
    delete reply->widget;
    reply->widget = nullptr;
    return true;
}
// Times each step of a cold start on its own.
int phases(const QString &path, const QStringList &libraries)
{
    QElapsedTimer timer;
    timer.start();
    qint64 last = 0;
    const auto lap = [&timer, &last](const QString &what) {
        const qint64 now = timer.nsecsElapsed();
        std::printf("%-40s %.3f ms\n", qPrintable(what), (now - last) / 1e6);
        last = now;
    };
    for (const QString &library : libraries) {
        QLibrary loaded(library);
        if (!loaded.load())
            return 7;
        lap(QStringLiteral("load ") + library.section(QLatin1Char('/'), -1));
    }
    QLibrary module(path);
    if (!module.load())
        return 3;
    lap(QStringLiteral("load the plug-in (and what it links)"));
    QPluginLoader loader(path);
    IServicePlugin *plugin = qobject_cast<IServicePlugin *>(loader.instance());
    if (!plugin)
        return 4;
    lap(QStringLiteral("root object"));
    plugin->init();
    lap(QStringLiteral("init"));
    IService *service = plugin->createService(QStringLiteral("controlCenter"));
    if (!service)
        return 5;
    lap(QStringLiteral("createService"));
    if (!answer(service))
        return 5;
    lap(QStringLiteral("first QUERY and its reply"));
    return 0;
}
} // namespace

int main(int argc, char *argv[])
{
    // The host exists before any plug-in is loaded.
    QApplication application(argc, argv);
    if (argc < 3 || (argc > 3 && qstrcmp(argv[2], "phases") != 0))
        return 2;
    qInstallMessageHandler(quiet);
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QByteArray mode = argv[2];
    const bool system = mode == "systemfirst" || mode == "systemagain";
    if (system)
        qputenv("VESTRA_ABILITY_BACKEND", "simulated");

    // A host has its own window up and has written to its log before it
    // loads plug-ins: the style, the fonts, the icon engines and the log's
    // text stream are already in place.
    qInfo().noquote() << QStringLiteral("host up, loading") << path;
    {
        QWidget window;
        auto *label = new QLabel(QStringLiteral("助手"), &window);
        label->setPixmap(QIcon(QStringLiteral(":/qt-project.org/styles/commonstyle/images/standardbutton-ok-16.png")).pixmap(16));
        new QLabel(QStringLiteral("assistant"), &window);
        window.ensurePolished();
        label->ensurePolished();
        window.grab();
    }
    if (mode == "none") {
        std::printf("0 %lld\n", static_cast<long long>(residentKiB(QStringLiteral("/proc/self/status"))));
        return 0;
    }

    if (mode == "phases")
        return phases(path, QCoreApplication::arguments().mid(3));

    QElapsedTimer timer;
    timer.start();
    QPluginLoader loader(path);
    QObject *root = loader.instance();
    if (!root)
        return 3;
    if (mode != "load") {
        IServicePlugin *plugin = qobject_cast<IServicePlugin *>(root);
        if (!plugin)
            return 4;
        plugin->init();
        IService *service = plugin->createService(QStringLiteral("controlCenter"));
        if (!service || !answer(service))
            return 5;
        // Times one use of `request`: the first, or (`again`) the second.
        const auto timeUse = [&timer](bool again, const std::function<bool()> &request) {
            if (again && !request())
                return false;
            timer.restart();
            return request();
        };
        if ((mode == "firstcard" || mode == "cardagain")
            && !timeUse(mode == "cardagain", [service] { return answerWithCard(service); }))
            return 8;
        if (system) {
            qputenv("VESTRA_ABILITY_BACKEND", "system");
            if (!timeUse(mode == "systemagain", [service] { return answer(service); }))
                return 6;
        }
    }
    const qint64 elapsed = timer.nsecsElapsed();
    std::printf("%lld %lld\n", static_cast<long long>(elapsed),
                static_cast<long long>(residentKiB(QStringLiteral("/proc/self/status"))));
    return 0;
}
