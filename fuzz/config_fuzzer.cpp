// SPDX-License-Identifier: MIT
// libFuzzer target: bytes as the plug-in's configuration file, through
// ConfigManager::init() and the queries.
#include "ConfigFuzzHarness.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {
std::unique_ptr<ConfigFuzzHarness> harness;

void keepFatalOnly(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}
}

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    static int qtArgc = 1;
    static char *qtArgv[] = {(*argv)[0], nullptr};
    // Never destroyed: at exit Qt's own global objects are gone before a
    // static application object would be, and its clean-up would reach them.
    new QCoreApplication(qtArgc, qtArgv);
    if (!qEnvironmentVariableIsSet("CC_FUZZ_VERBOSE"))
        qInstallMessageHandler(keepFatalOnly);
    harness = std::make_unique<ConfigFuzzHarness>();
    std::atexit([] { harness.reset(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString fault = harness->run(QByteArray(reinterpret_cast<const char *>(data), int(size)));
    if (!fault.isEmpty()) {
        std::fprintf(stderr, "configuration check failed: %s\n", qPrintable(fault));
        std::abort();
    }
    return 0;
}
