// SPDX-License-Identifier: MIT
#pragma once

#include "WLineEdit.h"

#include <QFileDialog>
#include <QPointer>

class QAbstractButton;

namespace Wtk {

// An edit field for a file path with a button at the right end that opens
// a file dialog; the chosen file's path becomes the field's text. The path
// can also be typed in.
class WTK_EXPORT WFileChooserEdit : public WLineEdit
{
    Q_OBJECT

public:
    // Constructs an empty field with its folder button at the right end; the
    // parent owns the field.
    explicit WFileChooserEdit(QWidget *parent = nullptr);
    ~WFileChooserEdit() override;

    // What the dialog lets the user choose (QFileDialog::ExistingFile by default).
    QFileDialog::FileMode fileMode() const;
    // Sets what the next dialog lets the user choose.
    void setFileMode(QFileDialog::FileMode mode);
    // The dialog's name filters; empty for none.
    QStringList nameFilters() const;
    // Sets the name filters of the next dialog ("Images (*.png *.jpg)").
    void setNameFilters(const QStringList &filters);
    // The folder the dialog opens in; empty for the folder of the current
    // text, else the dialog's default.
    QString directory() const;
    // Sets the folder the next dialog opens in; empty for the default.
    void setDirectory(const QString &directory);

    // The button at the right end that opens the dialog; the field owns it.
    QAbstractButton *chooseButton() const;
    // The open dialog; null while none is open.
    QFileDialog *dialog() const;

public Q_SLOTS:
    // Opens the file dialog (window-modal); a second call while it is open
    // raises the open one.
    void showFileDialog();

Q_SIGNALS:
    // Emitted after a file was chosen in the dialog and set as the text.
    void fileChoosed(const QString &path);
    // Emitted when the dialog has been opened.
    void dialogOpened();
    // Emitted when the dialog closes, with its result (QDialog::Accepted or
    // QDialog::Rejected).
    void dialogClosed(int result);

private:
    QAbstractButton *m_chooseButton;
    QPointer<QFileDialog> m_dialog;
    QFileDialog::FileMode m_fileMode = QFileDialog::ExistingFile;
    QStringList m_nameFilters;
    QString m_directory;
};

} // namespace Wtk
