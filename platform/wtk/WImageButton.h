// SPDX-License-Identifier: MIT
#pragma once

#include "WtkExport.h"

#include <QAbstractButton>
#include <QPixmap>

namespace Wtk {

// A button drawn entirely from pictures: one for the normal state, one while
// the pointer is over it, one while it is pressed and one while it is
// checked. A state without a picture shows the normal picture. The pictures
// are file or resource paths, so style sheets can set them
// ("qproperty-normalPic: url(...)" or a plain string).
class WTK_EXPORT WImageButton : public QAbstractButton
{
    Q_OBJECT
    // The picture file of the normal state; "url(...)" is accepted.
    Q_PROPERTY(QString normalPic READ normalPic WRITE setNormalPic DESIGNABLE true)
    // The picture file while the pointer is over the button.
    Q_PROPERTY(QString hoverPic READ hoverPic WRITE setHoverPic DESIGNABLE true)
    // The picture file while the button is pressed.
    Q_PROPERTY(QString pressPic READ pressPic WRITE setPressPic DESIGNABLE true)
    // The picture file while a checkable button is checked.
    Q_PROPERTY(QString checkedPic READ checkedPic WRITE setCheckedPic DESIGNABLE true)

public:
    // The button's state, each with a picture of its own.
    enum State { Normal, Hover, Press, Checked };
    Q_ENUM(State)

    // Constructs a button without pictures that takes no focus; the parent owns it.
    explicit WImageButton(QWidget *parent = nullptr);
    // Constructs a button from its normal, hover and pressed pictures.
    WImageButton(const QString &normalPic, const QString &hoverPic, const QString &pressPic,
                 QWidget *parent = nullptr);

    // The path of the normal picture.
    QString normalPic() const;
    // Sets and loads the normal picture ("url(...)" is unwrapped); it also
    // gives the button its size hint.
    void setNormalPic(const QString &path);
    // The path of the picture shown while the pointer is over the button.
    QString hoverPic() const;
    // Sets and loads the picture shown while the pointer is over the button.
    void setHoverPic(const QString &path);
    // The path of the picture shown while the button is pressed.
    QString pressPic() const;
    // Sets and loads the picture shown while the button is pressed.
    void setPressPic(const QString &path);
    // The path of the picture shown while the button is checked.
    QString checkedPic() const;
    // Sets and loads the picture shown while a checkable button is checked.
    void setCheckedPic(const QString &path);

    // The state whose picture is shown now.
    State state() const;
    // The picture shown now; null when that state and the normal state
    // have none or their file cannot be read.
    QPixmap currentPixmap() const;

    // The normal picture's size in device-independent pixels; 16 × 16 without
    // a picture.
    QSize sizeHint() const override;

Q_SIGNALS:
    // Emitted with the new state whenever the state shown changes.
    void stateChanged(Wtk::WImageButton::State state);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    void checkStateSet() override;

private:
    void setPicture(State state, const QString &path);
    void refreshState();

    QString m_paths[4];
    QPixmap m_pixmaps[4];
    State m_state = Normal;
};

} // namespace Wtk
