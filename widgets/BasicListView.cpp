// SPDX-License-Identifier: MIT
#include "BasicListView.h"

#include <QTimer>

namespace lum {
namespace widgets {

BasicListView::BasicListView(QWidget *parent)
    : QListView(parent)
    , m_autoFitHeight(true)
{
    setFrameStyle(QFrame::NoFrame);
    setMouseTracking(true);
    // With no frame, both scroll bars off and fitting on, the view is as tall as its rows and
    // never needs to scroll.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
    // The view keeps no selection of its own.
    setSelectionMode(QAbstractItemView::NoSelection);
}

void BasicListView::setModel(QAbstractItemModel *model)
{
    QAbstractItemModel *previous = this->model();
    // Connections change only when the model does. Calling setModel again with the same model
    // neither drops them nor doubles them.
    if (previous && previous != model) {
        disconnect(previous, &QAbstractItemModel::layoutChanged, this, &BasicListView::onContentHeightChanged);
        disconnect(previous, &QAbstractItemModel::rowsInserted, this, &BasicListView::onContentHeightChanged);
        disconnect(previous, &QAbstractItemModel::rowsRemoved, this, &BasicListView::onContentHeightChanged);
    }
    QListView::setModel(model);
    if (model && model != previous) {
        // The connections are queued, so the height is measured after the model's change has
        // finished and the view has taken in the rows.
        connect(model, &QAbstractItemModel::layoutChanged, this,
                &BasicListView::onContentHeightChanged, Qt::QueuedConnection);
        connect(model, &QAbstractItemModel::rowsInserted, this,
                &BasicListView::onContentHeightChanged, Qt::QueuedConnection);
        connect(model, &QAbstractItemModel::rowsRemoved, this,
                &BasicListView::onContentHeightChanged, Qt::QueuedConnection);
    }
    // A 1 ms timer fits the height once the new model is in place. This runs on every call,
    // including for the same model or a null one.
    QTimer::singleShot(1, this, &BasicListView::onContentHeightChanged);
}

QSize BasicListView::sizeHint() const
{
    int height = 0;
    if (QAbstractItemModel *model = this->model()) {
        // The size hints of the rows under the root are summed; for example, 5 rows of 36 px give
        // 180. Without a model the height is 0.
        const int rows = model->rowCount(rootIndex());
        for (int row = 0; row < rows; ++row)
            height += sizeHintForRow(row);
    }
    return QSize(QListView::sizeHint().width(), height);
}

bool BasicListView::autoFitHeight() const
{
    return m_autoFitHeight;
}

void BasicListView::setAutoFitHeight(bool fit)
{
    // Switching fitting off leaves the last maximum height in place.
    m_autoFitHeight = fit;
    if (fit)
        onContentHeightChanged();
}

void BasicListView::onContentHeightChanged()
{
    if (m_autoFitHeight)
        setMaximumHeight(sizeHint().height());
}

void BasicListView::leaveEvent(QEvent *event)
{
    QListView::leaveEvent(event);
    // Emitting entered() with an invalid index tells a listener that the pointer is over no row
    // any more.
    Q_EMIT entered(QModelIndex());
}

} // namespace widgets
} // namespace lum

