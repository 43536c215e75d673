// SPDX-License-Identifier: MIT
#include "ButtonTuple.h"

#include "LeftButton.h"
#include "WSuggestButton.h"
#include "WWarningButton.h"

#include <QHBoxLayout>

namespace lum {
namespace widgets {

namespace {
// This picks the right button's class by type. Any value other than Save or Delete gives a plain
// QPushButton.
QPushButton *makeRightButton(ButtonTuple::ButtonType type)
{
    switch (type) {
    case ButtonTuple::Save:
        return new Wtk::WSuggestButton;
    case ButtonTuple::Delete:
        return new Wtk::WWarningButton;
    default:
        return new QPushButton;
    }
}
}

// Both buttons are created without a parent; setLayout below makes the tuple their parent.
ButtonTuple::ButtonTuple(ButtonType type, QWidget *parent)
    : QWidget(parent)
    , m_leftButton(new LeftButton)
    , m_rightButton(makeRightButton(type))
{
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_leftButton);
    // The only gap is one pixel between the buttons; there are no margins and no other spacing.
    layout->addSpacing(1);
    layout->addWidget(m_rightButton);
    setLayout(layout);

    // Clicks are passed on as the tuple's own signals, so callers can connect to the tuple without
    // reaching the buttons.
    connect(m_leftButton, &QPushButton::clicked, this, &ButtonTuple::leftButtonClicked);
    connect(m_rightButton, &QPushButton::clicked, this, &ButtonTuple::rightButtonClicked);
}

QPushButton *ButtonTuple::leftButton()
{
    return m_leftButton;
}

QPushButton *ButtonTuple::rightButton()
{
    return m_rightButton;
}

} // namespace widgets
} // namespace lum
