// SPDX-License-Identifier: MIT
#pragma once

#include "SettingsItem.h"

#include <QIcon>

namespace lum {
namespace widgets {

class LUMSlider;
class NormalLabel;

// A settings row with a title and a value text on top and a slider below.
class TitledSliderItem : public SettingsItem
{
    Q_OBJECT
public:
    // Constructs a row with the given title (also the slider's and the row's
    // accessible name), an empty value text, a normal slider and a background
    // of its own; the parent owns it.
    explicit TitledSliderItem(QString title = QString(), QWidget *parent = nullptr);

    // The slider; the row owns it.
    LUMSlider *slider() const;
    // Sets the tick texts beneath the slider; an empty list hides them.
    void setAnnotations(const QStringList &annotations);

    // The value text shown right of the title.
    QString valueLiteral() const;
    // Sets the value text shown right of the title.
    void setValueLiteral(const QString &text);

    // Sets the icon left of the slider; a null icon hides it.
    void setLeftIcon(const QIcon &icon);
    // Sets the icon right of the slider; a null icon hides it.
    void setRightIcon(const QIcon &icon);
    // Sets the size of both slider icons in pixels.
    void setIconSize(const QSize &size);

    // The title label; the row owns it.
    NormalLabel *titleLabel() const;
    // The value label; the row owns it.
    NormalLabel *valueLabel() const;

private:
    NormalLabel *m_titleLabel;
    NormalLabel *m_valueLabel;
    LUMSlider *m_slider;
    QString m_valueLiteral;
};

} // namespace widgets
} // namespace lum
