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
    Q_PROPERTY(bool flat READ isFlat WRITE setFlat)
    Q_PROPERTY(QString normalPic READ normalPic WRITE setNormalPic DESIGNABLE true)
    Q_PROPERTY(QString hoverPic READ hoverPic WRITE setHoverPic DESIGNABLE true)
    Q_PROPERTY(QString pressPic READ pressPic WRITE setPressPic DESIGNABLE true)

public:
    explicit WIconButton(QWidget *parent = nullptr);
    explicit WIconButton(const QIcon &icon, QWidget *parent = nullptr);

    // A flat button paints no background in its normal state.
    bool isFlat() const;
    void setFlat(bool flat);

    // Setting a picture rebuilds the icon from the three pictures; a picture
    // that cannot be read leaves its state to the normal one.
    QString normalPic() const;
    void setNormalPic(const QString &path);
    QString hoverPic() const;
    void setHoverPic(const QString &path);
    QString pressPic() const;
    void setPressPic(const QString &path);

    QSize sizeHint() const override;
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
