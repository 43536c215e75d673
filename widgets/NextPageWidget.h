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
    // Constructs a 36 pixel high row with empty texts; wideLeftMargin gives a
    // 20 instead of a 10 pixel left margin. The parent owns the row.
    explicit NextPageWidget(QFrame *parent = nullptr, bool wideLeftMargin = false);

    // The title text.
    QString title() const;
    // Sets the title text and the row's accessible name.
    void setTitle(const QString &title);
    // The value text shown before the arrow.
    QString value() const;
    // Sets the value text shown before the arrow.
    void setValue(const QString &value);
    // Lets a long value wrap: the row may grow to 100 pixels.
    void setRightTxtWordWrap(bool wrap);

    // The title label; the row owns it.
    NormalLabel *titleLabel() const;
    // The value label; the row owns it.
    TipsLabel *valueLabel() const;
    // The arrow button; the row owns it.
    NextButton *nextButton() const;

Q_SIGNALS:
    // Emitted on a left click on the row or a click on the arrow.
    void clicked();
    // Emitted on a left click on the row (not on the arrow).
    void selected();
    // Emitted on a click on the arrow.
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
