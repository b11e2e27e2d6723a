#include "dialog_bridge.h"

#include "utils/dialog_utils.h"

DialogBridge::DialogBridge(QObject *parent) : QObject(parent)
{
    DialogCenter::instance().attach(this);
    connect(&DialogCenter::instance(), &DialogCenter::dialogRequested, this, [this](const QVariantMap &dialog) {
        m_dialog = dialog;
        emit dialogChanged();
    });
}

DialogBridge::~DialogBridge()
{
    DialogCenter::instance().detach(this);
}

void DialogBridge::tapOutside()
{
    if (m_dialog.value(QStringLiteral("barrierDismissible")).toBool())
        close(QVariant());
}

void DialogBridge::close(const QVariant &result)
{
    if (m_dialog.isEmpty())
        return;
    const int id = m_dialog.value(QStringLiteral("id")).toInt();
    // The dialog is gone before the caller hears the answer.
    m_dialog.clear();
    emit dialogChanged();
    DialogCenter::instance().finish(id, result);
}
