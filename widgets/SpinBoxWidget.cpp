// SPDX-License-Identifier: MIT
#include "SpinBoxWidget.h"

#include "WIconButton.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QSpinBox>
#include <QStyle>

namespace lum {
namespace widgets {

// Title, spin box and reset button are created without a parent; setLayout() at the end reparents
// all three to the row.
SpinBoxWidget::SpinBoxWidget(QWidget *parent)
    : SettingsItem(parent)
    , m_defaultValue(0)
    , m_title(new QLabel)
    , m_spinBox(new QSpinBox)
    , m_resetBtn(new Wtk::WIconButton)
{
    // The fixed width lines up the spin boxes of stacked rows in one column; long titles wrap
    // instead, as setTitle() turns wrapping on.
    m_title->setFixedWidth(110);
    m_spinBox->setContextMenuPolicy(Qt::NoContextMenu);
    m_spinBox->setButtonSymbols(QAbstractSpinBox::PlusMinus);
    // With ClickFocus the spin box gets focus from a click but not from Tab, and the wheel filter
    // below keys on that focus: until a click, wheel events are swallowed.
    m_spinBox->setFocusPolicy(Qt::ClickFocus);
    m_spinBox->installEventFilter(this);

    // The desktop's icon theme may lack the kit's reset icon; the style's
    // reload arrow stands in for it.
    m_resetBtn->setIcon(QIcon::fromTheme(QStringLiteral("lum_reset"),
                                         style()->standardIcon(QStyle::SP_BrowserReload)));
    m_resetBtn->setIconSize(QSize(16, 16));
    m_resetBtn->setFixedSize(36, 36);
    // The reset runs at once in the clicking thread; setValue() emits valueChanged only when the
    // value differs, so resetting a spin box already at the default emits nothing.
    connect(m_resetBtn, &Wtk::WIconButton::clicked, this, [this] { m_spinBox->setValue(m_defaultValue); },
            Qt::DirectConnection);

    auto *layout = new QHBoxLayout;
    layout->addWidget(m_title);
    layout->addWidget(m_spinBox);
    layout->addWidget(m_resetBtn);
    setLayout(layout);
}

QSpinBox *SpinBoxWidget::spinBox() const
{
    return m_spinBox;
}

Wtk::WIconButton *SpinBoxWidget::resetButton() const
{
    return m_resetBtn;
}

QLabel *SpinBoxWidget::titleLabel() const
{
    return m_title;
}

void SpinBoxWidget::setTitle(const QString &title)
{
    m_title->setText(title);
    m_title->setWordWrap(true);
}

int SpinBoxWidget::defaultValue() const
{
    return m_defaultValue;
}

// The spin box clamps to its range: with a range of 0 to 3, setDefaultVal(5) stores 5, yet the
// spin box, and later every reset, shows 3.
void SpinBoxWidget::setDefaultVal(int value)
{
    m_defaultValue = value;
    m_spinBox->setValue(value);
}

bool SpinBoxWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true consumes the wheel event so QSpinBox never receives it; other events, and
    // events for other watched objects, go on to the base filter.
    if (watched == m_spinBox && event->type() == QEvent::Wheel && !m_spinBox->hasFocus())
        return true;
    return SettingsItem::eventFilter(watched, event);
}

} // namespace widgets
} // namespace lum
