// SPDX-License-Identifier: MIT
// Cards that stay true to the system: they follow changes made elsewhere,
// act on the level the system has now, go back to the real state when a
// change is refused, show whole percentages and write a drag sparingly.

#include "CardErrorLine.h"
#include "CardFixture.h"
#include "ControlCenterBluetoothWidget.h"
#include "ControlCenterDsBrightnessWidget.h"
#include "ControlCenterPowerSaverWidget.h"
#include "ControlCenterSpeakerWidget.h"
#include "ControlCenterWifiWidget.h"
#include "LUMSlider.h"
#include "LevelCard.h"
#include "SwitchWidget.h"
#include "TitledSliderItem.h"
#include "WGuiApplicationHelper.h"
#include "WSwitchButton.h"
#include "ccMicrophoneWidget.h"

#include "ControlCenterAbility.h"
#include "SettingsWatcher.h"
#include "SimulatedControlCenter.h"
#include "VestraAbilityManager.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <memory>
#include <set>
#include <thread>

using lum::widgets::SwitchWidget;
using lum::widgets::TitledSliderItem;
using namespace CardFixture;

namespace {

// Each call creates a new ControlCenterAbility owned by the returned pointer; it is deleted as
// soon as the pointer goes, which keeps the live-object count that cleanup checks balanced.
std::unique_ptr<ControlCenterAbility> ability()
{
    return std::unique_ptr<ControlCenterAbility>(VestraAbilityManager::instance()->createControlCenter());
}

// Returns null for cards without a titled slider row, which is how the tests tell switch cards
// from level cards.
QSlider *innerSlider(QWidget *card)
{
    auto *row = card->findChild<TitledSliderItem *>();
    return row ? row->slider()->qtSlider() : nullptr;
}

// Only for slider cards: it dereferences the row without a null check.
QString shownText(QWidget *card)
{
    return card->findChild<TitledSliderItem *>()->valueLiteral();
}

// Asks a fresh ability for the level; the status is not checked, and the value stays -1 if the
// getter never writes it.
double speakerVolume()
{
    double volume = -1;
    ability()->getSpkVolume(volume);
    return volume;
}

bool speakerMuted()
{
    bool muted = false;
    ability()->getSpkMute(muted);
    return muted;
}

CardErrorLine *errorLineOf(QWidget *card)
{
    return card->findChild<CardErrorLine *>();
}

// What a screen reader is told of the slider's value.
double accessibleValue(QSlider *slider)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(slider);
    // -1 when the slider has no accessible interface or that interface has no value part.
    return accessible && accessible->valueInterface() ? accessible->valueInterface()->currentValue().toDouble() : -1;
}

// The default state with the speaker at the given level, unmuted, over a 0 to 1 range, as compact
// JSON.
QByteArray stateWithSpeaker(double volume)
{
    QJsonObject state = SimulatedControlCenter::defaultState();
    state.insert(QStringLiteral("speaker"),
                 QJsonObject{{"volume", volume}, {"mute", false}, {"min", 0.0}, {"max", 1.0}});
    return QJsonDocument(state).toJson(QJsonDocument::Compact);
}

// Writes the state file as the backend of another process does: a new file
// renamed over the old one.
bool replaceFile(const QString &path, const QByteArray &content)
{
    // QSaveFile writes a temporary file and renames it over path on commit, so a reader sees
    // either the whole old file or the whole new one.
    QSaveFile file(path);
    // A short write counts as failure, and commit is reached only when open and write both
    // succeeded.
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.commit();
}

