/*
 * Drives the translation page: it holds the two texts, the language pair and the results, sends
 * the source text for translation and follows a Russian result with a grammar check. Text changes
 * come back through the signals connected in onInit, which refresh the emptiness flags and the
 * word count. Translations and grammar checks each take a ticket from their own LatestRequest, and
 * after a wait they touch the state only while that ticket is current and the page is open.
 * Swapping the languages and clearing the input first end the running work through supersede. The
 * binding and the route at the end make the controller and its two clients available to the page.
 */
#include "translate_controller.h"

#include "base/controller/assign_if_changed.h"

#include "modules/translate/services/translate_api_service.h"
#include "modules/translate/translate_page_rules.h"
#include "modules/text_check/services/text_check_api_service.h"
#include "modules/text_check/text_check_controller.h"

#include "base/controller/controller_of.h"
#include "base/controller/current_error.h"
#include "config/app_routes.h"
#include "global/middleware/ensure_auth_middleware.h"
#include "modules/feature_module.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "container.h"
#include "router.h"
#include "speech/hybrid_tts_service.h"
#include "translate_pages.h"

#include <QPointer>

#include <utility>

namespace {

const QString kTranslateTag = QStringLiteral("TranslateController.executeTranslate");

} // namespace

// The service is looked up during construction, so its registration has to be in the container by
// then; translateBinding registers it together with the controller.
TranslateController::TranslateController() : m_service(zf::Container::instance().find<TranslateApiService>()) {}

TranslateController::~TranslateController() = default;

void TranslateController::onInit()
{
    BaseController::onInit();
    LogUtils::printLog(tag, QStringLiteral("onInit"));
    // executeTranslate checks the stored m_wordCount instead of counting again, so its limit
    // depends on this connection being in place before the text changes.
    subscriptions.push_back(connect(this, &TranslateController::sourceTextChanged, this, [this] {
        updateSourceTextStatus();
        updateWordCount();
    }));
    subscriptions.push_back(
        connect(this, &TranslateController::translatedTextChanged, this, &TranslateController::updateTranslatedTextStatus));
}

void TranslateController::onReady()
{
    BaseController::onReady();
    LogUtils::printLog(tag, QStringLiteral("onReady"));
}

void TranslateController::onClose()
{
    // Whatever is still running ends without touching the state.
    m_closed = true;
    // The flag is raised before the tickets are dropped, so a coroutine that resumes because of a
    // drop already finds the page closed.
    m_translations.drop();
    m_grammarChecks.drop();
    // Speech is stopped only if this page asked for some, and the exchange clears the mark so that
    // a repeated close does not stop it again. The task from stop() is not awaited, as closing
    // does not wait for it.
    if (std::exchange(m_spoke, false)) {
        if (auto *tts = zf::Container::instance().tryFind<HybridTtsService>()) {
            auto stopping = tts->stop();
            Q_UNUSED(stopping);
        }
    }
    BaseController::onClose();
}

void TranslateController::speak(const QString &text, const QString &language)
{
    if (text.trimmed().isEmpty())
        return;
    // Set only after the blank check, so a request with nothing to read does not make onClose stop
    // the speech service.
    m_spoke = true;
    const QPointer<TranslateController> self(this);
    // The callback can be called after the controller is gone. The QPointer is then null and is
    // tested first; m_closed covers the time between the close and the destruction.
    TranslatePageRules::readAloud(text, language, [self] { return self && !self->m_closed; });
}

void TranslateController::setSourceText(const QString &text)
{
    assignIfChanged(this, m_sourceText, text, &TranslateController::sourceTextChanged);
}

void TranslateController::setTranslatedText(const QString &text)
{
    assignIfChanged(this, m_translatedText, text, &TranslateController::translatedTextChanged);
}

void TranslateController::updateSourceTextStatus()
{
    // Blanks alone count as empty. The signal is sent when the state flips, not on each edit:
    // going from "" to "a" to "ab" sends it once.
    const bool empty = m_sourceText.trimmed().isEmpty();
    if (empty == m_sourceEmpty)
        return;
    m_sourceEmpty = empty;
    emit textStatusChanged();
}

void TranslateController::updateTranslatedTextStatus()
{
    const bool empty = m_translatedText.trimmed().isEmpty();
    if (empty == m_translatedEmpty)
        return;
    m_translatedEmpty = empty;
    emit textStatusChanged();
}

void TranslateController::updateWordCount()
{
    const int count = TextCheckController::countWords(m_sourceText);
    if (count == m_wordCount)
        return;
    m_wordCount = count;
    emit wordCountChanged();
}

