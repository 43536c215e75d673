// SPDX-License-Identifier: MIT
#pragma once

#include "NextPageWidget.h"

#include <QMap>
#include <QPointer>
#include <QVariant>

namespace lum {

class ContentWidget;

namespace widgets {

class LineEditWidget;
class OptionItem;
class SettingsGroup;

// A next-page row that shows the chosen option as its value. A click asks
// the owner (through requestPage()) to push a page listing every option;
// picking one there selects it, updates the row, reports its value through
// dataChanged() and asks the page to go back. With setEditable(true) the
// list ends in an edit row where the user can type a value of their own.
//
// The option list moves onto each page pushed and comes back to the row when
// that page is destroyed, so the row can push it again.
class ComboBoxWidget : public NextPageWidget
{
    Q_OBJECT
public:
    explicit ComboBoxWidget(QFrame *parent = nullptr);
    ~ComboBoxWidget() override;

    void appendOption(const QString &text, const QVariant &value);
    void removeOption(const QVariant &value);
    void setCurrent(const QVariant &value);
    void setEditable(bool editable = true);

    // The page pushed last while it exists.
    ContentWidget *page() const;
    OptionItem *currentOption() const;
    SettingsGroup *optionGroup() const;
    LineEditWidget *editLine() const;

Q_SIGNALS:
    void requestPage(lum::ContentWidget *page) const;
    void dataChanged(const QVariant &data);

public Q_SLOTS:
    void onNextPageClicked();
    void onContentDesktory();
    void onItemClicked();

private:
    LineEditWidget *m_editLine;
    SettingsGroup *m_group;
    QPointer<ContentWidget> m_contentPage;
    OptionItem *m_curentItem;
    QMap<OptionItem *, QVariant> m_options;
};

} // namespace widgets
} // namespace lum
