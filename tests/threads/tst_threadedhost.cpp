// SPDX-License-Identifier: MIT
#include "CCSetIntent.h"
#include "ControlCenterPlugin.h"
#include "CardHostProxy.h"
#include "IService.h"
#include "SimulatedControlCenter.h"
#include "WorkerThreadHost.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QSet>
#include <QVBoxLayout>
#include <QtTest>

#include <future>
#include <memory>

namespace {

QString setRequest(const QString &object)
{
    return QStringLiteral(R"({"intent":{"semantic":[{"intent":"SET","slots":[{"name":"object","value":"%1","normValue":"%1"}]}]}})")
        .arg(object);
}

const QString cpuQuery = QStringLiteral(
        R"({"intent":{"semantic":[{"intent":"QUERY","slots":[{"name":"object","value":"CPU","normValue":"CPU"}]}]}})");

// The class name of the card inside a frame, empty when there is none.
QString cardIn(const QWidget *frame)
{
    static const QSet<QString> cards{"ControlCenterSpeakerWidget", "ccMicrophoneWidget",
                                     "ControlCenterDsBrightnessWidget", "ControlCenterWifiWidget",
                                     "ControlCenterBluetoothWidget", "ControlCenterPowerSaverWidget"};
    for (const QWidget *child : frame->findChildren<QWidget *>()) {
        if (cards.contains(QString::fromLatin1(child->metaObject()->className())))
            return QString::fromLatin1(child->metaObject()->className());
    }
    return QString();
}

int topLevelFrames()
{
    int frames = 0;
    for (const QWidget *widget : QApplication::topLevelWidgets())
        frames += widget->inherits("ControlCenterPluginSetWidget") ? 1 : 0;
    return frames;
}

} // namespace

// The plug-in asks for a thread of its own; this host gives it one, as the
// assistant does, while the GUI thread runs its event loop (or is busy).
class TestThreadedHost : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cardsBuiltOnTheGuiThread_data();
    void cardsBuiltOnTheGuiThread();
    void busyGuiThreadGetsTextReply();
    void servicesOnTwoWorkers();
    void cleanupTestCase();

private:
    std::unique_ptr<ControlCenterPlugin> plugin;
};

void TestThreadedHost::initTestCase()
{
    CCSetIntent::settleDelayMicroseconds = 0;
    plugin = std::make_unique<ControlCenterPlugin>();
    QVERIFY(plugin->needRunInDifferentThread());
    QCOMPARE(plugin->init(), 0);

    // The first widgets of a process load fonts, style sheets and icons,
    // which a sanitizer build makes slow; the bound on the hop is about a
    // responsive GUI thread, so that cost is paid here, on the GUI thread.
    IService *warmUp = plugin->createService(QStringLiteral("controlCenter"));
    for (const char *object : {"volume", "inputvolume", "brightness", "WIFI", "bluetooth", "ECO PRO"}) {
        warmUp->service(setRequest(QString::fromLatin1(object)));
        delete warmUp->getServiceReply()->widget;
    }
    plugin->releaseService(warmUp);
}

void TestThreadedHost::init()
{
    SimulatedControlCenter::resetProcessState();
    QCOMPARE(topLevelFrames(), 0);
}

void TestThreadedHost::cardsBuiltOnTheGuiThread_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("card");

    QTest::newRow("volume") << "volume" << "ControlCenterSpeakerWidget";
    QTest::newRow("inputvolume") << "inputvolume" << "ccMicrophoneWidget";
    QTest::newRow("brightness") << "brightness" << "ControlCenterDsBrightnessWidget";
    QTest::newRow("WIFI") << "WIFI" << "ControlCenterWifiWidget";
    QTest::newRow("bluetooth") << "bluetooth" << "ControlCenterBluetoothWidget";
    QTest::newRow("ECO PRO") << "ECO PRO" << "ControlCenterPowerSaverWidget";
}

