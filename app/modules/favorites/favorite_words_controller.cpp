#include "favorite_words_controller.h"

#include "favorite_word_api.h"
#include "favorite_word_service.h"
#include "favorite_words_brainwash_service.h"
#include "favorites_pages.h"
#include "word_query_opener.h"

#include "base/controller/controller_of.h"
#include "config/app_routes.h"
#include "speech/hybrid_tts_service.h"
#include "global/services/background_audio_service.h"
#include "services/looped_listening/queued_observer.h"
#include "base/sp_service.h"
#include "global/services/user_manager.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "clock.h"
#include "container.h"
#include "error_text.h"
#include "router.h"

#include <QPointer>
#include <QRegularExpression>

#include <algorithm>
#include <exception>
#include <utility>

namespace {

const QString kTag = QStringLiteral("FavoriteWordsController");
const QString kCategoryTag = QStringLiteral("FavoriteCategoryController");

void log(const QString &message) { LogUtils::printLog(kTag, message); }

QString selectionName(std::optional<qint64> id) { return id ? QString::number(*id) : QStringLiteral("全部"); }

QString signedInUser() { return UserManager::_instance().userInfo.value().userId.value_or(QString()); }

// The rest of a looped-listening start whose page was left while the remaining favourites still
// loaded: the pages after the `loaded` ones are fetched here, and the loop starts with every
// favourite as it would have on the page. A failed page ends the fetching, as it does there; a
// change of user meanwhile drops the start.
QCoro::Task<void> startWithoutThePage(QPointer<FavoriteWordService> service, QPointer<FavoriteWordsBrainwashService> brainwash,
                                      std::optional<qint64> category, QList<FavoriteWordResponse> words, int loaded,
                                      int removed, QSet<int> selection)
{
    const QString user = signedInUser();
    if (user.isEmpty())
        co_return;
    // Deleted favourites moved the later ones up on the server: the first page may hold some shown.
    QSet<qint64> shown;
    for (const FavoriteWordResponse &word : words)
        shown.insert(word.id);
    const int first = removed > 0 ? int(words.size()) / FavoriteWordsController::pageSize + 1 : loaded + 1;
    for (int page = first; service; ++page) {
        std::optional<FavoriteWordPageResponse> reply;
        try {
            reply = co_await service->getFavoriteWordsPage(category, page, FavoriteWordsController::pageSize);
        } catch (...) {
            log(QStringLiteral("后台加载第 %1 页异常: %2").arg(page).arg(zf::errorText(std::current_exception())));
        }
        if (signedInUser() != user)
            co_return;
        if (!reply) {
            log(QStringLiteral("后台加载第 %1 页失败，停止加载").arg(page));
            break;
        }
        for (const FavoriteWordResponse &word : reply->records) {
            if (!shown.contains(word.id))
                words.append(word);
        }
        if (page >= reply->pages)
            break;
    }
    if (brainwash && signedInUser() == user)
        brainwash->startBrainwash(words, selection);
}

// A request the learner made on a page, its answer told by a toast when `tell` is on (success
// when the answer holds, else failure): also once the page has gone meanwhile, since the server
// did it (or refused to) all the same.
template<typename T>
QCoro::Task<T> toldAs(QCoro::Task<T> request, bool tell, QString success, QString failure, QString tag)
{
    T answer{};
    try {
        answer = co_await std::move(request);
    } catch (...) {
        LogUtils::printLog(tag, QStringLiteral("请求异常: %1").arg(zf::errorText(std::current_exception())));
    }
    if (tell) {
        if (answer)
            ToastUtils::showSuccess(success);
        else
            ToastUtils::showError(failure);
    }
    co_return answer;
}

// A favourite removed, and what the rest of the application reads of the word (its hearts, the
// count of its category) following the removal: also once the page has gone meanwhile.
QCoro::Task<bool> unfavoriteEverywhere(QPointer<FavoriteWordService> service, qint64 favoriteId,
                                       std::optional<FavoriteWordResponse> record)
{
    if (!service)
        co_return false;
    auto removing = service->unfavoriteWord(favoriteId);
    const bool removed = co_await std::move(removing);
    if (removed && record && service)
        service->noteFavoriteRemoved(*record);
    co_return removed;
}

} // namespace

// ---- FavoriteWordsController

