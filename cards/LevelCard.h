// SPDX-License-Identifier: MIT
#pragma once

#include "SettingsWatcher.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <functional>

class CardErrorLine;
class QVBoxLayout;

namespace Wtk {
class WAccessibleAnnouncer;
}

namespace lum {
namespace widgets {
class LUMSlider;
class TitledSliderItem;
}
}

// What the three slider cards share: the panel, and a slider that stays true
// to the system.
//
// - Live: the card follows changes made elsewhere (a watcher of its
//   setting, made before the card reads the state it opens with, so that a
//   change between the two is heard), and reads the level again right
//   before a key or a click acts
//   on the slider, so that a step starts from the level the system has now.
//   A drag in progress is not moved under the pointer; the level is read
//   again when it ends.
// - Writes: while dragging, at most one every minWriteIntervalMs, the last
//   position always written; the final value is written once, on release.
// - Truth: a write the system refuses puts the slider back to the level the
//   system has, and the error line under the slider says so.
// - Keys: PageUp and PageDown move by 10; End and PageUp stop at 100 when
//   the maximum is higher (a boosted speaker goes past 100 only by arrows
//   or by dragging).
// - Numbers: a level is shown as the nearest whole percentage, the same on
//   the slider, in the value text and to screen readers, who are told the
//   range 0 to 100 (what a percentage is of), also where the slider starts
//   higher or goes further.
// - Screen readers: the slider's description says what the card shows
//   besides its value (a failure, a muted device), so that it is heard
//   whenever the slider gets the focus; what a change did besides the
//   change itself is announced.
class LevelCard : public QWidget
{
    Q_OBJECT
public:
    static constexpr int minWriteIntervalMs = 50;
    static constexpr int pageStep = 10;

    // The whole percentage shown for a level (1.0 = 100).
    static int percentOf(double level);

protected:
    LevelCard(SettingsWatcher::Settings watched, QWidget *parent);

    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The level as the system has it now (0 or a failure status), and the
    // change of it, each through a fresh ability object.
    virtual int readLevel(double &level) = 0;
    virtual int writeLevel(double level) = 0;
    // After a change made by the user has been written.
    virtual void levelChangedByUser() {}
    // After the level has been read again: for what else the card shows.
    virtual void refreshOthers() {}
    // The text of the error line when a change did not take.
    virtual QString failureText() const;
    // The text of the error line while the level cannot be read (`status`
    // of the read, not 0): the service or the device is gone.
    virtual QString unreadableText(int status) const = 0;
    // What the card shows of the system besides the level, for screen
    // readers (e.g. "已静音"); empty when there is nothing to say.
    virtual QString stateNote() const;
    // Gives the card's controls their descriptions: the failure shown, if
    // any, and the state note. Called when either changes.
    virtual void updateDescriptions();
    // Makes screen readers say text now.
    void announce(const QString &text);

    // The look the three sliders share, given in this order once the range
    // is set: the vernier type, no tick marks, the icons `setIcons` gives,
    // icons of 24 × 24, a tick interval of 1.
    void shapeSlider(const std::function<void(lum::widgets::LUMSlider *slider)> &setIcons);
    // Puts a new slider and its value text at `position` (a whole
    // percentage), with the page step.
    void placeSlider(int position);

    // Shows a level read from the system: slider, value text (no write).
    void showLevel(double level);
    // Reads the level and whatever else the card shows, and shows it.
    void refresh();
    // Starts following the system and the keys; called once the row exists.
    void followSystem();

    void showFailure(const QString &text);
    void clearFailure();
    // Shows, or takes back, the error line's word that the level cannot be
    // read (`status` of the read: 0, or why not). Said once while it lasts,
    // not again at every read.
    void showReadable(int status);

    // The slider's handlers: a position while dragging, and a value set by
    // a release, a key, a click on the groove or the wheel.
    void onSliderMoved(int value);
    void onValueChanged(int value);

    QVBoxLayout *mainLayout;
    lum::widgets::TitledSliderItem *sliderItem = nullptr;
    CardErrorLine *errorLine = nullptr;
    Wtk::WAccessibleAnnouncer *announcer = nullptr;

private:
    void write(int value);
    void writePending();
    bool handleKey(int key);

    SettingsWatcher::Settings m_watched;
    SettingsWatcher *m_watcher = nullptr;
    QTimer m_throttle;
    QElapsedTimer m_sinceWrite;
    int m_pending = -1;
    // The value the system is known to hold, or -1.
    int m_known = -1;
    // The error line's text while the level cannot be read, or empty.
    QString m_unreadable;
    bool m_refreshAfterDrag = false;
};
