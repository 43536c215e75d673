// SPDX-License-Identifier: MIT
#pragma once

#include <QLineEdit>
#include <QPixmap>

namespace lum {
namespace widgets {

// A search field that shows a centred hint ("Search" and the search icon)
// while it is empty and not focused. The icon is a picture path; the kit's
// style sheets set it through the "icon" property.
class SearchInput : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QString icon READ iconPath WRITE setIcon DESIGNABLE true SCRIPTABLE true)
public:
    explicit SearchInput(QWidget *parent = nullptr);

    QString searchText() const;
    void setSearchText(const QString &text);
    bool iconVisible() const;
    void setIconVisible(bool visible);
    void setIcon(const QString &path);
    QString iconPath() const;

    // Where the hint goes in a field of the given size: the icon's rectangle
    // (empty when drawn without icon) and the text's rectangle. textWidth is
    // the hint text's width, iconPixelSize the icon's size in device pixels.
    struct HintGeometry {
        QRect iconRect;
        QRect textRect;
    };
    static HintGeometry hintGeometry(const QSize &fieldSize, int textWidth, const QSize &iconPixelSize,
                                     qreal devicePixelRatio);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_iconVisible;
    QString m_search;
    QPixmap m_icon;
    QString m_iconPath;
};

} // namespace widgets
} // namespace lum
