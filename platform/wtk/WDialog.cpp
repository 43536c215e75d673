// SPDX-License-Identifier: MIT
#include "WDialog.h"

#include "WSuggestButton.h"
#include "WWarningButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Wtk {

namespace {
constexpr int kIconSize = 32;
constexpr int kMinimumWidth = 380;
}

// The labels are children of the dialog from the start. m_buttonLayout has no parent until it is
// added into the main layout at the end of this constructor, which then owns it.
WDialog::WDialog(QWidget *parent)
    : QDialog(parent)
    , m_iconLabel(new QLabel(this))
    , m_titleLabel(new QLabel(this))
    , m_messageLabel(new QLabel(this))
    , m_buttonLayout(new QHBoxLayout)
{
    setModal(true);
    setMinimumWidth(kMinimumWidth);

    m_iconLabel->setObjectName(QStringLiteral("WDialogIcon"));
    m_iconLabel->setFixedSize(kIconSize, kIconSize);
    // The icon, title and message stay hidden until a non-empty value is set, so an empty dialog
    // shows only its buttons.
    m_iconLabel->hide();

    m_titleLabel->setObjectName(QStringLiteral("WDialogTitle"));
    QFont titleFont = m_titleLabel->font();
    titleFont.setBold(true);
    m_titleLabel->setFont(titleFont);
    m_titleLabel->setWordWrap(true);
    m_titleLabel->hide();

    m_messageLabel->setObjectName(QStringLiteral("WDialogMessage"));
    m_messageLabel->setWordWrap(true);
    m_messageLabel->hide();

    auto *texts = new QVBoxLayout;
    texts->setSpacing(6);
    texts->addWidget(m_titleLabel);
    texts->addWidget(m_messageLabel);
    // The stretch keeps the title and message at the top when the row is taller than the texts.
    texts->addStretch();

    auto *top = new QHBoxLayout;
    top->setSpacing(12);
    top->addWidget(m_iconLabel, 0, Qt::AlignTop);
    top->addLayout(texts, 1);

    m_buttonLayout->setSpacing(10);

    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(20, 20, 20, 16);
    main->setSpacing(20);
    main->addLayout(top, 1);
    main->addLayout(m_buttonLayout);
}

// Delegates to the other constructor so that the labels exist before setTitle() and setMessage()
// use them.
WDialog::WDialog(const QString &title, const QString &message, QWidget *parent)
    : WDialog(parent)
{
    setTitle(title);
    setMessage(message);
}

WDialog::~WDialog() = default;

QString WDialog::title() const
{
    return m_titleLabel->text();
}

void WDialog::setTitle(const QString &title)
{
    m_titleLabel->setText(title);
    m_titleLabel->setVisible(!title.isEmpty());
    setWindowTitle(title);
}

QString WDialog::message() const
{
    return m_messageLabel->text();
}

void WDialog::setMessage(const QString &message)
{
    m_messageLabel->setText(message);
    m_messageLabel->setVisible(!message.isEmpty());
}

QIcon WDialog::icon() const
{
    return m_icon;
}

void WDialog::setIcon(const QIcon &icon)
{
    m_icon = icon;
    // The pixmap is rendered once at 32 × 32. m_icon keeps the full icon for icon() and for the
    // window icon.
    m_iconLabel->setPixmap(icon.pixmap(QSize(kIconSize, kIconSize)));
    m_iconLabel->setVisible(!icon.isNull());
    setWindowIcon(icon);
}

int WDialog::addButton(const QString &text, bool isDefault, int type)
{
    QPushButton *button = nullptr;
    switch (type) {
    case ButtonRecommend:
        button = new WSuggestButton(text, this);
        break;
    case ButtonWarning:
        button = new WWarningButton(text, this);
        break;
    default:
        // Any type other than 1 or 2 is stored as ButtonNormal, so buttonType() returns 0 for a
        // button added with, say, type 7.
        type = ButtonNormal;
        button = new QPushButton(text, this);
        break;
    }
    // With autoDefault off, moving focus onto a button does not make it the Return button; only
    // the button marked isDefault is.
    button->setAutoDefault(false);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (isDefault) {
        // Earlier default buttons are cleared, so the last button added with isDefault is the one
        // that Return activates.
        for (QAbstractButton *other : qAsConst(m_buttons)) {
            if (auto *push = qobject_cast<QPushButton *>(other))
                push->setDefault(false);
        }
        button->setDefault(true);
    }
    connect(button, &QAbstractButton::clicked, this, &WDialog::onButtonClicked);
    m_buttonLayout->addWidget(button);
    m_buttons.append(button);
    m_buttonTypes.append(type);
    return m_buttons.size() - 1;
}

int WDialog::buttonCount() const
{
    return m_buttons.size();
}

QAbstractButton *WDialog::button(int index) const
{
    // value() with a default turns an index out of range, such as -1 or buttonCount(), into null
    // rather than asserting.
    return m_buttons.value(index, nullptr);
}

int WDialog::buttonType(int index) const
{
    return m_buttonTypes.value(index, -1);
}

int WDialog::clickedButtonIndex() const
{
    return m_clickedIndex;
}

void WDialog::showEvent(QShowEvent *event)
{
    // Reset on every show, so a dialog reused for a second exec() that is then closed with Escape
    // does not report the earlier click.
    m_clickedIndex = -1;
    QDialog::showEvent(event);
}

void WDialog::onButtonClicked()
{
    auto *source = qobject_cast<QAbstractButton *>(sender());
    // A sender that is not one of m_buttons, or no sender when the slot is called directly, gives
    // -1 and is ignored.
    const int index = m_buttons.indexOf(source);
    if (index < 0)
        return;
    m_clickedIndex = index;
    emit buttonClicked(index, source->text());
    // exec() returns this index. The first button's index, 0, equals QDialog::Rejected, so only
    // clickedButtonIndex() tells that click apart from a rejection.
    done(index);
}

} // namespace Wtk
