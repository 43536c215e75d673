// SPDX-License-Identifier: MIT
#include "CCSetIntent.h"
#include "CardFixture.h"
#include "ConfigManager.h"
#include "ControlCenterPlugin.h"
#include "ControlCenterPluginSetWidget.h"
#include "CardHostProxy.h"
#include "ControlCenterPluginWidget.h"
#include "ControlCenterSignal.h"
#include "Reply.h"
#include "WGuiApplicationHelper.h"
#include "WLabel.h"
#include "ControlCenterWifiWidget.h"

#include "ControlCenterAbility.h"

#include <QApplication>
#include <QLayout>
#include <QMetaProperty>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSpacerItem>
#include <QTest>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

using namespace CardFixture;

namespace {
// Page-map keys for the volume and WIFI cards. initTestCase maps them to "sound" and
// "network|wireless", and the click and key tests expect these to open showModule("sound") and
// showModulePage("network", "wireless").
const QString volumeKey = QStringLiteral("/controlCenter/ModulePageMapping/volume");
const QString wifiKey = QStringLiteral("/controlCenter/ModulePageMapping/WIFI");

// Returns a parentless frame owned by the caller, already set up for the given action type and
// page key, so it is deleted when the pointer leaves scope at the end of a test.
std::unique_ptr<ControlCenterPluginSetWidget> makeFrame(const QString &type, const QString &key)
{
    auto frame = std::make_unique<ControlCenterPluginSetWidget>();
    frame->actionInit(type, key);
    return frame;
}

// Names the card class a frame holds, or an empty string when it holds none. Item 0 of the frame's
// layout is the title row and item 1 a spacer, so a third item, if any, is the card; itemAt
// returns null past the end, which makes a two-item layout give the empty string.
QString cardClass(ControlCenterPluginSetWidget *frame)
{
    QLayoutItem *item = frame->layout()->itemAt(2);
    if (!item || !item->widget())
        return QString();
    // className is the most-derived class known to the meta-object system, so a card shows as
    // "ControlCenterWifiWidget" and not as a base class, which is what the data tables compare
    // against.
    return QString::fromLatin1(item->widget()->metaObject()->className());
}

// Asks the relay for a card on a worker thread while this (the GUI) thread
// runs its event loop, as a host that runs the service on its own thread.
Reply askOnWorker(const QString &type, const QString &key)
{
    Reply reply;
    // 3 marks a reply that still carries text; the tests expect the handler to change it to 11
    // when it attaches a frame, and to leave it at 3 otherwise.
    reply.messageType = 3;
    std::atomic<bool> returned{false};
    // The lambda captures reply and the flag by reference; both outlive the thread because it is
    // joined before the function returns.
    std::thread worker([&]() {
        Q_EMIT ControlCenterSignal::getInstance()->actionSignalType(type, key, &reply);
        returned = true;
    });
    // A plain join would block the GUI thread, and a card built there could not be made; spinning
    // the event loop in slices of at most 5 ms lets queued work for the GUI thread run until the
    // worker's emit has returned.
    while (!returned)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    worker.join();
    return reply;
}

// A frame inside a container, as a host shows it, with another widget to
// take focus from.
struct HostWindow {
    QWidget window;
    // Focus target for the rows of keysOpenPage that need the frame unfocused.
    QPushButton *before;
    ControlCenterPluginSetWidget *frame;

    HostWindow(const QString &type, const QString &key)
    {
        // The layout is parented to the window and reparents both widgets to it, so the window
        // deletes them when a HostWindow goes out of scope.
        auto *layout = new QVBoxLayout(&window);
        before = new QPushButton(QStringLiteral("before"));
        layout->addWidget(before);
        frame = new ControlCenterPluginSetWidget;
        frame->actionInit(type, key);
        layout->addWidget(frame);
        // Gives the frame room for the points clickOpensPage clicks; that test checks each point
        // lies inside the frame.
        window.resize(380, 200);
    }
};
} // namespace

