/*
 * Maps the article backend's JSON to the app's types and writes the request bodies. Field tables
 * pair each key with its member and reading rule, and the response records are decoded and encoded
 * through the same table. A reply goes through a model factory into an ApiResponse, and toArticle
 * then turns an ApiArticle into the Article the app passes around, deriving the excerpt, word
 * count, enum values and translation. When decoding throws a standard exception, the factories
 * return a response built from whatever part of the envelope can be read.
 */
#include "article_records.h"

#include "base/api/json_input.h"
#include "base/bean/bean_fields.h"
#include "utils/log_utils.h"

#include "clock.h"

#include <QRegularExpression>
#include <QStringList>

using namespace bean_json;

namespace {

// paragraphs is kept as raw text here; it is parsed only when toArticle asks for its translations.
constexpr BeanFields apiArticleFields{
    "ApiArticle",
    field("articleId", &ApiArticle::articleId, rule::anyAsText),
    field("title", &ApiArticle::title, rule::textOrEmpty),
    field("titleTranslation", &ApiArticle::titleTranslation, rule::text),
    field("content", &ApiArticle::content, rule::textOrEmpty),
    field("contentTranslation", &ApiArticle::contentTranslation, rule::text),
    field("category", &ApiArticle::category, rule::textOrEmpty),
    field("level", &ApiArticle::level, rule::textOrEmpty),
    field("status", &ApiArticle::status, rule::TextOr{"published"}),
    field("paragraphs", &ApiArticle::paragraphs, rule::text),
    field("author", &ApiArticle::author, rule::text),
    field("createdAt", &ApiArticle::createdAt, rule::textOrEmpty),
    field("updatedAt", &ApiArticle::updatedAt, rule::textOrEmpty),
};

constexpr BeanFields pageResponseFields{
    "ArticlePageResponse",
    field("records", &ArticlePageResponse::records, rule::records),
    field("total", &ArticlePageResponse::total, rule::integerOr0),
    field("current", &ArticlePageResponse::current, rule::integerOr(1)),
    field("size", &ArticlePageResponse::size, rule::integerOr(30)),
    field("pages", &ArticlePageResponse::pages, rule::integerOr0),
};

// A JSON text parsed, or none when it is no JSON (or nests deeper than outside JSON may).
std::optional<Json> parsed(const std::string &text) { return JsonInput::parse(text); }

// The envelope's members as far as they have the right type, for a reply that cannot be read.
void readLoosely(BaseModel &envelope, const Json &json, const QString &message)
{
    // The failure values go in first, and members of the right type then replace them. A reply
    // {"success": true, "code": 200} with unreadable data keeps true and 200 and takes only the
    // message given here; a reply that is no object keeps all three.
    envelope.success = false;
    envelope.message = message;
    envelope.code = -1;
    if (!json.is_object())
        return;
    if (const auto s = json.find("success"); s != json.end() && s->is_boolean())
        envelope.success = s->get<bool>();
    if (const auto m = json.find("message"); m != json.end() && m->is_string())
        envelope.message = QString::fromStdString(m->get<std::string>());
    if (const auto c = json.find("code"); c != json.end() && c->is_number())
        envelope.code = c->get<double>();
}

// A field of the paging keys, as one of the request record R's.
template<typename R, typename Member>
constexpr Field<R, Member, rule::NotRead> paging(const char *key, Member ArticlePaging::*member)
{
    // The pointer to an ArticlePaging member converts to one of R, so R has to derive from
    // ArticlePaging. That lets both requests share one list of paging keys.
    return {key, member, rule::NotRead{}};
}

// Only ever written: the keys of a page request, "current", "size", "category" and "level" when
// non-empty, "status", after the record's own.
template<typename R, typename... Own>
constexpr auto requestFields(const char *name, Own... own)
{
    return BeanFields{name,
                      own...,
                      paging<R>("current", &ArticlePaging::current),
                      paging<R>("size", &ArticlePaging::size),
                      paging<R>("category", &ArticlePaging::category).omitWhenEmpty(),
                      paging<R>("level", &ArticlePaging::level).omitWhenEmpty(),
                      paging<R>("status", &ArticlePaging::status)};
}
constexpr auto pageRequestFields = requestFields<ArticlePageRequest>("ArticlePageRequest");
// The record's own field comes first, so a search writes keyword, current, size, then category and
// level when set, and status.
constexpr auto searchRequestFields =
    requestFields<ArticleSearchRequest>("ArticleSearchRequest", field("keyword", &ArticleSearchRequest::keyword));
constexpr BeanFields idRequestFields{"ArticleIdRequest", field("articleId", &ArticleIdRequest::articleId)};

} // namespace

