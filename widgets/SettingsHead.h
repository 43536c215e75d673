// SPDX-License-Identifier: MIT
#pragma once

#include "SettingsItem.h"

namespace Wtk {
class WCommandLinkButton;
}

namespace lum {
namespace widgets {

class TitleLabel;

// A page's head row: a title and an "Edit"/"Done" link that switches the
// page into and out of editing. Each switch is announced once through
// editChanged().
class SettingsHead : public SettingsItem
{
    Q_OBJECT
public:
    // Whether the page is being edited.
    enum State {
        Edit = 0,   // editing; the button reads "Done"
        Cancel = 1, // not editing; the button reads "Edit"
    };
    Q_ENUM(State)

    // Constructs a head row with an empty title and the "Edit" link, not
    // editing; the parent owns it.
    explicit SettingsHead(QFrame *parent = nullptr);

    // Sets the title text and, as its accessible name, the link's.
    void setTitle(const QString &title);
    // Shows or hides the "Edit"/"Done" link.
    void setEditEnable(bool enable);
    // Edit while editing, Cancel otherwise.
    int state() const;
    // The "Edit"/"Done" link; the row owns it.
    Wtk::WCommandLinkButton *editButton() const;

public Q_SLOTS:
    // Switches into editing: the link reads "Done" and editChanged(true) is
    // emitted, also when already editing.
    void toEdit();
    // Switches out of editing: the link reads "Edit" and editChanged(false)
    // is emitted, also when not editing.
    void toCancel();

Q_SIGNALS:
    // Emitted with true when editing starts and false when it ends.
    void editChanged(bool edit);

private Q_SLOTS:
    void refershButton();
    void onClicked();

private:
    TitleLabel *m_title;
    Wtk::WCommandLinkButton *m_edit;
    int m_state;
};

} // namespace widgets
} // namespace lum
