#pragma once

#include "modules/vocabulary/vocabulary_controller.h"

#include "router.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QJSEngine;
class QQmlEngine;

// The vocabulary tab's binding, one of the home route's bindings: the permanent
// VocabularyController (at once), the favourite-word client and service (lazily), and the custom
// word-book controller (lazily, made again after it was removed) once that feature exists. It also
// hands the controller to the sign-in and sign-out steps of the authentication service.
class VocabularyBinding : public zf::Binding
{
public:
    void dependencies() override;

    // Registers the controller (permanent) unless one is registered, and answers it.
    static VocabularyController *registerController();
};

std::shared_ptr<zf::Binding> vocabularyBinding();

// The tab page's way to its controller: `VocabularyHome.controller` is the registered
// VocabularyController (registered on first use when the home route has not done so yet).
class VocabularyHome : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(VocabularyController *controller READ controller CONSTANT)

public:
    using QObject::QObject;
    static VocabularyHome *create(QQmlEngine *, QJSEngine *) { return new VocabularyHome; }

    VocabularyController *controller() const;
};
