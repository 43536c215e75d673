// SPDX-License-Identifier: MIT
#include "BusFlood.h"

#include "BusNames.h"
#include "ControlCenterWifiWidget.h"
#include "MockedSystemServices.h"
#include "PrivateSystemBus.h"
#include "Report.h"
#include "ResidentSize.h"
#include "SettingsWatcher.h"
#include "SwitchWidget.h"
#include "WSwitchButton.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace {

// Interface name on which the Flood method is added and through which WirelessEnabled is set back
// after each flood; the Python in floodCode uses the same name for its property and signals, so
// the two must stay equal.
const QString floodInterface = QStringLiteral("org.freedesktop.NetworkManager");

// A method of NetworkManager's mock that sends `total` PropertiesChanged of
// WirelessEnabled at `rate` a second from the owner's own connection, the
// switch going on and off and ending in `final`, and then FloodDone on the
// mock's interface. It sends from the mock's main loop in small batches, so
// that the mock still answers calls meanwhile, as a busy daemon would.
const QString floodCode = QStringLiteral(R"(import time
import dbus.lowlevel
from gi.repository import GLib
def tick(obj=self, total=int(args[0]), rate=int(args[1]), final=bool(args[2]), sent=[0], start=time.monotonic()):
    due = min(total, int((time.monotonic() - start) * rate))
    iface = 'org.freedesktop.NetworkManager'
    while sent[0] < due:
        sent[0] += 1
        value = final if sent[0] == total else sent[0] % 2 == 1
        obj.props[iface]['WirelessEnabled'] = dbus.Boolean(value)
        message = dbus.lowlevel.SignalMessage(obj.path, 'org.freedesktop.DBus.Properties', 'PropertiesChanged')
        message.append(iface, {'WirelessEnabled': dbus.Boolean(value, variant_level=1)},
                       dbus.Array([], signature='s'), signature='sa{sv}as')
        obj.connection.send_message(message)
    if sent[0] < total:
        return True
    done = dbus.lowlevel.SignalMessage(obj.path, 'org.freedesktop.DBus.Mock', 'FloodDone')
    done.append(dbus.Double(time.monotonic() - start), signature='d')
    obj.connection.send_message(done)
    return False
GLib.timeout_add(2, tick)
)");

// Hears the mock's FloodDone.
class FloodEnd : public QObject
{
    Q_OBJECT
public:
    // Set only by floodDone(); flood()'s wait loop and the heartbeat read it to learn that the
    // mock has sent its last signal.
    bool done = false;
    // The mock's own sending time in seconds, from its monotonic clock; flood() divides the signal
    // count by it to get sentPerSecond.
    double seconds = 0.0;
    // Started when FloodDone arrives, so it is meaningful only once done is true; finalShownMs and
    // the 5 s give-up in flood() are both measured from it.
    QElapsedTimer heardAt;

public Q_SLOTS:
    // Connected through the string signature "floodDone(double)", which must match the signal's
    // single 'd' argument; if it does not, done stays false and flood() waits out its whole time
    // limit.
    void floodDone(double sent)
    {
        done = true;
        seconds = sent;
        heardAt.start();
    }
};

// Figures of one flood() call; a field left at its default means that figure was not measured.
struct Flood
{
    // Longest heartbeat gap less the timer's 1 ms interval, never below 0.
    double worstStallMs = 0.0;
    // Resident size in KiB from /proc/self/status, taken after the window settled and before the
    // flood starts.
    qint64 residentBefore = 0;
    // Taken again after the flood has been handled and a further second of events.
    qint64 residentAfter = 0;
    // From FloodDone until every card shows the final state; -1: never.
    double finalShownMs = -1.0;
    // Signals per second as the mock timed them; 0 when FloodDone was never heard.
    double sentPerSecond = 0.0;
};

// True only when each row's button is enabled and its checked state equals state; a disabled
// button counts as not showing it. With no rows (cards = 0), std::all_of returns true, so the
// baseline's waits end on their time conditions alone.
bool showsState(const QList<lum::widgets::SwitchWidget *> &rows, bool state)
{
    return std::all_of(rows.begin(), rows.end(), [state](lum::widgets::SwitchWidget *row) {
        return row->switchButton()->isEnabled() && row->checked() == state;
    });
}