FavoriteWordsController::FavoriteWordsController(QObject *parent)
    : BaseController(parent),
      m_words(
          [this](ListPageRequest request) {
              const PageRequest asked{this, request.page, _loadGeneration, m_refreshing,
                                      m_words.isLoadingInBackground()};
              if (request.page == 1)
                  log(QStringLiteral("开始加载收藏单词列表，页码: %1, generation: %2").arg(request.page).arg(asked.generation));
              // After deletions the later favourites sit that many places earlier on the server:
              // the page holding the first one not shown is asked for, without those shown, so
              // that none moved up onto a page already shown is lost.
              int page = request.page;
              QSet<qint64> shown;
              if (request.page > 1 && m_removedSincePage > 0) {
                  page = int(m_words.count()) / pageSize + 1;
                  for (const FavoriteWordResponse &word : m_words.items())
                      shown.insert(word.id);
              }
              PageRequest sent = asked;
              sent.page = page;
              return _loadPage(m_service->getFavoriteWordsPage(m_selectedCategoryId, page, pageSize), sent, std::move(shown),
                               [this, asked](int total) {
                                   if (asked.page == 1)
                                       m_removedSincePage = 0;
                                   _pageAnswered(asked, total);
                               });
          },
          ListRoles<FavoriteWordResponse>{
              {"word",
               [](const FavoriteWordResponse &word) {
                   QVariantMap item = word.toVariant();
                   item.insert(QStringLiteral("title"), word.wordText);
                   return QVariant(item);
               }},
              {"favoriteId", [](const FavoriteWordResponse &word) { return QVariant(word.id); }},
          },
          pageSize)
{
    auto &container = zf::Container::instance();
    m_service = &FavoriteWordService::registerOnce();
    // The page asks for the next page near the end of its list (loadMoreNearEnd).
    m_words.setViewFetches(false);
    connect(&m_words, &QAbstractItemModel::modelReset, this, &FavoriteWordsController::_wordsChanged);
    connect(&m_words, &QAbstractItemModel::rowsInserted, this, &FavoriteWordsController::_wordsChanged);
    connect(&m_words, &QAbstractItemModel::rowsRemoved, this, &FavoriteWordsController::_wordsChanged);
    connect(&m_words, &PagedListModelBase::stateChanged, this, [this] { sync(); });
    m_brainwash = container.find<FavoriteWordsBrainwashService>();
    m_scope = container.currentScope();
    subscriptions.push_back(
        connect(m_brainwash, &FavoriteWordsBrainwashService::changed, this, [this] { sync(); }));
    // The snapshot's position, length and screen lock change on their own (the lock is let go
    // only once a pause has been awaited): the dialog is told of each.
    if (auto *audio = container.tryFind<BackgroundAudioService>()) {
        m_playbackFollowers.push_back(everQueued<bool>(audio->isWakelockEnabled.bindable(), this, [this](const bool &) { sync(); }));
        m_playbackFollowers.push_back(everQueued<int>(audio->currentIndex.bindable(), this, [this](const int &) { sync(); }));
        m_playbackFollowers.push_back(everQueued<int>(audio->totalLength.bindable(), this, [this](const int &) { sync(); }));
    }
    m_changes.capture();
}

FavoriteWordsController::~FavoriteWordsController() = default;

void FavoriteWordsController::onInit()
{
    BaseController::onInit();
    if (auto *sp = zf::Container::instance().tryFind<SpService>())
        m_hideMode = sp->getString(hideModeKey, QStringLiteral("none"));
    loadData();
}

void FavoriteWordsController::onClose()
{
    m_closed = true;
    // "开始洗脑" still waiting for the remaining favourites: the loop outlives the page, so its
    // start goes on without it.
    if (std::exchange(m_brainwashStarting, false)) {
        auto starting = startWithoutThePage(m_service, m_brainwash, m_selectedCategoryId, m_words.items(), m_words.pagesLoaded(),
                                            m_removedSincePage, m_brainwashStartSelection);
        Q_UNUSED(starting);
    }
    if (std::exchange(m_spoke, false)) {
        if (auto *tts = zf::Container::instance().tryFind<HybridTtsService>()) {
            auto stopping = tts->stop();
            Q_UNUSED(stopping);
        }
    }
    BaseController::onClose();
}

QCoro::Task<void> FavoriteWordsController::loadData()
{
    // Both loads run at once; waiting for them touches nothing of the controller.
    auto categories = loadCategories();
    auto words = loadFavoriteWords();
    co_await categories;
    co_await words;
}

void FavoriteWordsController::_wordsChanged()
{
    // An empty list has nothing shown for the deletions to have moved up.
    if (m_words.count() == 0)
        m_removedSincePage = 0;
    const QList<FavoriteWordResponse> before = m_shownWords;
    m_shownWords = m_words.items();
    m_brainwash->reresolveSelection(before, m_shownWords);
    if (!m_revealed.isEmpty()) {
        QSet<qint64> shown;
        for (const FavoriteWordResponse &word : m_shownWords)
            shown.insert(word.id);
        const qsizetype held = m_revealed.size();
        m_revealed.intersect(shown);
        if (m_revealed.size() != held)
            emit revealedIdsChanged();
    }
    notify();
}

void FavoriteWordsController::setRevealed(qint64 favoriteId, bool revealed)
{
    if (m_revealed.contains(favoriteId) == revealed)
        return;
    if (revealed)
        m_revealed.insert(favoriteId);
    else
        m_revealed.remove(favoriteId);
    emit revealedIdsChanged();
}

QVariantList FavoriteWordsController::revealedIds() const
{
    QVariantList ids;
    for (qint64 id : m_revealed)
        ids << QVariant(id);
    return ids;
}

