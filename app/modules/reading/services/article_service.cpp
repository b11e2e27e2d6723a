/*
 * Answers article requests from the backend and turns failures into answers from a built-in local
 * list. Each request starts in a member coroutine that copies the API pointer and the probe into a
 * Deps value, then waits on a static coroutine that works on those copies. The two list-page paths
 * run the probe first and send nothing when it says no, while search and the single look-up go
 * straight to the API. A reply counts as good when its envelope has code 2000; other replies and
 * exceptions are logged and lead to the local data, except a not-found reply for one article,
 * which gives an empty optional.
 */
#include "article_service.h"

#include "base/http_utils.h"
#include "utils/log_utils.h"
#include "base/network_utils.h"

#include "clock.h"
#include "container.h"
#include "error_text.h"

#include <QHostAddress>
#include <QHostInfo>

#include <stdexcept>

namespace {

const QString kTag = QStringLiteral("ArticleService");

void log(const QString &message) { LogUtils::printLog(kTag, message); }

QString orNull(const std::optional<int> &value) { return value ? QString::number(*value) : QStringLiteral("null"); }

template<typename T>
QString envelopeLine(const HttpResponse<ApiResponse<T>> &response)
{
    const auto &envelope = response.data;
    // The flag has three outcomes in the log: true, false, and null when the envelope or the flag
    // is absent.
    const QString success = envelope && envelope->success ? (*envelope->success ? QStringLiteral("true") : QStringLiteral("false"))
                                                          : QStringLiteral("null");
    const QString code = envelope && envelope->code ? QString::number(*envelope->code) : QStringLiteral("null");
    const QString message = envelope && envelope->message ? *envelope->message : QStringLiteral("null");
    return QStringLiteral("statusCode=") + orNull(response.statusCode) + QStringLiteral(", success=") + success
           + QStringLiteral(", code=") + code + QStringLiteral(", message=") + message;
}

template<typename T>
QString messageOf(const HttpResponse<ApiResponse<T>> &response)
{
    return response.data && response.data->message ? *response.data->message : QStringLiteral("null");
}

// Success hangs on the envelope's code alone; neither the HTTP status nor the envelope's success
// flag is asked. A reply without an envelope is not a success.
template<typename T>
bool succeeded(const HttpResponse<ApiResponse<T>> &response)
{
    return response.data && response.data->hasCode(2000);
}

// The data of a successful reply; a reply with code 2000 and no data is a failure.
template<typename T>
const T &dataOf(const HttpResponse<ApiResponse<T>> &response)
{
    // Call this only after succeeded() has returned true, since the envelope is dereferenced
    // unchecked. The throw ends in the calling coroutine's catch block and so becomes a local
    // answer. The returned reference points into `response`, which must outlive it.
    if (!response.data->data)
        throw std::runtime_error("code 2000 without data");
    return *response.data->data;
}

QString jsonText(const Json &json) { return QString::fromStdString(json.dump()); }

// The default probe: the look-up of the probe host. A look-up that fails throws its error, so the
// probe logs why the network counts as unreachable.
QCoro::Task<bool> lookUpProbeHost()
{
    const QHostInfo info = co_await NetworkUtils::lookupHost(NetworkUtils::backendProbeHost());
    if (info.error() != QHostInfo::NoError)
        throw std::runtime_error(info.errorString().toStdString());
    const QList<QHostAddress> addresses = info.addresses();
    // Only the first address is looked at. An empty list gives a plain false, which unlike a
    // failed look-up leaves no error text in the log.
    co_return !addresses.isEmpty() && !addresses.first().isNull();
}

// A list request never carries a level.
ArticlePageRequest pageRequest(int page, int size, ArticleCategory category)
{
    ArticlePageRequest request;
    request.current = page;
    request.size = size;
    request.category = articleCategoryWireText(category);
    return request;
}

} // namespace

ArticleService::ArticleService(HttpUtils &http, Probe probe)
    : m_api(std::make_shared<ReadingApi>(http)), m_probe(std::move(probe))
{
    // Calling an empty std::function throws, and _checkNetworkConnectivity() would take that for a
    // dead network, so a missing probe is replaced here.
    if (!m_probe)
        m_probe = [] { return lookUpProbeHost(); };
}

ArticleService &ArticleService::instance()
{
    return zf::Container::instance().service<ArticleService>(
        [] { return std::make_unique<ArticleService>(HttpUtils::_instance()); });
}

QList<Article> ArticleService::_getMockArticles()
{
    Article::Fields fields;
    fields.id = mockId;
    fields.title = mockTitle;
    fields.excerpt = mockText;
    fields.content = mockText;
    fields.titleTranslation = mockText;
    fields.contentTranslation = mockText;
    fields.category = ArticleCategory::culture;
    fields.difficulty = ArticleDifficulty::beginner;
    fields.wordCount = 50;
    // Read at each call, so the placeholder carries the time of the answer and not that of the
    // program's start.
    fields.publishDate = zf::Clock::instance().now();
    return {Article(std::move(fields))};
}

