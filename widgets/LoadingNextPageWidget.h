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
    explicit LoadingNextPageWidget(QFrame *parent = nullptr);

    void setLoading(bool loading);
    Wtk::WPictureSequenceView *loadingView() const;

private:
    Wtk::WPictureSequenceView *m_loadingIndicator;
};

} // namespace widgets
} // namespace lum
