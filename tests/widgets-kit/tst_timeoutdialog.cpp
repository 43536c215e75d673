// SPDX-License-Identifier: MIT
// The count-down dialog that asks whether to keep display settings. The
// count-down is driven tick by tick through its slot, without waiting for
// real seconds.
#include "TimeoutDialog.h"

#include <QAbstractButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

// Each private slot is one Qt Test case, and they run in the order declared. Every case builds its
// own dialog, so no state carries from one case to the next.
class TestTimeoutDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void buildsTitleButtonsAndMessage();
    void countsDown_data();
    void countsDown();
    void execRejectsWhenTimeRunsOut();
    void execReturnsSaveAndStopsCounting();
    void messageModelChangesShowAtOnce();
    void openStartsTimerOnlyWhenHidden();
    void closedDialogIsNotRejectedLater();

private:
    // tick stands in for the passing of seconds. Each loop calls the dialog's onRefreshTimeout
    // slot by name, synchronously, once per simulated timer interval. If the slot cannot be
    // invoked by that name, QVERIFY fails the test and returns from tick only, not from the
    // caller.
    static void tick(TimeoutDialog &dialog, int times = 1);
    static QTimer *timerOf(TimeoutDialog &dialog);
};

void TestTimeoutDialog::tick(TimeoutDialog &dialog, int times)
{
    for (int i = 0; i < times; ++i)
        QVERIFY(QMetaObject::invokeMethod(&dialog, "onRefreshTimeout", Qt::DirectConnection));
}

// timerOf returns the dialog's QTimer only when the dialog has exactly one direct QTimer child.
// With none, or with more than one, it returns nullptr. The cases dereference the result, so they
// expect exactly one timer.
QTimer *TestTimeoutDialog::timerOf(TimeoutDialog &dialog)
{
    const QList<QTimer *> timers = dialog.findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
    return timers.size() == 1 ? timers.first() : nullptr;
}

void TestTimeoutDialog::buildsTitleButtonsAndMessage()
{
    // With 15 seconds and the default message model, the %1 in the model is filled with 15.
    TimeoutDialog dialog(15);
    QCOMPARE(QString::fromLatin1(dialog.metaObject()->className()), QStringLiteral("TimeoutDialog"));
    QCOMPARE(dialog.title(), QStringLiteral("Do you want to save the display settings?"));
    QCOMPARE(dialog.messageModel(), QStringLiteral("If no operation, the display will be restored after %1s."));
    QCOMPARE(dialog.message(), QStringLiteral("If no operation, the display will be restored after 15s."));
    QCOMPARE(dialog.buttonCount(), 2);
    QCOMPARE(dialog.button(0)->text(), QStringLiteral("Restore"));
    // Restore is at index 0 and is both recommended and default. Save is at index 1, so a dialog
    // result of 1 means Save.
    QCOMPARE(dialog.buttonType(0), int(Wtk::WDialog::ButtonRecommend));
    QCOMPARE(dialog.button(0)->property("default").toBool(), true);
    QCOMPARE(dialog.button(1)->text(), QStringLiteral("Save"));
    QCOMPARE(dialog.buttonType(1), int(Wtk::WDialog::ButtonNormal));
    QCOMPARE(dialog.button(1)->property("default").toBool(), false);
    QVERIFY(dialog.windowFlags() & Qt::BypassWindowManagerHint);

    // The timer is a one-second interval timer. Building the dialog does not start it; open() or
    // exec() does.
    QTimer *timer = timerOf(dialog);
    QVERIFY(timer);
    QCOMPARE(timer->interval(), 1000);
    QVERIFY(!timer->isActive());

    // A message model passed to the constructor replaces the default one: %1 becomes 3.
    TimeoutDialog custom(3, QStringLiteral("Back in %1 seconds"));
    QCOMPARE(custom.message(), QStringLiteral("Back in 3 seconds"));
}

// shownCount is timeout minus ticks. A row rejects once the shown count reaches zero or goes below
// it. For example, 15 seconds with 14 ticks shows 1 and stays open, while 15 ticks shows 0 and
// rejects. A zero or negative timeout is not rejected at open. It is rejected at the first tick,
// showing -1 or -6.
void TestTimeoutDialog::countsDown_data()
{
    QTest::addColumn<int>("timeout");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<int>("shownCount");
    QTest::addColumn<bool>("rejected");
    QTest::newRow("fifteen seconds, none passed") << 15 << 0 << 15 << false;
    QTest::newRow("fifteen seconds, one passed") << 15 << 1 << 14 << false;
    QTest::newRow("fifteen seconds, fourteen passed") << 15 << 14 << 1 << false;
    QTest::newRow("fifteen seconds run out") << 15 << 15 << 0 << true;
    QTest::newRow("one second rejects at the first tick") << 1 << 1 << 0 << true;
    QTest::newRow("zero seconds rejects at the first tick") << 0 << 1 << -1 << true;
    QTest::newRow("negative time rejects at the first tick") << -5 << 1 << -6 << true;
}

