#pragma once

#include "modules/reading/api/reading_api.h"
#include "modules/reading/models/article.h"
#include "modules/reading/models/article_records.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class HttpUtils;

// The reading feature's one way to the backend's articles. It never fails towards its callers:
// when the network is down, the backend refuses or anything throws, it answers from its local
// list, one placeholder article telling that the network or the server cannot be reached (shown
// in the whole list and under culture). It keeps no state between calls.
class ArticleService
{
public:
    using Probe = std::function<QCoro::Task<bool>()>;

    static constexpr int pageSize = 30;
    static inline const QString mockId = QStringLiteral("mock_1");
    static inline const QString mockTitle = QStringLiteral("网络环境差或者服务器连接失败");
    static inline const QString mockText =
        QStringLiteral("网络环境差或者服务器连接失败，请检查网络设置或稍后重试，请检查网络连接或者刷新页面重试。");

    // `probe` tells whether the network is up before a list page is asked for (by default the
    // name look-up of the backend's own host or the probe host of the settings, never an outside
    // host; a failed look-up is logged with its error).
    explicit ArticleService(HttpUtils &http, Probe probe = {});

    // The process's instance, made on first use.
    static ArticleService &instance();

    QCoro::Task<QList<Article>> getArticlesPage(int page, int size = pageSize,
                                                ArticleCategory category = ArticleCategory::all);
    QCoro::Task<ArticlePageResult> getArticlesPageWithMeta(ArticleCategory category, int page);
    QCoro::Task<QList<Article>> searchArticles(ArticleCategory category, int page, QString keyword);
    QCoro::Task<std::optional<Article>> getArticleByIdAsync(QString id);

    // The local article with that id, or none.
    static std::optional<Article> getArticleById(const QString &id);
    // The local articles of the category (all of them for `all`) whose title or excerpt holds the
    // query, case-blind; every one of the category without a query.
    static QList<Article> filterArticles(ArticleCategory category,
                                         const std::optional<QString> &searchQuery = std::nullopt);

    static QList<Article> _getMockArticles();
    // The error text names a time-out or a socket failure (changes only the log).
    static bool _isNetworkTimeoutException(const QString &errorText);

    // Replaces the connectivity probe (tests).
    void setProbe(Probe probe) { m_probe = std::move(probe); }

private:
    struct Deps
    {
        std::shared_ptr<ReadingApi> api;
        Probe probe;
    };
    Deps deps() const { return {m_api, m_probe}; }

    // The operations touch nothing of the service once they wait: they hold its parts.
    static QCoro::Task<QList<Article>> _getArticlesPage(Deps deps, int page, int size, ArticleCategory category);
    static QCoro::Task<ArticlePageResult> _getArticlesPageWithMeta(Deps deps, ArticleCategory category, int page);
    static QCoro::Task<QList<Article>> _searchArticles(Deps deps, ArticleCategory category, int page, QString keyword);
    static QCoro::Task<std::optional<Article>> _getArticleByIdAsync(Deps deps, QString id);
    static QCoro::Task<bool> _checkNetworkConnectivity(Probe probe);

    std::shared_ptr<ReadingApi> m_api;
    Probe m_probe;
};
