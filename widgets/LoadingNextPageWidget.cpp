// SPDX-License-Identifier: MIT
#include "LoadingNextPageWidget.h"

#include "WPictureSequenceView.h"

#include <QHBoxLayout>

namespace lum {
namespace widgets {

namespace {
const char framePattern[] = ":/frame/themes/dark/icons/dark_loading/loading_%1.png";
const int pictureCount = 90;
const int frameDigits = 3;
const int viewSize = 30;
// Title, stretch, spacing, value: the animation goes just before the arrow.
const int viewPosition = 4;
}

// True gives the base row its 20 pixel left margin.
LoadingNextPageWidget::LoadingNextPageWidget(QFrame *parent)
    : NextPageWidget(parent, true)
    , m_loadingIndicator(new Wtk::WPictureSequenceView(this))
{
    // The sequence is built from the pattern, the range 0 to 90 and the digit count. The animation
    // stays stopped and hidden until setLoading(true).
    m_loadingIndicator->setPictureSequence(QString::fromLatin1(framePattern), qMakePair(0, pictureCount),
                                           frameDigits, false);
    m_loadingIndicator->setFixedSize(viewSize, viewSize);
    m_loadingIndicator->stop();
    m_loadingIndicator->hide();
    // The index depends on the order of items in NextPageWidget's constructor; an item added there
    // before the arrow would shift where the animation lands.
    rowLayout()->insertWidget(viewPosition, m_loadingIndicator, 0, Qt::AlignVCenter);
}

void LoadingNextPageWidget::setLoading(bool loading)
{
    // Visibility follows loading; play() or stop() is called each time, even without a change.
    m_loadingIndicator->setVisible(loading);
    if (loading)
        m_loadingIndicator->play();
    else
        m_loadingIndicator->stop();
}

Wtk::WPictureSequenceView *LoadingNextPageWidget::loadingView() const
{
    return m_loadingIndicator;
}

} // namespace widgets
} // namespace lum
