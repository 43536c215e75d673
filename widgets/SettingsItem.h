// SPDX-License-Identifier: MIT
#pragma once

#include <QFrame>

namespace Wtk {
class WFrame;
}

namespace lum {
namespace widgets {

// The base settings row: a frame with an error state that style sheets can
// select on ("isErr") and an optional rounded background.
class SettingsItem : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(bool isErr READ isErr DESIGNABLE true SCRIPTABLE true)
public:
    explicit SettingsItem(QWidget *parent = nullptr);

    bool isErr() const;
    // Re-polishes the row when the state changes, so style rules follow it.
    virtual void setIsErr(bool err);

    // Puts a new rounded background (item-background colour, radius 8) behind
    // the row's contents; a previous one is deleted later.
    void addBackground();
    // The current background, null before addBackground().
    Wtk::WFrame *background() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    bool m_isErr = false;
    Wtk::WFrame *m_background = nullptr;
};

} // namespace widgets
} // namespace lum
