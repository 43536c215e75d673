// SPDX-License-Identifier: MIT
#include "ComboBoxWidget.h"

#include "ContentWidget.h"
#include "LineEditWidget.h"
#include "OptionItem.h"
#include "SettingsGroup.h"
#include "TranslucentFrame.h"
#include "WLineEdit.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace lum {
namespace widgets {

namespace {
void markSelected(OptionItem *item, bool selected)
{
    const QSignalBlocker blocker(item);
    item->setSelected(selected);
}
}

ComboBoxWidget::ComboBoxWidget(QFrame *parent)
    : NextPageWidget(parent, true)
    , m_editLine(new LineEditWidget)
    , m_group(new SettingsGroup(nullptr, SettingsGroup::ItemBackground))
    , m_contentPage(nullptr)
    , m_curentItem(nullptr)
{
    connect(this, &NextPageWidget::clicked, this, &ComboBoxWidget::onNextPageClicked);
    connect(m_editLine->textEdit()->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        const QString text = m_editLine->textEdit()->lineEdit()->text();
        setValue(text);
        Q_EMIT dataChanged(text);
    }, Qt::DirectConnection);
}

ComboBoxWidget::~ComboBoxWidget()
{
    // The edit row's field reports editingFinished() when it loses the focus
    // while it is being deleted; the row must not hear it any more.
    m_editLine->textEdit()->lineEdit()->disconnect(this);
    // The list and the edit row belong to the row until a page takes them;
    // the ones that no page holds go with the row. (A page still shown keeps
    // the list; it is deleted with that page.) The edit row, once in the
    // list, goes with the list, so it is looked at first.
    if (!m_editLine->parent())
        delete m_editLine;
    if (!m_group->parent())
        delete m_group;
}

void ComboBoxWidget::appendOption(const QString &text, const QVariant &value)
{
    auto *item = new OptionItem;
    item->setContentsMargins(20, 0, 10, 0);
    item->setTitle(text);
    connect(item, &OptionItem::selectedChanged, this, &ComboBoxWidget::onItemClicked);
    m_group->appendItem(item, SettingsGroup::ItemBackground);
    m_options[item] = value;
}

void ComboBoxWidget::removeOption(const QVariant &value)
{
    OptionItem *item = m_options.key(value, nullptr);
    if (!item)
        return;
    m_options.remove(item);
    m_group->removeItem(item);
    if (item == m_curentItem) {
        if (!m_options.isEmpty()) {
            const auto first = m_options.constBegin();
            m_curentItem = first.key();
            markSelected(m_curentItem, true);
            setValue(m_curentItem->title());
            Q_EMIT dataChanged(first.value());
        } else {
            // The last option is gone: nothing is chosen any more.
            m_curentItem = nullptr;
            setValue(QString());
        }
    }
    item->hide();
    item->deleteLater();
}

void ComboBoxWidget::setCurrent(const QVariant &value)
{
    OptionItem *item = m_options.key(value, nullptr);
    if (!item) {
        setValue(QString());
        return;
    }
    markSelected(item, true);
    setValue(item->title());
    m_curentItem = item;
}

void ComboBoxWidget::setEditable(bool editable)
{
    if (!editable)
        return;
    m_editLine->titleLabel()->hide();
    if (m_group->getLayout()->indexOf(m_editLine) < 0)
        m_group->appendItem(m_editLine);
}

ContentWidget *ComboBoxWidget::page() const
{
    return m_contentPage;
}

OptionItem *ComboBoxWidget::currentOption() const
{
    return m_curentItem;
}

SettingsGroup *ComboBoxWidget::optionGroup() const
{
    return m_group;
}

LineEditWidget *ComboBoxWidget::editLine() const
{
    return m_editLine;
}

void ComboBoxWidget::onNextPageClicked()
{
    m_contentPage = new ContentWidget;
    auto *frame = new TranslucentFrame;
    auto *layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addSpacing(10);
    layout->addWidget(m_group);
    frame->setLayout(layout);
    m_contentPage->setContent(frame);
    m_group->setVisible(true);
    connect(m_contentPage, &QObject::destroyed, this, &ComboBoxWidget::onContentDesktory);
    Q_EMIT requestPage(m_contentPage);
}

void ComboBoxWidget::onContentDesktory()
{
    // Only the page that holds the list gives it back; an older page that
    // lost the list to a newer one has nothing to return. A page emits
    // destroyed() before its children go, so the list is still intact here.
    QObject *destroyedPage = sender();
    bool holdsGroup = !destroyedPage;
    for (QObject *ancestor = m_group->parent(); ancestor && !holdsGroup; ancestor = ancestor->parent())
        holdsGroup = ancestor == destroyedPage;
    if (!holdsGroup)
        return;
    m_group->setVisible(false);
    m_group->setParent(this);
}

void ComboBoxWidget::onItemClicked()
{
    auto *item = qobject_cast<OptionItem *>(sender());
    if (!item)
        return;
    if (item == m_curentItem) {
        if (m_contentPage)
            m_contentPage->sendBackSignal();
        return;
    }
    setValue(item->title());
    if (m_options.contains(item))
        Q_EMIT dataChanged(m_options.value(item));
    if (m_contentPage)
        m_contentPage->sendBackSignal();
    if (m_curentItem)
        markSelected(m_curentItem, false);
    markSelected(item, true);
    m_curentItem = item;
}

} // namespace widgets
} // namespace lum
