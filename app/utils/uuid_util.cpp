#include "uuid_util.h"

#include <QUuid>

QString UuidUtil::generateUuid() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower(); }
