#pragma once

#include "WtkExport.h"

#include <QAbstractButton>

namespace Wtk {

// A flat button that shows only its icon, centred, on a rounded background
// that lights up while the pointer is over it or the button is pressed.
// The icon comes from QAbstractButton::setIcon (style sheets can set it with
// "qproperty-icon"); clicked() is QAbstractButton's.
class WTK_EXPORT WIconButton : public QAbstractButton
{
    Q_OBJECT
    Q_PROPERTY(bool flat READ isFlat WRITE setFlat)

public:
    explicit WIconButton(QWidget *parent = nullptr);
    explicit WIconButton(const QIcon &icon, QWidget *parent = nullptr);

    // A flat button paints no background in its normal state.
    bool isFlat() const;
    void setFlat(bool flat);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    bool m_flat = true;
};

} // namespace Wtk