// One flood of `total` signals at `rate` a second with `cards` Wi-Fi cards
// shown (none: one watcher of Wi-Fi alone).
Flood flood(PrivateSystemBus &bus, QDBusConnection listener, int cards, int total, int rate)
{
    Flood result;
    // The window owns the layout and, once added, each card, so all of them are destroyed when
    // this pointer goes out of scope at return.
    auto window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(window.get());
    QList<lum::widgets::SwitchWidget *> rows;
    for (int i = 0; i < cards; ++i) {
        // Created without a parent; addWidget reparents it into the window.
        auto *card = new ControlCenterWifiWidget;
        layout->addWidget(card);
        // The first SwitchWidget found among the card's children is the row whose state the waits
        // check.
        rows << card->findChild<lum::widgets::SwitchWidget *>();
    }
    // Kept alive until return, so it hears the whole flood in both the baseline and the shown run.
    SettingsWatcher watcher(SettingsWatcher::Wifi);
    window->show();

    // The cards show the state from before: on.
    const bool before = true;
    QElapsedTimer waited;
    waited.start();
    // Waits for the cards to show on and for at least 500 ms in any case, giving up after 10 s;
    // e.g. cards right at 120 ms still wait until 500 ms, and with no cards the wait is just 500
    // ms.
    while ((!showsState(rows, before) || waited.elapsed() < 500) && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    // Measured only after the cards are built and shown, so their own creation is not counted as
    // growth from the flood.
    result.residentBefore = residentKiB(QStringLiteral("/proc/self/status"));

    FloodEnd end;
    // The separate listener connection hears FloodDone from the mock's name, path and mock
    // interface.
    listener.connect(BusNames::networkManager, BusNames::networkManagerPath,
                     BusNames::mockInterface, QStringLiteral("FloodDone"), &end,
                     SLOT(floodDone(double)));
    // The event loop's heartbeat: the longest gap between two of its turns.
    QElapsedTimer beat;
    // A 1 ms precise timer: each timeout records the gap since the previous one, so a gap well
    // over 1 ms means the GUI thread was busy.
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    heartbeat.setInterval(1);
    qint64 worstGapNs = 0;
    // The flood's last signal sets WirelessEnabled to this value, opposite to what the cards
    // showed before.
    const bool final = !before;
    // Captures locals by reference; the timer is stopped before they go out of scope. The final
    // state is checked only after FloodDone and recorded only the first time it shows.
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        const qint64 gap = beat.nsecsElapsed();
        beat.start();
        worstGapNs = std::max(worstGapNs, gap);
        if (end.done && result.finalShownMs < 0 && showsState(rows, final))
            result.finalShownMs = end.heardAt.nsecsElapsed() / 1e6;
    });
    // Arguments match the "uub" signature added in benchBusFlood (total, rate, final); the method
    // only schedules tick on the mock's main loop, so this reply returns before the signals flow.
    const QDBusMessage started = bus.call(BusNames::networkManager, BusNames::networkManagerPath,
                                          floodInterface, QStringLiteral("Flood"),
                                          {uint(total), uint(rate), final});
    // qFatal ends the whole bench process, not just this section.
    if (started.type() != QDBusMessage::ReplyMessage)
        qFatal("the flood did not start: %s", qPrintable(started.errorMessage()));
    // Started just before the heartbeat, so the first gap is measured from here.
    beat.start();
    heartbeat.start();
    QElapsedTimer running;
    running.start();
    // Expected sending time plus 30 s; e.g. 10000 signals at 10000 a second gives 1000 + 30000 =
    // 31000 ms. The qint64 keeps total * 1000 from overflowing an int.
    const qint64 limitMs = qint64(total) * 1000 / rate + 30000;
    // Ends once FloodDone is heard and either the final state is shown or 5 s have passed since,
    // or when limitMs runs out.
    while (!(end.done && (result.finalShownMs >= 0 || end.heardAt.elapsed() > 5000)) && running.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    // Stopped before the settle second, so stalls then are not counted; the disconnect keeps a
    // later flood's FloodDone from reaching this end object, which is destroyed at return.
    heartbeat.stop();
    listener.disconnect(BusNames::networkManager, BusNames::networkManagerPath,
                        BusNames::mockInterface, QStringLiteral("FloodDone"), &end,
                        SLOT(floodDone(double)));
    // What is left once the flood has been handled.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    result.residentAfter = residentKiB(QStringLiteral("/proc/self/status"));
    // E.g. a worst gap of 3.4 ms gives a 2.4 ms stall; a gap under 1 ms gives 0.
    result.worstStallMs = std::max<qint64>(0, worstGapNs - 1000000) / 1e6;
    // E.g. 3000 signals in 3.0 s gives 1000 a second.
    result.sentPerSecond = end.done && end.seconds > 0 ? total / end.seconds : 0.0;

    // Back to on for the next flood, through the mock's own setter.
    bus.setProperty(BusNames::networkManager, BusNames::networkManagerPath, floodInterface,
                    QStringLiteral("WirelessEnabled"), before);
    return result;
}

