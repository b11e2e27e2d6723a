/*
 * Drives the recordings panel of a word: two paged lists, everyone's and the learner's own, plus
 * recording, upload, playback and deletion. initWordPronunciations() sets the current word, which
 * the loads and the upload need first. A load is answered from a timed cache per word or by asking
 * the list for a page, which comes back through _requestPage() and loadPage(); an answered page is
 * then recorded in the cache. Coroutines can outlive the controller, so they await through
 * whileAlive() or hold a QPointer and leave members alone once it is gone.
 */
#include "word_pronunciation_controller.h"

#include "word_pronunciation_log.h"

#include "base/controller/current_error.h"

#include "config/app_routes.h"
#include "global/services/auth_service.h"
#include "speech/tts_audio_player.h"
#include "global/services/user_manager.h"
#include "base/app_utils.h"
#include "utils/date_time_utils.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "container.h"
#include "router.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QUrl>

#include <functional>
#include <stdexcept>

using namespace std::chrono_literals;

using word_pronunciation_log::logLine;
using word_pronunciation_log::logFailure;

namespace {

// A reply succeeds when its envelope carries code 2000. The list of everyone's recordings is
// judged by that alone; the own list, the upload and the deletion also demand HTTP status 200. A
// reply without data or without a code fails.
bool envelopeOk(const auto &reply, bool needStatus200)
{
    if (needStatus200 && reply.statusCode != 200)
        return false;
    return reply.data && reply.data->code && *reply.data->code == 2000;
}

// The recordings a further page must not repeat: those listed when it is asked for.
QSet<qint64> listedIds(const ListPageRequest &request, const QList<WordPronunciationModel> &listed)
{
    // Stays empty for page 1, which replaces the list and so has nothing to repeat. Recordings
    // without an id cannot be recognised and are left out.
    QSet<qint64> ids;
    if (request.page > 1)
        for (const auto &model : listed)
            if (model.id)
                ids.insert(*model.id);
    return ids;
}

QString messageOf(const auto &reply)
{
    // An empty envelope message counts as missing, so the HTTP status message is shown rather than
    // a blank toast.
    if (reply.data && reply.data->message && !reply.data->message->isEmpty())
        return *reply.data->message;
    return reply.statusMessage;
}

// One page of the list of everyone's recordings (`all`) or of the own ones. A further page keeps only
// recordings not listed yet (`listed`). The list hands the answer's hook on only while it exists;
// `answered` gets whether the page was the first.
QCoro::Task<ListPage<WordPronunciationModel>> loadPage(bool all, QCoro::Task<WordPronunciationApi::ListReply> call, int page,
                                                       QSet<qint64> listed, std::function<void(bool first)> answered)
{
    const bool first = page == 1;
    const QString name = all ? QStringLiteral("loadAllPronunciations") : QStringLiteral("loadMyPronunciations");
    ListPage<WordPronunciationModel> answer;
    try {
        const WordPronunciationApi::ListReply reply = co_await call;
        // An envelope that reports success but carries no data is treated as a failure too.
        if (!(envelopeOk(reply, !all) && reply.data->data)) {
            const QString message = messageOf(reply);
            // This hook merely logs. The controller's hook is not called, so nothing is cached and
            // the loaded flag is not set, and a later visit to the tab asks again.
            answer.answered = [name, message] { logLine(name + QStringLiteral(": 加载失败 ") + message, LogLevel::warn); };
            // A first page empties the list and ends its paging; a further one leaves the list
            // and its next page as they were, to be asked for again.
            answer.unchanged = !first;
            co_return answer;
        }
        QList<WordPronunciationModel> received = reply.data->data->pronunciations;
        const UserInfoBean user = UserManager::_instance().userInfo.value();
        // The name shown for the learner falls back to the account's e-mail when there is no
        // nickname.
        const std::optional<QString> userName = user.nickname ? user.nickname : user.email;
        for (auto &model : received) {
            if (all) {
                // Among everyone's recordings, just the learner's own are completed, and only if a
                // name is missing. Both ids must be known, since two missing ids would otherwise
                // compare equal.
                if (user.userId && model.userId == user.userId && (!model.nickname || !model.username))
                    model = model.copyWith(user.avatar, user.nickname, userName);
            } else {
                // Marks each recording of the own list as the learner's, whatever the server sent;
                // deleteItem() refuses rows without that mark.
                model = model.copyWith(user.avatar, user.nickname, userName, true);
            }
        }
        // A recording added between two requests can push one already listed onto the next page;
        // it is dropped here by its id.
        if (!first)
            received.removeIf([&listed](const WordPronunciationModel &model) { return model.id && listed.contains(*model.id); });
        // A further page that brings nothing new ends the paging; otherwise reaching the last row
        // would keep asking for it.
        if (!first && received.isEmpty()) {
            answer.unchanged = true;
            answer.endsPaging = true;
            answer.answered = [answered] { answered(false); };
            co_return answer;
        }
        // A full page suggests that another follows: a first page of 20 recordings keeps paging
        // on, one of 19 ends it.
        answer.hasMore = received.size() >= WordPronunciationApi::pageSize;
        answer.items = received;
        answer.answered = [answered, first] { answered(first); };
    } catch (...) {
        // The text is taken inside the handler, while the exception is still the current one.
        const QString failure = currentErrorText();
        logFailure(failure, name);
        // A first page empties the list; a further one may be asked for again.
        answer.unchanged = !first;
    }
    co_return answer;
}

// The removal's answer told, also once the tab has gone meanwhile (the learner confirmed and left
// the word): the server removed the recording (or refused to) all the same. Whether it was removed.
QCoro::Task<bool> deletedAndTold(QCoro::Task<HttpResponse<ApiResponse<QString>>> deleting)
{
    // Uses no controller state, which is what lets it finish and show its toast after the
    // controller is destroyed. Exceptions are turned into a toast and false.
    try {
        const auto reply = co_await std::move(deleting);
        if (envelopeOk(reply, true)) {
            ToastUtils::showSuccess(QStringLiteral("删除成功"));
            co_return true;
        }
        ToastUtils::showError(messageOf(reply));
    } catch (...) {
        const QString failure = currentErrorText();
        logFailure(failure, QStringLiteral("deletePronunciation"));
        ToastUtils::showError(QStringLiteral("删除失败: ") + failure);
    }
    co_return false;
}

} // namespace

