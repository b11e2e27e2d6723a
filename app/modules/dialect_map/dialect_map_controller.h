#pragma once

#include "base/controller/base_controller.h"

#include <QtQml/qqmlregistration.h>

#include <memory>

namespace zf {
class Binding;
}

// The controller of the dialect map's holding page; the page's work is done by its state.
class DialectMapController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by its route's binding")

public:
    using BaseController::BaseController;
};

// Registers the controller lazily; the page looks it up when it opens.
std::shared_ptr<zf::Binding> dialectMapBinding();
