#pragma once

#include "modules/mine/controllers/mine_controller.h"

#include "router.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QJSEngine;
class QQmlEngine;

// The me tab's binding, the sixth of the home route: one MineController, permanent, so it lives
// for the whole run and navigation never closes it.
class MineBinding : public zf::Binding
{
public:
    void dependencies() override;

    // Registers the controller (permanent) unless one is registered, and answers it.
    static MineController *registerController();
};

std::shared_ptr<zf::Binding> mineBinding();

// The tab page's way to its controller: `MineHome.controller` is the registered MineController.
class MineHome : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(MineController *controller READ controller CONSTANT)

public:
    using QObject::QObject;
    static MineHome *create(QQmlEngine *, QJSEngine *) { return new MineHome; }

    MineController *controller() const;
};
