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
    // The theme whose pictures are shown; style sheets set it.
    Q_PROPERTY(QString theme READ theme WRITE setTheme DESIGNABLE true SCRIPTABLE true)
public:
    // Constructs the animation, without a theme, with the given parent.
    explicit LoadingIndicator(QWidget *parent = nullptr);

    // The theme whose pictures are shown ("dark" or "light"); empty shows nothing.
    QString theme() const;

public Q_SLOTS:
    // Shows the pictures of theme.
    void setTheme(const QString &theme);

private:
    QString m_theme;
};

} // namespace widgets
} // namespace lum
