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
    explicit TitledSliderItem(QString title = QString(), QWidget *parent = nullptr);

    LUMSlider *slider() const;
    void setAnnotations(const QStringList &annotations);

    QString valueLiteral() const;
    void setValueLiteral(const QString &text);

    void setLeftIcon(const QIcon &icon);
    void setRightIcon(const QIcon &icon);
    void setIconSize(const QSize &size);

    NormalLabel *titleLabel() const;
    NormalLabel *valueLabel() const;

private:
    NormalLabel *m_titleLabel;
    NormalLabel *m_valueLabel;
    LUMSlider *m_slider;
    QString m_valueLiteral;
};

} // namespace widgets
} // namespace lum
