#pragma once

#include "modules/reading/models/article.h"
#include "modules/reading/models/article_list_model.h"

#include "base/controller/base_controller.h"

#include <QDateTime>
#include <QHash>
#include <QJSValue>
#include <QList>
#include <QObject>
#include <QPointer>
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

// The state of the home shell's reading tab: the shown articles, the chosen category, the search
// text and the paging. The whole list starts at a random page of the last known total (so a
// refresh shows other articles), first pages of a category are kept for 300 seconds, the next
// page follows when the list is scrolled near its end, and a card opens the article page.
//
// One first-page load and one next-page load run at a time. A category change, search, cleared
// search or refresh made while a first-page load waits is not lost: the newest one runs as soon
// as the running load ends, so the list always ends matching the chosen category and search. A
// next page that arrives after its list was replaced is dropped.
class ReadingController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the reading binding")
    Q_PROPERTY(ArticleListModel *articles READ articlesModel CONSTANT)
    Q_PROPERTY(int currentPage READ currentPage NOTIFY currentPageChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY hasMoreChanged)
    Q_PROPERTY(bool isLoadingMore READ isLoadingMore NOTIFY isLoadingMoreChanged)
    Q_PROPERTY(bool isPreloading READ isPreloading NOTIFY isPreloadingChanged)
    Q_PROPERTY(int selectedCategory READ selectedCategoryIndex NOTIFY selectedCategoryChanged)
    Q_PROPERTY(QString searchQuery READ searchQuery NOTIFY searchQueryChanged)

public:
    static constexpr int pageSize = 30;
    static constexpr auto cacheExpiry = std::chrono::seconds(300);
    static constexpr double preloadDistance = 200;
    static constexpr auto preloadThrottle = std::chrono::milliseconds(350);
    static inline const QString tag = QStringLiteral("ReadingController");

    explicit ReadingController(QObject *parent = nullptr);

    void onInit() override;
    void onClose() override;

    ArticleListModel *articlesModel() { return &m_articles; }
    const QList<Article> &articles() const { return m_articles.items(); }
    int currentPage() const { return m_currentPage; }
    bool hasMore() const { return m_hasMore; }
    bool isLoadingMore() const { return m_isLoadingMore; }
    bool isPreloading() const { return m_isPreloading; }
    ArticleCategory selectedCategory() const { return m_selectedCategory; }
    int selectedCategoryIndex() const { return int(m_selectedCategory); }
    QString searchQuery() const { return m_searchQuery; }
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
    void currentPageChanged();
    void hasMoreChanged();
    void isLoadingMoreChanged();
    void isPreloadingChanged();
    void selectedCategoryChanged();
    void searchQueryChanged();

private:
    struct CachedArticles
    {
        QList<Article> articles;
        QDateTime cachedAt;
    };
    struct RandomPage
    {
        QList<Article> articles;
        int page = 1;
    };

    // A search page for a non-empty query, else a list page of the category.
    static QCoro::Task<QList<Article>> _fetchList(ArticleCategory category, int page, QString query);
    static QCoro::Task<void> _loadArticles(QPointer<ReadingController> self, bool refresh);
    static QCoro::Task<void> _loadMoreArticles(QPointer<ReadingController> self);
    static QCoro::Task<RandomPage> _randomPage(QPointer<ReadingController> self);
    static QCoro::Task<void> _preloadMoreArticles(QPointer<ReadingController> self);
    void _shuffle(QList<Article> &articles);
    void _finishLoad();

    void setCurrentPage(int page);
    void setHasMore(bool hasMore);
    void setIsLoadingMore(bool loading);
    void setIsPreloading(bool preloading);
    void setSearchQuery(const QString &query);
    void replaceArticles(QList<Article> articles);

    ArticleListModel m_articles;
    int m_currentPage = 1;
    bool m_hasMore = true;
    bool m_isLoadingMore = false;
    bool m_isPreloading = false;
    ArticleCategory m_selectedCategory = ArticleCategory::all;
    QString m_searchQuery;
    std::mt19937 _random;
    int _totalArticles = 0;
    QHash<QString, CachedArticles> _articleCache;
    std::optional<QDateTime> _lastPreloadTime;
    // A first-page load asked for while one ran: run when it ends (with refresh when any asked).
    bool m_loadQueued = false;
    bool m_queuedRefresh = false;
    // Counts the replacements of the list, so that a next page of an earlier list is dropped.
    quint64 m_listGeneration = 0;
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
