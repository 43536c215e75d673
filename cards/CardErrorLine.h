// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

// The line under a card's control that says a change did not take: shown
// with a short text when the system refused or failed, hidden again with the
// next change that holds. Screen readers hear it as an alert.
//
// Its colour is a red chosen against the card's own background, dark on a
// light window and light on a dark one, so that it stays readable (at
// least 4.5:1) in the kit's themes and in plain Qt palettes.
class CardErrorLine : public QLabel
{
    Q_OBJECT
public:
    explicit CardErrorLine(QWidget *parent = nullptr);

    void showError(const QString &text);
    void clearError();

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyColour();
};
