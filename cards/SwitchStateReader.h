// SPDX-License-Identifier: MIT
#pragma once

#include "ControlCenterAbility.h"
#include "SettingsWatcher.h"

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

class QThread;

// Reads and switches one on/off setting for the switch cards: one reader per
// setting in the process, whatever the number of cards that show it.
//
// On the system backend the ability operations wait for system services, so
// they run on a thread of the reader's own and their answers come back on
// the application's thread: a card never holds that thread on a service.
// Reads asked for while one is under way are merged into one more read after
// it, so a burst of changes of any size costs at most two reads. While reads
// fail (the service is gone, frozen or gave no answer in time), they are
// asked again after a growing pause, from 1 s up to 30 s, so that the cards
// come back when the service answers again even if it says nothing.
//
// On the simulated backend the setting is a local file the operations answer
// from at once: they run in place, and their answers come before read() and
// write() return.
class SwitchStateReader : public QObject
{
    Q_OBJECT
public:
    using Read = int (ControlCenterAbility::*)(bool &);
    using Write = int (ControlCenterAbility::*)(bool);
    // The end of a write: its status, and the state the setting is in after
    // it (read back; when unreadable, the one asked for after a success and
    // the one before after a refusal).
    using Written = std::function<void(int status, bool enabled)>;

    // The reader of `setting`, with the operations that read and switch it:
    // made on first use, on the application's thread, and kept until the
    // application object goes.
    static SwitchStateReader *of(SettingsWatcher::Setting setting, Read read, Write write);

    ~SwitchStateReader() override;

    // Reads the setting; the answer comes as stateRead().
    void read();
    // Switches the setting; `done` is called on context's thread when it has
    // been written and read back (never after context is gone). Every card
    // of the setting then hears the state read back as stateRead().
    void write(bool enabled, QObject *context, Written done);

    // Whether the operations wait for services on this backend (and so run
    // on the reader's thread).
    static bool operationsWait();

    // The reader as the jobs on its thread see it: null once it is being
    // destroyed, so that no answer is posted to it after that.
    struct Receiver
    {
        QMutex mutex;
        SwitchStateReader *reader = nullptr;
    };

Q_SIGNALS:
    // A read ended: 0 and the state, or the ability operation's failure.
    void stateRead(int status, bool enabled);

private:
    SwitchStateReader(Read readOperation, Write writeOperation, QObject *parent);

    // Runs `job` on the reader's thread, started when first needed.
    void post(std::function<void()> job);
    void readDone(int status, bool enabled);
    void writeDone(quint64 id, int status, int readStatus, bool enabled);
    // Reads again later while reads fail with a generic failure.
    void retryLater(int status);

    struct PendingWrite
    {
        QPointer<QObject> context;
        Written done;
    };

    Read m_read;
    Write m_write;
    std::shared_ptr<Receiver> m_receiver;
    QHash<quint64, PendingWrite> m_writes;
    quint64 m_lastWrite = 0;
    QThread *m_thread = nullptr;
    QObject *m_worker = nullptr;
    bool m_reading = false;
    bool m_readAgain = false;
    QTimer m_retry;
    int m_retryMs;
};
