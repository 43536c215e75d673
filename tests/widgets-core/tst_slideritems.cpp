// SPDX-License-Identifier: MIT
#include "LUMSlider.h"
#include "LUMSliderAnnotated.h"
#include "LoadPixmap.h"
#include "NormalLabel.h"
#include "SliderAnnotation.h"
#include "TitledSliderItem.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using namespace lum::widgets;

// Qt Test case for the lum::widgets slider pieces: the plain and Vernier LUMSlider, the titled
// row, the annotated row and the loadPixmap helper. Each data-driven slot has a matching _data
// slot, which QTest runs first to fill the rows it then fetches.
class TestSliderItems : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void annotationsFollowTickPosition_data();
    void annotationsFollowTickPosition();
    void handleType_data();
    void handleType();
    void rightReleaseReportsClick_data();
    void rightReleaseReportsClick();
    void wheelGoesToParent();
    void dragReportsEveryStepAndValueOnRelease();

    void titledRowValueLiteral();
    void titledRowLayout();

    void annotatedRowShowsAnnotations_data();
    void annotatedRowShowsAnnotations();
    void annotatedRowIcons_data();
    void annotatedRowIcons();
    void annotatedReplaceSlider();

    void loadPixmapReadsFiles_data();
    void loadPixmapReadsFiles();

private:
    // Temporary directory shared by every slot. writePicture and the missing-file cases build
    // their paths inside it, so no test touches files outside it.
    QTemporaryDir dir;
    QString writePicture(const QString &name, const QSize &size);
};

// Saves a solid red ARGB32 picture of the given size into the temporary directory and returns its
// full path. QImage::save picks the format from the suffix, so names passed here end in .png.
QString TestSliderItems::writePicture(const QString &name, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::red);
    const QString path = dir.filePath(name);
    image.save(path);
    return path;
}

void TestSliderItems::annotationsFollowTickPosition_data()
{
    QTest::addColumn<int>("tickPosition");
    QTest::addColumn<bool>("above");
    QTest::addColumn<bool>("below");

    // -1 means "leave the tick position as constructed": the slot then skips setTickPosition, so
    // this row checks the default placement.
    QTest::newRow("default position puts texts below") << -1 << false << true;
    QTest::newRow("ticks above") << int(QSlider::TicksAbove) << true << false;
    QTest::newRow("ticks below") << int(QSlider::TicksBelow) << false << true;
    // Only a one-sided tick position gets the labels. NoTicks and TicksBothSides both leave the
    // two lists empty.
    QTest::newRow("no ticks puts nothing") << int(QSlider::NoTicks) << false << false;
    QTest::newRow("both sides puts nothing") << int(QSlider::TicksBothSides) << false << false;
}

void TestSliderItems::annotationsFollowTickPosition()
{
    QFETCH(int, tickPosition);
    QFETCH(bool, above);
    QFETCH(bool, below);

    LUMSlider slider(LUMSlider::Normal);
    if (tickPosition >= 0)
        slider.setTickPosition(QSlider::TickPosition(tickPosition));
    // Three labels with a blank in the middle, compared as a whole list, so the order and the
    // blank entry must survive unchanged.
    const QStringList labels{QStringLiteral("0"), QStringLiteral(" "), QStringLiteral("100")};
    slider.setAnnotations(labels);
    // TicksAbove is expected to fill leftTicks and TicksBelow to fill rightTicks. The side that is
    // not used must hold an empty list, not a stale copy.
    QCOMPARE(slider.leftTicks(), above ? labels : QStringList());
    QCOMPARE(slider.rightTicks(), below ? labels : QStringList());
    // The inner slider never draws tick marks itself.
    QCOMPARE(slider.qtSlider()->tickPosition(), QSlider::NoTicks);
}

void TestSliderItems::handleType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::newRow("0 is Normal") << 0 << QStringLiteral("Normal");
    QTest::newRow("1 is Vernier") << 1 << QStringLiteral("Vernier");
    QTest::newRow("2 is None") << 2 << QStringLiteral("None");
    // 3 is the largest value SliderType can hold without undefined behaviour.
    QTest::newRow("anything else is Normal") << 3 << QStringLiteral("Normal");
}