std::optional<Article> ArticleService::getArticleById(const QString &id)
{
    // The temporary list lives until the loop ends, and the return copies the article out of it.
    for (const Article &article : _getMockArticles())
        if (article.id() == id)
            return article;
    return std::nullopt;
}

QList<Article> ArticleService::filterArticles(ArticleCategory category, const std::optional<QString> &searchQuery)
{
    QList<Article> kept;
    // No query and an empty query both end as an empty string, which turns the text test off.
    const QString query = searchQuery.value_or(QString()).toLower();
    for (const Article &article : _getMockArticles()) {
        if (category != ArticleCategory::all && article.category() != category)
            continue;
        // An article drops out only when both texts miss the query. Under `all`, "网络" keeps the
        // placeholder because its title holds it, while "abc" gives an empty list.
        if (!query.isEmpty() && !article.title().toLower().contains(query) && !article.excerpt().toLower().contains(query))
            continue;
        kept.append(article);
    }
    return kept;
}

bool ArticleService::_isNetworkTimeoutException(const QString &errorText)
{
    // The text is lowered once, so the Latin patterns below must be written in lower case to match
    // at all.
    const QString text = errorText.toLower();
    // Qt's own texts are in Chinese once its catalogue is loaded ("套接字操作超时").
    return text.contains(QStringLiteral("timeout")) || text.contains(QStringLiteral("timed out"))
           || text.contains(QStringLiteral("socketexception")) || text.contains(QStringLiteral("超时"));
}

// The probe is taken by value: the callable and whatever it captured stay alive in this
// coroutine's frame until the check has finished. A probe that throws counts as no network, so the
// callers just see a bool.
QCoro::Task<bool> ArticleService::_checkNetworkConnectivity(Probe probe)
{
    std::exception_ptr failure;
    try {
        auto check = probe();
        co_return co_await std::move(check);
    } catch (...) {
        failure = std::current_exception();
    }
    log(QStringLiteral("网络连接检测失败: ") + zf::errorText(failure));
    co_return false;
}

QCoro::Task<QList<Article>> ArticleService::getArticlesPage(int page, int size, ArticleCategory category)
{
    // A QCoro task starts running when it is called, so deps() is read before the first wait.
    // Replacing the probe or destroying the service later does not touch this request.
    auto task = _getArticlesPage(deps(), page, size, category);
    co_return co_await std::move(task);
}

QCoro::Task<QList<Article>> ArticleService::_getArticlesPage(Deps deps, int page, int size, ArticleCategory category)
{
    std::exception_ptr failure;
    try {
        auto probe = _checkNetworkConnectivity(deps.probe);
        if (!co_await std::move(probe)) {
            log(QStringLiteral(" 网络不可用，使用本地数据"));
            // The local answer ignores page and size: page 2 without a network gives the same list
            // as page 1.
            co_return filterArticles(category);
        }
        const ArticlePageRequest request = pageRequest(page, size, category);
        log(QStringLiteral("发送文章列表请求: ") + jsonText(request.toJson()));
        auto call = deps.api->getArticlesPage(request);
        const HttpResponse<ApiResponse<ArticlePageResponse>> response = co_await std::move(call);
        log(QStringLiteral("获取文章列表响应: ") + envelopeLine(response));
        // This only adds the raw text to the log. Without an envelope succeeded() is false, so
        // control goes on to the local answer below.
        if (!response.data)
            log(QStringLiteral("响应体为null，原始响应: ") + response.bodyText);
        if (succeeded(response)) {
            // A reply with code 2000 but no data throws here and reaches the local answer through
            // the catch block.
            QList<Article> articles = dataOf(response).toArticles();
            log(QStringLiteral("成功获取文章数量: ") + QString::number(articles.size()));
            co_return articles;
        }
        log(QStringLiteral(" 获取文章列表失败: statusCode=") + orNull(response.statusCode) + QStringLiteral(", message=")
            + messageOf(response) + QStringLiteral("，使用本地数据"));
        co_return filterArticles(category);
    } catch (...) {
        failure = std::current_exception();
    }
    const QString error = zf::errorText(failure);
    LogUtils::printErrorStack(QStringLiteral("获取文章列表异常: ") + error + QStringLiteral("，使用本地数据"), QString(),
                              QStringLiteral("ArticleService.getArticlesPage"));
    if (_isNetworkTimeoutException(error))
        log(QStringLiteral(" 网络超时，使用本地数据"));
    co_return filterArticles(category);
}

QCoro::Task<ArticlePageResult> ArticleService::getArticlesPageWithMeta(ArticleCategory category, int page)
{
    auto task = _getArticlesPageWithMeta(deps(), category, page);
    co_return co_await std::move(task);
}

