// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

// The line under a card's control that says a change did not take: shown
// with a short text when the system refused or failed, hidden again with the
// next change that holds.
//
// Screen readers are told it as a notification named by its text, shown
// anew with every failure (also the same failure twice): Orca speaks it at
// once, whatever has the focus. The card also gives its controls the text
// as their description while the line is shown, so that it is said again
// when a control gets the focus.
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
    // The text shown, or an empty text while hidden.
    QString error() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyColour();
};
