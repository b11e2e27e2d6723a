/*
 * Runs the word page of one book: fetches the book's words page by page, speaks them, and keeps a
 * snapshot of the list around a quick review. Every page request goes through m_words, which calls
 * _loadPage; the answer's hook then hands totals and book header, or a refusal, back to the
 * controller. State is written straight into fields, and notifyChanged() afterwards tells QML what
 * moved. Two counters guard against late answers: the audio service's tickets for overtaken
 * speech, and m_quickReviewPaging for review pages that no longer belong to the list. The book id
 * comes from the constructor, or from the route in onReady, and nothing is loaded while it is
 * empty.
 */
#include "wordbook_words_controller.h"

#include "base/controller/assign_if_changed.h"

#include "base/controller/current_error.h"
#include "base/controller/custom_wordbook_changes.h"
#include "global/services/auth_service.h"
#include "speech/hybrid_tts_service.h"
#include "speech/tts_preload_manager.h"
#include "global/services/user_manager.h"
#include "modules/word_lookup/word_query_bottom_sheet_manager.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "clock.h"
#include "container.h"
#include "reactive.h"

#include <QPointer>

#include <exception>
#include <stdexcept>

namespace {

void log(const QString &message) { LogUtils::printLog(WordbookWordsController::tag, message); }
void audioLog(const QString &message) { LogUtils::printLog(WordbookAudioService::tag, message); }

// A pause as a task, for whileAlive.
QCoro::Task<void> pause(std::chrono::milliseconds span) { co_await zf::delay(span); }

// Absent optional fields become an empty string or an empty list, so a delegate finds every key
// present and needs no null checks.
QVariantMap wordVariant(const RussianWordDto &word)
{
    return {{QStringLiteral("wordId"), word.wordId},
            {QStringLiteral("word"), word.word},
            {QStringLiteral("translation"), word.translation},
            {QStringLiteral("pronunciation"), word.pronunciation.value_or(QString())},
            {QStringLiteral("partOfSpeech"), word.partOfSpeech.value_or(QString())},
            {QStringLiteral("difficulty"), word.difficulty.value_or(QString())},
            {QStringLiteral("examples"), word.examples.value_or(QString())},
            {QStringLiteral("exampleTranslation"), word.exampleTranslation.value_or(QString())},
            {QStringLiteral("tags"), word.tags.value_or(QStringList())}};
}

} // namespace

// ---- WordbookAudioService ----------------------------------------------------------------------

void WordbookAudioService::setState(bool playing, const QString &id)
{
    // Switching from word "7" to word "9" while speaking goes from (true, "7") to (true, "9"): the
    // flag keeps its value, the id changes, and changed() goes out once, after both fields are
    // final.
    if (m_isPlaying == playing && m_currentPlayingId == id)
        return;
    assignIfChanged(this, m_isPlaying, playing, &WordbookAudioService::isPlayingChanged);
    assignIfChanged(this, m_currentPlayingId, id, &WordbookAudioService::currentPlayingIdChanged);
    emit changed();
}

QString WordbookAudioService::exampleId(const QString &text)
{
    // The id can be compared but not turned back into the text, and two texts with equal hashes
    // would share it.
    return QStringLiteral("example_") + QString::number(qHash(text));
}

template<typename T>
QCoro::Task<Guarded<T>> WordbookAudioService::whileCurrent(LatestRequest::Ticket ticket, QCoro::Task<T> task)
{
    // Two conditions have to hold for the answer to count: the service still exists, and no later
    // beginRequest() has replaced the ticket. Otherwise the result is empty and the caller must
    // leave without touching the playing state, which by then belongs to someone else.
    return lifetime::awaitedWhile(QPointer<QObject>(this), lifetime::Current{&m_plays, ticket}, std::move(task));
}

