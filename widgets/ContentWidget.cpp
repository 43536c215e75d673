// SPDX-License-Identifier: MIT
#include "ContentWidget.h"

#include "BackButton.h"
#include "HSeparator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QVBoxLayout>

namespace lum {

// m_content starts null; the scrolling area stays empty until setContent() is called.
ContentWidget::ContentWidget(QWidget *parent)
    : QWidget(parent)
    , m_backButton(new widgets::BackButton)
    , m_title(new QLabel)
    , m_contentTopLayout(new QVBoxLayout)
    , m_contentArea(new QScrollArea)
    , m_content(nullptr)
{
    setObjectName(QStringLiteral("ContentWidget"));
    setBackgroundRole(QPalette::Base);

    m_backButton->setAccessibleName(QStringLiteral("Back"));
    m_title->setObjectName(QStringLiteral("ContentTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    m_contentTopLayout->setContentsMargins(0, 0, 0, 0);
    m_contentTopLayout->setSpacing(0);

    // The content is resized to the viewport and the horizontal bar is off; with resizeEvent()
    // fixing the content width, only vertical scrolling remains.
    m_contentArea->setWidgetResizable(true);
    m_contentArea->setFrameStyle(QFrame::NoFrame);
    m_contentArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_contentArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_contentArea->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Expanding);
    m_contentArea->setContentsMargins(0, 0, 0, 0);

    // Grabbing the left-button gesture lets a press-and-drag on the viewport scroll kinetically,
    // as a touch swipe would.
    QScroller::grabGesture(m_contentArea->viewport(), QScroller::LeftMouseButtonGesture);
    QScroller *scroller = QScroller::scroller(m_contentArea->viewport());
    QScrollerProperties properties = scroller->scrollerProperties();
    // With overshoot off the content stops at its ends instead of bouncing past them.
    properties.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                               QVariant::fromValue<QScrollerProperties::OvershootPolicy>(
                                   QScrollerProperties::OvershootAlwaysOff));
    scroller->setScrollerProperties(properties);

    auto *titleLayout = new QHBoxLayout;
    titleLayout->addWidget(m_backButton);
    titleLayout->addWidget(m_title);
    // As wide on the right as the back button on the left, so the title is
    // centred over the whole row.
    titleLayout->setContentsMargins(0, 0, m_backButton->width(), 0);

    auto *mainLayout = new QVBoxLayout;
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);
    mainLayout->addLayout(titleLayout);
    mainLayout->addSpacing(15);
    mainLayout->addWidget(new widgets::HSeparator);
    // Top to bottom: title row, 15 pixels, separator, the fixed top slot, then the scrolling area,
    // which takes the remaining height.
    mainLayout->addLayout(m_contentTopLayout);
    mainLayout->addWidget(m_contentArea);
    setLayout(mainLayout);

    connect(m_backButton, &widgets::BackButton::clicked, this, &ContentWidget::back);
}

ContentWidget::~ContentWidget()
{
    // Any running kinetic scroll is stopped before the viewport it drives is destroyed with the
    // page.
    QWidget *viewport = m_contentArea->viewport();
    if (QScroller::hasScroller(viewport)) {
        QScroller::scroller(viewport)->stop();
        // Also hands the gesture recognizer back to Qt's gesture manager.
        QScroller::ungrabGesture(viewport);
    }
}

void ContentWidget::setTitle(const QString &title)
{
    m_title->setText(title);
    setAccessibleName(title);
}

QString ContentWidget::title() const
{
    return m_title->text();
}

// Example: setContent(a) returns null; setContent(b) returns a, now a hidden child of the page;
// setContent(b) again returns b and changes nothing; setContent(nullptr) takes b out and leaves
// the area empty.
QWidget *ContentWidget::setContent(QWidget *widget)
{
    QWidget *previous = m_content;
    if (widget == previous)
        return previous;
    // QScrollArea deletes a replaced widget; take it out first so the
    // pointer handed back stays valid.
    if (previous) {
        m_contentArea->takeWidget();
        previous->setParent(this);
        previous->hide();
    }
    m_content = widget;
    if (widget) {
        m_contentArea->setWidget(widget);
        // Shown explicitly because a widget taken out by an earlier call was hidden.
        widget->show();
    }
    return previous;
}

QWidget *ContentWidget::content() const
{
    return m_content;
}

QVBoxLayout *ContentWidget::contentTopLayout() const
{
    return m_contentTopLayout;
}

QScrollArea *ContentWidget::scrollArea() const
{
    return m_contentArea;
}

widgets::BackButton *ContentWidget::backButton() const
{
    return m_backButton;
}

void ContentWidget::scrollTo(int dy)
{
    QScrollBar *bar = m_contentArea->verticalScrollBar();
    // QScrollBar clamps the value to its range: at value 90 with maximum 100, scrollTo(30) ends at
    // 100.
    bar->setValue(bar->value() + dy);
}

void ContentWidget::sendBackSignal()
{
    Q_EMIT back();
}

void ContentWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The content is fixed to the page's full new width, so it cannot grow wider than the page.
    if (m_content)
        m_content->setFixedWidth(event->size().width());
}

} // namespace lum
