// SPDX-License-Identifier: MIT
#include "WImageButton.h"

#include "WButtonPainting.h"

#include <QEvent>
#include <QPainter>

namespace Wtk {

WImageButton::WImageButton(QWidget *parent)
    : QAbstractButton(parent)
{
    // Registering State lets stateChanged() be used across queued connections and in QVariant.
    qRegisterMetaType<WImageButton::State>();
    setAttribute(Qt::WA_Hover);
    // NoFocus means neither Tab nor a click gives this button keyboard focus.
    setFocusPolicy(Qt::NoFocus);
}

WImageButton::WImageButton(const QString &normalPic, const QString &hoverPic,
                           const QString &pressPic, QWidget *parent)
    : WImageButton(parent)
{
    // The constructor gives no checked picture, so the checked state shows the normal one until
    // setCheckedPic() is called.
    setNormalPic(normalPic);
    setHoverPic(hoverPic);
    setPressPic(pressPic);
}

// Each State value (Normal 0 through Checked 3) indexes the parallel four-entry path and pixmap
// arrays.
QString WImageButton::normalPic() const { return m_paths[Normal]; }
void WImageButton::setNormalPic(const QString &path) { setPicture(Normal, path); }
QString WImageButton::hoverPic() const { return m_paths[Hover]; }
void WImageButton::setHoverPic(const QString &path) { setPicture(Hover, path); }
QString WImageButton::pressPic() const { return m_paths[Press]; }
void WImageButton::setPressPic(const QString &path) { setPicture(Press, path); }
QString WImageButton::checkedPic() const { return m_paths[Checked]; }
void WImageButton::setCheckedPic(const QString &path) { setPicture(Checked, path); }

WImageButton::State WImageButton::state() const
{
    return m_state;
}

QPixmap WImageButton::currentPixmap() const
{
    // A state without a loaded picture falls back to the normal picture, which may itself be null.
    if (!m_pixmaps[m_state].isNull())
        return m_pixmaps[m_state];
    return m_pixmaps[Normal];
}

QSize WImageButton::sizeHint() const
{
    // Without a normal picture, the hint comes from the current state's picture, if it has one.
    const QPixmap pixmap = m_pixmaps[Normal].isNull() ? currentPixmap() : m_pixmaps[Normal];
    if (pixmap.isNull())
        return QSize(16, 16);
    // The pixmap size is divided by its device pixel ratio. For example, a 48 × 48 pixmap at ratio
    // 2 gives a 24 × 24 hint.
    return pixmap.size() / pixmap.devicePixelRatio();
}

void WImageButton::setPicture(State state, const QString &path)
{
    const QString cleaned = WButtonPainting::picturePath(path);
    m_paths[state] = cleaned;
    // An empty path and an unreadable file both leave a null pixmap, which currentPixmap() then
    // skips.
    m_pixmaps[state] = cleaned.isEmpty() ? QPixmap() : QPixmap(cleaned);
    // Only the normal picture feeds sizeHint(), so only it asks layouts to recompute geometry.
    if (state == Normal)
        updateGeometry();
    update();
}

void WImageButton::refreshState()
{
    // Precedence is: pressed, then checked (checkable buttons only), then hovered (enabled only),
    // then normal. stateChanged is emitted only when the result differs.
    State next = Normal;
    if (isDown())
        next = Press;
    else if (isCheckable() && isChecked())
        next = Checked;
    else if (underMouse() && isEnabled())
        next = Hover;
    if (next == m_state)
        return;
    m_state = next;
    update();
    emit stateChanged(m_state);
}

bool WImageButton::event(QEvent *event)
{
    // The base class handles the event first, so isDown() and underMouse() already reflect it when
    // refreshState() reads them.
    const bool result = QAbstractButton::event(event);
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::EnabledChange:
        refreshState();
        break;
    default:
        break;
    }
    return result;
}

void WImageButton::checkStateSet()
{
    // Changing the check state sends none of the events that event() watches, so the state is
    // refreshed here.
    QAbstractButton::checkStateSet();
    refreshState();
}

void WImageButton::paintEvent(QPaintEvent *)
{
    const QPixmap pixmap = currentPixmap();
    if (pixmap.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize logical = pixmap.size() / pixmap.devicePixelRatio();
    // The picture is shrunk to fit while keeping its aspect ratio, but never enlarged. For
    // example, a 32 × 32 picture in a 20 × 40 button is drawn 20 × 20, centred.
    QRect target(QPoint(0, 0), logical.scaled(size(), Qt::KeepAspectRatio).boundedTo(logical));
    target.moveCenter(rect().center());
    painter.drawPixmap(target, pixmap);
}

} // namespace Wtk