// Writes the file in place, as a shell's "echo ... > file" does.
bool rewriteInPlace(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // Truncation empties the file before the write, so a reader can find it empty or partly
    // written; the unreadable-file and flood tests depend on that window.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

// The warnings about state files that could not be read, while it lives.
class UnreadableFileWarnings
{
public:
    // Restarts the count and routes every message through handle until the destructor puts the
    // previous handler back.
    UnreadableFileWarnings()
    {
        count() = 0;
        previous = qInstallMessageHandler(&UnreadableFileWarnings::handle);
    }
    ~UnreadableFileWarnings() { qInstallMessageHandler(previous); }
    // Copies are deleted: each copy would restore the handler again from its own saved pointer.
    UnreadableFileWarnings(const UnreadableFileWarnings &) = delete;
    UnreadableFileWarnings &operator=(const UnreadableFileWarnings &) = delete;

    int seen() const { return count(); }

private:
    // A function-local static, as the handler is a plain function with no object to keep the count
    // in.
    static int &count()
    {
        static int lines = 0;
        return lines;
    }
    // Counts only warnings that mention an unreadable file. No message is passed on to the
    // previous handler, so while an instance lives nothing is printed.
    static void handle(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        if (type == QtWarningMsg && message.contains(QLatin1String("could not be read")))
            ++count();
    }

    QtMessageHandler previous = nullptr;
};

} // namespace

class TestLiveCards : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void followsChangesMadeElsewhere_data();
    void followsChangesMadeElsewhere();
    void followsTheStateFileOfAnotherProcess_data();
    void followsTheStateFileOfAnotherProcess();
    void stateFileWithoutAState_data();
    void stateFileWithoutAState();
    void inPlaceRewriteFloodShowsOnlyWrittenLevels();
    void keyActsOnTheCurrentLevel();
    void keysStepAndStop_data();
    void keysStepAndStop();
    void refusedSwitchShowsTheRealState_data();
    void refusedSwitchShowsTheRealState();
    void refusedLevelShowsTheRealLevel();
    void everyWholePercentageShownExactly_data();
    void everyWholePercentageShownExactly();
    void draggingWritesSparinglyAndTheFinalValueOnce();

private:
    int liveAtStart = 0;
    // Temporary folder for the state file of the rows that use one; cleanup removes it after the
    // variable pointing at it is unset.
    std::unique_ptr<QTemporaryDir> folder;
};

void TestLiveCards::initTestCase()
{
    qunsetenv("VESTRA_ABILITY_STATE");
}

void TestLiveCards::init()
{
    // The variable is unset before everything, before each row and after each row, so only rows
    // that set it read a state file.
    qunsetenv("VESTRA_ABILITY_STATE");
    Wtk::WGuiApplicationHelper::instance()->setPaletteType(Wtk::WGuiApplicationHelper::LightType);
    liveAtStart = ControlCenterAbility::liveObjects();
}

void TestLiveCards::cleanup()
{
    qunsetenv("VESTRA_ABILITY_STATE");
    folder.reset();
    QCOMPARE(ControlCenterAbility::liveObjects(), liveAtStart);
}

// Each row starts the setting at 55 % or off, and changeElsewhere then moves it to 20 % or on.
void TestLiveCards::followsChangesMadeElsewhere_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QJsonObject>("before");
    QTest::addColumn<QString>("change");

    QTest::newRow("speaker") << "speaker" << QJsonObject{{"speaker", QJsonObject{{"volume", 0.55}}}} << "speaker";
    QTest::newRow("microphone") << "microphone" << QJsonObject{{"microphone", QJsonObject{{"volume", 0.55}}}}
                                << "microphone";
    QTest::newRow("brightness") << "brightness"
                                << QJsonObject{{"brightness", QJsonObject{{"levels", QJsonObject{{"eDP-1", 0.55}}}}}}
                                << "brightness";
    QTest::newRow("wifi") << "wifi" << QJsonObject{{"wifi", false}} << "wifi";
    QTest::newRow("bluetooth") << "bluetooth" << QJsonObject{{"bluetooth", false}} << "bluetooth";
    QTest::newRow("power saver") << "powersaver" << QJsonObject{{"powerSaver", false}} << "powersaver";
}

namespace {
// Another program changes the setting behind the card's back: to 20 % (and
// muted), or on.
void changeElsewhere(const QString &what)
{
    // One ability per call. The speaker and microphone branches make two writes, volume and mute,
    // and the others one; the count check in followsChangesMadeElsewhere relies on this.
    auto a = ability();
    if (what == QLatin1String("speaker")) {
        a->setSpkVolume(0.2);
        a->setSpkMute(true);
    } else if (what == QLatin1String("microphone")) {
        a->setMicVolume(0.2);
        a->setMicMute(true);
    } else if (what == QLatin1String("brightness")) {
        a->setBrightness(QStringLiteral("eDP-1"), 0.2);
    } else if (what == QLatin1String("wifi")) {
        a->switchWIFI(true);
    } else if (what == QLatin1String("bluetooth")) {
        a->switchBluetooth(true);
    } else {
        a->switchPowerSaver(true);
    }
}
} // namespace

