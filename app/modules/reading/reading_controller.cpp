/*
 * Drives a paged article list: the list model asks for pages through a callback, and the
 * controller turns each request into a backend call, a cached page or a local fallback. Page 1
 * goes through _firstPageRequest, which copies the current choices, and then _loadFirstPage; later
 * pages go through _loadNextPage. The coroutines leave the controller's state alone and hand back
 * an "answered" hook that writes it. The list's stateChanged signal then brings the paging flags
 * up to date, ends the loading state and starts a queued load. Loading must be switched on before
 * the list is told to load, because that signal is what switches it off.
 */
#include "reading_controller.h"

#include "base/controller/assign_if_changed.h"

#include "modules/reading/services/article_service.h"

#include "config/app_routes.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "clock.h"
#include "container.h"
#include "router.h"

#include <QJSEngine>
#include <QPointer>
#include <QRandomGenerator>

#include <memory>

namespace {

void log(const QString &message, const QString &secTag = QString())
{
    LogUtils::printLog(ReadingController::tag, message, secTag);
}

} // namespace

ReadingController::ReadingController(QObject *parent)
    : BaseController(parent),
      _random(QRandomGenerator::global()->generate()),
      m_articles(
          [this](ListPageRequest request) {
              if (request.page == 1)
                  return _loadFirstPage(this, _firstPageRequest(request.refresh));
              // List pages count from 1 while the backend's start at m_firstPage: with a first
              // page of 7, list page 2 is backend page 8.
              return _loadNextPage(this, m_selectedCategory, m_firstPage + request.page - 1, m_searchQuery);
          },
          ListRoles<Article>{{"article", [](const Article &article) { return QVariant::fromValue(article); }}},
          pageSize)
{
    // The page pages on its scroll position (_onScroll), and its cards stand in a Repeater.
    m_articles.setViewFetches(false);
    connect(&m_articles, &PagedListModelBase::countChanged, this, &ReadingController::articleCountChanged);
    connect(&m_articles, &PagedListModelBase::stateChanged, this, &ReadingController::_onListStateChanged);
    // A next page that failed stays the next one: the page count steps back to the last page shown.
    connect(&m_articles, &PagedListModelBase::loadFailed, this, [this](const QString &) {
        // Without a loaded page the formula would give m_firstPage - 1, so the count is left
        // alone. With first page 4 and two pages loaded it returns to 5.
        if (m_articles.pagesLoaded() > 0)
            setCurrentPage(m_firstPage + m_articles.pagesLoaded() - 1);
        ToastUtils::showInfo(QStringLiteral("加载更多失败"));
    });
}

void ReadingController::onInit()
{
    BaseController::onInit();
    loadArticles();
}

void ReadingController::onClose()
{
    m_searchController.setText(QString());
    BaseController::onClose();
}

void ReadingController::setCurrentPage(int page)
{
    assignIfChanged(this, m_currentPage, page, &ReadingController::currentPageChanged);
}

void ReadingController::setHasMore(bool hasMore)
{
    assignIfChanged(this, m_hasMore, hasMore, &ReadingController::hasMoreChanged);
}

void ReadingController::setIsLoadingMore(bool loading)
{
    assignIfChanged(this, m_isLoadingMore, loading, &ReadingController::isLoadingMoreChanged);
}

void ReadingController::setIsPreloading(bool preloading)
{
    assignIfChanged(this, m_isPreloading, preloading, &ReadingController::isPreloadingChanged);
}

void ReadingController::setSearchQuery(const QString &query)
{
    assignIfChanged(this, m_searchQuery, query, &ReadingController::searchQueryChanged);
}

QString ReadingController::_buildCacheKey(int page, ArticleCategory category, const QString &searchQuery)
{
    return QString::number(page) + u'|' + articleCategoryName(category) + QStringLiteral("|all|") + searchQuery;
}

void ReadingController::_shuffle(QList<Article> &articles, std::mt19937 &random)
{
    // Our own Fisher-Yates steps over the standard's fixed generator.
    for (qsizetype i = articles.size() - 1; i > 0; --i) {
        // The remainder keeps j in 0..i: an output of 17 at i = 4 swaps items 4 and 2. Taking it
        // straight from the generator makes one seed give one order, which std::shuffle does not
        // promise across libraries. Lists of zero or one article never enter the loop.
        const auto j = qsizetype(random() % std::uint32_t(i + 1));
        articles.swapItemsAt(i, j);
    }
}

