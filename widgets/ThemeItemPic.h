// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

namespace lum {
namespace widgets {

// The 320 x 70 preview picture of a theme, with rounded corners.
class ThemeItemPic : public QWidget
{
    Q_OBJECT
public:
    // Constructs the preview without a picture, with the given parent.
    explicit ThemeItemPic(QWidget *parent = nullptr);

    // The path of the picture shown.
    QString picPath() const;
    // Shows the picture at path.
    void setPicPath(const QString &path);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_picPath;
};

} // namespace widgets
} // namespace lum