void TestLiveCards::followsChangesMadeElsewhere()
{
    QFETCH(QString, kind);
    QFETCH(QJsonObject, before);
    QFETCH(QString, change);

    useState(before);
    const auto card = makeCard(kind);
    card->show();
    QVERIFY(QTest::qWaitForWindowExposed(card.get()));

    changeElsewhere(change);
    if (QSlider *slider = innerSlider(card.get())) {
        // QTRY_COMPARE keeps running the event loop until the value matches or the wait times out,
        // since the card learns of the change only through events.
        QTRY_COMPARE(slider->value(), 20);
        QCOMPARE(shownText(card.get()), QStringLiteral("20%"));
        // The screen reader must be told 20 too, not an older value.
        QCOMPARE(accessibleValue(slider), 20.0);
    } else {
        auto *row = card->findChild<SwitchWidget *>();
        QTRY_VERIFY(row->checked());
    }
    // Following is reading: the card itself changed nothing.
    QCOMPARE(calls().size(), kind == QLatin1String("speaker") || kind == QLatin1String("microphone") ? 2 : 1);
}

void TestLiveCards::followsTheStateFileOfAnotherProcess_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");

    // 0.29 is a level whose product with 100 falls just short of 29, so a card that truncated
    // would show 28 %.
    QTest::newRow("speaker") << "speaker" << "speaker"
                             << QJsonValue(QJsonObject{{"volume", 0.29}, {"mute", false}, {"min", 0.0}, {"max", 1.0}});
    QTest::newRow("brightness") << "brightness" << "brightness"
                                << QJsonValue(QJsonObject{{"levels", QJsonObject{{"eDP-1", 0.29}}}});
    QTest::newRow("wifi") << "wifi" << "wifi" << QJsonValue(false);
}

void TestLiveCards::followsTheStateFileOfAnotherProcess()
{
    QFETCH(QString, kind);
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);

    folder = std::make_unique<QTemporaryDir>();
    const QString path = folder->filePath(QStringLiteral("state.json"));
    // The ability reads and writes the state at this path while the variable is set.
    qputenv("VESTRA_ABILITY_STATE", path.toLocal8Bit());
    QJsonObject state = SimulatedControlCenter::defaultState();
    // Captures state by reference, so each call writes what state holds at that moment, through a
    // rename as another process's backend would.
    auto write = [&] {
        QSaveFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(state).toJson()) > 0 && file.commit();
    };
    QVERIFY(write());

    const auto card = makeCard(kind);
    card->show();
    QVERIFY(QTest::qWaitForWindowExposed(card.get()));

    // Only the row's key changes; the rest of the state stays the defaults written first.
    state.insert(key, value);
    QVERIFY(write());
    if (QSlider *slider = innerSlider(card.get())) {
        QTRY_COMPARE(slider->value(), 29);
        QCOMPARE(shownText(card.get()), QStringLiteral("29%"));
    } else {
        QTRY_VERIFY(!card->findChild<SwitchWidget *>()->checked());
    }
}

void TestLiveCards::stateFileWithoutAState_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("inPlace");
    // Whether a change made meanwhile is written over it.
    QTest::addColumn<bool>("writtenOver");
    QTest::addColumn<bool>("byCard");

    // A real state, so the torn row is the first half of valid JSON rather than arbitrary bytes.
    const QByteArray other = stateWithSpeaker(0.77);
    struct Row {
        const char *name;
        QByteArray content;
        bool inPlace;
        bool writtenOver;
    };
    // Empty or white-space content is overwritten by a change made meanwhile; torn, garbage and
    // array content is left as found.
    const Row rows[] = {
        // Caught between the truncation and the write of an in-place rewrite.
        {"truncated", QByteArray(), true, true},
        {"replaced by an empty file", QByteArray(), false, true},
        {"only white space", QByteArray("\n  \n"), true, true},
        // Caught in the middle of the write.
        {"torn", other.left(other.size() / 2), true, false},
        {"garbage", QByteArray("\x00\xff\xfe garbage", 12), true, false},
        {"a JSON array", QByteArray("[0.77]"), false, false},
    };
    // Each row runs twice: once through a card and once through direct requests.
    for (const Row &row : rows) {
        for (const bool byCard : {false, true}) {
            QTest::addRow("%s, %s", row.name, byCard ? "card" : "request")
                    << row.content << row.inPlace << row.writtenOver << byCard;
        }
    }
}

