#pragma once

#include <QObject>
#include <QString>

#include <deque>
#include <memory>
#include <mutex>

class ControlCenterPluginSetWidget;
class ControlCenterPluginWidget;
class Reply;
struct CardJob;

// Listens to the card relay for the plug-in and builds the card host, a
// widget, only when the first card is asked for: loading the plug-in makes
// no widget.
//
// Lives on the GUI thread (the plug-in's). The relay reaches it on the thread
// that asks the service for its reply; when that is another thread, the card
// is built by the GUI thread's event loop while the asking thread waits, at
// most cardBuildTimeoutMs. Past that the reply stays a text reply and the late
// job builds nothing.
class CardHostProxy : public QObject
{
    Q_OBJECT
public:
    explicit CardHostProxy(QObject *parent = nullptr);
    ~CardHostProxy() override;

    // The card host, null until the first card was asked for.
    ControlCenterPluginWidget *cardHost() const;
    // The frame built last, null before the first or once its owner deleted
    // it. Read it on the GUI thread.
    ControlCenterPluginSetWidget *lastFrame() const;

    // How long a request thread waits for the GUI thread to build its card.
    static const int cardBuildTimeoutMs = 500;

    // A proxy whose card host may no longer be destroyed (the application
    // is gone) lets it go instead.
    void abandonCardHost();

public Q_SLOTS:
    void actionSignalType(QString actionType, QString actionPageMapId, Reply *reply);

private Q_SLOTS:
    // Runs on the GUI thread: builds the frames that request threads wait for.
    void buildWaitingCards();

private:
    // The card host, built on first use; GUI thread only.
    ControlCenterPluginWidget *host();

    std::unique_ptr<ControlCenterPluginWidget> builtHost;

    // Cards asked for on request threads, oldest first. The jobs travel
    // through this queue rather than inside the queued call, so that the
    // hand-over is ordered by a lock the request thread holds too.
    std::mutex waitingCardsMutex;
    std::deque<std::shared_ptr<CardJob>> waitingCards;
};
