// SPDX-License-Identifier: MIT
#include "OptionItem.h"

#include "NormalLabel.h"
#include "TranslucentFrame.h"
#include "WStyle.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace lum {
namespace widgets {

namespace {
// Logical size of the tick label and its pixmap; drawTick()'s coordinates assume this 16 pixel
// box.
const int tickSize = 16;
}

OptionItem::OptionItem(QWidget *parent)
    : OptionItem(QString(), false, parent)
{
}

// The title is stored on its own and also given to the label. The child widgets get their parents
// when the nested layouts are installed: title layout on the title frame, title frame in the main
// layout, main layout on the row.
OptionItem::OptionItem(QString title, bool selected, QWidget *parent)
    : SettingsItem(parent)
    , m_title(title)
    , m_selected(selected)
    , m_mainLayout(new QVBoxLayout)
    , m_titleLayout(new QHBoxLayout)
    , m_titleFrame(new TranslucentFrame)
    , m_titleWidget(new NormalLabel(title))
    , m_contentWidget(nullptr)
    , m_selectedIcon(new QLabel)
{
    m_titleWidget->setObjectName(QStringLiteral("OptionItemTitle"));
    m_selectedIcon->setObjectName(QStringLiteral("OptionItemSelectedIcon"));
    m_selectedIcon->setFixedSize(tickSize, tickSize);
    m_selectedIcon->setVisible(selected);
    // Before the row has a window, window() is the row itself, so the application palette is used.
    // A later ParentChange redraws the tick.
    drawTick();

    m_titleLayout->setContentsMargins(0, 0, 0, 0);
    m_titleLayout->setSpacing(0);
    m_titleLayout->addWidget(m_titleWidget);
    m_titleLayout->addStretch();
    m_titleLayout->addWidget(m_selectedIcon);

    // Title bar height; setTitleFixedHeight() changes it.
    m_titleFrame->setFixedHeight(36);
    m_titleFrame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_titleFrame->setLayout(m_titleLayout);

    m_mainLayout->setContentsMargins(0, 0, 0, 0);
    m_mainLayout->setSpacing(0);
    m_mainLayout->addWidget(m_titleFrame);
    setLayout(m_mainLayout);
}

QString OptionItem::title() const
{
    return m_title;
}

// The label text follows only while the title widget is a NormalLabel. After setTitleWidget() with
// another widget, just m_title and the accessible name change.
void OptionItem::setTitle(const QString &title)
{
    m_title = title;
    if (auto *label = qobject_cast<NormalLabel *>(m_titleWidget.data()))
        label->setText(title);
    setAccessibleName(title);
}

void OptionItem::setTitleFixedHeight(int height)
{
    m_titleFrame->setFixedHeight(height);
}

// The old widget, the default label included, is removed and deleted later. The new one goes
// first, before the stretch and the tick. A null widget leaves no title widget, and m_title is
// kept.
void OptionItem::setTitleWidget(QWidget *widget)
{
    if (widget == m_titleWidget)
        return;
    if (m_titleWidget) {
        m_titleLayout->removeWidget(m_titleWidget);
        m_titleWidget->deleteLater();
    }
    if (widget)
        m_titleLayout->insertWidget(0, widget);
    m_titleWidget = widget;
}

QWidget *OptionItem::titleWidget() const
{
    return m_titleWidget;
}

// The content sits below the title frame. Replacing it deletes the old one later; null just
// removes it.
void OptionItem::setContentWidget(QWidget *widget)
{
    if (widget == m_contentWidget)
        return;
    if (m_contentWidget) {
        m_mainLayout->removeWidget(m_contentWidget);
        m_contentWidget->deleteLater();
    }
    if (widget)
        m_mainLayout->addWidget(widget);
    m_contentWidget = widget;
}

QWidget *OptionItem::contentWidget() const
{
    return m_contentWidget;
}

// Hides QWidget::setContentsMargins, which is not virtual: this call sets the main layout's
// margins, while a call through a QWidget pointer still reaches QWidget's version.
void OptionItem::setContentsMargins(int left, int top, int right, int bottom)
{
    m_mainLayout->setContentsMargins(left, top, right, bottom);
}

bool OptionItem::selected() const
{
    return m_selected;
}

// Changes only the tick's visibility. No signal is emitted here.
void OptionItem::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    m_selectedIcon->setVisible(selected);
}

// The tick's colours come from the window's palette, so it is redrawn after a palette, style or
// parent change.
void OptionItem::changeEvent(QEvent *event)
{
    SettingsItem::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange
        || event->type() == QEvent::ParentChange)
        drawTick();
}

// A round mark in the highlight with a tick in the highlighted text: the
// mark reaches 3:1 against the kit's panels and the tick 4.5:1 on the mark.
void OptionItem::drawTick()
{
    // The window's colours: the row's own window colour is the translucent
    // fill a style sheet may give it.
    const QPalette colours = window() != this ? window()->palette() : QApplication::palette(this);
    const Wtk::WStyle::AccentFill mark =
            Wtk::WStyle::accentFill(colours.color(QPalette::Active, QPalette::Highlight),
                                    colours.color(QPalette::Active, QPalette::HighlightedText),
                                    Wtk::WStyle::panelBackground(colours));
    // Sharp at scale 2 and below, and at the scale of the screen shown on.
    const qreal ratio = qMax<qreal>(2.0, devicePixelRatioF());
    // At least 32x32 device pixels (scale 2); at scale 3 it is 48x48. It stays 16x16 logical.
    QPixmap pixmap(QSize(tickSize, tickSize) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(mark.fill);
    // 1.5 + 13 + 1.5 = 16: the circle leaves a 1.5 pixel border inside the box.
    painter.drawEllipse(QRectF(1.5, 1.5, 13.0, 13.0));
    QPainterPath tick;
    // Three points in logical coordinates, all inside the circle.
    tick.moveTo(5.0, 8.2);
    tick.lineTo(7.2, 10.4);
    tick.lineTo(11.0, 6.0);
    painter.setPen(QPen(mark.text, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tick);
    // Painting is finished before the pixmap is handed to the label.
    painter.end();
    m_selectedIcon->setPixmap(pixmap);
}

// A left release only emits selectedChanged(); m_selected is changed by setSelected() alone.
void OptionItem::mouseReleaseEvent(QMouseEvent *event)
{
    SettingsItem::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        Q_EMIT selectedChanged();
}

} // namespace widgets
} // namespace lum
