#include "dialog_utils.h"

#include "base/sp_service.h"
#include "global/services/theme_service.h"
#include "utils/log_utils.h"

#include "container.h"
#include "error_text.h"

#include <qcoro/qcorosignal.h>

namespace {
// Carries one dialog's answer to the coroutine that waits for it.
class DialogAnswer : public QObject
{
    Q_OBJECT
signals:
    void answered(const QVariant &result);
};

const QString kTag = QStringLiteral("DialogUtils");
const QString kId = QStringLiteral("id");

// (Built outside the coroutines: g++ 12 cannot compile these literals inside a coroutine body.)
QVariantMap confirmDialog(const QString &title, const QString &content, const QString &confirmText,
                          const QString &cancelText, bool isDanger, bool barrierDismissible, const QString &titleIcon = {},
                          const QString &titleIconTone = {})
{
    return {
        {QStringLiteral("kind"), QStringLiteral("confirm")},
        {QStringLiteral("title"), title},
        {QStringLiteral("content"), content},
        {QStringLiteral("confirmText"), confirmText},
        {QStringLiteral("cancelText"), cancelText},
        {QStringLiteral("isDanger"), isDanger},
        {QStringLiteral("barrierDismissible"), barrierDismissible},
        {QStringLiteral("titleIcon"), titleIcon},
        {QStringLiteral("titleIconTone"), titleIconTone},
    };
}

QVariantMap slashWordDialog(const QString &word)
{
    return {
        {QStringLiteral("kind"), QStringLiteral("slashWord")},
        {QStringLiteral("title"), QStringLiteral("确认斩词")},
        // The word goes into styled text: escaped, so it shows as typed.
        {QStringLiteral("wordHtml"), word.toHtmlEscaped()},
        {QStringLiteral("questionBefore"), QStringLiteral("确定要将")},
        {QStringLiteral("questionAfter"), QStringLiteral("标记为已掌握吗？")},
        {QStringLiteral("note"), QStringLiteral("斩词后不再在当前词书中出现不再进行复习。")},
        {QStringLiteral("confirmText"), QStringLiteral("确认斩词")},
        {QStringLiteral("cancelText"), QStringLiteral("再想想")},
        {QStringLiteral("isDanger"), true},
        {QStringLiteral("barrierDismissible"), true},
    };
}

QCoro::Task<void> rememberSlashWordShown(QString key)
{
    // The store may have gone while the dialog was open; then there is nothing to keep it in.
    if (auto *store = zf::Container::instance().tryFind<SpService>())
        co_await store->setBool(key, true);
}
} // namespace

DialogCenter &DialogCenter::instance()
{
    return zf::Container::instance().service<DialogCenter>();
}

void DialogCenter::attach(QObject *host)
{
    m_host = host;
    if (!m_answering)
        showHead();
}

void DialogCenter::detach(QObject *host)
{
    if (m_host != host)
        return;
    m_host = nullptr;
    // Nothing can answer what was open or waiting on it any more.
    std::deque<Request> orphaned;
    orphaned.swap(m_queue);
    emit currentChanged();
    for (const Request &request : orphaned)
        answer(request, false);
}

void DialogCenter::answer(const Request &request, const QVariant &result)
{
    if (request.answer)
        request.answer(result);
    emit dialogFinished(request.id, result);
}

int DialogCenter::enqueue(QVariantMap dialog, std::function<void(const QVariant &)> answer,
                          std::function<QCoro::Task<void>()> beforeConfirm)
{
    const int id = ++m_lastId;
    dialog.insert(kId, id);
    m_queue.push_back(Request{id, std::move(dialog), std::move(answer), std::move(beforeConfirm)});
    if (m_queue.size() == 1 && !m_answering && hasHost())
        showHead();
    return id;
}

QVariantMap DialogCenter::current() const
{
    if (m_answering || m_queue.empty() || !hasHost())
        return {};
    return m_queue.front().dialog;
}

void DialogCenter::showHead()
{
    if (!m_queue.empty()) {
        // The card follows the dark mode of the moment it comes on screen.
        auto *theme = zf::Container::instance().tryFind<ThemeService>();
        m_queue.front().dialog.insert(QStringLiteral("dark"), theme && theme->isDarkMode());
    }
    emit currentChanged();
}