QCoro::Task<void> FavoriteWordsController::loadFavoriteWords(bool isRefresh)
{
    if (!isRefresh && (isLoadingWords() || isLoadingMore()))
        co_return;
    m_refreshing = isRefresh;
    // A refresh keeps the paging of the rows shown (page, further pages, all loaded) until its
    // first page answers, not page 1 with more to come from its start: a refresh that fails
    // leaves those rows in place, and counting them as page 1 would have the next scroll ask for
    // page 2 again and show its words twice.
    m_words.reload();
    auto loaded = m_words.settled();
    co_await loaded;
}

void FavoriteWordsController::_pageAnswered(const PageRequest &request, int total)
{
    m_totalCount = total;
    if (request.page == 1 && !m_selectedCategoryId)
        m_overallTotalCount = total;
    const QString more = m_words.hasMore() ? QStringLiteral("true") : QStringLiteral("false");
    if (!request.background) {
        log(QStringLiteral("加载收藏单词成功: %1 / %2, hasMore: %3").arg(m_words.count()).arg(total).arg(more));
        return;
    }
    log(QStringLiteral("后台加载第 %1 页成功: %2 / %3, hasMore: %4").arg(request.page).arg(m_words.count()).arg(total).arg(more));
    if (!m_words.hasMore())
        log(QStringLiteral("后台加载完成，共加载 %1 个单词").arg(m_words.count()));
}

QCoro::Task<ListPage<FavoriteWordResponse>> FavoriteWordsController::_loadPage(
    QCoro::Task<std::optional<FavoriteWordPageResponse>> call, PageRequest request, QSet<qint64> shown,
    std::function<void(int)> tookTotal)
{
    ListPage<FavoriteWordResponse> answer;
    const int page = request.page;
    const bool first = page == 1;
    const bool isRefresh = request.isRefresh;
    // A reply that a switch or a refresh overtook: the list drops it too, only the log tells.
    const auto stale = [&request] {
        if (!request.owner || request.owner->_loadGeneration == request.generation)
            return false;
        const int now = request.owner->_loadGeneration;
        if (request.background)
            log(QStringLiteral("后台加载被取消（分类已切换），丢弃第 %1 页数据").arg(request.page));
        else if (request.page == 1)
            log(QStringLiteral("丢弃过期响应（generation %1 != %2）").arg(request.generation).arg(now));
        else
            log(QStringLiteral("丢弃加载更多的过期响应（generation %1 != %2）").arg(request.generation).arg(now));
        return true;
    };
    QString failure;
    try {
        const std::optional<FavoriteWordPageResponse> reply = co_await call;
        if (stale()) {
            answer.unchanged = true;
            co_return answer;
        }
        if (reply) {
            // The list counts the page it asked for as shown, not the reply's "current": a reply
            // without it reads 0, and paging on from there would ask for page 1 again and show
            // its words twice.
            for (const FavoriteWordResponse &word : reply->records) {
                if (!shown.contains(word.id))
                    answer.items.append(word);
            }
            answer.hasMore = reply->current < reply->pages;
            const int total = reply->total;
            answer.answered = [tookTotal = std::move(tookTotal), total] { tookTotal(total); };
            co_return answer;
        }
        if (first && isRefresh) {
            // The list empties, with a further page still to ask for.
            answer.hasMore = true;
            answer.answered = [] {
                log(QStringLiteral("加载收藏单词失败: 返回数据为空"));
                ToastUtils::showError(QStringLiteral("加载收藏单词失败，请稍后重试"));
            };
            co_return answer;
        }
        failure = request.background ? QStringLiteral("后台加载第 %1 页失败，停止加载").arg(page)
                  : first            ? QStringLiteral("加载收藏单词失败: 返回数据为空")
                                     : QStringLiteral("加载更多收藏单词失败: 返回数据为空");
    } catch (...) {
        const QString error = zf::errorText(std::current_exception());
        failure = request.background ? QStringLiteral("后台加载第 %1 页异常: %2").arg(page).arg(error)
                  : first            ? QStringLiteral("加载收藏单词异常: %1").arg(error)
                                     : QStringLiteral("加载更多收藏单词异常: %1").arg(error);
    }
    if (stale()) {
        answer.unchanged = true;
        co_return answer;
    }
    // The list stays; a next page is asked for again on the next scroll.
    answer.unchanged = true;
    const bool toast = first && isRefresh;
    answer.answered = [failure, toast] {
        log(failure);
        if (toast)
            ToastUtils::showError(QStringLiteral("加载收藏单词失败，请稍后重试"));
    };
    co_return answer;
}

QCoro::Task<void> FavoriteWordsController::loadMoreFavoriteWords()
{
    if (!hasMore() || isLoadingMore() || isLoadingWords())
        co_return;
    log(QStringLiteral("开始加载更多收藏单词，页码: %1").arg(currentPage() + 1));
    m_words.loadMore();
    auto loaded = m_words.settled();
    co_await loaded;
}