ApiArticle ApiArticle::fromJson(const Json &json) { return decodeFields(json, apiArticleFields); }

Json ApiArticle::toJson() const { return encodeFields(*this, apiArticleFields); }

QString ApiArticle::excerptOf(const QString &content)
{
    // Lengths count UTF-16 units, not characters. A content of exactly excerptLength units is
    // returned whole, without the dots.
    if (content.size() <= excerptLength)
        return content;
    // A cut inside a surrogate pair would leave half a character: it moves before the pair.
    const qsizetype cut = content.at(excerptLength - 1).isHighSurrogate() ? excerptLength - 1 : excerptLength;
    return content.left(cut) + QStringLiteral("...");
}

int ApiArticle::wordCountOf(const QString &content)
{
    // With Unicode properties on, \s also matches the ideographic space and other spaces outside
    // ASCII.
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    // Counts the parts between runs of white space, empty ones included: "a b" gives 2, "a b "
    // gives 3 and an empty content gives 1. Text written without spaces counts as one.
    return int(content.split(whiteSpace, Qt::KeepEmptyParts).size());
}

std::optional<QString> ApiArticle::paragraphTranslations(const QString &paragraphs)
{
    if (paragraphs.isEmpty())
        return std::nullopt;
    std::optional<Json> list = parsed(paragraphs.toStdString());
    // The array may be wrapped once more, as a JSON string that holds the array's text. One such
    // layer is taken off; anything that is still no array gives none.
    if (list && list->is_string())
        list = parsed(list->get<std::string>());
    if (!list || !list->is_array())
        return std::nullopt;
    // Elements that are no object, or whose translation is absent or null, are skipped without
    // leaving a gap: translations "A", null and "B" give "A", a blank line, then "B".
    QStringList translations;
    for (const Json &element : *list) {
        if (!element.is_object())
            continue;
        const auto translation = element.find("translation");
        if (translation == element.end() || translation->is_null())
            continue;
        // A value that is no string is kept as its JSON text, so the number 12 becomes "12".
        translations << (translation->is_string() ? QString::fromStdString(translation->get<std::string>())
                                                  : QString::fromStdString(translation->dump()));
    }
    // None, rather than an empty text, lets toArticle fall back to contentTranslation.
    if (translations.isEmpty())
        return std::nullopt;
    return translations.join(QStringLiteral("\n\n"));
}

ArticleCategory ApiArticle::categoryOf(const QString &text)
{
    // Case does not matter, so "News" finds news. The name "all" is not among those tried and
    // gives culture, like an unknown or empty text, so an article never ends up in the filter
    // value.
    const QString name = text.toLower();
    for (ArticleCategory category : {ArticleCategory::culture, ArticleCategory::story, ArticleCategory::news,
                                     ArticleCategory::life})
        if (name == articleCategoryName(category))
            return category;
    return ArticleCategory::culture;
}

ArticleDifficulty ApiArticle::difficultyOf(const QString &text)
{
    // Matches as categoryOf does: "Advanced" finds advanced, while "all", unknown and empty texts
    // give beginner.
    const QString name = text.toLower();
    for (ArticleDifficulty difficulty :
         {ArticleDifficulty::beginner, ArticleDifficulty::intermediate, ArticleDifficulty::advanced})
        if (name == articleDifficultyName(difficulty))
            return difficulty;
    return ArticleDifficulty::beginner;
}

