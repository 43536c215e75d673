// SPDX-License-Identifier: MIT
#include "PasswdEditWidget.h"

#include "WImageButton.h"
#include "WLineEdit.h"

#include <QHBoxLayout>
#include <QLineEdit>

namespace lum {
namespace widgets {

PasswdEditWidget::PasswdEditWidget(QFrame *parent)
    : LineEditWidget(parent)
    , m_switchBtn(new Wtk::WImageButton)
{
    // Runs before the Password echo mode is set below, so it picks pictures by the field's mode as
    // it comes; with a normal echo mode it picks "show", which then matches the hidden text.
    updateBtnPic();
    // The button goes at the row's right end, with 10 pixels after it.
    rowLayout()->addWidget(m_switchBtn);
    rowLayout()->addSpacing(10);
    textEdit()->lineEdit()->setEchoMode(QLineEdit::Password);
    connect(m_switchBtn, &Wtk::WImageButton::clicked, this, &PasswdEditWidget::switchMode);
}

void PasswdEditWidget::setSwitchBtnVisible(bool visible)
{
    m_switchBtn->setVisible(visible);
}

Wtk::WImageButton *PasswdEditWidget::switchButton() const
{
    return m_switchBtn;
}

void PasswdEditWidget::switchMode()
{
    QLineEdit *edit = textEdit()->lineEdit();
    // The mode is read before updateBtnPic(), which picks pictures by the mode still in place:
    // from Password it picks "hide", then the field turns Normal, so the pictures name the next
    // click.
    const QLineEdit::EchoMode mode = edit->echoMode();
    updateBtnPic();
    edit->setEchoMode(mode == QLineEdit::Password ? QLineEdit::Normal : QLineEdit::Password);
}

void PasswdEditWidget::updateBtnPic()
{
    // Password gives "hide", any other echo mode gives "show"; the three picture paths differ only
    // in state.
    const QString which = textEdit()->lineEdit()->echoMode() == QLineEdit::Password
                              ? QStringLiteral("hide")
                              : QStringLiteral("show");
    m_switchBtn->setNormalPic(QStringLiteral(":/widgets/themes/dark/icons/password_%1_normal.svg").arg(which));
    m_switchBtn->setHoverPic(QStringLiteral(":/widgets/themes/dark/icons/password_%1_hover.svg").arg(which));
    m_switchBtn->setPressPic(QStringLiteral(":/widgets/themes/dark/icons/password_%1_press.svg").arg(which));
}

} // namespace widgets
} // namespace lum