QCoro::Task<void> FavoriteWordsController::ensureAllDataLoaded()
{
    if (allDataLoaded())
        co_return;
    log(QStringLiteral("洗脑模式需要全量数据，开始加载剩余页面"));
    if (hasMore())
        log(QStringLiteral("开始后台静默加载剩余页面"));
    // Stops at a failed page, or when a switch or a refresh takes over.
    auto remaining = m_words.loadRemaining();
    co_await remaining;
}

void FavoriteWordsController::_saveCategoryToCache()
{
    if (isLoadingWords() || isLoadingMore())
        return;
    if (m_words.count() == 0 && m_totalCount == 0)
        return;
    _categoryCache.insert(cacheKey(m_selectedCategoryId),
                          _CategoryDataCache{m_words.items(), m_totalCount, currentPage(), hasMore(), allDataLoaded(),
                                             m_removedSincePage});
}

QCoro::Task<void> FavoriteWordsController::selectCategory(std::optional<qint64> categoryId)
{
    if (categoryId == m_selectedCategoryId)
        co_return;
    _saveCategoryToCache();
    m_selectedCategoryId = categoryId;
    ++_loadGeneration;
    const auto cached = _categoryCache.constFind(cacheKey(categoryId));
    if (cached != _categoryCache.cend()) {
        // What the previous selection still loads is dropped.
        m_totalCount = cached->totalCount;
        m_removedSincePage = cached->removedSincePage;
        m_words.restore(cached->words, cached->currentPage, cached->hasMore);
        notify();
        log(QStringLiteral("切换分类: %1，命中缓存，瞬间切换").arg(selectionName(categoryId)));
        co_return;
    }
    log(QStringLiteral("切换分类: %1，缓存未命中，从服务端加载").arg(selectionName(categoryId)));
    m_removedSincePage = 0;
    auto loadFavoriteWordsCall = loadFavoriteWords(true);
    co_await loadFavoriteWordsCall;
}

QCoro::Task<void> FavoriteWordsController::refreshWords()
{
    _categoryCache.remove(cacheKey(m_selectedCategoryId));
    ++_loadGeneration;
    auto loadFavoriteWordsCall = loadFavoriteWords(true);
    co_await loadFavoriteWordsCall;
}

QCoro::Task<void> FavoriteWordsController::loadCategories()
{
    try {
        log(QStringLiteral("开始加载收藏分类列表"));
        auto categories = co_await whileAlive(m_service->getFavoriteCategories());
        if (!categories)
            co_return;
        m_categories = std::move(*categories);
        notify();
        log(QStringLiteral("加载收藏分类成功: %1").arg(m_categories.size()));
    } catch (...) {
        log(QStringLiteral("加载收藏分类异常: %1").arg(zf::errorText(std::current_exception())));
    }
}

std::optional<FavoriteWordResponse> FavoriteWordsController::recordOf(qint64 favoriteId) const
{
    for (const FavoriteWordResponse &word : m_words.items()) {
        if (word.id == favoriteId)
            return word;
    }
    return std::nullopt;
}

QCoro::Task<bool> FavoriteWordsController::deleteFavoriteWord(qint64 favoriteId, bool tell)
{
    try {
        log(QStringLiteral("开始删除收藏单词: %1").arg(favoriteId));
        const std::optional<FavoriteWordResponse> record = recordOf(favoriteId);
        auto removal = toldAs(unfavoriteEverywhere(QPointer<FavoriteWordService>(m_service), favoriteId, record), tell,
                              QStringLiteral("已从收藏中删除"), QStringLiteral("删除失败，请稍后重试"), kTag);
        const std::optional<bool> removed = co_await whileAlive(std::move(removal));
        // The page is gone: nothing of it to update.
        if (!removed)
            co_return false;
        if (!*removed) {
            log(QStringLiteral("删除收藏单词失败: %1").arg(favoriteId));
            co_return false;
        }
        const int before = m_words.count();
        m_words.removeIf([favoriteId](const FavoriteWordResponse &word) { return word.id == favoriteId; });
        m_removedSincePage += before - m_words.count();
        // An emptied list cannot be scrolled to its end: the favourites after it come up at once.
        if (m_words.count() == 0 && hasMore())
            loadMoreFavoriteWords();
        m_totalCount = std::max(0, m_totalCount - 1);
        m_overallTotalCount = std::max(0, m_overallTotalCount - 1);
        _categoryCache.clear();
        if (record) {
            for (FavoriteCategoryResponse &category : m_categories) {
                if (category.id == record->categoryId)
                    category = category.withWordCount(std::max(0, category.wordCount - 1));
            }
        }
        notify();
        log(QStringLiteral("删除收藏单词成功: %1").arg(favoriteId));
        co_return true;
    } catch (...) {
        log(QStringLiteral("删除收藏单词异常: %1").arg(zf::errorText(std::current_exception())));
        co_return false;
    }
}

QCoro::Task<void> FavoriteWordsController::setHideMode(QString mode)
{
    m_hideMode = mode;
    notify();
    if (auto *sp = zf::Container::instance().tryFind<SpService>()) {
        auto writing = sp->setString(hideModeKey, mode);
        co_await writing;
    }
    // Only the copy of the mode is read once the write is done.
    log(QStringLiteral("隐藏模式已更新: %1").arg(mode));
}