QCoro::Task<void> WordbookAudioService::playPronunciation(QString wordId, QString text)
{
    auto *tts = zf::Container::instance().tryFind<HybridTtsService>();
    if (!tts) {
        audioLog(QStringLiteral("HybridTtsService未注册，跳过发音播放"));
        ToastUtils::showError(QStringLiteral("发音服务未初始化"));
        co_return;
    }
    // The engine is owned elsewhere and may go while stop() is awaited, hence the second look at
    // the pointer before speak() below.
    QPointer<HybridTtsService> engine(tts);
    // A later tap or stop takes over: what this one was waiting for then answers nobody (the
    // speech service answers a request that a stop overtook with false, which is no failure).
    const LatestRequest::Ticket play = beginRequest();
    try {
        // A tap on the word being spoken is a toggle: it stops the speech and starts nothing new.
        if (m_isPlaying && m_currentPlayingId == wordId) {
            // The state is cleared only if this request is still the latest; a play begun during
            // the stop has already set its own id.
            if (co_await whileCurrent(play, engine->stop()))
                setState(false, QString());
            co_return;
        }
        if (m_isPlaying) {
            if (!co_await whileCurrent(play, engine->stop()) || !engine)
                co_return;
        }
        // Set before speaking, so that a second tap during the speech finds this id and takes the
        // stop branch above.
        setState(true, wordId);
        audioLog(QStringLiteral("开始播放发音: ") + text);
        // The result has two layers: an empty optional means a later play or stop took over, while
        // a contained false means the engine itself could not speak. Only the second is shown to
        // the user.
        const std::optional<bool> spoken = co_await whileCurrent(play, engine->speak(text, QStringLiteral("ru")));
        if (!spoken)
            co_return;
        if (*spoken) {
            audioLog(QStringLiteral("发音播放成功"));
        } else {
            audioLog(QStringLiteral("发音播放失败"));
            ToastUtils::showError(QStringLiteral("发音播放失败"));
            setState(false, QString());
        }
    } catch (...) {
        LogUtils::printErrorStack(QStringLiteral("播放发音失败: ") + currentErrorText(), QString(), tag);
        ToastUtils::showError(QStringLiteral("播放发音失败"));
        setState(false, QString());
    }
}

QCoro::Task<void> WordbookAudioService::playExamplePronunciation(QString text)
{
    if (text.isEmpty())
        co_return;
    audioLog(QStringLiteral("播放例句发音: ") + text);
    auto *tts = zf::Container::instance().tryFind<HybridTtsService>();
    if (!tts) {
        audioLog(QStringLiteral("HybridTtsService未注册，跳过例句发音播放"));
        ToastUtils::showError(QStringLiteral("发音服务未初始化"));
        co_return;
    }
    QPointer<HybridTtsService> engine(tts);
    // The ticket comes from the same counter as for words, so an example overtakes a word and the
    // other way round.
    const LatestRequest::Ticket play = beginRequest();
    try {
        // Unlike a word, an example has no toggle: tapping the one being spoken stops it and
        // speaks it again from the start.
        if (m_isPlaying) {
            if (!co_await whileCurrent(play, engine->stop()) || !engine)
                co_return;
        }
        setState(true, exampleId(text));
        const std::optional<bool> spoken = co_await whileCurrent(play, engine->speak(text, QStringLiteral("ru")));
        if (!spoken)
            co_return;
        if (*spoken) {
            audioLog(QStringLiteral("例句发音播放成功"));
        } else {
            audioLog(QStringLiteral("例句发音播放失败"));
            ToastUtils::showError(QStringLiteral("例句发音播放失败"));
            setState(false, QString());
        }
    } catch (...) {
        LogUtils::printErrorStack(QStringLiteral("播放例句发音失败: ") + currentErrorText(), QString(), tag);
        ToastUtils::showError(QStringLiteral("播放例句发音失败"));
        setState(false, QString());
    }
}

QCoro::Task<void> WordbookAudioService::stopPronunciation()
{
    // Begun even when no engine is registered, so a play still waiting for its answer is overtaken
    // in that case too.
    const LatestRequest::Ticket stop = beginRequest();
    try {
        if (auto *tts = zf::Container::instance().tryFind<HybridTtsService>()) {
            if (!co_await whileCurrent(stop, tts->stop()))
                co_return;
        }
        setState(false, QString());
    } catch (...) {
        audioLog(QStringLiteral("停止发音失败: ") + currentErrorText());
    }
}

