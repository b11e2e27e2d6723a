/*
 * Sends the custom word-book requests as POST calls and turns the JSON replies into typed
 * responses. The five calls that change a word-book or the learning plan log their start and hand
 * path, body and log texts to postHint, which does the sending. The list, the search and the word
 * query build their own call, since each has another reply type. Factories at the top are plugged
 * in as decoders through PostArgs, while the word query takes the JSON undecoded. Failures are
 * logged where the HTTP call is awaited and then rethrown, so callers need their own handling.
 */
#include "custom_wordbook_service.h"

#include "modules/vocabulary/models/vocabulary_data.h"
#include "utils/log_utils.h"

#include "error_text.h"

#include <exception>

namespace {

void log(const QString &message) { LogUtils::printLog(CustomWordbookService::tag, message); }

// Gives the status as decimal digits, so 200 becomes "200", and the word "null" when the response
// carries no status code.
QString statusText(const std::optional<int> &status) { return status ? QString::number(*status) : QStringLiteral("null"); }

// Logs the failure text with the error of the exception being handled.
void logFailure(const QString &failureText)
{
    // std::current_exception() is null outside a handler, so this may only be called from within a
    // catch block.
    log(failureText + zf::errorText(std::current_exception()));
}

} // namespace

ApiResponse<QList<CustomWordbook>> MyCustomWordbooksModelFactory::fromJson(const Json &json)
{
    return ApiResponse<QList<CustomWordbook>>::list(json, [](const Json &element) {
        // The optional is what the list decoder expects for each element; the wrapping here always
        // yields an engaged one.
        return std::optional<CustomWordbook>(CustomWordbook::fromJson(element));
    });
}

ApiResponse<RussianWordList> SearchWordsModelFactory::fromJson(const Json &json)
{
    return ApiResponse<QList<RussianWordPtr>>::list(json, [](const Json &element) {
        return std::optional<RussianWordPtr>(RussianWord::fromJson(element));
    });
}

CustomWordbookService::CustomWordbookService() : m_client(httpUtils()) {}

QCoro::Task<CustomWordbookService::ListReply> CustomWordbookService::getMyCustomWordbooks()
{
    log(QStringLiteral("获取用户自定义词书"));
    try {
        PostArgs<ApiResponse<QList<CustomWordbook>>> args;
        args.decoder = &MyCustomWordbooksModelFactory::fromJson;
        // An empty JSON object is posted, as this query has no parameters. The task is held in a
        // local of the coroutine frame, so it lives on while the reply is awaited.
        auto call = m_client.post<ApiResponse<QList<CustomWordbook>>>(myCustomWordbooksPath, PostBody(Json::object()), args);
        ListReply response = co_await call;
        log(QStringLiteral("获取词书响应: ") + statusText(response.statusCode));
        co_return response;
    } catch (...) {
        logFailure(QStringLiteral("获取词书失败: "));
        throw;
    }
}

// All parameters are taken by value because the coroutine suspends at the request: the copies live
// in its frame, whereas references to the callers' temporary strings would dangle by the time the
// reply is logged.
QCoro::Task<CustomWordbookService::HintReply> CustomWordbookService::postHint(QString path, Json body, QString responseText,
                                                                             QString failureText)
{
    try {
        PostArgs<ApiResponse<Json>> args;
        args.decoder = &HintModelFactory::fromJson;
        auto call = m_client.post<ApiResponse<Json>>(path, PostBody(std::move(body)), args);
        HintReply response = co_await call;
        // The caller's text is only a prefix: a created word-book answered with 200 logs "创建词书响应:
        // 200".
        log(responseText + statusText(response.statusCode));
        co_return response;
    } catch (...) {
        logFailure(failureText);
        throw;
    }
}

QCoro::Task<CustomWordbookService::HintReply> CustomWordbookService::createCustomWordbook(CreateCustomWordbookRequest request)
{
    log(QStringLiteral("创建自定义词书: ") + request.title);
    // Both log texts go along because postHint cannot tell which operation it is sending. It also
    // logs the failure, so a second catch here would log the same error twice.
    auto call = postHint(createPath, request.toJson(), QStringLiteral("创建词书响应: "), QStringLiteral("创建词书失败: "));
    co_return co_await call;
}

QCoro::Task<CustomWordbookService::HintReply> CustomWordbookService::updateWordbook(UpdateWordbookRequest request)
{
    log(QStringLiteral("更新词书: ") + request.wordbookId);
    auto call = postHint(updatePath, request.toJson(), QStringLiteral("更新词书响应: "), QStringLiteral("更新词书失败: "));
    co_return co_await call;
}

QCoro::Task<CustomWordbookService::HintReply> CustomWordbookService::addCustomToLearn(custom_wordbook::AddWordbookRequest request)
{
    log(QStringLiteral("添加自定义词书到学习计划: ") + request.wordbookId);
    auto call = postHint(addCustomToLearnPath, request.toJson(), QStringLiteral("添加词书到学习计划响应: "),
                         QStringLiteral("添加词书到学习计划失败: "));
    co_return co_await call;
}

QCoro::Task<CustomWordbookService::HintReply> CustomWordbookService::addWordsToWordbook(AddWordsToWordbookRequest request)
{
    // Only the number of words goes to the log, not the ids themselves.
    log(QStringLiteral("向词书添加单词: ") + request.wordbookId + QStringLiteral(", 单词数量: ") +
        QString::number(request.wordIds.size()));
    auto call = postHint(addWordsPath, request.toJson(), QStringLiteral("添加单词响应: "), QStringLiteral("添加单词失败: "));
    co_return co_await call;
}

QCoro::Task<CustomWordbookService::HintReply>
CustomWordbookService::removeWordsFromWordbook(RemoveWordsFromWordbookRequest request)
{
    log(QStringLiteral("从词书删除单词: ") + request.wordbookId + QStringLiteral(", 单词数量: ") +
        QString::number(request.wordIds.size()));
    auto call = postHint(removeWordsPath, request.toJson(), QStringLiteral("删除单词响应: "), QStringLiteral("删除单词失败: "));
    co_return co_await call;
}

QCoro::Task<CustomWordbookService::SearchReply> CustomWordbookService::searchRussianWords(RussianWordSearchRequest request)
{
    log(QStringLiteral("搜索俄语单词: ") + request.keyword + QStringLiteral(", 中文搜索: ") +
        (request.chinese ? QStringLiteral("true") : QStringLiteral("false")));
    try {
        PostArgs<ApiResponse<RussianWordList>> args;
        args.decoder = &SearchWordsModelFactory::fromJson;
        // Unlike the list call, a successful search logs no status; only the start and a failure
        // leave a trace.
        auto call = m_client.post<ApiResponse<RussianWordList>>(searchPath, PostBody(request.toJson()), args);
        SearchReply response = co_await call;
        co_return response;
    } catch (...) {
        logFailure(QStringLiteral("搜索单词失败: "));
        throw;
    }
}

QCoro::Task<HttpResponse<Json>> CustomWordbookService::getWordbookWords(WordbookWordsRequest request)
{
    try {
        // Without PostArgs there is no decoder, so the envelope's own code and message remain for
        // the caller to check.
        auto call = m_client.post<Json>(wordsPath, PostBody(request.toJson()));
        HttpResponse<Json> response = co_await call;
        co_return response;
    } catch (...) {
        logFailure(QStringLiteral("获取词书单词失败: "));
        throw;
    }
}
