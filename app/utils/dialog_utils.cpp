/*
 * Lets a coroutine put a yes-or-no question to the user through the overlay attached to
 * DialogCenter. showConfirmDialog emits a request under a fresh id, and the overlay's answer comes
 * back through finish as dialogFinished with that id. Detaching the overlay ends every open
 * question at once with id -1. A host must be attached before asking, or the answer is false
 * straight away.
 */
#include "dialog_utils.h"

#include "global/services/theme_service.h"
#include "utils/log_utils.h"

#include "container.h"

#include <qcoro/qcorosignal.h>

DialogCenter &DialogCenter::instance()
{
    static DialogCenter center;
    return center;
}

void DialogCenter::attach(QObject *host)
{
    m_host = host;
}

void DialogCenter::detach(QObject *host)
{
    // An overlay that detaches after another has taken its place must not remove its successor or
    // end the successor's dialogs.
    if (m_host != host)
        return;
    m_host = nullptr;
    // Whatever was open on it can no longer be answered.
    emit dialogFinished(-1, QVariant());
}

void DialogCenter::finish(int id, const QVariant &result)
{
    emit dialogFinished(id, result);
}

QCoro::Task<std::optional<bool>> DialogUtils::showConfirmDialog(QString confirmText, QString content,
                                                                std::function<void()> onConfirm, QString title,
                                                                QString cancelText, bool isDanger,
                                                                bool barrierDismissible)
{
    DialogCenter &center = DialogCenter::instance();
    if (!center.hasHost())
        co_return false;

    static int lastId = 0;
    // Counting starts at 1, which keeps ids apart from the -1 that addresses all dialogs.
    const int id = ++lastId;
    auto *theme = zf::Container::instance().tryFind<ThemeService>();
    const QVariantMap dialog{
        {QStringLiteral("id"), id},
        {QStringLiteral("title"), title},
        {QStringLiteral("content"), content},
        {QStringLiteral("confirmText"), confirmText},
        {QStringLiteral("cancelText"), cancelText},
        {QStringLiteral("isDanger"), isDanger},
        {QStringLiteral("barrierDismissible"), barrierDismissible},
        {QStringLiteral("dark"), theme && theme->isDarkMode()},
    };

    // Listen before asking, so an overlay that answers at once is heard.
    QVariant answer;
    bool answered = false;
    // Declared after answer and answered, so it is destroyed before them and its connection ends
    // while the lambda's references are still valid.
    QObject receiver;
    QObject::connect(&center, &DialogCenter::dialogFinished, &receiver, [&](int finishedId, const QVariant &result) {
        if (finishedId == id || finishedId == -1) {
            answer = result;
            answered = true;
        }
    });
    emit center.dialogRequested(dialog);
    // The signal also fires for other dialogs, so each wake-up checks the flag again. The lambda
    // was connected earlier and has already run by then.
    while (!answered)
        co_await qCoro(&center, &DialogCenter::dialogFinished);

    // Must come before toBool, which would turn a tap outside or a vanished overlay into false,
    // the answer for cancelled.
    if (!answer.isValid() || answer.isNull())
        co_return std::nullopt;
    const bool confirmed = answer.toBool();
    if (confirmed && onConfirm) {
        try {
            onConfirm();
        } catch (const std::exception &e) {
            LogUtils::printLog(QStringLiteral("DialogUtils"), QString::fromUtf8(e.what()));
        }
    }
    co_return confirmed;
}
