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
    Q_PROPERTY(QString normalPic READ normalPic WRITE setNormalPic DESIGNABLE true)
    Q_PROPERTY(QString hoverPic READ hoverPic WRITE setHoverPic DESIGNABLE true)
    Q_PROPERTY(QString pressPic READ pressPic WRITE setPressPic DESIGNABLE true)
    Q_PROPERTY(QString checkedPic READ checkedPic WRITE setCheckedPic DESIGNABLE true)

public:
    enum State { Normal, Hover, Press, Checked };
    Q_ENUM(State)

    explicit WImageButton(QWidget *parent = nullptr);
    WImageButton(const QString &normalPic, const QString &hoverPic, const QString &pressPic,
                 QWidget *parent = nullptr);

    QString normalPic() const;
    void setNormalPic(const QString &path);
    QString hoverPic() const;
    void setHoverPic(const QString &path);
    QString pressPic() const;
    void setPressPic(const QString &path);
    QString checkedPic() const;
    void setCheckedPic(const QString &path);

    // The state whose picture is shown now.
    State state() const;
    // The picture shown now; null when that state and the normal state
    // have none or their file cannot be read.
    QPixmap currentPixmap() const;

    QSize sizeHint() const override;

Q_SIGNALS:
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