void TestSliderItems::handleType()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    // Starts as Vernier so that every row, the Normal one included, is a real change of type.
    LUMSlider slider(LUMSlider::Vernier);
    slider.setType(LUMSlider::SliderType(type));
    // handleType is read through the property system by name, so the string must match exactly.
    QCOMPARE(slider.property("handleType").toString(), name);
    // Tracking stays off after every setType. That is why dragReportsEveryStepAndValueOnRelease
    // sees valueChanged only once, on release.
    QVERIFY(!slider.qtSlider()->hasTracking());
}

void TestSliderItems::rightReleaseReportsClick_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QPointF>("position");
    QTest::addColumn<int>("reports");

    // QPointF::toPoint rounds, so (10.6, 5.4) is expected to arrive as (11, 5) in both signals.
    QTest::newRow("right release is reported at the rounded position") << int(Qt::RightButton) << QPointF(10.6, 5.4) << 1;
    QTest::newRow("left release is not reported") << int(Qt::LeftButton) << QPointF(10, 5) << 0;
    QTest::newRow("middle release is not reported") << int(Qt::MiddleButton) << QPointF(10, 5) << 0;
}

void TestSliderItems::rightReleaseReportsClick()
{
    QFETCH(int, button);
    QFETCH(QPointF, position);
    QFETCH(int, reports);

    LUMSlider slider(LUMSlider::Normal);
    slider.resize(200, 40);
    QVector<QString> order;
    QPoint clickedAt, releasedAt;
    // Both handlers append to the same vector, so the test can check the emission order: clicked
    // must come before released.
    connect(&slider, &LUMSlider::mouseClicked, this, [&](QPoint p) { order << QStringLiteral("clicked"); clickedAt = p; });
    connect(&slider, &LUMSlider::mouseReleased, this, [&](QPoint p) { order << QStringLiteral("released"); releasedAt = p; });

    // Sent with sendEvent rather than through the window system, so the slider need not be shown
    // and the handlers run before the checks below.
    QMouseEvent release(QEvent::MouseButtonRelease, position, slider.mapToGlobal(position.toPoint()),
                        Qt::MouseButton(button), Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&slider, &release);

    if (reports) {
        QCOMPARE(order, (QVector<QString>{QStringLiteral("clicked"), QStringLiteral("released")}));
        QCOMPARE(clickedAt, QPoint(11, 5));
        QCOMPARE(releasedAt, clickedAt);
    } else {
        QVERIFY(order.isEmpty());
    }
}

void TestSliderItems::wheelGoesToParent()
{
    LUMSlider slider(LUMSlider::Normal);
    slider.setRange(0, 100);
    slider.setValue(50);
    // A vertical delta of 120 is one standard wheel notch. The event is accepted before sending,
    // so seeing it unaccepted afterwards proves the slider ignored it and let it pass to its
    // parent; the value stays at 50.
    QWheelEvent wheel(QPointF(5, 5), slider.mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    wheel.accept();
    QApplication::sendEvent(&slider, &wheel);
    QVERIFY(!wheel.isAccepted());
    QCOMPARE(slider.value(), 50);
}

void TestSliderItems::dragReportsEveryStepAndValueOnRelease()
{
    LUMSlider slider(LUMSlider::Normal);
    // A range of 0..10 makes each tenth of the handle's travel one value step.
    slider.setRange(0, 10);
    slider.setValue(0);
    slider.resize(220, 40);
    // Shown and exposed so that the style computes real geometry for the handle and the groove.
    slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slider));

    QSignalSpy moved(&slider, &LUMSlider::sliderMoved);
    QSignalSpy changed(&slider, &LUMSlider::valueChanged);
    QSlider *inner = slider.qtSlider();

    // Builds the same style option the inner QSlider uses, so the style can say where it draws the
    // handle and the groove. Range and position must be filled in before subControlRect is called.
    QStyleOptionSlider option;
    option.initFrom(inner);
    option.orientation = inner->orientation();
    option.minimum = inner->minimum();
    option.maximum = inner->maximum();
    option.sliderPosition = inner->sliderPosition();
    option.sliderValue = inner->value();
    const QRect handle = inner->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, inner);
    const QRect groove = inner->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, inner);
    QPoint at = handle.center();

    // Events go to the inner QSlider, the widget that actually tracks the drag, rather than to the
    // wrapper.
    auto send = [inner](QEvent::Type type, const QPoint &pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, pos, inner->mapToGlobal(pos), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(inner, &event);
    };
    send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    // span is the distance the handle's centre can travel across the whole range. Example: a 200
    // px groove and a 20 px handle give 180 px, so step 1 moves 18 px to value 1 and step 3 moves
    // 54 px to value 3; the integer division truncates.
    const int span = groove.width() - handle.width();
    for (int step = 1; step <= 3; ++step) {
        at.setX(handle.center().x() + span * step / 10);
        send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
    }
    send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);

    // Each move reports one sliderMoved, with values 1 to 3. With tracking off, valueChanged fires
    // once, at release, carrying the final value 3.
    QCOMPARE(moved.count(), 3);
    QCOMPARE(moved.at(0).first().toInt(), 1);
    QCOMPARE(moved.at(2).first().toInt(), 3);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toInt(), 3);
}