void FavoriteWordsController::openCategoryManagement()
{
    auto &container = zf::Container::instance();
    if (!container.isRegistered<FavoriteCategoryController>()) {
        // The management page's controller lives with the favourites route.
        zf::Container::ScopeGuard scope(container, m_scope);
        container.put<FavoriteCategoryController>(std::make_unique<FavoriteCategoryController>());
    }
    auto *categoryController = container.find<FavoriteCategoryController>();
    connect(categoryController, &FavoriteCategoryController::categoryDeleted, this,
            &FavoriteWordsController::onCategoryDeleted, Qt::UniqueConnection);
    zf::PageRequest request;
    request.page = FavoritesPages::FavoriteCategoryManagementPage;
    request.controller = controllerOf<FavoriteCategoryController>();
    zf::Router::instance().toPage(std::move(request));
    if (zf::RouteContext *route = zf::Router::instance().current()) {
        // The connection ends with the controller, its context.
        connect(route, &zf::RouteContext::finished, this, [this] { loadCategories(); });
    }
}

void FavoriteWordsController::onCategoryDeleted(qint64)
{
    // Its favourites went with the category: reload the list and drop every saved one.
    _categoryCache.clear();
    refreshWords();
}

void FavoriteWordsController::startBrainwash(QSet<int> selection)
{
    // One start at a time: a second tap while the remaining pages load would hand the player the
    // queue twice and start it over.
    if (m_brainwashStarting)
        return;
    m_brainwashStarting = true;
    m_brainwashStartSelection = selection;
    launch(
        ensureAllDataLoaded(),
        [this, selection] {
            // Closed meanwhile: the start went on without the page.
            if (!std::exchange(m_brainwashStarting, false))
                return;
            m_brainwash->startBrainwash(m_words.items(), selection);
        },
        QStringLiteral("后台加载异常: "), false, [this] { m_brainwashStarting = false; });
}

QCoro::Task<void> FavoriteWordsController::pauseBrainwash()
{
    auto pausing = m_brainwash->pauseBrainwash();
    co_await pausing;
}

QCoro::Task<void> FavoriteWordsController::resumeBrainwash()
{
    auto resuming = m_brainwash->resumeBrainwash();
    co_await resuming;
}

void FavoriteWordsController::stopBrainwash() { m_brainwash->stopBrainwash(); }

QSet<int> FavoriteWordsController::getBrainwashSelectedIndices() const
{
    return m_brainwash->getSelectedIndices(m_words.count());
}

void FavoriteWordsController::setBrainwashSelectedIndices(const QSet<int> &selection)
{
    m_brainwash->setSelectedIndices(m_words.count(), selection);
}

QVariantMap FavoriteWordsController::getBrainwashStatus() const { return m_brainwash->getBackgroundPlaybackInfo(); }

bool FavoriteWordsController::isBrainwashMode() const { return m_brainwash->isBrainwashMode(); }
bool FavoriteWordsController::isBrainwashPaused() const { return m_brainwash->isPaused(); }
int FavoriteWordsController::brainwashSelectedCount() const { return m_brainwash->selectedCount(); }
bool FavoriteWordsController::brainwashIsPlayingRussian() const { return m_brainwash->isPlayingRussian(); }
int FavoriteWordsController::brainwashCurrentRepeatIndex() const { return m_brainwash->currentRepeatIndex(); }
int FavoriteWordsController::brainwashCurrentWordIndex() const { return m_brainwash->currentWordIndex(); }
double FavoriteWordsController::brainwashPlaybackSpeed() const { return m_brainwash->playbackSpeed(); }
void FavoriteWordsController::setBrainwashPlaybackSpeed(double speed) { m_brainwash->setPlaybackSpeed(speed); }
int FavoriteWordsController::brainwashRepeatCount() const { return m_brainwash->repeatCount(); }
void FavoriteWordsController::setBrainwashRepeatCount(int count) { m_brainwash->setRepeatCount(count); }

void FavoriteWordsController::sync()
{
    m_chips.setRows(categoryChips());
    m_changes.retell();
}

QVariantList FavoriteWordsController::categoryChips() const
{
    QVariantList chips;
    if (m_categories.isEmpty())
        return chips;
    FavoriteCategoryResponse all;
    all.id = -1;
    all.categoryName = QStringLiteral("全部");
    all.description = QStringLiteral("显示所有收藏");
    all.wordCount = m_overallTotalCount;
    QVariantMap first = all.toVariant();
    first.insert(QStringLiteral("selected"), !m_selectedCategoryId.has_value());
    chips.append(first);
    for (const FavoriteCategoryResponse &category : m_categories) {
        QVariantMap chip = category.toVariant();
        chip.insert(QStringLiteral("selected"), m_selectedCategoryId == category.id);
        chips.append(chip);
    }
    return chips;
}

