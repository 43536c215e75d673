// SPDX-License-Identifier: MIT
#include "LineEditWidget.h"

#include "ErrorTip.h"
#include "WLineEdit.h"
#include "WPasswordEdit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

namespace lum {
namespace widgets {

// The layout, title and field have no parent yet; build() installs the layout on the row and so
// makes them its children. The error tip is a child from the start.
LineEditWidget::LineEditWidget(QFrame *parent)
    : SettingsItem(parent)
    , m_mainLayout(new QHBoxLayout)
    , m_title(new QLabel)
    , m_edit(new Wtk::WLineEdit)
    , m_errTip(new ErrorTip(this))
{
    build();
}

// A password field is kept behind the WLineEdit pointer.
LineEditWidget::LineEditWidget(bool passwordMode, QWidget *parent)
    : SettingsItem(parent)
    , m_mainLayout(new QHBoxLayout)
    , m_title(new QLabel)
    , m_edit(passwordMode ? new Wtk::WPasswordEdit : new Wtk::WLineEdit)
    , m_errTip(new ErrorTip(this))
{
    build();
}

void LineEditWidget::build()
{
    setObjectName(QStringLiteral("LineEditWidget"));
    // Long titles wrap inside this width once setTitle() turns word wrap on.
    m_title->setFixedWidth(110);
    // Turned off on both the wrapper and its inner QLineEdit.
    m_edit->setContextMenuPolicy(Qt::NoContextMenu);
    m_edit->lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);

    m_mainLayout->addWidget(m_title, 0, Qt::AlignVCenter);
    m_mainLayout->addWidget(m_edit, 0, Qt::AlignVCenter);
    setLayout(m_mainLayout);

    // Every text change, including one made by setText(), clears the error look and hides the tip.
    connect(m_edit, &Wtk::WLineEdit::textChanged, this, &LineEditWidget::hideAlertMessage);
}

Wtk::WLineEdit *LineEditWidget::textEdit() const
{
    return m_edit;
}

QLabel *LineEditWidget::titleLabel() const
{
    return m_title;
}

ErrorTip *LineEditWidget::errorTip() const
{
    return m_errTip;
}

QString LineEditWidget::text() const
{
    return m_edit->text();
}

void LineEditWidget::setTitle(const QString &title)
{
    m_title->setText(title);
    m_title->setWordWrap(true);
    setAccessibleName(title);
    m_edit->setAccessibleName(title);
}

void LineEditWidget::setText(const QString &text)
{
    m_edit->setText(text);
}

void LineEditWidget::setPlaceholderText(const QString &text)
{
    m_edit->lineEdit()->setPlaceholderText(text);
}

void LineEditWidget::setReadOnly(bool readOnly)
{
    m_edit->lineEdit()->setReadOnly(readOnly);
}

void LineEditWidget::setIsErr(bool err)
{
    // The row's error look first, then the field's alert look.
    SettingsItem::setIsErr(err);
    m_edit->setAlert(err);
}

void LineEditWidget::showAlertMessage(const QString &text)
{
    if (text.isEmpty())
        return;
    m_errTip->setText(text);
    // The field's bottom-left pixel in screen coordinates: a field at global (200, 100) that is 30
    // pixels high gives (200, 129).
    const QPoint anchor = m_edit->mapToGlobal(QPoint(0, m_edit->height() - 1));
    m_errTip->show(anchor.x(), anchor.y());
}

void LineEditWidget::hideAlertMessage()
{
    // This calls the override above, so the field's alert is cleared as well.
    setIsErr(false);
    m_errTip->hide();
}

void LineEditWidget::addRightWidget(QWidget *widget)
{
    // The layout is installed on the row, so this reparents widget to it.
    if (widget)
        m_mainLayout->addWidget(widget);
}

QHBoxLayout *LineEditWidget::rowLayout() const
{
    return m_mainLayout;
}

void LineEditWidget::mousePressEvent(QMouseEvent *event)
{
    // The base class handles the press first. Then a left press focuses the field.
    SettingsItem::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        m_edit->setFocus(Qt::OtherFocusReason);
}

} // namespace widgets
} // namespace lum
