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
    explicit EditableNextPageWidget(QWidget *parent = nullptr);

    QString title() const;
    void setTitle(const QString &title);
    void setIcon(const QPixmap &icon);

    QLabel *titleLabel() const;
    QLineEdit *lineEdit() const;
    Wtk::WIconButton *editButton() const;
    Wtk::WIconButton *nextButton() const;

public Q_SLOTS:
    void toEditMode();
    void toEchoMode();

Q_SIGNALS:
    void acceptNextPage();
    void selected();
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