Article ApiArticle::toArticle() const
{
    Article::Fields fields;
    // An article without an id still gets through, with an empty one.
    fields.id = articleId.value_or(QString());
    fields.title = title;
    fields.excerpt = excerptOf(content);
    fields.content = content;
    fields.titleTranslation = titleTranslation;
    // Translations found in the paragraphs win over the record's single contentTranslation, which
    // is used only when the paragraphs yield none.
    const std::optional<QString> translated = paragraphs ? paragraphTranslations(*paragraphs) : std::nullopt;
    fields.contentTranslation = translated ? translated : contentTranslation;
    fields.category = categoryOf(category);
    fields.difficulty = difficultyOf(level);
    fields.wordCount = wordCountOf(content);
    const std::optional<QDateTime> created = parseIsoDate(createdAt);
    // A creation time that is missing or cannot be parsed becomes the present moment, so the
    // article's age starts out as today.
    fields.publishDate = created && created->isValid() ? *created : zf::Clock::instance().now();
    return Article(std::move(fields));
}

Json ArticlePageRequest::toJson() const { return encodeFields(*this, pageRequestFields); }

Json ArticleSearchRequest::toJson() const { return encodeFields(*this, searchRequestFields); }

Json ArticleIdRequest::toJson() const { return encodeFields(*this, idRequestFields); }

ArticlePageResponse ArticlePageResponse::fromJson(const Json &json) { return decodeFields(json, pageResponseFields); }

Json ArticlePageResponse::toJson() const { return encodeFields(*this, pageResponseFields); }

QList<Article> ArticlePageResponse::toArticles() const
{
    QList<Article> articles;
    articles.reserve(records.size());
    for (const ApiArticle &record : records)
        articles.append(record.toArticle());
    return articles;
}

// The article's keys are read straight from the given object, with no wrapper key around them.
ArticleDetailResponse ArticleDetailResponse::fromJson(const Json &json) { return {ApiArticle::fromJson(json)}; }

ApiResponse<ArticlePageResponse> ArticlePageModelFactory::fromJson(const Json &json)
{
    const QString tag = QStringLiteral("ArticlePageModelFactory");
    try {
        ApiResponse<ArticlePageResponse> response =
            ApiResponse<ArticlePageResponse>::fromJson(json, &ArticlePageResponse::fromJson);
        // Both members are optional, so an absent one is logged as null instead of being
        // dereferenced.
        LogUtils::printLog(tag, QStringLiteral("文章分页数据解析成功: success=%1, code=%2")
                                    .arg(response.success ? (*response.success ? "true" : "false") : "null")
                                    .arg(response.code ? QString::number(*response.code) : QStringLiteral("null")));
        return response;
    } catch (const std::exception &error) {
        LogUtils::printErrorStack(QStringLiteral("文章分页数据解析失败: ") + QString::fromUtf8(error.what()), QString(), tag);
        LogUtils::printLog(tag, QStringLiteral("原始数据: ") + envelope_detail::rawText(json));
        ApiResponse<ArticlePageResponse> response;
        readLoosely(response, json, QStringLiteral("数据解析失败"));
        // Set because the success flag may still be true after readLoosely: a caller that goes by
        // the flag then finds a page without articles rather than no page.
        response.data = ArticlePageResponse::empty();
        return response;
    }
}

ApiResponse<ArticleDetailResponse> ArticleDetailModelFactory::fromJson(const Json &json)
{
    try {
        return ApiResponse<ArticleDetailResponse>::fromJson(json, &ArticleDetailResponse::fromJson);
    } catch (const std::exception &) {
        ApiResponse<ArticleDetailResponse> response;
        readLoosely(response, json, QStringLiteral("文章详情解析失败"));
        response.success = false;
        return response;
    }
}
