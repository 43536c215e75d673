// SPDX-License-Identifier: MIT
#pragma once

#include "WtkExport.h"

#include <QDialog>
#include <QIcon>

class QAbstractButton;
class QHBoxLayout;
class QLabel;

namespace Wtk {

// A modal message dialog: an icon, a title, a message and a row of buttons.
//
// Each button added with addButton() gets the index it returns, counted from
// 0 in the order the buttons were added. A click on a button emits
// buttonClicked() and closes the dialog with the button's index as result, so
// exec() returns that index. Closing without a button (Escape, reject())
// gives QDialog::Rejected (0) like any dialog, and clickedButtonIndex() then
// stays -1.
class WTK_EXPORT WDialog : public QDialog
{
    Q_OBJECT
    // The bold title above the message; also the window title.
    Q_PROPERTY(QString title READ title WRITE setTitle)
    // The word-wrapped message under the title.
    Q_PROPERTY(QString message READ message WRITE setMessage)
    // The icon left of the texts, shown at 32 × 32 pixels.
    Q_PROPERTY(QIcon icon READ icon WRITE setIcon)

public:
    // How a button looks: a plain button, a warning (red text) or the
    // recommended action (highlight background).
    enum ButtonType : int {
        ButtonNormal = 0,
        ButtonWarning = 1,
        ButtonRecommend = 2,
    };
    Q_ENUM(ButtonType)

    // Constructs an empty modal dialog, at least 380 pixels wide, owned by the
    // parent.
    explicit WDialog(QWidget *parent = nullptr);
    // Constructs a modal dialog with the given title and message.
    WDialog(const QString &title, const QString &message, QWidget *parent = nullptr);
    ~WDialog() override;

    // The title text; empty when none is set.
    QString title() const;
    // Sets the title and the window title; an empty title hides the title line.
    void setTitle(const QString &title);
    // The message text; empty when none is set.
    QString message() const;
    // Sets the message; an empty message hides it.
    void setMessage(const QString &message);
    // The dialog's icon; null when none is set.
    QIcon icon() const;
    // Sets the icon shown left of the texts and the window icon; a null icon
    // hides it.
    void setIcon(const QIcon &icon);

    // Appends a button and returns its index. A default button is the one
    // Return activates. An unknown type gives a plain button.
    int addButton(const QString &text, bool isDefault = false, int type = ButtonNormal);
    // How many buttons were added.
    int buttonCount() const;
    // The button at index; null when there is none.
    QAbstractButton *button(int index) const;
    // The type the button at index was added with; -1 when there is none.
    int buttonType(int index) const;
    // The index of the button that closed the dialog last; -1 when it was
    // closed otherwise or has not been closed yet.
    int clickedButtonIndex() const;

Q_SIGNALS:
    // Emitted when a button is clicked, with its index and text, right before
    // the dialog closes with that index as result.
    void buttonClicked(int index, const QString &text);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void onButtonClicked();

    QLabel *m_iconLabel;
    QLabel *m_titleLabel;
    QLabel *m_messageLabel;
    QHBoxLayout *m_buttonLayout;
    QList<QAbstractButton *> m_buttons;
    QList<int> m_buttonTypes;
    QIcon m_icon;
    int m_clickedIndex = -1;
};

} // namespace Wtk
