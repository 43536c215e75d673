// SPDX-License-Identifier: MIT
#include "EditableNextPageWidget.h"

#include "KitIcons.h"
#include "WIconButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

namespace lum {
namespace widgets {

// The edit field starts hidden, so the row begins showing its title.
EditableNextPageWidget::EditableNextPageWidget(QWidget *parent)
    : SettingsItem(parent)
    , m_name(new QLabel)
    , m_selectIcon(new QLabel)
    , m_editName(new QLineEdit)
    , m_editButton(new Wtk::WIconButton)
    , m_nextButton(new Wtk::WIconButton)
{
    m_editName->hide();
    m_editButton->setObjectName(QStringLiteral("EditButton"));
    m_editButton->setIcon(KitIcons::edit());
    m_nextButton->setObjectName(QStringLiteral("NextButton"));
    m_nextButton->setIcon(KitIcons::next());

    auto *layout = new QHBoxLayout;
    layout->setSpacing(0);
    layout->setContentsMargins(20, 8, 10, 8);
    layout->addWidget(m_name);
    layout->addWidget(m_editName);
    layout->addSpacing(5);
    layout->addWidget(m_editButton);
    // The stretch keeps the title and pen at the left and pushes the icon and arrow button to the
    // right edge.
    layout->addStretch();
    layout->addWidget(m_selectIcon);
    layout->addSpacing(5);
    layout->addWidget(m_nextButton);
    setLayout(layout);

    // The arrow button's click is forwarded as the row's own acceptNextPage() signal.
    connect(m_nextButton, &Wtk::WIconButton::clicked, this, &EditableNextPageWidget::acceptNextPage);
    // Queued so the pen button is hidden by toEditMode() only after its own click handling has
    // returned.
    connect(m_editButton, &Wtk::WIconButton::clicked, this, &EditableNextPageWidget::toEditMode,
            Qt::QueuedConnection);
    // Queued so toEchoMode() hides the field only after QLineEdit has finished handling the Return
    // key or the focus loss.
    connect(m_editName, &QLineEdit::editingFinished, this, &EditableNextPageWidget::toEchoMode,
            Qt::QueuedConnection);
}

QString EditableNextPageWidget::title() const
{
    return m_name->text();
}

void EditableNextPageWidget::setTitle(const QString &title)
{
    m_name->setText(title);
}

void EditableNextPageWidget::setIcon(const QPixmap &icon)
{
    m_selectIcon->setPixmap(icon);
}

QLabel *EditableNextPageWidget::titleLabel() const
{
    return m_name;
}

QLineEdit *EditableNextPageWidget::lineEdit() const
{
    return m_editName;
}

Wtk::WIconButton *EditableNextPageWidget::editButton() const
{
    return m_editButton;
}

Wtk::WIconButton *EditableNextPageWidget::nextButton() const
{
    return m_nextButton;
}

void EditableNextPageWidget::toEditMode()
{
    // The field starts with the current title, so an edit with no change reports equal old and new
    // text.
    m_editName->setText(m_name->text());
    m_editName->show();
    m_name->hide();
    m_editButton->hide();
    // Focus lets typing go to the field at once; losing it later ends the edit through
    // editingFinished.
    m_editName->setFocus(Qt::OtherFocusReason);
}

void EditableNextPageWidget::toEchoMode()
{
    // Return and the focus leaving the field both finish an edit; only the
    // first of them, while the field is still shown, reports it.
    if (m_editName->isHidden())
        return;
    m_editName->clearFocus();
    // Read from the label, which the row never changes itself, so this is the title as it was
    // before the edit.
    const QString oldText = m_name->text();
    m_name->show();
    m_editButton->show();
    m_editName->hide();
    Q_EMIT textChanged(oldText, m_editName->text());
}

void EditableNextPageWidget::mousePressEvent(QMouseEvent *event)
{
    SettingsItem::mousePressEvent(event);
    // The base handler runs first; a hidden title means an edit is in progress, and presses then
    // select nothing.
    if (event->button() == Qt::LeftButton && !m_name->isHidden())
        Q_EMIT selected();
}

} // namespace widgets
} // namespace lum
