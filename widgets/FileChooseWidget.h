// SPDX-License-Identifier: MIT
#pragma once

#include "SettingsItem.h"

class QLabel;

namespace Wtk {
class WFileChooserEdit;
}

namespace lum {
namespace widgets {

// A titled row for choosing a file: a path field with a button that opens a
// file dialog.
class FileChooseWidget : public SettingsItem
{
    Q_OBJECT
public:
    // Constructs a row with an empty 110 pixel wide title and a path field;
    // the parent owns it.
    explicit FileChooseWidget(QWidget *parent = nullptr);

    // The path field with its dialog button; the row owns it.
    Wtk::WFileChooserEdit *edit() const;
    // The title label; the row owns it.
    QLabel *titleLabel() const;
    // Sets the word-wrapped title and the row's accessible name.
    void setTitle(const QString &title);
    // Gives the field the alert look as well.
    void setIsErr(bool err) override;

Q_SIGNALS:
    // For a surrounding pop-up frame: keep it open while a dialog of the row
    // is up (false) or let it hide again (true). The row leaves emitting it
    // to its users.
    void requestFrameKeepAutoHide(bool autoHide) const;

private:
    Wtk::WFileChooserEdit *m_fileChooserEdit;
    QLabel *m_title;
};

} // namespace widgets
} // namespace lum
