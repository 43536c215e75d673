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
    // Constructs a frameless, unscrollable list without selection that tracks
    // the mouse; the parent owns it.
    explicit BasicListView(QWidget *parent = nullptr);

    // Sets the model (not owned) and fits the height again whenever its rows
    // change.
    void setModel(QAbstractItemModel *model) override;
    // The list's own width and the sum of all rows' heights, in pixels.
    QSize sizeHint() const override;
    // Whether the height is limited to the rows' heights (true by default).
    bool autoFitHeight() const;

public Q_SLOTS:
    // Switches the height fitting on (fitting at once) or off.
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
