#include "WorkerThreadHost.h"

#include "IService.h"
#include "IServicePlugin.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <chrono>
#include <memory>

WorkerThreadHost::WorkerThreadHost(IServicePlugin *servicePlugin)
    : plugin(servicePlugin)
{
    hosted = plugin->createService(QStringLiteral("controlCenter"));
    worker.start();
    if (hosted)
        hosted->moveToThread(&worker);
}

WorkerThreadHost::~WorkerThreadHost()
{
    worker.quit();
    worker.wait();
    if (hosted)
        plugin->releaseService(hosted);
}

std::future<WorkerThreadHost::Answer> WorkerThreadHost::post(const QString &request, int replyRequests)
{
    auto promise = std::make_shared<std::promise<Answer>>();
    std::future<Answer> answer = promise->get_future();
    IService *target = hosted;
    QMetaObject::invokeMethod(
            hosted,
            [target, request, replyRequests, promise]() {
                Answer result;
                result.result = target->service(request);
                for (int i = 0; i < replyRequests; ++i)
                    result.replyAddress = target->getServiceReply();
                result.reply = *result.replyAddress;
                promise->set_value(result);
            },
            Qt::QueuedConnection);
    return answer;
}

WorkerThreadHost::Answer WorkerThreadHost::ask(const QString &request, int replyRequests)
{
    std::future<Answer> answer = post(request, replyRequests);
    return await(answer);
}

WorkerThreadHost::Answer WorkerThreadHost::await(std::future<Answer> &answer)
{
    while (answer.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return answer.get();
}