QCoro::Task<void> TranslateController::executeTranslate()
{
    // The checks below run before a ticket is taken, so a refused attempt neither ends a
    // translation under way nor clears the one on show.
    const QString text = m_sourceText.trimmed();
    if (text.isEmpty()) {
        ToastUtils::showWarning(QStringLiteral("请输入要翻译的文本"));
        co_return;
    }
    if (!SupportedLanguage::isSupported(m_sourceLanguage)) {
        ToastUtils::showWarning(QStringLiteral("源语言代码不支持"));
        co_return;
    }
    if (!SupportedLanguage::isSupported(m_targetLanguage)) {
        ToastUtils::showWarning(QStringLiteral("目标语言代码不支持"));
        co_return;
    }
    if (m_sourceLanguage == m_targetLanguage) {
        ToastUtils::showWarning(QStringLiteral("源语言和目标语言不能相同"));
        co_return;
    }
    // The limit itself is still allowed; the first refused count is maxWords + 1.
    if (m_wordCount > maxWords) {
        ToastUtils::showWarning(QStringLiteral("输入文本超出字数限制（最多 ") + QString::number(maxWords) + QStringLiteral(" 个单词）"));
        co_return;
    }
    // Taking the ticket makes any earlier attempt outdated; its coroutine then leaves at one of
    // the current() checks without changing the state.
    const LatestRequest::Ticket attempt = m_translations.begin();
    const auto current = [this, attempt] { return !m_closed && m_translations.isCurrent(attempt); };
    setTranslating(true);
    // Takes the old result off the page but keeps the cache flag as it was until the new answer
    // sets it.
    setTranslation(std::nullopt, false, m_fromCache);
    try {
        auto translating = m_service->translate(TranslationRequest{text, m_sourceLanguage, m_targetLanguage});
        const auto answer = co_await whileCurrent(m_translations, attempt, std::move(translating));
        // There are two layers of optional: an empty `answer` means the wait ended without a
        // result, while an empty response inside it means the service had no readable reply.
        // Leaving here does not lower the translating flag, because it now belongs to a newer
        // attempt or was already lowered by supersede.
        if (!answer || !current())
            co_return;
        const std::optional<TranslationResponse> &response = *answer;
        if (!response || !response->success || !response->data) {
            ToastUtils::showError(response && response->message ? *response->message : QStringLiteral("翻译失败"));
        } else {
            const TranslationData &data = *response->data;
            // The result and the text first, then the translation is announced as shown, so that
            // a card appearing on hasTranslation never shows the previous text.
            m_translationResult = data;
            setTranslatedText(data.translatedText);
            setTranslation(data, true, data.fromCache);
            // Both calls return at once when the flags already match the texts, as they do after
            // the signal handlers have run.
            updateSourceTextStatus();
            updateTranslatedTextStatus();
            ToastUtils::showSuccess(QStringLiteral("翻译完成"));
            LogUtils::printLog(tag, QStringLiteral("翻译完成，是否缓存: ") + (data.fromCache ? QStringLiteral("true") : QStringLiteral("false")));
            // The check is started without being awaited, so the translating flag falls while the
            // check is still running. It takes its text by value, so it does not rely on `data`,
            // which ends with this coroutine's answer.
            if (m_targetLanguage == QStringLiteral("ru"))
                executeGrammarCheck(data.translatedText);
        }
    } catch (...) {
        // An error from an outdated attempt is dropped without a log entry or a toast, so it
        // cannot disturb the attempt that replaced it.
        if (!current())
            co_return;
        LogUtils::printErrorStack(QStringLiteral("翻译失败: ") + currentErrorText(), QString(), kTranslateTag);
        ToastUtils::showError(QStringLiteral("翻译失败，请稍后重试"));
    }
    // Reached by the current attempt after a success, a failed reply or an exception alike.
    setTranslating(false);
}

QCoro::Task<void> TranslateController::executeGrammarCheck(QString text)
{
    // A blank text returns before the ticket is taken, so a running check and the result on show
    // stay as they are.
    if (text.trimmed().isEmpty())
        co_return;
    const LatestRequest::Ticket attempt = m_grammarChecks.begin();
    const auto current = [this, attempt] { return !m_closed && m_grammarChecks.isCurrent(attempt); };
    setGrammar(true, std::nullopt, false);
    LogUtils::printLog(tag, QStringLiteral("开始语法分析翻译结果"), QStringLiteral("grammar"));
    try {
        // The lookup sits inside the try, so an exception from it ends like a failed check, with
        // the checking flag lowered again.
        auto *service = zf::Container::instance().find<TextCheckApiService>();
        auto checking = service->checkText(TextCheckRequest{text});
        const auto answer = co_await whileCurrent(m_grammarChecks, attempt, std::move(checking));
        if (!answer || !current())
            co_return;
        const std::optional<TextCheckResponse> &response = *answer;
        // A failed check is logged but shows no toast: the translation it followed has already
        // succeeded and stays on the page.
        if (!response || !response->success || !response->data) {
            const QString message = response && !response->message.isEmpty() ? response->message : QStringLiteral("未知错误");
            LogUtils::printLog(tag, QStringLiteral("语法分析失败: ") + message, QStringLiteral("grammar"), LogLevel::warn);
            setGrammar(false, std::nullopt, false);
        } else {
            const TextCheckData &data = *response->data;
            // setGrammar takes its result by value, so `data` is copied and still complete for the
            // log line after it.
            setGrammar(false, data, true);
            LogUtils::printLog(tag, QStringLiteral("语法分析完成，评分: ") + QString::number(data.overallScore) + QStringLiteral("，错误数: ")
                                        + QString::number(data.errorCount()),
                               QStringLiteral("grammar"));
        }
    } catch (...) {
        if (!current())
            co_return;
        LogUtils::printLog(tag, QStringLiteral("语法分析异常: ") + currentErrorText(), QStringLiteral("grammar"), LogLevel::error);
        setGrammar(false, std::nullopt, false);
    }
}

