/*
 * Turns a chosen reason and description into a feedback entry, sends it and toasts the outcome.
 * `submit` starts `_submitReport`, which raises the submitting flag and awaits `reportSent`, a
 * coroutine that works on its own copies and knows nothing of the sheet. When the answer comes,
 * the sheet takes it in only if it still exists and `m_opening` has not moved, which `reset`
 * advances each time. The two private setters keep the `canSubmit` signal in step with the fields
 * it is computed from.
 */
#include "book_resource_report.h"

#include "modules/book_resources/controllers/book_resource_detail_controller.h"

#include "base/controller/assign_if_changed.h"
#include "base/controller/while_alive.h"
#include "base/http_utils.h"
#include "services/feedback/feedback_api_service.h"
#include "utils/toast_utils.h"

#include "error_text.h"

namespace {

// Sends the report: true once it was accepted. What it ends in is told also once the sheet is gone.
QCoro::Task<bool> reportSent(BookResourceResponse resource, QString reason, QString description)
{
    // Exceptions end here as a toast and a false result, so `_submitReport` needs no handling of
    // its own to release the button after a failure.
    try {
        const FeedbackCreateRequest request = BookResourceReportState::reportRequest(resource, reason, description);
        FeedbackApiService service(HttpUtils::_instance());
        auto sending = service.createFeedback(request);
        const std::optional<ResultResponseUserFeedback> reply = co_await std::move(sending);
        // No reply and a reply that was not accepted are treated alike.
        if (reply && reply->isAccepted()) {
            ToastUtils::showSuccess(QStringLiteral("举报已提交，感谢您的反馈！"));
            co_return true;
        }
        ToastUtils::showError(QStringLiteral("提交失败，请稍后重试"));
    } catch (...) {
        ToastUtils::showError(QStringLiteral("提交失败：") + zf::errorText(std::current_exception()));
    }
    co_return false;
}

} // namespace

BookResourceReportState::BookResourceReportState(QObject *parent) : QObject(parent) {}

void BookResourceReportState::setResource(const BookResourceResponse &resource)
{
    m_resource = resource;
    emit resourceChanged();
}

void BookResourceReportState::setResourceFrom(QObject *detailController)
{
    // A null pointer or an object of another class leaves the present resource as it is.
    if (auto *detail = qobject_cast<BookResourceDetailController *>(detailController))
        setResource(detail->resource());
}

QStringList BookResourceReportState::reasons() const
{
    // These texts are also the values: the choice is compared by them and the chosen one goes into
    // the report as it stands.
    return {QStringLiteral("侵犯版权"), QStringLiteral("内容违规"), QStringLiteral("虚假信息"), QStringLiteral("链接失效"),
            QStringLiteral("其他问题")};
}

void BookResourceReportState::setDescription(const QString &text)
{
    // The limit counts UTF-16 units, so a character outside the basic plane, such as many emoji,
    // takes two of the 200.
    assignIfChanged(this, m_description, text.left(descriptionLimit), &BookResourceReportState::descriptionChanged);
}

void BookResourceReportState::setSelectedReason(const QString &reason)
{
    // Read before the assignment, to be compared with the value after it. A first choice turns it
    // from false to true and is signalled; changing from one reason to another leaves it true and
    // sends no second signal.
    const bool could = canSubmit();
    if (assignIfChanged(this, m_selectedReason, reason, &BookResourceReportState::selectedReasonChanged) && could != canSubmit())
        emit canSubmitChanged();
}

void BookResourceReportState::setSubmitting(bool submitting)
{
    // With a reason chosen, starting turns `canSubmit` off and ending turns it on again; without
    // one it stays false throughout.
    const bool could = canSubmit();
    if (assignIfChanged(this, m_isSubmitting, submitting, &BookResourceReportState::isSubmittingChanged) && could != canSubmit())
        emit canSubmitChanged();
}

void BookResourceReportState::chooseReason(const QString &reason)
{
    // The empty string stands for no choice, which `canSubmit` refuses.
    setSelectedReason(m_selectedReason == reason ? QString() : reason);
}

void BookResourceReportState::reset()
{
    // Goes up even when there is no input to clear, so that a running submission is disowned in
    // any case. The resource itself is kept.
    ++m_opening;
    setSelectedReason(QString());
    setDescription(QString());
    setSubmitting(false);
}

QString BookResourceReportState::reportText(const BookResourceResponse &resource, const QString &reason,
                                            const QString &description)
{
    return QStringLiteral("举报图书资源：\n") + QStringLiteral("资源标题：") + resource.title + u'\n'
        + QStringLiteral("资源ID：") + resource.objectId + u'\n' + QStringLiteral("举报原因：") + reason + u'\n'
        + QStringLiteral("详细描述：") + (description.isEmpty() ? QStringLiteral("无") : description) + u'\n';
}

FeedbackCreateRequest BookResourceReportState::reportRequest(const BookResourceResponse &resource, const QString &reason,
                                                             const QString &description)
{
    FeedbackCreateRequest request;
    request.content = reportText(resource, reason, description);
    request.category = category;
    request.contactInfo = QString();
    return request;
}

void BookResourceReportState::submit()
{
    // Also stops a second press while a submission runs.
    if (!canSubmit())
        return;
    // A QCoro task starts at once and runs on after its handle is destroyed, so the handle need
    // not be kept.
    auto submitting = _submitReport();
    Q_UNUSED(submitting);
}

QCoro::Task<void> BookResourceReportState::_submitReport()
{
    // Set before the first suspension, so the button is already blocked when `submit` returns. The
    // count below must likewise be copied before the await, as a reset may happen during it.
    setSubmitting(true);
    const int opening = m_opening;
    const auto sent = co_await whileAlive(this, reportSent(m_resource, m_selectedReason, m_description));
    // The test for an empty `sent` comes first because the sheet may be gone then, and `m_opening`
    // must not be read. After a reset the flag belongs to the newer sheet and is left alone.
    if (!sent || opening != m_opening)
        co_return;
    setSubmitting(false);
    // A failed submission keeps reason and description for another try. On success the input is
    // cleared before `submitted` is told.
    if (*sent) {
        reset();
        emit submitted();
    }
}
