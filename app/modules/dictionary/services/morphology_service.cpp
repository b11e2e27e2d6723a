/*
 * Sends a word and its language in a GET to the language-analysis host and turns the reply object
 * into a typed record. Five operations go through _getRecord, while the smart analysis and the
 * noun declension carry their own request code because they add toasts or the local pronoun table.
 * In both forms the status is checked first, then _decodeJsonMap picks the object, then the
 * record's fromJson reads it, all inside one try block. The pronoun table fills a gap in a
 * successful smart analysis, but for the noun declension it stands in for the whole reply.
 */
#include "morphology_service.h"

#include "service_log_text.h"

#include "modules/dictionary/data/pronoun_declension_data.h"

#include "base/api/api.h"
#include "base/http_utils.h"
#include "base/log_mask.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include <QPointer>

namespace {

const QString kTag = QStringLiteral("MorphologyService");
const QString kNpro = QStringLiteral("NPRO");

void log(const QString &message) { LogUtils::printLog(kTag, message); }

using dictionary_log::caughtError;

using dictionary_log::statusText;

QVariantMap wordQuery(const QString &word, const QString &language)
{
    return {{QStringLiteral("word"), word}, {QStringLiteral("language"), language}};
}

// Reads the host address from the settings for each request, so no operation holds an address of
// its own.
GetArgs<Json> argsFor(QVariantMap query)
{
    GetArgs<Json> args;
    args.query = std::move(query);
    args.options.baseUrl = Api::settings().languageAnalysisBaseUrl;
    return args;
}

} // namespace

HttpUtils &MorphologyService::_http() const { return m_http ? *m_http : httpUtils(); }

