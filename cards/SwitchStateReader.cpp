// SPDX-License-Identifier: MIT
#include "SwitchStateReader.h"

#include "ReplyCodes.h"
#include "ScopedAbility.h"

#include <QCoreApplication>
#include <QHash>
#include <QMetaMethod>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QThread>

#include <memory>

namespace {

constexpr int firstRetryMs = 1000;
constexpr int longestRetryMs = 30000;
// What the application object's end waits for a read or write under way
// (each is bounded by the ability object's own time limit).
constexpr unsigned long jobEndWaitMs = 2000;

// Failures of any kind but the named ones of the ability library (no such
// device, several devices, ...), which the service gave as its answer.
bool genericFailure(int status)
{
    return ReplyCode::isGenericFailure(status);
}

QHash<int, QPointer<SwitchStateReader>> &readers()
{
    static QHash<int, QPointer<SwitchStateReader>> all;
    return all;
}

// Calls answer(reader) on the reader's thread, unless the reader is gone.
template<typename Answer>
void answer(const std::shared_ptr<SwitchStateReader::Receiver> &receiver, Answer answer)
{
    QMutexLocker locker(&receiver->mutex);
    if (SwitchStateReader *reader = receiver->reader)
        QMetaObject::invokeMethod(reader, [reader, answer] { answer(reader); }, Qt::QueuedConnection);
}

} // namespace

SwitchStateReader *SwitchStateReader::of(SettingsWatcher::Setting setting, Read read, Write write)
{
    QPointer<SwitchStateReader> &reader = readers()[int(setting)];
    if (!reader) {
        reader = new SwitchStateReader(read, write, QCoreApplication::instance());
        auto receiver = std::make_shared<Receiver>();
        receiver->reader = reader;
        reader->m_receiver = receiver;
    }
    return reader;
}

SwitchStateReader::SwitchStateReader(Read readOperation, Write writeOperation, QObject *parent)
    : QObject(parent)
    , m_read(readOperation)
    , m_write(writeOperation)
    , m_retryMs(firstRetryMs)
{
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, [this] {
        if (isSignalConnected(QMetaMethod::fromSignal(&SwitchStateReader::stateRead)))
            read();
    });
}

SwitchStateReader::~SwitchStateReader()
{
    if (m_receiver) {
        QMutexLocker locker(&m_receiver->mutex);
        m_receiver->reader = nullptr;
    }
    if (!m_thread)
        return;
    m_thread->quit();
    // A job that is still waiting for its service keeps its thread; the
    // thread is left to end with the process rather than hold it.
    if (m_thread->wait(jobEndWaitMs)) {
        delete m_worker;
        delete m_thread;
    }
}

bool SwitchStateReader::operationsWait()
{
    // The backend the ability library chooses: the system one unless the
    // simulated one is named.
    const QByteArray backend = qgetenv("VESTRA_ABILITY_BACKEND");
    return backend.isEmpty() || backend == "system";
}

void SwitchStateReader::post(std::function<void()> job)
{
    if (!m_thread) {
        m_thread = new QThread;
        m_thread->setObjectName(QStringLiteral("switch states"));
        m_worker = new QObject;
        m_worker->moveToThread(m_thread);
        m_thread->start();
    }
    QMetaObject::invokeMethod(m_worker, std::move(job), Qt::QueuedConnection);
}

void SwitchStateReader::read()
{
    const Read readOperation = m_read;
    if (!operationsWait()) {
        ScopedAbility ability = createAbility();
        bool enabled = true;
        const int status = (ability.get()->*readOperation)(enabled);
        ability.reset();
        emit stateRead(status, enabled);
        return;
    }
    if (m_reading) {
        m_readAgain = true;
        return;
    }
    m_reading = true;
    m_retry.stop();
    post([receiver = m_receiver, readOperation] {
        ScopedAbility ability = createAbility();
        bool enabled = true;
        const int status = (ability.get()->*readOperation)(enabled);
        ability.reset();
        answer(receiver, [status, enabled](SwitchStateReader *reader) { reader->readDone(status, enabled); });
    });
}

void SwitchStateReader::readDone(int status, bool enabled)
{
    m_reading = false;
    emit stateRead(status, enabled);
    if (m_readAgain) {
        m_readAgain = false;
        read();
        return;
    }
    retryLater(status);
}

void SwitchStateReader::retryLater(int status)
{
    if (!genericFailure(status)) {
        m_retryMs = firstRetryMs;
        return;
    }
    m_retry.start(m_retryMs);
    m_retryMs = qMin(longestRetryMs, m_retryMs * 2);
}

void SwitchStateReader::write(bool enabled, QObject *context, Written done)
{
    const Read readOperation = m_read;
    const Write writeOperation = m_write;
    // Written, then read back on the same object.
    const auto writeAndReadBack = [readOperation, writeOperation, enabled](int &readStatus, bool &now) {
        ScopedAbility ability = createAbility();
        const int status = (ability.get()->*writeOperation)(enabled);
        now = status == 0 ? enabled : !enabled;
        readStatus = (ability.get()->*readOperation)(now);
        return status;
    };
    if (!operationsWait()) {
        int readStatus = 0;
        bool now = enabled;
        const int status = writeAndReadBack(readStatus, now);
        done(status, now);
        if (readStatus == 0)
            emit stateRead(0, now);
        return;
    }
    const quint64 id = ++m_lastWrite;
    m_writes.insert(id, PendingWrite{context, std::move(done)});
    post([receiver = m_receiver, writeAndReadBack, id] {
        int readStatus = 0;
        bool now = true;
        const int status = writeAndReadBack(readStatus, now);
        answer(receiver, [id, status, readStatus, now](SwitchStateReader *reader) {
            reader->writeDone(id, status, readStatus, now);
        });
    });
}

void SwitchStateReader::writeDone(quint64 id, int status, int readStatus, bool enabled)
{
    const PendingWrite pending = m_writes.take(id);
    if (pending.context)
        pending.done(status, enabled);
    if (readStatus == 0)
        emit stateRead(0, enabled);
}
