/*
 * Keeps the feedback form's state, sends it to the server and holds the user's earlier submissions
 * for the progress page. Loading and submitting are coroutines that catch their own errors and
 * turn them into a log line and a toast, and each has a flag that turns away a second run. A
 * successful submission clears the form and loads the list again. A new list is announced by a
 * signal, which refills the row model and makes QML read the counts again. After each wait the
 * code checks that the controller still exists before it touches a member.
 */
#include "feedback_controller.h"

#include "help_style.h"

#include "base/controller/assign_if_changed.h"

#include "base/bean/bean_json.h"
#include "base/http_utils.h"
#include "global/services/device_info_service.h"
#include "global/services/user_manager.h"
#include "services/feedback/feedback_api_service.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "container.h"
#include "error_text.h"
#include "router.h"

#include <QPointer>

#include <memory>

namespace {

void log(const QString &message) { LogUtils::printLog(FeedbackController::tag, message); }

// Runs `task` to its end; its failure is logged (the task handles its own).
QCoro::Task<void> detached(QCoro::Task<void> task, std::function<void()> then = {})
{
    // Catching here keeps an exception from being lost with the task nobody awaits, and lets the
    // follow-up below run after a failure as well.
    try {
        co_await task;
    } catch (...) {
        log(QStringLiteral("反馈操作异常: ") + zf::errorText(std::current_exception()));
    }
    if (then)
        then();
}

} // namespace

FeedbackController::FeedbackController(QObject *parent) : BaseController(parent)
{
    // The model is filled from this signal alone, so code that changes the list has to emit it or
    // the page keeps showing the old rows.
    connect(this, &FeedbackController::myFeedbacksChanged, this, [this] { m_rowsModel.setRows(rows()); });
}

FeedbackController::~FeedbackController() = default;

void FeedbackController::onInit()
{
    BaseController::onInit();
    // The service is looked up before the first load because the task starts running at once and
    // reads the pointer. When none is registered the pointer stays null, and the load reports that
    // as a failure.
    m_api = zf::Container::instance().tryFind<FeedbackApiService>();
    log(QStringLiteral("初始化反馈控制器"));
    detached(loadMyFeedbacks());
}

void FeedbackController::setContent(const QString &text)
{
    // The limit counts UTF-16 units, so most emoji use up two of the 1000. Cutting comes before
    // the comparison, so further text beyond a full field emits nothing.
    const QString limited = text.left(maxContentLength);
    if (limited == m_content)
        return;
    m_content = limited;
    emit formChanged();
}

void FeedbackController::setContact(const QString &text)
{
    assignIfChanged(this, m_contact, text, &FeedbackController::formChanged);
}

int FeedbackController::selectedCategoryIndex() const
{
    // Without a choice the index is -1, which matches no label.
    return m_selectedCategory ? int(feedbackCategories().indexOf(*m_selectedCategory)) : -1;
}

QStringList FeedbackController::categoryLabels() const
{
    QStringList labels;
    for (FeedbackCategory category : feedbackCategories())
        labels << feedbackCategoryLabel(category);
    return labels;
}

bool FeedbackController::isFormValid() const { return !m_content.trimmed().isEmpty(); }

void FeedbackController::setSelectedCategory(FeedbackCategory category)
{
    m_selectedCategory = category;
    log(QStringLiteral("选择分类: ") + feedbackCategoryLabel(category));
    emit formChanged();
}

void FeedbackController::selectCategory(int index)
{
    // An index outside the list is ignored, so passing -1 does not clear an earlier choice.
    if (index >= 0 && index < feedbackCategories().size())
        setSelectedCategory(feedbackCategories().at(index));
}

void FeedbackController::setSubmitting(bool on)
{
    assignIfChanged(this, m_isSubmitting, on, &FeedbackController::isSubmittingChanged);
}

QCoro::Task<void> FeedbackController::loadMyFeedbacks()
{
    if (isLoading())
        co_return;
    setLoading(true);
    try {
        log(QStringLiteral("开始加载我的反馈列表"));
        if (!m_api)
            throw std::runtime_error("FeedbackApiService is not registered");
        auto call = m_api->getMyFeedbacks();
        auto answer = co_await whileAlive(std::move(call));
        // No answer means the controller went away during the call. Its members may not be touched
        // then, so the loading flag is not reset on this path.
        if (!answer)
            co_return;
        const std::optional<ResultResponseListFeedbackResponseDto> &result = *answer;
        if (result && result->isAccepted()) {
            // An accepted answer without data counts as an empty list and replaces the old one.
            m_myFeedbacks = result->data.value_or(QList<FeedbackResponseDto>());
            emit myFeedbacksChanged();
            log(QStringLiteral("反馈列表加载成功，共 ") + QString::number(m_myFeedbacks.size()) + QStringLiteral(" 条"));
        }
    } catch (...) {
        log(QStringLiteral("加载反馈列表异常: ") + zf::errorText(std::current_exception()));
        ToastUtils::showError(QStringLiteral("加载反馈列表失败，请稍后重试"));
    }
    setLoading(false);
}

