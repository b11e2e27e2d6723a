#include "vocabulary_controller.h"

#include "base/next_frame.h"
#include "learning_record_views.h"
#include "widgets/vocabulary_page_rules.h"
#include "learning_session_target.h"

#include "base/controller/current_error.h"
#include "base/controller/custom_wordbook_changes.h"

#include "config/app_routes.h"
#include "global/services/auth_service.h"
#include "global/services/learning_goal_service.h"
#include "base/sp_service.h"
#include "global/services/user_manager.h"
#include "utils/api_throttle_utils.h"
#include "utils/log_utils.h"
#include "base/network_utils.h"
#include "utils/toast_utils.h"

#include "clock.h"
#include "container.h"
#include "router.h"

#include <QPointer>
#include <QQuickWindow>

#include <exception>

namespace {
const QString kTag = QStringLiteral("VocabularyController");

void log(const QString &message) { LogUtils::printLog(kTag, message); }
void logStack(const QString &message, const QString &secTag = QStringLiteral("try-catch"))
{
    LogUtils::printErrorStack(message, QString(), secTag);
}
using zf::now;

// The user message for the failure being handled.
QString currentNetworkMessage()
{
    try {
        throw;
    } catch (const std::exception &error) {
        return NetworkUtils::getNetworkErrorMessage(error);
    } catch (...) {
        return NetworkUtils::getNetworkErrorMessage(currentErrorText());
    }
}

QString bookIdOf(const LearningRecordBean &record)
{
    return record.wordbook ? record.wordbook->wordbookId.value_or(QString()) : QString();
}

QDateTime parseDateTime(const std::optional<QString> &text)
{
    if (!text)
        return {};
    QDateTime parsed = QDateTime::fromString(*text, Qt::ISODateWithMs);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(*text, Qt::ISODate);
    return parsed;
}

using RecordsResponse = HttpResponse<ApiResponse<QList<LearningRecordBean>>>;
} // namespace

std::function<std::optional<bool>()> &VocabularyController::defaultPreviewPageSetting()
{
    static std::function<std::optional<bool>()> setting;
    return setting;
}

VocabularyController::VocabularyController(QObject *parent) : BaseController(parent)
{
    previewPageSetting = defaultPreviewPageSetting();
    // The preview page reads the words from prefetchedWords() itself.
    showPreviewPage = [](const QList<TodayWordDto> &words) {
        zf::Router::instance().to(Routes::dailyLearningPreview,
                                  QVariantMap{{QStringLiteral("wordCount"), int(words.size())}});
    };
    afterNextFrame = [](std::function<void()> step) {
        QQuickWindow *window = NextFrame::shownWindow();
        if (!window) {
            zf::Clock::instance().singleShot(std::chrono::milliseconds(0), std::move(step));
            return;
        }
        NextFrame::after(window, nullptr, std::move(step));
    };
}

VocabularyController::~VocabularyController() = default;

bool VocabularyController::isLoggedIn() const
{
    auto *auth = zf::Container::instance().tryFind<AuthService>();
    return auth && auth->isLoggedInValue();
}

// ---- lifecycle

void VocabularyController::onInit()
{
    BaseController::onInit();
    if (auto *auth = zf::Container::instance().tryFind<AuthService>()) {
        workers.add(zf::ever<bool>(auth->isLoggedIn.bindable(), [this](const bool &loggedIn) {
            emit isLoggedInChanged();
            if (loggedIn)
                _loadInitialData();
            else
                resetForUserSwitch();
        }));
    }
}

void VocabularyController::onReady()
{
    BaseController::onReady();
    // A visitor has no records to load: asking would end a session that does not exist and send
    // them to the sign-in page. The login worker loads once someone signs in.
    if (!isLoggedIn()) {
        _listenToCustomWordbookEvents();
        return;
    }
    if (m_recordsCache.contains(m_currentMode) && _isCacheValid(m_currentMode)) {
        log(QStringLiteral("使用预加载数据，跳过重新加载"));
        _loadFromCache(m_currentMode);
    } else {
        _loadInitialData();
    }
    _listenToCustomWordbookEvents();
}

