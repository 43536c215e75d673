// SPDX-License-Identifier: MIT
#include "CardFixture.h"
#include "ControlCenterDsBrightnessWidget.h"
#include "ControlCenterSpeakerWidget.h"
#include "LUMSlider.h"
#include "TitledSliderItem.h"
#include "VolumeIcons.h"
#include "WGuiApplicationHelper.h"
#include "ccMicrophoneWidget.h"

#include "ControlCenterAbility.h"

#include <QAbstractButton>
#include <QApplication>
#include <QSignalSpy>
#include <QStyleOptionSlider>
#include <QStyleFactory>
#include <QTest>

#include <memory>

using lum::widgets::LUMSlider;
using lum::widgets::TitledSliderItem;
using namespace CardFixture;

namespace {
// Whose pictures a volume card shows.
VolumeIcons::Device iconsOf(const QString &kind)
{
    // Any kind other than "microphone" gets the speaker pictures, so only the two volume kinds
    // should be passed here.
    return kind == QLatin1String("microphone") ? VolumeIcons::Microphone : VolumeIcons::Speaker;
}

// Falls back to the speaker operation for any kind that is not "microphone", in the same way as
// iconsOf.
QString muteOp(const QString &kind)
{
    return kind == QLatin1String("microphone") ? QStringLiteral("setMicMute") : QStringLiteral("setSpkMute");
}

// Nests the values under the kind's key. For example, device("speaker", {{"volume", 0.2}}) gives
// {"speaker": {"volume": 0.2}}, which is the shape useState expects for one device.
QJsonObject device(const QString &kind, const QJsonObject &values)
{
    return QJsonObject{{kind, values}};
}

// Drags the handle of the inner slider by a few steps and releases it.
QVector<int> drag(QSlider *inner, int steps)
{
    // The option is filled from the slider's current state so that subControlRect returns the
    // handle where it is drawn now. The press must land on the handle to grab it, not on the
    // groove.
    QStyleOptionSlider option;
    option.initFrom(inner);
    option.orientation = inner->orientation();
    option.minimum = inner->minimum();
    option.maximum = inner->maximum();
    option.sliderPosition = inner->sliderPosition();
    option.sliderValue = inner->value();
    const QRect handle = inner->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, inner);
    // Each event carries both a local and a global position. The button argument is the one that
    // changed, and buttons are the ones held. Moves therefore pass NoButton with LeftButton still
    // held.
    auto send = [inner](QEvent::Type type, const QPoint &pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, pos, inner->mapToGlobal(pos), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(inner, &event);
    };
    // Records every sliderMoved emission from the press to the release. The return value is built
    // from this.
    QSignalSpy moved(inner, &QSlider::sliderMoved);
    QPoint at = handle.center();
    send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    // Each step shifts the pointer 6 pixels right, so three steps cover 18 pixels. How many
    // distinct positions that gives depends on the slider's width and range.
    for (int step = 1; step <= steps; ++step) {
        at.rx() += 6;
        send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
    }
    // The release ends the drag. The cards' write-on-release and unmute-on-release behaviour hangs
    // off this.
    send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    QVector<int> positions;
    // The first argument of sliderMoved is the new position.
    for (const QList<QVariant> &arguments : moved)
        positions << arguments.first().toInt();
    return positions;
}
} // namespace

class TestSliderCards : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void valuesReadAtConstruction_data();
    void valuesReadAtConstruction();
    void failingReadsStillBuildTheCard_data();
    void failingReadsStillBuildTheCard();
    void slidingWritesThrough_data();
    void slidingWritesThrough();
    void muteToggles_data();
    void muteToggles();
    void brightnessIconsFollowTheme();
    void volumeIconsUnderForeignStyle();

private:
    // Number of ControlCenterAbility objects alive when a test starts. cleanup compares against
    // it, so a card that leaks an ability object fails the very row that built it.
    int liveAtStart = 0;
};

void TestSliderCards::initTestCase()
{
    // Leaves VESTRA_ABILITY_STATE unset for the whole run, whatever the launching environment
    // held.
    qputenv("VESTRA_ABILITY_STATE", QByteArray());
    qunsetenv("VESTRA_ABILITY_STATE");
}

void TestSliderCards::init()
{
    // Every row starts from the light palette, because some tests switch to dark and the icon
    // checks depend on the palette.
    Wtk::WGuiApplicationHelper::instance()->setPaletteType(Wtk::WGuiApplicationHelper::LightType);
    liveAtStart = ControlCenterAbility::liveObjects();
}

