// SPDX-License-Identifier: MIT
#pragma once

#include "WDialog.h"

class QTimer;

// Asks whether to keep a display change and counts down the seconds until it
// is undone. The message model holds "%1" for the seconds left; when the
// count falls below 1 the dialog rejects itself, which callers treat as
// "restore". The buttons are "Restore" (index 0, the default) and "Save"
// (index 1).
class TimeoutDialog : public Wtk::WDialog
{
    Q_OBJECT
public:
    // An empty messageModel takes the standard count-down text.
    explicit TimeoutDialog(int timeout, QString messageModel = QString(), QWidget *parent = nullptr);

    // Starts the count-down and runs the dialog modally; returns the index of
    // the button pressed, or QDialog::Rejected when the time ran out.
    int exec() override;
    // Shows the dialog window-modally; the count-down starts only when the
    // dialog was not visible yet.
    void open() override;

    // The message with "%1" for the seconds left.
    QString messageModel() const;
    // Shows the new model at once with the seconds left.
    void setMessageModel(const QString &model);

protected Q_SLOTS:
    // One second has passed.
    void onRefreshTimeout();

private:
    void showCount();

    QTimer *m_timer;
    int m_count;
    QString m_messageModel;
};
