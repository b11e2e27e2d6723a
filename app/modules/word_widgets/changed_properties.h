#pragma once

#include <QHash>
#include <QMetaObject>
#include <QObject>
#include <QVariant>

// For an object whose properties are all worked out from one state: after a change of that state,
// emits the notify signal of each property `meta` declares (with a notify signal) whose value
// differs from the one in `shown`, the values as they were last told; `shown` then holds the
// values as they are. A signal shared by several properties is emitted once.
void notifyChangedProperties(QObject *object, const QMetaObject &meta, QHash<int, QVariant> &shown);
