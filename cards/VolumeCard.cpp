// SPDX-License-Identifier: MIT
#include "VolumeCard.h"

#include "CardErrorLine.h"
#include "ControlCenterLog.h"
#include "KeptStateReads.h"
#include "LUMSlider.h"
#include "ReplyCodes.h"
#include "ScopedAbility.h"
#include "TitledSliderItem.h"
#include "VolumeIcons.h"
#include "WSliderIconButton.h"

#include <QDebug>

using lum::widgets::LUMSlider;

namespace {
// The square just left of the inner slider where the left icon sits.
const QSize iconSquareSize(24, 24);
}

VolumeCard::VolumeCard(const Device &volumeDevice, QWidget *parent)
    : LevelCard(volumeDevice.setting, parent)
    , device(volumeDevice)
{
}

// Both reads go through one ability object while KeptStateReads is held, so they answer from what
// the process keeps rather than waiting on the sound server.
VolumeCard::Opening VolumeCard::readOpening(const QString &volumeRead, const QString &muteRead) const
{
    Opening opening;
    const KeptStateReads kept;
    const ScopedAbility ability = createAbility();
    // Without a getMaxVolume operation the maximum stays at Opening's default of 1.0.
    if (device.getMaxVolume)
        opening.maximum = (*ability.*device.getMaxVolume)();
    // Only the level read decides status; a failed mute read below is logged but leaves status as
    // it is.
    opening.status = (*ability.*device.getVolume)(opening.volume);
    if (opening.status != 0) {
        qCCritical(lcCards).noquote() << QStringLiteral("initSlider") << volumeRead + QStringLiteral(" failed");
        // A failed read opens the slider at 0 rather than at whatever the call left in volume.
        opening.volume = 0.0;
    }
    // A failed mute read is taken as not muted, so the left icon opens unmuted.
    if ((*ability.*device.getMute)(opening.mute) != 0) {
        qCCritical(lcCards).noquote() << QStringLiteral("initSlider") << muteRead + QStringLiteral(" failed");
        opening.mute = false;
    }
    return opening;
}

void VolumeCard::connectSlider(bool levelsOnCard)
{
    LUMSlider *slider = sliderItem->slider();
    if (levelsOnCard) {
        connect(slider, &LUMSlider::valueChanged, this, &VolumeCard::onValueChanged);
        connect(slider, &LUMSlider::sliderMoved, this, &VolumeCard::onSliderMoved);
    } else {
        // With the slider as context, each connection is dropped when the slider is destroyed;
        // with levelsOnCard the card is the context instead.
        connect(slider, &LUMSlider::valueChanged, slider, [this](int level) { onValueChanged(level); },
                Qt::DirectConnection);
        connect(slider, &LUMSlider::sliderMoved, slider, [this](int level) { onSliderMoved(level); },
                Qt::DirectConnection);
    }
    connect(slider, &LUMSlider::mouseClicked, slider, [this](QPoint pos) { onMouseClicked(pos); },
            Qt::DirectConnection);
    connect(slider, &LUMSlider::sliderReleased, slider, [this]() { onSliderReleased(); }, Qt::DirectConnection);
    connect(slider, &LUMSlider::iconClicked, slider,
            [this](Wtk::WSlider::SliderIcons icon, bool checked) { onIconClicked(icon, checked); },
            Qt::DirectConnection);
    followSystem();
}

Wtk::WSliderIconButton *VolumeCard::muteToggle() const
{
    return sliderItem->slider()->iconButton(Wtk::WSlider::LeftIcons);
}

void VolumeCard::showMute(bool muted)
{
    // A click toggles the button before the system is asked: it always
    // goes back to what the system has.
    Wtk::WSliderIconButton *toggle = muteToggle();
    // This resync runs before the early return, so a click that toggled the button is undone even
    // when the shown state does not change.
    if (toggle->isChecked() != muted)
        toggle->setChecked(muted);
    // shownMute starts at -1, so the first call always sets the icon. A second showMute(true) only
    // resyncs the check state and returns here.
    if (shownMute == int(muted))
        return;
    shownMute = int(muted);
    LUMSlider *slider = sliderItem->slider();
    slider->setLeftIcon(muted ? VolumeIcons::mutedIcon(device.icons) : VolumeIcons::lowIcon(device.icons));
    // The mute toggle is a Tab stop, a check box to screen readers, named
    // "静音" and checked while muted; its tool tip says what a click does.
    // The right icon only pictures loudness and stays out of the Tab chain.
    slider->setIconFocusable(Wtk::WSlider::LeftIcons, true);
    // The button is checked again once it is checkable, in case the setChecked above came before
    // it was.
    toggle->setCheckable(true);
    if (toggle->isChecked() != muted)
        toggle->setChecked(muted);
    slider->setIconAccessibleName(Wtk::WSlider::LeftIcons, tr("静音"));
    slider->setIconToolTip(Wtk::WSlider::LeftIcons, muted ? tr("取消静音") : tr("静音"));
    // stateNote() reads shownMute, so the descriptions are refreshed after it changes.
    updateDescriptions();
}

