/*
 * Keeps the login flag in step with the session token in UserManager and runs the feature modules'
 * steps around sign-in and sign-out. login stores the token, raises the flag, starts the key
 * refreshes without waiting for them and schedules the settings reload. signOut notes the user id,
 * lowers the flag, ends the session and then resets word books, closes settings, clears caches and
 * removes controllers, in that order. The steps come from one shared list, featureSteps(), and are
 * optional per module, so each callback is tested before it is called. Failures are caught close
 * to the step and logged.
 */
#include "auth_service.h"

#include "global/services/user_manager.h"
#include "utils/log_utils.h"

#include "clock.h"
#include "error_text.h"

#include <algorithm>
#include <exception>

namespace {

const QString kTag = QStringLiteral("AuthService");

void log(const QString &message) { LogUtils::printLog(kTag, message); }


struct FeatureStepList
{
    // Filled when the container creates the object, so a newly created list starts with the steps
    // of all modules.
    std::vector<FeatureSteps> steps = FeatureSteps::ofAllModules();
};

// Runs `step` of every module that has one, each on its own: one answering true logs `done`, a
// failure logs `failed` and the error, and the next one runs.
void runEach(const std::vector<FeatureSteps> &list, std::function<bool()> FeatureSteps::*step, const QString &done,
             const QString &failed)
{
    // Walks the caller's list itself, not a copy, so a step must not add or remove entries while
    // it runs.
    for (const FeatureSteps &steps : list) {
        // Calling an empty std::function would throw and be logged as a failure of a module that
        // has no such step.
        if (!(steps.*step))
            continue;
        try {
            if ((steps.*step)())
                log(done);
        } catch (...) {
            log(failed + zf::errorText(std::current_exception()));
        }
    }
}

} // namespace

AuthService::AuthService(QObject *parent) : QObject(parent)
{
    // Forwards the observable's change signal to the NOTIFY signal of the QML property.
    connect(&isLoggedIn, &zf::ObservableObject::valueChanged, this, &AuthService::isLoggedInChanged);
}

AuthService *AuthService::to() { return zf::Container::instance().find<AuthService>(); }

std::vector<FeatureSteps> &AuthService::featureSteps() { return zf::Container::instance().service<FeatureStepList>().steps; }

void AuthService::onInit()
{
    zf::Lifecycle::onInit();
    _initializeLoginStateSync();
}

void AuthService::_initializeLoginStateSync()
{
    // Kept only for the log line, which shows the change, such as from false to true.
    const bool previous = isLoggedIn.value();
    try {
        // Any non-empty token counts as logged in; the backend is not asked here.
        const bool present = !UserManager::_instance().getSessionToken().isEmpty();
        isLoggedIn.setValue(present);
        log(QStringLiteral("登录状态初始化: token=") + (present ? QStringLiteral("存在") : QStringLiteral("不存在"))
            + QStringLiteral(", 状态变化: ") + LogUtils::boolText(previous) + QStringLiteral(" -> ")
            + LogUtils::boolText(present));
    } catch (...) {
        log(QStringLiteral("初始化登录状态失败: ") + zf::errorText(std::current_exception()));
        // Without a readable token the state falls back to logged out.
        isLoggedIn.setValue(false);
    }
}

void AuthService::login(const QString &sessionToken)
{
    // The token first: the flag's listeners load the new user's data at once, and those requests
    // must carry the session they are for (without it the backend ends the session again).
    UserManager::_instance().setSessionToken(sessionToken);
    isLoggedIn.setValue(true);
    _refreshStatesAfterLogin();
}

void AuthService::_refreshStatesAfterLogin()
{
    try {
        log(QStringLiteral("用户登录成功，开始刷新相关状态"));
        // Not awaited: a QCoro task starts at once, runs up to its first suspension inside this
        // call and carries on after the task object is destroyed. The coroutine is static, so it
        // does not depend on this service staying alive.
        auto keyRefreshes = _awaitKeyRefreshes();
        Q_UNUSED(keyRefreshes)
        zf::Clock::instance().singleShot(studySettingsDelay, this, [] { _refreshStudySettings(); });
        log(QStringLiteral("用户登录后状态刷新已启动（后台执行）"));
    } catch (...) {
        log(QStringLiteral("用户登录后状态刷新失败: ") + zf::errorText(std::current_exception()));
    }
}

