#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <deque>
#include <memory>
#include <mutex>

class ControlCenterPluginSetWidget;
class Reply;
struct CardJob;

// The card host: one per plug-in. Listens to the card relay and puts a new
// card frame into each reply that asks for a card.
//
// The relay reaches it on the thread that asks the service for its reply.
// Widgets live on the GUI thread only, so when that is another thread the
// frame is built by the GUI thread's event loop while the asking thread
// waits, at most cardBuildTimeoutMs; past that the reply stays a text reply
// and the late job builds nothing.
class ControlCenterPluginWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ControlCenterPluginWidget(QWidget *parent = nullptr);

    // The frame built last, null before the first or once its owner deleted it.
    // Read it on the GUI thread.
    ControlCenterPluginSetWidget *lastFrame() const;

    // How long a request thread waits for the GUI thread to build its card.
    static const int cardBuildTimeoutMs = 500;

public Q_SLOTS:
    void actionSignalType(QString actionType, QString actionPageMapId, Reply *reply);

private Q_SLOTS:
    // Runs on the GUI thread: builds the frames that request threads wait for.
    void buildWaitingCards();

private:
    // Builds a frame on the GUI thread; the caller owns it.
    ControlCenterPluginSetWidget *buildFrame(const QString &actionType, const QString &actionPageMapId);

    // Belongs to the reply's receiver once handed over; only watched here.
    QPointer<ControlCenterPluginSetWidget> setWidget;

    // Cards asked for on request threads, oldest first. The jobs travel
    // through this queue rather than inside the queued call, so that the
    // hand-over is ordered by a lock the request thread holds too.
    std::mutex waitingCardsMutex;
    std::deque<std::shared_ptr<CardJob>> waitingCards;
};
