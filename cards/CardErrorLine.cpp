// SPDX-License-Identifier: MIT
#include "CardErrorLine.h"

#include "WAccessibleAnnouncer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>

namespace {
// Against white 6.6:1, against the dark theme's #282828 6.8:1.
const QColor onLight(0xB0, 0x1E, 0x17);
const QColor onDark(0xFF, 0x8A, 0x80);

QAccessibleInterface *errorLineFactory(const QString &key, QObject *object)
{
    if (key != QLatin1String("CardErrorLine"))
        return nullptr;
    if (auto *line = qobject_cast<CardErrorLine *>(object))
        return new QAccessibleWidget(line, QAccessible::Notification);
    return nullptr;
}
} // namespace

CardErrorLine::CardErrorLine(QWidget *parent)
    : QLabel(parent)
{
    // The cards module is never unloaded, so the factory stays valid.
    static bool factoryInstalled = false;
    if (!factoryInstalled) {
        factoryInstalled = true;
        QAccessible::installFactory(errorLineFactory);
    }
    setObjectName(QStringLiteral("CardErrorLine"));
    setWordWrap(true);
    setContentsMargins(8, 4, 8, 0);
    applyColour();
    hide();
}

void CardErrorLine::showError(const QString &text)
{
    applyColour();
    setText(text);
    setAccessibleName(text);
    // Showing the line tells it; a line already shown is told again.
    if (isHidden())
        show();
    else
        Wtk::WAccessibleAnnouncer::presentAgain(this);
}

QString CardErrorLine::error() const
{
    return isHidden() ? QString() : text();
}

void CardErrorLine::clearError()
{
    if (text().isEmpty() && isHidden())
        return;
    clear();
    setAccessibleName(QString());
    hide();
}

void CardErrorLine::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && !property("applyingColour").toBool())
        applyColour();
}

void CardErrorLine::applyColour()
{
    // The window colour behind the card decides: the kit's panels on top of
    // it are translucent and change it only slightly.
    const QColor window = parentWidget() ? parentWidget()->palette().color(QPalette::Window)
                                         : palette().color(QPalette::Window);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, window.lightnessF() > 0.5 ? onLight : onDark);
    setProperty("applyingColour", true);
    setPalette(colours);
    setProperty("applyingColour", false);
}