void TestSliderCards::cleanup()
{
    // Runs after every data row. By then each card built with makeCard has gone out of scope, so
    // its ability objects must be gone too.
    QCOMPARE(ControlCenterAbility::liveObjects(), liveAtStart);
}

void TestSliderCards::valuesReadAtConstruction_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QJsonObject>("state");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("ticks");
    QTest::addColumn<bool>("mutedIcon");

    const QStringList noTicks;
    const QStringList normalTicks{QStringLiteral("0"), QStringLiteral(" "), QStringLiteral("100")};
    // A stored volume of 0.336 is 33.6 percent. The expected value 34 means the card rounds to
    // nearest rather than truncating.
    QTest::newRow("microphone shows the nearest whole percentage")
        << "microphone" << device("microphone", {{"volume", 0.336}, {"mute", false}})
        << 0 << 100 << 34 << "34%" << noTicks << false;
    QTest::newRow("muted microphone shows the muted icon")
        << "microphone" << device("microphone", {{"volume", 0.5}, {"mute", true}})
        << 0 << 100 << 50 << "50%" << noTicks << true;
    // The device's max of 1.5 stretches the range to 150, and a fourth tick labelled with that
    // maximum is added after "100".
    QTest::newRow("speaker with boost up to 150")
        << "speaker" << device("speaker", {{"volume", 1.2}, {"max", 1.5}, {"mute", false}})
        << 0 << 150 << 120 << "120%"
        << QStringList{QStringLiteral("0"), QStringLiteral(" "), QStringLiteral("100"), QStringLiteral("150")} << false;
    // Another program put it there: the card shows the real level, on a
    // range that reaches it.
    QTest::newRow("speaker above its maximum shows its level")
        << "speaker" << device("speaker", {{"volume", 1.3}, {"max", 1.0}, {"mute", true}})
        << 0 << 130 << 130 << "130%"
        << QStringList{QStringLiteral("0"), QStringLiteral(" "), QStringLiteral("100"), QStringLiteral("130")} << true;
    // A level of 0.05 is below the slider's minimum of 10, so the handle is clamped to 10. The
    // label still shows the real 5%.
    QTest::newRow("brightness below the slider's range")
        << "brightness" << QJsonObject{{"brightness", QJsonObject{{"levels", QJsonObject{{"eDP-1", 0.05}}}}}}
        << 10 << 100 << 10 << "5%" << noTicks << false;
    // QJsonObject keeps its keys sorted, so "A-1" comes first and its 0.6 gives 60. B-1's 0.3 is
    // ignored.
    QTest::newRow("brightness of the display that sorts first")
        << "brightness"
        << QJsonObject{{"brightness", QJsonObject{{"levels", QJsonObject{{"B-1", 0.3}, {"A-1", 0.6}}}}}}
        << 10 << 100 << 60 << "60%" << noTicks << false;
}

void TestSliderCards::valuesReadAtConstruction()
{
    QFETCH(QString, kind);
    QFETCH(QJsonObject, state);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, value);
    QFETCH(QString, text);
    QFETCH(QStringList, ticks);
    QFETCH(bool, mutedIcon);

    // The state must be in place before makeCard, because every value below is read while the card
    // is constructed.
    useState(state);
    if (kind == QLatin1String("speaker")) {
        // A speaker card logs two debug lines while it is built. Regexes are used because the
        // numbers differ between rows, and each line must still appear.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^max volume:")));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^speaker volume:")));
    }
    const auto card = makeCard(kind);
    auto *row = card->findChild<TitledSliderItem *>();
    QVERIFY(row);
    LUMSlider *slider = row->slider();
    QCOMPARE(slider->minimum(), minimum);
    QCOMPARE(slider->maximum(), maximum);
    QCOMPARE(slider->value(), value);
    QCOMPARE(row->valueLiteral(), text);
    // Labels are drawn on the right side only. The left list is expected to stay empty for every
    // kind.
    QCOMPARE(slider->rightTicks(), ticks);
    QCOMPARE(slider->leftTicks(), QStringList());
    QCOMPARE(slider->property("handleType").toString(), QStringLiteral("Vernier"));
    QCOMPARE(slider->iconSize(), QSize(24, 24));
    QVERIFY(!slider->leftIcon().isNull());
    QVERIFY(!slider->rightIcon().isNull());
    // Brightness icons depend on the theme and are checked in brightnessIconsFollowTheme, so only
    // the volume cards are compared here.
    if (kind != QLatin1String("brightness")) {
        const QImage left = picture(slider->leftIcon());
        const VolumeIcons::Device icons = iconsOf(kind);
        // The left icon is the only one that reflects mute. It shows the muted picture when muted
        // and the low picture otherwise.
        QCOMPARE(left, picture(mutedIcon ? VolumeIcons::mutedIcon(icons) : VolumeIcons::lowIcon(icons)));
        QCOMPARE(picture(slider->rightIcon()), picture(VolumeIcons::highIcon(icons)));
    }
    // Reading changes nothing.
    QCOMPARE(calls(), QJsonArray());
}

