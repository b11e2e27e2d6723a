#include "reading_controller.h"

#include "modules/reading/services/article_service.h"

#include "config/app_routes.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "clock.h"
#include "container.h"
#include "router.h"

#include <QJSEngine>
#include <QRandomGenerator>

namespace {

void log(const QString &message, const QString &secTag = QString())
{
    LogUtils::printLog(ReadingController::tag, message, secTag);
}

} // namespace

ReadingController::ReadingController(QObject *parent) : BaseController(parent), _random(QRandomGenerator::global()->generate())
{
}

void ReadingController::onInit()
{
    BaseController::onInit();
    loadArticles();
}

void ReadingController::onClose() { BaseController::onClose(); }

void ReadingController::setCurrentPage(int page)
{
    if (m_currentPage == page)
        return;
    m_currentPage = page;
    emit currentPageChanged();
}

void ReadingController::setHasMore(bool hasMore)
{
    if (m_hasMore == hasMore)
        return;
    m_hasMore = hasMore;
    emit hasMoreChanged();
}

void ReadingController::setIsLoadingMore(bool loading)
{
    if (m_isLoadingMore == loading)
        return;
    m_isLoadingMore = loading;
    emit isLoadingMoreChanged();
}

void ReadingController::setIsPreloading(bool preloading)
{
    if (m_isPreloading == preloading)
        return;
    m_isPreloading = preloading;
    emit isPreloadingChanged();
}

void ReadingController::setSearchQuery(const QString &query)
{
    if (m_searchQuery == query)
        return;
    m_searchQuery = query;
    emit searchQueryChanged();
}

void ReadingController::replaceArticles(QList<Article> articles)
{
    ++m_listGeneration;
    m_articles.replace(std::move(articles));
}

QString ReadingController::_buildCacheKey(int page, ArticleCategory category, const QString &searchQuery)
{
    return QString::number(page) + u'|' + articleCategoryName(category) + QStringLiteral("|all|") + searchQuery;
}

