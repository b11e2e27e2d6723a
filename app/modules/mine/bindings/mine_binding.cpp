#include "mine_binding.h"

#include "container.h"

#include <QJSEngine>

MineController *MineBinding::registerController()
{
    auto &container = zf::Container::instance();
    if (auto *existing = container.tryFind<MineController>())
        return existing;
    return container.put<MineController>(std::make_unique<MineController>(), QString(), true);
}

void MineBinding::dependencies() { registerController(); }

std::shared_ptr<zf::Binding> mineBinding() { return std::make_shared<MineBinding>(); }

MineController *MineHome::controller() const
{
    auto *controller = MineBinding::registerController();
    QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
    return controller;
}
