// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

// A Qt plug-in that does nothing: the cold-start benchmark's baseline for
// what loading any Qt plug-in costs.
class EmptyPlugin : public QObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.vestra.bench.EmptyPlugin" FILE "EmptyPlugin.json")
public:
    explicit EmptyPlugin(QObject *parent = nullptr);
};