// A state file caught empty, half written or holding no state is no state:
// requests and cards alike go on from the last good state this process saw
// (never the defaults nobody wrote), the process says so once, and the file
// is followed again as soon as it holds a state.
void TestLiveCards::stateFileWithoutAState()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, inPlace);
    QFETCH(bool, writtenOver);
    QFETCH(bool, byCard);

    folder = std::make_unique<QTemporaryDir>();
    const QString path = folder->filePath(QStringLiteral("state.json"));
    qputenv("VESTRA_ABILITY_STATE", QFile::encodeName(path));
    // The last good state this process sees is the speaker at 30 %.
    QVERIFY(replaceFile(path, stateWithSpeaker(0.3)));

    std::unique_ptr<QWidget> card;
    QSlider *slider = nullptr;
    if (byCard) {
        card = makeCard(QStringLiteral("speaker"));
        card->show();
        QVERIFY(QTest::qWaitForWindowExposed(card.get()));
        slider = innerSlider(card.get());
        QCOMPARE(slider->value(), 30);
    } else {
        QCOMPARE(speakerVolume(), 0.3);
    }

    // Counting starts only after the good state was read, so the single expected warning comes
    // from the bad content.
    const UnreadableFileWarnings warnings;
    QVERIFY(inPlace ? rewriteInPlace(path, content) : replaceFile(path, content));
    if (byCard) {
        // The card hears of the file and reads it again; told of a change by
        // someone else too: it keeps showing 30 %.
        SettingsWatcher::notifyChanged(SettingsWatcher::Speaker);
        // Waits 60 ms of event processing so the card has time to act on the notification.
        QTest::qWait(3 * 20);
        QCOMPARE(slider->value(), 30);
        QCOMPARE(shownText(card.get()), QStringLiteral("30%"));
        // A card made now starts from it as well.
        const auto another = makeCard(QStringLiteral("speaker"));
        QCOMPARE(innerSlider(another.get())->value(), 30);
    } else {
        QCOMPARE(speakerVolume(), 0.3);
        // "调高": one step up from what the process last saw.
        QCOMPARE(ability()->setSpkVolume(speakerVolume() + 0.05), 0);
        // 0.3 plus 0.05 gives 0.35: the step is taken from the last good level, not from a
        // default.
        QCOMPARE(speakerVolume(), 0.35);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray now = file.readAll();
        // Empty or white-space files receive the new state; other bad content is left byte for
        // byte as written.
        if (writtenOver)
            QCOMPARE(QJsonDocument::fromJson(now).object().value("speaker").toObject().value("volume").toDouble(), 0.35);
        else
            QCOMPARE(now, content);
    }
    // One warning in total, although the bad file was read more than once on either path.
    QCOMPARE(warnings.seen(), 1);

    // The file holds a state again: it is followed, not given up on.
    QVERIFY(replaceFile(path, stateWithSpeaker(0.6)));
    if (byCard)
        QTRY_COMPARE(slider->value(), 60);
    else
        QCOMPARE(speakerVolume(), 0.6);
    // Reading a good file again adds no warning.
    QCOMPARE(warnings.seen(), 1);
}

