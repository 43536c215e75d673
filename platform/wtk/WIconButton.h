// SPDX-License-Identifier: MIT
#pragma once

#include "WtkExport.h"

#include <QAbstractButton>

namespace Wtk {

// A flat button that shows only its icon, centred, on a rounded background
// that lights up while the pointer is over it or the button is pressed.
// The icon comes from QAbstractButton::setIcon, or from three pictures: the
// normal one, one while the pointer is over the button (QIcon::Active) and
// one while it is pressed (QIcon::Selected). Style sheets can set the
// pictures ("qproperty-normalPic: url(...)"). clicked() is QAbstractButton's.
class WTK_EXPORT WIconButton : public QAbstractButton
{
    Q_OBJECT
    // Whether the normal state paints no background (true by default).
    Q_PROPERTY(bool flat READ isFlat WRITE setFlat)
    // The picture file of the normal state; "url(...)" is accepted.
    Q_PROPERTY(QString normalPic READ normalPic WRITE setNormalPic DESIGNABLE true)
    // The picture file while the pointer is over the button.
    Q_PROPERTY(QString hoverPic READ hoverPic WRITE setHoverPic DESIGNABLE true)
    // The picture file while the button is pressed.
    Q_PROPERTY(QString pressPic READ pressPic WRITE setPressPic DESIGNABLE true)

public:
    // Constructs a flat button without icon, 16 × 16 pixel icon size, taking
    // focus by Tab; the parent owns it.
    explicit WIconButton(QWidget *parent = nullptr);
    // Constructs a flat button showing the given icon.
    explicit WIconButton(const QIcon &icon, QWidget *parent = nullptr);

    // A flat button paints no background in its normal state.
    bool isFlat() const;
    // Sets whether the normal state paints no background; false paints the
    // palette's button colour.
    void setFlat(bool flat);

    // Setting a picture rebuilds the icon from the three pictures; a picture
    // that cannot be read leaves its state to the normal one.
    QString normalPic() const;
    // Sets the normal picture's path (a style sheet's "url(...)" is unwrapped).
    void setNormalPic(const QString &path);
    // The path of the picture shown while the pointer is over the button.
    QString hoverPic() const;
    // Sets the path of the picture shown while the pointer is over the button.
    void setHoverPic(const QString &path);
    // The path of the picture shown while the button is pressed.
    QString pressPic() const;
    // Sets the path of the picture shown while the button is pressed.
    void setPressPic(const QString &path);

    // The icon size plus 4 pixels of padding on each side.
    QSize sizeHint() const override;
    // The same as sizeHint().
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    void rebuildIcon();

    bool m_flat = true;
    QString m_normalPic;
    QString m_hoverPic;
    QString m_pressPic;
};

} // namespace Wtk
