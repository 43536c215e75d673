// SPDX-License-Identifier: MIT
#include "CCQueryIntent.h"
#include "CCSetIntent.h"
#include "ControlCenterIntentFactory.h"
#include "ControlCenterService.h"
#include "ControlCenterSignal.h"

#include <QtTest>
#include <QWidget>

#include <memory>
#include <vector>

namespace {

// A handler that records what it was given and answers as told.
class FakeIntent : public QObject, public IReplyableIntent
{
    Q_OBJECT
    Q_INTERFACES(IReplyableIntent)
public:
    // These are static because the factory creates handlers itself, so each test steers and
    // observes them through class-wide state.
    static int status;
    // This counts live handlers, so results() can check that the service deletes each handler it
    // created.
    static int alive;
    static QStringList seen;
    // When not empty, action() leaves this card type on the shared relay, which is how a real
    // handler asks for a card.
    static QString cardType;

    FakeIntent() { ++alive; }
    ~FakeIntent() override { --alive; }

    int action(const CloudIntent &intent) override
    {
        seen << intent.intent;
        // Every fake handler answers with its status as the code, fixed shown and spoken texts,
        // and message type 3.
        reply.update(status, QStringLiteral("shown"), QStringLiteral("spoken"), 3);
        if (!cardType.isEmpty())
            ControlCenterSignal::getInstance()->actionType = cardType;
        return status;
    }
};
int FakeIntent::status = 0;
int FakeIntent::alive = 0;
QStringList FakeIntent::seen;
QString FakeIntent::cardType;

// Wraps comma-separated intent objects in the request envelope; an empty argument gives an empty
// semantic array.
QString request(const QString &intents)
{
    return QString(R"({"intent":{"semantic":[%1]}})").arg(intents);
}

} // namespace

class TestService : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void replyDefaults();
    void replyUpdate();
    void results_data();
    void results();
    void unparsableKeepsPreviousReply();
    void noFactory();
    void onlyFirstIntentHandled();
    void cardRelay();
    void previousCardForgotten();
    void cardsOfInterleavedServices();
    void names();
    void factoryTable();

private:
    // One factory serves every test function, so the fake handlers are registered only once.
    DynamicRegisterIntentFactory factory;
};

void TestService::init()
{
    // init() runs before each test function, so the shared static state is reset here and one test
    // cannot leak into another.
    FakeIntent::status = 0;
    FakeIntent::seen.clear();
    FakeIntent::cardType.clear();
    // This guard avoids registering the same names a second time on later runs of init().
    if (factory.creators.isEmpty()) {
        factory.registerIntent<FakeIntent>(QStringLiteral("FAKE"));
        factory.registerIntent<FakeIntent>(QStringLiteral("OTHER"));
    }
}

void TestService::replyDefaults()
{
    // A default Reply has code -1 stored as an int, invalid rather than empty texts, no widget,
    // message type 0 and flag true.
    const Reply reply;
    QCOMPARE(reply.code.userType(), int(QMetaType::Int));
    QCOMPARE(reply.code.toInt(), -1);
    QVERIFY(!reply.displayText.isValid());
    QVERIFY(!reply.ttsText.isValid());
    QCOMPARE(reply.widget, nullptr);
    QCOMPARE(reply.messageType, 0);
    QCOMPARE(reply.flag, true);
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    // Reply must be registered under the name "Reply" so that string-based calls such as
    // invokeMethod with Q_ARG can find it; the lookup function differs between Qt 5 and Qt 6.
    QCOMPARE(QMetaType::fromName("Reply").id(), qMetaTypeId<Reply>());
#else
    QCOMPARE(QMetaType::type("Reply"), qMetaTypeId<Reply>());
#endif
}

void TestService::replyUpdate()
{
    QWidget card;
    Reply reply;
    reply.widget = &card;
    reply.flag = false;
    // The three-argument update writes code, both texts from one string and the message type, and
    // leaves widget and flag alone.
    reply.update(5, QStringLiteral("text"), 3);
    QCOMPARE(reply.code, QVariant(5));
    QCOMPARE(reply.displayText, QVariant(QStringLiteral("text")));
    QCOMPARE(reply.ttsText, QVariant(QStringLiteral("text")));
    QCOMPARE(reply.messageType, 3);
    QCOMPARE(reply.widget, &card);
    QCOMPARE(reply.flag, false);

    // The four-argument form keeps the shown text and the spoken text separate, and the spoken one
    // may carry pronunciation marks.
    reply.update(0, QStringLiteral("调高"), QStringLiteral("调[=tiao2]高"), 11);
    QCOMPARE(reply.displayText.toString(), QStringLiteral("调高"));
    QCOMPARE(reply.ttsText.toString(), QStringLiteral("调[=tiao2]高"));
    QCOMPARE(reply.messageType, 11);

    FakeIntent intent;
    // The qualified call reaches the base handleReply, which returns the status it was given
    // unchanged.
    QCOMPARE(static_cast<IReplyableIntent &>(intent).IReplyableIntent::handleReply(-5, CloudIntent()), -5);
    intent.updateReply(reply);
    QCOMPARE(intent.getReply()->ttsText, reply.ttsText);
    QCOMPARE(intent.getReply()->widget, &card);
}

