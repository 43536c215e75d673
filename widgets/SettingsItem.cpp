// SPDX-License-Identifier: MIT
#include "SettingsItem.h"

#include "WContainerAccessible.h"

#include "WFrame.h"
#include "WPalette.h"
#include "WStyle.h"

#include <QResizeEvent>
#include <QStyle>

namespace lum {
namespace widgets {

namespace {
const int backgroundRadius = 8;
}

SettingsItem::SettingsItem(QWidget *parent)
    : QFrame(parent)
{
    // A box for assistive tools, not a window of its own.
    Wtk::WContainerAccessible::registerContainerClass("lum::widgets::SettingsItem");
}

bool SettingsItem::isErr() const
{
    return m_isErr;
}

void SettingsItem::setIsErr(bool err)
{
    if (m_isErr == err)
        return;
    m_isErr = err;
    style()->unpolish(this);
    style()->polish(this);
}

void SettingsItem::addBackground()
{
    if (m_background) {
        // Out of sight at once; deleted when the event loop comes round.
        m_background->hide();
        m_background->deleteLater();
    }
    m_background = new Wtk::WFrame(this);
    m_background->setBackgroundRole(Wtk::WPalette::ItemBackground);
    m_background->setLineWidth(0);
    Wtk::WStyle::setFrameRadius(m_background, backgroundRadius);
    m_background->lower();
    m_background->setFixedSize(size());
    m_background->show();
}

Wtk::WFrame *SettingsItem::background() const
{
    return m_background;
}

void SettingsItem::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    if (m_background)
        m_background->setFixedSize(rect().width(), rect().height());
}

} // namespace widgets
} // namespace lum