QVariantMap FavoriteWordsController::brainwashView() const
{
    const bool on = isBrainwashMode();
    const int count = m_words.count();
    // The card tells what is heard: the loop plays the list as it was when it started, which the
    // page's list may have left since (another category, a refresh, a deletion).
    const QList<FavoriteWordResponse> &words = on ? m_brainwash->words() : m_words.items();
    const int index = brainwashCurrentWordIndex();
    const bool hasWord = index >= 0 && index < words.size();
    const QVariantMap status = getBrainwashStatus();
    const int total = status.value(QStringLiteral("totalLength"), 0).toInt();
    const int position = status.value(QStringLiteral("currentIndex"), 0).toInt();
    QVariantMap view;
    view.insert(QStringLiteral("isOn"), on);
    view.insert(QStringLiteral("title"), on ? QStringLiteral("收藏洗脑训练中") : QStringLiteral("收藏单词洗脑训练"));
    view.insert(QStringLiteral("hasWord"), hasWord);
    view.insert(QStringLiteral("positionText"), QStringLiteral("%1/%2").arg(index + 1).arg(words.size()));
    view.insert(QStringLiteral("repeatText"),
                QStringLiteral("%1/%2次").arg(brainwashCurrentRepeatIndex() + 1).arg(brainwashRepeatCount()));
    view.insert(QStringLiteral("progress"), total < 1 ? 0.0 : double(position) / total);
    view.insert(QStringLiteral("wakelock"), status.value(QStringLiteral("isWakelockEnabled"), false).toBool());
    view.insert(QStringLiteral("russian"), hasWord ? words[index].wordText : QString());
    view.insert(QStringLiteral("chinese"), hasWord ? words[index].translation : QString());
    view.insert(QStringLiteral("playingRussian"), brainwashIsPlayingRussian());
    view.insert(QStringLiteral("paused"), isBrainwashPaused());
    view.insert(QStringLiteral("selectionText"),
                QStringLiteral("已选择 %1 / %2 个").arg(brainwashSelectedCount()).arg(count));
    view.insert(QStringLiteral("repeatCountText"), QStringLiteral("%1 次").arg(brainwashRepeatCount()));
    view.insert(QStringLiteral("speedText"), QStringLiteral("%1x").arg(brainwashPlaybackSpeed(), 0, 'f', 1));
    return view;
}

void FavoriteWordsController::tapCategoryChip(qint64 chipId)
{
    if (chipId < 0 || m_selectedCategoryId == chipId)
        selectCategory(std::nullopt);
    else
        selectCategory(chipId);
}

void FavoriteWordsController::refreshFromPull(const QJSValue &done)
{
    const auto finish = [done]() mutable {
        if (done.isCallable())
            done.call();
    };
    launch(refreshWords(), finish, QStringLiteral("刷新收藏单词失败: "), false, finish);
}

void FavoriteWordsController::loadMoreNearEnd()
{
    if (hasMore() && !isLoadingMore())
        loadMoreFavoriteWords();
}

void FavoriteWordsController::chooseHideMode(const QString &mode) { setHideMode(mode); }

QString FavoriteWordsController::speechLanguage(const QString &text)
{
    static const QRegularExpression cyrillic(QStringLiteral("[а-яА-ЯёЁ]"));
    return cyrillic.match(text).hasMatch() ? QStringLiteral("ru") : QStringLiteral("zh");
}

void FavoriteWordsController::speakWord(qint64 favoriteId)
{
    const auto record = recordOf(favoriteId);
    if (!record)
        return;
    const QString text = displayTitle(*record);
    if (text.trimmed().isEmpty())
        return;
    auto *tts = zf::Container::instance().tryFind<HybridTtsService>();
    if (!tts) {
        ToastUtils::showError(QStringLiteral("无法播放: %1").arg(text));
        return;
    }
    // The same word tapped again in the moment after it was asked for (a double tap) leaves that
    // speech on: asked again so soon, the speech service takes it for a double tap, stops the word
    // and answers nothing, which would leave the card silent under "无法播放".
    const qint64 now = zf::Clock::instance().nowMs();
    if (m_lastSpokenMs && text == m_lastSpokenText && now - *m_lastSpokenMs < HybridTtsService::repeatWindow.count())
        return;
    m_lastSpokenText = text;
    m_lastSpokenMs = now;
    m_spoke = true;
    // A word cut short by leaving the page tells nothing on the page shown next, nor one that a
    // later tap took over (the speech service answers it with false once the next word begins).
    const LatestRequest::Ticket speech = m_speeches.begin();
    [](QPointer<FavoriteWordsController> self, HybridTtsService *service, QString spoken,
       LatestRequest::Ticket speech) -> QCoro::Task<void> {
        const auto shown = [&self, speech] { return self && !self->m_closed && self->m_speeches.isCurrent(speech); };
        try {
            auto speakCall = service->speak(spoken, FavoriteWordsController::speechLanguage(spoken));
            const bool started = co_await speakCall;
            if (!started && shown())
                ToastUtils::showError(QStringLiteral("无法播放: %1").arg(spoken));
        } catch (...) {
            if (shown())
                ToastUtils::showError(QStringLiteral("播放时出现错误: %1").arg(zf::errorText(std::current_exception())));
        }
    }(QPointer<FavoriteWordsController>(this), tts, text, speech);
}