void TestService::results_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tts");

    QTest::newRow("handled") << request(R"({"intent":"FAKE","slots":[]})") << 0 << 0 << 0 << "shown" << "spoken";
    // The service reports only dispatch success (0); the handler's own outcome, -10602, arrives in
    // the reply code.
    QTest::newRow("handler outcome travels in code")
        << request(R"({"intent":"FAKE","slots":[]})") << -10602 << 0 << -10602 << "shown" << "spoken";
    // -24 is passed through as the result, and the handler's texts are replaced with a fixed
    // message.
    QTest::newRow("not understood") << request(R"({"intent":"FAKE","slots":[]})") << -24 << -24 << -24
                                    << "对不起，暂不支持该说法。" << "对不起，暂不支持该说法。";
    // An unregistered name gives -21 and a fixed message; the matching below is case-sensitive.
    QTest::newRow("unknown intent") << request(R"({"intent":"FOO","slots":[]})") << 0 << -21 << -21
                                    << "对不起，暂不支持该功能。" << "对不起，暂不支持该功能。";
    QTest::newRow("intent name case-sensitive") << request(R"({"intent":"fake","slots":[]})") << 0 << -21 << -21
                                                << "对不起，暂不支持该功能。" << "对不起，暂不支持该功能。";
    // No intent at all also gives -21, but without the "Unsupport this intent" line, which is why
    // that expectation skips this row.
    QTest::newRow("empty semantic array") << request(QString()) << 0 << -21 << -21 << "对不起，暂不支持该功能。"
                                          << "对不起，暂不支持该功能。";
}

void TestService::results()
{
    QFETCH(QString, request);
    QFETCH(int, status);
    QFETCH(int, result);
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(QString, tts);

    FakeIntent::status = status;
    ControlCenterService service("controlCenter", &factory, ServicePriority(10));
    if (result == -21 && QTest::currentDataTag() != QByteArray("empty semantic array"))
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Unsupport this intent: "));
    if (result != 0)
        QTest::ignoreMessage(QtCriticalMsg, QString("Handle specify intent failed: %1").arg(result).toUtf8().constData());
    QCOMPARE(service.service(request), result);
    Reply *reply = service.getServiceReply();
    QCOMPARE(reply->code, QVariant(code));
    QCOMPARE(reply->displayText.toString(), text);
    QCOMPARE(reply->ttsText.toString(), tts);
    // Message type 3 holds in every row, including those whose texts were replaced.
    QCOMPARE(reply->messageType, 3);
    // Zero live handlers after service() returns means the handler was deleted, and the
    // unknown-intent rows never created one.
    QCOMPARE(FakeIntent::alive, 0);
}

void TestService::unparsableKeepsPreviousReply()
{
    ControlCenterService service("controlCenter", &factory, ServicePriority(10));
    const QString garbage = "not json";
    QTest::ignoreMessage(QtDebugMsg, "Can not parse semantic, root name must be: semantic");
    // The service logs this prefix with the raw request appended directly, with no separator.
    QTest::ignoreMessage(QtDebugMsg, QString("Parse the semantic json error:" + garbage).toUtf8().constData());
    QCOMPARE(service.service(garbage), -100);
    // A request that cannot be parsed returns -100 and leaves the reply at its defaults.
    QCOMPARE(service.getServiceReply()->code, QVariant(-1));
    QVERIFY(!service.getServiceReply()->displayText.isValid());

    FakeIntent::status = 7;
    QCOMPARE(service.service(request(R"({"intent":"FAKE","slots":[]})")), 0);
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Parse"));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Parse"));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Parse"));
    // The missing "slots" key produces the two intent-parse lines plus the service's "Parse the
    // semantic json error:" line, hence three patterns.
    QCOMPARE(service.service(request(R"({"intent":"FAKE"})")), -100);
    // The failed request leaves the previous reply's code 7 and texts in place.
    QCOMPARE(service.getServiceReply()->code, QVariant(7));
    QCOMPARE(service.getServiceReply()->displayText.toString(), QStringLiteral("shown"));
}

