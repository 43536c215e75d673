// SPDX-License-Identifier: MIT
#include "ErrorTip.h"

#include <QLabel>

namespace lum {
namespace widgets {

namespace {
// The arrow sits near the box's left end, under the start of the field.
const int arrowOffset = 24;
}

// ArrowTop places the arrow on the box's upper edge, so the box hangs below the field and points
// up at it.
ErrorTip::ErrorTip(QWidget *parent)
    : Wtk::WArrowRectangle(Wtk::WArrowRectangle::ArrowTop, parent)
    , m_label(new QLabel)
{
    m_label->setObjectName(QStringLiteral("New_Account_errorTip"));
    m_label->setAccessibleName(QStringLiteral("New_Account_errorTip"));
    m_label->setStyleSheet(QStringLiteral("padding: 5px 10px; color: #f9704f"));
    m_label->setWordWrap(true);
    // The arrow sits 24 pixels along the box, under the start of the field.
    setArrowPosition(arrowOffset);
    setContent(m_label);
}

void ErrorTip::setText(QString text)
{
    m_label->setText(text);
    m_label->setAccessibleDescription(text);
    // The label is sized to the new wrapped text first, so resizeWithContent() fits the box to
    // that size and not the old one.
    m_label->adjustSize();
    resizeWithContent();
}

QString ErrorTip::text() const
{
    return m_label->text();
}

void ErrorTip::clear()
{
    // With the text gone, appearIfNotEmpty() shows nothing until setText() gives a new one.
    m_label->clear();
    hide();
}

bool ErrorTip::isEmpty() const
{
    return m_label->text().isEmpty();
}

void ErrorTip::appearIfNotEmpty()
{
    if (!isEmpty() && !isVisible())
        show();
}

} // namespace widgets
} // namespace lum
