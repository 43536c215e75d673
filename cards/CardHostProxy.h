// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>
#include <QWidget>

#include <deque>
#include <memory>
#include <mutex>

class Reply;
struct CardJob;

// Listens to the card relay for the plug-in and builds the card host, a
// widget, only when the first card is asked for, opening the cards module
// then (CardModule.h): loading the plug-in loads no widget toolkit and makes
// no widget. Without the cards module every reply stays a text reply.
//
// Lives on the GUI thread (the plug-in's). The relay reaches it on the thread
// that asks the service for its reply; when that is another thread, the card
// is built by the GUI thread's event loop while the asking thread waits: at
// most cardBuildTimeoutMs for the GUI thread to begin it, then at most
// cardFinishTimeoutMs for it to finish (the first card also opens the cards
// module, which a loaded machine makes slow). Past either the reply stays a
// text reply and the late job builds nothing.
class CardHostProxy : public QObject
{
    Q_OBJECT
public:
    explicit CardHostProxy(QObject *parent = nullptr);
    ~CardHostProxy() override;

    // The card host (a ControlCenterPluginWidget, whose code is in the cards
    // module), null until the first card was asked for.
    QWidget *cardHost() const;
    // The frame built last, null before the first or once its owner deleted
    // it. Read it on the GUI thread.
    QWidget *lastFrame() const;

    // How long a request thread waits for the GUI thread to begin its card,
    // and then for the GUI thread to finish the card it began.
    static const int cardBuildTimeoutMs = 500;
    static const int cardFinishTimeoutMs = 2000;

    // A proxy whose card host may no longer be destroyed (the application
    // is gone) lets it go instead.
    void abandonCardHost();

public Q_SLOTS:
    void actionSignalType(QString actionType, QString actionPageMapId, Reply *reply);

private Q_SLOTS:
    // Runs on the GUI thread: builds the frames that request threads wait for.
    void buildWaitingCards();

private:
    // The card host, built on first use; null when the cards module cannot
    // be loaded. GUI thread only.
    QWidget *host();
    // Has cards (when there is a card host) put a frame into reply.
    void buildWith(QWidget *cards, const QString &actionType, const QString &actionPageMapId,
                   Reply *reply);

    std::unique_ptr<QWidget> builtHost;

    // Cards asked for on request threads, oldest first. The jobs travel
    // through this queue rather than inside the queued call, so that the
    // hand-over is ordered by a lock the request thread holds too.
    std::mutex waitingCardsMutex;
    std::deque<std::shared_ptr<CardJob>> waitingCards;
};
