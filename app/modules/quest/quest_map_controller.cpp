/*
 * Combines the level catalogue with the stored progress for the map and opens lessons from it.
 * Loading writes the progress onto the level objects, publishes the list and, while the scroll
 * flag is down, asks for a scroll to the current level. When a lesson returns, the levels are
 * loaded again, which brings in whatever the lesson recorded. The controller moves no view itself:
 * after a delay it emits scrollRequested with the computed offset.
 */
#include "quest_map_controller.h"

#include "config/app_routes.h"
#include "modules/quest/data/quest_data_manager.h"
#include "modules/quest/services/quest_progress_service.h"
#include "utils/log_utils.h"

#include "clock.h"
#include "router.h"

#include <algorithm>
#include <exception>

namespace {

const QString kTag = QStringLiteral("QuestMapController");

} // namespace

QuestMapController::QuestMapController(QObject *parent) : BaseController(parent) {}

void QuestMapController::onInit()
{
    BaseController::onInit();
    showLoading();
    // Needed before loading, since _loadLevels treats a null service as no progress at all.
    m_progressService = QuestProgressService::ensureRegistered();
    _loadLevels();
}

void QuestMapController::onClose()
{
    // A scroll timer that still fires after this finds no view and emits nothing.
    m_scrollView.clear();
    BaseController::onClose();
}

void QuestMapController::setScrollView(QObject *view)
{
    if (m_scrollView == view)
        return;
    m_scrollView = view;
    emit scrollViewChanged();
}

void QuestMapController::setScrollStep(double step)
{
    // A step of zero or less would collapse the offsets, so the previous value is kept.
    if (step <= 0 || step == m_scrollStep)
        return;
    m_scrollStep = step;
    emit scrollViewChanged();
}

void QuestMapController::_loadLevels()
{
    showLoading();
    try {
        QuestDataManager &catalogue = m_catalogue ? *m_catalogue : QuestDataManager::instance();
        catalogue.initialize();
        const QList<QuestLevelModel *> &all = catalogue.getAllLevels();
        LogUtils::printLog(kTag, QStringLiteral("数据统计: ") + QString::fromStdString(catalogue.getStatistics().dump()));

        for (QuestLevelModel *level : all) {
            // Levels are open whatever the stored progress says; only completion and score come
            // from the service.
            level->setIsUnlocked(true);
            const std::optional<LevelProgressData> progress =
                m_progressService ? m_progressService->getLevelProgress(level->levelId()) : std::nullopt;
            const bool listed = m_progressService && m_progressService->isLevelCompleted(level->levelId());
            // Either source is enough: a level listed as completed counts even without a progress
            // record, but then brings no score or time.
            level->setIsCompleted(progress.has_value() || listed);
            if (progress) {
                level->setScore(progress->score);
                level->setCompletedAt(progress->completedAt, progress->completedAtMicros);
            }
        }
        m_levels = all;
        // Comes before the scroll request, whose target index is worked out from m_levels.
        emit levelsChanged();
        LogUtils::printLog(kTag, QStringLiteral("关卡数据加载完成，共 %1 关").arg(m_levels.size()));

        if (!m_isScrollInitialized) {
            m_isScrollInitialized = true;
            emit isScrollInitializedChanged();
            _scrollToCurrentLevel();
        }
    } catch (const std::exception &error) {
        LogUtils::printErrorStack(error, QString(), QStringLiteral("QuestMapController._loadLevels"));
    } catch (...) {
        LogUtils::printErrorStack(QStringLiteral("unknown error"), QString(), QStringLiteral("QuestMapController._loadLevels"));
    }
    // Reached after a failure too, so the loading state does not stay on; a failure before the
    // assignment leaves the former list in place.
    hideLoading();
}

void QuestMapController::refreshLevels()
{
    if (m_isScrollInitialized) {
        // Lowering the flag is what makes the following load scroll to the current level again.
        m_isScrollInitialized = false;
        emit isScrollInitializedChanged();
    }
    _loadLevels();
}