void VocabularyController::onClose()
{
    m_pendingSession.reset();
    BaseController::onClose();
}

// ---- loading

QCoro::Task<VocabularyController::RecordsReply> VocabularyController::_fetchRecords(LearningMode mode)
{
    const QString server = learningModeServerName(mode);
    // The request runs on a copy of the client: it may outlive the controller. Whoever joins it
    // learns from the reply which user it was asked for.
    ApiThrottleUtils::Action<RecordsReply> action = [api = api, server,
                                                     generation = m_userGeneration]() mutable -> QCoro::Task<RecordsReply> {
        return [](VocabularyApi api, QString server, quint64 generation) -> QCoro::Task<RecordsReply> {
            auto request = api.getLearningRecords(server);
            co_return RecordsReply{co_await std::move(request), generation};
        }(api, server, generation);
    };
    return ApiThrottleUtils::deduplicateCall<RecordsReply>(loadKeyPrefix + server, std::move(action));
}

QCoro::Task<void> VocabularyController::_loadUserVocabularyBooks() { return _loadBooks(false); }

// The light load falls back to the mode's cache when the request fails.
QCoro::Task<void> VocabularyController::_loadUserVocabularyBooksWithLightLoading() { return _loadBooks(true); }

QCoro::Task<bool> VocabularyController::_lightLoadStep()
{
    co_await _loadUserVocabularyBooksWithLightLoading();
    co_return true;
}

QCoro::Task<void> VocabularyController::_loadBooks(bool light)
{
    // The mode current when the load runs (for a switch's refresh: not the one that scheduled it).
    const LearningMode mode = m_currentMode;
    const quint64 generation = m_userGeneration;
    _clearNetworkError();
    try {
        auto request = _fetchRecords(mode);
        auto answer = co_await whileAlive(std::move(request));
        if (!answer)
            co_return;
        if (answer->generation != generation && generation == m_userGeneration) {
            // It joined a request of the user before, still on its way: this user's is asked now.
            auto again = _fetchRecords(mode);
            answer = co_await whileAlive(std::move(again));
            if (!answer)
                co_return;
        }
        // The user changed while it was on its way: the reply is not theirs.
        if (generation != m_userGeneration || answer->generation != generation)
            co_return;
        _handleRecordsResponse(mode, answer->response);
    } catch (...) {
        const QString message = currentNetworkMessage();
        log((light ? QStringLiteral("轻量级加载用户词书失败: ") : QStringLiteral("加载用户词书失败: ")) + currentErrorText());
        if (mode == m_currentMode && generation == m_userGeneration) {
            _handleNetworkError(message);
            if (light && m_recordsCache.contains(mode))
                _loadFromCache(mode);
        }
    }
}

bool VocabularyController::_handleRecordsResponse(LearningMode mode, const RecordsResponse &response)
{
    const bool current = mode == m_currentMode;
    if (!response.statusCode) {
        if (current)
            _handleNetworkError(noAnswerMessage);
        return false;
    }
    const auto &envelope = response.data;
    if (!envelope || !envelope->hasCode(2000)) {
        const std::optional<QString> message = envelope ? envelope->message : std::nullopt;
        log(QStringLiteral("获取学习记录失败: ") + (message ? *message : QStringLiteral("未知错误")));
        return false;
    }
    const QList<LearningRecordBean> records = envelope->data.value_or(QList<LearningRecordBean>());
    if (records.isEmpty()) {
        // The mode's older cache and the progress stay.
        if (current) {
            _setRecords({});
            _clearNetworkError();
        }
        return true;
    }
    // A reply is stored under the mode it was asked for, and shown only while that mode is shown.
    m_recordsCache.insert(mode, records);
    m_cacheTimes.insert(mode, now());
    if (current) {
        for (const LearningRecordBean &record : records)
            _updateProgressFromRecord(record);
        emit bookProgressChanged();
        _setRecords(records);
        _clearNetworkError();
    }
    return true;
}