void TestSliderCards::failingReadsStillBuildTheCard_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QJsonObject>("fail");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("hasRow");

    // Each entry under "fail" maps a read operation to the negative status it returns. Every
    // failed read must log its own critical line, yet the card is still built.
    QTest::newRow("microphone volume and mute unreadable")
        << "microphone" << QJsonObject{{"getMicVolume", -1}, {"getMicMute", -2}}
        << QStringList{"initSlider getMicVolume failed", "initSlider getMicMute failed"} << true;
    QTest::newRow("speaker volume and mute unreadable")
        << "speaker" << QJsonObject{{"getSpkVolume", -1}, {"getSpkMute", -2}}
        << QStringList{"initSlider getSpkVolume failed", "initSlider getSpkMute failed"} << true;
    // With no readable display, the brightness card builds no slider row at all, and it logs no
    // critical line.
    QTest::newRow("no display reported leaves an empty panel")
        << "brightness" << QJsonObject{{"getBrightness", -1}} << QStringList() << false;
}

void TestSliderCards::failingReadsStillBuildTheCard()
{
    QFETCH(QString, kind);
    QFETCH(QJsonObject, fail);
    QFETCH(QStringList, messages);
    QFETCH(bool, hasRow);

    // The stored state says 0.7 and muted. The checks below expect 0 and unmuted, so a failed read
    // must not fall back on the stored values.
    useState({{"microphone", QJsonObject{{"volume", 0.7}, {"mute", true}}},
              {"speaker", QJsonObject{{"volume", 0.7}, {"mute", true}}},
              {"fail", fail}});
    for (const QString &message : messages)
        QTest::ignoreMessage(QtCriticalMsg, qPrintable(message));
    if (kind == QLatin1String("speaker")) {
        // With both reads failing, the speaker card logs a max volume of 1 and a volume of 0.
        QTest::ignoreMessage(QtDebugMsg, "max volume: 1");
        QTest::ignoreMessage(QtDebugMsg, "speaker volume: 0");
    }
    const auto card = makeCard(kind);
    auto *row = card->findChild<TitledSliderItem *>();
    QCOMPARE(row != nullptr, hasRow);
    if (!hasRow) {
        // Theme changes find nothing to change.
        Wtk::WGuiApplicationHelper::instance()->setPaletteType(Wtk::WGuiApplicationHelper::DarkType);
        QVERIFY(!card->findChild<TitledSliderItem *>());
        return;
    }
    // A failed read gives 0, "0%" and the low, unmuted icon, even though the stored state is
    // muted.
    QCOMPARE(row->slider()->value(), 0);
    QCOMPARE(row->valueLiteral(), QStringLiteral("0%"));
    QCOMPARE(picture(row->slider()->leftIcon()), picture(VolumeIcons::lowIcon(iconsOf(kind))));
}

void TestSliderCards::slidingWritesThrough_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QJsonArray>("leadingArgs");

    QTest::newRow("microphone") << "microphone" << "setMicVolume" << QJsonArray();
    QTest::newRow("speaker") << "speaker" << "setSpkVolume" << QJsonArray();
    QTest::newRow("brightness of the first display")
        << "brightness" << "setBrightness" << QJsonArray{QStringLiteral("A-1")};
}