QString VolumeCard::stateNote() const
{
    return shownMute == 1 ? tr("已静音") : QString();
}

void VolumeCard::updateDescriptions()
{
    LevelCard::updateDescriptions();
    // Returns when the slider row or the error line has not been made yet.
    if (!sliderItem || !errorLine)
        return;
    // The toggle's own state says whether it is muted; a failure is said.
    const QString description = errorLine->error();
    // The description is set only when it differs from the current one.
    if (muteToggle()->accessibleDescription() != description)
        muteToggle()->setAccessibleDescription(description);
}

int VolumeCard::readLevel(double &level)
{
    const KeptStateReads kept;
    ScopedAbility ability = createAbility();
    const int status = (ability.get()->*device.getVolume)(level);
    // Whether the level could be read is shown on the card before the status goes back to
    // LevelCard.
    showReadable(status);
    return status;
}

QString VolumeCard::unreadableText(int status) const
{
    // Only NoDevice names the device; any other failure is reported as the sound service being
    // unreachable.
    if (status == ReplyCode::NoDevice)
        return device.setting == SettingsWatcher::Speaker ? tr("没有找到输出设备") : tr("没有找到输入设备");
    return tr("声音服务暂时无法连接");
}

int VolumeCard::writeLevel(double level)
{
    ScopedAbility ability = createAbility();
    return (ability.get()->*device.setVolume)(level);
}

void VolumeCard::levelChangedByUser()
{
    unmute();
}

// Mute is shown only when it could be read; on a failure the icon keeps its last state.
void VolumeCard::refreshOthers()
{
    const KeptStateReads kept;
    ScopedAbility ability = createAbility();
    bool mute = false;
    if ((ability.get()->*device.getMute)(mute) == 0)
        showMute(mute);
}

void VolumeCard::onMouseClicked(QPoint pos)
{
    const QRect inner = sliderItem->slider()->qtSlider()->geometry();
    // The square is 24 by 24 and top-aligned with the inner slider: for an inner slider at x 40, y
    // 8 it covers x 16 to 39 and y 8 to 31.
    const QRect iconSquare(QPoint(inner.x() - iconSquareSize.width(), inner.y()), iconSquareSize);
    if (iconSquare.contains(pos))
        toggleMute();
}

// Releasing the slider also takes mute off; unmute() does nothing when the device is not muted.
void VolumeCard::onSliderReleased()
{
    unmute();
}

void VolumeCard::unmute()
{
    ScopedAbility ability = createAbility();
    bool mute = false;
    // When mute cannot be read or is already off, nothing is written and nothing is shown.
    if ((ability.get()->*device.getMute)(mute) != 0 || !mute)
        return;
    if ((ability.get()->*device.setMute)(false) == 0) {
        showMute(false);
        // The change of the level took mute off: said, as nothing else
        // about the slider would tell it.
        announce(tr("已取消静音"));
    } else {
        showMute(true);
        showFailure(tr("未能取消静音"));
    }
}

void VolumeCard::onIconClicked(Wtk::WSlider::SliderIcons icon, bool checked)
{
    qCDebug(lcCards).noquote() << QStringLiteral("iconClicked:") << int(icon) << checked;
    // The checked flag is ignored: the new state comes from the system's mute, not from the
    // button.
    if (icon == Wtk::WSlider::LeftIcons)
        toggleMute();
}

void VolumeCard::toggleMute()
{
    ScopedAbility ability = createAbility();
    bool mute = false;
    (ability.get()->*device.getMute)(mute);
    // The read's status is not checked: mute starts false, so unless the read sets it, the click
    // asks to mute.
    if ((ability.get()->*device.setMute)(!mute) == 0) {
        showMute(!mute);
        clearFailure();
        return;
    }
    // What the system has, not what was asked for.
    bool now = mute;
    (ability.get()->*device.getMute)(now);
    showMute(now);
    // The message follows the state the click tried to leave: when mute was on, it reports that
    // mute could not be taken off.
    showFailure(mute ? tr("未能取消静音") : tr("未能静音"));
}
