/*
 * Mirrors the dialog centre's current dialog into one overlay and sends the user's answers back
 * under that dialog's id. With no dialog held, the answers go nowhere.
 */
#include "dialog_bridge.h"

#include "dialog_utils.h"
#include "sherpa_download_dialog.h"

DialogBridge::DialogBridge(QObject *parent) : QObject(parent)
{
    DialogCenter &center = DialogCenter::instance();
    connect(&center, &DialogCenter::currentChanged, this, [this] {
        // Only the overlay attached last shows the dialog.
        const DialogCenter &center = DialogCenter::instance();
        m_dialog = center.host() == this ? center.current() : QVariantMap();
        emit dialogChanged();
    });
    // Connected beforehand because attach() can emit currentChanged at once, which brings in a
    // dialog already waiting.
    center.attach(this);
    // A window can show the offline voices' download dialogs from now on too.
    installSherpaDownloadDialogs();
}

DialogBridge::~DialogBridge()
{
    // Comes before detach(), whose currentChanged would otherwise call back into this
    // half-destroyed object.
    disconnect(&DialogCenter::instance(), nullptr, this, nullptr);
    DialogCenter::instance().detach(this);
}

int DialogBridge::currentId() const
{
    return m_dialog.value(QStringLiteral("id"), 0).toInt();
}

void DialogBridge::confirm()
{
    if (!m_dialog.isEmpty())
        DialogCenter::instance().confirm(currentId());
}

void DialogBridge::tapOutside()
{
    if (m_dialog.value(QStringLiteral("barrierDismissible")).toBool())
        close(QVariant());
}

void DialogBridge::close(const QVariant &result)
{
    if (!m_dialog.isEmpty())
        DialogCenter::instance().finish(currentId(), result);
}