void TestTimeoutDialog::countsDown()
{
    QFETCH(int, timeout);
    QFETCH(int, ticks);
    QFETCH(int, shownCount);
    QFETCH(bool, rejected);

    TimeoutDialog dialog(timeout);
    QSignalSpy rejections(&dialog, &QDialog::rejected);
    // open() shows the dialog without blocking and starts the count-down timer, so each tick below
    // acts as one second.
    dialog.open();
    QVERIFY(dialog.isVisible());
    QVERIFY(timerOf(dialog)->isActive());

    tick(dialog, ticks);

    QCOMPARE(dialog.message(),
             QStringLiteral("If no operation, the display will be restored after %1s.").arg(shownCount));
    QCOMPARE(rejections.count(), rejected ? 1 : 0);
    QCOMPARE(dialog.isVisible(), !rejected);
    if (rejected) {
        // A rejection caused by running out of time records no clicked button, so the index stays
        // -1.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(dialog.clickedButtonIndex(), -1);
    }
}

void TestTimeoutDialog::execRejectsWhenTimeRunsOut()
{
    TimeoutDialog dialog(2);
    bool timerRan = false;
    // A zero-delay single shot runs only once exec() has entered its own event loop. By then
    // exec() has shown the dialog and started the timer. Two ticks take a 2-second dialog to 0,
    // which rejects it and ends exec().
    QTimer::singleShot(0, &dialog, [&] {
        timerRan = timerOf(dialog)->isActive();
        tick(dialog, 2);
    });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QVERIFY(timerRan);
    QCOMPARE(dialog.message(), QStringLiteral("If no operation, the display will be restored after 0s."));
    QVERIFY(!timerOf(dialog)->isActive());
}

void TestTimeoutDialog::execReturnsSaveAndStopsCounting()
{
    TimeoutDialog dialog(10);
    // Three ticks take 10 down to 7. Clicking Save, at index 1, then makes exec() return 1. No
    // tick follows, so the message still shows 7 afterwards.
    QTimer::singleShot(0, &dialog, [&] {
        tick(dialog, 3);
        QTest::mouseClick(dialog.button(1), Qt::LeftButton);
    });
    QCOMPARE(dialog.exec(), 1);
    QCOMPARE(dialog.message(), QStringLiteral("If no operation, the display will be restored after 7s."));
    QVERIFY(!timerOf(dialog)->isActive());
}

void TestTimeoutDialog::messageModelChangesShowAtOnce()
{
    TimeoutDialog dialog(15);
    dialog.open();
    tick(dialog, 2);
    // Setting a new model reformats the message at once with the current count, which is 15 - 2 =
    // 13. It does not wait for the next tick.
    dialog.setMessageModel(QStringLiteral("Restoring in %1 seconds"));
    QCOMPARE(dialog.messageModel(), QStringLiteral("Restoring in %1 seconds"));
    QCOMPARE(dialog.message(), QStringLiteral("Restoring in 13 seconds"));
    tick(dialog);
    QCOMPARE(dialog.message(), QStringLiteral("Restoring in 12 seconds"));
}

void TestTimeoutDialog::openStartsTimerOnlyWhenHidden()
{
    TimeoutDialog dialog(15);
    QTimer *timer = timerOf(dialog);
    dialog.open();
    QVERIFY(timer->isActive());
    // Stopped from outside while shown: opening again must not restart it.
    timer->stop();
    // A second open() on a dialog that is already visible keeps it shown but leaves the stopped
    // timer alone.
    dialog.open();
    QVERIFY(dialog.isVisible());
    QVERIFY(!timer->isActive());
}

void TestTimeoutDialog::closedDialogIsNotRejectedLater()
{
    TimeoutDialog dialog(3);
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.open();
    // Clicking Save on an opened dialog emits finished exactly once, with the button index 1 as
    // the result.
    QTest::mouseClick(dialog.button(1), Qt::LeftButton);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toInt(), 1);
    // The user kept the settings: the count-down must not go on and undo
    // that choice seconds later.
    QVERIFY(!timerOf(dialog)->isActive());
}

QTEST_MAIN(TestTimeoutDialog)
#include "tst_timeoutdialog.moc"
