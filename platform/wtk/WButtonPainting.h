// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QSize>
#include <QString>

class QPushButton;
class QWidget;

namespace Wtk {

// Drawing shared by the toolkit's coloured push buttons: a rounded panel in
// one colour, the text centred in another, and a focus ring.
namespace WButtonPainting {

// The text colour of warning buttons and of the alert look of edit fields,
// from the widget's toolkit palette.
QColor warningColor(const QWidget *widget);

QSize sizeHint(const QPushButton *button);

// A picture path as style sheets write it, "url(path)", or plain.
QString picturePath(const QString &value);
void paint(QPushButton *button, const QColor &background, const QColor &text);

} // namespace WButtonPainting

} // namespace Wtk
