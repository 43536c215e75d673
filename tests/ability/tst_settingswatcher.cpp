// SPDX-License-Identifier: MIT
// Settings watchers on the simulated backend: changes made in this process
// and changes of the state file by anyone else reach the watchers of that
// setting, and only those.

#include "ControlCenterAbility.h"
#include "SettingsWatcher.h"
#include "SimulatedControlCenter.h"
#include "VestraAbilityManager.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

#include <unistd.h>

namespace {

using Ability = std::unique_ptr<ControlCenterAbility>;

// Each call makes a new object. Used as a temporary, as in `*ability()`, it is deleted at the end
// of the full statement.
Ability ability()
{
    return Ability(VestraAbilityManager::instance()->createControlCenter());
}

// The settings every delivery of `spy` named, together.
SettingsWatcher::Settings heard(const QSignalSpy &spy)
{
    // ORs together the Settings flags carried as the first argument of every recorded emission.
    // For example, Speaker then Wifi gives Speaker | Wifi.
    SettingsWatcher::Settings all;
    for (const QList<QVariant> &arguments : spy)
        all |= arguments.first().value<SettingsWatcher::Settings>();
    return all;
}

using Change = std::function<void(ControlCenterAbility &)>;

// One setting under test: the flag a watcher must report, the change made through the backend, and
// the same change as a top-level key and value of the state file.
struct Case
{
    const char *name;
    SettingsWatcher::Setting setting;
    Change change;
    // The same change as a state file written by someone else.
    const char *key;
    // An object value lists only the members that change. stateFileChangedByOthers merges them
    // into the existing object stored under `key`.
    QJsonValue value;
};

const QVector<Case> &cases()
{
    // Static, so the references that data and test functions keep to its elements stay valid for
    // the whole run.
    static const QVector<Case> all{
        {"speaker volume", SettingsWatcher::Speaker, [](ControlCenterAbility &a) { a.setSpkVolume(0.2); },
         "speaker", QJsonObject{{"volume", 0.2}}},
        {"speaker mute", SettingsWatcher::Speaker, [](ControlCenterAbility &a) { a.setSpkMute(true); }, "speaker",
         QJsonObject{{"mute", true}}},
        {"microphone", SettingsWatcher::Microphone, [](ControlCenterAbility &a) { a.setMicVolume(0.9); },
         "microphone", QJsonObject{{"volume", 0.9}}},
        {"brightness", SettingsWatcher::Brightness,
         [](ControlCenterAbility &a) { a.setBrightness(QStringLiteral("eDP-1"), 0.3); }, "brightness",
         QJsonObject{{"levels", QJsonObject{{"eDP-1", 0.3}}}}},
        {"wifi", SettingsWatcher::Wifi, [](ControlCenterAbility &a) { a.switchWIFI(false); }, "wifi", false},
        {"bluetooth", SettingsWatcher::Bluetooth, [](ControlCenterAbility &a) { a.switchBluetooth(false); },
         "bluetooth", false},
        {"power saver", SettingsWatcher::PowerSaver, [](ControlCenterAbility &a) { a.switchPowerSaver(true); },
         "powerSaver", true},
    };
    return all;
}

// Starts from the default state with only these two flags set, written compact. Two calls that
// differ in one flag give files that differ in that setting alone.
QByteArray stateWith(bool wifi, bool bluetooth)
{
    QJsonObject state = SimulatedControlCenter::defaultState();
    state.insert(QStringLiteral("wifi"), wifi);
    state.insert(QStringLiteral("bluetooth"), bluetooth);
    return QJsonDocument(state).toJson(QJsonDocument::Compact);
}

// QSaveFile writes a temporary file and renames it over `path` on commit, so the name then refers
// to a new file. False when any step fails.
bool replaceFile(const QString &path, const QByteArray &content)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.commit();
}

// Truncates and writes the existing file, so the name keeps referring to the same file.
bool rewriteInPlace(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

// Makes `name` in `folder` a symbolic link to `target`, as "ln -sf" does
// over an existing file: a new link renamed over it.
bool replaceBySymlink(const QDir &folder, const QString &target, const QString &name)
{
    // The link is made as "link.new" and then renamed over `name`, so the name is never missing. A
    // relative target is resolved from the link's folder.
    const QByteArray made = QFile::encodeName(folder.filePath(QStringLiteral("link.new")));
    return ::symlink(QFile::encodeName(target).constData(), made.constData()) == 0
            && ::rename(made.constData(), QFile::encodeName(folder.filePath(name)).constData()) == 0;
}

// Brings the state file "state.json" in `folder` into another form, holding
// `content` afterwards.
using Form = std::function<bool(const QDir &folder, const QByteArray &content)>;

} // namespace

