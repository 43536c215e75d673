#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class ControlCenterPluginSetWidget;
class Reply;

// The card host: one per plug-in. Listens to the card relay and puts a new
// card frame into each reply that asks for a card.
class ControlCenterPluginWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ControlCenterPluginWidget(QWidget *parent = nullptr);

    // The frame built last, null before the first or once its owner deleted it.
    ControlCenterPluginSetWidget *lastFrame() const;

public Q_SLOTS:
    void actionSignalType(QString actionType, QString actionPageMapId, Reply *reply);

private:
    // Belongs to the reply's receiver once handed over; only watched here.
    QPointer<ControlCenterPluginSetWidget> setWidget;
};