// Each private slot runs as a test function; init and cleanup wrap every row of every data-driven
// test.
class TestCardFrame : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void cardByActionType_data();
    void cardByActionType();
    void pageKeyIsReadOnly();
    void titleIconIsNeverEmpty();

    void hostPutsFramesIntoReplies();
    void pluginCreatesTheCardHost();
    void cardsFromAnotherThread();
    void slowCardStillArrives();

    void clickOpensPage_data();
    void clickOpensPage();
    void keysOpenPage_data();
    void keysOpenPage();

private:
    // Number of live ControlCenterAbility objects when a row starts; cleanup fails the row if it
    // ends with a different number, so a card or request that leaks an ability is caught.
    int liveAtStart = 0;
};

void TestCardFrame::initTestCase()
{
    // Frames made here directly open their pages as the plug-in's do.
    ControlCenterPluginSetWidget::setPageOpener(&CCSetIntent::showControlCenterModulePage);
    // "sound" names a module alone and "network|wireless" a module and a page; the expected calls
    // in the click and key tests follow from these two entries.
    ConfigManager::instance()->entries.insert(volumeKey, QStringLiteral("sound"));
    ConfigManager::instance()->entries.insert(wifiKey, QStringLiteral("network|wireless"));
}

void TestCardFrame::init()
{
    // Each row starts under the light palette, whatever an earlier row set.
    Wtk::WGuiApplicationHelper::instance()->setPaletteType(Wtk::WGuiApplicationHelper::LightType);
    // Called before every row with nothing overridden; the click and key rows then compare calls()
    // against only the calls their own row makes.
    useState();
    liveAtStart = ControlCenterAbility::liveObjects();
}

void TestCardFrame::cleanup()
{
    QCOMPARE(ControlCenterAbility::liveObjects(), liveAtStart);
}

// Rows map action types to the card class expected in the frame. Several types share a card,
// matching is case-sensitive ("wifi" gives nothing, "WIFI" the Wi-Fi card), and an unknown or
// empty type still yields a frame, only without a card.
void TestCardFrame::cardByActionType_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("card");

    QTest::newRow("microphone") << "microphone" << "ccMicrophoneWidget";
    QTest::newRow("inputvolume") << "inputvolume" << "ccMicrophoneWidget";
    QTest::newRow("speaker") << "speaker" << "ControlCenterSpeakerWidget";
    QTest::newRow("volume") << "volume" << "ControlCenterSpeakerWidget";
    QTest::newRow("display") << "display" << "ControlCenterDsBrightnessWidget";
    QTest::newRow("brightness") << "brightness" << "ControlCenterDsBrightnessWidget";
    QTest::newRow("WIFI") << "WIFI" << "ControlCenterWifiWidget";
    QTest::newRow("bluetooth") << "bluetooth" << "ControlCenterBluetoothWidget";
    QTest::newRow("ECO PRO") << "ECO PRO" << "ControlCenterPowerSaverWidget";
    QTest::newRow("wifi in lower case has no card") << "wifi" << "";
    QTest::newRow("Wi-Fi has no card") << "Wi-Fi" << "";
    QTest::newRow("empty type has no card") << "" << "";
}