// Without an api argument the shared client is used. The page callbacks capture `this` and read
// the current word when a page is requested, so the lists need not be rebuilt for another word.
WordPronunciationController::WordPronunciationController(std::unique_ptr<PronunciationRecorder> recorder,
                                                         std::shared_ptr<MicrophonePermission> permission,
                                                         WordPronunciationApi *api)
    : m_api(api ? *api : WordPronunciationApi::_instance())
    , m_recording(std::move(recorder), std::move(permission))
    , m_all([this](ListPageRequest request) { return _requestPage(Which::all, request); },
            ListRoles<WordPronunciationModel>{{"item", [](const WordPronunciationModel &model) { return QVariant(itemOf(model)); }}},
            WordPronunciationApi::pageSize)
    , m_my([this](ListPageRequest request) { return _requestPage(Which::my, request); },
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
        // Connected besides countChanged because a reset can bring other rows in the same number.
        connect(&model, &QAbstractItemModel::modelReset, this, listChanged);
        connect(&model, &PagedListModelBase::stateChanged, this, [this, moreChanged] {
            emit(this->*moreChanged)();
            emit isLoadingMoreChanged();
            emit isLoadingListChanged();
        });
        // Removed rows have to leave the cached copy as well, or returning to the word would bring
        // them back.
        connect(&model, &QAbstractItemModel::rowsRemoved, this, [this, which] { _rememberRows(which); });
        // Page 1 is left out because _pageAnswered() stores it along with its time; later pages
        // just update that entry.
        connect(&model, &PagedListModelBase::pageLoaded, this, [this, which](int page) {
            if (page > 1)
                _rememberRows(which);
        });
    }
    connect(&m_recording, &WordPronunciationRecording::isRecordingChanged, this,
            &WordPronunciationController::isRecordingChanged);
    connect(&m_recording, &WordPronunciationRecording::secondsChanged, this,
            &WordPronunciationController::recordingDurationChanged);
    connect(&m_playback, &WordPronunciationPlayback::playingIdChanged, this,
            &WordPronunciationController::playingIdChanged);
}

WordPronunciationController::~WordPronunciationController() = default;