void TestSliderCards::slidingWritesThrough()
{
    QFETCH(QString, kind);
    QFETCH(QString, op);
    QFETCH(QJsonArray, leadingArgs);

    // In the brightness state "A-1" sorts first, so its writes carry "A-1" as the leading argument
    // even though "B-1" is listed first.
    useState({{"microphone", QJsonObject{{"volume", 0.2}}},
              {"speaker", QJsonObject{{"volume", 0.2}}},
              {"brightness", QJsonObject{{"levels", QJsonObject{{"B-1", 0.9}, {"A-1", 0.2}}}}}});
    if (kind == QLatin1String("speaker")) {
        QTest::ignoreMessage(QtDebugMsg, "max volume: 1");
        QTest::ignoreMessage(QtDebugMsg, "speaker volume: 0.2");
    }
    const auto card = makeCard(kind);
    // The card is sized and exposed so that the style's handle geometry and the mouse events apply
    // to a real, laid-out slider.
    card->resize(360, 120);
    card->show();
    QVERIFY(QTest::qWaitForWindowExposed(card.get()));
    auto *row = card->findChild<TitledSliderItem *>();

    // At least two moves are needed so that the first write and the final write can be told apart.
    const QVector<int> moved = drag(row->slider()->qtSlider(), 3);
    QVERIFY(moved.size() >= 2);
    const int final = row->slider()->value();
    QCOMPARE(final, moved.last());

    // The first step at once; steps that follow within the write interval
    // are held back (how many depends on the machine's pace), and the final
    // value is written once, last.
    auto levelCall = [&](int position) {
        // Builds the expected write for a slider position: the leading arguments followed by
        // position / 100. For brightness, position 57 gives setBrightness with ["A-1", 0.57].
        QJsonArray args = leadingArgs;
        args.append(position / 100.0);
        return call(op, args);
    };
    const QJsonArray written = calls();
    QVERIFY(!written.isEmpty());
    // Throttling can only drop writes, so there are never more writes than moves.
    QVERIFY(written.size() <= moved.size());
    QCOMPARE(written.first().toObject(), levelCall(moved.first()));
    QCOMPARE(written.last().toObject(), levelCall(final));
    int finalWrites = 0;
    // Every write must match some position seen during the drag, and exactly one write carries the
    // final position.
    for (const QJsonValue &entry : written) {
        bool fromDrag = false;
        for (int position : moved)
            fromDrag = fromDrag || entry.toObject() == levelCall(position);
        QVERIFY(fromDrag);
        finalWrites += entry.toObject() == levelCall(final);
    }
    QCOMPARE(finalWrites, 1);
    // The label follows the last value. For example, 57 shows "57%".
    QCOMPARE(row->valueLiteral(), QString::number(final) + QStringLiteral("%"));
}

void TestSliderCards::muteToggles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("mutedBefore");
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<int>("muteWrites");
    QTest::addColumn<bool>("mutedIconAfter");

    // Each gesture is run for both volume kinds, which gives seven rows per kind.
    for (const QString &kind : {QStringLiteral("microphone"), QStringLiteral("speaker")}) {
        const QByteArray k = kind.toLatin1();
        QTest::newRow(k + ": left click on the left icon mutes") << kind << false << "leftClickLeftIcon" << 1 << true;
        QTest::newRow(k + ": left click on the left icon unmutes") << kind << true << "leftClickLeftIcon" << 1 << false;
        QTest::newRow(k + ": right click in the icon square mutes") << kind << false << "rightClickLeftIcon" << 1 << true;
        // A right click on the slider itself must neither mute nor change the icon. Only the left
        // icon's square reacts to the right button.
        QTest::newRow(k + ": right click on the slider does nothing") << kind << false << "rightClickSlider" << 0 << false;
        QTest::newRow(k + ": right icon click only logs") << kind << false << "leftClickRightIcon" << 0 << false;
        // Releasing the handle while muted unmutes the device. Releasing it while unmuted writes
        // nothing.
        QTest::newRow(k + ": releasing the slider while muted unmutes") << kind << true << "releaseSlider" << 1 << false;
        QTest::newRow(k + ": releasing the slider while unmuted does nothing") << kind << false << "releaseSlider" << 0 << false;
    }
}