void TestCardFrame::cardByActionType()
{
    QFETCH(QString, type);
    QFETCH(QString, card);

    // The speaker card logs these two debug lines. Declaring them ignored keeps the log quiet and,
    // since QTest fails a test when an ignored message never arrives, also checks that both are
    // logged.
    if (card == QLatin1String("ControlCenterSpeakerWidget")) {
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^max volume:")));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^speaker volume:")));
    }
    // The key is the prefix plus the type, so the "volume" row uses volumeKey and the "WIFI" row
    // wifiKey.
    const auto frame = makeFrame(type, QStringLiteral("/controlCenter/ModulePageMapping/") + type);
    QLayout *layout = frame->layout();
    // Two items (title row and spacer) without a card, three with one.
    QCOMPARE(layout->count(), card.isEmpty() ? 2 : 3);
    QCOMPARE(layout->spacing(), 0);
    QCOMPARE(layout->contentsMargins(), QMargins(10, 10, 10, 10));
    QVERIFY(layout->itemAt(0)->widget());
    QCOMPARE(layout->itemAt(0)->widget()->parentWidget(), frame.get());
    QVERIFY(layout->itemAt(1)->spacerItem());
    // The spacer puts 10 pixels between the title row and the card, matching the 10-pixel margins
    // above.
    QCOMPARE(layout->itemAt(1)->spacerItem()->sizeHint().height(), 10);
    QCOMPARE(cardClass(frame.get()), card);
    if (!card.isEmpty())
        QCOMPARE(layout->itemAt(2)->widget()->parentWidget(), frame.get());
    QCOMPARE(frame->property("pageMapId").toString(), QStringLiteral("/controlCenter/ModulePageMapping/") + type);
    // TabFocus means a click does not focus the frame; only keyboard navigation does, which is how
    // keysOpenPage reaches it.
    QCOMPARE(frame->focusPolicy(), Qt::TabFocus);

    // Takes the second WLabel child as the title; titleIconIsNeverEmpty takes the first as the
    // icon. value returns null when there is no such child, which QVERIFY catches.
    auto *title = frame->findChildren<Wtk::WLabel *>().value(1);
    QVERIFY(title);
    QCOMPARE(title->text(), QStringLiteral("控制中心"));
    // How readable the title is, is measured in the rendered pictures of
    // tests/legibility.
}

void TestCardFrame::pageKeyIsReadOnly()
{
    const auto frame = makeFrame(QStringLiteral("WIFI"), wifiKey);
    const QMetaObject *meta = frame->metaObject();
    const QMetaProperty property = meta->property(meta->indexOfProperty("pageMapId"));
    QVERIFY(property.isValid());
    QVERIFY(property.isReadable());
    QVERIFY(!property.isWritable());
    // setProperty returns false for a declared property that is not writable and does not add a
    // dynamic property in its place, so reading pageMapId afterwards still gives the key from
    // actionInit.
    QVERIFY(!frame->setProperty("pageMapId", QStringLiteral("other")));
    QCOMPARE(frame->property("pageMapId").toString(), wifiKey);
}

void TestCardFrame::titleIconIsNeverEmpty()
{
    // The test machine has no icon theme with "preferences-system": the
    // frame falls back to the bundled picture.
    QIcon::setThemeName(QStringLiteral("no-such-theme"));
    // An unknown type and an empty key still give a frame with a title icon.
    const auto frame = makeFrame(QStringLiteral("bogus"), QString());
    auto *icon = frame->findChildren<Wtk::WLabel *>().value(0);
    QVERIFY(icon);
    const QPixmap pixmap = icon->pixmap(Qt::ReturnByValue);
    QVERIFY(!pixmap.isNull());
    // The fallback picture is expected at 16 by 16 pixels.
    QCOMPARE(pixmap.size(), QSize(16, 16));
}

void TestCardFrame::cardsFromAnotherThread()
{
    CardHostProxy host;
    // No card host exists until the first card is asked for.
    QVERIFY(!host.cardHost());

    // Asked on a worker while the GUI thread runs its event loop: the card
    // host and the frame are made on the GUI thread and the frame handed back.
    Reply reply = askOnWorker(QStringLiteral("WIFI"), wifiKey);
    std::unique_ptr<QWidget> frame(reply.widget);
    QVERIFY(frame);
    QCOMPARE(reply.messageType, 11);
    // Widgets must live on the GUI thread; a frame with any other thread affinity could not be
    // shown.
    QCOMPARE(frame->thread(), QCoreApplication::instance()->thread());
    QVERIFY(host.cardHost());
    QCOMPARE(host.cardHost()->thread(), QCoreApplication::instance()->thread());
    QCOMPARE(host.lastFrame(), frame.get());
    QVERIFY(frame->findChild<ControlCenterWifiWidget *>());
    // Deleting the frame here lets the later check of lastFrame show that the host forgets deleted
    // frames.
    frame.reset();

    // Asked while the GUI thread is blocked: past the bound the reply stays
    // a text reply, and the job that runs later builds nothing.
    Reply blocked;
    blocked.messageType = 3;
    QTest::ignoreMessage(QtCriticalMsg,
                         "The GUI thread did not build the card within 500 ms, the reply stays a text reply");
    // The GUI thread blocks in join and cannot run the job the emit queues for it, so the emit can
    // return only by giving up once the bound runs out.
    std::thread late([&blocked]() {
        Q_EMIT ControlCenterSignal::getInstance()->actionSignalType(QStringLiteral("volume"), volumeKey, &blocked);
    });
    late.join();
    QCOMPARE(blocked.widget, nullptr);
    QCOMPARE(blocked.messageType, 3);
    // Five turns of the event loop let the job queued during the blocked wait run now; it must
    // find the reply given up and build no frame.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QVERIFY(!host.lastFrame());
    const QWidgetList windows = QApplication::topLevelWidgets();
    QVERIFY(std::none_of(windows.cbegin(), windows.cend(),
                         [](const QWidget *widget) { return widget->inherits("ControlCenterPluginSetWidget"); }));
}