void WordbookAudioService::dispose()
{
    // The task starts running at the call and is not awaited. The state is lowered right after it,
    // without waiting for the engine to confirm the stop.
    stopPronunciation();
    setState(false, QString());
}

void WordbookAudioService::preloadWordsAudio(const QList<RussianWordDto> &words)
{
    // Caps the work at the first five words; a list of three preloads three, and an empty one
    // nothing.
    for (int i = 0; i < std::min<int>(int(words.size()), 5); ++i)
        preloadWordAudio(words[i]);
}

void WordbookAudioService::preloadWordAudio(const RussianWordDto &word)
{
    if (word.word.isEmpty())
        return;
    auto *preloader = zf::Container::instance().tryFind<TtsPreloadManager>();
    if (!preloader)
        return;
    // Preloading is optional help: without a preloader or a word the method has already returned
    // silently, whereas playing without an engine shows a toast.
    preloader->preload(word.word, QStringLiteral("ru"), TtsPreloadPriority::normal);
    if (word.examples && !word.examples->isEmpty())
        preloader->preload(*word.examples, QStringLiteral("ru"), TtsPreloadPriority::normal);
}

// ---- WordbookWordsController -------------------------------------------------------------------

WordbookWordsController::WordbookWordsController(std::optional<QString> wordbookId, QObject *parent)
    : BaseController(parent),
      m_words(
          [this](ListPageRequest request) {
              // Evaluated anew for each request, so changing m_wordbookId or m_searchKeyword
              // before a reload is enough to redirect it. A change made afterwards does not reach
              // a request already sent.
              return _loadPage(this, _vocabularyApi.getWordbookWords(request.page, request.pageSize, m_wordbookId,
                                                                      keywordFilter()));
          },
          ListRoles<RussianWordDto>{
              {"wordData", [](const RussianWordDto &word) { return QVariant(wordVariant(word)); }},
              {"wordId", [](const RussianWordDto &word) { return QVariant(word.wordId); }},
          })
{
    if (wordbookId)
        m_wordbookId = *wordbookId;
    // The page pages on its scroll position (onScrolled).
    m_words.setViewFetches(false);
    connect(&audioService, &WordbookAudioService::changed, this, &WordbookWordsController::notifyChanged);
    // The first page's load is the page's loading state.
    connect(&m_words, &PagedListModelBase::stateChanged, this, [this] {
        // m_words.isLoading() speaks of the list's first page, the plain isLoading() of this
        // controller's loading state. Comparing the two calls showLoading() and hideLoading() once
        // per transition, though stateChanged may come more often.
        if (m_words.isLoading() && !isLoading())
            showLoading(QStringLiteral("加载中..."));
        else if (!m_words.isLoading() && isLoading())
            hideLoading();
        notifyChanged();
    });
    connect(&m_words, &PagedListModelBase::pageLoaded, this, [this](int page) {
        // A book that fits on one page does not raise the flag; there hasNext() is already false,
        // which is enough to hold back _autoLoadMore().
        if (page > 1 && !hasNext()) {
            m_hasReachedEnd = true;
            log(QStringLiteral("所有单词已加载完成"));
            notifyChanged();
        }
    });
    connect(&m_words, &PagedListModelBase::loadFailed, this, [this](const QString &error) {
        // Kept for _autoLoadMore(), which learns only that a load failed and takes the reason from
        // here.
        m_lastLoadFailure = error;
        LogUtils::printErrorStack(QStringLiteral("加载词书单词失败: ") + error, QString(), tag);
        if (!m_closed)
            ToastUtils::showError(QStringLiteral("加载失败，请稍后重试"));
    });
    m_changes.capture();
}

WordbookWordsController::~WordbookWordsController() = default;

