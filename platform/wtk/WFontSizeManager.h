// SPDX-License-Identifier: MIT
#pragma once

#include "WtkExport.h"

#include <QFont>
#include <QHash>
#include <QObject>

class QWidget;

namespace Wtk {

// The toolkit's font size classes.
//
// T6 is the desktop's generic font size; the other classes are fixed steps
// above and below it. Widgets bound to a class follow every change of the
// generic size, whether it comes from setFontGenericPixelSize() or from a
// change of the application font.
class WTK_EXPORT WFontSizeManager : public QObject
{
    Q_OBJECT
public:
    // The size classes, T1 the largest; T6 is the generic size.
    enum SizeType {
        T1 = 0, T2, T3, T4, T5, T6, T7, T8, T9, T10,
        NSizeTypes
    };
    Q_ENUM(SizeType)

    // The application's one manager, made on first use.
    static WFontSizeManager *instance();

    // The pixel size of a class for the current generic size.
    int fontPixelSize(int type) const;
    // base with the pixel size of a class (an unknown class leaves base as it is).
    QFont get(int type, const QFont &base = QFont()) const;

    // Gives widget the size of a class, and the weight when one is given
    // (in the toolkit's scale, see WFontWeight.h: Wtk::Weight or QFont::Weight
    // values; -1 keeps the widget's weight), and keeps it so.
    void bind(QWidget *widget, int type, int weight = -1);
    // Lets widget's font be; it keeps the size it has.
    void unbind(QWidget *widget);
    // The class a widget is bound to, or -1.
    int boundType(const QWidget *widget) const;

    // The generic (T6) pixel size.
    int fontGenericPixelSize() const;
    // Sets the generic pixel size (a size below 1 is ignored) and resizes every bound widget.
    void setFontGenericPixelSize(int size);

Q_SIGNALS:
    // The generic pixel size changed to size.
    void fontGenericPixelSizeChanged(int size);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit WFontSizeManager(QObject *parent);
    void applyTo(QWidget *widget) const;
    void followApplicationFont(const QFont &font);

    struct Binding {
        int type;
        int weight;
    };
    QHash<QWidget *, Binding> bindings;
    int genericPixelSize = 14;
};

} // namespace Wtk