namespace {

// Makes the GUI thread slow at the first widget it sees being made, as a
// first card is on a loaded machine (the cards module opened, everything
// instrumented under a sanitizer).
class SlowWidgets : public QObject
{
public:
    // Filtering on the application sees events for every object, including those made on the GUI
    // thread for the card.
    explicit SlowWidgets(int delayMs) : delayMs(delayMs) { qApp->installEventFilter(this); }
    ~SlowWidgets() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // ChildAdded reaches a widget when an object is parented to it, which happens while a card
        // is being assembled; the first one sleeps on the thread delivering it, and zeroing
        // delayMs keeps every later one fast.
        if (delayMs > 0 && event->type() == QEvent::ChildAdded && watched->isWidgetType()) {
            QThread::msleep(static_cast<unsigned long>(delayMs));
            delayMs = 0;
        }
        // Returning false lets every event go on to its receiver unchanged.
        return false;
    }

private:
    int delayMs;
};

} // namespace

void TestCardFrame::slowCardStillArrives()
{
    CardHostProxy host;
    // Begun at once, but longer to build than the bound for beginning it.
    SlowWidgets slow(CardHostProxy::cardBuildTimeoutMs + 300);

    // The emit on the worker returns only once the GUI thread finishes the slow build, so the
    // reply must carry the frame even though building it took 300 ms past cardBuildTimeoutMs.
    Reply reply = askOnWorker(QStringLiteral("WIFI"), wifiKey);

    std::unique_ptr<QWidget> frame(reply.widget);
    QVERIFY2(frame, "the card being built was given up");
    QCOMPARE(reply.messageType, 11);
    QVERIFY(frame->findChild<ControlCenterWifiWidget *>());
}

void TestCardFrame::hostPutsFramesIntoReplies()
{
    CardHostProxy host;
    Reply first;
    Reply second;
    // Emitted on the GUI thread itself, so the frame is built directly, with no wait for another
    // thread.
    Q_EMIT ControlCenterSignal::getInstance()->actionSignalType(QStringLiteral("WIFI"), wifiKey, &first);
    // "nothing" has no card, but the frame is still made and keeps the volume key, as the check of
    // pageMapId below shows.
    Q_EMIT ControlCenterSignal::getInstance()->actionSignalType(QStringLiteral("nothing"), volumeKey, &second);

    QCOMPARE(first.messageType, 11);
    QCOMPARE(second.messageType, 11);
    QPointer<QWidget> firstFrame = first.widget;
    QVERIFY(firstFrame);
    QVERIFY(second.widget);
    // Every request gets a new frame; none is reused.
    QVERIFY(first.widget != second.widget);
    QCOMPARE(host.lastFrame(), second.widget);
    QCOMPARE(cardClass(qobject_cast<ControlCenterPluginSetWidget *>(first.widget)),
             QStringLiteral("ControlCenterWifiWidget"));
    QCOMPARE(second.widget->property("pageMapId").toString(), volumeKey);
    // The frame is handed over with no parent, so the reply's receiver owns and deletes it.
    QVERIFY(!first.widget->parentWidget());

    // Without a reply nothing is built.
    Q_EMIT ControlCenterSignal::getInstance()->actionSignalType(QStringLiteral("WIFI"), wifiKey, nullptr);
    QCOMPARE(host.lastFrame(), second.widget);

    // The frames belong to the replies' receiver; the host forgets a deleted one.
    QCoreApplication::processEvents();
    // Running pending events would carry out any deferred deletion; the first frame surviving
    // shows the host did not schedule one.
    QVERIFY(firstFrame);
    delete first.widget;
    delete second.widget;
    // lastFrame tracks deletion, so it reads null once the frame it held is gone instead of
    // pointing at freed memory.
    QVERIFY(!host.lastFrame());
}