void WordbookWordsController::onInit()
{
    BaseController::onInit();
    // The listeners and the timer belong to the controller, which stops them before it goes.
    if (auto *auth = zf::Container::instance().tryFind<AuthService>()) {
        workers << zf::ever<bool>(auth->isLoggedIn.bindable(), [this](const bool &loggedIn) {
            if (m_closed)
                return;
            if (loggedIn) {
                log(QStringLiteral("用户登录，重新加载词书单词"));
                // From page 1: appending the current page again would repeat its words.
                if (!m_wordbookId.isEmpty())
                    refreshData();
            } else {
                log(QStringLiteral("用户退出登录，清理词书单词数据"));
                _clearWordbookData();
            }
        });
    }
    // A login can set off this listener as well as the one above. Both then start again from page
    // 1, and the list drops the answer of the superseded request.
    workers << zf::ever<UserInfoBean>(UserManager::_instance().userInfo.bindable(), [this](const UserInfoBean &) {
        if (m_closed)
            return;
        log(QStringLiteral("用户信息变化，重新加载词书单词"));
        if (!m_wordbookId.isEmpty())
            refreshData();
    });
    timers.push_back(zf::Clock::instance().singleShot(std::chrono::seconds(1), this, [this] {
        if (!m_closed)
            _listenToCustomWordbookEvents();
    }));
    if (!m_wordbookId.isEmpty()) {
        // Tells onReady() that the id is known, so it neither consults the route nor loads a
        // second time.
        m_started = true;
        loadWordbookWords();
    }
}

void WordbookWordsController::onReady()
{
    BaseController::onReady();
    if (m_started)
        return;
    m_started = true;
    const zf::Router &router = zf::Router::instance();
    zf::RouteContext *own = nullptr;
    // Looks for the route this controller belongs to, since another page may already lie on top of
    // it. There is no early exit, so with several matches the one latest in the stack wins.
    for (zf::RouteContext *route : router.stack())
        if (route->controller() == this)
            own = route;
    if (!own)
        own = router.current();
    const QVariant argument = own ? own->argument(QStringLiteral("wordbookId")) : QVariant();
    // Without a usable argument the id stays empty and nothing is loaded; the listeners check for
    // that before they reload.
    if (argument.isValid() && !argument.isNull() && !argument.toString().isEmpty()) {
        m_wordbookId = argument.toString();
        notifyChanged();
        loadWordbookWords();
    }
}

void WordbookWordsController::onClose()
{
    // Raised first, because listeners, the timer, a failed load or a restore in progress can still
    // arrive between closing and destruction; they check this flag before acting or showing a
    // toast.
    m_closed = true;
    audioService.dispose();
    scrollOffset.reset();
    m_hasReachedEnd = false;
    m_isLoadingMoreForReview = false;
    ++m_quickReviewPaging;
    BaseController::onClose();
}

QCoro::Task<bool> WordbookWordsController::loadWordbookWords(bool)
{
    // The lambda captures nothing, so its coroutine does not depend on the temporary closure,
    // which is gone once this statement ends.
    if (m_wordbookId.isEmpty())
        return []() -> QCoro::Task<bool> { co_return false; }();
    // Always from page 1: appending the current page again would repeat its words.
    m_words.reload();
    // Asked for after reload(), so that the answer concerns the load just started and not an
    // earlier one.
    return m_words.lastLoadFailed();
}

QCoro::Task<ListPage<RussianWordDto>> WordbookWordsController::_loadPage(WordbookWordsController *owner,
                                                                         QCoro::Task<HttpResponse<Json>> call)
{
    const HttpResponse<Json> response = co_await call;
    ListPage<RussianWordDto> page;
    // A refusal is an answer, not an exception: the page is marked unchanged and carries a hook
    // that records and shows the message. The hook captures the message by value because it runs
    // after this coroutine's locals are gone.
    const auto refused = [&page, owner](QString message) {
        page.unchanged = true;
        page.answered = [owner, message] { owner->_showRefusal(message); };
        return page;
    };
    if (!response.data || response.data->is_null())
        co_return refused(QStringLiteral("加载失败"));
    const Json &body = *response.data;
    if (!body.is_object())
        throw std::runtime_error("返回数据不是对象");
    // A missing or null code is accepted, and so are 2000 and 2000.0, which compare equal as
    // doubles. The string "2000" is not a number and counts as a refusal, shown with the server's
    // message if that is a string.
    if (body.contains("code") && !body["code"].is_null() &&
        !(body["code"].is_number() && body["code"].get<double>() == 2000))
        co_return refused(body.contains("message") && body["message"].is_string()
                              ? QString::fromStdString(body["message"].get<std::string>())
                              : QStringLiteral("加载失败"));
    if (!body.contains("data") || body["data"].is_null())
        co_return refused(QStringLiteral("数据格式错误"));
    const WordbookWordsResponse reply = WordbookWordsResponse::fromJson(body["data"]);
    page.items = reply.words;
    page.hasMore = reply.hasNext;
    // `owner` is only captured here, not used: the controller may have gone while the call was
    // awaited, and the hook runs only if the list still exists.
    page.answered = [owner, reply] { owner->_takePageInfo(reply); };
    co_return page;
}

