// SPDX-License-Identifier: MIT
#pragma once

#include "WArrowRectangle.h"

class QLabel;

namespace lum {
namespace widgets {

// The red error text that floats below an edit field, in a box whose arrow
// points up at the field.
class ErrorTip : public Wtk::WArrowRectangle
{
    Q_OBJECT
public:
    // Constructs an empty, hidden error tip with the given parent.
    explicit ErrorTip(QWidget *parent = nullptr);

    // Sets the error text (also its accessible description) and fits the box to it.
    void setText(QString text);
    // The error text.
    QString text() const;
    // Empties the text and hides the box.
    void clear();
    // Whether there is no error text.
    bool isEmpty() const;

public Q_SLOTS:
    // Shows the box when it has a text and is not shown yet.
    void appearIfNotEmpty();

private:
    QLabel *m_label;
};

} // namespace widgets
} // namespace lum
