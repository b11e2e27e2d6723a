#include "word_pronunciation_controller.h"

#include "config/app_routes.h"
#include "global/services/auth_service.h"
#include "speech/tts_audio_player.h"
#include "global/services/user_manager.h"
#include "base/app_utils.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "container.h"
#include "router.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include <stdexcept>

using namespace std::chrono_literals;

namespace {

void log(const QString &message, LogLevel level = LogLevel::debug)
{
    LogUtils::printLog(WordPronunciationController::tag, message, QString(), level);
}

void logFailure(const std::exception &error, const QString &operation)
{
    LogUtils::printErrorStack(error, QString(), operation);
    LogUtils::printLog(WordPronunciationController::tag, operation + QStringLiteral(" 失败: ") + QString::fromUtf8(error.what()),
                       operation, LogLevel::error);
}

bool envelopeOk(const auto &reply, bool needStatus200)
{
    if (needStatus200 && reply.statusCode != 200)
        return false;
    return reply.data && reply.data->code && *reply.data->code == 2000;
}

// The recordings a further page must not repeat: those listed when it is asked for.
QSet<qint64> listedIds(const ListPageRequest &request, const QList<WordPronunciationModel> &listed)
{
    QSet<qint64> ids;
    if (request.page > 1)
        for (const auto &model : listed)
            if (model.id)
                ids.insert(*model.id);
    return ids;
}

QString messageOf(const auto &reply)
{
    if (reply.data && reply.data->message && !reply.data->message->isEmpty())
        return *reply.data->message;
    return reply.statusMessage;
}

} // namespace

WordPronunciationController::WordPronunciationController(std::unique_ptr<PronunciationRecorder> recorder,
                                                         std::shared_ptr<MicrophonePermission> permission,
                                                         WordPronunciationApi *api)
    : m_api(api ? *api : WordPronunciationApi::_instance())
    , m_recorder(recorder ? std::move(recorder) : std::make_unique<QtPronunciationRecorder>())
    , m_permission(permission ? std::move(permission) : std::make_shared<DesktopMicrophonePermission>())
    , m_all([this](ListPageRequest request) { return _loadPage(this, Which::all, m_currentWordId.value_or(QString()),
                                                               m_api.getWordPronunciations(m_currentWordId.value_or(QString()), request.page),
                                                               request.page, listedIds(request, m_all.items())); },
            ListRoles<WordPronunciationModel>{{"item", [](const WordPronunciationModel &model) { return QVariant(itemOf(model)); }}},
            WordPronunciationApi::pageSize)
    , m_my([this](ListPageRequest request) { return _loadPage(this, Which::my, m_currentWordId.value_or(QString()),
                                                              m_api.getMyPronunciations(m_currentWordId.value_or(QString()), request.page),
                                                              request.page, listedIds(request, m_my.items())); },
           ListRoles<WordPronunciationModel>{{"item", [](const WordPronunciationModel &model) { return QVariant(itemOf(model)); }}},
           WordPronunciationApi::pageSize)
{
    // The tab pages on its own rule (at its last row); the lists' state is the controller's.
    for (const Which which : {Which::all, Which::my}) {
        Model &model = _model(which);
        model.setViewFetches(false);
        const auto listChanged = which == Which::all ? &WordPronunciationController::allPronunciationsChanged
                                                     : &WordPronunciationController::myPronunciationsChanged;
        const auto moreChanged = which == Which::all ? &WordPronunciationController::hasMoreAllChanged
                                                     : &WordPronunciationController::hasMoreMyChanged;
        connect(&model, &PagedListModelBase::countChanged, this, listChanged);
        connect(&model, &QAbstractItemModel::modelReset, this, listChanged);
        connect(&model, &PagedListModelBase::stateChanged, this, [this, moreChanged] {
            emit(this->*moreChanged)();
            emit isLoadingMoreChanged();
            emit isLoadingListChanged();
        });
        connect(&model, &QAbstractItemModel::rowsRemoved, this, [this, which] { _rememberRows(which); });
        connect(&model, &PagedListModelBase::pageLoaded, this, [this, which](int page) {
            if (page > 1)
                _rememberRows(which);
        });
    }
}

