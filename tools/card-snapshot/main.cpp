// SPDX-License-Identifier: MIT
// card-snapshot DIR: saves DIR/<theme>-<card>.png for the six result cards in
// the light and the dark theme, each in a container as a host shows it.
//
// The cards run on the simulated system (VESTRA_ABILITY_BACKEND=simulated is
// set here), with the default state plus a boosted speaker, and draw off
// screen unless QT_QPA_PLATFORM says otherwise.

#include "CardHostProxy.h"
#include "ControlCenterSignal.h"
#include "Reply.h"
#include "SimulatedControlCenter.h"
#include "WGuiApplicationHelper.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace {
// The card's fixed width in pixels; with the 12-pixel margins on both sides the container and its
// picture come out about 384 pixels wide.
const int cardWidth = 360;

// Pairs the type string sent to the control centre with the name used in the picture's file name.
struct Card {
    const char *type;
    const char *file;
};

// Six cards, each drawn once per theme, so a full run writes twelve pictures.
const Card cards[] = {
    {"volume", "speaker"},
    {"inputvolume", "microphone"},
    {"brightness", "brightness"},
    {"WIFI", "wifi"},
    {"bluetooth", "bluetooth"},
    {"ECO PRO", "power-saver"},
};

// Draws one card and saves it; false when no widget came back or the picture could not be written.
bool snapshot(const QString &type, const QString &path)
{
    Reply reply;
    Q_EMIT ControlCenterSignal::getInstance()->actionSignalType(
        type, QStringLiteral("/controlCenter/ModulePageMapping/") + type, &reply);
    // An unanswered request leaves the reply without a widget, and nothing is drawn.
    if (!reply.widget)
        return false;

    // Adding the card to this layout makes the container its parent, so the card is deleted with
    // the container when this function returns.
    QWidget container;
    // Fills the margins with the palette's background, so each theme's picture shows its own
    // background around the card.
    container.setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(&container);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(reply.widget);
    reply.widget->setFixedWidth(cardWidth);
    container.ensurePolished();
    container.show();
    container.adjustSize();
    // Handles the posted layout requests; the second adjustSize() then takes the settled size,
    // without which the picture can cut the card's bottom off.
    QCoreApplication::processEvents();
    container.adjustSize();
    return container.grab().save(path);
}
} // namespace

int main(int argc, char *argv[])
{
    qputenv("VESTRA_ABILITY_BACKEND", "simulated");
    // The platform is chosen when QApplication is built, so this has to come first.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qunsetenv("VESTRA_ABILITY_STATE");
    QApplication app(argc, argv);
    QTextStream err(stderr);
    if (app.arguments().size() != 2) {
        err << "usage: card-snapshot DIR\n";
        return 2;
    }
    const QDir dir(app.arguments().at(1));
    // mkpath() also succeeds when the directory already exists, and creates missing parents.
    if (!dir.mkpath(QStringLiteral("."))) {
        err << "cannot create " << dir.path() << "\n";
        return 1;
    }

    QJsonObject state = SimulatedControlCenter::defaultState();
    // value() hands back a copy, so the edited object has to be inserted again for the change to
    // reach the state.
    QJsonObject speaker = state.value(QStringLiteral("speaker")).toObject();
    speaker.insert(QStringLiteral("max"), 1.5);
    speaker.insert(QStringLiteral("volume"), 0.6);
    state.insert(QStringLiteral("speaker"), speaker);
    QJsonObject microphone = state.value(QStringLiteral("microphone")).toObject();
    microphone.insert(QStringLiteral("volume"), 0.35);
    state.insert(QStringLiteral("microphone"), microphone);
    SimulatedControlCenter::setProcessState(state);

    CardHostProxy host;
    const struct {
        Wtk::WGuiApplicationHelper::ColorType type;
        const char *name;
    } themes[] = {{Wtk::WGuiApplicationHelper::LightType, "light"}, {Wtk::WGuiApplicationHelper::DarkType, "dark"}};

    int failures = 0;
    for (const auto &theme : themes) {
        // Set before the card is requested, so the card is built in this theme.
        Wtk::WGuiApplicationHelper::instance()->setPaletteType(theme.type);
        for (const Card &card : cards) {
            // Light and speaker give "light-speaker.png"; dark and "ECO PRO" give
            // "dark-power-saver.png".
            const QString path = dir.filePath(QStringLiteral("%1-%2.png").arg(QLatin1String(theme.name),
                                                                              QLatin1String(card.file)));
            if (!snapshot(QString::fromLatin1(card.type), path)) {
                err << "could not draw " << path << "\n";
                ++failures;
            }
        }
    }
    // 1 when any of the twelve pictures failed; a wrong argument count gives 2.
    return failures ? 1 : 0;
}
