#pragma once

#include "modules/reading/models/article.h"
#include "modules/text_reader/text_editing_controller.h"

#include "base/controller/base_controller.h"
#include "base/controller/paged_list_model.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QHash>
#include <QJSValue>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>
#include <random>

class QJSEngine;
class QQmlEngine;

namespace zf {
class Binding;
}

// The state of the home shell's reading tab: the shown articles (the list model `articles`, whose
// rows have the role `article`), the chosen category, the search text and the paging. The whole
// list starts at a random page of the last known total (so a refresh shows other articles), first
// pages of a category are kept for 300 seconds, the next page follows when the list is scrolled
// near its end, and a card opens the article page.
//
// One first-page load and one next-page load run at a time. A category change, search or cleared
// search made while a first-page load waits is not lost: the newest one runs as soon as the
// running load ends, so the list always ends matching the chosen category and search. A load
// asked for while one runs for the same category and search is dropped. A next page that
// arrives after its list was replaced is dropped.
class ReadingController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the reading binding")
    Q_PROPERTY(QAbstractItemModel *articles READ articlesModel CONSTANT)
    Q_PROPERTY(int articleCount READ articleCount NOTIFY articleCountChanged)
    Q_PROPERTY(int currentPage READ currentPage NOTIFY currentPageChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY hasMoreChanged)
    Q_PROPERTY(bool isLoadingMore READ isLoadingMore NOTIFY isLoadingMoreChanged)
    Q_PROPERTY(bool isPreloading READ isPreloading NOTIFY isPreloadingChanged)
    Q_PROPERTY(int selectedCategory READ selectedCategoryIndex NOTIFY selectedCategoryChanged)
    Q_PROPERTY(QString searchQuery READ searchQuery NOTIFY searchQueryChanged)
    // The search field's own text holder: the field hands every edit in; a cleared search and
    // the controller's close empty it, and the field follows.
    Q_PROPERTY(TextEditingController *searchController READ searchController CONSTANT)

public:
    static constexpr int pageSize = 30;
    static constexpr auto _cacheExpiry = std::chrono::seconds(300);
    static constexpr double preloadDistance = 200;
    static constexpr auto preloadThrottle = std::chrono::milliseconds(350);
    static inline const QString tag = QStringLiteral("ReadingController");

    explicit ReadingController(QObject *parent = nullptr);

    void onInit() override;
    void onClose() override;

    QAbstractItemModel *articlesModel() { return &m_articles; }
    const QList<Article> &articles() const { return m_articles.items(); }
    int articleCount() const { return m_articles.count(); }
    // The page of the backend's list last shown (the list may start past page 1).
    int currentPage() const { return m_currentPage; }
    bool hasMore() const { return m_hasMore; }
    bool isLoadingMore() const { return m_isLoadingMore; }
    bool isPreloading() const { return m_isPreloading; }
    ArticleCategory selectedCategory() const { return m_selectedCategory; }
    int selectedCategoryIndex() const { return int(m_selectedCategory); }
    QString searchQuery() const { return m_searchQuery; }
    TextEditingController *searchController() { return &m_searchController; }
    int totalArticles() const { return _totalArticles; }

    QCoro::Task<void> loadArticles(bool refresh = false);
    QCoro::Task<void> loadMoreArticles();
    void changeCategory(ArticleCategory category);
    Q_INVOKABLE void changeCategory(int index) { changeCategory(articleCategoryAt(index)); }
    Q_INVOKABLE void searchArticles(const QString &query);
    Q_INVOKABLE void clearSearch();
    QCoro::Task<void> refreshArticles();
    // For the page: starts a refresh; `done` (a function) runs when it ends.
    Q_INVOKABLE void refresh(const QJSValue &done = QJSValue());
    void selectArticle(const Article &article);
    Q_INVOKABLE void selectArticle(int row);

    // The list's scroll position changed: at 200 pixels from the end or closer, the next page is
    // asked for (throttled to one attempt in 350 ms).
    Q_INVOKABLE void _onScroll(double pixels, double maxScrollExtent);
    bool _shouldThrottlePreload();

    // "1|culture|all|": page, category, "all", search text.
    static QString _buildCacheKey(int page, ArticleCategory category, const QString &searchQuery);

    // Makes the random page and the shuffle repeatable (tests).
    void seedRandom(quint32 seed) { _random.seed(seed); }