// Registers the form type so it can be a QTest column.
Q_DECLARE_METATYPE(Form)

class TestSettingsWatcher : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void changesInThisProcess_data();
    void changesInThisProcess();
    void stateFileChangedByOthers_data();
    void stateFileChangedByOthers();
    void fileFollowedInEveryForm_data();
    void fileFollowedInEveryForm();
    void unrelatedChangesAreNotTold();
    void burstsAreFolded();
    void watcherGoneWithADeliveryOnItsWay();

private:
    // Made anew by init() for each row and removed by cleanup() together with every file the row
    // made.
    std::unique_ptr<QTemporaryDir> folder;
};

// Each row starts on the simulated backend with no state file and a reset in-memory state, so
// earlier rows cannot leave a setting already changed.
void TestSettingsWatcher::init()
{
    qputenv("VESTRA_ABILITY_BACKEND", "simulated");
    qunsetenv("VESTRA_ABILITY_STATE");
    SimulatedControlCenter::resetProcessState();
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
}

// Unsets the variable before the folder goes, so nothing that runs later points at a file in a
// removed folder.
void TestSettingsWatcher::cleanup()
{
    qunsetenv("VESTRA_ABILITY_STATE");
    folder.reset();
}

// Every case runs twice: once with the state kept in process memory, once with a state file that
// does not exist yet.
void TestSettingsWatcher::changesInThisProcess_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("withStateFile");
    for (int i = 0; i < cases().size(); ++i) {
        QTest::addRow("%s, in memory", cases().at(i).name) << i << false;
        QTest::addRow("%s, state file", cases().at(i).name) << i << true;
    }
}

// The watcher exists before the change. Delivery comes through the event loop, so QTRY_VERIFY
// spins it until something arrives, and the result must name exactly the case's setting.
void TestSettingsWatcher::changesInThisProcess()
{
    QFETCH(int, index);
    QFETCH(bool, withStateFile);
    const Case &change = cases().at(index);
    if (withStateFile)
        qputenv("VESTRA_ABILITY_STATE", folder->filePath(QStringLiteral("state.json")).toLocal8Bit());

    SettingsWatcher watcher(change.setting);
    QSignalSpy spy(&watcher, &SettingsWatcher::changed);
    // The temporary object is deleted at the end of this statement, before the wait starts.
    change.change(*ability());
    QTRY_VERIFY(!spy.isEmpty());
    QCOMPARE(heard(spy), SettingsWatcher::Settings(change.setting));
}

void TestSettingsWatcher::stateFileChangedByOthers_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("replaced");
    for (int i = 0; i < cases().size(); ++i) {
        // How the backend of another process writes: a new file renamed over.
        QTest::addRow("%s, file replaced", cases().at(i).name) << i << true;
        // How a person with an editor or a shell may write: in place.
        QTest::addRow("%s, file rewritten in place", cases().at(i).name) << i << false;
    }
}

void TestSettingsWatcher::stateFileChangedByOthers()
{
    QFETCH(int, index);
    QFETCH(bool, replaced);
    const Case &change = cases().at(index);
    const QString path = folder->filePath(QStringLiteral("state.json"));
    qputenv("VESTRA_ABILITY_STATE", path.toLocal8Bit());

    // A state written before the watcher starts is its starting point.
    QJsonObject state = SimulatedControlCenter::defaultState();
    {
        // Written indented, as a person might write it, before any watcher exists.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(state).toJson());
    }

    // All settings are watched, so any setting reported by mistake shows up in the comparison
    // below.
    SettingsWatcher watcher(SettingsWatcher::AllSettings);
    QSignalSpy spy(&watcher, &SettingsWatcher::changed);
    // Nothing has changed yet: a look at the file finds nothing to tell.
    QCoreApplication::processEvents();
    QVERIFY(spy.isEmpty());

    // An object value is merged into the object already stored under the key, keeping its other
    // members. For example, for "speaker mute" only the mute member changes, so the file differs
    // from before in that one setting.
    QJsonValue value = change.value;
    if (value.isObject()) {
        QJsonObject merged = state.value(QLatin1String(change.key)).toObject();
        const QJsonObject part = value.toObject();
        for (auto it = part.begin(); it != part.end(); ++it)
            merged.insert(it.key(), it.value());
        value = merged;
    }
    // Scalar values, such as wifi's false, replace the top-level key directly.
    state.insert(QLatin1String(change.key), value);
    const QByteArray content = QJsonDocument(state).toJson();
    // Both paths write the same content; only the way it reaches the name differs.
    if (replaced) {
        QSaveFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        QVERIFY(file.commit());
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }
    QTRY_VERIFY(!spy.isEmpty());
    QCOMPARE(heard(spy), SettingsWatcher::Settings(change.setting));

    // The watch goes on after a replaced file: a second change is seen too.
    spy.clear();
    change.change(*ability());
    // Reads the file as it stands now, which may include whatever the backend wrote for the change
    // just made.
    state = QJsonDocument::fromJson([&] {
                QFile file(path);
                return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            }()).object();
    // Wifi is flipped relative to the current file, so the replacement truly differs in wifi.
    // testFlag is used because the backend change just before may also be reported.
    state.insert(QStringLiteral("wifi"), !state.value(QStringLiteral("wifi")).toBool());
    QSaveFile again(path);
    QVERIFY(again.open(QIODevice::WriteOnly));
    again.write(QJsonDocument(state).toJson());
    QVERIFY(again.commit());
    QTRY_VERIFY(heard(spy).testFlag(SettingsWatcher::Wifi));
}

