// SPDX-License-Identifier: MIT
#include "SwitchWidget.h"

#include "NormalLabel.h"
#include "WSwitchButton.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace lum {
namespace widgets {

SwitchWidget::SwitchWidget(QWidget *parent, QWidget *widget)
    : SettingsItem(parent)
    , m_leftWidget(widget)
    , m_switchButton(new Wtk::WSwitchButton)
{
    // A null widget is replaced by an empty plain label, so m_leftWidget is never null after this
    // and the label branch below runs.
    if (!m_leftWidget)
        m_leftWidget = new QLabel;
    // The switch is named by its title: a screen reader says "Wi-Fi, on",
    // and the label is the switch's buddy (labelled-by relation).
    if (auto *label = qobject_cast<QLabel *>(m_leftWidget)) {
        // The name is copied once; text set later directly on the label does not reach the switch
        // button, only setTitle() renames both.
        label->setBuddy(m_switchButton);
        m_switchButton->setAccessibleName(label->text());
    }

    auto *leftLayout = new QHBoxLayout;
    leftLayout->addWidget(m_leftWidget);

    auto *rowLayout = new QHBoxLayout;
    // Zero spacing puts the switch right after the left part; the left widget's Expanding policy,
    // set below, takes the spare width and pushes the switch to the right edge.
    rowLayout->setSpacing(0);
    rowLayout->addLayout(leftLayout);
    rowLayout->addWidget(m_switchButton, 0, Qt::AlignVCenter);
    setLayout(rowLayout);

    m_leftWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // A toggle by mouse or Space reaches checkedChanged through toggled(); setChecked() blocks the
    // button's signals, so programmatic changes do not.
    connect(m_switchButton, &QAbstractButton::toggled, this, &SwitchWidget::checkedChanged);

    // The row itself never takes focus; keyboard focus goes to the switch button, whose key
    // releases the filter installed next handles.
    setFocusPolicy(Qt::NoFocus);
    m_switchButton->installEventFilter(this);
}

SwitchWidget::SwitchWidget(const QString &title, QWidget *parent)
    : SwitchWidget(parent, new NormalLabel(title))
{
}

void SwitchWidget::setChecked(bool checked)
{
    // Restoring the previous block state rather than plain false keeps a caller's own
    // blockSignals(true) on the button in force.
    const bool wasBlocked = m_switchButton->blockSignals(true);
    m_switchButton->setChecked(checked);
    m_switchButton->blockSignals(wasBlocked);
    m_switchButton->update();
}

bool SwitchWidget::checked() const
{
    return m_switchButton->isChecked();
}

QString SwitchWidget::title() const
{
    if (auto *label = qobject_cast<QLabel *>(m_leftWidget))
        return label->text();
    return QString();
}

void SwitchWidget::setTitle(const QString &title)
{
    if (auto *label = qobject_cast<QLabel *>(m_leftWidget)) {
        label->setWordWrap(true);
        label->setText(title);
        label->setWordWrap(true);
    }
    setAccessibleName(title);
    m_switchButton->setAccessibleName(title);
}

QWidget *SwitchWidget::leftWidget() const
{
    return m_leftWidget;
}

Wtk::WSwitchButton *SwitchWidget::switchButton() const
{
    return m_switchButton;
}

bool SwitchWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_switchButton && event->type() == QEvent::KeyRelease && m_switchButton->hasFocus()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // setChecked() emits nothing, so the signal is sent by hand with the new state: off
            // plus Return turns the switch on and emits checkedChanged(true).
            setChecked(!checked());
            Q_EMIT checkedChanged(checked());
        }
    }
    // The event is never consumed, so the button still gets the key release itself.
    return QObject::eventFilter(watched, event);
}

void SwitchWidget::mouseReleaseEvent(QMouseEvent *event)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    const QPoint at = event->position().toPoint();
#else
    const QPoint at = event->localPos().toPoint();
#endif
    // geometry() is in the row's coordinates, the same as the event position, so the test needs no
    // mapping; a release over the switch is left to the button's own toggle.
    if (!m_switchButton->geometry().contains(at))
        Q_EMIT clicked();
    QWidget::mouseReleaseEvent(event);
}

} // namespace widgets
} // namespace lum
