// SPDX-License-Identifier: MIT
#include "TestTheme.h"

#include "WGuiApplicationHelper.h"

#include <QApplication>
#include <QFile>
#include <QPalette>
#include <QStyle>

namespace {
// A sheet that can't be opened reads as an empty string and so adds nothing.
QString readSheet(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The dark palette hosts commonly give Fusion.
QPalette qtDarkPalette()
{
    // This starts from a default QPalette; only the roles listed are changed, and the disabled
    // state is set only for the three text roles.
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(53, 53, 53));
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Base, QColor(42, 42, 42));
    palette.setColor(QPalette::AlternateBase, QColor(66, 66, 66));
    palette.setColor(QPalette::ToolTipBase, Qt::white);
    palette.setColor(QPalette::ToolTipText, Qt::white);
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::Button, QColor(53, 53, 53));
    palette.setColor(QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::BrightText, Qt::red);
    palette.setColor(QPalette::Link, QColor(42, 130, 218));
    palette.setColor(QPalette::Highlight, QColor(42, 130, 218));
    palette.setColor(QPalette::HighlightedText, Qt::black);
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(127, 127, 127));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(127, 127, 127));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(127, 127, 127));
    return palette;
}
} // namespace

// Every kind first sets the helper to UnknownType. The kit kinds then set their own type, while
// the Qt kinds stay at UnknownType and set the application palette directly.
void TestTheme::apply(Kind kind, bool kitStyleSheets)
{
    auto *helper = Wtk::WGuiApplicationHelper::instance();
    switch (kind) {
    case KitLight:
        helper->setPaletteType(Wtk::WGuiApplicationHelper::UnknownType);
        helper->setPaletteType(Wtk::WGuiApplicationHelper::LightType);
        break;
    case KitDark:
        helper->setPaletteType(Wtk::WGuiApplicationHelper::UnknownType);
        helper->setPaletteType(Wtk::WGuiApplicationHelper::DarkType);
        break;
    case QtLight:
        helper->setPaletteType(Wtk::WGuiApplicationHelper::UnknownType);
        QApplication::setPalette(QApplication::style()->standardPalette());
        break;
    case QtDark:
        helper->setPaletteType(Wtk::WGuiApplicationHelper::UnknownType);
        QApplication::setPalette(qtDarkPalette());
        break;
    }
    QString sheet;
    // Sheets are loaded only for the kit kinds and only when asked for: the common sheet, a
    // newline, then the light or dark sheet.
    if (kitStyleSheets && (kind == KitLight || kind == KitDark))
        sheet = readSheet(QStringLiteral(":/widgets/themes/common/common.qss")) + QLatin1Char('\n')
                + readSheet(kind == KitDark ? QStringLiteral(":/widgets/themes/dark/dark.qss")
                                            : QStringLiteral(":/widgets/themes/light/light.qss"));
    // The sheet is set every time, so an empty one clears a sheet left by an earlier call.
    qApp->setStyleSheet(sheet);
}

QString TestTheme::name(Kind kind)
{
    switch (kind) {
    case KitLight:
        return QStringLiteral("kit light");
    case KitDark:
        return QStringLiteral("kit dark");
    case QtLight:
        return QStringLiteral("Qt light");
    case QtDark:
        return QStringLiteral("Qt dark");
    }
    // Reached only for a value outside the enum.
    return QString();
}