WordPronunciationController::~WordPronunciationController()
{
    m_recordingTimer.cancel();
    m_endWatch.cancel();
}

TtsAudioPlayer *WordPronunciationController::_player() const
{
    return zf::Container::instance().tryFind<TtsAudioPlayer>();
}

bool WordPronunciationController::_playerPlaying() const
{
    auto *player = _player();
    return player && player->isPlaying.value();
}

bool WordPronunciationController::isLoggedIn() const
{
    auto *auth = zf::Container::instance().tryFind<AuthService>();
    return auth && auth->isLoggedInValue();
}

void WordPronunciationController::onInit()
{
    BaseController::onInit();
    if (auto *auth = zf::Container::instance().tryFind<AuthService>())
        workers.add(zf::ever<bool>(auth->isLoggedIn.bindable(), [this](const bool &) { emit loggedInChanged(); }));
    if (auto *player = _player()) {
        workers.add(zf::ever<TtsState>(player->ttsState.bindable(), [this](const TtsState &state) {
            if (state != TtsState::playing && m_playingId)
                _setPlayingId(std::nullopt);
        }));
        workers.add(zf::ever<bool>(player->isPlaying.bindable(), [this](const bool &playing) {
            if (playing || !m_playingId)
                return;
            timers.push_back(zf::Clock::instance().singleShot(100ms, this, [this] {
                if (!_playerPlaying())
                    _setPlayingId(std::nullopt);
            }));
        }));
    }
}

void WordPronunciationController::onClose()
{
    m_closed = true;
    m_recordingTimer.cancel();
    m_endWatch.cancel();
    // A recording that still runs is stopped and its file removed: nothing is left behind.
    if (m_isRecording) {
        m_isRecording = false;
        if (m_recorder)
            m_recorder->dispose();
        if (m_recordingPath)
            _deleteFile(*m_recordingPath);
        m_recordingPath.reset();
    }
    if (m_recorder)
        m_recorder->dispose();
    BaseController::onClose();
}

// ---- state setters

void WordPronunciationController::_setPlayingId(std::optional<qint64> id)
{
    if (m_playingId == id)
        return;
    m_playingId = id;
    emit playingIdChanged();
}

void WordPronunciationController::_setRecording(bool value)
{
    if (m_isRecording == value)
        return;
    m_isRecording = value;
    emit isRecordingChanged();
}

void WordPronunciationController::_setRecordingSeconds(int seconds)
{
    if (m_recordingSeconds == seconds)
        return;
    m_recordingSeconds = seconds;
    emit recordingDurationChanged();
}

void WordPronunciationController::_setUploading(bool value)
{
    if (m_isUploading == value)
        return;
    m_isUploading = value;
    emit isUploadingChanged();
}

void WordPronunciationController::_setUploadProgress(double value)
{
    if (qFuzzyCompare(m_uploadProgress + 1, value + 1))
        return;
    m_uploadProgress = value;
    emit uploadProgressChanged();
}

// ---- view helpers

QString WordPronunciationController::countText(qsizetype count)
{
    if (count <= 0)
        return QString();
    return count >= 100 ? QStringLiteral("99+") : QString::number(count);
}