// The parameters are taken by value because the coroutine outlives the call that starts it:
// callers pass temporaries, and some hand the task straight on without awaiting it. References
// would dangle once the request suspends.
template<typename R>
QCoro::Task<std::optional<R>> MorphologyService::_getRecord(QString path, QVariantMap query, QString operation, QString method)
{
    try {
        auto call = _http().get<Json>(path, argsFor(std::move(query)));
        const HttpResponse<Json> response = co_await call;
        // An empty status also compares unequal to 200, so it ends here and is logged as "null".
        if (response.statusCode != 200) {
            log(operation + QStringLiteral("失败: ") + statusText(response.statusCode));
            co_return std::nullopt;
        }
        // An empty body or a JSON list gives none here without a log line, whereas text that is
        // not JSON throws and is logged by the handler below.
        const std::optional<Json> reply = _decodeJsonMap(response.data, response.bodyText);
        if (!reply)
            co_return std::nullopt;
        co_return R::fromJson(*reply);
    } catch (...) {
        LogUtils::printErrorStack(operation + QStringLiteral("异常: ") + caughtError(), QString(),
                                  QStringLiteral("MorphologyService.") + method);
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<SmartAnalysisResult>> MorphologyService::smartAnalysis(QString word, QString language,
                                                                                  QObject *shownWhile)
{
    // Taken before the request suspends, since the object may be destroyed during the wait. After
    // that point only this guarded pointer may be consulted, not the raw one.
    const QPointer<QObject> asker(shownWhile);
    // The guarded pointer is null both when no object was given and when the given one is gone, so
    // `tied` tells the two apart. With no object the toast is shown; with a page closed during the
    // wait, `tied` is true and `asker` null, and nothing is shown.
    const auto toast = [asker, tied = shownWhile != nullptr](const QString &message) {
        if (!tied || asker)
            ToastUtils::showError(message);
    };
    log(QStringLiteral("智能分析请求: %1 (%2)").arg(word, language));
    try {
        auto call = _http().get<Json>(smartAnalysisPath, argsFor(wordQuery(word, language)));
        const HttpResponse<Json> response = co_await call;
        if (response.statusCode != 200) {
            log(QStringLiteral("智能分析失败: ") + statusText(response.statusCode));
            toast(unavailableToast);
            co_return std::nullopt;
        }
        const std::optional<Json> reply = _decodeJsonMap(response.data, response.bodyText);
        if (!reply) {
            log(QStringLiteral("智能分析返回空数据"));
            toast(unavailableToast);
            co_return std::nullopt;
        }
        const SmartAnalysisResult result = SmartAnalysisResult::fromJson(*reply);
        log(QStringLiteral("智能分析成功: ") + result.input);
        // The table is searched with the word as asked, not with the input the reply echoes.
        co_return _enrichSmartAnalysisWithLocalDeclension(result, word);
    } catch (...) {
        // Whatever is thrown above ends here, a reply that fails to decode included, and shows the
        // connection message instead of the unavailable one.
        LogUtils::printErrorStack(QStringLiteral("智能分析异常: ") + caughtError(), QString(),
                                  QStringLiteral("MorphologyService.smartAnalysis"));
        toast(connectionToast);
    }
    co_return std::nullopt;
}

SmartAnalysisResult MorphologyService::_enrichSmartAnalysisWithLocalDeclension(const SmartAnalysisResult &result,
                                                                               const QString &word)
{
    // A declension sent by the host wins over the table. Only "NPRO" with no noun declension goes
    // on to the lookup, so a reply marked "NOUN" returns as it came.
    if (result.primaryPos != kNpro || result.analysis.comprehensiveChanges.nounDeclension)
        return result;
    log(QStringLiteral("检测到代词但缺少变格数据，尝试使用本地备用数据"));
    std::optional<DeclensionResult> local = PronounDeclensionData::getDeclension(word);
    if (!local)
        return result;
    SmartAnalysisResult enriched = result;
    enriched.analysis.comprehensiveChanges.nounDeclension = std::move(local);
    log(QStringLiteral("使用本地代词数据补充变格信息: ") + word);
    return enriched;
}

// Awaits the shared request instead of passing its task on, because the success line needs the
// finished record. Failures have been logged by then.
QCoro::Task<std::optional<RootAspectAnalysisResult>> MorphologyService::rootAspectAnalysis(QString word, QString language)
{
    log(QStringLiteral("词根体分析请求: %1 (%2)").arg(word, language));
    auto call = _getRecord<RootAspectAnalysisResult>(rootAspectAnalysisPath, wordQuery(word, language),
                                                     QStringLiteral("词根体分析"), QStringLiteral("rootAspectAnalysis"));
    std::optional<RootAspectAnalysisResult> result = co_await call;
    if (result)
        log(QStringLiteral("词根体分析成功: ") + result->input);
    co_return result;
}

// Not a coroutine itself: it hands back the task of _getRecord, which owns its copies of the
// arguments.
QCoro::Task<std::optional<VerbConjugationResult>> MorphologyService::verbConjugation(QString word, QString language)
{
    return _getRecord<VerbConjugationResult>(verbConjugationPath, wordQuery(word, language), QStringLiteral("动词变位"), QStringLiteral("verbConjugation"));
}

QCoro::Task<std::optional<AdjectiveDeclensionResult>> MorphologyService::adjectiveDeclension(QString word,
                                                                                           QString language)
{
    return _getRecord<AdjectiveDeclensionResult>(adjectiveDeclensionPath, wordQuery(word, language),
                                                 QStringLiteral("形容词变格"), QStringLiteral("adjectiveDeclension"));
}

QCoro::Task<std::optional<SpellCheckResult>> MorphologyService::spellCheck(QString word, QString language)
{
    return _getRecord<SpellCheckResult>(spellCheckPath, wordQuery(word, language), QStringLiteral("拼写检查"), QStringLiteral("spellCheck"));
}

QCoro::Task<std::optional<ComprehensiveChangesResult>> MorphologyService::comprehensiveChanges(QString word)
{
    return _getRecord<ComprehensiveChangesResult>(comprehensiveChangesPath, wordQuery(word, QStringLiteral("ru")),
                                                  QStringLiteral("全面变化"), QStringLiteral("comprehensiveChanges"));
}

std::optional<DeclensionResult> MorphologyService::_getFallbackDeclension(const QString &word,
                                                                          const std::optional<QString> &pos)
{
    // A given part of speech other than "NPRO" rules the table out, while a missing one leaves the
    // decision to whether the table knows the word.
    if (pos && *pos != kNpro)
        return std::nullopt;
    std::optional<DeclensionResult> local = PronounDeclensionData::getDeclension(word);
    if (local)
        log(QStringLiteral("使用本地代词数据: ") + word);
    return local;
}

QCoro::Task<std::optional<DeclensionResult>> MorphologyService::declension(QString word, QString language,
                                                                           std::optional<QString> pos)
{
    log(QStringLiteral("变格分析请求: %1 (%2)").arg(word, language));
    try {
        QVariantMap query = wordQuery(word, language);
        if (pos)
            query.insert(QStringLiteral("pos"), *pos);
        auto call = _http().get<Json>(declensionPath, argsFor(std::move(query)));
        const HttpResponse<Json> response = co_await call;
        if (response.statusCode == 200) {
            // A 200 reply without an object returns nothing here and falls through to the table at
            // the end.
            if (const std::optional<Json> reply = _decodeJsonMap(response.data, response.bodyText)) {
                DeclensionResult result = DeclensionResult::fromJson(*reply);
                log(QStringLiteral("变格分析成功: ") + word);
                co_return result;
            }
        } else {
            // The body is cut to the client's own logging limit, so a long error page cannot flood
            // the log.
            log(QStringLiteral("变格分析失败: ") + statusText(response.statusCode) + QStringLiteral(" - ")
                + LogMask::capped(response.bodyText, _http().limits.loggedBodyChars));
        }
    } catch (...) {
        LogUtils::printErrorStack(QStringLiteral("名词变格异常: ") + caughtError(), QString(),
                                  QStringLiteral("MorphologyService.declension"));
    }
    // Reached after a bad status, a reply without an object or an exception. For example, a 500
    // for a word sent with "NPRO" is logged and then answered from the table, but with "NOUN" it
    // gives none.
    co_return _getFallbackDeclension(word, pos);
}
