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
    // The path of the hint's icon picture.
    Q_PROPERTY(QString icon READ iconPath WRITE setIcon DESIGNABLE true SCRIPTABLE true)
public:
    // Constructs an empty field with the hint "Search" (translated), focused
    // only by a click, without context menu; the parent owns it.
    explicit SearchInput(QWidget *parent = nullptr);

    // The hint text (the translated "Search" unless set).
    QString searchText() const;
    // Sets the hint text.
    void setSearchText(const QString &text);
    // Whether the hint shows the icon (true by default).
    bool iconVisible() const;
    // Sets whether the hint shows the icon.
    void setIconVisible(bool visible);
    // Loads the hint's icon from path for the device pixel ratio; a path that
    // cannot be read gives no icon.
    void setIcon(const QString &path);
    // The path of the hint's icon picture.
    QString iconPath() const;

    // Where the hint goes in a field of the given size: the icon's rectangle
    // (empty when drawn without icon) and the text's rectangle. textWidth is
    // the hint text's width, iconPixelSize the icon's size in device pixels.
    struct HintGeometry {
        QRect iconRect; // where the icon goes, in logical pixels
        QRect textRect; // where the hint text goes
    };
    // The hint's geometry in a field of fieldSize; the icon and the text are
    // centred together, 7 pixels apart. Without icon the text takes the field.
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