QString WordPronunciationController::durationText(int seconds)
{
    const int whole = std::max(0, seconds);
    return QStringLiteral("%1:%2").arg(whole / 60, 2, 10, QLatin1Char('0')).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

QString WordPronunciationController::recordingFileName(qint64 epochMs)
{
    return QStringLiteral("pronunciation_%1.m4a").arg(epochMs);
}

QVariantMap WordPronunciationController::itemOf(const WordPronunciationModel &model)
{
    return QVariantMap{
        {QStringLiteral("id"), model.id ? QVariant(*model.id) : QVariant()},
        {QStringLiteral("displayName"), model.displayName()},
        {QStringLiteral("avatar"), model.avatar.value_or(QString())},
        {QStringLiteral("userId"), model.userId.value_or(QString())},
        {QStringLiteral("durationText"), QString::number(model.duration.value_or(0)) + u'"'},
        {QStringLiteral("isMine"), model.isMine.value_or(false)},
        {QStringLiteral("uploadTimeText"),
         model.uploadTime ? model.uploadTime->toLocalTime().toString(QStringLiteral("MM-dd HH:mm")) : QString()},
    };
}

// ---- loading

void WordPronunciationController::initForView(const QString &wordId) { initWordPronunciations(wordId); }

QCoro::Task<void> WordPronunciationController::initWordPronunciations(QString wordId)
{
    if (wordId.isEmpty()) {
        log(QStringLiteral("错误: wordId 为空，无法初始化"), LogLevel::error);
        co_return;
    }
    static const QRegularExpression hex24(QStringLiteral("^[0-9a-fA-F]{24}$"));
    if (!hex24.match(wordId).hasMatch())
        log(QStringLiteral("警告: wordId 格式可能不正确: ") + wordId + QStringLiteral(" (应该是 24 位十六进制字符串)"),
            LogLevel::warn);
    if (wordId == m_initializedWordId && m_allLoaded && m_myLoaded) {
        log(QStringLiteral("数据已加载，跳过重复加载"));
        co_return;
    }
    if (m_isInitializing && wordId == m_initializedWordId) {
        log(QStringLiteral("正在初始化中，跳过重复调用"));
        co_return;
    }
    m_isInitializing = true;
    if (wordId != m_initializedWordId) {
        m_allLoaded = false;
        m_myLoaded = false;
    }
    m_currentWordId = wordId;
    m_initializedWordId = wordId;
    QPointer<WordPronunciationController> self(this);
    auto all = loadAllPronunciations();
    auto my = loadMyPronunciations();
    co_await all;
    if (!self)
        co_return;
    co_await my;
    if (!self)
        co_return;
    m_isInitializing = false;
}

void WordPronunciationController::switchTab(int index)
{
    if (m_currentTab != index) {
        m_currentTab = index;
        emit currentTabChanged();
    }
    if (index == 0 && !m_allLoaded)
        loadAllPronunciations();
    else if (index == 1 && !m_myLoaded)
        loadMyPronunciations();
}

QCoro::Task<void> WordPronunciationController::loadAllPronunciations(bool loadMore)
{
    auto load = _load(Which::all, loadMore);
    co_await load;
}

QCoro::Task<void> WordPronunciationController::loadMyPronunciations(bool loadMore)
{
    auto load = _load(Which::my, loadMore);
    co_await load;
}

void WordPronunciationController::loadMoreAllPronunciations()
{
    if (!isLoadingMore() && hasMoreAll())
        loadAllPronunciations(true);
}

void WordPronunciationController::loadMoreMyPronunciations()
{
    if (!isLoadingMore() && hasMoreMy())
        loadMyPronunciations(true);
}

QCoro::Task<void> WordPronunciationController::_load(Which which, bool loadMore)
{
    const bool all = which == Which::all;
    const QString name = all ? QStringLiteral("loadAllPronunciations") : QStringLiteral("loadMyPronunciations");
    Model &model = _model(which);
    if (!m_currentWordId) {
        log(name + QStringLiteral(": 没有当前单词，跳过加载"));
        co_return;
    }
    if (!all && !isLoggedIn()) {
        model.restore({}, 1, false);
        co_return;
    }
    if (loadMore && (!model.hasMore() || isLoadingMore()))
        co_return;
    const QString wordId = *m_currentWordId;
    const QString key = (all ? QStringLiteral("all_") : QStringLiteral("my_")) + wordId;
    const auto &cache = all ? m_allCache : m_myCache;
    if (!loadMore) {
        const auto time = m_cacheTimes.constFind(key);
        const auto cached = cache.constFind(wordId);
        if (time != m_cacheTimes.constEnd() && cached != cache.constEnd()
            && time->msecsTo(zf::Clock::instance().now()) < std::chrono::milliseconds(cacheLifetime).count()) {
            model.restore(cached->items, cached->pages, cached->hasMore);
            (all ? m_allLoaded : m_myLoaded) = true;
            log(name + QStringLiteral(": 使用缓存 ") + wordId);
            co_return;
        }
    }
    if (loadMore)
        model.loadMore();
    else
        model.reload();
    auto loaded = model.settled();
    co_await loaded;
}

QCoro::Task<ListPage<WordPronunciationModel>> WordPronunciationController::_loadPage(
    WordPronunciationController *owner, Which which, QString wordId, QCoro::Task<WordPronunciationApi::ListReply> call,
    int page, QSet<qint64> listed)
{
    const bool all = which == Which::all;
    const bool first = page == 1;
    const QString name = all ? QStringLiteral("loadAllPronunciations") : QStringLiteral("loadMyPronunciations");
    ListPage<WordPronunciationModel> answer;
    try {
        const WordPronunciationApi::ListReply reply = co_await call;
        if (!(envelopeOk(reply, !all) && reply.data->data)) {
            const QString message = messageOf(reply);
            answer.answered = [name, message] { log(name + QStringLiteral(": 加载失败 ") + message, LogLevel::warn); };
            // A first page empties the list; after a further one there are no endless retries
            // from the footer: paging resumes with a refresh.
            answer.unchanged = !first;
            answer.endsPaging = true;
            co_return answer;
        }
        List received = reply.data->data->pronunciations;
        const UserInfoBean user = UserManager::_instance().userInfo.value();
        const std::optional<QString> userName = user.nickname ? user.nickname : user.email;
        for (auto &model : received) {
            if (all) {
                if (user.userId && model.userId == user.userId && (!model.nickname || !model.username))
                    model = model.copyWith(user.avatar, user.nickname, userName);
            } else {
                model = model.copyWith(user.avatar, user.nickname, userName, true);
            }
        }
        if (!first)
            received.removeIf([&listed](const WordPronunciationModel &model) { return model.id && listed.contains(*model.id); });
        if (!first && received.isEmpty()) {
            answer.unchanged = true;
            answer.endsPaging = true;
            answer.answered = [owner, which] { (which == Which::all ? owner->m_allLoaded : owner->m_myLoaded) = true; };
            co_return answer;
        }
        answer.hasMore = received.size() >= WordPronunciationApi::pageSize;
        answer.items = received;
        answer.answered = [owner, which, first, wordId] {
            const bool everyone = which == Which::all;
            if (first) {
                (everyone ? owner->m_allCache : owner->m_myCache).insert(wordId, CachedList{});
                owner->m_cacheTimes.insert((everyone ? QStringLiteral("all_") : QStringLiteral("my_")) + wordId,
                                           zf::Clock::instance().now());
                owner->_rememberRows(which);
            }
            (everyone ? owner->m_allLoaded : owner->m_myLoaded) = true;
        };
    } catch (const std::exception &error) {
        logFailure(error, name);
        // A first page empties the list; a further one may be asked for again.
        answer.unchanged = !first;
    }
    co_return answer;
}

void WordPronunciationController::_rememberRows(Which which)
{
    if (!m_currentWordId)
        return;
    auto &cache = which == Which::all ? m_allCache : m_myCache;
    const auto cached = cache.find(*m_currentWordId);
    if (cached == cache.end())
        return;
    const Model &model = _model(which);
    *cached = CachedList{model.items(), std::max(1, model.pagesLoaded()), model.hasMore()};
}

void WordPronunciationController::refreshAllPronunciations()
{
    if (m_currentWordId) {
        m_allCache.remove(*m_currentWordId);
        m_cacheTimes.remove(QStringLiteral("all_") + *m_currentWordId);
    }
    m_allLoaded = false;
    loadAllPronunciations();
}

void WordPronunciationController::refreshMyPronunciations()
{
    // A pull asks the server: the cached page would hide a recording that was just approved.
    if (m_currentWordId) {
        m_myCache.remove(*m_currentWordId);
        m_cacheTimes.remove(QStringLiteral("my_") + *m_currentWordId);
    }
    m_myLoaded = false;
    loadMyPronunciations();
}

void WordPronunciationController::_clearWordCache(const QString &wordId)
{
    m_allCache.remove(wordId);
    m_myCache.remove(wordId);
    m_cacheTimes.remove(QStringLiteral("all_") + wordId);
    m_cacheTimes.remove(QStringLiteral("my_") + wordId);
}

// ---- permission and recording

bool WordPronunciationController::_handlePermissionStatus(MicrophonePermissionStatus status, bool afterRequest)
{
    switch (status) {
    case MicrophonePermissionStatus::granted:
        return true;
    case MicrophonePermissionStatus::permanentlyDenied:
        ToastUtils::showError(QStringLiteral("请在设置中开启麦克风权限"));
        try {
            m_permission->openAppSettings();
        } catch (const std::exception &error) {
            logFailure(error, QStringLiteral("openAppSettings"));
        }
        return false;
    case MicrophonePermissionStatus::denied:
        if (!afterRequest)
            break;
        [[fallthrough]];
    default:
        ToastUtils::showError(QStringLiteral("需要麦克风权限才能录音"));
        return false;
    }
    MicrophonePermissionStatus requested;
    try {
        requested = m_permission->request();
    } catch (const std::exception &error) {
        logFailure(error, QStringLiteral("requestPermission"));
        ToastUtils::showError(QStringLiteral("请求麦克风权限失败，请重试"));
        return false;
    }
    return _handlePermissionStatus(requested, true);
}

QCoro::Task<bool> WordPronunciationController::_checkMicrophonePermission()
{
    MicrophonePermissionStatus status;
    try {
        status = m_permission->status();
    } catch (const std::exception &error) {
        logFailure(error, QStringLiteral("checkPermission"));
        ToastUtils::showError(QStringLiteral("请重新构建应用以启用录音功能"));
        co_return false;
    }
    try {
        co_return _handlePermissionStatus(status, false);
    } catch (const std::exception &error) {
        logFailure(error, QStringLiteral("checkPermission"));
        ToastUtils::showError(QStringLiteral("检查麦克风权限失败，请重新构建应用"));
        co_return false;
    }
}

QCoro::Task<bool> WordPronunciationController::uploadPronunciation()
{
    if (!isLoggedIn()) {
        ToastUtils::showInfo(QStringLiteral("请先登录"));
        zf::Router::instance().to(Routes::login);
        co_return false;
    }
    if (!m_currentWordId) {
        ToastUtils::showError(QStringLiteral("单词ID不能为空"));
        co_return false;
    }
    auto check = _checkMicrophonePermission();
    co_return co_await check;
}

QCoro::Task<bool> WordPronunciationController::startRecording()
{
    if (m_isRecording) {
        ToastUtils::showWarning(QStringLiteral("正在录音中"));
        co_return false;
    }
    QPointer<WordPronunciationController> self(this);
    try {
        if (_playerPlaying()) {
            auto stop = _player()->stop();
            co_await stop;
            auto pause = zf::delay(200ms);
            co_await pause;
            if (!self)
                co_return false;
        }
        auto check = _checkMicrophonePermission();
        if (!co_await check || !self)
            co_return false;
        const QString folder = temporaryFolder.isEmpty() ? QDir::tempPath() : temporaryFolder;
        const QString path = QDir(folder).filePath(recordingFileName(zf::Clock::instance().nowMs()));
        if (!m_recorder->hasPermission()) {
            auto again = _checkMicrophonePermission();
            if (!co_await again || !self) {
                if (self)
                    ToastUtils::showError(QStringLiteral("没有录音权限，请授予麦克风权限"));
                co_return false;
            }
        }
        std::optional<QString> startFailure;
        try {
            m_recorder->start(path, PronunciationRecordingSettings{});
        } catch (const std::exception &error) {
            startFailure = QString::fromUtf8(error.what());
        }
        if (startFailure) {
            const QString text = *startFailure;
            log(QStringLiteral("启动录音失败: ") + text, LogLevel::error);
            const QString lower = text.toLower();
            if (lower.contains(QStringLiteral("permission")) || lower.contains(QStringLiteral("权限"))
                || lower.contains(QStringLiteral("microphone")) || lower.contains(QStringLiteral("麦克风"))) {
                ToastUtils::showError(QStringLiteral("录音权限未授予，请授予麦克风权限"));
                auto again = _checkMicrophonePermission();
                co_await again;
            } else {
                ToastUtils::showError(QStringLiteral("启动录音失败: ") + text);
            }
            co_return false;
        }
        _setRecording(true);
        m_recordingPath = path;
        _setRecordingSeconds(0);
        m_recordingTimer.cancel();
        const qint64 startedMs = zf::Clock::instance().nowMs();
        m_recordingTimer = zf::Clock::instance().periodic(1s, this, [this, startedMs] {
            const qint64 elapsed = (zf::Clock::instance().nowMs() - startedMs) / 1000;
            _setRecordingSeconds(int(std::max<qint64>(elapsed, m_recordingSeconds + 1)));
        });
        co_return true;
    } catch (const std::exception &error) {
        if (!self)
            co_return false;
        logFailure(error, QStringLiteral("startRecording"));
        ToastUtils::showError(QStringLiteral("开始录音失败: ") + QString::fromUtf8(error.what()));
        co_return false;
    }
}

QCoro::Task<std::optional<QString>> WordPronunciationController::stopRecording()
{
    if (!m_isRecording)
        co_return std::nullopt;
    try {
        auto stop = m_recorder->stop();
        auto answer = co_await whileAlive(std::move(stop));
        if (!answer)
            co_return std::nullopt;
        const std::optional<QString> &path = *answer;
        _setRecording(false);
        m_recordingTimer.cancel();
        if (path && !path->isEmpty()) {
            _setRecordingSeconds(0);
            m_recordingPath.reset();
            co_return path;
        }
        ToastUtils::showError(QStringLiteral("录音失败，未生成文件"));
        co_return std::nullopt;
    } catch (const std::exception &error) {
        logFailure(error, QStringLiteral("stopRecording"));
        ToastUtils::showError(QStringLiteral("停止录音失败: ") + QString::fromUtf8(error.what()));
        _setRecording(false);
        m_recordingTimer.cancel();
        co_return std::nullopt;
    }
}

void WordPronunciationController::_deleteFile(const QString &path)
{
    if (QFile::exists(path) && !QFile::remove(path))
        log(QStringLiteral("删除临时文件失败: ") + path, LogLevel::warn);
}

QCoro::Task<void> WordPronunciationController::cancelRecording()
{
    if (!m_isRecording)
        co_return;
    QPointer<WordPronunciationController> self(this);
    const std::optional<QString> file = m_recordingPath;
    try {
        auto stop = m_recorder->stop();
        co_await stop;
    } catch (const std::exception &error) {
        logFailure(error, QStringLiteral("cancelRecording"));
    }
    if (file)
        _deleteFile(*file);
    if (!self)
        co_return;
    _setRecording(false);
    m_recordingTimer.cancel();
    m_recordingPath.reset();
    _setRecordingSeconds(0);
}

QCoro::Task<void> WordPronunciationController::finishRecordingAndUpload()
{
    const int seconds = m_recordingSeconds;
    QPointer<WordPronunciationController> self(this);
    try {
        auto stop = stopRecording();
        const std::optional<QString> path = co_await stop;
        if (!self || !path)
            co_return;
        if (!QFile::exists(*path)) {
            ToastUtils::showError(QStringLiteral("录音文件不存在"));
            co_return;
        }
        const std::optional<int> duration = seconds >= 1 ? std::optional<int>(seconds) : std::nullopt;
        auto upload = uploadAudioFile(*path, duration);
        const bool uploaded = co_await upload;
        _deleteFile(*path);
        if (uploaded)
            log(QStringLiteral("发音上传成功"));
    } catch (const std::exception &error) {
        logFailure(error, QStringLiteral("finishRecordingAndUpload"));
        ToastUtils::showError(QStringLiteral("上传失败: ") + QString::fromUtf8(error.what()));
    }
}

QCoro::Task<bool> WordPronunciationController::uploadAudioFile(QString path, std::optional<int> duration)
{
    if (!m_currentWordId) {
        ToastUtils::showError(QStringLiteral("单词ID不能为空"));
        co_return false;
    }
    const QString wordId = *m_currentWordId;
    QPointer<WordPronunciationController> self(this);
    _setUploading(true);
    _setUploadProgress(0);
    bool result = false;
    try {
        auto call = m_api.uploadPronunciation(path, duration, [self](double percent) {
            if (self)
                self->_setUploadProgress(percent / 100.0);
        }, wordId);
        auto answer = co_await whileAlive(std::move(call));
        if (!answer)
            co_return false;
        const auto &reply = *answer;
        if (envelopeOk(reply, true)) {
            ToastUtils::showSuccess(QStringLiteral("上传成功，等待审核"));
            _clearWordCache(wordId);
            auto reload = loadMyPronunciations();
            if (!co_await whileAlive(std::move(reload)))
                co_return false;
            if (m_my.count() > 0) {
                const WordPronunciationModel first = m_my.at(0);
                timers.push_back(zf::Clock::instance().singleShot(500ms, this, [this, first] {
                    if (!m_closed)
                        playPronunciation(first);
                }));
            }
            result = true;
        } else {
            ToastUtils::showError(messageOf(reply));
        }
    } catch (const std::exception &error) {
        logFailure(error, QStringLiteral("uploadAudioFile"));
        ToastUtils::showError(QStringLiteral("上传失败: ") + QString::fromUtf8(error.what()));
    }
    _setUploading(false);
    _setUploadProgress(0);
    co_return result;
}

// ---- playback

QCoro::Task<void> WordPronunciationController::playPronunciation(WordPronunciationModel pronunciation)
{
    if (!pronunciation.id) {
        ToastUtils::showError(QStringLiteral("发音ID异常，暂无法播放"));
        co_return;
    }
    if (pronunciation.audioUrl.isEmpty()) {
        ToastUtils::showError(QStringLiteral("发音音频地址缺失"));
        co_return;
    }
    const qint64 id = *pronunciation.id;
    auto *player = _player();
    QPointer<WordPronunciationController> self(this);
    try {
        if (m_playingId == id && _playerPlaying()) {
            auto stop = player->stop();
            co_await stop;
            if (self)
                _setPlayingId(std::nullopt);
            co_return;
        }
        if (player) {
            auto stop = player->stop();
            if (!co_await whileAlive(std::move(stop)))
                co_return;
        }
        _setPlayingId(id);
        // Only the backend's own recordings are fetched: a relative path on the API host, or an
        // address of the own service.
        const QUrl given(pronunciation.audioUrl);
        const bool relative = given.scheme().isEmpty() && given.host().isEmpty() && pronunciation.audioUrl.startsWith(u'/');
        const QString address = AppUtils::appendHost(pronunciation.audioUrl);
        const bool trusted = relative || HttpUtils::isOwnService(QUrl(address));
        bool started = false;
        if (trusted && player) {
            auto play = player->playUserAudioUrl(address);
            started = co_await play;
        } else if (!trusted) {
            log(QStringLiteral("拒绝播放外部地址: ") + pronunciation.audioUrl, LogLevel::warn);
        }
        if (!self)
            co_return;
        if (started) {
            _watchPlaybackEnd(id);
        } else {
            ToastUtils::showError(QStringLiteral("播放失败，请稍后重试"));
            _setPlayingId(std::nullopt);
        }
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        logFailure(error, QStringLiteral("playPronunciation"));
        QString text = QString::fromUtf8(error.what());
        if (text.size() > 50)
            text = text.left(50) + QStringLiteral("...");
        ToastUtils::showError(QStringLiteral("播放失败: ") + text);
        _setPlayingId(std::nullopt);
    }
}

void WordPronunciationController::_watchPlaybackEnd(qint64 id)
{
    m_endWatch.cancel();
    auto ticks = std::make_shared<int>(0);
    m_endWatch = zf::Clock::instance().periodic(500ms, this, [this, id, ticks] {
        ++*ticks;
        if (m_playingId != id) {
            m_endWatch.cancel();
            return;
        }
        auto *player = _player();
        const bool playing = player && (player->isPlaying.value() || player->ttsState.value() == TtsState::playing);
        if (!playing) {
            _setPlayingId(std::nullopt);
            m_endWatch.cancel();
            return;
        }
        if (*ticks >= 61)
            m_endWatch.cancel();
    });
}

QCoro::Task<void> WordPronunciationController::stopPlaying()
{
    QPointer<WordPronunciationController> self(this);
    try {
        if (auto *player = _player()) {
            auto stop = player->stop();
            co_await stop;
        }
    } catch (const std::exception &error) {
        logFailure(error, QStringLiteral("stopPlaying"));
    }
    if (self)
        _setPlayingId(std::nullopt);
}

// ---- deletion

QCoro::Task<void> WordPronunciationController::deletePronunciation(WordPronunciationModel pronunciation)
{
    if (!pronunciation.id) {
        ToastUtils::showError(QStringLiteral("发音ID不能为空"));
        co_return;
    }
    const qint64 id = *pronunciation.id;
    showLoading(QStringLiteral("正在删除..."));
    try {
        auto call = m_api.deletePronunciation(id);
        auto answer = co_await whileAlive(std::move(call));
        if (!answer)
            co_return;
        const auto &reply = *answer;
        if (envelopeOk(reply, true)) {
            ToastUtils::showSuccess(QStringLiteral("删除成功"));
            m_my.removeIf([id](const WordPronunciationModel &model) { return model.id == id; });
            if (m_playingId == id) {
                auto stop = stopPlaying();
                if (!co_await whileAlive(std::move(stop)))
                    co_return;
            }
        } else {
            ToastUtils::showError(messageOf(reply));
        }
    } catch (const std::exception &error) {
        logFailure(error, QStringLiteral("deletePronunciation"));
        ToastUtils::showError(QStringLiteral("删除失败: ") + QString::fromUtf8(error.what()));
    }
    hideLoading();
}

// ---- view entries

void WordPronunciationController::requestRecording()
{
    launch(
        uploadPronunciation(),
        [this](bool mayRecord) {
            if (mayRecord)
                emit recordingDialogRequested();
        },
        QStringLiteral("requestRecording 失败: "));
}

void WordPronunciationController::startRecordingFromView() { startRecording(); }

void WordPronunciationController::cancelRecordingFromView() { cancelRecording(); }

void WordPronunciationController::finishRecordingFromView()
{
    launch(finishRecordingAndUpload(), [this] { emit recordingDialogDone(); },
           QStringLiteral("finishRecordingAndUpload 失败: "));
}

void WordPronunciationController::playItem(int tab, int index)
{
    const List &list = tab == 0 ? m_all.items() : m_my.items();
    if (index >= 0 && index < list.size())
        playPronunciation(list.at(index));
}

void WordPronunciationController::deleteItem(int index)
{
    if (index >= 0 && index < m_my.count() && m_my.at(index).isMine.value_or(false))
        deletePronunciation(m_my.at(index));
}

void WordPronunciationController::openLogin() { zf::Router::instance().to(Routes::login); }