bool WordPronunciationController::isLoggedIn() const
{
    // Without a registered login service the learner counts as signed out.
    auto *auth = zf::Container::instance().tryFind<AuthService>();
    return auth && auth->isLoggedInValue();
}

void WordPronunciationController::onInit()
{
    BaseController::onInit();
    // Both services are optional: without them the controller still works, but does not follow the
    // login or clear the playing mark from here.
    if (auto *auth = zf::Container::instance().tryFind<AuthService>())
        workers.add(zf::ever<bool>(auth->isLoggedIn.bindable(), [this](const bool &signedIn) {
            _followLogin(signedIn);
            emit loggedInChanged();
        }));
    if (auto *player = WordPronunciationPlayback::player()) {
        workers.add(zf::ever<TtsState>(player->ttsState.bindable(), [this](const TtsState &state) {
            if (state != TtsState::playing && m_playback.playingId())
                m_playback.setPlayingId(std::nullopt);
        }));
        workers.add(zf::ever<bool>(player->isPlaying.bindable(), [this](const bool &playing) {
            // The player can go quiet for a moment between two sounds. The mark is cleared only if
            // it is still silent 100 ms later, so a sound started at once after another keeps its
            // mark.
            if (playing || !m_playback.playingId())
                return;
            timers.push_back(zf::Clock::instance().singleShot(100ms, this, [this] {
                if (!WordPronunciationPlayback::playerPlaying())
                    m_playback.setPlayingId(std::nullopt);
            }));
        }));
    }
}

void WordPronunciationController::onClose()
{
    // Set before anything is closed, so that the delayed playback after an upload finds it and
    // stays silent.
    m_closed = true;
    m_playback.close();
    m_recording.close();
    BaseController::onClose();
}

// ---- state setters

void WordPronunciationController::_setUploading(bool value)
{
    if (m_isUploading == value)
        return;
    m_isUploading = value;
    emit isUploadingChanged();
}

void WordPronunciationController::_setUploadProgress(double value)
{
    // qFuzzyCompare does not work against 0, the value progress starts from and returns to; adding
    // 1 to both sides moves the comparison away from it.
    if (qFuzzyCompare(m_uploadProgress + 1, value + 1))
        return;
    m_uploadProgress = value;
    emit uploadProgressChanged();
}

// ---- view helpers

QString WordPronunciationController::countText(qsizetype count)
{
    // 0 gives an empty text, 99 gives "99" and 100 gives "99+".
    if (count <= 0)
        return QString();
    return count >= 100 ? QStringLiteral("99+") : QString::number(count);
}

