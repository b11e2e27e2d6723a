/*
 * Looks the service up once, at construction; later registrations go unnoticed.
 */
#include "update_dialog_bridge.h"

#include "container.h"

UpdateDialogBridge::UpdateDialogBridge(QObject *parent) : QObject(parent)
{
    if (auto *service = zf::Container::instance().tryFind<UpdateService>())
        m_state = &service->dialog();
}
