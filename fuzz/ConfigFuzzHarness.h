// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// Feeds bytes to the configuration loader as the content of its file and
// checks the loaded table against an independent reading of the same bytes:
// init() succeeds exactly for a JSON object whose values are all strings or
// objects, and then every string is found under its path and nothing else is.
class ConfigFuzzHarness
{
public:
    ConfigFuzzHarness();

    // Runs one input; returns an empty string when every check held, or a
    // description of the first one that did not.
    QString run(const QByteArray &input);

private:
    QTemporaryDir directory;
    QString path;
};