void TestCardFrame::pluginCreatesTheCardHost()
{
    Reply reply;
    {
        // Counts card hosts among all widgets of the application, wherever they are parented.
        const auto cardHosts = []() {
            const QWidgetList widgets = QApplication::allWidgets();
            return std::count_if(widgets.cbegin(), widgets.cend(), [](const QWidget *widget) {
                return widget->inherits("ControlCenterPluginWidget");
            });
        };
        const auto hostsBefore = cardHosts();
        // The plug-in hands its page opening to the frames it makes.
        ControlCenterPluginSetWidget::setPageOpener(nullptr);
        // The guard restores the class-wide opener when the block ends, including when a failed
        // QCOMPARE returns early, so later rows still open pages through CCSetIntent.
        auto restoreOpener = qScopeGuard(
            [] { ControlCenterPluginSetWidget::setPageOpener(&CCSetIntent::showControlCenterModulePage); });
        ControlCenterPlugin plugin;
        // The plug-in has no widget children right after construction.
        QVERIFY(plugin.findChild<QWidget *>() == nullptr);
        // Loading the plug-in makes no widget; the first card makes the host.
        QCOMPARE(cardHosts(), hostsBefore);
        // The type selects the Bluetooth card while the key is the volume one, so the page opened
        // below is the volume mapping, "sound", not a Bluetooth page.
        Q_EMIT ControlCenterSignal::getInstance()->actionSignalType(QStringLiteral("bluetooth"), volumeKey, &reply);
        QCOMPARE(cardHosts(), hostsBefore + 1);
        QCOMPARE(reply.messageType, 11);
        QVERIFY(reply.widget);
        QCOMPARE(cardClass(qobject_cast<ControlCenterPluginSetWidget *>(reply.widget)),
                 QStringLiteral("ControlCenterBluetoothWidget"));

        QWidget window;
        (new QVBoxLayout(&window))->addWidget(reply.widget);
        window.show();
        // The window must be active before setFocus takes effect and the Return release reaches a
        // focused frame.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        reply.widget->setFocus(Qt::TabFocusReason);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(reply.widget, &release);
        // With the class-wide opener set to null above, this call comes through the opener the
        // plug-in gave its frame.
        QCOMPARE(calls(), QJsonArray{call(QStringLiteral("showModule"), {QStringLiteral("sound")})});
        // Detaching the frame before the window is destroyed at the end of the block keeps the
        // window from deleting it, so it can be checked after the plug-in is gone.
        reply.widget->setParent(nullptr);
    }
    // With the plug-in gone, its card host no longer answers, and the frame
    // handed out earlier is still the receiver's.
    Reply later;
    Q_EMIT ControlCenterSignal::getInstance()->actionSignalType(QStringLiteral("bluetooth"), volumeKey, &later);
    // No widget is attached once the plug-in is destroyed, since nothing answers the signal with
    // its card host.
    QVERIFY(!later.widget);
    QVERIFY(reply.widget->layout());
    delete reply.widget;
}