void TestSliderItems::titledRowValueLiteral()
{
    // The single title text is expected to feed the title label, the row's accessible name and the
    // inner QSlider's accessible name.
    TitledSliderItem row(QStringLiteral("输出音量"));
    QCOMPARE(row.titleLabel()->text(), QStringLiteral("输出音量"));
    QCOMPARE(row.accessibleName(), QStringLiteral("输出音量"));
    QCOMPARE(row.slider()->qtSlider()->accessibleName(), QStringLiteral("输出音量"));

    row.setValueLiteral(QStringLiteral("50%"));
    QCOMPARE(row.valueLiteral(), QStringLiteral("50%"));
    QCOMPARE(row.valueLabel()->text(), QStringLiteral("50%"));

    // The same text again does not touch the label.
    row.valueLabel()->setText(QStringLiteral("changed elsewhere"));
    // The literal equals the stored "50%", so the call must return early and keep the text that
    // was written straight into the label.
    row.setValueLiteral(QStringLiteral("50%"));
    QCOMPARE(row.valueLabel()->text(), QStringLiteral("changed elsewhere"));
    row.setValueLiteral(QStringLiteral("51%"));
    QCOMPARE(row.valueLabel()->text(), QStringLiteral("51%"));
}

void TestSliderItems::titledRowLayout()
{
    TitledSliderItem row(QStringLiteral("亮度"));
    auto *layout = qobject_cast<QVBoxLayout *>(row.layout());
    QVERIFY(layout);
    // Margins of 8 on all sides and zero spacing, so the 10 px spacer at index 1 is the only
    // vertical gap between the two other items.
    QCOMPARE(layout->contentsMargins(), QMargins(8, 8, 8, 8));
    QCOMPARE(layout->spacing(), 0);
    QCOMPARE(layout->count(), 3);
    QCOMPARE(layout->itemAt(1)->spacerItem()->sizeHint().height(), 10);
    // The slider's parent is expected to be the row itself, not the background widget.
    QVERIFY(row.slider()->parentWidget() == &row);
    QVERIFY(row.background());
    QCOMPARE(row.slider()->property("handleType").toString(), QStringLiteral("Normal"));
}

void TestSliderItems::annotatedRowShowsAnnotations_data()
{
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<bool>("visible");
    QTest::newRow("labels show the row") << QStringList{QStringLiteral("1"), QStringLiteral("2")} << true;
    QTest::newRow("no labels hide the row") << QStringList() << false;
}