void ReadingController::_shuffle(QList<Article> &articles)
{
    // Our own Fisher-Yates steps over the standard's fixed generator.
    for (qsizetype i = articles.size() - 1; i > 0; --i) {
        const auto j = qsizetype(_random() % std::uint32_t(i + 1));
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
    auto task = _loadArticles(QPointer<ReadingController>(this), refresh);
    co_await std::move(task);
}

QCoro::Task<ReadingController::RandomPage> ReadingController::_randomPage(QPointer<ReadingController> self)
{
    RandomPage result;
    const int total = self->_totalArticles;
    if (total > pageSize) {
        const int pages = (total + pageSize - 1) / pageSize;
        result.page = 1 + int(self->_random() % std::uint32_t(pages));
        log(QStringLiteral("全部分类随机推荐: 总文章数=%1, 总页数=%2, 随机选取第%3页").arg(total).arg(pages).arg(result.page));
    }
    auto call = ArticleService::instance().getArticlesPageWithMeta(ArticleCategory::all, result.page);
    ArticlePageResult fetched = co_await std::move(call);
    if (!self)
        co_return result;
    if (fetched.total > 0)
        self->_totalArticles = fetched.total;
    if (fetched.articles.isEmpty() && result.page > 1) {
        log(QStringLiteral("随机页码返回空数据，回退到第1页"));
        auto first = ArticleService::instance().getArticlesPageWithMeta(ArticleCategory::all, 1);
        fetched = co_await std::move(first);
        if (!self)
            co_return result;
        if (fetched.total > 0)
            self->_totalArticles = fetched.total;
        result.page = 1;
    }
    self->setCurrentPage(result.page);
    result.articles = std::move(fetched.articles);
    co_return result;
}

QCoro::Task<void> ReadingController::_loadArticles(QPointer<ReadingController> self, bool refresh)
{
    if (!self)
        co_return;
    if (self->isLoading()) {
        self->m_loadQueued = true;
        self->m_queuedRefresh = self->m_queuedRefresh || refresh;
        co_return;
    }
    if (refresh) {
        self->setCurrentPage(1);
        self->setHasMore(true);
    }
    self->setLoading(true);
    const ArticleCategory category = self->m_selectedCategory;
    const QString query = self->m_searchQuery;
    const int page = self->m_currentPage;
    const bool randomAll = category == ArticleCategory::all && query.isEmpty();
    bool failed = false;
    try {
        const QString firstKey = _buildCacheKey(1, category, QString());
        const auto cached = self->_articleCache.constFind(firstKey);
        if (!randomAll && !refresh && page == 1 && query.isEmpty() && cached != self->_articleCache.constEnd()
            && cached->cachedAt.msecsTo(zf::Clock::instance().now())
                   < std::chrono::duration_cast<std::chrono::milliseconds>(cacheExpiry).count()) {
            self->replaceArticles(cached->articles);
            self->_finishLoad();
            co_return;
        }

        QList<Article> fetched;
        bool random = false;
        int loadedPage = page;
        if (randomAll && (refresh || page == 1)) {
            random = true;
            auto call = _randomPage(self);
            RandomPage drawn = co_await std::move(call);
            fetched = std::move(drawn.articles);
            loadedPage = drawn.page;
        } else {
            auto call = _fetchList(category, page, query);
            fetched = co_await std::move(call);
        }
        if (!self)
            co_return;

        const bool full = fetched.size() >= pageSize;
        if (refresh || page == 1 || random) {
            if (random)
                self->_shuffle(fetched);
            else
                self->_articleCache.insert(_buildCacheKey(loadedPage, category, query),
                                           {fetched, zf::Clock::instance().now()});
            self->replaceArticles(std::move(fetched));
        } else {
            self->m_articles.append(fetched);
        }
        self->setHasMore(full);
    } catch (...) {
        failed = true;
    }
    if (!self)
        co_return;
    if (failed) {
        const QList<Article> local =
            ArticleService::filterArticles(category, query.isEmpty() ? std::nullopt : std::optional<QString>(query));
        if (refresh || self->m_currentPage == 1)
            self->replaceArticles(local);
    }
    self->_finishLoad();
}

void ReadingController::_finishLoad()
{
    setLoading(false);
    if (!m_loadQueued)
        return;
    const bool refresh = m_queuedRefresh;
    m_loadQueued = false;
    m_queuedRefresh = false;
    loadArticles(refresh);
}

QCoro::Task<void> ReadingController::loadMoreArticles()
{
    auto task = _loadMoreArticles(QPointer<ReadingController>(this));
    co_await std::move(task);
}

QCoro::Task<void> ReadingController::_loadMoreArticles(QPointer<ReadingController> self)
{
    if (!self || self->m_isLoadingMore || !self->m_hasMore)
        co_return;
    self->setIsLoadingMore(true);
    self->setCurrentPage(self->m_currentPage + 1);
    const int page = self->m_currentPage;
    const ArticleCategory category = self->m_selectedCategory;
    const QString query = self->m_searchQuery;
    const quint64 generation = self->m_listGeneration;
    bool failed = false;
    try {
        auto call = _fetchList(category, page, query);
        const QList<Article> fetched = co_await std::move(call);
        if (!self)
            co_return;
        // The list this page continues was replaced meanwhile (another category, a search, a
        // refresh): its page would mix into the new list.
        if (generation == self->m_listGeneration) {
            if (!fetched.isEmpty()) {
                self->m_articles.append(fetched);
                self->setHasMore(fetched.size() >= pageSize);
            } else {
                self->setHasMore(false);
            }
        }
    } catch (...) {
        failed = true;
    }
    if (!self)
        co_return;
    if (failed) {
        self->setCurrentPage(self->m_currentPage - 1);
        ToastUtils::showInfo(QStringLiteral("加载更多失败"));
    }
    self->setIsLoadingMore(false);
}

void ReadingController::changeCategory(ArticleCategory category)
{
    if (m_selectedCategory != category) {
        m_selectedCategory = category;
        emit selectedCategoryChanged();
    }
    setCurrentPage(1);
    loadArticles();
}

void ReadingController::searchArticles(const QString &query)
{
    log(QStringLiteral("搜索文章: query=\"") + query + u'"', QStringLiteral("searchArticles"));
    if (!query.isEmpty() && query.trimmed() == m_searchQuery.trimmed()) {
        log(QStringLiteral("搜索词未变，跳过搜索"), QStringLiteral("searchArticles"));
        return;
    }
    setSearchQuery(query);
    loadArticles(true);
}

void ReadingController::clearSearch()
{
    setSearchQuery(QString());
    setCurrentPage(1);
    loadArticles();
}

QCoro::Task<void> ReadingController::refreshArticles()
{
    auto task = loadArticles(true);
    co_await std::move(task);
}

void ReadingController::refresh(const QJSValue &done)
{
    launch(refreshArticles(), [done]() mutable {
        if (done.isCallable())
            done.call();
    }, QStringLiteral("刷新文章失败"), false);
}

void ReadingController::selectArticle(const Article &article)
{
    zf::Router::instance().to(Routes::readingDetail, QVariant::fromValue(article));
}

void ReadingController::selectArticle(int row)
{
    if (row >= 0 && row < m_articles.count())
        selectArticle(m_articles.items().at(row));
}

bool ReadingController::_shouldThrottlePreload()
{
    const QDateTime now = zf::Clock::instance().now();
    if (_lastPreloadTime && _lastPreloadTime->msecsTo(now) <= preloadThrottle.count())
        return true;
    _lastPreloadTime = now;
    return false;
}

void ReadingController::_onScroll(double pixels, double maxScrollExtent)
{
    if (pixels >= maxScrollExtent - preloadDistance)
        _preloadMoreArticles(QPointer<ReadingController>(this));
}

QCoro::Task<void> ReadingController::_preloadMoreArticles(QPointer<ReadingController> self)
{
    if (!self || self->_shouldThrottlePreload())
        co_return;
    if (self->m_isPreloading || !self->m_hasMore || self->m_isLoadingMore)
        co_return;
    self->setIsPreloading(true);
    auto task = self->loadMoreArticles();
    co_await std::move(task);
    if (self)
        self->setIsPreloading(false);
}

ReadingController *ReadingBinding::registerController()
{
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
    QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
    return controller;
}
