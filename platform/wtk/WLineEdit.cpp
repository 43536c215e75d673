// SPDX-License-Identifier: MIT
#include "WLineEdit.h"

#include "WButtonPainting.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>

namespace Wtk {

namespace {
constexpr qreal kRadius = 8.0;
constexpr int kHeight = 36;
}

WLineEdit::WLineEdit(QWidget *parent)
    : QWidget(parent)
    , m_lineEdit(new QLineEdit(this))
    , m_layout(new QHBoxLayout(this))
{
    // Removing the frame and making the base transparent lets the wrapper's own rounded fill show
    // through the inner edit.
    m_lineEdit->setFrame(false);
    QPalette transparent = m_lineEdit->palette();
    transparent.setColor(QPalette::Base, Qt::transparent);
    m_lineEdit->setPalette(transparent);
    // The filter watches the inner edit's focus changes, which repaint the border and emit
    // focusChanged.
    m_lineEdit->installEventFilter(this);

    // The left margin is 8 and the right margin is 4, with 2 pixels between the edit and any
    // right-hand widgets.
    m_layout->setContentsMargins(8, 0, 4, 0);
    m_layout->setSpacing(2);
    // A stretch of 1 lets the edit take all spare width, while widgets added later keep their size
    // hints.
    m_layout->addWidget(m_lineEdit, 1);

    // Giving focus to the wrapper moves it to the inner edit.
    setFocusProxy(m_lineEdit);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    // The inner edit's signals are forwarded unchanged, so users never need to connect to
    // lineEdit() for these.
    connect(m_lineEdit, &QLineEdit::textChanged, this, &WLineEdit::textChanged);
    connect(m_lineEdit, &QLineEdit::textEdited, this, &WLineEdit::textEdited);
    connect(m_lineEdit, &QLineEdit::editingFinished, this, &WLineEdit::editingFinished);
    connect(m_lineEdit, &QLineEdit::returnPressed, this, &WLineEdit::returnPressed);
}

WLineEdit::~WLineEdit()
{
    // Deleting the field takes the focus from the inner edit, which then
    // reports editingFinished(); by then this object is only a QWidget and
    // must not be reached any more.
    m_lineEdit->removeEventFilter(this);
    m_lineEdit->disconnect(this);
}

QLineEdit *WLineEdit::lineEdit() const
{
    return m_lineEdit;
}

QString WLineEdit::text() const
{
    return m_lineEdit->text();
}

void WLineEdit::setText(const QString &text)
{
    m_lineEdit->setText(text);
}

QString WLineEdit::placeholderText() const
{
    return m_lineEdit->placeholderText();
}

void WLineEdit::setPlaceholderText(const QString &text)
{
    m_lineEdit->setPlaceholderText(text);
}

bool WLineEdit::isReadOnly() const
{
    return m_lineEdit->isReadOnly();
}

void WLineEdit::setReadOnly(bool readOnly)
{
    m_lineEdit->setReadOnly(readOnly);
}

bool WLineEdit::isAlert() const
{
    return m_alert;
}

void WLineEdit::setAlert(bool alert)
{
    if (m_alert == alert)
        return;
    m_alert = alert;
    update();
    emit alertChanged(alert);
}

void WLineEdit::addRightWidget(QWidget *widget)
{
    // A null widget is ignored. Each widget is appended after the previous one, at the right-hand
    // end.
    if (!widget)
        return;
    m_layout->addWidget(widget, 0, Qt::AlignVCenter);
}

QSize WLineEdit::sizeHint() const
{
    QSize hint = QWidget::sizeHint();
    // The height is at least 36 pixels, whatever the inner layout asks for.
    hint.setHeight(qMax(hint.height(), kHeight));
    return hint;
}

bool WLineEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_lineEdit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        update();
        // focusChanged carries true on focus-in and false on focus-out.
        emit focusChanged(event->type() == QEvent::FocusIn);
    }
    return QWidget::eventFilter(watched, event);
}

void WLineEdit::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);

    // The idle fill is window text at 8% opacity with no border. An alert replaces it with the
    // warning colour at 15% plus a warning border, and it wins over focus, which otherwise adds a
    // highlight border.
    QColor fill = palette().color(QPalette::WindowText);
    fill.setAlphaF(0.08);
    QPen border(Qt::NoPen);
    if (m_alert) {
        fill = WButtonPainting::warningColor(this);
        fill.setAlphaF(0.15);
        border = QPen(WButtonPainting::warningColor(this), 1.0);
    } else if (m_lineEdit->hasFocus()) {
        border = QPen(palette().color(QPalette::Highlight), 1.0);
    }
    painter.setPen(border);
    painter.setBrush(fill);
    painter.drawRoundedRect(area, kRadius, kRadius);
}

} // namespace Wtk
