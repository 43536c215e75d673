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
    // Whether the row is in its error state; style sheets select on it.
    Q_PROPERTY(bool isErr READ isErr DESIGNABLE true SCRIPTABLE true)
public:
    // Constructs an empty row without background, not in the error state;
    // the parent owns it.
    explicit SettingsItem(QWidget *parent = nullptr);

    // Whether the row is in its error state (false by default).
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
