// SPDX-License-Identifier: MIT
#pragma once

#include <QListView>

namespace lum {
namespace widgets {

// A frameless list that never scrolls: with autoFitHeight (the default) it
// limits its height to the sum of its rows' heights, updated after rows come
// and go. Leaving the view emits entered() with an invalid index, so a
// listener tracking the hovered row can clear it.
class BasicListView : public QListView
{
    Q_OBJECT
public:
    explicit BasicListView(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model) override;
    QSize sizeHint() const override;
    bool autoFitHeight() const;

public Q_SLOTS:
    void setAutoFitHeight(bool fit);

private Q_SLOTS:
    void onContentHeightChanged();

protected:
    void leaveEvent(QEvent *event) override;

private:
    bool m_autoFitHeight;
};

} // namespace widgets
} // namespace lum