void WordbookWordsController::notifyChanged()
{
    // Field writes notify nobody by themselves, so a method that changes several fields writes
    // them all first and calls this once at the end.
    m_changes.retell();
    emit changed();
}

void WordbookWordsController::_showRefusal(const QString &message)
{
    m_lastLoadFailure = message;
    if (!m_closed)
        ToastUtils::showError(message);
}

void WordbookWordsController::_takePageInfo(const WordbookWordsResponse &reply)
{
    // The totals describe the whole book or search, not this page: 20 words may arrive with a
    // total of 45.
    m_wordbookInfo = reply.wordbookInfo;
    m_totalCount = reply.totalCount;
    m_totalPages = reply.totalPages;
    m_hasPrevious = reply.hasPrevious;
    log(QStringLiteral("加载词书单词成功: ") + QString::number(reply.words.size()) + QStringLiteral("个单词, 总数: ") +
        QString::number(m_totalCount));
}

void WordbookWordsController::_showWords(QList<RussianWordDto> words, int pages, bool hasNext)
{
    m_words.restore(std::move(words), pages, hasNext);
}

QCoro::Task<void> WordbookWordsController::refreshData()
{
    // A leftover end flag would keep onScrolled() from ever loading page 2 of the fresh list, and
    // a leftover review flag would do the same through isLoadingMore().
    m_hasReachedEnd = false;
    m_isLoadingMoreForReview = false;
    ++m_quickReviewPaging;
    notifyChanged();
    auto loading = loadWordbookWords(true);
    co_await loading;
}

void WordbookWordsController::searchWords(const QString &keyword)
{
    // Stored before the load, since the page request reads the keyword when it is made. An empty
    // keyword sends no filter and brings back the whole book.
    m_searchKeyword = keyword;
    m_hasReachedEnd = false;
    m_isLoadingMoreForReview = false;
    ++m_quickReviewPaging;
    notifyChanged();
    loadWordbookWords(true);
}

void WordbookWordsController::clearSearch() { searchWords(QString()); }

QCoro::Task<void> WordbookWordsController::_autoLoadMore()
{
    // Checked here as well as in onScrolled(), because scroll reports come in quick succession and
    // hasNext() is tested only here.
    if (!hasNext() || isLoadingMore() || m_hasReachedEnd)
        co_return;
    log(QStringLiteral("自动加载更多单词，当前页: ") + QString::number(currentPage()));
    // A page that fails stays the next one; the list logs and shows the failure.
    m_lastLoadFailure.clear();
    // Started before lastLoadFailed() is asked, so that the result is about this page.
    m_words.loadMore();
    auto loading = m_words.lastLoadFailed();
    // An empty result means the controller went away during the wait; testing it first keeps the
    // log line from reading m_lastLoadFailure of a destroyed object.
    const auto failed = co_await whileAlive(std::move(loading));
    if (failed && *failed)
        log(QStringLiteral("自动加载失败: ") + m_lastLoadFailure);
}

void WordbookWordsController::refresh(const QJSValue &done)
{
    const auto finish = [done]() mutable {
        if (done.isCallable())
            done.call();
    };
    // `finish` is passed for both outcomes, so the pull-to-refresh indicator is released after a
    // failure too. The default argument is undefined and not callable, in which case nothing is
    // called.
    launch(refreshData(), finish, QStringLiteral("刷新单词列表失败: "), false, finish);
}

