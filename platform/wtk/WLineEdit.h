// SPDX-License-Identifier: MIT
#pragma once

#include "WtkExport.h"

#include <QWidget>

class QHBoxLayout;
class QLineEdit;

namespace Wtk {

// A single-line edit field on a rounded panel. The field can be put into an
// alert look (a red-tinted panel with a red border) to show that its
// content is wrong; the look is the caller's to set and clear.
//
// The inner QLineEdit is reachable through lineEdit() for everything this
// class does not forward. Focus given to the field goes to the inner edit.
class WTK_EXPORT WLineEdit : public QWidget
{
    Q_OBJECT
    // The inner edit's text.
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    // Whether the field shows the alert look.
    Q_PROPERTY(bool alert READ isAlert WRITE setAlert NOTIFY alertChanged)

public:
    // Constructs an empty field, 36 pixels high at least, whose focus goes to
    // the inner edit; the parent owns it.
    explicit WLineEdit(QWidget *parent = nullptr);
    ~WLineEdit() override;

    // The inner edit; the field owns it.
    QLineEdit *lineEdit() const;

    // The inner edit's text.
    QString text() const;
    // Sets the inner edit's text; textChanged() follows when it differs.
    void setText(const QString &text);
    // The grey text shown while the field is empty.
    QString placeholderText() const;
    // Sets the grey text shown while the field is empty.
    void setPlaceholderText(const QString &text);
    // Whether the inner edit is read-only.
    bool isReadOnly() const;
    // Makes the inner edit read-only or editable.
    void setReadOnly(bool readOnly);

    // Whether the field shows the alert look (false by default).
    bool isAlert() const;
    // Switches the alert look on or off; alertChanged() follows a change.
    void setAlert(bool alert);

    // Puts a widget at the right end inside the panel, after those added
    // before; the field takes ownership.
    void addRightWidget(QWidget *widget);

    // The layout's size hint, at least 36 pixels high.
    QSize sizeHint() const override;

Q_SIGNALS:
    // Emitted when the text changes, by typing or by setText().
    void textChanged(const QString &text);
    // Emitted when the user edits the text (not by setText()).
    void textEdited(const QString &text);
    // Emitted when Return is pressed or the inner edit loses the focus.
    void editingFinished();
    // Emitted when Return is pressed in the inner edit.
    void returnPressed();
    // Emitted when setAlert() changes the alert look.
    void alertChanged(bool alert);
    // Emitted when the inner edit gains (true) or loses (false) the focus.
    void focusChanged(bool focused);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_lineEdit;
    QHBoxLayout *m_layout;
    bool m_alert = false;
};

} // namespace Wtk