// Someone rewrites the state file in place as fast as they can, never with
// the defaults: the card only ever shows levels that were written, and once
// the flood ends it shows the last one, as a request reads it.
void TestLiveCards::inPlaceRewriteFloodShowsOnlyWrittenLevels()
{
    folder = std::make_unique<QTemporaryDir>();
    const QString path = folder->filePath(QStringLiteral("state.json"));
    qputenv("VESTRA_ABILITY_STATE", QFile::encodeName(path));
    QVERIFY(replaceFile(path, stateWithSpeaker(0.3)));

    const auto card = makeCard(QStringLiteral("speaker"));
    card->show();
    QVERIFY(QTest::qWaitForWindowExposed(card.get()));
    QSlider *slider = innerSlider(card.get());
    QCOMPARE(slider->value(), 30);
    std::set<int> shown;
    // Records every value the slider takes during the flood.
    connect(slider, &QSlider::valueChanged, this, [&shown](int value) { shown.insert(value); });

    // 30 % to 49 % and round again, 2,000 times; the last is 52 %.
    const int rewrites = 2000;
    std::atomic<bool> written{false};
    std::thread writer([&] {
        for (int i = 0; i < rewrites; ++i)
            rewriteInPlace(path, stateWithSpeaker((30 + i % 20) / 100.0));
        rewriteInPlace(path, stateWithSpeaker(0.52));
        written = true;
    });
    // The GUI thread keeps handling events while the writer runs, so the card reads the file
    // mid-flood, often in the gap after truncation.
    while (!written)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    writer.join();

    QTRY_COMPARE(slider->value(), 52);
    QCOMPARE(speakerVolume(), 0.52);
    // Any value outside 30 to 49 and 52, such as one from a half-read file or a default, fails the
    // row and names the value.
    for (const int value : shown)
        QVERIFY2(value == 52 || (value >= 30 && value < 50), qPrintable(QString::number(value)));
}

void TestLiveCards::keyActsOnTheCurrentLevel()
{
    useState({{"speaker", QJsonObject{{"volume", 0.55}, {"mute", false}}}});
    const auto card = makeCard(QStringLiteral("speaker"));
    card->show();
    QVERIFY(QTest::qWaitForWindowExposed(card.get()));
    QSlider *slider = innerSlider(card.get());
    QCOMPARE(slider->value(), 55);

    // Changed elsewhere just now: the card has not had a turn of the event
    // loop to hear of it when the key comes.
    changeElsewhere(QStringLiteral("speaker"));
    QCOMPARE(slider->value(), 55);
    // One step right from the system's 20 % gives 21 %; acting on the slider's stale 55 % would
    // give 56 %.
    QTest::keyClick(slider, Qt::Key_Right);

    QCOMPARE(speakerVolume(), 0.21);
    // A change of the level by key takes mute off, as a drag does.
    QVERIFY(!speakerMuted());
    QCOMPARE(slider->value(), 21);
    QCOMPARE(shownText(card.get()), QStringLiteral("21%"));
}

void TestLiveCards::keysStepAndStop_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");

    // Speaker rows with a maximum of 1.5 allow levels above 100 %; PageUp and End stop at 100
    // there, while an arrow steps past it. Home on brightness goes to 10, its lowest level.
    QTest::newRow("PageUp moves 10") << "speaker" << 1.0 << 40 << int(Qt::Key_PageUp) << 50;
    QTest::newRow("PageDown moves 10") << "speaker" << 1.0 << 40 << int(Qt::Key_PageDown) << 30;
    QTest::newRow("PageUp on the microphone") << "microphone" << 1.0 << 40 << int(Qt::Key_PageUp) << 50;
    QTest::newRow("PageUp on the brightness") << "brightness" << 1.0 << 40 << int(Qt::Key_PageUp) << 50;
    QTest::newRow("End goes to 100") << "speaker" << 1.0 << 40 << int(Qt::Key_End) << 100;
    QTest::newRow("boosted: End stops at 100") << "speaker" << 1.5 << 40 << int(Qt::Key_End) << 100;
    QTest::newRow("boosted: PageUp stops at 100") << "speaker" << 1.5 << 95 << int(Qt::Key_PageUp) << 100;
    QTest::newRow("boosted: PageUp goes no further from 100") << "speaker" << 1.5 << 100 << int(Qt::Key_PageUp) << 100;
    QTest::newRow("boosted: an arrow goes past 100") << "speaker" << 1.5 << 100 << int(Qt::Key_Right) << 101;
    QTest::newRow("boosted: End from above 100 comes back to it") << "speaker" << 1.5 << 120 << int(Qt::Key_End)
                                                                   << 100;
    QTest::newRow("Home goes to the minimum") << "brightness" << 1.0 << 40 << int(Qt::Key_Home) << 10;
}

