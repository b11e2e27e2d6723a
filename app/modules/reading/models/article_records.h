#pragma once

#include "modules/reading/models/article.h"

#include "base/model/api_response.h"
#include "base/model/base_model.h"

#include <QList>
#include <QString>

#include <optional>

// The wire form of one article: one member per key of the backend's article object.
struct ApiArticle
{
    std::optional<QString> articleId; // any JSON value, as text
    QString title;
    std::optional<QString> titleTranslation;
    QString content;
    std::optional<QString> contentTranslation;
    QString category;
    QString level;
    QString status = QStringLiteral("published");
    // A JSON text of a list of {"text", "translation"}, sometimes encoded twice.
    std::optional<QString> paragraphs;
    std::optional<QString> author;
    QString createdAt;
    QString updatedAt;

    // Throws DecodeError for a value of the wrong JSON type.
    static ApiArticle fromJson(const Json &json);
    Json toJson() const;

    // The article record: excerpt, word count, paragraph translations, category and level with
    // their fallbacks, the creation time (now when it does not parse).
    Article toArticle() const;

    static constexpr int excerptLength = 100;
    // The first 100 UTF-16 code units and "..." (99 when the 100th would split a surrogate pair),
    // or the whole content when it is not longer.
    static QString excerptOf(const QString &content);
    // The pieces of the content between runs of white space (empty pieces at the ends count).
    static int wordCountOf(const QString &content);
    // The paragraph translations joined by a blank line, or none when the text does not decode to
    // a list (directly or through a JSON string) or holds no translation.
    static std::optional<QString> paragraphTranslations(const QString &paragraphs);
    static ArticleCategory categoryOf(const QString &text);
    static ArticleDifficulty difficultyOf(const QString &text);
};

// The paging and filters of both list bodies.
struct ArticlePaging
{
    int current = 1;
    int size = 30;
    std::optional<QString> category;
    std::optional<QString> level;
    QString status = QStringLiteral("published");
};

// The body of a list page request. Its JSON keys: "current", "size", "category" and "level" when
// non-empty, "status".
struct ArticlePageRequest : ArticlePaging
{
    Json toJson() const;
};

// The body of a search request: "keyword" (as typed), then the keys of a page request.
struct ArticleSearchRequest : ArticlePaging
{
    QString keyword;

    Json toJson() const;
};

struct ArticleIdRequest
{
    QString articleId;

    Json toJson() const;
};

// The data of a page or search reply.
struct ArticlePageResponse
{
    QList<ApiArticle> records;
    int total = 0;
    int current = 1;
    int size = 30;
    int pages = 0;

    static ArticlePageResponse fromJson(const Json &json);
    Json toJson() const;
    // The page the decoder gives when a reply cannot be read at all.
    static ArticlePageResponse empty() { return {}; }
    QList<Article> toArticles() const;
};

// The data of a detail reply: the article's keys stand directly in "data".
struct ArticleDetailResponse
{
    ApiArticle article;

    static ArticleDetailResponse fromJson(const Json &json);
};

// A page of the random first page of the whole list: its articles and the list's total.
struct ArticlePageResult
{
    QList<Article> articles;
    int total = 0;
};

// The reply decoders handed to the HTTP client.
struct ArticlePageModelFactory
{
    // An envelope that cannot be read gives its "success" (false), "message" ("数据解析失败") and
    // "code" (-1) as far as they can be read, with the empty page as data.
    static ApiResponse<ArticlePageResponse> fromJson(const Json &json);
};
struct ArticleDetailModelFactory
{
    // An envelope that cannot be read gives success false, its "message" ("文章详情解析失败") and
    // "code" (-1) as far as they can be read, and no data.
    static ApiResponse<ArticleDetailResponse> fromJson(const Json &json);
};
