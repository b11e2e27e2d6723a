/*
 * Keeps the unread list in memory as observables and mirrors it to the key-value store. onInit()
 * loads the stored list, a check appends newer announcements, and markAsRead() removes one.
 * Changes pass through setUnread() first and are saved afterwards, so watchers see them before the
 * write has finished. The public coroutines catch their own failures and log them.
 */
#include "announcement_service.h"

#include "base/bean/bean_json.h"
#include "base/controller/while_alive.h"
#include "base/sp_service.h"
#include "utils/log_utils.h"

#include "clock.h"
#include "error_text.h"

namespace {
// Awaited calls take named keys: g++ 12 may destroy temporaries of a co_await twice.
const QString kLastCheckKey = QString::fromLatin1(AnnouncementService::lastCheckKey);
const QString kUnreadKey = QString::fromLatin1(AnnouncementService::unreadKey);
const QString kTag = QStringLiteral("AnnouncementService");
constexpr int kPageSize = 50;
} // namespace

AnnouncementService::AnnouncementService(QObject *parent) : QObject(parent) {}

AnnouncementService *AnnouncementService::to() { return zf::Container::instance().find<AnnouncementService>(); }

QString AnnouncementService::checkTimeText(const QDateTime &time)
{
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

void AnnouncementService::onInit()
{
    try {
        if (auto *sp = zf::Container::instance().tryFind<SpService>())
            setUnread(sp->getList(QString::fromLatin1(unreadKey)));
    } catch (...) {
        setUnread({});
        LogUtils::printLog(kTag, QStringLiteral("加载未读状态失败: ") + zf::errorText(std::current_exception()));
    }
}

// Sets list and count together; writing unreadIds elsewhere would leave unreadCount stale.
void AnnouncementService::setUnread(const QStringList &ids)
{
    unreadIds.setValue(ids);
    unreadCount.setValue(int(ids.size()));
}

QCoro::Task<void> AnnouncementService::checkUnreadAnnouncements()
{
    std::exception_ptr failure;
    try {
        co_await check();
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    // An unexpected failure goes to the error-stack record, under this service's tag.
    LogUtils::printErrorStack(QStringLiteral("检查未读公告异常: ") + zf::errorText(failure), QString(), kTag);
}

QCoro::Task<void> AnnouncementService::check()
{
    const AnnouncementPageRequest request{1, kPageSize, QStringLiteral("published")};
    // An empty answer ends the check before any member is used again.
    const auto answer = co_await whileAlive(this, m_api.page(request));
    if (!answer)
        co_return;
    const HttpResponse<PageAnnouncementResponseDto> &response = *answer;
    if (!response.isOk() || !response.data) {
        LogUtils::printLog(kTag, QStringLiteral("获取公告列表失败: ") + response.statusMessage);
        co_return;
    }
    const QDateTime now = zf::Clock::instance().now();
    auto *sp = zf::Container::instance().tryFind<SpService>();
    const QString stored = sp ? sp->getString(QString::fromLatin1(lastCheckKey)) : QString();
    std::optional<QDateTime> since = stored.isEmpty() ? std::nullopt : bean_json::parseIsoDate(stored);
    if (!stored.isEmpty() && !since)
        // A damaged check time would block every check: start over from a day back; this check
        // writes a sound one.
        LogUtils::printLog(kTag, QStringLiteral("上次检查时间无法解析，按首次检查处理: ") + stored);
    // A first check looks back 86,400 seconds, so older announcements are not reported as unread.
    if (!since)
        since = now.addSecs(-24 * 60 * 60);

    // Starts from the ids still unread, so they survive the check: with "a" unread and "b" new,
    // the list becomes "a", "b". A record whose creation time cannot be parsed is skipped.
    QStringList ids = unreadIds.value();
    for (const AnnouncementDto &record : response.data->records) {
        const auto created = bean_json::parseIsoDate(record.createdAt);
        if (created && *created > *since && !ids.contains(record.modelId))
            ids.append(record.modelId);
    }
    ids.removeDuplicates();
    setUnread(ids);
    // The list is saved before the check time. If the first write throws, the old time stays
    // stored and the next check finds the same announcements again.
    if (sp) {
        const QString checkedAt = checkTimeText(now);
        co_await sp->setList(kUnreadKey, ids);
        co_await sp->setString(kLastCheckKey, checkedAt);
    }
}

QCoro::Task<void> AnnouncementService::markAsRead(QString id)
{
    try {
        QStringList ids = unreadIds.value();
        // An id that is not in the list ends the call without a notification or a write.
        if (!ids.removeOne(id))
            co_return;
        setUnread(ids);
        if (auto *sp = zf::Container::instance().tryFind<SpService>())
            co_await sp->setList(kUnreadKey, ids);
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("标记已读失败: ") + zf::errorText(std::current_exception()));
    }
}
