// SPDX-License-Identifier: MIT
// Preloaded into plugin-host by the memory benchmark, and into cc-coldstart
// for the first-card figures, only: QThread's sleeps
// return at once. The set intent pauses 200 ms after every change, which
// would stretch 10 000 requests over half an hour without changing what
// they allocate.
#include <QThread>

void QThread::sleep(unsigned long)
{
}

void QThread::msleep(unsigned long)
{
}

void QThread::usleep(unsigned long)
{
}
