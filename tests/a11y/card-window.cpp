// SPDX-License-Identifier: MIT
// card-window: shows the six result cards, each in its card frame as the
// plug-in hands it out, in one real window, for the AT-SPI test
// (tst_atspi_cards.py). Prints one line "ready <window id> <highlight>" once
// the window is shown and active (<highlight> is the #rrggbb colour of the
// palette's highlight, the toolkit's focus ring colour), then runs until it
// is terminated.
//
// The cards run on whatever VESTRA_ABILITY_BACKEND and VESTRA_ABILITY_STATE
// say; the frames open their pages through the plug-in's page opening, which
// reads the configuration from the XDG configuration directories.

#include "CardHostProxy.h"
#include "ConfigManager.h"
#include "ControlCenterPlugin.h"
#include "ControlCenterSignal.h"
#include "Reply.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QPalette>
#include <QTextStream>
#include <QTimer>
#include <QWindow>
#include <QWidget>

namespace {
const int cardWidth = 360;
const int columns = 2;
const char *const cardTypes[] = {"volume", "inputvolume", "brightness", "WIFI", "bluetooth", "ECO PRO"};
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    const QCommandLineOption hostOption(QStringLiteral("host"), QStringLiteral("plain, main or scroll"),
                                        QStringLiteral("kind"), QStringLiteral("plain"));
    parser.addOption(hostOption);
    parser.process(app);
    const QString hostKind = parser.value(hostOption);
    if (hostKind != QLatin1String("plain") && hostKind != QLatin1String("main")
        && hostKind != QLatin1String("scroll")) {
        err << "unknown --host " << hostKind << "\n";
        return 2;
    }

    // The page keys of the frames map to pages as in the plug-in.
    ConfigManager::instance()->init(ControlCenterPlugin::configurationPath());
    CardHostProxy host;
    QMainWindow mainWindow;
    QWidget plainWindow;
    QWidget &window = hostKind == QLatin1String("main") ? static_cast<QWidget &>(mainWindow) : plainWindow;
    window.setWindowTitle(QStringLiteral("card-window"));
    window.setAutoFillBackground(true);
    auto *cards = new QWidget;
    if (hostKind == QLatin1String("main")) {
        mainWindow.setCentralWidget(cards);
    } else if (hostKind == QLatin1String("scroll")) {
        auto *view = new QScrollArea;
        auto *conversation = new QWidget;
        auto *lines = new QVBoxLayout(conversation);
        lines->addWidget(new QLabel(QStringLiteral("把音量调高")));
        lines->addWidget(cards);
        view->setWidget(conversation);
        view->setWidgetResizable(true);
        (new QVBoxLayout(&plainWindow))->addWidget(view);
        plainWindow.resize(2 * cardWidth + 80, 900);
    } else {
        (new QVBoxLayout(&plainWindow))->addWidget(cards);
        plainWindow.layout()->setContentsMargins(0, 0, 0, 0);
    }
    auto *grid = new QGridLayout(cards);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setSpacing(12);

    int index = 0;
    for (const char *type : cardTypes) {
        const QString actionType = QString::fromLatin1(type);
        Reply reply;
        Q_EMIT ControlCenterSignal::getInstance()->actionSignalType(
            actionType, QStringLiteral("/controlCenter/ModulePageMapping/") + actionType, &reply);
        if (!reply.widget) {
            err << "no card for " << actionType << "\n";
            return 1;
        }
        reply.widget->setFixedWidth(cardWidth);
        grid->addWidget(reply.widget, index / columns, index % columns, Qt::AlignTop);
        ++index;
    }

    // Ready once the window is active (its focus has then gone to the first
    // frame) and it has been painted.
    bool announced = false;
    auto announceWhenActive = [&]() {
        if (announced || !window.isActiveWindow() || !QApplication::focusWidget())
            return;
        announced = true;
        window.repaint();
        out << "ready " << window.winId() << ' ' << window.palette().color(QPalette::Highlight).name() << '\n';
        out.flush();
    };
    QObject::connect(&app, &QApplication::focusChanged, &window, announceWhenActive);
    QObject::connect(&app, &QGuiApplication::focusWindowChanged, &window, announceWhenActive);
    window.show();
    window.activateWindow();
    QTimer::singleShot(0, &window, announceWhenActive);
    return app.exec();
}
