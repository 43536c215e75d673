#include "EmptyPlugin.h"

EmptyPlugin::EmptyPlugin(QObject *parent)
    : QObject(parent)
{
}