QCoro::Task<QList<Article>> ReadingController::_fetchList(ArticleCategory category, int page, QString query)
{
    if (!query.isEmpty()) {
        auto call = ArticleService::instance().searchArticles(category, page, query);
        co_return co_await std::move(call);
    }
    auto call = ArticleService::instance().getArticlesPage(page, pageSize, category);
    co_return co_await std::move(call);
}

QCoro::Task<void> ReadingController::loadArticles(bool refresh)
{
    if (isLoading()) {
        // Runs once the running load ends, unless that load already asks for what is chosen now
        // (the search field's clear button clears twice; a tap on the tab that is loading).
        m_loadQueued = m_selectedCategory != m_loadingCategory || m_searchQuery != m_loadingQuery;
        // A refresh asked for by one queued change survives later ones: a search (refresh)
        // followed by a category change still queues a refresh. Returning to what is already
        // loading clears both flags.
        m_queuedRefresh = m_loadQueued && (m_queuedRefresh || refresh);
        co_return;
    }
    // Recorded before the load starts, since calls arriving during it compare against these to
    // decide whether to queue.
    m_loadingCategory = m_selectedCategory;
    m_loadingQuery = m_searchQuery;
    if (refresh) {
        setCurrentPage(1);
        setHasMore(true);
    }
    // Must come before the list starts: _onListStateChanged calls _finishLoad only while this flag
    // is on, so a load that ended at once would otherwise leave it on for good.
    setLoading(true);
    if (refresh)
        m_articles.refresh();
    else
        m_articles.reload();
    auto waiting = m_articles.settled();
    co_await waiting;
}

ReadingController::FirstPageRequest ReadingController::_firstPageRequest(bool refresh)
{
    // A snapshot by value, so a category or search chosen while the page is under way does not
    // alter the request. The generator is a copy too, and the fields follow the struct's
    // declaration order.
    FirstPageRequest request{m_selectedCategory, m_searchQuery, refresh, refresh || m_hasMore, std::nullopt, 0,
                             _totalArticles, _random};
    const bool randomAll = request.category == ArticleCategory::all && request.query.isEmpty();
    if (randomAll) {
        // Division rounded up: 95 articles give (95 + 29) / 30 = 4 pages. A total not yet known
        // (0) or of at most 30 gives 1, so nothing is drawn.
        request.randomPages = _totalArticles > pageSize ? (_totalArticles + pageSize - 1) / pageSize : 1;
        return request;
    }
    // Used only for a category without a search and without a refresh. An entry aged 299,999 ms
    // still counts, one of 300,000 ms does not.
    const auto cached = _articleCache.constFind(_buildCacheKey(1, request.category, QString()));
    if (!refresh && request.query.isEmpty() && cached != _articleCache.constEnd()
        && cached->cachedAt.msecsTo(zf::Clock::instance().now())
               < std::chrono::duration_cast<std::chrono::milliseconds>(_cacheExpiry).count())
        request.cached = cached->articles;
    return request;
}

