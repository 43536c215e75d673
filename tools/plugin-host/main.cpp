// SPDX-License-Identifier: MIT
// plugin-host: runs the control-center plug-in the way the voice assistant
// does and prints one line of JSON per request (or a readable block with
// --pretty); with --say the inputs are Chinese sentences.

#include "BuildTree.h"
#include "PluginHost.h"
#include "RequestRunner.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTextStream>

#include <sys/types.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const int exitUsage = 1;
const int exitNoPlugin = 2;
const int exitNotUnderstood = 3;
const int exitNoDisplay = 4;

void fail(const QString &message)
{
    QTextStream(stderr) << "plugin-host: " << message << '\n';
}

// Without a display there is nothing to draw on; cards are still built and
// saved off screen unless windows were asked for.
bool windowsAskedFor(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--show") == 0)
            return true;
    }
    return false;
}

// Whether Qt has a platform plug-in whose file name starts with `prefix`
// ("libqwayland" for its Wayland plug-ins), where Qt looks for them.
bool platformPluginInstalled(const QString &prefix)
{
    QStringList folders = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString &folder : qEnvironmentVariable("QT_PLUGIN_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        folders << folder + QStringLiteral("/platforms");
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
#else
    folders << QLibraryInfo::location(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
#endif
    for (const QString &folder : qAsConst(folders)) {
        if (!QDir(folder).entryList({prefix + QLatin1Char('*')}, QDir::Files).isEmpty())
            return true;
    }
    return false;
}

// Chooses Qt's platform before Qt does, so that the host never aborts on
// what its environment lacks. Without --show any platform will do: without
// an X display (Qt 5 takes X11 unless told otherwise) it draws off screen,
// also when only a Wayland display is named. With --show it needs one:
// Wayland's when that is the only display and Qt's Wayland plug-in is
// installed. False, with `missing` saying what is missing, when --show
// cannot be honoured. A platform named in QT_QPA_PLATFORM is left alone.
bool choosePlatform(bool windows, QString &missing)
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true;
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (!windows) {
        if (!x11)
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return true;
    }
    if (x11)
        return true;
    if (!wayland) {
        missing = QStringLiteral("--show needs a display, but neither DISPLAY nor WAYLAND_DISPLAY is set");
        return false;
    }
    if (!platformPluginInstalled(QStringLiteral("libqwayland"))) {
        missing = QStringLiteral("--show needs a display: WAYLAND_DISPLAY is set, but Qt's Wayland platform plug-in "
                                 "is not installed (Debian: qtwayland5), and DISPLAY is not set");
        return false;
    }
    qputenv("QT_QPA_PLATFORM", "wayland");
    return true;
}

// Whether Qt's platform `name` puts windows on a screen someone can see and
// close: not so the platforms that draw off screen or nowhere.
bool platformShowsWindows(const QString &name)
{
    return name != QLatin1String("offscreen") && name != QLatin1String("minimal")
        && name != QLatin1String("minimalegl");
}

// While Qt sets up its platform, a platform that cannot be used (a display
// that does not answer, a plug-in that will not load) is fatal to Qt, which
// would abort. Instead the host draws off screen, started anew with the
// offscreen platform, when it chose the platform itself and shows no
// windows; otherwise it says what failed and exits with exitNoDisplay.
struct PlatformFallback
{
    static char **arguments;
    static bool offscreenAllowed;
    static QtMessageHandler previous;

    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (type != QtFatalMsg) {
            if (previous)
                previous(type, context, message);
            else
                QTextStream(stderr) << qFormatLogMessage(type, context, message) << '\n';
            return;
        }
        QTextStream(stderr) << qFormatLogMessage(type, context, message) << '\n';
        if (offscreenAllowed) {
            QTextStream(stderr) << "plugin-host: no usable display; drawing cards off screen\n";
            qputenv("QT_QPA_PLATFORM", "offscreen");
            execv("/proc/self/exe", arguments);
        }
        QTextStream(stderr) << "plugin-host: Qt cannot use the display platform; without --show, or with "
                               "QT_QPA_PLATFORM=offscreen, the cards are drawn off screen\n";
        std::_Exit(exitNoDisplay);
    }
};

char **PlatformFallback::arguments = nullptr;
bool PlatformFallback::offscreenAllowed = false;
QtMessageHandler PlatformFallback::previous = nullptr;

