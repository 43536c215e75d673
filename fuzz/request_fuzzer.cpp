// libFuzzer target: one request text (optionally with a backend state, see
// RequestFuzzHarness) through service() and getServiceReply() of a live
// plug-in on the simulated backend.
#include "RequestFuzzHarness.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {
std::unique_ptr<RequestFuzzHarness> harness;

// The plug-in logs every request; only what makes Qt abort is worth showing.
void keepFatalOnly(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}
}

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // libFuzzer reads its own options after this returns: Qt gets a copy.
    static int qtArgc = 1;
    static char *qtArgv[] = {(*argv)[0], nullptr};
    // Never destroyed: at exit Qt's own global objects are gone before a
    // static application object would be, and its clean-up would reach them.
    new QApplication(qtArgc, qtArgv);
    if (!qEnvironmentVariableIsSet("CC_FUZZ_VERBOSE"))
        qInstallMessageHandler(keepFatalOnly);
    harness = std::make_unique<RequestFuzzHarness>(QStringLiteral(CC_XDG_CONFIG_HOME));
    std::atexit([] { harness.reset(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString fault = harness->run(QByteArray(reinterpret_cast<const char *>(data), int(size)));
    if (!fault.isEmpty()) {
        std::fprintf(stderr, "request check failed: %s\n", qPrintable(fault));
        std::abort();
    }
    return 0;
}