void TestThreadedHost::cardsBuiltOnTheGuiThread()
{
    QFETCH(QString, object);
    QFETCH(QString, card);

    WorkerThreadHost host(plugin.get());
    QVERIFY(host.service());
    QCOMPARE(host.service()->thread(), host.thread());

    // The reply is asked for three times: one frame for the request.
    const WorkerThreadHost::Answer answer = host.ask(setRequest(object), 3);
    QCOMPARE(answer.result, 0);
    QCOMPARE(answer.reply.code.toInt(), 0);
    QCOMPARE(answer.reply.messageType, 11);
    std::unique_ptr<QWidget> frame(answer.reply.widget);
    QVERIFY(frame);
    QCOMPARE(topLevelFrames(), 1);
    QCOMPARE(frame->thread(), QApplication::instance()->thread());
    QCOMPARE(cardIn(frame.get()), card);
    QCOMPARE(frame->property("pageMapId").toString(), QStringLiteral("/controlCenter/ModulePageMapping/") + object);

    // Shown and painted on the GUI thread, in a container as a host holds it.
    QWidget container;
    auto *layout = new QVBoxLayout(&container);
    layout->addWidget(frame.get());
    container.show();
    QVERIFY(QTest::qWaitForWindowExposed(&container));
    const QImage picture = container.grab().toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); y += 3) {
        for (int x = 0; x < picture.width(); x += 3)
            colours.insert(picture.pixel(x, y));
    }
    QVERIFY2(colours.size() > 2, "the card was drawn");
    layout->removeWidget(frame.get());
    frame->setParent(nullptr);
    frame.reset();
    QCOMPARE(topLevelFrames(), 0);

    // The next request drops the card it handed out.
    const WorkerThreadHost::Answer query = host.ask(cpuQuery);
    QCOMPARE(query.reply.messageType, 3);
    QCOMPARE(query.reply.widget, nullptr);
}

// A host that keeps its GUI thread busy while the service works gets the
// text reply within the card host's bound, and no card turns up later.
void TestThreadedHost::busyGuiThreadGetsTextReply()
{
    WorkerThreadHost host(plugin.get());
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^The GUI thread did not build the card within 500 ms"));

    QElapsedTimer clock;
    clock.start();
    std::future<WorkerThreadHost::Answer> pending = host.post(setRequest("volume"));
    // Blocked without running the event loop.
    QCOMPARE(pending.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    const qint64 waited = clock.elapsed();
    const WorkerThreadHost::Answer answer = pending.get();
    QVERIFY2(waited >= CardHostProxy::cardBuildTimeoutMs, qPrintable(QString::number(waited)));
    QCOMPARE(answer.result, 0);
    QCOMPARE(answer.reply.code.toInt(), 0);
    QCOMPARE(answer.reply.messageType, 3);
    QCOMPARE(answer.reply.widget, nullptr);

    // The late job finds nobody waiting and builds nothing.
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCOMPARE(topLevelFrames(), 0);

    // With the event loop running again, cards come back.
    const WorkerThreadHost::Answer next = host.ask(setRequest("WIFI"));
    QCOMPARE(next.reply.messageType, 11);
    std::unique_ptr<QWidget> frame(next.reply.widget);
    QCOMPARE(cardIn(frame.get()), QStringLiteral("ControlCenterWifiWidget"));
}

// Two services, each on a worker of its own, answering at the same time:
// each reply carries the card of its own request, or none.
void TestThreadedHost::servicesOnTwoWorkers()
{
    WorkerThreadHost first(plugin.get());
    WorkerThreadHost second(plugin.get());
    struct Round
    {
        QString firstRequest;
        QString firstCard;
        QString secondRequest;
        QString secondCard;
    };
    const QVector<Round> rounds{
        {setRequest("WIFI"), "ControlCenterWifiWidget", setRequest("volume"), "ControlCenterSpeakerWidget"},
        {setRequest("brightness"), "ControlCenterDsBrightnessWidget", cpuQuery, QString()},
        {cpuQuery, QString(), setRequest("bluetooth"), "ControlCenterBluetoothWidget"},
        {setRequest("inputvolume"), "ccMicrophoneWidget", setRequest("ECO PRO"), "ControlCenterPowerSaverWidget"},
    };
    for (int repeat = 0; repeat < 5; ++repeat) {
        for (const Round &round : rounds) {
            std::future<WorkerThreadHost::Answer> a = first.post(round.firstRequest, 2);
            std::future<WorkerThreadHost::Answer> b = second.post(round.secondRequest, 2);
            const WorkerThreadHost::Answer firstAnswer = WorkerThreadHost::await(a);
            const WorkerThreadHost::Answer secondAnswer = WorkerThreadHost::await(b);
            std::unique_ptr<QWidget> firstFrame(firstAnswer.reply.widget);
            std::unique_ptr<QWidget> secondFrame(secondAnswer.reply.widget);
            QCOMPARE(firstFrame ? cardIn(firstFrame.get()) : QString(), round.firstCard);
            QCOMPARE(secondFrame ? cardIn(secondFrame.get()) : QString(), round.secondCard);
            QCOMPARE(firstAnswer.reply.messageType, round.firstCard.isEmpty() ? 3 : 11);
            QCOMPARE(secondAnswer.reply.messageType, round.secondCard.isEmpty() ? 3 : 11);
        }
    }
    QCOMPARE(topLevelFrames(), 0);
}

void TestThreadedHost::cleanupTestCase()
{
    plugin.reset();
}

QTEST_MAIN(TestThreadedHost)
#include "tst_threadedhost.moc"
