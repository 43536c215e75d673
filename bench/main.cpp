// SPDX-License-Identifier: MIT
// Performance figures of the plug-in, each against a baseline measured in the
// same run. Not a test: it prints figures and the goals they are held to.
//
//   cc-bench [--quick] [section...]
//
// The sections are listed below, in the order they run; with no section
// named, all run. --quick takes fewer samples.
#include "BusFlood.h"
#include "CallLog.h"
#include "CardBuild.h"
#include "ColdStart.h"
#include "HandlerWork.h"
#include "Host.h"
#include "HostMemory.h"
#include "LiveCards.h"
#include "NestedReader.h"
#include "SoundFlood.h"
#include "VolumeStep.h"

#include <QApplication>
#include <QStringList>

#include <cstdio>
#include <memory>

namespace {

void quiet(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

// What a section is given: the sample count to take, and the plug-in held
// as a host, made when a section first asks for it.
class Run
{
public:
    explicit Run(bool quick)
        : quick(quick)
    {
    }
    Host &host()
    {
        if (!m_host)
            m_host = std::make_unique<Host>();
        return *m_host;
    }

    const bool quick;

private:
    std::unique_ptr<Host> m_host;
};

struct Section
{
    const char *name;
    void (*run)(Run &run);
};

const Section sections[] = {
    {"handler", [](Run &run) { benchHandler(run.host(), run.quick); }},
    {"cards", [](Run &run) { benchCards(run.host(), run.quick); }},
    {"coldstart", [](Run &run) { benchColdStart(run.quick); }},
    {"memory", [](Run &run) { benchMemory(run.quick); }},
    {"volume", [](Run &run) { benchVolume(run.quick); }},
    {"reader", [](Run &run) { benchReader(run.host(), run.quick); }},
    {"live", [](Run &run) { benchLiveCards(run.quick); }},
    {"calllog", [](Run &run) { benchCallLog(run.quick); }},
    {"soundflood", [](Run &run) { benchSoundFlood(run.quick); }},
    {"busflood", [](Run &run) { benchBusFlood(run.quick); }},
};

const Section *sectionNamed(const QString &name)
{
    for (const Section &section : sections) {
        if (name == QLatin1String(section.name))
            return &section;
    }
    return nullptr;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("VESTRA_ABILITY_BACKEND", "simulated");
    qunsetenv("VESTRA_ABILITY_STATE");
    qputenv("XDG_CONFIG_HOME", CC_XDG_CONFIG_HOME);
    QApplication application(argc, argv);
    qInstallMessageHandler(quiet);

    QStringList names = application.arguments().mid(1);
    const bool quick = names.removeAll(QStringLiteral("--quick")) > 0;
    if (names.isEmpty()) {
        for (const Section &section : sections)
            names << QString::fromLatin1(section.name);
    }
    QList<const Section *> chosen;
    for (const QString &name : qAsConst(names)) {
        const Section *section = sectionNamed(name);
        if (!section) {
            std::fprintf(stderr, "unknown section %s\n", qPrintable(name));
            return 2;
        }
        chosen << section;
    }
    std::printf("Control-center plug-in benchmarks (%s build%s); log output of the plug-in is discarded\n",
                CC_BUILD_TYPE, quick ? ", quick run" : "");
    Run run(quick);
    for (const Section *section : qAsConst(chosen))
        section->run(run);
    return 0;
}