// Formats a KiB figure as it stands, with no unit conversion.
QString kib(qint64 value)
{
    return QString::number(value) + QStringLiteral(" KiB");
}

} // namespace

void benchBusFlood(bool quick)
{
    const int cards = 6;
    Report::section(QStringLiteral("Bus flood: PropertiesChanged from NetworkManager's owner, %1 Wi-Fi cards, "
                                   "system backend").arg(cards));
    // The bus and its services are destroyed at return, after the listener has been disconnected.
    PrivateSystemBus bus;
    MockedSystemServices services(bus);
    // A failure to start skips this section with a note rather than aborting the bench.
    if (!services.start({})) {
        Report::note(QStringLiteral("skipped: the private system bus or its dbusmock services did not start"));
        return;
    }
    // Adds Flood on the NetworkManager interface: in-signature "uub" (total, rate, final), no
    // out-signature, and floodCode as its body.
    const QDBusMessage added = bus.call(BusNames::networkManager, BusNames::networkManagerPath,
                                        BusNames::mockInterface, QStringLiteral("AddMethod"),
                                        {floodInterface, QStringLiteral("Flood"), QStringLiteral("uub"), QString(),
                                         floodCode});
    if (added.type() != QDBusMessage::ReplyMessage) {
        Report::note(QStringLiteral("skipped: the flood method could not be added: ") + added.errorMessage());
        return;
    }
    // Saved here and written back at the end of the section.
    const QByteArray previousBackend = qgetenv("VESTRA_ABILITY_BACKEND");
    // Set before flood() creates any card or watcher.
    qputenv("VESTRA_ABILITY_BACKEND", "system");
    // A named connection to the private bus, used only to hear FloodDone and disconnected by that
    // name at the end.
    QDBusConnection listener = QDBusConnection::connectToBus(bus.address(), QStringLiteral("bench-flood-listener"));

    Report::note(QStringLiteral("baseline: the same flood heard by one watcher of Wi-Fi and no card; "
                                "stall: the longest gap between two turns of the GUI thread's event loop"));
    Report::header(QStringLiteral("what"), QStringLiteral("figure"), QStringLiteral("baseline"),
                   QStringLiteral("comparison"), QStringLiteral("goal"));
    const int seconds = quick ? 1 : 3;
    // Total is rate times seconds; e.g. quick at 10000 a second sends 10000 signals.
    for (const int rate : {1000, 10000}) {
        const int total = rate * seconds;
        // The baseline, with no card, runs first; each flood() builds its own window and watcher.
        const Flood bare = flood(bus, listener, 0, total, rate);
        const Flood shown = flood(bus, listener, cards, total, rate);
        Report::row(QStringLiteral("%1/s for %2 s: signals sent a second").arg(rate).arg(seconds),
                    QString::number(qRound(shown.sentPerSecond)), QString::number(qRound(bare.sentPerSecond)),
                    QString(), QStringLiteral("(reported)"));
        Report::row(QStringLiteral("  worst event-loop stall"), QString::number(shown.worstStallMs, 'f', 1) + " ms",
                    QString::number(bare.worstStallMs, 'f', 1) + " ms", QString(),
                    shown.worstStallMs <= 50 ? QStringLiteral("<= 50 ms: met") : QStringLiteral("<= 50 ms: MISSED"));
        // E.g. 50000 -> 50300 KiB shows "+300 KiB"; a fall already carries its minus sign, so "+"
        // is added only when the size did not drop.
        Report::row(QStringLiteral("  resident size before -> after"),
                    kib(shown.residentBefore) + " -> " + kib(shown.residentAfter),
                    kib(bare.residentBefore) + " -> " + kib(bare.residentAfter),
                    QStringLiteral("%1%2 KiB").arg(shown.residentAfter >= shown.residentBefore ? "+" : "")
                        .arg(shown.residentAfter - shown.residentBefore),
                    QStringLiteral("back to its level"));
        // "never (5 s)" matches flood()'s giving up 5 s after FloodDone.
        Report::row(QStringLiteral("  final state on every card after the flood"),
                    shown.finalShownMs < 0 ? QStringLiteral("never (5 s)")
                                           : QString::number(shown.finalShownMs, 'f', 1) + " ms",
                    QString(), QString(),
                    shown.finalShownMs >= 0 && shown.finalShownMs <= 1000 ? QStringLiteral("<= 1 s: met")
                                                                          : QStringLiteral("<= 1 s: MISSED"));
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("bench-flood-listener"));
    qputenv("VESTRA_ABILITY_BACKEND", previousBackend);
}

#include "BusFlood.moc"