QCoro::Task<void> FeedbackController::submitFeedback()
{
    if (!isFormValid()) {
        ToastUtils::showWarning(QStringLiteral("请填写反馈内容"));
        co_return;
    }
    if (m_isSubmitting)
        co_return;
    setSubmitting(true);
    try {
        log(QStringLiteral("开始提交反馈"));
        // These values go out when the device information cannot be had. The inner try keeps that
        // failure from stopping the submission itself.
        DeviceInfo device{QStringLiteral("Unknown Device"), QStringLiteral("1.0.0"), QStringLiteral("unknown")};
        try {
            auto *service = zf::Container::instance().tryFind<DeviceInfoService>();
            if (!service)
                throw std::runtime_error("DeviceInfoService is not registered");
            const auto info = co_await whileAlive(service->getDeviceInfo());
            if (!info)
                co_return;
            device = *info;
        } catch (...) {
            log(QStringLiteral("获取设备信息失败，使用默认值: ") + zf::errorText(std::current_exception()));
        }
        FeedbackCreateRequest request;
        request.content = m_content.trimmed();
        if (m_selectedCategory)
            request.category = feedbackCategoryValue(*m_selectedCategory);
        // Blank optional fields stay unset in the request instead of being sent as empty text.
        if (const QString contact = m_contact.trimmed(); !contact.isEmpty())
            request.contactInfo = contact;
        if (const QString nickname = UserManager::_instance().getNickname(); !nickname.isEmpty())
            request.username = nickname;
        request.device = device.deviceModel;
        request.version = device.appVersion;
        if (!m_api)
            throw std::runtime_error("FeedbackApiService is not registered");
        const auto answer = co_await whileAlive(m_api->createFeedback(request));
        if (!answer)
            co_return;
        const std::optional<ResultResponseUserFeedback> &result = *answer;
        if (result && result->isAccepted()) {
            log(QStringLiteral("反馈提交成功"));
            // The form is emptied after the server has accepted it, so a failed attempt keeps what
            // the user typed.
            _clearForm();
            // The reload comes before the toast, so the submitting state lasts until it ends. Its
            // own failure is caught inside it and does not turn into a submission error. If a load
            // is already running, this one returns at once.
            if (!co_await whileAlive(loadMyFeedbacks()))
                co_return;
            ToastUtils::showSuccess(QStringLiteral("反馈提交成功，我们会尽快处理"));
        }
    } catch (...) {
        log(QStringLiteral("提交反馈异常: ") + zf::errorText(std::current_exception()));
        ToastUtils::showError(QStringLiteral("提交反馈失败，请稍后重试"));
    }
    setSubmitting(false);
}

void FeedbackController::submit() { detached(submitFeedback()); }

void FeedbackController::refresh(const QJSValue &done)
{
    // The pull's end is told after a failure too.
    const auto finish = [done]() mutable {
        if (done.isCallable())
            done.call();
    };
    // A list already on its way (the page's first one, the one after a submission) is the
    // refresh: the pull ends with it and asks nothing more.
    if (isLoading()) {
        // The slot has to cut its own connection, which is known only once connect() has returned.
        // The shared holder is captured first and filled afterwards, which makes this a one-time
        // listener.
        auto waiting = std::make_shared<QMetaObject::Connection>();
        *waiting = connect(this, &BaseController::isLoadingChanged, this, [this, waiting, finish] {
            // The signal also fires when loading starts, and the pull may end only when it stops.
            if (isLoading())
                return;
            disconnect(*waiting);
            // The captured callback is const inside this lambda while calling it needs a mutable
            // one, so a copy is called.
            auto ended = finish;
            ended();
        });
        return;
    }
    launch(loadMyFeedbacks(), finish, QStringLiteral("反馈操作异常: "), false, finish);
}

void FeedbackController::_clearForm()
{
    m_content.clear();
    m_contact.clear();
    m_selectedCategory.reset();
    log(QStringLiteral("表单已清空"));
    emit formChanged();
}

int FeedbackController::countOf(const QString &status) const
{
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise. Statuses compare exactly, including case.
    for (const FeedbackResponseDto &entry : m_myFeedbacks)
        n += entry.status == status;
    return n;
}

QVariantList FeedbackController::rows() const
{
    QVariantList list;
    for (const FeedbackResponseDto &entry : m_myFeedbacks)
        list.append(QVariantMap{{QStringLiteral("status"), entry.status},
                                {QStringLiteral("statusText"), entry.statusDescription},
                                {QStringLiteral("statusColor"), getStatusColor(entry.status)},
                                {QStringLiteral("time"), formatDateTime(entry.createdAt)},
                                {QStringLiteral("content"), entry.content},
                                {QStringLiteral("adminReply"), entry.adminReply.value_or(QString())}});
    return list;
}

QString FeedbackController::formatDateTime(const QString &text)
{
    const std::optional<QDateTime> parsed = bean_json::parseIsoDate(text.trimmed());
    // Text that is blank or cannot be parsed is returned untouched, spaces included. On a device
    // at UTC+8, 2025-03-04T05:06:00Z comes out as 2025-03-04 13:06.
    if (text.trimmed().isEmpty() || !parsed || !parsed->isValid())
        return text;
    return parsed->toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

QColor FeedbackController::getStatusColor(const QString &status) { return HelpStyle::statusColor(status); }

std::shared_ptr<zf::Binding> feedbackBinding()
{
    return zf::makeBinding([] {
        auto &container = zf::Container::instance();
        // The controller looks the service up when it initialises, so the service has to be in the
        // container first.
        container.put<FeedbackApiService>(std::make_unique<FeedbackApiService>(HttpUtils::_instance()));
        container.put<FeedbackController>(std::make_unique<FeedbackController>());
    });
}
