// SPDX-License-Identifier: MIT
// Built only into ThreadSanitizer builds and preloaded into the concurrency
// test.
//
// QMutex does its locking inside libQt5Core, which is not compiled with
// ThreadSanitizer, so TSan never sees that an unlock in one thread comes
// before the lock in the next and reports every access guarded by a QMutex as
// a race. This library stands in front of QMutex's out-of-line operations (and
// of the slow paths behind QBasicMutex's inline ones), calls Qt's own code and
// tells TSan about the acquire and the release, the way TSan's interceptors do
// for pthread mutexes. Nothing about the locking itself changes.
#include <QMutex>

#include <dlfcn.h>

// Weak, so that a program without TSan that inherits the preload (the
// symbolizer TSan starts, for one) still loads; there they are null and the
// Qt operations run unannotated.
extern "C" {
void __tsan_acquire(void *address) __attribute__((weak));
void __tsan_release(void *address) __attribute__((weak));
}

namespace {

template<typename Function>
Function original(const char *symbol)
{
    void *address = dlsym(RTLD_NEXT, symbol);
    if (!address)
        qFatal("QtMutexTsanAnnotations: %s not found in Qt", symbol);
    return reinterpret_cast<Function>(address);
}

void acquired(void *mutex)
{
    if (__tsan_acquire)
        __tsan_acquire(mutex);
}

void releasing(void *mutex)
{
    if (__tsan_release)
        __tsan_release(mutex);
}

using Lock = void (*)(void *);
using TimedLock = bool (*)(void *, int);

} // namespace

void QMutex::lock() QT_MUTEX_LOCK_NOEXCEPT
{
    static const Lock qtLock = original<Lock>("_ZN6QMutex4lockEv");
    qtLock(this);
    acquired(this);
}

bool QMutex::tryLock(int timeout) QT_MUTEX_LOCK_NOEXCEPT
{
    static const TimedLock qtTryLock = original<TimedLock>("_ZN6QMutex7tryLockEi");
    const bool locked = qtTryLock(this, timeout);
    if (locked)
        acquired(this);
    return locked;
}

void QMutex::unlock() noexcept
{
    static const Lock qtUnlock = original<Lock>("_ZN6QMutex6unlockEv");
    releasing(this);
    qtUnlock(this);
}

// The slow paths of QBasicMutex's inline lock() and unlock(); their fast paths
// are atomics in the caller's own (instrumented) code on the same address.
void QBasicMutex::lockInternal() QT_MUTEX_LOCK_NOEXCEPT
{
    static const Lock qtLockInternal = original<Lock>("_ZN11QBasicMutex12lockInternalEv");
    qtLockInternal(this);
    acquired(this);
}

bool QBasicMutex::lockInternal(int timeout) QT_MUTEX_LOCK_NOEXCEPT
{
    static const TimedLock qtLockInternal = original<TimedLock>("_ZN11QBasicMutex12lockInternalEi");
    const bool locked = qtLockInternal(this, timeout);
    if (locked)
        acquired(this);
    return locked;
}

void QBasicMutex::unlockInternal() noexcept
{
    static const Lock qtUnlockInternal = original<Lock>("_ZN11QBasicMutex14unlockInternalEv");
    releasing(this);
    qtUnlockInternal(this);
}
