// SPDX-License-Identifier: MIT
#pragma once

#include "SettingsItem.h"

class QHBoxLayout;
class QLabel;

namespace Wtk {
class WLineEdit;
}

namespace lum {
namespace widgets {

class ErrorTip;

// A titled edit row. An error message can float below the field; typing
// hides it again and clears the error look.
class LineEditWidget : public SettingsItem
{
    Q_OBJECT
public:
    // Constructs a row with an empty 110 pixel wide title and a plain field;
    // the parent owns it.
    explicit LineEditWidget(QFrame *parent = nullptr);
    // With passwordMode the field hides its text and has an eye button.
    explicit LineEditWidget(bool passwordMode, QWidget *parent = nullptr);

    // The field (a Wtk::WPasswordEdit in password mode); the row owns it.
    Wtk::WLineEdit *textEdit() const;
    // The title label; the row owns it.
    QLabel *titleLabel() const;
    // The floating tip that shows the error message; the row owns it.
    ErrorTip *errorTip() const;
    // The field's text.
    QString text() const;

    // Makes the field read-only or editable.
    void setReadOnly(bool readOnly);
    // Gives the field the alert look as well.
    void setIsErr(bool err) override;
    // Shows text below the field; an empty text does nothing.
    void showAlertMessage(const QString &text);
    // Hides the error message and clears the error look (the row's and the
    // field's).
    void hideAlertMessage();
    // Appends widget to the row, right of the field; the row takes ownership.
    // A null widget is ignored.
    void addRightWidget(QWidget *widget);

public Q_SLOTS:
    // Sets the word-wrapped title and the accessible name of the row and the field.
    void setTitle(const QString &title);
    // Sets the field's text; a change hides the error message.
    void setText(const QString &text);
    // Sets the grey text shown while the field is empty.
    void setPlaceholderText(const QString &text);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    QHBoxLayout *rowLayout() const;

private:
    void build();

    QHBoxLayout *m_mainLayout;
    QLabel *m_title;
    Wtk::WLineEdit *m_edit;
    ErrorTip *m_errTip;
};

} // namespace widgets
} // namespace lum
