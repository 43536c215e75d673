// SPDX-License-Identifier: MIT
#include "FakeCardService.h"

#include <QCheckBox>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

namespace {
// Message types written into the reply: in the host's output, 3 shows as a text reply and 11 as a
// card reply.
const int textReply = 3;
const int cardReply = 11;
}

QString FakeCardService::serviceName()
{
    return QStringLiteral("fakeCards");
}

ServicePriority FakeCardService::servicePriority()
{
    return ServicePriority(10);
}

bool FakeCardService::canHandle(const QString &name)
{
    return name == serviceName();
}

int FakeCardService::service(const QString &request)
{
    const QStringList words = request.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString command = words.value(0);
    // Cleared first, so a reply to "destroyed" or to an unknown command carries no widget left
    // over from an earlier "card" request.
    reply.widget = nullptr;
    if (command == QLatin1String("card")) {
        reply.update(0, QStringLiteral("card"), cardReply);
        reply.widget = createFrame(words.value(1), words.value(2));
    } else if (command == QLatin1String("stray")) {
        // reset deletes the frame from the previous "stray" request, so at most one stray frame is
        // alive. The service keeps ownership of it, which is why the host's count of destroyed
        // frames stays 0 for it.
        strayFrame.reset(createFrame(QStringLiteral("slider"), QStringLiteral("stray")));
        reply.update(0, QStringLiteral("stray"), textReply);
        reply.widget = strayFrame.get();
    } else if (command == QLatin1String("destroyed")) {
        reply.update(0, QString::number(destroyedFrames), textReply);
    } else {
        // An unknown command gets result -1 in the reply as well as the -1 return value, so the
        // host prints code -1 with the text "unknown".
        reply.update(-1, QStringLiteral("unknown"), textReply);
        return -1;
    }
    return 0;
}

Reply *FakeCardService::getServiceReply()
{
    return &reply;
}

QWidget *FakeCardService::createFrame(const QString &cardType, const QString &pageMapId)
{
    auto *frame = new QWidget;
    auto *layout = new QVBoxLayout(frame);
    layout->addWidget(new QLabel(QStringLiteral("Fake card title")));
    layout->addSpacing(10);
    if (cardType == QLatin1String("slider"))
        layout->addWidget(new QSlider(Qt::Horizontal));
    else if (cardType == QLatin1String("check"))
        layout->addWidget(new QCheckBox(QStringLiteral("Switch")));
    if (!pageMapId.isEmpty())
        frame->setProperty("pageMapId", pageMapId);
    // Counts every frame that is deleted, whoever deletes it. The "destroyed" request reports this
    // count, so the tests can see whether the host freed each card frame. Because this is the
    // context object, the connection ends when the service is deleted.
    connect(frame, &QObject::destroyed, this, [this] { ++destroyedFrames; });
    return frame;
}
