// SPDX-License-Identifier: MIT
#include "WPictureSequenceView.h"

#include <QPainter>
#include <QTimer>

namespace Wtk {

namespace {
// Plays a list of picture paths as an animation driven by a QTimer. Each timeout calls advance(),
// which moves the current index and schedules a repaint, and paintEvent() then draws the picture
// at that index. Pictures load lazily through pixmapAt(), which fills the parallel m_cache and
// m_loaded vectors on first use, so both must be resized whenever the path list changes. A file
// that fails to load is still marked loaded, is not read again, and its null pixmap draws nothing.
constexpr int kDefaultSpeed = 33;
}

WPictureSequenceView::WPictureSequenceView(QWidget *parent)
    : QWidget(parent)
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(kDefaultSpeed);
    connect(m_timer, &QTimer::timeout, this, &WPictureSequenceView::advance);
}

WPictureSequenceView::~WPictureSequenceView() = default;

void WPictureSequenceView::setPictureSequence(const QStringList &sequence, bool autoScale)
{
    m_paths = sequence;
    // Replacing the sequence drops every cached picture. The timer is left running, so a playing
    // view carries on with the new pictures from index 0.
    m_cache = QVector<QPixmap>(sequence.size());
    m_loaded = QVector<bool>(sequence.size(), false);
    m_current = 0;
    m_autoScale = autoScale;
    updateGeometry();
    update();
}

void WPictureSequenceView::setPictureSequence(const QString &pattern, const QPair<int, int> &range,
                                              int fieldWidth, bool autoScale)
{
    QStringList paths;
    for (int n = range.first; n < range.second; ++n)
        paths << pattern.arg(n, fieldWidth, 10, QLatin1Char('0'));
    setPictureSequence(paths, autoScale);
}

QStringList WPictureSequenceView::pictureSequence() const
{
    return m_paths;
}

int WPictureSequenceView::frameCount() const
{
    return m_paths.size();
}

int WPictureSequenceView::currentFrame() const
{
    return m_current;
}

bool WPictureSequenceView::autoScale() const
{
    return m_autoScale;
}

bool WPictureSequenceView::isPlaying() const
{
    return m_timer->isActive();
}

int WPictureSequenceView::speed() const
{
    return m_timer->interval();
}

void WPictureSequenceView::setSpeed(int milliseconds)
{
    m_timer->setInterval(qMax(1, milliseconds));
}

bool WPictureSequenceView::singleShot() const
{
    return m_singleShot;
}

void WPictureSequenceView::setSingleShot(bool singleShot)
{
    m_singleShot = singleShot;
}

QSize WPictureSequenceView::sizeHint() const
{
    // This reads the first file from disk if it has not been shown yet.
    const QPixmap first = pixmapAt(0);
    if (first.isNull())
        return QSize(30, 30);
    // Dividing by the device pixel ratio means a 60 × 60 picture with ratio 2 hints 30 × 30.
    return first.size() / first.devicePixelRatio();
}

void WPictureSequenceView::play()
{
    if (m_paths.isEmpty())
        return;
    m_timer->start();
}

void WPictureSequenceView::pause()
{
    m_timer->stop();
}

void WPictureSequenceView::stop()
{
    m_timer->stop();
    if (m_current != 0) {
        m_current = 0;
        update();
    }
}

void WPictureSequenceView::advance()
{
    // This guards against a timeout arriving after the sequence was emptied.
    if (m_paths.isEmpty()) {
        m_timer->stop();
        return;
    }
    // At the last index, a single-shot view stays on that picture, stops and emits playEnd(); any
    // other view wraps to 0. With 3 pictures the index goes 0, 1, 2 and then either 0 or a stop.
    if (m_current + 1 >= m_paths.size()) {
        if (m_singleShot) {
            m_timer->stop();
            emit playEnd();
            return;
        }
        m_current = 0;
    } else {
        ++m_current;
    }
    update();
}

QPixmap WPictureSequenceView::pixmapAt(int index) const
{
    if (index < 0 || index >= m_paths.size())
        return QPixmap();
    if (!m_loaded[index]) {
        m_cache[index] = QPixmap(m_paths.at(index));
        m_loaded[index] = true;
    }
    return m_cache.at(index);
}

void WPictureSequenceView::paintEvent(QPaintEvent *)
{
    const QPixmap pixmap = pixmapAt(m_current);
    if (pixmap.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize logical = pixmap.size() / pixmap.devicePixelRatio();
    // With autoScale, a 30 × 30 picture in a 100 × 60 view is drawn at 60 × 60; without it, the
    // picture stays 30 × 30. Either way it is centred.
    const QSize drawn = m_autoScale ? logical.scaled(size(), Qt::KeepAspectRatio) : logical;
    QRect target(QPoint(0, 0), drawn);
    target.moveCenter(rect().center());
    painter.drawPixmap(target, pixmap);
}

} // namespace Wtk