void VocabularyController::_updateProgressFromRecord(const LearningRecordBean &record)
{
    if (!record.wordbook)
        return;
    const int learned = record.learnedWordCount.value_or(0);
    int total = 0;
    if (record.totalCount)
        total = *record.totalCount;
    else if (record.wordbook->wordCount)
        total = int(record.wordbook->wordCount->toInteger());
    const int reviews = record.todayReviewCount.value_or(0);
    const QString id = record.wordbook->wordbookId.value_or(QString());
    if (id.isEmpty())
        return;
    QDateTime lastStudy = parseDateTime(record.updatedAt);
    if (!lastStudy.isValid())
        lastStudy = now();
    m_bookProgress.insert(id, LearningProgress::make(id, learned, total, lastStudy, reviews));
}

void VocabularyController::_handleNetworkError(const QString &message)
{
    const QString shown = message.isEmpty() ? noAnswerMessage : message;
    if (!m_hasNetworkError) {
        m_hasNetworkError = true;
        emit hasNetworkErrorChanged();
    }
    if (m_networkErrorMessage != shown) {
        m_networkErrorMessage = shown;
        emit networkErrorMessageChanged();
    }
}

void VocabularyController::_clearNetworkError()
{
    if (!m_hasNetworkError)
        return;
    m_hasNetworkError = false;
    m_networkErrorMessage.clear();
    emit hasNetworkErrorChanged();
    emit networkErrorMessageChanged();
}

// ---- cache

bool VocabularyController::_isCacheValid(LearningMode mode) const
{
    const auto time = m_cacheTimes.constFind(mode);
    if (time == m_cacheTimes.cend())
        return false;
    const qint64 ageMs = time->msecsTo(now());
    const bool valid = ageMs < std::chrono::duration_cast<std::chrono::milliseconds>(cacheLifetime).count();
    log(QStringLiteral("缓存检查: ") + learningModeLabel(mode) + QStringLiteral(", 时间差: ") +
        QString::number(ageMs / 60000) + QStringLiteral("分钟, 有效: ") +
        (valid ? QStringLiteral("true") : QStringLiteral("false")));
    return valid;
}

void VocabularyController::_loadFromCache(LearningMode mode)
{
    const auto cached = m_recordsCache.constFind(mode);
    if (cached == m_recordsCache.cend()) {
        log(QStringLiteral("缓存数据为空: ") + learningModeLabel(mode));
        _setRecords({});
        return;
    }
    const QList<LearningRecordBean> records = *cached;
    for (const LearningRecordBean &record : records)
        _updateProgressFromRecord(record);
    emit bookProgressChanged();
    _setRecords(records);
    log(QStringLiteral("从缓存加载数据成功: ") + learningModeLabel(mode) + QStringLiteral(", 数据量: ") +
        QString::number(records.size()));
}

void VocabularyController::_clearAllCache()
{
    m_recordsCache.clear();
    m_cacheTimes.clear();
    log(QStringLiteral("已清除所有缓存"));
}

void VocabularyController::_setRecords(QList<LearningRecordBean> records)
{
    m_learningRecords = std::move(records);
    m_booksModel.setRows(VocabularyPageRules::booksOf(learningRecordsView()));
    emit learningRecordsChanged();
}

void VocabularyController::_setDeleting(bool deleting)
{
    if (m_isDeleting == deleting)
        return;
    m_isDeleting = deleting;
    emit isDeletingChanged();
}

void VocabularyController::_setPreviewLoading(bool loading)
{
    if (m_isPreviewLoading == loading)
        return;
    m_isPreviewLoading = loading;
    emit isPreviewLoadingChanged();
}

// ---- operations

