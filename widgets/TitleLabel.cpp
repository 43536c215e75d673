// SPDX-License-Identifier: MIT
#include "TitleLabel.h"

#include "WFontSizeManager.h"
#include "WFontWeight.h"

#include <QEvent>

namespace lum {
namespace widgets {

namespace {
const int titleWeight = Wtk::Weight::Medium;
const int titleSizeType = Wtk::WFontSizeManager::T5;

// Copies the label's current font, changes only the weight and sets it back, so family and size
// stay as they were.
void applyTitleWeight(QLabel *label)
{
    QFont font = label->font();
    Wtk::setFontWeight(font, titleWeight);
    label->setFont(font);
}
} // namespace

TitleLabel::TitleLabel(QWidget *parent, Qt::WindowFlags flags)
    : QLabel(parent, flags)
{
    applyTitleWeight(this);
    Wtk::WFontSizeManager::instance()->bind(this, titleSizeType);
}

// Delegates to the other constructor first, so weight and size binding are in place before the
// text is set.
TitleLabel::TitleLabel(const QString &text, QWidget *parent, Qt::WindowFlags flags)
    : TitleLabel(parent, flags)
{
    setText(text);
}

bool TitleLabel::event(QEvent *event)
{
    // On an application font change the weight is set again before QLabel handles the event, so
    // the title stays medium whatever font the change brings.
    if (event->type() == QEvent::ApplicationFontChange)
        applyTitleWeight(this);
    return QLabel::event(event);
}

} // namespace widgets
} // namespace lum
