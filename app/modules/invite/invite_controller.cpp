/*
 * Runs the invitation page: it loads the counters and the paged records side by side, and offers
 * copying and sharing of the invite code. Calls from the page enter through refresh() and the
 * request functions, which hand a task to run(), where failures end in the log. Records pass
 * through loadPage() into the list model, which decides when a page is asked for, while the
 * counters are stored directly. Code that continues after a wait must first know that the
 * controller still exists.
 */
#include "invite_controller.h"

#include "base/bean/bean_json.h"
#include "base/controller/while_alive.h"
#include "global/services/user_manager.h"
#include "modules/share/share_poster_service.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "container.h"
#include "error_text.h"
#include "reactive.h"
#include "router.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

void log(const QString &message) { LogUtils::printLog(InviteController::tag, message); }

// The `data` object of a 2xx reply whose body is an object; none otherwise. A `data` of another
// type than an object is a decoding failure.
const Json *dataOf(const HttpResponse<Json> &reply)
{
    // The returned pointer points into the reply, so the reply must outlive its use.
    if (!reply.isOk() || !reply.data || !reply.data->is_object())
        return nullptr;
    const Json *data = bean_json::member(*reply.data, "data");
    if (data && !data->is_object())
        bean_json::typeError("data", "an object");
    return data;
}

} // namespace

InviteController::InviteController(QObject *parent)
    : QObject(parent),
      m_records(
          [this](ListPageRequest request) {
              // loadPage() is static and gets the request as a task, so it needs no controller of
              // its own; only the total's callback captures this.
              return loadPage(request, m_api.getRecords(request.page, request.pageSize), [this](int total) { m_total = total; });
          },
          ListRoles<InviteRecord>{
              {"name", [](const InviteRecord &record) { return QVariant(record.displayName()); }},
              {"initial", [](const InviteRecord &record) { return QVariant(record.initial()); }},
              {"time", [](const InviteRecord &record) { return QVariant(record.inviteTime); }},
          },
          defaultPageSize)
{
    // The page shows every record in a Repeater and asks for the next page with its button.
    m_records.setViewFetches(false);
    // Count, hasMore and the loading flag are all computed from the model, so either of its
    // signals must announce them.
    connect(&m_records, &PagedListModelBase::stateChanged, this, &InviteController::recordsChanged);
    connect(&m_records, &PagedListModelBase::countChanged, this, &InviteController::recordsChanged);
}

void InviteController::onInit()
{
    zf::Lifecycle::onInit();
    // The code is not cached here, so a change of the user record only needs announcing; the page
    // then reads it afresh.
    m_workers << zf::ever<UserInfoBean>(UserManager::_instance().userInfo.bindable(),
                                        [this](const UserInfoBean &) { emit inviteCodeChanged(); });
    run(this, loadAll(), QStringLiteral("加载邀请数据失败: "));
}

void InviteController::onClose()
{
    m_workers.disposeAll();
    zf::Lifecycle::onClose();
}

// The task, text and callback are taken by value because the coroutine outlives the call that
// started it. The guarded pointer tells after the wait whether the controller is still there.
QCoro::Task<void> InviteController::run(QPointer<InviteController> self, QCoro::Task<void> task, QString failure,
                                        std::function<void()> done)
{
    try {
        co_await task;
    } catch (...) {
        log(failure + zf::errorText(std::current_exception()));
    }
    if (self && done)
        done();
}

QCoro::Task<void> InviteController::loadAll()
{
    // Both requests leave at once; the page waits for both.
    QCoro::Task<void> stats = loadStats();
    QCoro::Task<void> records = loadRecords(true);
    // loadStats() handles its own request and decoding failures, so a failed count does not cut
    // short the wait for the records.
    co_await stats;
    co_await records;
}

QCoro::Task<void> InviteController::loadRecords(bool reset)
{
    if (reset) {
        // Emptying the list leaves m_total alone until a page answers. With an old total of 23 and
        // no rows, hasMore() stays true, so a failed refresh can be repeated with the button.
        m_records.clear();
        m_records.reload();
    } else {
        // The page after the ones shown, appended; a list whose first page failed asks for that
        // page again.
        m_records.loadNext();
    }
    auto loading = m_records.settled();
    co_await loading;
}

QCoro::Task<void> InviteController::loadMore()
{
    // Keeps paging serialised: a second press during a load is dropped, not queued.
    if (!hasMore() || isLoadingRecords())
        co_return;
    auto loading = loadRecords();
    co_await loading;
}