QCoro::Task<void> VocabularyController::_loadInitialData()
{
    showLoading(QStringLiteral("加载中..."));
    try {
        auto load = _loadUserVocabularyBooks();
        if (!co_await whileAlive(std::move(load)))
            co_return;
        log(QStringLiteral("初始数据加载完成"));
    } catch (...) {
        logStack(QStringLiteral("加载初始数据失败: ") + currentErrorText());
        ToastUtils::showError(QStringLiteral("加载数据失败，请稍后重试"));
    }
    hideLoading();
}

QCoro::Task<void> VocabularyController::refreshData()
{
    log(QStringLiteral("开始刷新数据"));
    showLoading(QStringLiteral("正在刷新数据..."));
    try {
        _clearAllCache();
        auto load = _loadUserVocabularyBooks();
        if (!co_await whileAlive(std::move(load)))
            co_return;
        log(QStringLiteral("数据刷新完成"));
    } catch (...) {
        logStack(QStringLiteral("刷新数据失败: ") + currentErrorText());
        ToastUtils::showError(QStringLiteral("数据刷新失败，请稍后重试"));
    }
    hideLoading();
}

QCoro::Task<void> VocabularyController::switchLearningMode(LearningMode mode)
{
    const QString label = learningModeLabel(mode);
    if (mode == m_currentMode) {
        log(QStringLiteral("学习模式未变化，跳过切换: ") + label);
        co_return;
    }
    log(QStringLiteral("切换学习模式: ") + label);
    m_currentMode = mode;
    emit currentModeChanged();

    const QString key = switchKeyPrefix + learningModeServerName(mode);
    // The debounced load runs later, outside the controller: it loads only while the controller
    // is there and for the user who switched.
    ApiThrottleUtils::Action<bool> lightLoad = [owner = QPointer<VocabularyController>(this),
                                                generation = m_userGeneration]() -> QCoro::Task<bool> {
        if (!owner || owner->m_userGeneration != generation)
            return []() -> QCoro::Task<bool> { co_return false; }();
        return owner->_lightLoadStep();
    };

    if (m_recordsCache.contains(mode)) {
        const bool fresh = _isCacheValid(mode);
        log(QStringLiteral("立即显示缓存数据: ") + label + QStringLiteral(" (缓存") +
            (fresh ? QStringLiteral("有效") : QStringLiteral("已过期，后台刷新中...")) + QStringLiteral(")"));
        _loadFromCache(mode);
        if (!fresh)
            ApiThrottleUtils::debounceAndDeduplicate<bool>(key, std::move(lightLoad), switchDebounce);
        co_return;
    }

    log(QStringLiteral("无缓存数据，显示加载状态并加载: ") + label);
    // Several uncached switches may wait at once; the flag falls when the last of them ends,
    // whether it loaded or a newer switch superseded it.
    ++m_pendingSwitchLoads;
    showLoading();
    _setRecords({});
    try {
        auto debounced = ApiThrottleUtils::debounceAndDeduplicate<bool>(key, std::move(lightLoad), switchDebounce);
        const auto settled = co_await whileAlive(std::move(debounced));
        if (!settled)
            co_return;
    } catch (...) {
        log(QStringLiteral("切换学习模式加载失败: ") + currentErrorText());
    }
    if (--m_pendingSwitchLoads == 0)
        hideLoading();
}

std::optional<LearningProgress> VocabularyController::getBookProgress(const QString &wordbookId) const
{
    const auto found = m_bookProgress.constFind(wordbookId);
    if (found == m_bookProgress.cend())
        return std::nullopt;
    return *found;
}

