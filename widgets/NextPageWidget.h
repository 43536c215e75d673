// SPDX-License-Identifier: MIT
#pragma once

#include "SettingsItem.h"

class QHBoxLayout;

namespace lum {
namespace widgets {

class NextButton;
class NormalLabel;
class TipsLabel;

// A row that leads to a further page: a title at the left, an optional value
// text and an arrow at the right. A left click on the row emits selected()
// and clicked(); a click on the arrow emits acceptNextPage() and clicked().
class NextPageWidget : public SettingsItem
{
    Q_OBJECT
public:
    explicit NextPageWidget(QFrame *parent = nullptr, bool wideLeftMargin = false);

    QString title() const;
    void setTitle(const QString &title);
    QString value() const;
    void setValue(const QString &value);
    // Lets a long value wrap: the row may grow to 100 pixels.
    void setRightTxtWordWrap(bool wrap);

    NormalLabel *titleLabel() const;
    TipsLabel *valueLabel() const;
    NextButton *nextButton() const;

Q_SIGNALS:
    void clicked();
    void selected();
    void acceptNextPage();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    QHBoxLayout *rowLayout() const;

private:
    NormalLabel *m_title;
    TipsLabel *m_value;
    NextButton *m_nextBtn;
};

} // namespace widgets
} // namespace lum