void TestLiveCards::keysStepAndStop()
{
    QFETCH(QString, kind);
    QFETCH(double, maximum);
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, expected);

    // All three levels are set so one state serves every kind; only the speaker gets a maximum.
    useState({{"speaker", QJsonObject{{"volume", start / 100.0}, {"max", maximum}}},
              {"microphone", QJsonObject{{"volume", start / 100.0}}},
              {"brightness", QJsonObject{{"levels", QJsonObject{{"eDP-1", start / 100.0}}}}}});
    const auto card = makeCard(kind);
    card->show();
    QVERIFY(QTest::qWaitForWindowExposed(card.get()));
    QSlider *slider = innerSlider(card.get());
    QTest::keyClick(slider, Qt::Key(key));
    QCOMPARE(slider->value(), expected);

    double level = -1;
    if (kind == QLatin1String("speaker")) {
        level = speakerVolume();
    } else if (kind == QLatin1String("microphone")) {
        ability()->getMicVolume(level);
    } else {
        QMap<QString, double> levels;
        ability()->getBrightness(levels);
        level = levels.value(QStringLiteral("eDP-1"));
    }
    // The level written to the system must match what the slider shows.
    QCOMPARE(LevelCard::percentOf(level), expected);
    // Only a real change is written.
    QCOMPARE(calls().isEmpty(), expected == start);
}

void TestLiveCards::refusedSwitchShowsTheRealState_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("writeOp");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");

    // Status codes are used as given; the message names the switch that failed to turn off.
    QTest::newRow("wifi, several devices") << "wifi" << "wifi" << "switchWIFI" << -10603 << "未能关闭Wi-Fi";
    QTest::newRow("bluetooth, failure") << "bluetooth" << "bluetooth" << "switchBluetooth" << -2 << "未能关闭蓝牙";
    QTest::newRow("power saver, failure") << "powersaver" << "powerSaver" << "switchPowerSaver" << -1
                                          << "未能关闭节能模式";
}

void TestLiveCards::refusedSwitchShowsTheRealState()
{
    QFETCH(QString, kind);
    QFETCH(QString, key);
    QFETCH(QString, writeOp);
    QFETCH(int, status);
    QFETCH(QString, message);

    // The switch starts on, and the "fail" entry gives the row's status for its write operation.
    useState({{key, true}, {"fail", QJsonObject{{writeOp, status}}}});
    const auto card = makeCard(kind);
    card->show();
    QVERIFY(QTest::qWaitForWindowExposed(card.get()));
    auto *row = card->findChild<SwitchWidget *>();
    auto *button = card->findChild<Wtk::WSwitchButton *>();
    QVERIFY(row->checked());
    CardErrorLine *error = errorLineOf(card.get());
    QVERIFY(error && !error->isVisible());

    // The click asks to turn the switch off; the refusal leaves it checked, matching the system.
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(row->checked());
    QVERIFY(error->isVisible());
    QCOMPARE(error->text(), message);
    // The error text is also the accessible name, so a screen reader reads the same message.
    QCOMPARE(error->accessibleName(), message);

    // A toggle that holds takes the message away.
    useState({{key, true}});
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!row->checked());
    QVERIFY(!error->isVisible());
}

void TestLiveCards::refusedLevelShowsTheRealLevel()
{
    // Every speaker level write returns -1 here.
    useState({{"speaker", QJsonObject{{"volume", 0.4}}}, {"fail", QJsonObject{{"setSpkVolume", -1}}}});
    const auto card = makeCard(QStringLiteral("speaker"));
    card->show();
    QVERIFY(QTest::qWaitForWindowExposed(card.get()));
    QSlider *slider = innerSlider(card.get());

    // PageUp from 40 asks for 50; the refusal is logged with the level and the status, and QTest
    // fails the row if that exact message is missing.
    QTest::ignoreMessage(QtCriticalMsg, "The level 50 was not set, status -1");
    QTest::keyClick(slider, Qt::Key_PageUp);
    // The slider returns to the 40 % the system still holds.
    QCOMPARE(slider->value(), 40);
    QCOMPARE(shownText(card.get()), QStringLiteral("40%"));
    CardErrorLine *error = errorLineOf(card.get());
    QVERIFY(error->isVisible());
    QVERIFY(!error->text().isEmpty());
}

