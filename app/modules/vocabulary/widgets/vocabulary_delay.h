#pragma once

#include "clock.h"

#include <QJSValue>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// Delayed steps of the vocabulary views on the application clock (tests move it). A step never
// runs once this object is gone, so a step scheduled by a page that has closed does nothing.
class VocabularyDelay : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    using QObject::QObject;

    // Calls `step` after `ms` milliseconds; a newer call does not cancel an older one.
    Q_INVOKABLE void after(int ms, const QJSValue &step);
    // Drops every step not yet run.
    Q_INVOKABLE void cancelAll();

private:
    QList<zf::TimerHandle> m_pending;
};