QCoro::Task<ListPage<Article>> ReadingController::_loadFirstPage(ReadingController *owner, FirstPageRequest request)
{
    ListPage<Article> result;
    // No backend call is made here; whether more follows is worked out again from the size, so 30
    // kept articles mean yes and 29 mean no.
    if (request.cached) {
        result.items = *request.cached;
        result.hasMore = result.items.size() >= pageSize;
        result.answered = [owner] { owner->m_firstPage = 1; };
        co_return result;
    }
    try {
        if (request.randomPages > 0) {
            int page = 1;
            if (request.randomPages > 1) {
                // Falls in 1..randomPages: with 4 pages, an output of 10 gives 1 + 2 = page 3.
                page = 1 + int(request.random() % std::uint32_t(request.randomPages));
                log(QStringLiteral("全部分类随机推荐: 总文章数=%1, 总页数=%2, 随机选取第%3页")
                        .arg(request.total)
                        .arg(request.randomPages)
                        .arg(page));
            }
            auto call = ArticleService::instance().getArticlesPageWithMeta(ArticleCategory::all, page);
            ArticlePageResult fetched = co_await std::move(call);
            int total = fetched.total;
            // The total behind the draw may be out of date, so the drawn page can lie past the
            // end; page 1 is then asked for once.
            if (fetched.articles.isEmpty() && page > 1) {
                log(QStringLiteral("随机页码返回空数据，回退到第1页"));
                auto first = ArticleService::instance().getArticlesPageWithMeta(ArticleCategory::all, 1);
                fetched = co_await std::move(first);
                // A second reply without a total keeps the one from the first.
                if (fetched.total > 0)
                    total = fetched.total;
                page = 1;
            }
            result.items = std::move(fetched.articles);
            result.hasMore = result.items.size() >= pageSize;
            // Draws on the same generator after the page number, so one seed settles both the page
            // and the order.
            _shuffle(result.items, request.random);
            // A total of 0 does not overwrite the known one, or the next load could draw only page
            // 1. Storing the advanced generator makes the next draw differ from this one.
            result.answered = [owner, page, total, random = request.random] {
                if (total > 0)
                    owner->_totalArticles = total;
                owner->_random = random;
                owner->m_firstPage = page;
                owner->setCurrentPage(page);
            };
            co_return result;
        }
        auto call = _fetchList(request.category, 1, request.query);
        result.items = co_await std::move(call);
        result.hasMore = result.items.size() >= pageSize;
        // The key comes from the request, not from the current selection, which may have changed
        // during the wait and would file the articles under the wrong category.
        result.answered = [owner, articles = result.items, key = _buildCacheKey(1, request.category, request.query)] {
            owner->_articleCache.insert(key, {articles, zf::Clock::instance().now()});
            owner->m_firstPage = 1;
            owner->setCurrentPage(1);
        };
    } catch (...) {
        // Offline: the local articles of the category and the search in place of the list.
        result.items = ArticleService::filterArticles(
            request.category, request.query.isEmpty() ? std::nullopt : std::optional<QString>(request.query));
        // The number of local articles says nothing about the backend's pages, so the flag is
        // carried over. The advanced generator is not put back on this path, so the next draw over
        // the same total names the same page.
        result.hasMore = request.hasMore;
        result.answered = [owner] { owner->m_firstPage = 1; };
    }
    co_return result;
}

QCoro::Task<ListPage<Article>> ReadingController::_loadNextPage(ReadingController *owner, ArticleCategory category,
                                                                int page, QString query)
{
    // Nothing is caught here: a failure leaves the coroutine for the list, whose loadFailed signal
    // the constructor handles.
    auto call = _fetchList(category, page, query);
    ListPage<Article> result;
    result.items = co_await std::move(call);
    // A full page is taken to mean more. With exactly 60 articles from page 1, a third, empty page
    // is fetched before the flag drops.
    result.hasMore = result.items.size() >= pageSize;
    result.answered = [owner, page] { owner->setCurrentPage(page); };
    co_return result;
}

void ReadingController::_onListStateChanged()
{
    // While a first page loads the flag stays as the load left it (on for a refresh).
    if (!m_articles.isLoading())
        setHasMore(m_articles.hasMore());
    setIsLoadingMore(m_articles.isLoadingMore());
    // Comes last because _finishLoad may start a queued load, whose request reads the m_hasMore
    // set above. The end of a next page passes by, as that load does not set isLoading.
    if (isLoading() && !m_articles.isLoading())
        _finishLoad();
}

void ReadingController::_finishLoad()
{
    // Has to be off before loadArticles is called below, which would otherwise only queue itself
    // again.
    setLoading(false);
    if (!m_loadQueued)
        return;
    // Both flags are copied and cleared first; left set, they would start another load after each
    // one that ends. The returned task can be dropped, since a QCoro task starts at once and runs
    // on without its handle.
    const bool refresh = m_queuedRefresh;
    m_loadQueued = false;
    m_queuedRefresh = false;
    loadArticles(refresh);
}

QCoro::Task<void> ReadingController::loadMoreArticles()
{
    // Also stops a call made after the last page, so the page count never moves past it.
    if (m_isLoadingMore || !m_hasMore)
        co_return;
    // The page count names the page being asked for; a page that fails stays the next one, and
    // the list's failure steps the count back and shows the toast.
    if (m_articles.canLoadMore())
        setCurrentPage(m_firstPage + m_articles.pagesLoaded());
    m_articles.loadMore();
    auto waiting = m_articles.settled();
    co_await waiting;
}

void ReadingController::changeCategory(ArticleCategory category)
{
    if (m_selectedCategory != category) {
        m_selectedCategory = category;
        emit selectedCategoryChanged();
    }
    // Runs for the category already chosen too, so tapping its tab again reloads the list. For the
    // whole list, the load then replaces this 1 with the page it drew.
    setCurrentPage(1);
    loadArticles();
}

