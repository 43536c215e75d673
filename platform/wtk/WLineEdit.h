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
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool alert READ isAlert WRITE setAlert NOTIFY alertChanged)

public:
    explicit WLineEdit(QWidget *parent = nullptr);
    ~WLineEdit() override;

    QLineEdit *lineEdit() const;

    QString text() const;
    void setText(const QString &text);
    QString placeholderText() const;
    void setPlaceholderText(const QString &text);
    bool isReadOnly() const;
    void setReadOnly(bool readOnly);

    bool isAlert() const;
    void setAlert(bool alert);

    // Puts a widget at the right end inside the panel, after those added
    // before; the field takes ownership.
    void addRightWidget(QWidget *widget);

    QSize sizeHint() const override;

Q_SIGNALS:
    void textChanged(const QString &text);
    void textEdited(const QString &text);
    void editingFinished();
    void returnPressed();
    void alertChanged(bool alert);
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
