// SPDX-License-Identifier: MIT
#pragma once

#include "WPalette.h"
#include "WtkExport.h"

#include <QLabel>

namespace Wtk {

// A label whose text can take a toolkit colour type.
class WTK_EXPORT WLabel : public QLabel
{
    Q_OBJECT
public:
    // Constructs an empty label with the given parent and window flags.
    explicit WLabel(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    // Constructs a label showing text, with the given parent.
    explicit WLabel(const QString &text, QWidget *parent = nullptr);

    using QLabel::foregroundRole;
    using QLabel::setForegroundRole;
    // Paints the text in a toolkit colour type (NoType: the palette's window text).
    WPalette::ColorType foregroundType() const;
    // Paints the text in the toolkit colour type (NoType: the palette's window text).
    void setForegroundRole(WPalette::ColorType type);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    WPalette::ColorType textType = WPalette::NoType;
};

} // namespace Wtk
