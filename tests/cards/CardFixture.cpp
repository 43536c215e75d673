// SPDX-License-Identifier: MIT
#include "CardFixture.h"

#include "SimulatedControlCenter.h"

namespace CardFixture {

void useState(const QJsonObject &overrides)
{
    SimulatedControlCenter::resetProcessState();
    QJsonObject state = SimulatedControlCenter::defaultState();
    for (auto it = overrides.constBegin(); it != overrides.constEnd(); ++it) {
        if (it.value().isObject() && state.value(it.key()).isObject() && it.key() != QLatin1String("fail")) {
            QJsonObject merged = state.value(it.key()).toObject();
            const QJsonObject part = it.value().toObject();
            for (auto p = part.constBegin(); p != part.constEnd(); ++p)
                merged.insert(p.key(), p.value());
            state.insert(it.key(), merged);
        } else {
            state.insert(it.key(), it.value());
        }
    }
    SimulatedControlCenter::setProcessState(state);
}

QJsonArray calls()
{
    return SimulatedControlCenter::processState().value(QStringLiteral("calls")).toArray();
}

QJsonObject call(const QString &op, const QJsonArray &args)
{
    return QJsonObject{{QStringLiteral("op"), op}, {QStringLiteral("args"), args}};
}

QImage picture(const QIcon &icon)
{
    return icon.pixmap(24, 24).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace CardFixture
