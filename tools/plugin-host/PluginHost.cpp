// SPDX-License-Identifier: MIT
#include "PluginHost.h"

#include "BuildTree.h"
#include "IService.h"
#include "IServicePlugin.h"
#include "PluginHostLog.h"
#include "Reply.h"
#include "ReplyLine.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QThread>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWidget>

#include <future>
#include <memory>

#include <pthread.h>

PluginHost::PluginHost(const Options &options)
    : options(options)
{
    // The root object is deleted at unload() while the application lives;
    // the library itself stays mapped, as anything it registered with Qt
    // may still be referenced until the process ends.
    loader.setLoadHints(QLibrary::PreventUnloadHint);
}

PluginHost::~PluginHost()
{
    card.reset();
    unload();
}

QString PluginHost::defaultPluginPath()
{
    const QString built = BuildTree::read(QStringLiteral("plugin-host")).value(QStringLiteral("plugin"));
    if (!built.isEmpty() && QFileInfo::exists(built))
        return built;

    const QString installedNearHost =
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(PLUGIN_HOST_INSTALLED_PLUGIN_RELATIVE));
    if (QFileInfo::exists(installedNearHost))
        return QDir::cleanPath(installedNearHost);
    return QStringLiteral(PLUGIN_HOST_INSTALLED_PLUGIN);
}

bool PluginHost::load(const QString &path, QString &error)
{
    // A path given on the command line is taken relative to the working
    // directory, not searched for in Qt's library paths.
    loader.setFileName(QFileInfo::exists(path) ? QFileInfo(path).absoluteFilePath() : path);
    QObject *root = loader.instance();
    if (!root) {
        error = QStringLiteral("cannot load the plug-in %1: %2").arg(path, loader.errorString());
        return false;
    }
    plugin = qobject_cast<IServicePlugin *>(root);
    if (!plugin) {
        error = QStringLiteral("%1 is not a service plug-in (no interface %2)").arg(path, QStringLiteral(IServicePlugin_iid));
        unload();
        return false;
    }

    plugin->init();
    const QStringList names = plugin->getSupportService();
    if (!names.isEmpty())
        service = plugin->createService(names.first());
    if (!service) {
        error = QStringLiteral("the plug-in %1 offers no service").arg(path);
        unload();
        return false;
    }

    // As the assistant does: the service is made here and then handed to a
    // thread of its own.
    if (plugin->needRunInDifferentThread() && !options.sameThread) {
        std::promise<QThread *> started;
        worker = std::thread([this, &started] {
            pthread_setname_np(pthread_self(), "plugin-host svc");
            QThread::currentThread()->setObjectName(QStringLiteral("plugin-host service"));
            QEventLoop loop;
            workerLoop = &loop;
            started.set_value(QThread::currentThread());
            loop.exec();
        });
        service->moveToThread(started.get_future().get());
    }
    return true;
}

bool PluginHost::usesWorkerThread() const
{
    return worker.joinable();
}

QByteArray PluginHost::handle(const QString &request)
{
    card.reset();
    ++requestNumber;
    int result = 0;
    Reply reply;
    IService *target = service;
    auto serve = [target, &request, &result, &reply]() {
        result = target->service(request);
        reply = *target->getServiceReply();
    };
    if (worker.joinable()) {
        // The GUI thread keeps its event loop running meanwhile: that is
        // where the plug-in builds its card widgets.
        QEventLoop loop;
        QMetaObject::invokeMethod(
                service,
                [&serve, &loop]() {
                    serve();
                    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
                },
                Qt::QueuedConnection);
        loop.exec();
    } else {
        serve();
    }
    // A card belongs to the host once it is in the reply.
    card.reset(ReplyLine::cardFrame(reply));
    return ReplyLine::format(result, reply);
}

void PluginHost::presentCard()
{
    if (!card || (options.cardPngDirectory.isEmpty() && !options.showCards)) {
        card.reset();
        return;
    }

    // Placed in a container, as the assistant's window would hold it; the
    // container gives it the palette and a background.
    auto container = std::make_unique<QWidget>();
    container->setAutoFillBackground(true);
    container->setWindowTitle(QStringLiteral("plugin-host: card %1").arg(requestNumber));
    auto *layout = new QVBoxLayout(container.get());
    layout->addWidget(card.release());

    if (options.showCards)
        container->setAttribute(Qt::WA_QuitOnClose, false);
    if (!options.cardPngDirectory.isEmpty()) {
        // Shown (off the screen unless it is to be shown anyway) before it is
        // drawn: rows of a hidden card have not settled on their sizes yet,
        // and a picture taken then cuts the card's bottom off. The posted
        // layout requests are handled and the size taken again once they
        // have been.
        if (!options.showCards)
            container->setAttribute(Qt::WA_DontShowOnScreen, true);
        container->ensurePolished();
        container->show();
        container->adjustSize();
        QCoreApplication::processEvents();
        container->adjustSize();
        const QString path = QDir(options.cardPngDirectory).filePath(QStringLiteral("%1.png").arg(requestNumber));
        // Only a new file or a regular one is written: a device or a FIFO
        // named like a picture is left alone.
        const QFileInfo existing(path);
        if (existing.exists() && !existing.isFile())
            qCCritical(lcPluginHost).noquote() << "plugin-host: not saving the card to " + path + ", which is no regular file";
        else if (!container->grab().save(path))
            qCCritical(lcPluginHost).noquote() << "plugin-host: cannot save the card to " + path;
    }
    if (options.showCards) {
        container->show();
        while (container->isVisible())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

void PluginHost::unload()
{
    // The service is released once its thread has ended.
    if (worker.joinable()) {
        QMetaObject::invokeMethod(workerLoop, &QEventLoop::quit, Qt::QueuedConnection);
        worker.join();
        workerLoop = nullptr;
    }
    if (plugin) {
        if (service)
            plugin->releaseService(service);
        plugin->uninit();
    }
    service = nullptr;
    plugin = nullptr;
    if (loader.isLoaded())
        loader.unload();
}
