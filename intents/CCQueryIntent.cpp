#include "CCQueryIntent.h"
// Placeholder bodies until the handlers are written.
CCQueryIntent::CCQueryIntent() = default;
int CCQueryIntent::action(const CloudIntent &intent) { Q_UNUSED(intent); return -1; }
int CCQueryIntent::handleQuery(const CloudIntent &intent) { Q_UNUSED(intent); return -1; }
int CCQueryIntent::handleQuerySystemInfoReply(int code, const CloudIntent &intent) { Q_UNUSED(code); Q_UNUSED(intent); return -1; }
QString CCQueryIntent::bindDeviceObject(const QString &device, const QString &object) { Q_UNUSED(device); Q_UNUSED(object); return QString(); }
QStringList CCQueryIntent::splitDeviceObject(const QString &text) { Q_UNUSED(text); return QStringList(); }
QStringList CCQueryIntent::splitModulePage(const QString &value) { Q_UNUSED(value); return QStringList(); }
int CCQueryIntent::showControlCenter(const CloudIntent &intent) { Q_UNUSED(intent); return -1; }
int CCQueryIntent::showControlCenterModulePage(const CloudIntent &intent) { Q_UNUSED(intent); return -1; }
int CCQueryIntent::handleShowControlCenterReply(int code, const CloudIntent &intent) { Q_UNUSED(code); Q_UNUSED(intent); return -1; }
int CCQueryIntent::handleReply(int code, const CloudIntent &intent) { Q_UNUSED(code); Q_UNUSED(intent); return -1; }
QString CCQueryIntent::getSytemInfo(const QString &key) { Q_UNUSED(key); return QString(); }
