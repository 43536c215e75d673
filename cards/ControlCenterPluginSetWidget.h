// SPDX-License-Identifier: MIT
#pragma once

#include "CardModule.h"

#include <QString>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace Wtk {
class WLabel;
}

// The card frame handed to the host with a reply: a title row ("控制中心"),
// the card chosen by actionInit() below it, a rounded translucent
// background and a focus ring while it has focus (it takes focus by Tab,
// with the window's activation or from the program, not by a click).
// Clicking the title area, Space/Return/Enter while focused, or the press
// action of assistive tools (CardFrameAccessible: a button named after the
// page, e.g. "打开控制中心的声音设置") opens the control-center page of
// pageMapId.
//
// Layout items: 0 the title row, 1 a 10-pixel spacing, 2 the card (when the
// card type is known).
class ControlCenterPluginSetWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString pageMapId MEMBER pageMapId CONSTANT)
public:
    explicit ControlCenterPluginSetWidget(QWidget *parent = nullptr);

    // Builds the frame once: title row, spacing and the card for actionType.
    void actionInit(QString actionType, QString actionPageMapId);
    // A new title row, child of the frame.
    QWidget *getTitleWidget();
    // Gives label's text its palette's bright-text colour at alpha (0-255).
    static void setLabelTextAlpha(QLabel *label, int alpha);
    // How every frame opens its page; set once by whoever makes the card
    // host (the plug-in hands in its own page opening).
    static void setPageOpener(CardPageOpener opener);
    // Opens the control-center page of pageMapId through the page opener.
    void openPage();

protected:
    bool event(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *mainLayout;
    Wtk::WLabel *iconLabel = nullptr;
    Wtk::WLabel *titleLabel = nullptr;
    QString pageMapId;
};