void FavoriteWordsController::lookUpWord(qint64 favoriteId)
{
    if (const auto record = recordOf(favoriteId))
        WordQueryOpener::instance().open(displayTitle(*record));
}

QString FavoriteWordsController::deleteQuestion(qint64 favoriteId) const
{
    const auto record = recordOf(favoriteId);
    return QStringLiteral("确定要从收藏中删除\"%1\"吗？").arg(record ? record->wordText : QString());
}

void FavoriteWordsController::deleteFromCard(qint64 favoriteId)
{
    // The alert stays open until the answer: a second tap on "删除" meanwhile would send the
    // removal again and answer with a failure toast after the success.
    if (m_deletingFavoriteIds.contains(favoriteId))
        return;
    m_deletingFavoriteIds.insert(favoriteId);
    // The answer's toast is told by the removal itself, which outlives the page.
    launch(
        deleteFavoriteWord(favoriteId, true),
        [this, favoriteId](bool removed) {
            m_deletingFavoriteIds.remove(favoriteId);
            emit deleteFinished(favoriteId, removed);
        },
        QStringLiteral("删除收藏单词异常: "), true, [this, favoriteId] { m_deletingFavoriteIds.remove(favoriteId); });
}

void FavoriteWordsController::openDictionary() { zf::Router::instance().to(Routes::dictionary); }

void FavoriteWordsController::startBrainwashFromDialog()
{
    if (brainwashSelectedCount() == 0)
        startBrainwash({});
    else
        startBrainwash(getBrainwashSelectedIndices());
}

void FavoriteWordsController::pauseOrResumeBrainwash()
{
    if (isBrainwashPaused())
        resumeBrainwash();
    else
        pauseBrainwash();
}

QVariantList FavoriteWordsController::brainwashSelectorItems() const
{
    QVariantList items;
    for (const FavoriteWordResponse &word : m_words.items())
        items.append(QVariantMap{{QStringLiteral("word"), word.wordText},
                                 {QStringLiteral("translation"), word.translation},
                                 {QStringLiteral("selectable"), !word.wordText.isEmpty() || !word.translation.isEmpty()}});
    return items;
}

QVariantList FavoriteWordsController::brainwashSelection() const
{
    QList<int> sorted = getBrainwashSelectedIndices().values();
    std::sort(sorted.begin(), sorted.end());
    QVariantList list;
    for (int position : sorted)
        list.append(position);
    return list;
}

void FavoriteWordsController::applyBrainwashSelection(const QVariantList &positions)
{
    QSet<int> selection;
    for (const QVariant &position : positions)
        selection.insert(position.toInt());
    setBrainwashSelectedIndices(selection);
}

// ---- FavoriteCategoryController

FavoriteCategoryController::FavoriteCategoryController(QObject *parent) : BaseController(parent)
{
    m_service = &FavoriteWordService::registerOnce();
    m_changes.capture();
}

void FavoriteCategoryController::onInit()
{
    BaseController::onInit();
    loadCategories();
}

QCoro::Task<void> FavoriteCategoryController::loadCategories()
{
    m_isLoadingCategories = true;
    sync();
    try {
        LogUtils::printLog(kCategoryTag, QStringLiteral("开始加载收藏分类列表"));
        auto getFavoriteCategoriesCall = m_service->getFavoriteCategories(true, true);
        auto answer = co_await whileAlive(std::move(getFavoriteCategoriesCall));
        if (!answer)
            co_return;
        const QList<FavoriteCategoryResponse> &categories = *answer;
        m_categories = categories;
        LogUtils::printLog(kCategoryTag, QStringLiteral("加载收藏分类成功: %1").arg(m_categories.size()));
    } catch (...) {
        LogUtils::printLog(kCategoryTag, QStringLiteral("加载收藏分类异常: %1").arg(zf::errorText(std::current_exception())));
        ToastUtils::showError(QStringLiteral("加载分类失败，请稍后重试"));
    }
    m_isLoadingCategories = false;
    sync();
}

QCoro::Task<bool> FavoriteCategoryController::createCategory(QString name, QString description, bool tell)
{
    try {
        LogUtils::printLog(kCategoryTag, QStringLiteral("开始创建收藏分类: %1").arg(name));
        const std::optional<QString> sent = description.isEmpty() ? std::nullopt : std::optional<QString>(description);
        auto creation = toldAs(m_service->createFavoriteCategory(name, sent), tell, QStringLiteral("分类创建成功"),
                               QStringLiteral("分类创建失败，请稍后重试"), kCategoryTag);
        const auto answer = co_await whileAlive(std::move(creation));
        if (!answer)
            co_return false;
        const std::optional<FavoriteCategoryResponse> &category = *answer;
        if (!category) {
            LogUtils::printLog(kCategoryTag, QStringLiteral("创建收藏分类失败"));
            co_return false;
        }
        m_categories.append(*category);
        sync();
        LogUtils::printLog(kCategoryTag, QStringLiteral("创建收藏分类成功: %1").arg(category->categoryName));
        co_return true;
    } catch (...) {
        LogUtils::printLog(kCategoryTag, QStringLiteral("创建收藏分类异常: %1").arg(zf::errorText(std::current_exception())));
        co_return false;
    }
}

