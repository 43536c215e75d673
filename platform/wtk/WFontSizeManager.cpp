// SPDX-License-Identifier: MIT
#include "WFontSizeManager.h"

#include "WFontWeight.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

namespace Wtk {

namespace {
// A QPointer, so instance() makes a new manager if the old one was deleted along with the
// application object.
QPointer<WFontSizeManager> managerInstance;

// Offsets of the classes from the generic size (T6).
constexpr int sizeOffsets[WFontSizeManager::NSizeTypes] = {26, 16, 10, 6, 3, 0, -1, -2, -3, -4};

// A font sized in points has pixelSize() -1; QFontInfo then gives the pixel size of the font
// actually matched.
int pixelSizeOf(const QFont &font)
{
    if (font.pixelSize() > 0)
        return font.pixelSize();
    return QFontInfo(font).pixelSize();
}
} // namespace

WFontSizeManager::WFontSizeManager(QObject *parent)
    : QObject(parent)
{
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        // qMax keeps the generic size at least 1. Without a QGuiApplication, the default of 14
        // stays and the application font is not followed.
        genericPixelSize = qMax(1, pixelSizeOf(QGuiApplication::font()));
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
        // Qt 6 tells of the application font's changes only by an event to
        // the application (QGuiApplication::fontChanged is deprecated).
        app->installEventFilter(this);
#else
        connect(app, &QGuiApplication::fontChanged, this, &WFontSizeManager::followApplicationFont);
#endif
    }
}

bool WFontSizeManager::eventFilter(QObject *watched, QEvent *event)
{
    // Only a font change of the application object itself is followed; every event still passes on
    // to the base filter.
    if (event->type() == QEvent::ApplicationFontChange && watched == QCoreApplication::instance())
        followApplicationFont(QGuiApplication::font());
    return QObject::eventFilter(watched, event);
}

WFontSizeManager *WFontSizeManager::instance()
{
    // The parent is the application object, so the manager is deleted with it.
    if (!managerInstance)
        managerInstance = new WFontSizeManager(QCoreApplication::instance());
    return managerInstance;
}

int WFontSizeManager::fontPixelSize(int type) const
{
    // An unknown type gives the generic size. With a generic size of 14, T1 gives 14 + 26 = 40 and
    // T10 gives 10; with a generic size of 3, T10 is held at 1.
    if (type < T1 || type >= NSizeTypes)
        return genericPixelSize;
    return qMax(1, genericPixelSize + sizeOffsets[type]);
}

QFont WFontSizeManager::get(int type, const QFont &base) const
{
    QFont font(base);
    if (type >= T1 && type < NSizeTypes)
        font.setPixelSize(fontPixelSize(type));
    return font;
}

void WFontSizeManager::bind(QWidget *widget, int type, int weight)
{
    if (!widget || type < T1 || type >= NSizeTypes)
        return;
    // destroyed is connected only for a widget's first binding, so binding again only replaces the
    // entry. The lambda removes the key of a widget being destroyed.
    if (!bindings.contains(widget))
        connect(widget, &QObject::destroyed, this, [this, widget]() { bindings.remove(widget); });
    bindings.insert(widget, Binding{type, weight});
    applyTo(widget);
}

void WFontSizeManager::unbind(QWidget *widget)
{
    // Drops every connection from widget to the manager, including the destroyed lambda made in
    // bind().
    if (bindings.remove(widget))
        disconnect(widget, nullptr, this, nullptr);
}

int WFontSizeManager::boundType(const QWidget *widget) const
{
    const auto it = bindings.constFind(const_cast<QWidget *>(widget));
    return it == bindings.constEnd() ? -1 : it->type;
}

int WFontSizeManager::fontGenericPixelSize() const
{
    return genericPixelSize;
}

void WFontSizeManager::setFontGenericPixelSize(int size)
{
    // An unchanged size returns early: no widget is refitted and no signal is emitted.
    if (size <= 0 || size == genericPixelSize)
        return;
    genericPixelSize = size;
    for (auto it = bindings.constBegin(); it != bindings.constEnd(); ++it)
        applyTo(it.key());
    Q_EMIT fontGenericPixelSizeChanged(size);
}

void WFontSizeManager::applyTo(QWidget *widget) const
{
    // Starts from the widget's current font, so its family and other attributes stay; only the
    // size, and the weight when one was bound, change.
    const Binding binding = bindings.value(widget);
    QFont font = get(binding.type, widget->font());
    if (binding.weight >= 0)
        setFontWeight(font, binding.weight);
    widget->setFont(font);
}

void WFontSizeManager::followApplicationFont(const QFont &font)
{
    setFontGenericPixelSize(pixelSizeOf(font));
}

} // namespace Wtk