// Run from the build tree (tools/BuildTree.h), the host finds the source
// tree's configuration: its data/xdg goes first in XDG_CONFIG_DIRS, after
// XDG_CONFIG_HOME as always. Unless a backend is named (--backend or
// VESTRA_ABILITY_BACKEND) it uses the simulated one, so trying a sentence
// does not change the desktop, and keeps its settings in the build tree's
// state file unless one is named (--state or VESTRA_ABILITY_STATE). A
// simulated backend named on purpose keeps its settings in memory as
// always. Done before the plug-in is loaded: the plug-in and the ability
// library read these variables.
void useBuildTree(bool backendNamed, bool stateNamed)
{
    const QHash<QString, QString> tree = BuildTree::read(QStringLiteral("plugin-host"));
    if (tree.isEmpty())
        return;
    const QString configDir = tree.value(QStringLiteral("config-dir"));
    if (!configDir.isEmpty()) {
        QByteArray dirs = qgetenv("XDG_CONFIG_DIRS");
        if (dirs.isEmpty())
            dirs = "/etc/xdg";
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(configDir) + ':' + dirs);
    }
    if (backendNamed || !qEnvironmentVariableIsEmpty("VESTRA_ABILITY_BACKEND"))
        return;
    qputenv("VESTRA_ABILITY_BACKEND", "simulated");
    const QString stateFile = tree.value(QStringLiteral("state-file"));
    if (!stateNamed && qEnvironmentVariableIsEmpty("VESTRA_ABILITY_STATE") && !stateFile.isEmpty())
        qputenv("VESTRA_ABILITY_STATE", QFile::encodeName(stateFile));
}

} // namespace

