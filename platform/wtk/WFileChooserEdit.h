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
    explicit WFileChooserEdit(QWidget *parent = nullptr);
    ~WFileChooserEdit() override;

    QFileDialog::FileMode fileMode() const;
    void setFileMode(QFileDialog::FileMode mode);
    QStringList nameFilters() const;
    void setNameFilters(const QStringList &filters);
    // The folder the dialog opens in; empty for the folder of the current
    // text, else the dialog's default.
    QString directory() const;
    void setDirectory(const QString &directory);

    QAbstractButton *chooseButton() const;
    // The open dialog; null while none is open.
    QFileDialog *dialog() const;

public Q_SLOTS:
    // Opens the file dialog (window-modal); a second call while it is open
    // raises the open one.
    void showFileDialog();

Q_SIGNALS:
    void fileChoosed(const QString &path);
    void dialogOpened();
    void dialogClosed(int result);

private:
    QAbstractButton *m_chooseButton;
    QPointer<QFileDialog> m_dialog;
    QFileDialog::FileMode m_fileMode = QFileDialog::ExistingFile;
    QStringList m_nameFilters;
    QString m_directory;
};

} // namespace Wtk
