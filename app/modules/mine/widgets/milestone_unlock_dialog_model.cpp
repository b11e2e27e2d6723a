#include "milestone_unlock_dialog_model.h"

#include "global/services/haptic_feedback_service.h"
#include "mine_pages.h"
#include "modules/share/share_poster_service.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"
#include "widgets/app_overlay.h"

#include "clock.h"
#include "error_text.h"

#include <QPointer>
#include <QQuickItem>

namespace {

MilestoneShareSteps &testSteps()
{
    static MilestoneShareSteps steps;
    return steps;
}

QCoro::Task<void> sharePosterOf(LearningMilestone m)
{
    // Only the milestone's own texts and colours go to the poster; the poster service adds the
    // signed-in user's avatar.
    auto share = SharePosterService::shareMilestonePoster(m.secondColor, m.color, m.description, m.iconName, m.title,
                                                          MilestoneUnlockDialogModel::typeName(m.type), m.targetValue);
    co_await std::move(share);
}

LearningMilestoneService &milestoneService()
{
    LearningMilestoneService *service = LearningMilestoneService::to();
    if (!service)
        throw std::runtime_error("LearningMilestoneService 未注册");
    return *service;
}

} // namespace

MilestoneShareSteps MilestoneShareSteps::services()
{
    return {.sharePoster = sharePosterOf,
            .markMilestoneShared = [](QString id) { return milestoneService().markMilestoneShared(std::move(id)); },
            .hasSharedToday = [] { return milestoneService().hasSharedToday(); },
            .markSharedToday = [] { return milestoneService().markSharedToday(); }};
}

void MilestoneUnlockDialogModel::setShareStepsForTesting(MilestoneShareSteps steps) { testSteps() = std::move(steps); }

MilestoneUnlockDialogModel::MilestoneUnlockDialogModel(LearningMilestone milestone, std::function<void()> shareDone,
                                                       std::function<void()> closed, QObject *parent)
    : QObject(parent), m_milestone(std::move(milestone)), m_shareDone(std::move(shareDone)), m_closedCallback(std::move(closed))
{
}

QString MilestoneUnlockDialogModel::iconOf(const QString &iconName)
{
    if (iconName == QLatin1String("local_fire_department") || iconName == QLatin1String("library_books")
        || iconName == QLatin1String("star"))
        return iconName;
    return QStringLiteral("emoji_events");
}

QString MilestoneUnlockDialogModel::typeName(MilestoneType type)
{
    switch (type) {
    case MilestoneType::continuousDays:
        return QStringLiteral("continuousDays");
    case MilestoneType::totalWords:
        return QStringLiteral("totalWords");
    case MilestoneType::masteryRate:
        return QStringLiteral("masteryRate");
    }
    return {};
}

void MilestoneUnlockDialogModel::mediumImpact()
{
    // The device itself: this signal does not follow the user's haptic switch.
    if (HapticFeedbackService *haptics = HapticFeedbackService::to())
        haptics->device().mediumImpact();
}

void MilestoneUnlockDialogModel::_closeDialog()
{
    if (m_closed)
        return;
    m_closed = true;
    if (m_closedCallback)
        m_closedCallback();
}

void MilestoneUnlockDialogModel::later()
{
    mediumImpact();
    _closeDialog();
}

void MilestoneUnlockDialogModel::shareNow()
{
    mediumImpact();
    // The dialog closes before the share's first await, while this model surely exists.
    _handleShare(m_milestone, [this] { _closeDialog(); }, m_shareDone);
}

QCoro::Task<void> MilestoneUnlockDialogModel::_handleShare(LearningMilestone milestone, std::function<void()> closeDialog,
                                                           std::function<void()> onClose)
{
    const MilestoneShareSteps steps = testSteps().sharePoster ? testSteps() : MilestoneShareSteps::services();
    try {
        mediumImpact();
        if (closeDialog)
            closeDialog();
        auto share = steps.sharePoster(milestone);
        co_await std::move(share);
        auto markMilestone = steps.markMilestoneShared(milestone.id);
        co_await std::move(markMilestone);
        if (!steps.hasSharedToday()) {
            auto markDay = steps.markSharedToday();
            co_await std::move(markDay);
        }
        zf::Clock::instance().singleShot(toastDelay, [] { ToastUtils::showSuccess(sharedText); });
        if (onClose)
            onClose();
        LogUtils::printLog(tag, QStringLiteral("里程碑分享完成: ") + milestone.id);
    } catch (...) {
        LogUtils::printLog(tag, QStringLiteral("分享失败: ") + zf::errorText(std::current_exception()));
        ToastUtils::showError(failedText);
    }
}

std::function<void()> MilestoneUnlockDialogModel::present(const LearningMilestone &milestone, std::function<void()> shareDone,
                                                          std::function<void()> closed)
{
    AppOverlay *overlay = AppOverlay::root();
    if (!overlay) {
        LogUtils::printLog(tag, QStringLiteral("无法获取上下文，跳过显示弹窗"));
        if (closed)
            closed();
        return {};
    }
    auto holder = std::make_shared<QPointer<QQuickItem>>();
    auto *model = new MilestoneUnlockDialogModel(milestone, std::move(shareDone), [holder, closed] {
        if (QQuickItem *item = holder->data())
            AppOverlay::remove(item);
        if (closed)
            closed();
    });
    QQuickItem *item = overlay->insert(MinePages::widgets_MilestoneUnlockDialog,
                                       {{QStringLiteral("dialog"), QVariant::fromValue<QObject *>(model)}});
    if (!item) {
        delete model;
        if (closed)
            closed();
        return {};
    }
    *holder = item;
    // The model goes with its view; a share that is still running holds copies of what it needs.
    model->setParent(item);
    QPointer<MilestoneUnlockDialogModel> guard(model);
    return [guard] {
        if (guard)
            guard->_closeDialog();
    };
}