void WordbookWordsController::onScrolled(double maxExtent, double offset)
{
    // Recorded before the early returns, so a snapshot taken during a load still has the latest
    // position.
    scrollOffset = offset;
    if (isLoadingMore() || m_hasReachedEnd)
        return;
    // With an extent of 1000, an offset of 850 leaves 150 and loads the next page, while 800
    // leaves exactly 200 and does not. A list too short to scroll has 0 left and loads at once.
    if (maxExtent - offset < loadMoreDistance)
        _autoLoadMore();
}

QCoro::Task<void> WordbookWordsController::playPronunciation(QString wordId, QString text)
{
    auto playing = audioService.playPronunciation(wordId, text);
    co_await playing;
}

QCoro::Task<void> WordbookWordsController::playExamplePronunciation(QString text)
{
    auto playing = audioService.playExamplePronunciation(text);
    co_await playing;
}

QCoro::Task<void> WordbookWordsController::openDictionary(QString word)
{
    try {
        log(QStringLiteral("打开词典: ") + word);
        auto opening = wordQueryBottomSheetManager().openWordQueryBottomSheet(word);
        // Nothing after this wait touches a member, so the sheet may outlive the controller.
        co_await opening;
    } catch (...) {
        log(QStringLiteral("打开词典失败: ") + currentErrorText());
        ToastUtils::showError(QStringLiteral("打开词典失败"));
    }
}

void WordbookWordsController::setHideMode(const QString &mode)
{
    // An unknown mode is ignored without a notification, and the previous one stays.
    if (mode != QStringLiteral("none") && mode != QStringLiteral("chinese") && mode != QStringLiteral("russian"))
        return;
    m_hideMode = mode;
    log(QStringLiteral("显示模式已更新: ") + mode);
    notifyChanged();
}

std::optional<RussianWordDto> WordbookWordsController::currentQuickWord() const
{
    // The range is checked here because setQuickReviewIndex() accepts any number: with 20 words,
    // index 20 yields no word instead of reading past the end.
    if (!isQuickReviewMode || currentQuickReviewIndex < 0 || currentQuickReviewIndex >= quickReviewWords.size())
        return std::nullopt;
    return quickReviewWords[currentQuickReviewIndex];
}

void WordbookWordsController::stopQuickReview()
{
    // Ends the mode only. The review's words stay, and putting the list back is the separate job
    // of restoreSavedState().
    isQuickReviewMode = false;
    currentQuickReviewIndex = 0;
    LogUtils::printLog(quickReviewTag, QStringLiteral("停止快速刷词"));
    notifyChanged();
}

void WordbookWordsController::setQuickReviewIndex(int index)
{
    // notifyChanged stands in for a single signal, because the index also decides
    // hasCurrentQuickWord.
    assignIfChanged(this, currentQuickReviewIndex, index, &WordbookWordsController::notifyChanged);
}

void WordbookWordsController::setLoadingQuickReview(bool loading)
{
    assignIfChanged(this, m_isLoadingQuickReview, loading, &WordbookWordsController::notifyChanged);
}

void WordbookWordsController::saveCurrentState()
{
    try {
        if (scrollOffset) {
            _savedScrollOffset = *scrollOffset;
            log(QStringLiteral("保存滚动位置: ") + QString::number(_savedScrollOffset));
        }
        // A copy by value, so the pages a review puts into m_words afterwards leave the snapshot
        // as it was.
        _savedWords = m_words.items();
        _savedPage = currentPage();
        _savedTotalCount = m_totalCount;
        _savedTotalPages = m_totalPages;
        _savedHasNext = hasNext();
        _savedHasPrevious = m_hasPrevious;
        log(QStringLiteral("保存状态成功: ") + QString::number(_savedWords.size()) + QStringLiteral("个单词, 第") +
            QString::number(_savedPage) + QStringLiteral("页"));
    } catch (...) {
        log(QStringLiteral("保存状态失败: ") + currentErrorText());
    }
}