void TestService::noFactory()
{
    ControlCenterService service("controlCenter", nullptr, ServicePriority(10));
    QTest::ignoreMessage(QtCriticalMsg, "This service cannot do anything.");
    // Without a factory the service returns -20 before parsing any handler and leaves the reply
    // untouched.
    QCOMPARE(service.service(request(R"({"intent":"FAKE","slots":[]})")), -20);
    QCOMPARE(service.getServiceReply()->code, QVariant(-1));
}

void TestService::onlyFirstIntentHandled()
{
    ControlCenterService service("controlCenter", &factory, ServicePriority(10));
    // Only the first intent is dispatched, so only OTHER is seen even though FAKE is also
    // registered.
    QCOMPARE(service.service(request(R"({"intent":"OTHER","slots":[]},{"intent":"FAKE","slots":[]})")), 0);
    QCOMPARE(FakeIntent::seen, QStringList{"OTHER"});

    // A malformed later intent fails the whole request before any handler runs.
    FakeIntent::seen.clear();
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Parse"));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Parse"));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Parse"));
    QCOMPARE(service.service(request(R"({"intent":"OTHER","slots":[]},{"intent":"FAKE"})")), -100);
    QVERIFY(FakeIntent::seen.isEmpty());
}

void TestService::cardRelay()
{
    ControlCenterSignal *relay = ControlCenterSignal::getInstance();
    QCOMPARE(relay, ControlCenterSignal::getInstance());
    ControlCenterService service("controlCenter", &factory, ServicePriority(10));

    QWidget card;
    QStringList received;
    // A direct connection runs the lambda inside the emitting call on this thread, so widget and
    // messageType are set before that call returns.
    auto connection = connect(relay, &ControlCenterSignal::actionSignalType, this,
                              [&](QString type, QString page, Reply *reply) {
                                  received << type << page;
                                  reply->widget = &card;
                                  reply->messageType = 11;
                              },
                              Qt::DirectConnection);

    // No card wished: nothing is emitted.
    QCOMPARE(service.service(request(R"({"intent":"FAKE","slots":[]})")), 0);
    QCOMPARE(service.getServiceReply()->widget, nullptr);
    QVERIFY(received.isEmpty());

    // A wish left by the handler reaches the receiver inside getServiceReply().
    FakeIntent::cardType = "volume";
    // The receiver still gets an empty page id, so a value left on the relay before the request is
    // not passed on.
    relay->actionPageMapId = "stale";
    QCOMPARE(service.service(request(R"({"intent":"FAKE","slots":[]})")), 0);
    Reply *reply = service.getServiceReply();
    // The emission happens in getServiceReply(), not in service(), which is why received is
    // checked only after the reply is fetched.
    QCOMPARE(received, (QStringList{"volume", QString()}));
    QCOMPARE(reply->widget, &card);
    QCOMPARE(reply->messageType, 11);

    // A request that never reaches a card-making handler does not bring the card back.
    received.clear();
    FakeIntent::cardType.clear();
    QCOMPARE(service.service(request(R"({"intent":"FAKE","slots":[]})")), 0);
    QCOMPARE(service.getServiceReply()->widget, nullptr);
    QVERIFY(received.isEmpty());
    disconnect(connection);
}

void TestService::previousCardForgotten()
{
    ControlCenterService service("controlCenter", &factory, ServicePriority(10));
    QCOMPARE(service.service(request(R"({"intent":"FAKE","slots":[]})")), 0);
    QWidget card;
    // The reply pointer stays valid across service() calls, so the same object can be watched as
    // it changes.
    Reply *reply = service.getServiceReply();
    reply->widget = &card;
    reply->messageType = 11;

    // Even an unparsable request drops the handed-out card but keeps the texts.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Can not parse"));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Parse the semantic json error:"));
    QCOMPARE(service.service("{"), -100);
    // The widget is cleared and the message type goes back to 3, so a card handed out earlier is
    // not shown again with the next answer.
    QCOMPARE(reply->widget, nullptr);
    QCOMPARE(reply->messageType, 3);
    QCOMPARE(reply->displayText.toString(), QStringLiteral("shown"));
}

