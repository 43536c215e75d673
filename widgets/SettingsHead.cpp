// SPDX-License-Identifier: MIT
#include "SettingsHead.h"

#include "TitleLabel.h"
#include "WCommandLinkButton.h"
#include "WFontSizeManager.h"
#include "WFontWeight.h"

#include <QCoreApplication>
#include <QHBoxLayout>

namespace lum {
namespace widgets {

namespace {
// Size type and weight passed to WFontSizeManager::bind() for the title label.
const int titleSizeType = 4;
const int titleWeight = Wtk::Weight::DemiBold;
}

SettingsHead::SettingsHead(QFrame *parent)
    : SettingsItem(parent)
    , m_title(new TitleLabel)
    , m_edit(new Wtk::WCommandLinkButton(QString()))
    , m_state(Cancel)
{
    m_title->setObjectName(QStringLiteral("SettingsHeadTitle"));
    m_edit->setText(QCoreApplication::translate("SettingsHead", "Edit"));
    Wtk::WFontSizeManager::instance()->bind(m_title, titleSizeType, titleWeight);

    auto *layout = new QHBoxLayout;
    layout->setSpacing(0);
    // A 10-pixel right margin keeps the link off the row's edge; the stretch pushes the link to
    // the right of the title.
    layout->setContentsMargins(0, 0, 10, 0);
    layout->addWidget(m_title);
    layout->addStretch();
    layout->addWidget(m_edit);
    setLayout(layout);

    connect(m_edit, &Wtk::WCommandLinkButton::clicked, this, &SettingsHead::onClicked);
}

void SettingsHead::setTitle(const QString &title)
{
    m_title->setText(title);
    // The link, not the row, gets the title as its accessible name, so assistive tools name the
    // link by the title.
    m_edit->setAccessibleName(title);
}

void SettingsHead::setEditEnable(bool enable)
{
    m_edit->setVisible(enable);
}

int SettingsHead::state() const
{
    // Returns a State value as a plain int.
    return m_state;
}

Wtk::WCommandLinkButton *SettingsHead::editButton() const
{
    return m_edit;
}

void SettingsHead::toEdit()
{
    // The state is set before refershButton(), which reads it to choose the text; the signal comes
    // last, so receivers see the new text and state().
    m_state = Edit;
    refershButton();
    Q_EMIT editChanged(true);
}

void SettingsHead::toCancel()
{
    m_state = Cancel;
    refershButton();
    Q_EMIT editChanged(false);
}

void SettingsHead::refershButton()
{
    // Cancel shows "Edit", since the next click starts editing; Edit shows "Done".
    if (m_state == Cancel)
        m_edit->setText(QCoreApplication::translate("SettingsHead", "Edit"));
    else
        m_edit->setText(QCoreApplication::translate("SettingsHead", "Done"));
}

void SettingsHead::onClicked()
{
    // Each click toggles: from Cancel to Edit, or from Edit to Cancel, emitting editChanged() once
    // per click.
    if (m_state == Cancel)
        toEdit();
    else
        toCancel();
}

} // namespace widgets
} // namespace lum