QCoro::Task<ListPage<InviteRecord>> InviteController::loadPage(ListPageRequest request, QCoro::Task<HttpResponse<Json>> call,
                                                                std::function<void(int)> takeTotal)
{
    ListPage<InviteRecord> page;
    // Set first so that each early exit hands back a page that leaves the list alone; only a fully
    // decoded reply clears it.
    page.unchanged = true;
    std::optional<HttpResponse<Json>> reply;
    try {
        reply = co_await call;
    } catch (...) {
        log(QStringLiteral("加载邀请记录失败: ") + zf::errorText(std::current_exception()));
        co_return page;
    }
    try {
        if (const Json *data = dataOf(*reply)) {
            // Decoded whole before anything changes: a bad element leaves the list as it was.
            QList<InviteRecord> received = bean_json::recordList<InviteRecord>(*data, "records");
            const Json *totalField = bean_json::member(*data, "total");
            if (totalField && !totalField->is_number())
                bean_json::typeError("total", "a number");
            // A missing or null total counts as 0, which makes hasMore false and ends the paging.
            const int total = totalField ? int(totalField->is_number_integer() ? totalField->get<qint64>()
                                                                               : qint64(totalField->get<double>()))
                                         : 0;
            // Rows of the earlier pages plus those just received, against the total. With size 10
            // and total 24, page 2 gives 10 + 10 = 20, so more remain; page 3 with 4 rows gives 24
            // and ends it.
            page.hasMore = (request.page - 1) * request.pageSize + int(received.size()) < total;
            page.items = std::move(received);
            page.unchanged = false;
            // Only handed over here, not stored, because this coroutine may finish after the
            // controller is gone.
            page.answered = [takeTotal, total] { takeTotal(total); };
        }
    } catch (...) {
        log(QStringLiteral("邀请记录解析失败: ") + zf::errorText(std::current_exception()));
    }
    co_return page;
}

QCoro::Task<void> InviteController::loadStats()
{
    std::optional<HttpResponse<Json>> reply;
    try {
        auto answer = co_await whileAlive(this, m_api.getStats());
        // Empty when the controller was destroyed during the request; no member may be touched
        // from here on.
        if (!answer)
            co_return;
        reply = std::move(*answer);
    } catch (...) {
        log(QStringLiteral("加载邀请统计失败: ") + zf::errorText(std::current_exception()));
    }
    if (!reply)
        co_return;
    try {
        if (const Json *data = dataOf(*reply)) {
            // Decoding finishes before the assignment, so a bad reply throws first and the earlier
            // counters stay.
            m_stats = InviteStats::fromMap(*data);
            emit statsChanged();
        }
    } catch (...) {
        log(QStringLiteral("邀请统计解析失败: ") + zf::errorText(std::current_exception()));
    }
}

QString InviteController::getInviteCode() const
{
    // A user without a code gives an empty string, which copyInviteCode() answers with a warning.
    return UserManager::_instance().userInfo.value().inviteCode.value_or(QString());
}

QCoro::Task<void> InviteController::copyInviteCode()
{
    const QString code = getInviteCode();
    if (code.isEmpty()) {
        ToastUtils::showWarning(QStringLiteral("暂无邀请码"));
        co_return;
    }
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(code);
    ToastUtils::showSuccess(QStringLiteral("邀请码已复制到剪贴板"));
    log(QStringLiteral("邀请码已复制: ") + code);
}

QCoro::Task<void> InviteController::shareInvite()
{
    // One poster at a time: a tap while one is on its way (the avatar still loading, the sheet
    // open) would offer a second sheet after the first.
    if (m_sharing)
        co_return;
    // Set before the first wait, so a second tap already finds it.
    m_sharing = true;
    log(QStringLiteral("开始分享邀请海报"));
    bool alive = false;
    try {
        alive = co_await whileAlive(this, SharePosterService::shareInvitePoster());
    } catch (...) {
        // Thrown only while the controller exists.
        m_sharing = false;
        // Passed on to run(), which logs it; the flag is cleared first so that the next tap can
        // try again.
        throw;
    }
    // The controller is gone, and m_sharing with it, so the reset below must not run.
    if (!alive)
        co_return;
    m_sharing = false;
    log(QStringLiteral("邀请海报分享完成"));
}

void InviteController::refresh(const QJSValue &done)
{
    // The callback runs after both loads have ended, failed or not, so the page can end its
    // refresh either way. The default argument is undefined and not callable, so it is skipped.
    run(this, loadAll(), QStringLiteral("刷新邀请数据失败: "), [done]() mutable {
        if (done.isCallable())
            done.call();
    });
}

void InviteController::requestMore() { run(this, loadMore(), QStringLiteral("加载更多邀请记录失败: ")); }

void InviteController::requestCopy() { run(this, copyInviteCode(), QStringLiteral("复制邀请码失败: ")); }

void InviteController::requestShare() { run(this, shareInvite(), QStringLiteral("分享邀请海报失败: ")); }

std::shared_ptr<zf::Binding> inviteBinding()
{
    // The controller is registered lazily: it is made when first looked up, not when the binding
    // runs.
    return zf::makeBinding([] {
        zf::Container::instance().lazyPut<InviteController>([] { return std::make_unique<InviteController>(); });
    });
}