int main(int argc, char **argv)
{
    const bool windows = windowsAskedFor(argc, argv);
    const bool platformNamed = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    QString missing;
    if (!choosePlatform(windows, missing)) {
        fail(missing);
        return exitNoDisplay;
    }
    // QApplication would take options such as --plugin or -style for itself
    // out of the command line; it gets the program name only.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    int applicationArgc = 1;
    PlatformFallback::arguments = argv;
    PlatformFallback::offscreenAllowed = !windows && !platformNamed;
    PlatformFallback::previous = qInstallMessageHandler(&PlatformFallback::handle);
    QApplication app(applicationArgc, argv);
    qInstallMessageHandler(PlatformFallback::previous);
    // A platform without windows (one QT_QPA_PLATFORM names) would keep a
    // shown card open for ever, as nothing there can close it.
    if (windows && !platformShowsWindows(QGuiApplication::platformName())) {
        fail(QStringLiteral("--show needs a display that can show a window, but Qt's platform \"%1\" has none "
                            "(QT_QPA_PLATFORM); without --show the cards are drawn off screen")
                     .arg(QGuiApplication::platformName()));
        return exitNoDisplay;
    }
    // The platform chosen above is the host's own: what the plug-in starts
    // (a settings application) gets the environment the host was given,
    // not a platform without windows.
    if (!platformNamed)
        qunsetenv("QT_QPA_PLATFORM");
    QApplication::setApplicationName(QStringLiteral("plugin-host"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
            "Loads the control-center plug-in like the voice assistant does and prints one line of JSON per "
            "request: the requests given as arguments, or else the lines of standard input.\n"
            "\n"
            "Configuration: the plug-in reads vestra-aiassistant-plugins/control-center-plugin.json from the "
            "first XDG configuration directory that has it: $XDG_CONFIG_HOME (default ~/.config), then "
            "$XDG_CONFIG_DIRS (default /etc/xdg, where the package installs it). A host run from its build tree "
            "also looks in the source tree's data/xdg, after $XDG_CONFIG_HOME and before $XDG_CONFIG_DIRS.\n"
            "\n"
            "Backend and state file: --backend, else $VESTRA_ABILITY_BACKEND, else the system backend (the running "
            "desktop). The simulated backend keeps its settings in --state FILE, else in $VESTRA_ABILITY_STATE, "
            "else in memory only. A host run from its build tree uses the simulated backend unless a backend is "
            "named, and then the state file plugin-host-state.json at the top of the build tree unless one is "
            "named.\n"
            "\n"
            "Exit status: 0 when every request was handed to the plug-in (whatever its reply) and every sentence "
            "understood; 1 for a wrong command line (unknown option or backend, a --card-png folder that cannot be "
            "made); 2 when the plug-in cannot be loaded, is no service plug-in or offers no service; 3 when a "
            "sentence given with --say was not understood (the others are still handled); 4 when --show was given "
            "and there is no display Qt can use or QT_QPA_PLATFORM names a platform without windows (offscreen, "
            "minimal), or the platform QT_QPA_PLATFORM names cannot be used (what is missing is said).\n"
            "\n"
            "Display: without --show the host needs none and draws the cards off screen when there is no X display "
            "(DISPLAY), also when only a Wayland display is named, or when the display cannot be used. With --show "
            "it uses DISPLAY, else WAYLAND_DISPLAY with Qt's Wayland platform plug-in. QT_QPA_PLATFORM, when set, "
            "chooses for it."));
    parser.addHelpOption();
    const QCommandLineOption pluginOption(QStringLiteral("plugin"), QStringLiteral("The plug-in library to load."),
                                          QStringLiteral("PATH"), PluginHost::defaultPluginPath());
    const QCommandLineOption backendOption(QStringLiteral("backend"),
                                           QStringLiteral("System-ability backend: simulated or system."),
                                           QStringLiteral("NAME"));
    const QCommandLineOption stateOption(QStringLiteral("state"),
                                         QStringLiteral("State file of the simulated backend."), QStringLiteral("FILE"));
    const QCommandLineOption pngOption(QStringLiteral("card-png"),
                                       QStringLiteral("Save each card as DIR/<n>.png, n counting requests from 1."),
                                       QStringLiteral("DIR"));
    const QCommandLineOption showOption(QStringLiteral("show"),
                                        QStringLiteral("Show each card in a window until it is closed."));
    const QCommandLineOption sameThreadOption(
            QStringLiteral("same-thread"),
            QStringLiteral("Call the service on the GUI thread, even when the plug-in asks for a thread of its own."));
    parser.addOptions({pluginOption, backendOption, stateOption, pngOption, showOption, sameThreadOption});
    const QCommandLineOption sayOption(
            QStringLiteral("say"),
            QStringLiteral("The requests are Chinese sentences such as 把音量调到百分之三十, turned into requests first. "
                           "A sentence of more than 1 MiB (1048576 bytes of UTF-8), like a request of that size, is "
                           "not read: it is refused."));
    const QCommandLineOption showRequestOption(QStringLiteral("show-request"),
                                               QStringLiteral("Print each request before its reply."));
    const QCommandLineOption prettyOption(QStringLiteral("pretty"),
                                          QStringLiteral("Print a readable block per request instead of JSON."));
    const QCommandLineOption speakOption(QStringLiteral("speak"),
                                         QStringLiteral("Speak each reply with espeak-ng's Mandarin voice."));
    parser.addOptions({sayOption, showRequestOption, prettyOption, speakOption});
    parser.addPositionalArgument(QStringLiteral("request"), QStringLiteral("Request JSON texts (sentences with --say)."),
                                 QStringLiteral("[REQUEST ...]"));
    parser.process(arguments);

    if (parser.isSet(backendOption)) {
        const QString backend = parser.value(backendOption);
        if (backend != QLatin1String("simulated") && backend != QLatin1String("system")) {
            fail(QStringLiteral("unknown backend \"%1\" (simulated or system)").arg(backend));
            return exitUsage;
        }
        qputenv("VESTRA_ABILITY_BACKEND", backend.toLocal8Bit());
    }
    if (parser.isSet(stateOption))
        qputenv("VESTRA_ABILITY_STATE", QFile::encodeName(parser.value(stateOption)));
    useBuildTree(parser.isSet(backendOption), parser.isSet(stateOption));

    PluginHost::Options options;
    options.showCards = parser.isSet(showOption);
    options.sameThread = parser.isSet(sameThreadOption);
    if (parser.isSet(pngOption)) {
        options.cardPngDirectory = parser.value(pngOption);
        if (!QDir().mkpath(options.cardPngDirectory)) {
            fail(QStringLiteral("cannot create the directory %1").arg(options.cardPngDirectory));
            return exitUsage;
        }
    }

    PluginHost host(options);
    QString error;
    if (!host.load(parser.value(pluginOption), error)) {
        fail(error);
        return exitNoPlugin;
    }

    RequestRunner::Options runnerOptions;
    runnerOptions.sentences = parser.isSet(sayOption);
    runnerOptions.showRequest = parser.isSet(showRequestOption);
    runnerOptions.pretty = parser.isSet(prettyOption);
    runnerOptions.speak = parser.isSet(speakOption);
    runnerOptions.cardPngDirectory = options.cardPngDirectory;
    RequestRunner runner(host, runnerOptions);
    // A sentence that was not understood does not stop the others.
    bool allUnderstood = true;

    const QStringList requests = parser.positionalArguments();
    if (!requests.isEmpty()) {
        for (const QString &request : requests)
            allUnderstood = runner.run(request) && allUnderstood;
        return allUnderstood ? 0 : exitNotUnderstood;
    }

    // One request a line; getline() blocks until a whole line or the end.
    char *buffer = nullptr;
    size_t capacity = 0;
    ssize_t length;
    while ((length = getline(&buffer, &capacity, stdin)) >= 0) {
        QString request = QString::fromUtf8(buffer, int(length));
        while (request.endsWith(QLatin1Char('\n')) || request.endsWith(QLatin1Char('\r')))
            request.chop(1);
        if (request.trimmed().isEmpty())
            continue;
        allUnderstood = runner.run(request) && allUnderstood;
    }
    std::free(buffer);
    return allUnderstood ? 0 : exitNotUnderstood;
}
