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
    enum State {
        Edit = 0,   // editing; the button reads "Done"
        Cancel = 1, // not editing; the button reads "Edit"
    };
    Q_ENUM(State)

    explicit SettingsHead(QFrame *parent = nullptr);

    void setTitle(const QString &title);
    void setEditEnable(bool enable);
    // Edit while editing, Cancel otherwise.
    int state() const;
    Wtk::WCommandLinkButton *editButton() const;

public Q_SLOTS:
    void toEdit();
    void toCancel();

Q_SIGNALS:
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
