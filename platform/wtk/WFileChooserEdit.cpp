// SPDX-License-Identifier: MIT
#include "WFileChooserEdit.h"

#include "WIconButton.h"

#include <QFileInfo>
#include <QStyle>

namespace Wtk {

// The button is a child of the field; addRightWidget() places it inside the field's right end.
WFileChooserEdit::WFileChooserEdit(QWidget *parent)
    : WLineEdit(parent)
    , m_chooseButton(new WIconButton(this))
{
    m_chooseButton->setObjectName(QStringLiteral("WFileChooserEditButton"));
    m_chooseButton->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    // NoFocus keeps the button out of the Tab chain and leaves focus on the field when the button
    // is clicked.
    m_chooseButton->setFocusPolicy(Qt::NoFocus);
    addRightWidget(m_chooseButton);
    connect(m_chooseButton, &QAbstractButton::clicked, this, &WFileChooserEdit::showFileDialog);
}

WFileChooserEdit::~WFileChooserEdit() = default;

QFileDialog::FileMode WFileChooserEdit::fileMode() const
{
    return m_fileMode;
}

void WFileChooserEdit::setFileMode(QFileDialog::FileMode mode)
{
    m_fileMode = mode;
}

QStringList WFileChooserEdit::nameFilters() const
{
    return m_nameFilters;
}

void WFileChooserEdit::setNameFilters(const QStringList &filters)
{
    m_nameFilters = filters;
}

QString WFileChooserEdit::directory() const
{
    return m_directory;
}

void WFileChooserEdit::setDirectory(const QString &directory)
{
    m_directory = directory;
}

QAbstractButton *WFileChooserEdit::chooseButton() const
{
    return m_chooseButton;
}

QFileDialog *WFileChooserEdit::dialog() const
{
    return m_dialog;
}

void WFileChooserEdit::showFileDialog()
{
    // m_dialog is a QPointer that becomes null once the dialog deletes itself on close
    // (WA_DeleteOnClose). A later call then builds a new dialog that uses the current mode,
    // filters and directory.
    if (m_dialog) {
        m_dialog->raise();
        m_dialog->activateWindow();
        return;
    }
    auto *dialog = new QFileDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setFileMode(m_fileMode);
    if (!m_nameFilters.isEmpty())
        dialog->setNameFilters(m_nameFilters);
    // The start folder is directory() when set; otherwise it is the folder of the typed path
    // ("/tmp/a.txt" gives "/tmp"); otherwise the dialog's default.
    QString start = m_directory;
    if (start.isEmpty() && !text().isEmpty())
        start = QFileInfo(text()).absolutePath();
    if (!start.isEmpty())
        dialog->setDirectory(start);
    if (!text().isEmpty())
        dialog->selectFile(text());

    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString &path) {
        // A selection with an empty path leaves the text alone and emits nothing.
        if (path.isEmpty())
            return;
        setText(path);
        emit fileChoosed(path);
    });
    connect(dialog, &QDialog::finished, this, &WFileChooserEdit::dialogClosed);
    // Stored before open() and dialogOpened(), so that slots connected to that signal can reach
    // the dialog through dialog().
    m_dialog = dialog;
    // open() does not block. The result comes later through finished(), which is forwarded as
    // dialogClosed().
    dialog->open();
    emit dialogOpened();
}

} // namespace Wtk