QString WordPronunciationController::durationText(int seconds)
{
    // 75 gives "01:15" and a negative count gives "00:00". Minutes do not roll over into hours:
    // 3600 gives "60:00".
    const int whole = std::max(0, seconds);
    return QStringLiteral("%1:%2").arg(whole / 60, 2, 10, QLatin1Char('0')).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

QVariantMap WordPronunciationController::itemOf(const WordPronunciationModel &model)
{
    // Builds the map a row reads. A missing id becomes an invalid QVariant, which deleteItem()
    // ignores; a missing duration shows as 0 and one of 7 seconds as 7\".
    return QVariantMap{
        {QStringLiteral("id"), model.id ? QVariant(*model.id) : QVariant()},
        {QStringLiteral("displayName"), model.displayName()},
        {QStringLiteral("avatar"), model.avatar.value_or(QString())},
        {QStringLiteral("userId"), model.userId.value_or(QString())},
        {QStringLiteral("durationText"), QString::number(model.duration.value_or(0)) + u'"'},
        {QStringLiteral("isMine"), model.isMine.value_or(false)},
        {QStringLiteral("uploadTimeText"),
         model.uploadTime ? DateTimeUtils::formatMonthDayHm(model.uploadTime->toLocalTime()) : QString()},
    };
}

// ---- loading

void WordPronunciationController::initForView(const QString &wordId) { initWordPronunciations(wordId); }

QCoro::Task<void> WordPronunciationController::initWordPronunciations(QString wordId)
{
    if (wordId.isEmpty()) {
        logLine(QStringLiteral("错误: wordId 为空，无法初始化"), LogLevel::error);
        co_return;
    }
    static const QRegularExpression hex24(QStringLiteral("^[0-9a-fA-F]{24}$"));
    // An id of another form is only logged; the loading goes on with it.
    if (!hex24.match(wordId).hasMatch())
        logLine(QStringLiteral("警告: wordId 格式可能不正确: ") + wordId + QStringLiteral(" (应该是 24 位十六进制字符串)"),
            LogLevel::warn);
    // Both lists must be loaded for the call to be skipped. While signed out the own list is never
    // marked as loaded by _load(), so a repeated call goes on and may be served from the cache.
    if (wordId == m_initializedWordId && m_allLoaded && m_myLoaded) {
        logLine(QStringLiteral("数据已加载，跳过重复加载"));
        co_return;
    }
    // Covers the time in which the loads are under way and the loaded flags are not set yet.
    if (m_isInitializing && wordId == m_initializedWordId) {
        logLine(QStringLiteral("正在初始化中，跳过重复调用"));
        co_return;
    }
    m_isInitializing = true;
    if (wordId != m_initializedWordId) {
        m_allLoaded = false;
        m_myLoaded = false;
    }
    // Must come before the loads, which read the current word as soon as they are called.
    m_currentWordId = wordId;
    m_initializedWordId = wordId;
    // QCoro tasks start when called, so both lists load at the same time and are merely awaited in
    // turn.
    auto all = loadAllPronunciations();
    auto my = loadMyPronunciations();
    // A false answer means the controller is gone; returning at once avoids writing to its
    // members.
    if (!co_await whileAlive(std::move(all)) || !co_await whileAlive(std::move(my)))
        co_return;
    m_isInitializing = false;
}

void WordPronunciationController::switchTab(int index)
{
    if (m_currentTab != index) {
        m_currentTab = index;
        emit currentTabChanged();
    }
    // Tab 0 is everyone's list, tab 1 the own one. The flag is checked even when the tab did not
    // change, so choosing it again retries a load that failed. The tasks run on without being
    // awaited.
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
    // Both public loaders end here. A first load may be answered from the cache; a further page
    // always goes to the list model.
    const bool all = which == Which::all;
    const QString name = all ? QStringLiteral("loadAllPronunciations") : QStringLiteral("loadMyPronunciations");
    Model &model = _model(which);
    if (!m_currentWordId) {
        logLine(name + QStringLiteral(": 没有当前单词，跳过加载"));
        co_return;
    }
    // Signed out, the own list is emptied without a request. Its loaded flag stays false, so it is
    // loaded after a sign-in.
    if (!all && !isLoggedIn()) {
        model.restore({}, 1, false);
        co_return;
    }
    // A further page is refused while either list is fetching one, or when this list has ended.
    if (loadMore && (!model.hasMore() || isLoadingMore()))
        co_return;
    const QString wordId = *m_currentWordId;
    const QString key = (all ? QStringLiteral("all_") : QStringLiteral("my_")) + wordId;
    const auto &cache = all ? m_allCache : m_myCache;
    if (!loadMore) {
        const auto time = m_cacheTimes.constFind(key);
        const auto cached = cache.constFind(wordId);
        // Needs both the rows and their time, and the age must be below cacheLifetime. The time is
        // set by the first page alone, so paging further does not prolong the entry.
        if (time != m_cacheTimes.constEnd() && cached != cache.constEnd()
            && time->msecsTo(zf::Clock::instance().now()) < std::chrono::milliseconds(cacheLifetime).count()) {
            // Restores all the pages kept, not just the first, together with the page count and
            // whether more follow.
            model.restore(cached->items, cached->pages, cached->hasMore);
            (all ? m_allLoaded : m_myLoaded) = true;
            logLine(name + QStringLiteral(": 使用缓存 ") + wordId);
            co_return;
        }
    }
    if (loadMore)
        model.loadMore();
    else
        model.reload();
    // Awaits the model, so that callers such as the upload can read the rows after the load.
    auto loaded = model.settled();
    co_await loaded;
}

QCoro::Task<ListPage<WordPronunciationModel>> WordPronunciationController::_requestPage(Which which, ListPageRequest request)
{
    // The word is copied into the hook, so the answer is recorded under the word it was asked for
    // even if the learner moves on meanwhile.
    const QString wordId = m_currentWordId.value_or(QString());
    const bool all = which == Which::all;
    auto call = all ? m_api.getWordPronunciations(wordId, request.page) : m_api.getMyPronunciations(wordId, request.page);
    // The listed ids are collected now, at the time of the request, and handed over by value
    // because the reply comes later.
    return loadPage(all, std::move(call), request.page, listedIds(request, _model(which).items()),
                    [this, which, wordId](bool first) { _pageAnswered(which, wordId, first); });
}

void WordPronunciationController::_pageAnswered(Which which, const QString &wordId, bool first)
{
    const bool everyone = which == Which::all;
    // The empty entry has to be inserted first, since _rememberRows() updates an existing entry
    // and creates none.
    if (first) {
        (everyone ? m_allCache : m_myCache).insert(wordId, CachedList{});
        m_cacheTimes.insert((everyone ? QStringLiteral("all_") : QStringLiteral("my_")) + wordId, zf::Clock::instance().now());
        _rememberRows(which);
    }
    (everyone ? m_allLoaded : m_myLoaded) = true;
}

void WordPronunciationController::_rememberRows(Which which)
{
    if (!m_currentWordId)
        return;
    auto &cache = which == Which::all ? m_allCache : m_myCache;
    const auto cached = cache.find(*m_currentWordId);
    // Without an entry nothing is stored: rows whose cache was cleared must not come back without
    // a time.
    if (cached == cache.end())
        return;
    const Model &model = _model(which);
    *cached = CachedList{model.items(), std::max(1, model.pagesLoaded()), model.hasMore()};
}

void WordPronunciationController::refreshAllPronunciations()
{
    // _load() would restore a fresh cache entry instead of asking the server, so the rows and
    // their time go first.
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

// The own list belongs to the learner signed in: a change of the login drops it with its cache
// (no one sees another's recordings), and a sign-in loads it for the word on screen (the panel
// that showed the login prompt shows the learner's recordings, not an empty list).
void WordPronunciationController::_followLogin(bool signedIn)
{
    // Clears the own lists of every word, not just the current one, since all of them belong to
    // the previous login.
    m_myCache.clear();
    // The times of both lists share one map, so the own ones are picked by prefix and everyone's
    // stay valid. erase() returns the next iterator, which is why the loop header does not
    // advance.
    for (auto it = m_cacheTimes.begin(); it != m_cacheTimes.end();)
        it = it.key().startsWith(QStringLiteral("my_")) ? m_cacheTimes.erase(it) : std::next(it);
    m_myLoaded = false;
    m_my.restore({}, 1, false);
    if (signedIn && m_currentWordId)
        loadMyPronunciations();
}

void WordPronunciationController::_clearWordCache(const QString &wordId)
{
    // Drops both lists of the word, so the reload after an upload reaches the server instead of
    // finding the rows from before it.
    m_allCache.remove(wordId);
    m_myCache.remove(wordId);
    m_cacheTimes.remove(QStringLiteral("all_") + wordId);
    m_cacheTimes.remove(QStringLiteral("my_") + wordId);
}

// ---- recording

QCoro::Task<bool> WordPronunciationController::startRecording() { return m_recording.start(temporaryFolder); }

QCoro::Task<std::optional<QString>> WordPronunciationController::stopRecording() { return m_recording.stop(); }

QCoro::Task<void> WordPronunciationController::cancelRecording() { return m_recording.cancel(); }

// Sends nothing: it decides whether a recording may begin. The login is checked first and leads to
// the login page, then the current word, then the microphone permission, whose answer is the
// result.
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
    auto check = m_recording.checkMicrophonePermission();
    co_return co_await check;
}

QCoro::Task<void> WordPronunciationController::finishRecordingAndUpload()
{
    // The microphone may take a while to close its file: a second "完成" meanwhile would stop the
    // recorder again, which has nothing left to give ("录音失败，未生成文件" beside the upload).
    if (m_isFinishing)
        co_return;
    m_isFinishing = true;
    // Resets the flag on every way out, including exceptions. The guard may run after the
    // controller is destroyed, hence the QPointer.
    const auto finished = qScopeGuard([self = QPointer<WordPronunciationController>(this)] {
        if (self)
            self->m_isFinishing = false;
    });
    // Read before the stop, so the length sent does not depend on what stopping does to the
    // counter.
    const int seconds = m_recording.seconds();
    try {
        const auto stopped = co_await whileAlive(stopRecording());
        // Two layers: the outer none means the controller is gone, the inner one that the recorder
        // gave no file.
        if (!stopped || !*stopped)
            co_return;
        const QString path = **stopped;
        if (!QFile::exists(path)) {
            ToastUtils::showError(QStringLiteral("录音文件不存在"));
            co_return;
        }
        // A take shorter than one full second is sent without a duration rather than with 0.
        const std::optional<int> duration = seconds >= 1 ? std::optional<int>(seconds) : std::nullopt;
        auto upload = uploadAudioFile(path, duration);
        // `path` is a local copy, so the file can still be deleted after the controller has gone.
        const bool uploaded = co_await upload;
        // The recording goes also when the tab is gone meanwhile.
        word_pronunciation_log::deleteFile(path);
        if (uploaded)
            logLine(QStringLiteral("发音上传成功"));
    } catch (...) {
        const QString failure = currentErrorText();
        logFailure(failure, QStringLiteral("finishRecordingAndUpload"));
        ToastUtils::showError(QStringLiteral("上传失败: ") + failure);
    }
}

QCoro::Task<bool> WordPronunciationController::uploadAudioFile(QString path, std::optional<int> duration)
{
    if (!m_currentWordId) {
        ToastUtils::showError(QStringLiteral("单词ID不能为空"));
        co_return false;
    }
    // Copied because the learner may change the word while the file is being sent.
    const QString wordId = *m_currentWordId;
    QPointer<WordPronunciationController> self(this);
    _setUploading(true);
    _setUploadProgress(0);
    bool result = false;
    try {
        // Progress can arrive after the controller is gone, so it goes through the QPointer. The
        // percentage becomes a fraction: 50 is stored as 0.5.
        auto call = m_api.uploadPronunciation(path, duration, [self](double percent) {
            if (self)
                self->_setUploadProgress(percent / 100.0);
        }, wordId);
        auto answer = co_await whileAlive(std::move(call));
        // None means the controller was destroyed during the upload, so the uploading state below
        // must not be touched.
        if (!answer)
            co_return false;
        const auto &reply = *answer;
        if (envelopeOk(reply, true)) {
            ToastUtils::showSuccess(QStringLiteral("上传成功，等待审核"));
            // Has to precede the reload; with a fresh entry left, _load() would restore the old
            // rows.
            _clearWordCache(wordId);
            auto reload = loadMyPronunciations();
            if (!co_await whileAlive(std::move(reload)))
                co_return false;
            if (m_my.count() > 0) {
                // Copied, since the list may change during the half second before it is played.
                const WordPronunciationModel first = m_my.at(0);
                // For the learner still on this word who has started nothing since: a recording
                // tapped, a stop, a new recording or another word meanwhile keeps its own sound.
                const quint64 plays = m_playRequests;
                // playPronunciation() and stopPlaying() raise the counter. If it stood at 4 here
                // and is 5 when the timer fires, the learner has acted and nothing is played.
                timers.push_back(zf::Clock::instance().singleShot(500ms, this, [this, first, plays, wordId] {
                    if (!m_closed && plays == m_playRequests && m_currentWordId == wordId && !isRecording())
                        playPronunciation(first);
                }));
            }
            result = true;
        } else {
            ToastUtils::showError(messageOf(reply));
        }
    } catch (...) {
        const QString failure = currentErrorText();
        logFailure(failure, QStringLiteral("uploadAudioFile"));
        ToastUtils::showError(QStringLiteral("上传失败: ") + failure);
    }
    // Reached after success, refusal and exception alike; the early returns above are those for a
    // controller that is gone.
    _setUploading(false);
    _setUploadProgress(0);
    co_return result;
}

// ---- playback

QCoro::Task<void> WordPronunciationController::playPronunciation(WordPronunciationModel pronunciation)
{
    // Counting the request calls off a playback still pending after an upload.
    ++m_playRequests;
    return m_playback.play(std::move(pronunciation));
}

QCoro::Task<void> WordPronunciationController::stopPlaying()
{
    // A stop counts as a request too, so the pending playback does not start after it.
    ++m_playRequests;
    return m_playback.stop();
}

// ---- deletion

QCoro::Task<void> WordPronunciationController::deletePronunciation(WordPronunciationModel pronunciation)
{
    if (!pronunciation.id) {
        ToastUtils::showError(QStringLiteral("发音ID不能为空"));
        co_return;
    }
    const qint64 id = *pronunciation.id;
    // The row stays until the server answers: a second confirm meanwhile would toast the success
    // and then the server's refusal of the recording that is gone.
    if (m_deleting.contains(id)) {
        logLine(QStringLiteral("发音正在删除中，忽略重复删除: ") + QString::number(id));
        co_return;
    }
    m_deleting.insert(id);
    // Lets the id be deleted again after a failure. The guard goes through a QPointer because the
    // coroutine may end after the controller.
    const auto released = qScopeGuard([self = QPointer<WordPronunciationController>(this), id] {
        if (self)
            self->m_deleting.remove(id);
    });
    showLoading(QStringLiteral("正在删除..."));
    try {
        // The answer is handled in a coroutine of its own, so its toast does not depend on this
        // one being resumed.
        auto removal = deletedAndTold(m_api.deletePronunciation(id));
        const std::optional<bool> deleted = co_await whileAlive(std::move(removal));
        // None says the controller is gone, which is different from false, a removal that was
        // refused or failed.
        if (!deleted)
            co_return;
        if (*deleted) {
            // A recording without an id does not match, because an empty optional differs from any
            // value.
            const auto gone = [id](const WordPronunciationModel &model) { return model.id == id; };
            m_my.removeIf(gone);
            // The learner may have gone on to another word before the answer: the recording also
            // leaves the kept list of the word it belonged to, which would show it again.
            for (CachedList &cached : m_myCache)
                cached.items.removeIf(gone);
            // The sound of a deleted recording is stopped; another one playing goes on.
            if (m_playback.playingId() == id) {
                auto stop = stopPlaying();
                if (!co_await whileAlive(std::move(stop)))
                    co_return;
            }
        }
    } catch (...) {
        const QString failure = currentErrorText();
        logFailure(failure, QStringLiteral("deletePronunciation"));
    }
    // Also reached after a refusal or an exception, so the loading display does not stay up.
    hideLoading();
}

// ---- view entries

void WordPronunciationController::requestRecording(QObject *requester)
{
    // The permission may take a while, and the requesting view can disappear meanwhile. The
    // QPointer then turns null and no dialog is asked for.
    launch(
        uploadPronunciation(),
        [this, requester = QPointer<QObject>(requester)](bool mayRecord) {
            if (mayRecord && requester)
                emit recordingDialogRequested(requester);
        },
        QStringLiteral("requestRecording 失败: "));
}

void WordPronunciationController::startRecordingFromView() { startRecording(); }

// Once "完成录音" has taken the take, it is the upload's: "重录" or the dialog closing while the
// microphone still closes its file would delete it under the upload.
void WordPronunciationController::cancelRecordingFromView()
{
    if (!m_isFinishing)
        cancelRecording();
}

void WordPronunciationController::finishRecordingFromView()
{
    // A second tap meanwhile changes nothing: the first one closes the dialog when it is done.
    if (m_isFinishing)
        return;
    // The dialog is told to close whenever the task ends normally, also if the upload failed,
    // since finishRecordingAndUpload() shows its own error toasts.
    launch(finishRecordingAndUpload(), [this] { emit recordingDialogDone(); },
           QStringLiteral("finishRecordingAndUpload 失败: "));
}

void WordPronunciationController::playItem(int tab, int index)
{
    const List &list = tab == 0 ? m_all.items() : m_my.items();
    // An index from a row that no longer exists is ignored.
    if (index >= 0 && index < list.size())
        playPronunciation(list.at(index));
}

void WordPronunciationController::deleteItem(const QVariant &id)
{
    if (!id.isValid() || id.isNull())
        return;
    const qint64 wanted = id.toLongLong();
    // Only the own list is searched, and the row must carry the mark of being the learner's, so an
    // id from the other tab does nothing unless it is found here.
    for (const WordPronunciationModel &model : m_my.items())
        if (model.id == wanted && model.isMine.value_or(false)) {
            // The model is passed by value, so the task keeps its copy when the row goes.
            // Returning at once matters because the removal changes the list being walked.
            deletePronunciation(model);
            return;
        }
}

void WordPronunciationController::openLogin() { zf::Router::instance().to(Routes::login); }