void TranslateController::setSourceLanguage(const QString &code)
{
    const QString before = m_sourceLanguage + u'|' + m_targetLanguage;
    m_sourceLanguage = code;
    // Keeps the two languages different by moving the other side. With zh to ru, choosing "ru" as
    // the source gives ru to zh; with ru to pl, choosing "pl" gives pl to zh. The pair is compared
    // as a whole, so a change of both sides sends one signal, and choosing the same code again
    // sends none.
    if (m_sourceLanguage == m_targetLanguage)
        m_targetLanguage = code == QStringLiteral("zh") ? QStringLiteral("ru") : QStringLiteral("zh");
    if (m_sourceLanguage + u'|' + m_targetLanguage != before)
        emit languagesChanged();
}

void TranslateController::setTargetLanguage(const QString &code)
{
    const QString before = m_sourceLanguage + u'|' + m_targetLanguage;
    m_targetLanguage = code;
    // The mirror of the rule for the source, with Russian as the fallback: with pl to zh, choosing
    // "pl" as the target makes the source "ru", and with ru to zh, choosing "ru" makes it "zh".
    if (m_targetLanguage == m_sourceLanguage)
        m_sourceLanguage = code == QStringLiteral("ru") ? QStringLiteral("zh") : QStringLiteral("ru");
    if (m_sourceLanguage + u'|' + m_targetLanguage != before)
        emit languagesChanged();
}

void TranslateController::swapLanguages()
{
    // Has to come first: an answer still on its way belongs to the old direction and would
    // overwrite the swapped texts.
    supersede();
    std::swap(m_sourceLanguage, m_targetLanguage);
    emit languagesChanged();
    // The copy is needed because the next line overwrites m_sourceText with the translation.
    const QString source = m_sourceText;
    setSourceText(m_translatedText);
    setTranslatedText(source);
}

void TranslateController::executeClearInput()
{
    // Ends the running work before the fields are emptied, so a late answer cannot fill them
    // again.
    supersede();
    setSourceText(QString());
    setTranslatedText(QString());
    setTranslation(std::nullopt, false, false);
    m_sourceEmpty = true;
    m_translatedEmpty = true;
    // Sent whether or not the flags changed, unlike in the two update methods.
    emit textStatusChanged();
    setGrammar(false, std::nullopt, false);
    ToastUtils::showSuccess(QStringLiteral("已清空"));
}

void TranslateController::supersede()
{
    m_translations.drop();
    // A finished check keeps its result; only one under way is dropped. Its coroutine then leaves
    // without reporting back, so the checking flag is lowered here, with the other two values
    // passed back unchanged.
    if (m_grammarChecking) {
        m_grammarChecks.drop();
        setGrammar(false, m_grammarResult, m_hasGrammarResult);
    }
    // The dropped translation returns early and skips its own reset, so without this line the page
    // would stay in the translating state.
    setTranslating(false);
}

void TranslateController::setTranslating(bool translating)
{
    assignIfChanged(this, m_translating, translating, &TranslateController::isTranslatingChanged);
}

void TranslateController::setGrammar(bool checking, std::optional<TextCheckData> result, bool shown)
{
    // All three values are stored before the one signal, so a listener never reads a new flag
    // beside an old result. setTranslation keeps the same order.
    m_grammarChecking = checking;
    m_grammarResult = std::move(result);
    m_hasGrammarResult = shown;
    emit grammarChanged();
}

void TranslateController::setTranslation(std::optional<TranslationData> result, bool shown, bool fromCache)
{
    m_translationResult = std::move(result);
    m_hasTranslation = shown;
    m_fromCache = fromCache;
    emit translationChanged();
}

std::shared_ptr<zf::Binding> translateBinding()
{
    return zf::makeBinding([] {
        // Both clients are registered beside the controller because it looks them up itself:
        // TranslateApiService in its constructor, TextCheckApiService when a grammar check starts.
        auto &container = zf::Container::instance();
        container.lazyPut<TranslateApiService>([] { return std::make_unique<TranslateApiService>(); }, {}, true);
        container.lazyPut<TextCheckApiService>([] { return std::make_unique<TextCheckApiService>(); }, {}, true);
        container.lazyPut<TranslateController>([] { return std::make_unique<TranslateController>(); });
    });
}

// The translation page, behind the sign-in middleware; its binding registers the clients and the
// controller.
ZORKAMO_FEATURE_ROUTES(translate)
{
    return {
        zf::RouteEntry{Routes::translate,
                       TranslatePages::TranslatePage,
                       {translateBinding()},
                       controllerOf<TranslateController>(),
                       {std::make_shared<EnsureAuthMiddleware>()}},
    };
}
