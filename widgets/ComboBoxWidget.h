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
    // Constructs a row without options, with an arrow; the parent owns it.
    explicit ComboBoxWidget(QFrame *parent = nullptr);
    ~ComboBoxWidget() override;

    // Appends an option row with the given text and value to the list.
    void appendOption(const QString &text, const QVariant &value);
    // Removes the option with the given value; removing the chosen one
    // chooses another remaining option and reports its value through
    // dataChanged(), or empties the row's value when none remains.
    void removeOption(const QVariant &value);
    // Marks the option with the given value as chosen and shows its text,
    // without reporting it; an unknown value empties the row's value.
    void setCurrent(const QVariant &value);
    // With true, appends the edit row (without its title) to the end of the
    // list once; false does nothing.
    void setEditable(bool editable = true);

    // The page pushed last while it exists.
    ContentWidget *page() const;
    // The chosen option row; null while none is chosen.
    OptionItem *currentOption() const;
    // The group of option rows; the row owns it until a page takes it.
    SettingsGroup *optionGroup() const;
    // The edit row for a value of the user's own; the user's text is shown
    // and reported through dataChanged() when editing finishes.
    LineEditWidget *editLine() const;

Q_SIGNALS:
    // Asks the owner to push page, a new page holding the option list; the
    // receiver takes ownership.
    void requestPage(lum::ContentWidget *page) const;
    // Emitted with the value of the option the user picked, or the text typed
    // in the edit row.
    void dataChanged(const QVariant &data);

public Q_SLOTS:
    // Builds a new page around the option list and emits requestPage().
    void onNextPageClicked();
    // Takes the option list back, hidden, when the page holding it is destroyed.
    void onContentDesktory();
    // Chooses the option row that sent the click, reports its value when it
    // is another than the chosen one, and asks the page to go back.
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