void TestSettingsWatcher::fileFollowedInEveryForm_data()
{
    QTest::addColumn<Form>("form");
    // The name the file is rewritten in place through afterwards.
    QTest::addColumn<QString>("writtenThrough");

    // The name gets a new file; the one the watch started on is gone.
    const Form replaced = [](const QDir &folder, const QByteArray &content) {
        return replaceFile(folder.filePath("state.json"), content);
    };
    // target.json holds the new content before the link replaces state.json, so the content
    // changes at the moment of the rename.
    const Form symlinked = [](const QDir &folder, const QByteArray &content) {
        return rewriteInPlace(folder.filePath("target.json"), content)
                && replaceBySymlink(folder, "target.json", "state.json");
    };
    // The target lies in a subfolder, so writes to it happen outside the folder holding
    // state.json.
    const Form symlinkedElsewhere = [](const QDir &folder, const QByteArray &content) {
        return folder.mkdir("elsewhere") && rewriteInPlace(folder.filePath("elsewhere/target.json"), content)
                && replaceBySymlink(folder, folder.filePath("elsewhere/target.json"), "state.json");
    };
    // state.json first becomes a link to a copy of itself, which changes no setting. The new
    // content then arrives by replacing the target, not the link.
    const Form targetReplaced = [](const QDir &folder, const QByteArray &content) {
        return QFile::copy(folder.filePath("state.json"), folder.filePath("target.json"))
                && replaceBySymlink(folder, "target.json", "state.json")
                && replaceFile(folder.filePath("target.json"), content);
    };
    // second.json becomes another name for the same file. Writing through either name changes what
    // state.json reads.
    const Form hardLinked = [](const QDir &folder, const QByteArray &content) {
        return ::link(QFile::encodeName(folder.filePath("state.json")).constData(),
                      QFile::encodeName(folder.filePath("second.json")).constData()) == 0
                && rewriteInPlace(folder.filePath("state.json"), content);
    };
    // After the replacement, state.json is a new file and second.json keeps the old one, so later
    // writes must go through state.json.
    const Form hardLinkedThenReplaced = [](const QDir &folder, const QByteArray &content) {
        return ::link(QFile::encodeName(folder.filePath("state.json")).constData(),
                      QFile::encodeName(folder.filePath("second.json")).constData()) == 0
                && replaceFile(folder.filePath("state.json"), content);
    };
    // Remove and recreate: QFile creates the file again when it opens it for writing.
    const Form madeAgain = [](const QDir &folder, const QByteArray &content) {
        return QFile::remove(folder.filePath("state.json")) && rewriteInPlace(folder.filePath("state.json"), content);
    };

    QTest::newRow("replaced") << replaced << "state.json";
    QTest::newRow("replaced by a symbolic link, written through the target") << symlinked << "target.json";
    QTest::newRow("replaced by a symbolic link, written through the link") << symlinked << "state.json";
    QTest::newRow("replaced by a symbolic link to another folder") << symlinkedElsewhere << "elsewhere/target.json";
    QTest::newRow("symbolic link whose target is replaced") << targetReplaced << "state.json";
    QTest::newRow("hard-linked, written through the other name") << hardLinked << "second.json";
    QTest::newRow("hard-linked, then replaced") << hardLinkedThenReplaced << "state.json";
    QTest::newRow("removed and made again") << madeAgain << "state.json";
}

