// SPDX-License-Identifier: MIT
// libFuzzer target: one request text (optionally with a backend state, see
// RequestFuzzHarness) through service() and getServiceReply() of a live
// plug-in on the simulated backend.
#include "RequestFuzzHarness.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {
std::unique_ptr<RequestFuzzHarness> harness;

// The plug-in logs every request; only what makes Qt abort is worth showing.
void keepFatalOnly(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

// Inputs up to this size, unless -max_len says otherwise: large enough for
// the requests that once crashed the plug-in (a 197 KB request) and for
// repeated keys nested a thousand deep around a long value.
const char defaultMaxLength[] = "-max_len=262144";

// Adds defaultMaxLength to libFuzzer's options when none is given.
void addDefaultMaxLength(int *argc, char ***argv)
{
    for (int i = 1; i < *argc; ++i) {
        if (std::strncmp((*argv)[i], "-max_len=", 9) == 0)
            return;
    }
    static std::vector<char *> arguments;
    arguments.assign(*argv, *argv + *argc);
    // Options go before the corpus directories, right after the program.
    arguments.insert(arguments.begin() + 1, const_cast<char *>(defaultMaxLength));
    arguments.push_back(nullptr);
    *argc = int(arguments.size()) - 1;
    *argv = arguments.data();
}
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    addDefaultMaxLength(argc, argv);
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
