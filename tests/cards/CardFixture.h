// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QWidget>

#include <memory>

// Simulated system state for card tests: the defaults with some keys replaced,
// and the calls the cards made.
namespace CardFixture {

// Resets the simulated state to the defaults merged with overrides (top-level
// keys; objects such as "speaker" are merged one level deep).
void useState(const QJsonObject &overrides = QJsonObject());
// The set…, switch… and show… calls recorded since useState().
QJsonArray calls();
// One recorded call.
QJsonObject call(const QString &op, const QJsonArray &args);

// A new card of a kind: "speaker", "microphone", "brightness", "wifi",
// "bluetooth" or "powersaver".
std::unique_ptr<QWidget> makeCard(const QString &kind);

// The picture of an icon at 24 x 24, for comparing icons.
QImage picture(const QIcon &icon);

} // namespace CardFixture
