#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The reading tab's haptic signals, given through the platform's device directly: the user's
// haptic switch does not apply to them.
class ReadingFeedback : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    static ReadingFeedback *create(QQmlEngine *, QJSEngine *) { return new ReadingFeedback; }

    Q_INVOKABLE static void lightImpact();
    Q_INVOKABLE static void selectionClick();
};