void TestSliderCards::muteToggles()
{
    QFETCH(QString, kind);
    QFETCH(bool, mutedBefore);
    QFETCH(QString, gesture);
    QFETCH(int, muteWrites);
    QFETCH(bool, mutedIconAfter);

    // Every row starts at volume 0.4. Only the mute flag differs.
    useState(device(kind, {{"volume", 0.4}, {"mute", mutedBefore}}));
    if (kind == QLatin1String("speaker")) {
        QTest::ignoreMessage(QtDebugMsg, "max volume: 1");
        QTest::ignoreMessage(QtDebugMsg, "speaker volume: 0.4");
    }
    const auto card = makeCard(kind);
    card->resize(360, 120);
    card->show();
    QVERIFY(QTest::qWaitForWindowExposed(card.get()));
    LUMSlider *slider = card->findChild<TitledSliderItem *>()->slider();
    // The two icon buttons are found by object name inside the slider.
    auto *leftIcon = slider->findChild<QAbstractButton *>(QStringLiteral("WSliderLeftIcon"));
    auto *rightIcon = slider->findChild<QAbstractButton *>(QStringLiteral("WSliderRightIcon"));
    QVERIFY(leftIcon && rightIcon);

    if (gesture == QLatin1String("leftClickLeftIcon")) {
        // The mute toggle is checked while muted: a click that mutes
        // reports it checked.
        QTest::ignoreMessage(QtDebugMsg, mutedBefore ? "iconClicked: 0 false" : "iconClicked: 0 true");
        QTest::mouseClick(leftIcon, Qt::LeftButton);
    } else if (gesture == QLatin1String("leftClickRightIcon")) {
        QTest::ignoreMessage(QtDebugMsg, "iconClicked: 1 false");
        QTest::mouseClick(rightIcon, Qt::LeftButton);
    } else if (gesture == QLatin1String("rightClickLeftIcon")) {
        // The right button on the left icon's square toggles mute as well. The row expects one
        // write that mutes.
        QTest::mouseClick(leftIcon, Qt::RightButton);
    } else if (gesture == QLatin1String("rightClickSlider")) {
        QTest::mouseClick(slider->qtSlider(), Qt::RightButton);
    } else if (gesture == QLatin1String("releaseSlider")) {
        // Pressing and releasing without moving emits the pressed and released signals while the
        // value stays the same.
        slider->qtSlider()->setSliderDown(true);
        slider->qtSlider()->setSliderDown(false);
    }

    QJsonArray expected;
    // Any mute write carries the negation of the starting state.
    if (muteWrites)
        expected.append(call(muteOp(kind), QJsonArray{!mutedBefore}));
    QCOMPARE(calls(), expected);
    // After the gesture, the left icon must show the new mute state.
    QCOMPARE(picture(slider->leftIcon()), picture(mutedIconAfter ? VolumeIcons::mutedIcon(iconsOf(kind))
                                                                 : VolumeIcons::lowIcon(iconsOf(kind))));
}

void TestSliderCards::brightnessIconsFollowTheme()
{
    useState();
    auto *helper = Wtk::WGuiApplicationHelper::instance();
    ControlCenterDsBrightnessWidget card;
    LUMSlider *slider = card.findChild<TitledSliderItem *>()->slider();

    struct Expectation {
        Wtk::WGuiApplicationHelper::ColorType theme;
        QString low;
        QString high;
    };
    // The sequence goes light, dark, light, so the icons must also switch back, not just change
    // once.
    const QVector<Expectation> expectations{
        {Wtk::WGuiApplicationHelper::LightType, QStringLiteral("brightness_s_light"), QStringLiteral("brightness_l_light")},
        {Wtk::WGuiApplicationHelper::DarkType, QStringLiteral("brightness_s_dark"), QStringLiteral("brightness_l_dark")},
        {Wtk::WGuiApplicationHelper::LightType, QStringLiteral("brightness_s_light"), QStringLiteral("brightness_l_light")},
    };
    for (const Expectation &expectation : expectations) {
        helper->setPaletteType(expectation.theme);
        // Both themes take their pictures from the same folder. Only the _light or _dark suffix of
        // the name changes.
        const QString folder = QStringLiteral(":/widgets/themes/dark/icons/");
        QCOMPARE(picture(slider->leftIcon()), picture(QIcon(folder + expectation.low + QStringLiteral(".svg"))));
        QCOMPARE(picture(slider->rightIcon()), picture(QIcon(folder + expectation.high + QStringLiteral(".svg"))));
    }
    // Guards the loop above: if the two pictures were identical, the comparisons could not tell
    // the themes apart.
    QVERIFY(picture(QIcon(QStringLiteral(":/widgets/themes/dark/icons/brightness_s_light.svg")))
            != picture(QIcon(QStringLiteral(":/widgets/themes/dark/icons/brightness_s_dark.svg"))));
}

void TestSliderCards::volumeIconsUnderForeignStyle()
{
    // Under the Windows style, the volume icons must still paint something visible.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    useState(device("microphone", {{"volume", 0.4}, {"mute", true}}));
    ccMicrophoneWidget card;
    LUMSlider *slider = card.findChild<TitledSliderItem *>()->slider();
    for (const QIcon &icon : {slider->leftIcon(), slider->rightIcon()}) {
        const QImage image = picture(icon);
        int painted = 0;
        // Counts the pixels with any alpha. More than 20 means the icon actually drew something.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                painted += qAlpha(image.pixel(x, y)) > 0;
        QVERIFY(painted > 20);
    }
}

QTEST_MAIN(TestSliderCards)
#include "tst_slidercards.moc"
