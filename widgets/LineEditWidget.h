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
    explicit LineEditWidget(QFrame *parent = nullptr);
    // With passwordMode the field hides its text and has an eye button.
    explicit LineEditWidget(bool passwordMode, QWidget *parent = nullptr);

    Wtk::WLineEdit *textEdit() const;
    QLabel *titleLabel() const;
    ErrorTip *errorTip() const;
    QString text() const;

    void setReadOnly(bool readOnly);
    // Gives the field the alert look as well.
    void setIsErr(bool err) override;
    // Shows text below the field; an empty text does nothing.
    void showAlertMessage(const QString &text);
    void hideAlertMessage();
    void addRightWidget(QWidget *widget);

public Q_SLOTS:
    void setTitle(const QString &title);
    void setText(const QString &text);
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
