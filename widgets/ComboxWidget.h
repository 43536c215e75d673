// SPDX-License-Identifier: MIT
#pragma once

#include "SettingsItem.h"

class QComboBox;

namespace lum {
namespace widgets {

// A row with a title (or any widget) at the left and a drop-down list at the
// right. Choices made by the user are announced by index, text and the
// entry's Qt::UserRole data; entries and the current text set from code are
// not announced.
class ComboxWidget : public SettingsItem
{
    Q_OBJECT
public:
    explicit ComboxWidget(QFrame *parent = nullptr);
    explicit ComboxWidget(const QString &title, QFrame *parent = nullptr);
    // A null widget gives an empty label.
    ComboxWidget(QWidget *widget, QFrame *parent);

    void setComboxOption(const QStringList &options);
    void setCurrentText(const QString &text);
    void setTitle(const QString &title);
    QComboBox *comboBox();
    QWidget *leftWidget() const;

Q_SIGNALS:
    void onIndexChanged(int index);
    void onSelectChanged(const QString &selected);
    void dataChanged(const QVariant &data);
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QWidget *m_leftWidget;
    QComboBox *m_switchComboBox;
};

} // namespace widgets
} // namespace lum