// Whatever form the state file takes under its name, the watch follows it:
// the change that brought the form is heard, and so is every in-place rewrite
// after it.
void TestSettingsWatcher::fileFollowedInEveryForm()
{
    QFETCH(Form, form);
    QFETCH(QString, writtenThrough);
    const QDir dir(folder->path());
    const QString path = dir.filePath(QStringLiteral("state.json"));
    qputenv("VESTRA_ABILITY_STATE", QFile::encodeName(path));
    // The starting state has wifi and bluetooth on and is written before the watcher is made.
    QVERIFY(rewriteInPlace(path, stateWith(true, true)));

    SettingsWatcher watcher(SettingsWatcher::AllSettings);
    QSignalSpy spy(&watcher, &SettingsWatcher::changed);
    // Gives the watcher one pass of the event loop before any change, so its first look at the
    // file is not taken for a change.
    QCoreApplication::processEvents();

    // Every form brings in a state with only wifi switched off, so exactly Wifi must be heard.
    QVERIFY(form(dir, stateWith(false, true)));
    QTRY_COMPARE(heard(spy), SettingsWatcher::Settings(SettingsWatcher::Wifi));

    const QString through = dir.filePath(writtenThrough);
    // Each write differs from the one before in bluetooth alone: true to false, then to true, then
    // to false.
    for (const bool bluetooth : {false, true, false}) {
        spy.clear();
        QVERIFY(rewriteInPlace(through, stateWith(false, bluetooth)));
        QTRY_COMPARE(heard(spy), SettingsWatcher::Settings(SettingsWatcher::Bluetooth));
        // The preset is the opposite of the expected value, so the comparison proves the getter
        // wrote it.
        bool enabled = !bluetooth;
        // A new object reads through the file's current form and sees the value just written.
        QCOMPARE(ability()->getBluetoothEnabled(enabled), 0);
        QCOMPARE(enabled, bluetooth);
    }
}

void TestSettingsWatcher::unrelatedChangesAreNotTold()
{
    SettingsWatcher speaker(SettingsWatcher::Speaker);
    SettingsWatcher wifi(SettingsWatcher::Wifi);
    QSignalSpy speakerSpy(&speaker, &SettingsWatcher::changed);
    QSignalSpy wifiSpy(&wifi, &SettingsWatcher::changed);

    Ability a = ability();
    // showModule is recorded as a call but changes no setting, so it gives a speaker watcher
    // nothing to report.
    a->switchWIFI(false);
    a->showModule(QStringLiteral("network"));
    QTRY_VERIFY(!wifiSpy.isEmpty());
    // Both deliveries were queued together: the speaker's would be here too.
    QVERIFY(speakerSpy.isEmpty());
    // The wifi watcher hears wifi only, even though a page opening came in the same burst.
    QCOMPARE(heard(wifiSpy), SettingsWatcher::Settings(SettingsWatcher::Wifi));
}

void TestSettingsWatcher::burstsAreFolded()
{
    SettingsWatcher watcher(SettingsWatcher::Speaker | SettingsWatcher::Microphone);
    QSignalSpy spy(&watcher, &SettingsWatcher::changed);
    Ability a = ability();
    // A hundred steps, each changing both the speaker volume and the microphone mute, all before
    // the event loop runs.
    for (int step = 0; step < 100; ++step) {
        a->setSpkVolume(step / 100.0);
        a->setMicMute(step % 2 == 0);
    }
    QTRY_VERIFY(!spy.isEmpty());
    // One more event-loop pass gives any second delivery the chance to arrive before the count.
    QCoreApplication::processEvents();
    // Everything that happened before the event loop ran comes as one.
    QCOMPARE(spy.size(), 1);
    // Both settings come folded into the single delivery.
    QCOMPARE(heard(spy), SettingsWatcher::Speaker | SettingsWatcher::Microphone);
}

void TestSettingsWatcher::watcherGoneWithADeliveryOnItsWay()
{
    // Made on the heap so it can be deleted while the delivery for the change below is still
    // queued.
    auto *watcher = new SettingsWatcher(SettingsWatcher::Speaker);
    bool told = false;
    connect(watcher, &SettingsWatcher::changed, this, [&told] { told = true; });
    ability()->setSpkVolume(0.4);
    // No event loop has run since the change, so the delivery is still pending when its watcher
    // goes.
    delete watcher;

    // A watcher made after it hears its own changes only.
    SettingsWatcher next(SettingsWatcher::Speaker);
    QSignalSpy spy(&next, &SettingsWatcher::changed);
    ability()->setSpkVolume(0.6);
    QTRY_VERIFY(!spy.isEmpty());
    // `next` heard its change, so the event loop has run. A delivery reaching the deleted
    // watcher's connection would have set `told` by now.
    QVERIFY(!told);
}

QTEST_GUILESS_MAIN(TestSettingsWatcher)
#include "tst_settingswatcher.moc"