void TestLiveCards::everyWholePercentageShownExactly_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");

    // The speaker runs to 150 because these rows set its maximum to 1.5; brightness starts at 10,
    // its lowest level.
    QTest::newRow("speaker, boosted") << "speaker" << 0 << 150;
    QTest::newRow("microphone") << "microphone" << 0 << 100;
    QTest::newRow("brightness") << "brightness" << 10 << 100;
}

void TestLiveCards::everyWholePercentageShownExactly()
{
    QFETCH(QString, kind);
    QFETCH(int, first);
    QFETCH(int, last);

    // Levels as a voice request leaves them: n / 100.0, and n * 0.01 as
    // arithmetic on fractions gives (0.29 * 100 is 28.999999999999996).
    for (int percent = first; percent <= last; ++percent) {
        for (const double level : {percent / 100.0, percent * 0.01}) {
            useState({{"speaker", QJsonObject{{"volume", level}, {"max", 1.5}}},
                      {"microphone", QJsonObject{{"volume", level}}},
                      {"brightness", QJsonObject{{"levels", QJsonObject{{"eDP-1", level}}}}}});
            // A new card for each level, destroyed at the end of each pass, so each reads the
            // state fresh.
            const auto card = makeCard(kind);
            QSlider *slider = innerSlider(card.get());
            // 17 significant digits print the exact double, so a failure shows which form of the
            // level was off.
            const QByteArray where = QByteArray::number(percent) + " % as " + QByteArray::number(level, 'g', 17);
            QVERIFY2(slider->value() == percent, where);
            QVERIFY2(shownText(card.get()) == QString::number(percent) + QStringLiteral("%"), where);
            QVERIFY2(accessibleValue(slider) == percent, where);
        }
    }
}

void TestLiveCards::draggingWritesSparinglyAndTheFinalValueOnce()
{
    useState({{"speaker", QJsonObject{{"volume", 0.2}}}});
    const auto card = makeCard(QStringLiteral("speaker"));
    card->show();
    QVERIFY(QTest::qWaitForWindowExposed(card.get()));
    QSlider *slider = innerSlider(card.get());

    QElapsedTimer dragging;
    dragging.start();
    // Holding the slider down and moving its position emits a value change per step, as a drag
    // does.
    slider->setSliderDown(true);
    const int steps = 60;
    for (int step = 1; step <= steps; ++step) {
        // Positions 21 to 80, one per turn of the event loop.
        slider->setSliderPosition(20 + step);
        // A pointer moves between turns of the event loop.
        QCoreApplication::processEvents();
    }
    slider->setSliderDown(false);
    const qint64 elapsed = dragging.elapsed();
    QCOMPARE(slider->value(), 20 + steps);

    // Whatever was still held back is written by now.
    QTest::qWait(2 * LevelCard::minWriteIntervalMs);
    QJsonArray writes;
    // Keeps only the speaker level writes, taking the level from the first argument.
    for (const QJsonValue &entry : calls()) {
        if (entry.toObject().value(QStringLiteral("op")) == QLatin1String("setSpkVolume"))
            writes.append(entry.toObject().value(QStringLiteral("args")).toArray().first());
    }
    QVERIFY(!writes.isEmpty());
    // One write at once, then at most one in every interval.
    QVERIFY2(writes.size() <= 2 + elapsed / LevelCard::minWriteIntervalMs,
             qPrintable(QStringLiteral("%1 writes in %2 ms").arg(writes.size()).arg(elapsed)));
    int finalWrites = 0;
    // The final 80 % is written exactly once, not repeated at release and again by a held-back
    // write.
    for (const QJsonValue &level : writes)
        finalWrites += LevelCard::percentOf(level.toDouble()) == 20 + steps;
    QCOMPARE(finalWrites, 1);
    QCOMPARE(LevelCard::percentOf(writes.last().toDouble()), 20 + steps);
    // 80 % on a 0 to 1 range is 0.8.
    QCOMPARE(speakerVolume(), 0.8);
}

QTEST_MAIN(TestLiveCards)
#include "tst_livecards.moc"