signals:
    void articleCountChanged();
    void currentPageChanged();
    void hasMoreChanged();
    void isLoadingMoreChanged();
    void isPreloadingChanged();
    void selectedCategoryChanged();
    void searchQueryChanged();

private:
    struct _CachedArticles
    {
        QList<Article> articles;
        QDateTime cachedAt;
    };
    // What a first page's load starts from, read when the list asks for it.
    struct FirstPageRequest
    {
        ArticleCategory category = ArticleCategory::all;
        QString query;
        bool refresh = false;
        // The list's paging flag as it stands: kept when the page fails and the local articles
        // show instead.
        bool hasMore = true;
        // A category's first page kept for less than the cache's expiry.
        std::optional<QList<Article>> cached;
        // The whole list starts at a page drawn from the last known total (its pages).
        int randomPages = 0;
        int total = 0;
        // The generator the draw and the shuffle use; put back as the page is shown.
        std::mt19937 random;
    };

    // A search page for a non-empty query, else a list page of the category.
    static QCoro::Task<QList<Article>> _fetchList(ArticleCategory category, int page, QString query);
    FirstPageRequest _firstPageRequest(bool refresh);
    // `owner` is reached only from the answers' hooks, which run while the list, and so the
    // controller, exists.
    static QCoro::Task<ListPage<Article>> _loadFirstPage(ReadingController *owner, FirstPageRequest request);
    static QCoro::Task<ListPage<Article>> _loadNextPage(ReadingController *owner, ArticleCategory category, int page,
                                                        QString query);
    static void _shuffle(QList<Article> &articles, std::mt19937 &random);
    void _preloadMoreArticles();
    void _onListStateChanged();
    void _finishLoad();

    void setCurrentPage(int page);
    void setHasMore(bool hasMore);
    void setIsLoadingMore(bool loading);
    void setIsPreloading(bool preloading);
    void setSearchQuery(const QString &query);

    int m_currentPage = 1;
    bool m_hasMore = true;
    bool m_isLoadingMore = false;
    bool m_isPreloading = false;
    ArticleCategory m_selectedCategory = ArticleCategory::all;
    QString m_searchQuery;
    std::mt19937 _random;
    int _totalArticles = 0;
    QHash<QString, _CachedArticles> _articleCache;
    std::optional<QDateTime> _lastPreloadTime;
    // A first-page load asked for while one ran: run when it ends (with refresh when any asked).
    bool m_loadQueued = false;
    bool m_queuedRefresh = false;
    // The category and search text the running first-page load asks for.
    ArticleCategory m_loadingCategory = ArticleCategory::all;
    QString m_loadingQuery;
    // The backend's page the list's first page is; a next page of an earlier list is dropped.
    int m_firstPage = 1;
    PagedListModel<Article> m_articles;
    TextEditingController m_searchController;
};

// Registers the permanent ReadingController (one of the home route's bindings).
class ReadingBinding
{
public:
    // Registers the controller unless one is registered, and answers it.
    static ReadingController *registerController();
};

std::shared_ptr<zf::Binding> readingBinding();

// The tab page's way to its controller: `ReadingHome.controller` is the registered
// ReadingController (registered on first use when the home route has not done so yet).
class ReadingHome : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(ReadingController *controller READ controller CONSTANT)

public:
    using QObject::QObject;
    static ReadingHome *create(QQmlEngine *, QJSEngine *) { return new ReadingHome; }

    ReadingController *controller() const;
};
