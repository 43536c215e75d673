// SPDX-License-Identifier: MIT
#include "WPasswordEdit.h"

#include "WIconButton.h"

#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

namespace Wtk {

namespace {
// Builds a password field on WLineEdit by switching the inner edit to password echo and adding an
// eye button at the right end that toggles the echo mode. The inner edit's echo mode is the only
// record of visibility: isTextVisible() reads it, and setTextVisible() writes it, redraws the eye
// and emits the signal. The eye is painted in code rather than loaded, in the palette's window
// text colour at the time it is drawn.
constexpr int kIconSize = 16;

// An open eye, struck through when the text is hidden.
QIcon eyeIcon(const QColor &color, bool struck)
{
    // The eye is painted at twice the icon size and then marked with a device pixel ratio of 2, so
    // it lays out as 16 × 16 but keeps detail on high-density screens.
    QPixmap pixmap(kIconSize * 2, kIconSize * 2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(2.0, 2.0);
    painter.setPen(QPen(color, 1.2));
    QPainterPath outline;
    outline.moveTo(1.5, 8);
    outline.quadTo(8, 1, 14.5, 8);
    outline.quadTo(8, 15, 1.5, 8);
    painter.drawPath(outline);
    painter.setBrush(color);
    painter.drawEllipse(QPointF(8, 8), 2.2, 2.2);
    if (struck)
        painter.drawLine(QPointF(2.5, 13.5), QPointF(13.5, 2.5));
    painter.end();
    pixmap.setDevicePixelRatio(2.0);
    return QIcon(pixmap);
}
}

WPasswordEdit::WPasswordEdit(QWidget *parent)
    : WLineEdit(parent)
    , m_echoButton(new WIconButton(this))
{
    lineEdit()->setEchoMode(QLineEdit::Password);
    m_echoButton->setObjectName(QStringLiteral("WPasswordEditEchoButton"));
    m_echoButton->setIconSize(QSize(kIconSize, kIconSize));
    // With NoFocus, clicking the eye leaves the keyboard focus in the text.
    m_echoButton->setFocusPolicy(Qt::NoFocus);
    addRightWidget(m_echoButton);
    connect(m_echoButton, &QAbstractButton::clicked, this, [this] {
        setTextVisible(!isTextVisible());
    });
    updateEchoIcon();
}

bool WPasswordEdit::isTextVisible() const
{
    return lineEdit()->echoMode() == QLineEdit::Normal;
}

void WPasswordEdit::setTextVisible(bool visible)
{
    // The early return keeps textVisibleChanged() from firing when nothing changes.
    if (visible == isTextVisible())
        return;
    lineEdit()->setEchoMode(visible ? QLineEdit::Normal : QLineEdit::Password);
    updateEchoIcon();
    emit textVisibleChanged(visible);
}

bool WPasswordEdit::isEchoButtonVisible() const
{
    return !m_echoButton->isHidden();
}

void WPasswordEdit::setEchoButtonVisible(bool visible)
{
    m_echoButton->setVisible(visible);
}

QAbstractButton *WPasswordEdit::echoButton() const
{
    return m_echoButton;
}

void WPasswordEdit::updateEchoIcon()
{
    // The button shows what a press will do: reveal while hidden.
    m_echoButton->setIcon(eyeIcon(palette().color(QPalette::WindowText), isTextVisible()));
}

} // namespace Wtk