void TestService::cardsOfInterleavedServices()
{
    ControlCenterSignal *relay = ControlCenterSignal::getInstance();
    ControlCenterService first("controlCenter", &factory, ServicePriority(10));
    ControlCenterService second("controlCenter", &factory, ServicePriority(10));

    // Each emission stands for a new card: a fresh widget per call.
    std::vector<std::unique_ptr<QWidget>> built;
    QStringList received;
    auto connection = connect(relay, &ControlCenterSignal::actionSignalType, this,
                              [&](QString type, QString, Reply *reply) {
                                  received << type;
                                  built.push_back(std::make_unique<QWidget>());
                                  reply->widget = built.back().get();
                                  reply->messageType = 11;
                              },
                              Qt::DirectConnection);

    // The first service asks for a card, the second answers a request without
    // one before the first collects its reply: each gets what its own request made.
    FakeIntent::cardType = "volume";
    QCOMPARE(first.service(request(R"({"intent":"FAKE","slots":[]})")), 0);
    FakeIntent::cardType.clear();
    QCOMPARE(second.service(request(R"({"intent":"OTHER","slots":[]})")), 0);
    // The second service neither emits nor takes the first one's pending card, so each card wish
    // belongs to the service whose request made it.
    QCOMPARE(second.getServiceReply()->widget, nullptr);
    QCOMPARE(second.getServiceReply()->messageType, 3);
    QVERIFY(received.isEmpty());
    Reply *firstReply = first.getServiceReply();
    QCOMPARE(received, QStringList{"volume"});
    QCOMPARE(firstReply->widget, built.front().get());

    // Asking again for the same reply builds nothing new.
    QWidget *card = firstReply->widget;
    // Repeated calls return the same Reply and emit no further signal, so received stays at one
    // entry.
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(first.getServiceReply(), firstReply);
        QCOMPARE(firstReply->widget, card);
        QCOMPARE(firstReply->messageType, 11);
    }
    QCOMPARE(received.size(), 1);

    // The other way round: the second's card is not taken by the first.
    FakeIntent::cardType = "WIFI";
    QCOMPARE(second.service(request(R"({"intent":"FAKE","slots":[]})")), 0);
    FakeIntent::cardType.clear();
    // A service with no wish of its own neither gets the other service's card nor causes an
    // emission.
    QCOMPARE(first.service(request(R"({"intent":"FAKE","slots":[]})")), 0);
    QCOMPARE(first.getServiceReply()->widget, nullptr);
    QCOMPARE(received.size(), 1);
    QWidget *secondCard = second.getServiceReply()->widget;
    QCOMPARE(received, (QStringList{"volume", "WIFI"}));
    // The WIFI card is the last widget built, created only when the second service's reply was
    // fetched.
    QCOMPARE(secondCard, built.back().get());
    disconnect(connection);
}

void TestService::names()
{
    ControlCenterService service("controlCenter", &factory, ServicePriority(10));
    QCOMPARE(service.serviceName(), QStringLiteral("controlCenter"));
    QCOMPARE(int(service.servicePriority()), 10);
    // canHandle needs an exact, case-sensitive match of the service name; an empty name never
    // matches.
    QVERIFY(service.canHandle("controlCenter"));
    QVERIFY(!service.canHandle("ControlCenter"));
    QVERIFY(!service.canHandle(QString()));
}

void TestService::factoryTable()
{
    ControlCenterIntentFactory *table = ControlCenterIntentFactory::instance();
    QCOMPARE(table, ControlCenterIntentFactory::instance());
    QVERIFY(qobject_cast<IIntentFactory *>(table));
    // The shared table registers exactly these three names, in this order as returned by keys().
    QCOMPARE(table->creators.keys(), (QStringList{"ADD", "QUERY", "SET"}));

    // Each createIntent() returns a new handler that the caller owns, hence unique_ptr and the
    // inequality check.
    std::unique_ptr<IBusinessIntent> first(table->createIntent("SET"));
    std::unique_ptr<IBusinessIntent> second(table->createIntent("SET"));
    QVERIFY(first && second && first != second);
    QVERIFY(dynamic_cast<CCSetIntent *>(first.get()));
    std::unique_ptr<IBusinessIntent> query(table->createIntent("QUERY"));
    std::unique_ptr<IBusinessIntent> add(table->createIntent("ADD"));
    QVERIFY(dynamic_cast<CCQueryIntent *>(query.get()));
    // ADD is served by the same handler type as QUERY.
    QVERIFY(dynamic_cast<CCQueryIntent *>(add.get()));
    QCOMPARE(table->createIntent("set"), nullptr);
    QCOMPARE(table->createIntent(QString()), nullptr);

    // Registering a name that already exists returns false and keeps the original creator.
    QVERIFY(!table->registerIntent("SET", []() -> IBusinessIntent * { return nullptr; }));
    std::unique_ptr<IBusinessIntent> still(table->createIntent("SET"));
    QVERIFY(dynamic_cast<CCSetIntent *>(still.get()));

    DynamicRegisterIntentFactory empty;
    // An empty std::function is accepted at registration, and calling it later in createIntent()
    // throws std::bad_function_call.
    QVERIFY(empty.registerIntent("EMPTY", DynamicRegisterIntentFactory::Creator()));
    QVERIFY_EXCEPTION_THROWN(empty.createIntent("EMPTY"), std::bad_function_call);
}

QTEST_MAIN(TestService)
#include "tst_service.moc"
