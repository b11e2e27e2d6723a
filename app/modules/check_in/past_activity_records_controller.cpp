/*
 * Loads the user's past check-in challenges and turns them into card rows for QML. onInit, retry
 * and refresh all lead to loadRecords, which calls sync once before the request and once after it.
 * sync rebuilds the rows from m_records and then has m_changes tell the properties, so a change of
 * state reaches the page only with the next sync.
 */
#include "past_activity_records_controller.h"

#include "check_in_texts.h"
#include "utils/log_utils.h"

#include "container.h"
#include "error_text.h"
#include "router.h"

#include <QPointer>

void PastActivityRecordsController::onInit()
{
    BaseController::onInit();
    launch(loadRecords(), QStringLiteral("获取历史活动记录失败"), false);
}

QCoro::Task<void> PastActivityRecordsController::loadRecords()
{
    if (m_isLoading)
        co_return;
    m_isLoading = true;
    m_errorMessage.clear();
    // The page now sees the loading flag and no error, while the rows of the last load stay.
    sync();
    std::exception_ptr failure;
    try {
        auto call = m_api.getPastActivityStatusList();
        auto answer = co_await whileAlive(std::move(call));
        // No answer means the controller went during the request, so no member may be touched, the
        // loading flag included.
        if (!answer)
            co_return;
        const auto &reply = *answer;
        // A reply without a body, or whose success is not true, sets an error and leaves m_records
        // alone; a success without data empties them.
        if (!reply.data || reply.data->success != true)
            m_errorMessage = reply.data && reply.data->message ? *reply.data->message : QStringLiteral("获取失败");
        else
            m_records = reply.data->data.value_or(QList<PastActivityStatus>());
    } catch (...) {
        failure = std::current_exception();
    }
    // A thrown error shows a fixed sentence; its own text goes to the log.
    if (failure) {
        m_errorMessage = QStringLiteral("获取失败，请稍后重试");
        LogUtils::printErrorStack(QStringLiteral("获取历史活动记录失败: ") + zf::errorText(failure), QString(),
                                  QStringLiteral("PastActivityRecordsController"));
    }
    m_isLoading = false;
    sync();
}

QCoro::Task<void> PastActivityRecordsController::refreshRecords() { co_await loadRecords(); }

void PastActivityRecordsController::retry() { launch(loadRecords(), QStringLiteral("获取历史活动记录失败"), false); }

void PastActivityRecordsController::refresh(const QJSValue &done)
{
    launch(refreshRecords(), [done]() mutable {
        // The default argument is an undefined value, which is not callable and is skipped.
        if (done.isCallable())
            done.call();
    }, QStringLiteral("获取历史活动记录失败"), false);
}

void PastActivityRecordsController::goBack() { zf::Router::instance().back(); }

void PastActivityRecordsController::sync()
{
    m_rows.setRows(recordsView());
    m_changes.retell();
}

QVariantList PastActivityRecordsController::recordsView() const
{
    QVariantList list;
    for (const PastActivityStatus &record : m_records) {
        const QVariantMap chip = check_in_texts::historyChip(record.challengeStatus);
        list.append(QVariantMap{{QStringLiteral("name"), record.activityName.isEmpty() ? QStringLiteral("活动挑战") : record.activityName},
                                {QStringLiteral("chipText"), chip.value(QStringLiteral("text"))},
                                {QStringLiteral("chipColor"), chip.value(QStringLiteral("color"))},
                                {QStringLiteral("dateRange"), check_in_texts::formatDateRange(record.startDate, record.endDate)},
                                {QStringLiteral("typeText"), record.activityType.isEmpty() ? QStringLiteral("活动类型未知") : record.activityType},
                                {QStringLiteral("partText"), check_in_texts::partStatusText(record.partStatus)},
                                {QStringLiteral("totalText"), QString::number(record.totalCheckInDays) + QStringLiteral("天")},
                                {QStringLiteral("continuousText"), QString::number(record.continuousDays) + QStringLiteral("天")}});
    }
    return list;
}

std::shared_ptr<zf::Binding> pastActivityRecordsBinding()
{
    return zf::makeBinding([] {
        // The container gets a function that makes the controller, not a finished one.
        zf::Container::instance().lazyPut<PastActivityRecordsController>([] { return std::make_unique<PastActivityRecordsController>(); });
    });
}
