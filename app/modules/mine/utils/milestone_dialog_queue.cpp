#include "milestone_dialog_queue.h"

#include "global/services/auth_service.h"
#include "services/user_statistics/learning_statistics_service.h"
#include "utils/log_utils.h"

#include "clock.h"
#include "error_text.h"
#include "reactive.h"

#include <qcoro/qcorosignal.h>

namespace {

QPointer<MilestoneUnlockDialog> &openDialog()
{
    static QPointer<MilestoneUnlockDialog> dialog;
    return dialog;
}

// The clock's pause as a task, for whileAlive.
QCoro::Task<void> pauseBetween(std::chrono::milliseconds pause)
{
    co_await zf::delay(pause);
}

} // namespace

// ---- The dialog --------------------------------------------------------------------------------

MilestoneUnlockDialog::Presenter &MilestoneUnlockDialog::presenter()
{
    static Presenter value;
    return value;
}

void MilestoneUnlockDialog::finish()
{
    if (m_done)
        return;
    m_done = true;
    emit finished();
}

QCoro::Task<void> MilestoneUnlockDialog::show(LearningMilestone milestone, std::function<void()> shareDone)
{
    const Presenter &present = presenter();
    if (!present) {
        LogUtils::printLog(QStringLiteral("MilestoneUnlockDialog"), QStringLiteral("无法获取上下文，跳过显示弹窗"));
        co_return;
    }
    auto *dialog = new MilestoneUnlockDialog;
    openDialog() = dialog;
    QPointer<MilestoneUnlockDialog> guard(dialog);
    try {
        dialog->m_dismiss = present(milestone, std::move(shareDone), [guard] {
            if (guard)
                guard->finish();
        });
    } catch (...) {
        // A dialog that could not be opened is not left standing as the open one.
        if (openDialog() == dialog)
            openDialog() = nullptr;
        delete dialog;
        throw;
    }
    if (guard && !guard->m_done)
        co_await qCoro(dialog, &MilestoneUnlockDialog::finished);
    if (openDialog() == dialog)
        openDialog() = nullptr;
    dialog->deleteLater();
}

void MilestoneUnlockDialog::closeOpen()
{
    QPointer<MilestoneUnlockDialog> dialog = openDialog();
    if (!dialog)
        return;
    if (dialog->m_dismiss)
        dialog->m_dismiss();
    if (dialog)
        dialog->finish();
}

bool MilestoneUnlockDialog::isOpen() { return !openDialog().isNull() && !openDialog()->m_done; }

// ---- The queue ---------------------------------------------------------------------------------

MilestoneDialogQueue &MilestoneDialogQueue::instance()
{
    return *zf::Container::instance().putOrFind<MilestoneDialogQueue>([] { return std::make_unique<MilestoneDialogQueue>(); }, {}, true);
}

void MilestoneDialogQueue::onInit()
{
    // The dialog of a session that ended goes with it, so the next one is not held up.
    if (auto *auth = zf::Container::instance().tryFind<AuthService>())
        m_signOut = zf::ever<bool>(auth->isLoggedIn.bindable(), [](const bool &signedIn) {
            if (!signedIn)
                MilestoneUnlockDialog::closeOpen();
        });
}

void MilestoneDialogQueue::addMilestones(const QList<LearningMilestone> &milestones)
{
    m_queue.append(milestones);
    LogUtils::printLog(QStringLiteral("MilestoneDialogQueue"), QStringLiteral("批量添加 ") + QString::number(milestones.size()) +
                                                                 QStringLiteral(" 个成就到队列, 当前队列长度: ") +
                                                                 QString::number(m_queue.size()));
    if (!m_processing)
        process();
}

void MilestoneDialogQueue::clear()
{
    m_queue.clear();
    m_processing = false;
    m_run.drop();
    LogUtils::printLog(QStringLiteral("MilestoneDialogQueue"), QStringLiteral("清空队列"));
}

QCoro::Task<void> MilestoneDialogQueue::process()
{
    const QString tag = QStringLiteral("MilestoneDialogQueue");
    if (m_processing || m_queue.isEmpty())
        co_return;
    const LatestRequest::Ticket run = m_run.begin();
    m_processing = true;
    LogUtils::printLog(tag, QStringLiteral("开始处理队列，待显示成就数: ") + QString::number(m_queue.size()));
    while (!m_queue.isEmpty()) {
        const LearningMilestone milestone = m_queue.takeFirst();
        LogUtils::printLog(tag, QStringLiteral("显示成就弹窗: ") + milestone.title + QStringLiteral(", 剩余队列: ") +
                                    QString::number(m_queue.size()));
        try {
            const QString title = milestone.title;
            const auto shareDone = [tag, title] { LogUtils::printLog(tag, QStringLiteral("成就分享完成: ") + title); };
            if (!co_await whileAlive(this, MilestoneUnlockDialog::show(milestone, shareDone)))
                co_return;
        } catch (...) {
            LogUtils::printLog(tag, QStringLiteral("显示成就弹窗失败: ") + milestone.title + QStringLiteral(", 错误: ") +
                                        zf::errorText(std::current_exception()));
        }
        if (!m_run.isCurrent(run))
            co_return; // cleared meanwhile: a later add started afresh
        if (!m_queue.isEmpty() && !co_await whileAlive(this, pauseBetween(pause)))
            co_return;
        if (!m_run.isCurrent(run))
            co_return;
    }
    m_processing = false;
    LogUtils::printLog(tag, QStringLiteral("队列处理完成"));
}

// ---- The check ---------------------------------------------------------------------------------

QCoro::Task<void> MilestoneChecker::checkAndShowMilestones()
{
    const QString tag = QStringLiteral("MilestoneChecker");
    try {
        auto call = LearningStatisticsService::instance().getLearningStatistics();
        const std::optional<LearningStatisticsDto> statistics = co_await call;
        if (!statistics) {
            LogUtils::printLog(tag, QStringLiteral("统计数据为空，跳过里程碑检测"));
            co_return;
        }
        LearningMilestoneService *service = LearningMilestoneService::to();
        const QList<LearningMilestone> found = service ? service->detectNewMilestones(*statistics) : QList<LearningMilestone>();
        if (found.isEmpty()) {
            LogUtils::printLog(tag, QStringLiteral("未检测到新里程碑"));
            co_return;
        }
        LogUtils::printLog(tag, QStringLiteral("检测到 ") + QString::number(found.size()) + QStringLiteral(" 个新里程碑"));
        co_await zf::delay(queueDelay);
        MilestoneDialogQueue::instance().addMilestones(found);
        LogUtils::printLog(tag, QStringLiteral("已将 ") + QString::number(found.size()) + QStringLiteral(" 个新里程碑添加到队列"));
    } catch (...) {
        LogUtils::printLog(tag, QStringLiteral("检测里程碑失败: ") + zf::errorText(std::current_exception()));
    }
}
