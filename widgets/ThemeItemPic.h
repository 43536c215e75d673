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
    explicit ThemeItemPic(QWidget *parent = nullptr);

    QString picPath() const;
    void setPicPath(const QString &path);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_picPath;
};

} // namespace widgets
} // namespace lum