void ReadingController::searchArticles(const QString &query)
{
    log(QStringLiteral("搜索文章: query=\"") + query + u'"', QStringLiteral("searchArticles"));
    // Compared without outer spaces, so "abc " after "abc" asks nothing, nor do spaces alone when
    // no search is set. An empty query always passes, so a search can be emptied this way.
    if (!query.isEmpty() && query.trimmed() == m_searchQuery.trimmed()) {
        log(QStringLiteral("搜索词未变，跳过搜索"), QStringLiteral("searchArticles"));
        return;
    }
    setSearchQuery(query);
    loadArticles(true);
}

void ReadingController::clearSearch()
{
    m_searchController.setText(QString());
    setSearchQuery(QString());
    setCurrentPage(1);
    // Not a refresh, so a category's first page may come back from the cache.
    loadArticles();
}

QCoro::Task<void> ReadingController::refreshArticles()
{
    auto task = loadArticles(true);
    co_await std::move(task);
}

void ReadingController::refresh(const QJSValue &done)
{
    // `done` runs however the refresh ends, so the page's refresh indicator always stops.
    const auto ended = [done]() mutable {
        // The default argument is undefined and so not callable, which lets refresh() be used
        // without a function.
        if (done.isCallable())
            done.call();
    };
    // A list already on its way is the refresh: the pull ends with it and asks nothing more.
    if (isLoading()) {
        // The handler needs its own connection to disconnect, but that exists only once connect
        // has returned; the shared pointer lets it see the value assigned afterwards.
        auto waiting = std::make_shared<QMetaObject::Connection>();
        *waiting = connect(this, &BaseController::isLoadingChanged, this, [this, waiting, ended] {
            if (isLoading())
                return;
            // Disconnected before the callback, so it runs once even if it starts another load.
            // The copy is needed because the captured object is const and its call operator is
            // mutable.
            disconnect(*waiting);
            auto end = ended;
            end();
        });
        return;
    }
    launch(refreshArticles(), ended, QStringLiteral("刷新文章失败"), false, ended);
}

void ReadingController::selectArticle(const Article &article)
{
    zf::Router::instance().to(Routes::readingDetail, QVariant::fromValue(article));
}

void ReadingController::selectArticle(int row)
{
    // The row comes from QML, and QList::at requires a valid index.
    if (row >= 0 && row < m_articles.count())
        selectArticle(m_articles.items().at(row));
}

bool ReadingController::_shouldThrottlePreload()
{
    const QDateTime now = zf::Clock::instance().now();
    // Blocked up to and including 350 ms. A blocked attempt does not move the time, so steady
    // scrolling is let through once per window instead of being put off without end.
    if (_lastPreloadTime && _lastPreloadTime->msecsTo(now) <= preloadThrottle.count())
        return true;
    _lastPreloadTime = now;
    return false;
}

void ReadingController::_onScroll(double pixels, double maxScrollExtent)
{
    // With an extent of 2000 this starts at 1800; with an extent under 200 the top position
    // already counts.
    if (pixels >= maxScrollExtent - preloadDistance)
        _preloadMoreArticles();
}

void ReadingController::_preloadMoreArticles()
{
    // Checked first, so an attempt stopped by the flags below still uses up the window.
    if (_shouldThrottlePreload())
        return;
    if (m_isPreloading || !m_hasMore || m_isLoadingMore)
        return;
    setIsPreloading(true);
    // The flag drops however the load ends, a failure included, or no preload would start again.
    const auto ended = [self = QPointer<ReadingController>(this)] {
        if (self)
            self->setIsPreloading(false);
    };
    launch(loadMoreArticles(), ended, QStringLiteral("预加载更多文章失败: "), false, ended);
}

ReadingController *ReadingBinding::registerController()
{
    // Both the route's binding and ReadingHome come through here, so whichever runs first creates
    // the one controller and the other finds it.
    auto &container = zf::Container::instance();
    if (auto *existing = container.tryFind<ReadingController>())
        return existing;
    return container.put<ReadingController>(std::make_unique<ReadingController>(), QString(), true);
}

std::shared_ptr<zf::Binding> readingBinding()
{
    return zf::makeBinding([] { ReadingBinding::registerController(); });
}

ReadingController *ReadingHome::controller() const
{
    auto *controller = ReadingBinding::registerController();
    // The container owns the controller, so the QML engine's garbage collector must not delete it.
    QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
    return controller;
}
