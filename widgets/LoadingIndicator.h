// SPDX-License-Identifier: MIT
#pragma once

#include "WPictureSequenceView.h"

namespace lum {
namespace widgets {

// The kit's loading animation. Its pictures follow the theme property, which
// the dark style sheet sets to "dark"; until a theme is set it shows nothing.
class LoadingIndicator : public Wtk::WPictureSequenceView
{
    Q_OBJECT
    Q_PROPERTY(QString theme READ theme WRITE setTheme DESIGNABLE true SCRIPTABLE true)
public:
    explicit LoadingIndicator(QWidget *parent = nullptr);

    QString theme() const;

public Q_SLOTS:
    void setTheme(const QString &theme);

private:
    QString m_theme;
};

} // namespace widgets
} // namespace lum