void TestCardFrame::clickOpensPage_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("inTitle");
    QTest::addColumn<QJsonArray>("expected");

    // The expected call depends on the key's mapping, not the button: "sound" has no page part and
    // gives showModule, "network|wireless" gives showModulePage with both parts.
    const QJsonArray soundPage{call(QStringLiteral("showModule"), {QStringLiteral("sound")})};
    const QJsonArray wirelessPage{call(QStringLiteral("showModulePage"), {QStringLiteral("network"), QStringLiteral("wireless")})};
    QTest::newRow("left click on the title opens the module") << "volume" << volumeKey << int(Qt::LeftButton) << true << soundPage;
    QTest::newRow("right click on the title opens the page") << "WIFI" << wifiKey << int(Qt::RightButton) << true << wirelessPage;
    QTest::newRow("middle click on the title opens the page") << "WIFI" << wifiKey << int(Qt::MiddleButton) << true << wirelessPage;
    QTest::newRow("click below the title does nothing") << "WIFI" << wifiKey << int(Qt::LeftButton) << false << QJsonArray();
    // An empty page key is expected to open nothing and to log one critical message.
    QTest::newRow("empty page key opens nothing") << "WIFI" << "" << int(Qt::LeftButton) << true << QJsonArray();
}

void TestCardFrame::clickOpensPage()
{
    QFETCH(QString, type);
    QFETCH(QString, key);
    QFETCH(int, button);
    QFETCH(bool, inTitle);
    QFETCH(QJsonArray, expected);

    if (type == QLatin1String("volume")) {
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^max volume:")));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^speaker volume:")));
    }
    if (key.isEmpty())
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral(".")));
    HostWindow host(type, key);
    host.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host.window));
    auto *title = host.frame->findChildren<Wtk::WLabel *>().value(1);
    // The title area is the title's height plus the 10-pixel top margin; with a 20-pixel title it
    // is 30 pixels, so the click inside lands at y 29 and the one below at y 31.
    const int titleAreaHeight = title->height() + 10;
    const QPoint at = inTitle ? QPoint(host.frame->width() - 5, titleAreaHeight - 1)
                              : QPoint(host.frame->width() / 2, titleAreaHeight + 1);
    QVERIFY(host.frame->rect().contains(at));
    // Only a release is sent, so opening must happen on button release.
    QTest::mouseRelease(host.frame, Qt::MouseButton(button), {}, at);
    QCOMPARE(calls(), expected);
}

void TestCardFrame::keysOpenPage_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("opens");

    QTest::newRow("Space while focused") << int(Qt::Key_Space) << true << true << true;
    QTest::newRow("Return while focused") << int(Qt::Key_Return) << true << true << true;
    QTest::newRow("Enter while focused") << int(Qt::Key_Enter) << true << true << true;
    QTest::newRow("another key") << int(Qt::Key_A) << true << true << false;
    QTest::newRow("Return without focus") << int(Qt::Key_Return) << false << true << false;
    QTest::newRow("Return while disabled") << int(Qt::Key_Return) << true << false << false;
}

void TestCardFrame::keysOpenPage()
{
    QFETCH(int, key);
    QFETCH(bool, focused);
    QFETCH(bool, enabled);
    QFETCH(bool, opens);

    // "nothing" gives a frame with no card, so no card child can take the focus or the keys;
    // wifiKey makes a successful press open the wireless page.
    HostWindow host(QStringLiteral("nothing"), wifiKey);
    host.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&host.window));
    if (focused)
        host.frame->setFocus(Qt::TabFocusReason);
    else
        host.before->setFocus();
    // Checks the setup before the key is sent, so the outcome rests on the row's focus state.
    QCOMPARE(host.frame->hasFocus(), focused);
    host.frame->setEnabled(enabled);
    if (!enabled)
        host.frame->setFocus();

    // sendEvent delivers the release to the frame whether it has focus or not, so the "without
    // focus" row checks that the frame itself looks at its focus.
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(host.frame, &release);
    // Space, Return and Enter all open the same page; any other key, or a missing focus, opens
    // nothing.
    const QJsonArray expected = opens
        ? QJsonArray{call(QStringLiteral("showModulePage"), {QStringLiteral("network"), QStringLiteral("wireless")})}
        : QJsonArray();
    QCOMPARE(calls(), expected);
}

QTEST_MAIN(TestCardFrame)
#include "tst_cardframe.moc"