void QuestMapController::startLevel(QuestLevelModel *level)
{
    if (!level)
        return;
    LogUtils::printLog(kTag, QStringLiteral("开始关卡: ") + level->levelName());
    // QuestLearningController::_initData reads the level back under this same key, so both sides
    // have to change together.
    const QVariantMap arguments{{QStringLiteral("level"), QVariant::fromValue(level)}};
    // The map may have closed while the lesson was open: then nothing is refreshed.
    launch(
        zf::Router::instance().toForResult(Routes::questLearning, arguments),
        [this] {
            refreshLevels();
            LogUtils::printLog(kTag, QStringLiteral("从关卡返回，已刷新地图状态"));
            emit returnedFromLevel();
        },
        QStringLiteral("打开关卡失败: "), false);
}

void QuestMapController::openLevel(int index)
{
    if (index < 0 || index >= m_levels.size())
        return;
    startLevel(m_levels.at(index));
}

void QuestMapController::resetAllProgress()
{
    if (m_progressService)
        m_progressService->resetAllProgress();
    // The service call alone does not touch the level objects; the reload carries its effect over
    // to them.
    refreshLevels();
}

void QuestMapController::unlockAllLevels()
{
    if (m_progressService)
        m_progressService->unlockAllLevels();
    refreshLevels();
}

std::optional<int> QuestMapController::getCurrentLevelIndex() const
{
    if (m_levels.isEmpty())
        return std::nullopt;
    // The first gap counts: completed, open, completed gives 1. When all five of five are
    // completed, the last index, 4, is returned.
    const auto open = std::find_if(m_levels.cbegin(), m_levels.cend(),
                                   [](const QuestLevelModel *level) { return !level->isCompleted(); });
    if (open == m_levels.cend())
        return int(m_levels.size()) - 1;
    return int(open - m_levels.cbegin());
}

void QuestMapController::scrollToCurrentLevel(double step)
{
    // Drops timers that are no longer active, so repeated calls do not let the list grow.
    std::erase_if(m_pendingScrolls, [](const zf::TimerHandle &timer) { return !timer.isActive(); });
    const zf::TimerHandle timer = zf::Clock::instance().singleShot(std::chrono::milliseconds(scrollDelayMs), this, [this, step] {
        if (!m_scrollView)
            return;
        const std::optional<int> index = getCurrentLevelIndex();
        if (!index)
            return;
        // Index 3 with a step of 120 gives an offset of 360. A step of zero or less falls back to
        // m_scrollStep. The index is looked up when the timer fires, so a reload during the delay
        // is respected.
        const double offset = std::max(0.0, *index * (step > 0 ? step : m_scrollStep));
        emit scrollRequested(*index, offset, scrollDurationMs);
        LogUtils::printLog(kTag, QStringLiteral("滚动到关卡索引: %1, 偏移: %2").arg(*index).arg(offset));
    });
    timers.push_back(timer);
    // The second list lets cancelPendingScroll() stop the scrolls without touching other entries
    // in `timers`.
    m_pendingScrolls.push_back(timer);
}

void QuestMapController::cancelPendingScroll()
{
    for (zf::TimerHandle &timer : m_pendingScrolls)
        timer.cancel();
    m_pendingScrolls.clear();
}

// Raising the flag without scrolling keeps a later _loadLevels() from requesting a scroll, until
// refreshLevels() lowers it.
void QuestMapController::markScrollInitialized()
{
    if (m_isScrollInitialized)
        return;
    m_isScrollInitialized = true;
    emit isScrollInitializedChanged();
}

QVariantMap QuestMapController::mapLayout(bool large, double width, int count) const
{
    // `count` affects only the content height; the other values depend on `large` and `width`.
    const QuestMapLayout layout = QuestMapLayout::of(large, width);
    return {{QStringLiteral("nodeSize"), layout.nodeSize},
            {QStringLiteral("step"), layout.step},
            {QStringLiteral("centerX"), layout.centerX},
            {QStringLiteral("amplitude"), layout.amplitude},
            {QStringLiteral("contentWidth"), layout.contentWidth},
            {QStringLiteral("sidePadding"), layout.sidePadding},
            {QStringLiteral("bottomPadding"), layout.bottomPadding},
            {QStringLiteral("contentHeight"), layout.contentHeight(count)}};
}

QPointF QuestMapController::nodeOrigin(int index, bool large, double width) const
{
    // Derived from the same layout as mapLayout(), so nodes fit the drawn content only when both
    // get the same `large` and `width`.
    return QuestMapLayout::of(large, width).nodeOrigin(index);
}
