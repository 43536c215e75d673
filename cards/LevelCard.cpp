// SPDX-License-Identifier: MIT
#include "LevelCard.h"

#include "CardErrorLine.h"
#include "CardPanel.h"
#include "ControlCenterLog.h"
#include "LUMSlider.h"
#include "TitledSliderItem.h"
#include "WAccessibleAnnouncer.h"
#include "WSliderBar.h"

#include <QDebug>
#include <QEvent>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

using lum::widgets::LUMSlider;

namespace {
// Where End and PageUp stop on a slider that goes further.
const int normalMaximum = 100;
// What screen readers are told a level is a share of: a level is a
// percentage, whatever range the slider itself has.
const int percentScaleMinimum = 0;
const int percentScaleMaximum = 100;
}

// Non-finite levels show as 0; the bound keeps lround's result within int. Example: 0.666 gives
// 66.6, rounded to 67; -0.004 gives 0.
int LevelCard::percentOf(double level)
{
    if (!std::isfinite(level))
        return 0;
    return int(std::lround(qBound(-1e6, level * 100.0, 1e6)));
}

LevelCard::LevelCard(SettingsWatcher::Settings watched, QWidget *parent)
    : QWidget(parent)
    , mainLayout(new QVBoxLayout(this))
    , m_watched(watched)
{
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_throttle.setSingleShot(true);
    // A drag that comes too soon after a write leaves its position in m_pending; this timeout
    // writes it.
    connect(&m_throttle, &QTimer::timeout, this, &LevelCard::writePending);
    // Listening before the card reads the system's state: a change that
    // comes between the two is heard (its signal comes from the event loop,
    // once the card is built and connected to it).
    m_watcher = new SettingsWatcher(m_watched, this);
}

void LevelCard::paintEvent(QPaintEvent *event)
{
    CardPanel::paint(this);
    QWidget::paintEvent(event);
}

QString LevelCard::failureText() const
{
    return tr("调节失败，已显示当前的值");
}

QString LevelCard::stateNote() const
{
    return QString();
}

// The error line's text comes first, then the state note, joined by a full-width comma; the
// description is set only when it differs.
void LevelCard::updateDescriptions()
{
    if (!sliderItem)
        return;
    QStringList parts;
    if (errorLine && !errorLine->error().isEmpty())
        parts << errorLine->error();
    if (!stateNote().isEmpty())
        parts << stateNote();
    const QString description = parts.join(QStringLiteral("，"));
    QSlider *inner = sliderItem->slider()->qtSlider();
    if (inner->accessibleDescription() != description)
        inner->setAccessibleDescription(description);
}

void LevelCard::announce(const QString &text)
{
    if (announcer)
        announcer->announce(text);
}

// The caller's icons are set between the tick position and the icon size, so setIcons works on a
// slider already typed and without ticks.
void LevelCard::shapeSlider(const std::function<void(lum::widgets::LUMSlider *)> &setIcons)
{
    LUMSlider *slider = sliderItem->slider();
    slider->setType(LUMSlider::Vernier);
    slider->setTickPosition(QSlider::NoTicks);
    setIcons(slider);
    slider->setIconSize(QSize(24, 24));
    slider->setTickInterval(1);
}

// The position and the value are both set, so the handle and the value agree before any signal is
// connected.
void LevelCard::placeSlider(int position)
{
    LUMSlider *slider = sliderItem->slider();
    slider->setSliderPosition(position);
    slider->setPageStep(pageStep);
    slider->setValue(position);
    sliderItem->setValueLiteral(QString::number(position) + QStringLiteral("%"));
}

void LevelCard::followSystem()
{
    if (!sliderItem)
        return;
    LUMSlider *slider = sliderItem->slider();
    slider->setPageStep(pageStep);
    // The filter on the inner QSlider lets eventFilter read the level again before keys, clicks
    // and the wheel act.
    slider->qtSlider()->installEventFilter(this);
    if (auto *bar = qobject_cast<Wtk::WSliderBar *>(slider->qtSlider()))
        bar->setAccessibleRange(percentScaleMinimum, percentScaleMaximum);

    errorLine = new CardErrorLine;
    // Added after the slider row, so the error line sits below it.
    mainLayout->addWidget(errorLine);
    announcer = new Wtk::WAccessibleAnnouncer(this);
    updateDescriptions();

    connect(m_watcher, &SettingsWatcher::changed, this, &LevelCard::refresh);

    // The opening value counts as known, so a release on the same value writes nothing.
    m_known = slider->value();
}

void LevelCard::showLevel(double level)
{
    if (!sliderItem)
        return;
    const int percent = percentOf(level);
    LUMSlider *slider = sliderItem->slider();
    QSlider *inner = slider->qtSlider();
    {
        // Showing what the system has is no change to write back.
        const QSignalBlocker blocker(slider);
        // The slider is clamped to its range, but the text shows the full percentage: 1.3 on a 0
        // to 100 slider puts the handle at 100 and the text at "130%".
        slider->setValue(qBound(inner->minimum(), percent, inner->maximum()));
    }
    sliderItem->setValueLiteral(QString::number(percent) + QStringLiteral("%"));
}

