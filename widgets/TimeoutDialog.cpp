// SPDX-License-Identifier: MIT
#include "TimeoutDialog.h"

#include <QIcon>
#include <QTimer>

namespace {
const int tickInterval = 1000;
}

TimeoutDialog::TimeoutDialog(int timeout, QString messageModel, QWidget *parent)
    : Wtk::WDialog(parent)
    , m_timer(new QTimer(this))
    , m_count(timeout)
    , m_messageModel(messageModel)
{
    setTitle(tr("Do you want to save the display settings?"));
    if (m_messageModel.isEmpty())
        m_messageModel = tr("If no operation, the display will be restored after %1s.");
    showCount();
    setIcon(QIcon::fromTheme(QStringLiteral("preferences-system")));
    addButton(tr("Restore"), true, Wtk::WDialog::ButtonRecommend);
    addButton(tr("Save"), false, Wtk::WDialog::ButtonNormal);

    m_timer->setInterval(tickInterval);
    connect(m_timer, &QTimer::timeout, this, &TimeoutDialog::onRefreshTimeout);
    // Once the dialog has closed, by a button or by running out of time, a
    // tick must not reject it again: that would undo a "Save" after the fact.
    connect(this, &QDialog::finished, m_timer, &QTimer::stop);

    setWindowFlags(windowFlags() | Qt::BypassWindowManagerHint);
}

int TimeoutDialog::exec()
{
    m_timer->start();
    return Wtk::WDialog::exec();
}

void TimeoutDialog::open()
{
    if (!isVisible())
        m_timer->start();
    QDialog::open();
}

QString TimeoutDialog::messageModel() const
{
    return m_messageModel;
}

void TimeoutDialog::setMessageModel(const QString &model)
{
    m_messageModel = model;
    showCount();
}

void TimeoutDialog::onRefreshTimeout()
{
    --m_count;
    showCount();
    if (m_count < 1)
        reject();
}

void TimeoutDialog::showCount()
{
    setMessage(m_messageModel.arg(m_count));
}