QCoro::Task<ArticlePageResult> ArticleService::_getArticlesPageWithMeta(Deps deps, ArticleCategory category, int page)
{
    // One fallback for the three ways to fail: no network, a refused request and an exception. The
    // total is the local count, 1 for `all` and culture and 0 for the other categories.
    const auto local = [category] {
        QList<Article> articles = filterArticles(category);
        // Counted before the move below, which would leave the list empty.
        const int total = int(articles.size());
        return ArticlePageResult{std::move(articles), total};
    };
    std::exception_ptr failure;
    try {
        auto probe = _checkNetworkConnectivity(deps.probe);
        if (!co_await std::move(probe)) {
            log(QStringLiteral("网络不可用，使用本地数据"));
            co_return local();
        }
        const ArticlePageRequest request = pageRequest(page, pageSize, category);
        log(QStringLiteral("发送文章列表请求(含元数据): ") + jsonText(request.toJson()));
        auto call = deps.api->getArticlesPage(request);
        const HttpResponse<ApiResponse<ArticlePageResponse>> response = co_await std::move(call);
        if (succeeded(response)) {
            const ArticlePageResponse &data = dataOf(response);
            // The total comes from the server and covers more than this page: 30 articles out of
            // 95 give a total of 95.
            ArticlePageResult result{data.toArticles(), data.total};
            log(QStringLiteral("成功获取文章数量: %1, 总计: %2, 总页数: %3")
                    .arg(result.articles.size())
                    .arg(data.total)
                    .arg(data.pages));
            co_return result;
        }
        log(QStringLiteral("获取文章列表失败: statusCode=") + orNull(response.statusCode) + QStringLiteral(", message=")
            + messageOf(response) + QStringLiteral("，使用本地数据"));
        co_return local();
    } catch (...) {
        failure = std::current_exception();
    }
    LogUtils::printErrorStack(QStringLiteral("获取文章列表异常: ") + zf::errorText(failure) + QStringLiteral("，使用本地数据"),
                              QString(), QStringLiteral("ArticleService.getArticlesPageWithMeta"));
    co_return local();
}

QCoro::Task<QList<Article>> ArticleService::searchArticles(ArticleCategory category, int page, QString keyword)
{
    auto task = _searchArticles(deps(), category, page, std::move(keyword));
    co_return co_await std::move(task);
}

// No probe runs before a search; a request that throws ends in the catch block. Both failure paths
// filter the local list by category and keyword.
QCoro::Task<QList<Article>> ArticleService::_searchArticles(Deps deps, ArticleCategory category, int page, QString keyword)
{
    std::exception_ptr failure;
    try {
        ArticleSearchRequest request;
        // Copied, not moved, because the fallbacks below still need the keyword.
        request.keyword = keyword;
        request.current = page;
        request.size = pageSize;
        request.category = articleCategoryWireText(category);
        auto call = deps.api->searchArticles(request);
        const HttpResponse<ApiResponse<ArticlePageResponse>> response = co_await std::move(call);
        // A good reply is returned even if its list is empty; the local article stands in for
        // failures only.
        if (succeeded(response))
            co_return dataOf(response).toArticles();
        log(QStringLiteral("搜索文章失败: ") + response.statusMessage);
        co_return filterArticles(category, keyword);
    } catch (...) {
        failure = std::current_exception();
    }
    log(QStringLiteral("搜索文章异常: ") + zf::errorText(failure));
    co_return filterArticles(category, keyword);
}

QCoro::Task<std::optional<Article>> ArticleService::getArticleByIdAsync(QString id)
{
    auto task = _getArticleByIdAsync(deps(), std::move(id));
    co_return co_await std::move(task);
}

// Separates "no such article" from "could not ask": the first returns nothing at once, the second
// tries the local list.
QCoro::Task<std::optional<Article>> ArticleService::_getArticleByIdAsync(Deps deps, QString id)
{
    std::exception_ptr failure;
    try {
        auto call = deps.api->getArticleById(id);
        const HttpResponse<ApiResponse<ArticleDetailResponse>> response = co_await std::move(call);
        if (succeeded(response))
            co_return dataOf(response).article.toArticle();
        // Either the HTTP status or the envelope can report a missing article. HTTP 200 with code
        // 6400 gives an empty optional, and an absent status never equals 404.
        if (response.statusCode == 404 || (response.data && (response.data->hasCode(6400) || response.data->hasCode(404)))) {
            log(QStringLiteral("文章不存在: ") + id);
            co_return std::nullopt;
        }
        log(QStringLiteral("获取文章详情失败: ") + response.statusMessage);
        // The local list knows the placeholder's id only, so for other ids a failure gives an
        // empty optional too, and just the log tells it from a missing article.
        co_return getArticleById(id);
    } catch (...) {
        failure = std::current_exception();
    }
    log(QStringLiteral("获取文章详情异常: ") + zf::errorText(failure));
    co_return getArticleById(id);
}
