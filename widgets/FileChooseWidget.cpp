// SPDX-License-Identifier: MIT
#include "FileChooseWidget.h"

#include "WFileChooserEdit.h"

#include <QHBoxLayout>
#include <QLabel>

namespace lum {
namespace widgets {

FileChooseWidget::FileChooseWidget(QWidget *parent)
    : SettingsItem(parent)
    , m_fileChooserEdit(new Wtk::WFileChooserEdit)
    , m_title(new QLabel)
{
    setObjectName(QStringLiteral("FileChooseWidget"));
    m_title->setFixedWidth(110);
    // The path field takes all the width left after the fixed 110 pixel title.
    m_fileChooserEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *layout = new QHBoxLayout;
    layout->addWidget(m_title);
    layout->addWidget(m_fileChooserEdit);
    setLayout(layout);
}

Wtk::WFileChooserEdit *FileChooseWidget::edit() const
{
    return m_fileChooserEdit;
}

QLabel *FileChooseWidget::titleLabel() const
{
    return m_title;
}

void FileChooseWidget::setTitle(const QString &title)
{
    m_title->setText(title);
    // Wrapping lets a long title break onto more lines within the fixed width.
    m_title->setWordWrap(true);
    setAccessibleName(title);
}

void FileChooseWidget::setIsErr(bool err)
{
    // The row's own error state is set first, then the field's alert look; setIsErr(false) clears
    // both.
    SettingsItem::setIsErr(err);
    m_fileChooserEdit->setAlert(err);
}

} // namespace widgets
} // namespace lum
