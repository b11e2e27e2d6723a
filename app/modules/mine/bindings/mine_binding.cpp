/*
 * Registers the me tab's one MineController and hands it to QML. The route binding and the QML
 * singleton both go through registerController, so whichever comes first creates the controller
 * and the other gets the same one.
 */
#include "mine_binding.h"

#include "modules/mine/utils/milestone_dialog_queue.h"
#include "modules/mine/widgets/milestone_unlock_dialog_model.h"

#include "container.h"

#include <QJSEngine>

MineController *MineBinding::registerController()
{
    auto &container = zf::Container::instance();
    if (auto *existing = container.tryFind<MineController>())
        return existing;
    // The milestone dialogs are drawn over the window from now on (unless something else draws them).
    if (!MilestoneUnlockDialog::presenter())
        MilestoneUnlockDialog::presenter() = MilestoneUnlockDialogModel::present;
    return container.put<MineController>(std::make_unique<MineController>(), QString(), true);
}

void MineBinding::dependencies() { registerController(); }

std::shared_ptr<zf::Binding> mineBinding() { return std::make_shared<MineBinding>(); }

MineController *MineHome::controller() const
{
    auto *controller = MineBinding::registerController();
    // The container owns the controller, so the JS engine must not collect it.
    QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
    return controller;
}
