#include "CCSetIntent.h"
// Placeholder bodies until the handlers are written.
unsigned long CCSetIntent::settleDelayMicroseconds = 200000;
CCSetIntent::CCSetIntent() = default;
int CCSetIntent::action(const CloudIntent &intent) { Q_UNUSED(intent); return -1; }
int CCSetIntent::handleSet(const CloudIntent &intent, QString &actionType, QString &actionPageMapId) { Q_UNUSED(intent); Q_UNUSED(actionType); Q_UNUSED(actionPageMapId); return -1; }
QString CCSetIntent::bindDeviceObject(const QString &device, const QString &object) { Q_UNUSED(device); Q_UNUSED(object); return QString(); }
QStringList CCSetIntent::splitDeviceObject(const QString &key) { Q_UNUSED(key); return QStringList(); }
QStringList CCSetIntent::splitModulePage(const QString &value) { Q_UNUSED(value); return QStringList(); }
int CCSetIntent::showControlCenter(const CloudIntent &intent) { Q_UNUSED(intent); return -1; }
int CCSetIntent::showControlCenterModulePage(const CloudIntent &intent) { Q_UNUSED(intent); return -1; }
int CCSetIntent::handleShowControlCenterReply(int code, const CloudIntent &intent) { Q_UNUSED(code); Q_UNUSED(intent); return -1; }
bool CCSetIntent::isEqual(double a, double b) { Q_UNUSED(a); Q_UNUSED(b); return false; }
int CCSetIntent::calculate(const CloudIntent &intent, double &value, double max, double min) { Q_UNUSED(intent); Q_UNUSED(value); Q_UNUSED(max); Q_UNUSED(min); return -1; }
int CCSetIntent::handleScreen(const CloudIntent &intent) { Q_UNUSED(intent); return -1; }
int CCSetIntent::handleMicrophone(const CloudIntent &intent) { Q_UNUSED(intent); return -1; }
int CCSetIntent::handleSpeakerVolume(const CloudIntent &intent) { Q_UNUSED(intent); return -1; }
int CCSetIntent::handlPowerSaver(const CloudIntent &intent) { Q_UNUSED(intent); return -1; }
int CCSetIntent::handleBluetooth(const CloudIntent &intent) { Q_UNUSED(intent); return -1; }
int CCSetIntent::handleWIFI(const CloudIntent &intent) { Q_UNUSED(intent); return -1; }
int CCSetIntent::handleCapsLocker(const CloudIntent &intent) { Q_UNUSED(intent); return -1; }
int CCSetIntent::handleNaturalRolling(const CloudIntent &intent) { Q_UNUSED(intent); return -1; }
int CCSetIntent::handleOnOffReply(int code, const CloudIntent &intent) { Q_UNUSED(code); Q_UNUSED(intent); return -1; }
int CCSetIntent::handleDeviceRangeReply(int code, const CloudIntent &intent) { Q_UNUSED(code); Q_UNUSED(intent); return -1; }
int CCSetIntent::handleDevicePropertyReply(int code, const CloudIntent &intent) { Q_UNUSED(code); Q_UNUSED(intent); return -1; }
int CCSetIntent::handleManualModeReply(int code, const CloudIntent &intent) { Q_UNUSED(code); Q_UNUSED(intent); return -1; }
int CCSetIntent::handleReply(int code, const CloudIntent &intent) { Q_UNUSED(code); Q_UNUSED(intent); return -1; }
int CCSetIntent::showControlCenterModulePage(QString key) { Q_UNUSED(key); return -1; }
