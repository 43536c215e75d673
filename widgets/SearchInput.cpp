// SPDX-License-Identifier: MIT
#include "SearchInput.h"

#include "LoadPixmap.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace lum {
namespace widgets {

namespace {
// The gap between the icon and the text.
const int iconTextGap = 7;
}

SearchInput::SearchInput(QWidget *parent)
    : QLineEdit(parent)
    , m_iconVisible(true)
    , m_search(QCoreApplication::translate("SearchInput", "Search"))
{
    // No context menu, and focus only by a click, so tabbing through does not take the hint away.
    setContextMenuPolicy(Qt::NoContextMenu);
    setFocusPolicy(Qt::ClickFocus);
}

QString SearchInput::searchText() const
{
    return m_search;
}

void SearchInput::setSearchText(const QString &text)
{
    m_search = text;
}

bool SearchInput::iconVisible() const
{
    return m_iconVisible;
}

void SearchInput::setIconVisible(bool visible)
{
    m_iconVisible = visible;
}

void SearchInput::setIcon(const QString &path)
{
    m_iconPath = path;
    // When loading gives a null pixmap, paintEvent() draws the hint text alone.
    m_icon = loadPixmap(path);
}

QString SearchInput::iconPath() const
{
    return m_iconPath;
}

SearchInput::HintGeometry SearchInput::hintGeometry(const QSize &fieldSize, int textWidth,
                                                    const QSize &iconPixelSize, qreal devicePixelRatio)
{
    const int width = fieldSize.width();
    const int height = fieldSize.height();
    HintGeometry geometry;
    // An empty icon size means no icon: the text gets the whole field and iconRect stays an empty
    // rectangle.
    if (iconPixelSize.isEmpty()) {
        geometry.textRect = QRect(0, 0, width, height);
        return geometry;
    }
    // A ratio of zero or below is taken as 1, so the divisions below never divide by zero.
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const int iconWidth = iconPixelSize.width();
    // The space left on each side once text, icon and gap are laid in a row; e.g. width 201, text
    // 60, icon 24 at ratio 1: (201-1-60-24-7)/2 = 54, so iconEnd is 78.
    const int margin = (width - 1 - textWidth - iconWidth - iconTextGap) / 2;
    const int iconEnd = iconWidth + margin;
    // The pixmap's size is in device pixels; dividing by the ratio gives the size it is drawn at,
    // e.g. 48 at ratio 2 gives 24.
    const int logicalWidth = int(std::lround(iconPixelSize.width() / ratio));
    const int logicalHeight = int(std::lround(iconPixelSize.height() / ratio));
    // Centres the icon in the span from margin to iconEnd; with the numbers above, (78-1+54)/2 -
    // 23/2 = 65 - 11 = 54.
    const int x = (iconEnd - 1 + margin) / 2 - (logicalWidth - 1) / 2;
    // Centres the icon vertically; height 36 and logical height 24 give 17 - 11 = 6.
    const int y = (height - 1) / 2 - (logicalHeight - 1) / 2;
    geometry.iconRect = QRect(x, y, logicalWidth, logicalHeight);
    geometry.textRect = QRect(iconEnd + 1, 0, textWidth, height);
    return geometry;
}

void SearchInput::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    // The hint shows only while the field is empty and not focused; otherwise only the line edit's
    // own painting is done.
    if (hasFocus() || !text().isEmpty())
        return;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(0.5);
    painter.setPen(palette().color(QPalette::Text));

    const bool withIcon = m_iconVisible && !m_icon.isNull();
    // Measured with the application font, not the field's own font.
    const int textWidth = QFontMetrics(QApplication::font()).horizontalAdvance(m_search);
    const HintGeometry geometry = hintGeometry(size(), textWidth, withIcon ? m_icon.size() : QSize(),
                                               devicePixelRatioF());
    if (withIcon) {
        painter.drawPixmap(geometry.iconRect, m_icon);
        painter.drawText(geometry.textRect, Qt::AlignCenter, m_search);
    } else {
        // Without icon the text is centred in the whole field, as hintGeometry() gives in that
        // case.
        painter.drawText(rect(), Qt::AlignCenter, m_search);
    }
}

} // namespace widgets
} // namespace lum
