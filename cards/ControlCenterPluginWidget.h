// SPDX-License-Identifier: MIT
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class ControlCenterPluginSetWidget;
class Reply;

// The card host: one per plug-in, made on the GUI thread when the first card
// is asked for (CardHostProxy opens the cards module then and forwards the
// card relay to it). Puts a new card frame into each reply that asks for a
// card.
class ControlCenterPluginWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ControlCenterPluginWidget(QWidget *parent = nullptr);

    // The frame built last, null before the first or once its owner deleted it.
    // Invokable: the card proxy reaches it through the meta-object.
    Q_INVOKABLE QWidget *lastFrame() const;

public Q_SLOTS:
    // Builds the frame on the calling thread, which must be the host's own.
    void actionSignalType(QString actionType, QString actionPageMapId, Reply *reply);

private:
    // Belongs to the reply's receiver once handed over; only watched here.
    QPointer<ControlCenterPluginSetWidget> setWidget;
};