QCoro::Task<void> AuthService::_awaitKeyRefreshes()
{
    std::exception_ptr failure;
    try {
        // Errors of single refreshes are caught and logged inside this call, so the completion
        // line below says that all were tried, not that all succeeded.
        co_await _refreshVocabularyStateAsync();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        log(QStringLiteral("关键状态刷新失败: ") + zf::errorText(failure));
    else
        log(QStringLiteral("关键状态刷新完成"));
}

QCoro::Task<void> AuthService::_refreshVocabularyStateAsync()
{
    // A copy: the list may change while a refresh is awaited.
    std::vector<std::function<QCoro::Task<bool>()>> refreshes;
    for (const FeatureSteps &steps : featureSteps()) {
        if (steps.refreshAfterSignIn)
            refreshes.push_back(steps.refreshAfterSignIn);
    }
    // One after the other: the next refresh starts only when the previous one has finished or
    // failed. The copied callbacks live in the coroutine's frame and so outlast each await.
    for (const auto &refresh : refreshes) {
        // Declared inside the loop, so one module's error is not reported again for the next.
        std::exception_ptr failure;
        try {
            if (co_await refresh())
                log(QStringLiteral("词书状态已刷新"));
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure)
            log(QStringLiteral("刷新词书状态失败: ") + zf::errorText(failure));
    }
}

void AuthService::_refreshStudySettings()
{
    runEach(featureSteps(), &FeatureSteps::reloadAfterSignIn, QStringLiteral("学习设置已刷新"), QStringLiteral("刷新学习设置失败: "));
}

void AuthService::signOut()
{
    try {
        // The per-user caches are those of the user who is signing out: the id is taken before
        // the session is cleared, after which the user manager answers the installation id.
        const QString signedOutUserId = UserManager::_instance().getUserid();
        isLoggedIn.setValue(false);
        UserManager::_instance().signOut();
        _clearVocabularyState();
        _clearOtherStates(signedOutUserId);
        log(QStringLiteral("用户登出，所有状态已清理"));
    } catch (...) {
        // Needed again because reading the user id can throw before the flag was lowered above.
        // The clearing helpers catch their own errors.
        isLoggedIn.setValue(false);
        LogUtils::printErrorStack(QStringLiteral("退出登录时发生错误: ") + zf::errorText(std::current_exception()), QString(),
                                  QStringLiteral("AuthService.signOut"));
    }
}

void AuthService::_clearVocabularyState()
{
    runEach(featureSteps(), &FeatureSteps::resetUserData, QStringLiteral("词书状态已清理"), QStringLiteral("清理词书状态失败: "));
}

void AuthService::_clearOtherStates(const QString &signedOutUserId)
{
    // One try covers the whole loop: the first closeSettings that throws ends the method, and
    // neither the caches nor the controllers are cleared after it.
    try {
        for (const FeatureSteps &steps : featureSteps()) {
            if (steps.closeSettings && steps.closeSettings())
                log(QStringLiteral("学习设置控制器已清理"));
        }
    } catch (...) {
        log(QStringLiteral("清理其他状态失败: ") + zf::errorText(std::current_exception()));
        return;
    }
    _clearLeaderboardCache(signedOutUserId);
    _clearUserRelatedControllers();
}

void AuthService::_clearLeaderboardCache(const QString &signedOutUserId)
{
    // Gathers the result over all modules: each failure is logged and the loop goes on, but the
    // success line appears only if none threw.
    bool failed = false;
    for (const FeatureSteps &steps : featureSteps()) {
        if (!steps.clearCaches)
            continue;
        try {
            steps.clearCaches(signedOutUserId);
        } catch (...) {
            failed = true;
            log(QStringLiteral("清理排行榜缓存失败: ") + zf::errorText(std::current_exception()));
        }
    }
    if (!failed)
        log(QStringLiteral("排行榜缓存已清理"));
}

void AuthService::_clearUserRelatedControllers()
{
    try {
        // Every module's removals in one order; a failure skips the ones not yet done.
        std::vector<FeatureSteps::Removal> removals;
        for (const FeatureSteps &steps : featureSteps())
            removals.insert(removals.end(), steps.removeControllers.begin(), steps.removeControllers.end());
        // Ranks order the removals across modules, and the stable sort keeps list order among
        // equals: ranks 2 and 1 from a first module and 1 from a second run as first's 1, second's
        // 1, first's 2.
        std::stable_sort(removals.begin(), removals.end(),
                         [](const FeatureSteps::Removal &a, const FeatureSteps::Removal &b) { return a.rank < b.rank; });
        for (const FeatureSteps::Removal &removal : removals) {
            if (removal.remove)
                removal.remove();
        }
        log(QStringLiteral("用户相关控制器已清理"));
    } catch (...) {
        log(QStringLiteral("清理用户相关控制器失败: ") + zf::errorText(std::current_exception()));
    }
}