void DialogCenter::finish(int id, const QVariant &result)
{
    if (m_answering || m_queue.empty() || m_queue.front().id != id)
        return;
    const Request request = std::move(m_queue.front());
    m_queue.pop_front();
    // The card is gone before the caller hears the answer. The caller resumes on the next turn of
    // the loop; the next dialog comes on screen after that, so what the caller does on hearing
    // (its confirm action, a new dialog that then queues) comes first.
    m_answering = true;
    emit currentChanged();
    answer(request, result);
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_answering = false;
            showHead();
        },
        Qt::QueuedConnection);
}

void DialogCenter::confirm(int id)
{
    if (m_answering || m_queue.empty() || m_queue.front().id != id)
        return;
    if (auto step = m_queue.front().beforeConfirm) {
        // Pressed once: a second press while the step runs does not start it again.
        m_queue.front().beforeConfirm = {};
        confirmAfterStep(id, std::move(step));
        return;
    }
    finish(id, true);
}

QCoro::Task<void> DialogCenter::confirmAfterStep(int id, std::function<QCoro::Task<void>()> step)
{
    try {
        co_await step();
    } catch (...) {
        LogUtils::printLog(kTag, zf::errorText(std::current_exception()));
    }
    // Closed with true only if it is still the dialog on screen.
    finish(id, true);
}

QCoro::Task<QVariant> DialogUtils::ask(QVariantMap dialog, std::function<QCoro::Task<void>()> beforeConfirm)
{
    // The answer arrives once, on this dialog's own signal.
    DialogAnswer waiter;
    QPointer<DialogAnswer> guard(&waiter);
    DialogCenter::instance().enqueue(
        std::move(dialog),
        [guard](const QVariant &result) {
            if (guard)
                emit guard->answered(result);
        },
        std::move(beforeConfirm));
    co_return co_await qCoro(&waiter, &DialogAnswer::answered);
}

QCoro::Task<std::optional<bool>> DialogUtils::showConfirmDialog(QString confirmText, QString content,
                                                                std::function<void()> onConfirm, QString title,
                                                                QString cancelText, bool isDanger,
                                                                bool barrierDismissible, QString titleIcon,
                                                                QString titleIconTone, QVariantMap look)
{
    if (!DialogCenter::instance().hasHost())
        co_return false;

    QVariantMap dialog =
        confirmDialog(title, content, confirmText, cancelText, isDanger, barrierDismissible, titleIcon, titleIconTone);
    dialog.insert(look);
    const QVariant answer = co_await ask(std::move(dialog), {});
    if (!answer.isValid() || answer.isNull())
        co_return std::nullopt;
    const bool confirmed = answer.toBool();
    if (confirmed && onConfirm) {
        try {
            onConfirm();
        } catch (...) {
            LogUtils::printLog(kTag, zf::errorText(std::current_exception()));
        }
    }
    co_return confirmed;
}

QString DialogUtils::deleteDialogTitle(int count)
{
    return count < 2 ? QStringLiteral("确认删除") : QStringLiteral("批量删除");
}

QString DialogUtils::deleteDialogMessage(const QString &itemName, int count)
{
    const QString question = count < 2 ? QStringLiteral("确定要删除") + itemName
                                       : QStringLiteral("确定要删除选中的 ") + QString::number(count)
                                             + QStringLiteral(" 个") + itemName;
    return question + QStringLiteral("吗？\n删除后无法恢复。");
}

QCoro::Task<std::optional<bool>> DialogUtils::showDeleteConfirmDialog(QString itemName, std::function<void()> onConfirm,
                                                                      int count)
{
    QString message = deleteDialogMessage(itemName, count);
    QString title = deleteDialogTitle(count);
    const std::optional<bool> answer = co_await showConfirmDialog(QStringLiteral("删除"), std::move(message),
                                                                  std::move(onConfirm), std::move(title),
                                                                  QStringLiteral("取消"), true, true);
    co_return answer;
}

QCoro::Task<std::optional<bool>> DialogUtils::showSlashWordDialog(QString word)
{
    if (!DialogCenter::instance().hasHost())
        co_return false;
    auto *sp = zf::Container::instance().tryFind<SpService>();
    const QString key = QString::fromLatin1(slashWordShownKey);
    if (sp && sp->getBool(key, false))
        co_return true;

    // Named first: g++ 12 mishandles temporaries that hold captures inside a co_await expression.
    std::function<QCoro::Task<void>()> remember = [key] { return rememberSlashWordShown(key); };
    QVariantMap dialog = slashWordDialog(word);
    const QVariant answer = co_await ask(std::move(dialog), std::move(remember));
    if (!answer.isValid() || answer.isNull())
        co_return std::nullopt;
    co_return answer.toBool();
}

#include "dialog_utils.moc"
