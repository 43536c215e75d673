// SPDX-License-Identifier: MIT
#pragma once

#include "NextPageWidget.h"

namespace Wtk {
class WPictureSequenceView;
}

namespace lum {
namespace widgets {

// A next-page row that can show a small spinning animation before its arrow
// while the page behind it is being prepared.
class LoadingNextPageWidget : public NextPageWidget
{
    Q_OBJECT
public:
    // Constructs the row, not loading, with the given parent.
    explicit LoadingNextPageWidget(QFrame *parent = nullptr);

    // Shows and plays the animation while loading, hides and stops it otherwise.
    void setLoading(bool loading);
    // The animation.
    Wtk::WPictureSequenceView *loadingView() const;

private:
    Wtk::WPictureSequenceView *m_loadingIndicator;
};

} // namespace widgets
} // namespace lum