QCoro::Task<void> VocabularyController::updateSingleBookProgress(QString wordbookId)
{
    const LearningMode mode = m_currentMode;
    const quint64 generation = m_userGeneration;
    try {
        auto request = api.getSingleLearningRecord(learningModeServerName(mode), wordbookId);
        auto answer = co_await whileAlive(std::move(request));
        if (!answer || generation != m_userGeneration)
            co_return;
        const auto &response = *answer;
        if (!response.data || !response.data->hasCode(2000) || !response.data->data)
            co_return;
        const LearningRecordBean &record = *response.data->data;
        const auto replaceIn = [&](QList<LearningRecordBean> &list) {
            for (LearningRecordBean &entry : list) {
                if (bookIdOf(entry) == wordbookId) {
                    entry = record;
                    return true;
                }
            }
            return false;
        };
        // The record is of the mode asked for; the list shown changes only while that mode is shown.
        if (mode == m_currentMode) {
            _updateProgressFromRecord(record);
            // The tab's cards read the shown list's rows: they are made again from it.
            if (replaceIn(m_learningRecords))
                _setRecords(m_learningRecords);
        }
        if (auto cached = m_recordsCache.find(mode); cached != m_recordsCache.end())
            replaceIn(*cached);
        // The session may have saved under another mode than the one shown; those modes' lists
        // are shown again from the cache, but asked again, not taken as fresh.
        for (auto time = m_cacheTimes.begin(); time != m_cacheTimes.end();)
            time = time.key() == mode ? std::next(time) : m_cacheTimes.erase(time);
        emit bookProgressChanged();
    } catch (...) {
        logStack(QStringLiteral("更新单个词书进度失败: ") + currentErrorText(),
                     QStringLiteral("VocabularyController.updateSingleBookProgress"));
    }
}

QCoro::Task<bool> VocabularyController::removeVocabularyBook(QString wordbookId)
{
    if (m_isDeleting)
        co_return false;
    _setDeleting(true);
    bool removed = false;
    const quint64 generation = m_userGeneration;
    try {
        auto request = api.deleteWordbook(wordbookId);
        auto answer = co_await whileAlive(std::move(request));
        if (!answer)
            co_return false;
        const auto &response = *answer;
        if (response.data && response.data->hasCode(2000) && generation != m_userGeneration) {
            // The user changed meanwhile: the list shown is no longer the one the book was in.
            ToastUtils::showSuccess(QStringLiteral("词书删除成功"));
            removed = true;
        } else if (response.data && response.data->hasCode(2000)) {
            QList<LearningRecordBean> kept;
            for (const LearningRecordBean &record : std::as_const(m_learningRecords))
                if (bookIdOf(record) != wordbookId)
                    kept.append(record);
            _setRecords(kept);
            _clearAllCache();
            auto reload = _loadUserVocabularyBooks();
            if (!co_await whileAlive(std::move(reload)))
                co_return false;
            ToastUtils::showSuccess(QStringLiteral("词书删除成功"));
            removed = true;
        } else {
            const std::optional<QString> message = response.data ? response.data->message : std::nullopt;
            ToastUtils::showError(message && !message->isEmpty() ? *message : QStringLiteral("删除失败"));
        }
    } catch (...) {
        logStack(QStringLiteral("删除词书失败: ") + currentErrorText());
        ToastUtils::showError(QStringLiteral("删除失败，请稍后重试"));
    }
    _setDeleting(false);
    co_return removed;
}

void VocabularyController::resetForUserSwitch()
{
    try {
        log(QStringLiteral("用户切换，开始重置状态"));
        ++m_userGeneration;
        _clearAllCache();
        _setRecords({});
        m_bookProgress.clear();
        emit bookProgressChanged();
        _setDeleting(false);
        _setPreviewLoading(false);
        log(QStringLiteral("用户切换状态重置完成"));
    } catch (...) {
        log(QStringLiteral("用户切换状态重置失败: ") + currentErrorText());
    }
}

void VocabularyController::_listenToCustomWordbookEvents()
{
    try {
        QPointer<VocabularyController> self(this);
        afterNextFrame([self] {
            if (!self)
                return;
            auto worker = CustomWordbookChanges::listen([self](bool raised) {
                if (!self || !raised)
                    return false;
                log(QStringLiteral("收到自定义词书变化事件，刷新数据"));
                self->refreshData();
                return true;
            });
            if (!worker) {
                log(QStringLiteral("custom_wordbook_changed 事件未注册，跳过监听"));
                return;
            }
            self->workers.add(std::move(*worker));
        });
    } catch (...) {
        log(QStringLiteral("设置自定义词书变化事件监听失败: ") + currentErrorText());
    }
}

