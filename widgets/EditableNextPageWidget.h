// SPDX-License-Identifier: MIT
#pragma once

#include "SettingsItem.h"

class QLabel;
class QLineEdit;

namespace Wtk {
class WIconButton;
}

namespace lum {
namespace widgets {

// A next-page row whose title can be edited in place: the pen button turns
// the title into an edit field; finishing the edit reports the old and the
// new text through textChanged() and shows the title again. The row does not
// change its title itself: the receiver decides and calls setTitle().
class EditableNextPageWidget : public SettingsItem
{
    Q_OBJECT
public:
    // Constructs a row with an empty title, the pen button and the arrow
    // button; the parent owns it.
    explicit EditableNextPageWidget(QWidget *parent = nullptr);

    // The title text.
    QString title() const;
    // Sets the title text.
    void setTitle(const QString &title);
    // Sets the picture shown before the arrow button.
    void setIcon(const QPixmap &icon);

    // The title label; the row owns it.
    QLabel *titleLabel() const;
    // The edit field shown instead of the title while editing; the row owns it.
    QLineEdit *lineEdit() const;
    // The pen button that starts editing; the row owns it.
    Wtk::WIconButton *editButton() const;
    // The arrow button; the row owns it.
    Wtk::WIconButton *nextButton() const;

public Q_SLOTS:
    // Shows the edit field, filled with the title and focused, instead of
    // the title and the pen button.
    void toEditMode();
    // Ends editing: shows the title and the pen button again and emits
    // textChanged(); does nothing while not editing.
    void toEchoMode();

Q_SIGNALS:
    // Emitted on a click on the arrow button.
    void acceptNextPage();
    // Emitted on a left press on the row while not editing.
    void selected();
    // Emitted when editing ends, with the title and the text typed.
    void textChanged(const QString &oldText, const QString &newText);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QLabel *m_name;
    QLabel *m_selectIcon;
    QLineEdit *m_editName;
    Wtk::WIconButton *m_editButton;
    Wtk::WIconButton *m_nextButton;
};

} // namespace widgets
} // namespace lum