void LevelCard::refresh()
{
    if (!sliderItem)
        return;
    // The handle is not moved under the pointer; onValueChanged reads again once the drag ends.
    if (sliderItem->slider()->qtSlider()->isSliderDown()) {
        m_refreshAfterDrag = true;
        return;
    }
    m_refreshAfterDrag = false;
    double level = 0.0;
    if (readLevel(level) == 0) {
        showLevel(level);
        m_known = percentOf(level);
    } else {
        // Unknown, so the next value the user sets is written whatever it is.
        m_known = -1;
    }
    refreshOthers();
}

void LevelCard::showReadable(int status)
{
    if (status == 0) {
        // Clears only the unreadable text, leaving a write failure shown since then.
        if (!m_unreadable.isEmpty() && errorLine && errorLine->text() == m_unreadable)
            clearFailure();
        m_unreadable.clear();
        return;
    }
    const QString text = unreadableText(status);
    // The same text already showing is not shown again, so it is said once while it lasts.
    if (text == m_unreadable && errorLine && !errorLine->isHidden() && errorLine->text() == text)
        return;
    m_unreadable = text;
    showFailure(m_unreadable);
}

void LevelCard::showFailure(const QString &text)
{
    if (!errorLine)
        return;
    errorLine->showError(text);
    updateDescriptions();
}

void LevelCard::clearFailure()
{
    if (!errorLine)
        return;
    errorLine->clearError();
    updateDescriptions();
}

void LevelCard::onSliderMoved(int value)
{
    m_pending = value;
    sliderItem->setValueLiteral(QString::number(value) + QStringLiteral("%"));
    // Example: after a write at 0 ms, a move at 20 ms starts the timer for 30 ms; moves at 30 and
    // 40 ms only replace m_pending, and the timer writes the last one at 50 ms.
    if (!m_sinceWrite.isValid() || m_sinceWrite.elapsed() >= minWriteIntervalMs) {
        m_throttle.stop();
        writePending();
    } else if (!m_throttle.isActive()) {
        m_throttle.start(int(minWriteIntervalMs - m_sinceWrite.elapsed()));
    }
}

void LevelCard::onValueChanged(int value)
{
    // The final value is handled here, so any throttled position still waiting is dropped.
    m_throttle.stop();
    m_pending = -1;
    if (value != m_known)
        write(value);
    else
        sliderItem->setValueLiteral(QString::number(value) + QStringLiteral("%"));
    levelChangedByUser();
    // A change heard during the drag is read now.
    if (m_refreshAfterDrag)
        refresh();
}

void LevelCard::writePending()
{
    if (m_pending < 0)
        return;
    const int value = m_pending;
    m_pending = -1;
    if (value != m_known)
        write(value);
}

void LevelCard::write(int value)
{
    const int status = writeLevel(value / 100.0);
    // Restarted after a failure too, so the next drag still waits minWriteIntervalMs.
    m_sinceWrite.restart();
    if (status == 0) {
        m_known = value;
        sliderItem->setValueLiteral(QString::number(value) + QStringLiteral("%"));
        clearFailure();
        return;
    }
    qCCritical(lcCards).noquote() << QStringLiteral("The level") << value << QStringLiteral("was not set, status") << status;
    m_known = -1;
    showFailure(failureText());
    // Puts the slider back to the level the system has; showLevel blocks its signals, so this
    // starts no further write.
    refresh();
}

bool LevelCard::handleKey(int key)
{
    QSlider *inner = sliderItem->slider()->qtSlider();
    // Returning false lets the slider handle the key itself.
    if (inner->maximum() <= normalMaximum || (key != Qt::Key_End && key != Qt::Key_PageUp))
        return false;
    // Past 100 only by arrows or dragging: End and PageUp stop there.
    const int value = inner->value();
    // Example with maximum 150: PageUp at 95 goes to 100, PageUp at 120 stays at 120, End at 120
    // goes to 100; the key is swallowed in each case.
    int target = value;
    if (key == Qt::Key_End)
        target = normalMaximum;
    else if (value < normalMaximum)
        target = qMin(value + pageStep, normalMaximum);
    if (target != value)
        inner->setValue(target);
    return true;
}

bool LevelCard::eventFilter(QObject *watched, QEvent *event)
{
    if (sliderItem && watched == sliderItem->slider()->qtSlider()) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            switch (key) {
            case Qt::Key_Left:
            case Qt::Key_Right:
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
            case Qt::Key_Home:
            case Qt::Key_End:
                // A step starts from the level the system has now.
                refresh();
                // handleKey is false for keys other than End and PageUp, so the slider still steps
                // from the level just read.
                return handleKey(key);
            default:
                break;
            }
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
            // Not swallowed: the click or the wheel then acts on the refreshed value.
            refresh();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