// ---- session launch and preview

QCoro::Task<void> VocabularyController::startTraditionalLearning(QString bookId, bool isReviewMode)
{
    log(QStringLiteral("开始传统学习: ") + bookId + QStringLiteral(", 复习模式: ") + QVariant(isReviewMode).toString());
    SessionTarget target{SessionTarget::traditional, bookId, isReviewMode, false};
    if (_isAlreadyOnLearningPage(target))
        co_return;
    auto navigation = _navigateWithPreview(target);
    co_await navigation;
}

QCoro::Task<void> VocabularyController::startFlashcardLearning(QString bookId, bool isReviewMode, bool isSentenceMode)
{
    log(QStringLiteral("开始") + (isSentenceMode ? QStringLiteral("句子") : QStringLiteral("单词")) +
        QStringLiteral("闪卡学习: ") + bookId + QStringLiteral(", 复习模式: ") + QVariant(isReviewMode).toString());
    SessionTarget target{SessionTarget::flashcard, bookId, isReviewMode, isSentenceMode};
    if (!_isAlreadyOnLearningPage(target))
        _openSession(target);
    co_return;
}

QCoro::Task<void> VocabularyController::startProgressiveLearning(QString bookId, bool isReviewMode)
{
    log(QStringLiteral("开始渐进式学习: ") + bookId + QStringLiteral(", 复习模式: ") + QVariant(isReviewMode).toString());
    SessionTarget target{SessionTarget::progressive, bookId, isReviewMode, false};
    if (_isAlreadyOnLearningPage(target))
        co_return;
    auto navigation = _navigateWithPreview(target);
    co_await navigation;
}

bool VocabularyController::_isAlreadyOnLearningPage(const SessionTarget &target) const
{
    if (zf::Router::instance().currentRoute() != target.location())
        return false;
    if (!sessionMatches ||
        !sessionMatches(int(target.kind), target.bookId, target.isReviewMode, target.isSentenceMode))
        return false;
    log(QStringLiteral("已经在学习页面，且是同一个词书和模式，无需重新加载"));
    return true;
}

void VocabularyController::_openSession(const SessionTarget &target)
{
    zf::Router::instance().to(target.location(), target.arguments());
}

QCoro::Task<void> VocabularyController::_navigateWithPreview(SessionTarget target)
{
    m_prefetchedWords.reset();
    auto check = _checkAndShowPreview(target);
    const bool shown = co_await check;
    // Opening the session touches nothing of the controller: it opens also when the tab has gone meanwhile.
    if (!shown)
        zf::Router::instance().to(target.location(), target.arguments());
}