void TestSliderItems::annotatedRowShowsAnnotations()
{
    QFETCH(QStringList, labels);
    QFETCH(bool, visible);
    LUMSliderAnnotated row;
    row.show();
    // A non-empty list is set first, so the second call is a real change in both rows, and the
    // empty row tests hiding after the annotation was shown.
    row.setAnnotations({QStringLiteral("x")});
    row.setAnnotations(labels);
    QCOMPARE(row.annotation()->isVisible(), visible);
    QCOMPARE(row.annotation()->property("tickmarkLabels").toStringList(), labels);
    // The annotation is one line of the default font high, whether it is shown or hidden.
    QCOMPARE(row.annotation()->height(), QFontMetrics(QFont()).height());
}

void TestSliderItems::annotatedRowIcons_data()
{
    QTest::addColumn<bool>("readable");
    QTest::newRow("readable picture shows the icon") << true;
    QTest::newRow("unreadable path hides the icon") << false;
}

void TestSliderItems::annotatedRowIcons()
{
    QFETCH(bool, readable);
    // A readable row writes a 16x16 picture. The unreadable row points inside the directory at a
    // file that is never written.
    const QString path = readable ? writePicture(QStringLiteral("low.png"), QSize(16, 16))
                                  : dir.filePath(QStringLiteral("missing.png"));
    LUMSliderAnnotated row;
    row.resize(300, 60);
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    // The icon label is found by its object name, so renaming it breaks this lookup.
    auto *label = row.findChild<QLabel *>(QStringLiteral("SliderLeftIcon"));
    QVERIFY(label);

    QSignalSpy changed(&row, &LUMSliderAnnotated::leftIconChanged);
    row.setLeftIcon(path);
    // The change signal fires once even when the picture cannot be read, and the path is kept as
    // given. Setting the same path again emits nothing.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(row.leftIcon(), path);
    QCOMPARE(label->isVisible(), readable);
    row.setLeftIcon(path);
    QCOMPARE(changed.count(), 1);

    if (readable) {
        // Centred on the groove once the row is laid out again.
        row.resize(320, 60);
        // QTRY polls because the new layout is applied through posted events. The icon is expected
        // flush at x 0.
        QTRY_COMPARE(label->x(), 0);
        QSlider *inner = row.slider()->qtSlider();
        const int grooveMiddle = inner->mapTo(&row, inner->rect().center()).y();
        // Allows 3 px for rounding between the icon's centre and the groove's middle line.
        QVERIFY(qAbs(label->geometry().center().y() - grooveMiddle) <= 3);
    }
}

void TestSliderItems::annotatedReplaceSlider()
{
    LUMSliderAnnotated row;
    // The QPointer turns null once the old slider is deleted, which lets the test see deferred
    // deletion happen.
    QPointer<LUMSlider> old = row.slider();
    // Setting the current slider again must do nothing: after the deferred deletes are flushed,
    // the old slider still exists.
    row.setSlider(old);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(old);

    auto *replacement = new LUMSlider(LUMSlider::Vernier, &row);
    row.setSlider(replacement);
    QCOMPARE(row.slider(), replacement);
    // The replacement is parented to the row but is expected to be absent from the row's layout.
    // The old slider is expected to be deleted later, so it disappears only after the
    // DeferredDelete flush.
    QCOMPARE(row.layout()->indexOf(replacement), -1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!old);
}

void TestSliderItems::loadPixmapReadsFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::newRow("existing picture keeps its size") << QStringLiteral("plain.png") << QSize(20, 12);
    // An empty name means "write no file": the path then points at the never-written nothing.png,
    // a null pixmap is expected and its size is not checked.
    QTest::newRow("missing file gives a null pixmap") << QString() << QSize();
}

void TestSliderItems::loadPixmapReadsFiles()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    const QString path = name.isEmpty() ? dir.filePath(QStringLiteral("nothing.png")) : writePicture(name, size);
    const QPixmap pixmap = loadPixmap(path);
    QCOMPARE(pixmap.isNull(), name.isEmpty());
    if (!name.isEmpty())
        QCOMPARE(pixmap.size(), size);
}

// QTEST_MAIN creates the QApplication that widgets need. The moc include supplies the Q_OBJECT
// code for a class declared in this .cpp file.
QTEST_MAIN(TestSliderItems)
#include "tst_slideritems.moc"