QCoro::Task<bool> FavoriteCategoryController::deleteCategory(qint64 categoryId, bool tell)
{
    try {
        LogUtils::printLog(kCategoryTag, QStringLiteral("开始删除收藏分类: %1").arg(categoryId));
        auto deletion = toldAs(m_service->deleteFavoriteCategory(categoryId), tell, QStringLiteral("分类删除成功"),
                               QStringLiteral("分类删除失败，请稍后重试"), kCategoryTag);
        const std::optional<bool> deleted = co_await whileAlive(std::move(deletion));
        if (!deleted)
            co_return false;
        if (!*deleted) {
            LogUtils::printLog(kCategoryTag, QStringLiteral("删除收藏分类失败: %1").arg(categoryId));
            co_return false;
        }
        // Row by row out of the view's model too: the list stays where it was scrolled and the
        // categories after it move up (a shorter list put in would throw it back to its top).
        for (qsizetype row = m_categories.size() - 1; row >= 0; --row) {
            if (m_categories.at(row).id != categoryId)
                continue;
            m_categories.removeAt(row);
            m_rows.removeRows(int(row), 1);
        }
        sync();
        emit categoryDeleted(categoryId);
        LogUtils::printLog(kCategoryTag, QStringLiteral("删除收藏分类成功: %1").arg(categoryId));
        co_return true;
    } catch (...) {
        LogUtils::printLog(kCategoryTag, QStringLiteral("删除收藏分类异常: %1").arg(zf::errorText(std::current_exception())));
        co_return false;
    }
}

void FavoriteCategoryController::sync()
{
    m_rows.setRows(categoriesView());
    m_changes.retell();
}

QVariantList FavoriteCategoryController::categoriesView() const
{
    QVariantList list;
    for (const FavoriteCategoryResponse &category : m_categories) {
        QVariantMap item = category.toVariant();
        item.insert(QStringLiteral("countText"), QStringLiteral("%1 个单词").arg(category.wordCount));
        list.append(item);
    }
    return list;
}

void FavoriteCategoryController::submitCreate(const QString &name, const QString &description)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        ToastUtils::showInfo(QStringLiteral("请输入分类名称"));
        return;
    }
    if (m_creating)
        return;
    m_creating = true;
    const quint64 opening = m_createOpening;
    // The answer's toast is told by the creation itself, which outlives the page.
    launch(
        createCategory(trimmed, description.trimmed(), true),
        [this, opening](bool created) {
            if (opening == m_createOpening) {
                m_creating = false;
                emit createFinished(created);
            }
        },
        QStringLiteral("创建收藏分类异常: "), true, [this, opening] {
            if (opening == m_createOpening)
                m_creating = false;
        });
}

void FavoriteCategoryController::beginCreateOpening()
{
    ++m_createOpening;
    m_creating = false;
}

void FavoriteCategoryController::beginDeleteOpening()
{
    ++m_deleteOpening;
    m_deleting = false;
}

void FavoriteCategoryController::submitDelete(qint64 categoryId)
{
    if (m_deleting)
        return;
    m_deleting = true;
    const quint64 opening = m_deleteOpening;
    // The answer's toast is told by the deletion itself, which outlives the page.
    launch(
        deleteCategory(categoryId, true),
        [this, opening](bool deleted) {
            if (opening == m_deleteOpening) {
                m_deleting = false;
                emit deleteFinished(deleted);
            }
        },
        QStringLiteral("删除收藏分类异常: "), true, [this, opening] {
            if (opening == m_deleteOpening)
                m_deleting = false;
        });
}

bool FavoriteCategoryController::submitEdit(const QString &name)
{
    if (name.trimmed().isEmpty()) {
        ToastUtils::showInfo(QStringLiteral("请输入分类名称"));
        return false;
    }
    emit editAccepted();
    ToastUtils::showInfo(QStringLiteral("编辑功能开发中..."));
    return true;
}

QString FavoriteCategoryController::deleteQuestion(const QString &categoryName) const
{
    return QStringLiteral("确定要删除分类\"%1\"吗？").arg(categoryName);
}

// ---- binding

void FavoritesBinding::dependencies()
{
    auto &container = zf::Container::instance();
    FavoriteWordService::registerOnce();
    if (!container.isRegistered<FavoriteWordsBrainwashService>())
        container.put<FavoriteWordsBrainwashService>(std::make_unique<FavoriteWordsBrainwashService>());
    if (!container.isRegistered<FavoriteWordsController>())
        container.lazyPut<FavoriteWordsController>([] { return std::make_unique<FavoriteWordsController>(); });
}