QCoro::Task<bool> VocabularyController::_checkAndShowPreview(SessionTarget target)
{
    if (previewPageSetting) {
        const std::optional<bool> enabled = previewPageSetting();
        if (enabled && !*enabled) {
            log(QStringLiteral("用户已关闭学习前单词预览功能，直接开始学习"));
            m_prefetchedWords.reset();
            co_return false;
        }
    }
    // The preview opens only over the page it was asked from: a learner who opened another page
    // meanwhile, or went back, stays where they went, and no session opens either.
    const QPointer<zf::RouteContext> askedFrom = zf::Router::instance().current();
    try {
        showLoading();
        _setPreviewLoading(true);
        const int goal = LearningGoalService::getDailyGoal();
        log(QStringLiteral("预览页面：根据用户设置的每日目标 ") + QString::number(goal) + QStringLiteral(" 获取单词"));
        auto request = api.getLearningWords(goal, learningModeServerName(target.mode()), _getRandomModeSetting(),
                                            target.isReviewMode, target.bookId);
        auto answer = co_await whileAlive(std::move(request));
        if (!answer)
            co_return false;
        if (askedFrom != zf::Router::instance().current()) {
            log(QStringLiteral("预览单词返回时页面已离开，不再打开"));
            m_prefetchedWords.reset();
            hideLoading();
            _setPreviewLoading(false);
            co_return true;
        }
        const auto &response = *answer;
        QList<LearningWordData> words;
        if (response.data && response.data->data)
            words = response.data->data->words;
        if (words.isEmpty()) {
            m_prefetchedWords.reset();
            hideLoading();
            _setPreviewLoading(false);
            co_return false;
        }
        m_prefetchedWords = words;
        QList<TodayWordDto> preview;
        preview.reserve(words.size());
        for (const LearningWordData &word : std::as_const(words))
            preview.append(TodayWordDto::fromLearningWord(word));
        m_pendingSession = std::make_unique<SessionTarget>(target);
        showPreviewPage(preview);
        QPointer<VocabularyController> self(this);
        afterNextFrame([self] {
            if (!self)
                return;
            self->hideLoading();
            self->_setPreviewLoading(false);
        });
        co_return true;
    } catch (...) {
        hideLoading();
        _setPreviewLoading(false);
        m_prefetchedWords.reset();
        log(QStringLiteral("获取预览单词失败: ") + currentErrorText());
        co_return false;
    }
}

bool VocabularyController::_getRandomModeSetting() const
{
    try {
        auto *sp = zf::Container::instance().tryFind<SpService>();
        if (!sp)
            return false;
        return sp->getBool(UserManager::_instance().getUserid() + randomModeKey, false);
    } catch (...) {
        return false;
    }
}

std::optional<QList<LearningWordData>> VocabularyController::consumePrefetchedWords()
{
    std::optional<QList<LearningWordData>> words = std::move(m_prefetchedWords);
    m_prefetchedWords.reset();
    return words;
}

void VocabularyController::startFromPreview()
{
    if (!m_pendingSession)
        return;
    const SessionTarget target = *m_pendingSession;
    m_pendingSession.reset();
    auto &router = zf::Router::instance();
    if (router.current() && router.current()->name() == Routes::dailyLearningPreview)
        router.back();
    _openSession(target);
}

// ---- QML

void VocabularyController::switchLearningModeAt(int modeIndex)
{
    if (const auto mode = learningModeAt(modeIndex))
        switchLearningMode(*mode);
}

void VocabularyController::refresh()
{
    if (!isLoading())
        refreshData();
}

QVariant VocabularyController::bookProgressOf(const QString &wordbookId) const
{
    const auto progress = getBookProgress(wordbookId);
    return progress ? QVariant(progressView(*progress)) : QVariant::fromValue(nullptr);
}

void VocabularyController::removeBook(const QString &wordbookId)
{
    launch(
        removeVocabularyBook(wordbookId),
        [this, wordbookId](bool removed) { emit bookRemovalFinished(wordbookId, removed); },
        QStringLiteral("删除词书失败: "));
}

void VocabularyController::startTraditional(const QString &bookId, bool isReviewMode)
{
    startTraditionalLearning(bookId, isReviewMode);
}

void VocabularyController::startFlashcard(const QString &bookId, bool isReviewMode, bool isSentenceMode)
{
    startFlashcardLearning(bookId, isReviewMode, isSentenceMode);
}

void VocabularyController::startProgressive(const QString &bookId, bool isReviewMode)
{
    startProgressiveLearning(bookId, isReviewMode);
}

QVariantList VocabularyController::learningRecordsView() const { return LearningRecordViews::records(m_learningRecords); }

QVariantMap VocabularyController::bookProgressView() const { return LearningRecordViews::progressById(m_bookProgress); }

QVariantMap VocabularyController::recordView(const LearningRecordBean &record) { return LearningRecordViews::record(record); }

QVariantMap VocabularyController::progressView(const LearningProgress &progress)
{
    return LearningRecordViews::progress(progress);
}
