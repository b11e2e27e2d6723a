#include "marketing_poster_toggle.h"

#include "base/controller/while_alive.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "error_text.h"
#include "uncaught_errors.h"

namespace {
const QString kTag = QStringLiteral("MarketingPosterToggle");
} // namespace

MarketingPosterToggle::MarketingPosterToggle(QObject *parent) : QObject(parent), m_service(lookup()())
{
    if (m_service && m_service->isPosterEnabled)
        m_isPosterEnabled = m_service->isPosterEnabled();
}

MarketingPosterToggle::Lookup &MarketingPosterToggle::lookup()
{
    static Lookup find = [] { return std::optional<MarketingPosterAccess>(); };
    return find;
}

void MarketingPosterToggle::setValue(bool enabled)
{
    auto running = change(enabled);
    Q_UNUSED(running)
}

QCoro::Task<void> MarketingPosterToggle::change(bool enabled)
{
    if (!m_service || m_busy || enabled == value())
        co_return;
    m_busy = true;
    emit busyChanged();
    // A copy: the row may go while the write runs.
    const auto write = m_service->setPosterEnabled;
    std::exception_ptr failure;
    bool stored = false;
    try {
        const std::optional<bool> answer = co_await whileAlive(this, write(enabled));
        if (!answer)
            co_return;
        stored = *answer;
    } catch (...) {
        failure = std::current_exception();
    }
    m_busy = false;
    emit busyChanged();
    if (failure) {
        // Nothing changed: the switch goes back to the stored value, and the error goes to the
        // application's handler of uncaught errors (logged and reported), as an error escaping
        // the tap would.
        LogUtils::printLog(kTag, QStringLiteral("保存营销海报设置失败: ") + zf::errorText(failure));
        emit valueChanged();
        zf::UncaughtErrors::report(failure);
        co_return;
    }
    if (!stored) {
        // The preference could not be saved. The row shows what the service reads now (a store
        // that failed to save keeps the value for this run), and nothing is confirmed.
        LogUtils::printLog(kTag, QStringLiteral("保存营销海报设置失败"));
        if (m_service->isPosterEnabled)
            m_isPosterEnabled = m_service->isPosterEnabled();
        emit valueChanged();
        co_return;
    }
    m_isPosterEnabled = enabled;
    emit valueChanged();
    ToastUtils::showSuccess(enabled ? QStringLiteral("已开启营销海报显示") : QStringLiteral("已关闭营销海报显示"));
}
