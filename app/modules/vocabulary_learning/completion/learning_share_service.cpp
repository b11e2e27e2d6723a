/*
 * Shares a session's result as a poster and reports failures as a notice. shareAchievement() logs
 * and catches, sharePoster() admits one share at a time and picks the replacement function or the
 * real service, and a failure reaches QML as a signal of the notices singleton. The running flag
 * and the replacement are shared by the whole process and have no lock, so calls belong on one
 * thread.
 */
#include "learning_share_service.h"

#include "modules/share/share_poster_service.h"
#include "utils/log_utils.h"

#include "error_text.h"

#include <QJSEngine>
#include <QScopeGuard>

namespace {

LearningShareService::PosterShare &posterShare()
{
    static LearningShareService::PosterShare share;
    return share;
}

bool &posterShareRunning()
{
    static bool running = false;
    return running;
}

} // namespace

bool LearningShareService::isSharing() { return posterShareRunning(); }

QCoro::Task<void> LearningShareService::sharePoster(int correctCount, bool isReview, QString title, int totalCount,
                                                    double accuracy)
{
    // One poster at a time: a tap again while one is made (the avatar and the code loading, the
    // poster drawn) or offered in the share dialog starts no second one.
    if (posterShareRunning())
        co_return;
    posterShareRunning() = true;
    // Clears the flag on return and on an exception alike. It is created after the check above, so
    // a refused call cannot clear the flag of the share still running.
    const auto done = qScopeGuard([] { posterShareRunning() = false; });
    if (posterShare()) {
        auto shared = posterShare()(correctCount, isReview, title, totalCount, accuracy);
        co_await shared;
        co_return;
    }
    auto shared = SharePosterService::shareLearningPoster(correctCount, isReview, title, totalCount, accuracy);
    co_await shared;
}

LearningShareNotices &LearningShareNotices::instance()
{
    static LearningShareNotices notices;
    return notices;
}

LearningShareNotices *LearningShareNotices::create(QQmlEngine *, QJSEngine *)
{
    LearningShareNotices *notices = &instance();
    // The object is a static of instance(), so the QML engine must not delete it when it shuts
    // down.
    QJSEngine::setObjectOwnership(notices, QJSEngine::CppOwnership);
    return notices;
}

void LearningShareService::setPosterShareForTesting(PosterShare share) { posterShare() = std::move(share); }

// The record is taken by value because the coroutine may outlive the caller's copy while it waits.
QCoro::Task<void> LearningShareService::shareAchievement(LearningCompletionData data)
{
    // Checked here as well as in sharePoster(), so a repeated tap does not log a start and a
    // completion for a share that did nothing.
    if (isSharing())
        co_return;
    try {
        LogUtils::printLog(tag, QStringLiteral("开始分享学习成就海报"));
        auto shared = sharePoster(data.correctCount, data.isReview, data.title, data.totalCount, data.accuracy);
        co_await shared;
        LogUtils::printLog(tag, QStringLiteral("学习成就海报分享完成"));
    } catch (...) {
        LogUtils::printLog(tag, QStringLiteral("分享异常: ") + zf::errorText(std::current_exception()));
        _showShareError();
    }
}

void LearningShareService::_showShareError()
{
    emit LearningShareNotices::instance().shareFailed(failureTitle, failureMessage, failureDurationMs);
}