QCoro::Task<void> WordbookWordsController::restoreSavedState()
{
    // An empty snapshot counts as none, so a list saved while it had no words is not restored.
    if (_savedWords.isEmpty()) {
        log(QStringLiteral("没有保存的状态，跳过恢复"));
        co_return;
    }
    try {
        log(QStringLiteral("开始恢复状态: ") + QString::number(_savedWords.size()) + QStringLiteral("个单词, 第") +
            QString::number(_savedPage) + QStringLiteral("页"));
        // Only the values held in fields are set here; the page number and hasNext() are derived
        // from m_words and come back through _showWords() below.
        m_totalCount = _savedTotalCount;
        m_totalPages = _savedTotalPages;
        m_hasPrevious = _savedHasPrevious;
        // The review's next page may still be on its way: it is not this list's.
        m_isLoadingMoreForReview = false;
        ++m_quickReviewPaging;
        _showWords(_savedWords, _savedPage, _savedHasNext);
        notifyChanged();
        // The rows get 100 ms to reach the view before it is asked to jump. m_closed may be read
        // only after whileAlive has confirmed that the controller exists, so the order of the two
        // tests matters.
        if (!co_await whileAlive(pause(std::chrono::milliseconds(100))) || m_closed)
            co_return;
        // No offset means no list is shown, and a saved 0 is the top, so neither needs a jump.
        if (scrollOffset && _savedScrollOffset > 0) {
            scrollOffset = _savedScrollOffset;
            emit jumpToOffset(_savedScrollOffset);
            log(QStringLiteral("恢复滚动位置: ") + QString::number(_savedScrollOffset));
        }
        log(QStringLiteral("状态恢复成功"));
    } catch (...) {
        log(QStringLiteral("恢复状态失败: ") + currentErrorText());
    }
}

QCoro::Task<void> WordbookWordsController::exportWordbookToImages()
{
    auto exporting = exportService.exportWordbookToImages(m_wordbookId, m_wordbookInfo);
    co_await exporting;
}

void WordbookWordsController::_clearWordbookData()
{
    try {
        // m_wordbookId is deliberately absent from this reset: the login listener needs it to load
        // the book again. The keyword is cleared, so that load is unfiltered.
        m_words.clear();
        m_wordbookInfo.reset();
        m_totalCount = 0;
        m_totalPages = 0;
        m_hasPrevious = false;
        m_searchKeyword.clear();
        isQuickReviewMode = false;
        currentQuickReviewIndex = 0;
        quickReviewWords.clear();
        m_isLoadingMoreForReview = false;
        ++m_quickReviewPaging;
        m_hasReachedEnd = false;
        audioService.setState(false, QString());
        notifyChanged();
        log(QStringLiteral("词书单词数据已清理"));
    } catch (...) {
        log(QStringLiteral("清理词书单词数据失败: ") + currentErrorText());
    }
}

void WordbookWordsController::_listenToCustomWordbookEvents()
{
    try {
        // The listener is one of the controller's workers, stopped before the controller goes.
        auto worker = CustomWordbookChanges::listen([this](bool raised) {
            if (m_closed)
                return false;
            log(QStringLiteral("自定义词书变化事件状态变化: ") + (raised ? QStringLiteral("true") : QStringLiteral("false")));
            // The callback hears the event going down as well as up. Only going up reloads, so
            // lowering it below does not start another load.
            if (!raised || m_wordbookId.isEmpty())
                return false;
            log(QStringLiteral("收到自定义词书变化事件，重新加载词书单词"));
            loadWordbookWords();
            // Lowered here, so that the line below comes once it is down.
            CustomWordbookChanges::lower();
            log(QStringLiteral("自定义词书变化事件已重置"));
            return false;
        });
        // Listening is attempted once, from the single-shot timer in onInit(); if the event is not
        // registered by then, this controller does not react to it.
        if (!worker) {
            log(QStringLiteral("custom_wordbook_changed 事件未注册，跳过监听"));
            return;
        }
        workers << std::move(*worker);
        log(QStringLiteral("自定义词书变化事件监听已设置"));
    } catch (...) {
        log(QStringLiteral("设置自定义词书变化事件监听失败: ") + currentErrorText());
    }
}

void WordbookWordsBinding::dependencies()
{
    // Only the factory is registered here. The controller it makes has no book id, which is why
    // onReady() reads it from the route.
    zf::Container::instance().lazyPut<WordbookWordsController>([] { return std::make_unique<WordbookWordsController>(); });
}
