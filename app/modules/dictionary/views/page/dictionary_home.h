#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class DictionaryController;
class QJSEngine;
class QQmlEngine;

// The dictionary views' way to their controller: `DictionaryHome.controller` is the registered
// DictionaryController (registered through the dictionary's binding on first use when neither the
// home route nor the dictionary route has done so yet).
class DictionaryHome : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(DictionaryController *controller READ controller CONSTANT)

public:
    using QObject::QObject;
    static DictionaryHome *create(QQmlEngine *, QJSEngine *) { return new DictionaryHome; }

    DictionaryController *controller() const;
};
