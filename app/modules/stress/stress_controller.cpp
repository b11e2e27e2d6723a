/*
 * Turns typed Russian text into stressed results, speaks them, and keeps the query history and the
 * reference address in step with them. A query runs from queryStress through the service into
 * setResults, then on to the history and the speech preload, which reads the results just stored.
 * Speaking runs through speakRussian and, once started, through a timer that estimates when the
 * speech ends. Two independent tickets, from m_queries and m_plays, decide whether an awaited
 * answer still counts, so an overtaken one leaves the state alone. The private setters emit the
 * signals that the page's bindings depend on.
 */
#include "stress_controller.h"

#include "base/api/api.h"
#include "base/http_utils.h"
#include "config/app_routes.h"
#include "speech/hybrid_tts_service.h"
#include "base/sp_service.h"
#include "speech/tts_preload_manager.h"
#include "modules/feature_module.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "base/controller/controller_of.h"
#include "error_text.h"
#include "stress_pages.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace {

const QString kPlayWordTag = QStringLiteral("StressController.playStressWord");
const QString kPlayAllTag = QStringLiteral("StressController.playAllStressResults");
const QString kWaitTag = QStringLiteral("StressController._waitForPlaybackCompletion");
const QString kStopTag = QStringLiteral("StressController.stopAudio");
const QString kPreloadTag = QStringLiteral("StressController._preloadQueryResults");
// Must stay a part of playingAllText: isPlayingAll recognises a play of the whole list by finding
// this mark in the playing text.
const QString kAllResultsMark = QStringLiteral("所有重音结果");

// A caught failure, logged with its stack under `tag`.
void logFailure(const QString &tag, const QString &message)
{
    LogUtils::printErrorStack(message, QString(), tag);
}

// Starts speaking `text` in Russian and answers whether it started. A failure is logged with its
// stack under `tag` as `failure` followed by the error's text before it reaches the caller, so it
// is logged also when the play was stopped or overtaken meanwhile.
QCoro::Task<bool> speakRussian(QPointer<HybridTtsService> tts, QString text, QString tag, QString failure)
{
    try {
        // The pointer empties itself when the service is destroyed. Throwing inside the try sends
        // a missing service down the same log and rethrow path as a failed speak.
        if (!tts)
            throw std::runtime_error("speech service is not registered");
        auto speaking = tts->speak(text, QStringLiteral("ru"), std::nullopt, tts->rate());
        co_return co_await std::move(speaking);
    } catch (...) {
        logFailure(tag, failure + zf::errorText(std::current_exception()));
        throw;
    }
}

} // namespace

StressController::StressController()
    : m_service(std::make_shared<StressService>(::httpUtils())),
      m_tts(zf::Container::instance().tryFind<HybridTtsService>()),
      m_preload(zf::Container::instance().tryFind<TtsPreloadManager>())
{
    // The starting value that later address updates are compared with; without a query or results
    // it ends in "mode=all".
    m_gramotaUrl = getGramotaUrl();
}

StressController::~StressController() { m_playingEstimate.cancel(); }

void StressController::onInit() { _loadQueryHistory(); }

void StressController::onClose()
{
    // The coroutine runs at once up to its first suspension, so the playing state is cleared and
    // the play ticket replaced before m_closed is set.
    stopAudio();
    m_closed = true;
    // Whatever is still running ends without touching the state.
    m_queries.drop();
}

QVariantList StressController::resultsView() const
{
    QVariantList out;
    // The keys must match the column names m_resultsModel was built with, since setResults feeds
    // it these maps.
    for (const StressResult &result : m_results)
        out << QVariantMap{{"stressedWord", result.stressedWord},
                           {"originalWord", result.originalWord},
                           {"isMultiStress", result.isMultiStress},
                           {"confidenceLevel", confidenceLevel(result.confidence, result.hasStress)}};
    return out;
}

bool StressController::isPlayingAll() const { return m_playing && m_playingText.contains(kAllResultsMark); }

void StressController::setInputText(const QString &text)
{
    if (text == m_queryText)
        return;
    m_queryText = text;
    emit queryTextChanged();
    // Typing a blank after "дом" changes the query text but not the search term, so the address
    // signal is emitted only on a real difference.
    const QString url = getGramotaUrl();
    if (url != m_gramotaUrl) {
        m_gramotaUrl = url;
        emit gramotaUrlChanged();
    }
}

QCoro::Task<void> StressController::queryStress()
{
    const QString query = m_queryText.trimmed();
    if (query.isEmpty()) {
        setErrorText(QStringLiteral("请输入俄语单词或句子"));
        co_return;
    }
    // Taking the ticket overtakes a query still in flight. That one then returns early and leaves
    // the loading flag to this one.
    const LatestRequest::Ticket id = m_queries.begin();
    setLoading(true);
    setErrorText(QString());
    // The service outlives this controller when the page closes during the request.
    const std::shared_ptr<StressService> service = m_service;
    const auto current = [this, id] { return !m_closed && m_queries.isCurrent(id); };
    try {
        if (_isSingleWord(query)) {
            const auto answer = co_await whileCurrent(m_queries, id, service->getStress(query));
            // The empty answer is tested first because the controller may be gone by then, and
            // current() reads its members.
            if (!answer || !current())
                co_return;
            const StressResult &result = *answer;
            if (result.success) {
                setResults({result});
                _addToHistory(query);
                // Must follow setResults, as it builds its plan from m_results. It is not awaited,
                // so loading ends without waiting for the speech preload.
                _preloadQueryResults();
            } else {
                setResults({});
                setErrorText(result.errorMessage.value_or(QStringLiteral("查询失败")));
            }
        } else {
            const QStringList words = _extractWords(query);
            if (words.isEmpty()) {
                setErrorText(QStringLiteral("未找到有效的俄语单词"));
            } else {
                const auto answer2 = co_await whileCurrent(m_queries, id, service->getBatchStress(words));
                if (!answer2 || !current())
                    co_return;
                const BatchStressResult &answer = *answer2;
                if (answer.success) {
                    setResults(answer.results);
                    _addToHistory(query);
                    _preloadQueryResults();
                } else {
                    setErrorText(answer.errorMessage.value_or(QStringLiteral("批量查询失败")));
                }
            }
        }
    } catch (...) {
        // A failed query that was overtaken must not put its error over the newer query's state.
        if (!current())
            co_return;
        setErrorText(QStringLiteral("查询出错: ") + zf::errorText(std::current_exception()));
    }
    // Overtaken queries have returned above, so only the current one switches loading off.
    setLoading(false);
}

void StressController::clearInput()
{
    // A query still running is overtaken: its answer is dropped and adds nothing to the history.
    m_queries.drop();
    // The dropped query returns without resetting the flag, so it has to be done here.
    setLoading(false);
    setInputText(QString());
    clearResults();
}

void StressController::clearResults()
{
    setResults({});
    setErrorText(QString());
}

void StressController::selectFromHistory(const QString &text)
{
    // Must come first, because queryStress takes its query from m_queryText. The chosen entry
    // keeps its place in the history, as _addToHistory skips known entries.
    setInputText(text);
    queryStress();
}

void StressController::clearHistory()
{
    m_history.clear();
    emit historyChanged();
    _saveQueryHistory();
}

void StressController::switchTab(int index)
{
    if (index != 0 && index != 1)
        return;
    LogUtils::printLog(tag, QStringLiteral("切换到Tab: ") + QString::number(index));
    if (index == m_selectedTabIndex)
        return;
    m_selectedTabIndex = index;
    emit selectedTabIndexChanged();
}

QString StressController::getGramotaUrl() const
{
    QString term;
    if (!m_queryText.isEmpty()) {
        // ё and Ё are listed separately because they lie outside the ranges а-я and А-Я. For "dom
        // дом" the loop passes over the Latin piece and takes "дом".
        static const QRegularExpression cyrillic(QStringLiteral("[а-яёА-ЯЁ]"));
        for (const QString &piece : _extractWords(m_queryText)) {
            if (piece.contains(cyrillic)) {
                term = piece;
                break;
            }
        }
    }
    // Used when the text holds no Cyrillic piece, for example after the input is emptied while
    // results remain. This is why setResults also has to refresh the address.
    if (term.isEmpty() && !m_results.isEmpty() && m_results.first().success && !m_results.first().originalWord.isEmpty())
        term = m_results.first().originalWord;
    const QString page = Api::settings().gramotaBaseUrl + QStringLiteral("/poisk?");
    if (term.isEmpty())
        return page + QStringLiteral("mode=all");
    // As a URI component: only letters, digits and - _ . ! ~ * ' ( ) stay as they are.
    return page + QStringLiteral("query=") + QString::fromLatin1(QUrl::toPercentEncoding(term, "!*'()"))
           + QStringLiteral("&mode=all");
}

QCoro::Task<void> StressController::playStressWord(QString word)
{
    LogUtils::printLog(kPlayWordTag, QStringLiteral("开始播放重音单词: ") + word);
    // A second press acts as a stop: it ends the current play and does not start the requested
    // word.
    if (m_playing) {
        LogUtils::printLog(kPlayWordTag, QStringLiteral("正在播放中，停止当前播放"));
        co_await whileAlive(stopAudio());
        co_return;
    }
    // The ticket is taken before the await, so that a stop or a newer play during the start makes
    // this one's answer come back empty.
    const LatestRequest::Ticket play = nextPlay();
    setPlaying(true, playingWordPrefix + word);
    LogUtils::printLog(kPlayWordTag, QStringLiteral("调用TTS服务播放俄语重音单词"));
    const QString failure = QStringLiteral("播放重音单词失败: ");
    try {
        auto speaking = speakRussian(m_tts, word, kPlayWordTag, failure);
        const auto started = co_await whileCurrent(m_plays, play, std::move(speaking));
        // Stopped, overtaken or closed meanwhile: the newer state stays.
        if (!started || m_closed)
            co_return;
        // Two levels are told apart: an empty `started` means the play no longer counts, while a
        // contained false means the service did not start speaking and the user is told.
        if (*started) {
            LogUtils::printLog(kPlayWordTag, QStringLiteral("重音单词播放成功"));
            _waitForPlaybackCompletion(word, play);
        } else {
            LogUtils::printLog(kPlayWordTag, QStringLiteral("重音单词播放失败"));
            ToastUtils::showError(QStringLiteral("重音单词播放失败"));
            setPlaying(false, QString());
        }
    } catch (...) {
        // speakRussian has already logged the failure, so only the toast and the reset of the
        // playing state are left to do here.
        if (m_closed)
            co_return;
        ToastUtils::showError(failure + zf::errorText(std::current_exception()));
        setPlaying(false, QString());
    }
}

QCoro::Task<void> StressController::playAllStressResults()
{
    if (m_results.isEmpty())
        co_return;
    LogUtils::printLog(kPlayAllTag, QStringLiteral("开始播放所有重音结果"));
    if (m_playing) {
        LogUtils::printLog(kPlayAllTag, QStringLiteral("正在播放中，停止当前播放"));
        co_await whileAlive(stopAudio());
        co_return;
    }
    // Results can exist without one that can be spoken, for instance when no word has a known
    // stress; the user then gets a toast instead of an empty play.
    const QStringList playable = playableTexts(m_results);
    if (playable.isEmpty()) {
        ToastUtils::showInfo(QStringLiteral("没有可播放的重音结果"));
        co_return;
    }
    const QString text = playable.join(u' ');
    const LatestRequest::Ticket play = nextPlay();
    setPlaying(true, playingAllText);
    LogUtils::printLog(kPlayAllTag, QStringLiteral("调用TTS服务播放所有重音结果"));
    const QString failure = QStringLiteral("播放所有重音结果失败: ");
    try {
        auto speaking = speakRussian(m_tts, text, kPlayAllTag, failure);
        const auto started = co_await whileCurrent(m_plays, play, std::move(speaking));
        if (!started || m_closed)
            co_return;
        if (*started) {
            LogUtils::printLog(kPlayAllTag, QStringLiteral("所有重音结果播放成功"));
            ToastUtils::showInfo(QStringLiteral("正在播放所有重音结果"));
            // Passes the spoken text, not the fixed playingAllText shown on the page, so the
            // estimate grows with the number of words.
            _waitForPlaybackCompletion(text, play);
        } else {
            LogUtils::printLog(kPlayAllTag, QStringLiteral("所有重音结果播放失败"));
            ToastUtils::showError(QStringLiteral("所有重音结果播放失败"));
            setPlaying(false, QString());
        }
    } catch (...) {
        if (m_closed)
            co_return;
        ToastUtils::showError(failure + zf::errorText(std::current_exception()));
        setPlaying(false, QString());
    }
}

QCoro::Task<void> StressController::stopAudio()
{
    LogUtils::printLog(kStopTag, QStringLiteral("停止音频播放"));
    // Replaces the ticket first, so a start still being awaited cannot set the playing state again
    // after the stop.
    nextPlay();
    // Cleared before the engine is asked to stop: a stop that fails must not leave the page
    // showing a play that nothing will ever end.
    setPlaying(false, QString());
    try {
        // Works on a local copy of the pointer, and nothing after the await touches a member,
        // because the controller may be removed while the engine stops.
        if (QPointer<HybridTtsService> tts = m_tts) {
            auto stopping = tts->stop();
            co_await std::move(stopping);
        }
    } catch (...) {
        logFailure(kStopTag, QStringLiteral("停止播放失败: ") + zf::errorText(std::current_exception()));
    }
}

void StressController::copyText(const QString &stressedWord)
{
    if (auto *clipboard = QGuiApplication::clipboard())
        clipboard->setText(stressedWord);
    ToastUtils::showSuccess(QStringLiteral("复制成功"));
}

bool StressController::playsWord(bool playing, const QString &playingText, const QString &stressedWord)
{
    // An empty string is contained in every text, so without the check a card with no stressed
    // word would show as playing.
    return playing && !stressedWord.isEmpty() && playingText.contains(stressedWord);
}

QString StressController::confidenceLevel(double confidence, bool hasStress)
{
    // Both limits are inclusive: 0.7 gives "极高" and 0.69 gives "可靠". hasStress matters only below
    // 0.4, where 0.2 gives "参考" with a stress and "重音库未收录" without.
    if (confidence >= 0.7)
        return QStringLiteral("极高");
    if (confidence >= 0.4)
        return QStringLiteral("可靠");
    // Without a stressing the word is not in the stress data: "no stress" would read as a fact about the word.
    return hasStress ? QStringLiteral("参考") : QStringLiteral("重音库未收录");
}

QString StressController::historyChipText(const QString &entry)
{
    // An entry of 15 characters stays whole; one of 16 becomes its first 15 followed by the dots.
    constexpr int shown = 15;
    return entry.size() > shown ? entry.left(shown) + QStringLiteral("...") : entry;
}

bool StressController::_isSingleWord(const QString &query)
{
    // "дом" is a single word and "большой дом" is not. A run of 51 characters without a space goes
    // to the batch query, as a list of one word.
    return !query.contains(u' ') && query.size() <= maxSingleWordLength;
}

QStringList StressController::_extractWords(const QString &query)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    QStringList words;
    // Splits at white space only, so punctuation stays attached: "да, дом" gives "да," and "дом".
    for (const QString &piece : query.split(blanks, Qt::SkipEmptyParts)) {
        const QString word = piece.trimmed();
        if (!word.isEmpty())
            words << word;
    }
    return words;
}

QStringList StressController::playableTexts(const QList<StressResult> &results)
{
    QStringList texts;
    for (const StressResult &result : results)
        if (result.success && result.hasStress)
            texts << result.stressedWord;
    return texts;
}

StressController::PreloadPlan StressController::preloadPlan(const QList<StressResult> &results)
{
    PreloadPlan plan{playableTexts(results), std::nullopt};
    // Three words give no joined text, four do. The join must be the same as in
    // playAllStressResults, or the preloaded text would differ from the spoken one.
    if (plan.words.size() > preloadJoinedAbove)
        plan.joined = plan.words.join(u' ');
    return plan;
}

std::chrono::milliseconds StressController::playingTime(const QString &text)
{
    // 3 units give 900 ms, raised to 1000; 7 give 2100; 40 give 12000, cut to 10000. A combining
    // stress mark counts as a unit of its own.
    const std::chrono::milliseconds estimate(qint64(text.size()) * 300);
    return std::clamp(estimate, std::chrono::milliseconds(minPlayingTime), std::chrono::milliseconds(maxPlayingTime));
}

void StressController::_addToHistory(const QString &query)
{
    // A repeated query neither moves to the front nor triggers a save.
    if (m_history.contains(query))
        return;
    m_history.prepend(query);
    // Newest entries stand first, so the 21st pushes out the oldest. The loop also shortens a
    // longer list, since _loadQueryHistory takes the stored one as it is.
    while (m_history.size() > maxHistory)
        m_history.removeLast();
    emit historyChanged();
    _saveQueryHistory();
}

QCoro::Task<void> StressController::_saveQueryHistory()
{
    // A snapshot, so the save does not depend on the member while it is awaited; the controller
    // may change its history or be gone by then.
    const QStringList history = m_history;
    try {
        if (auto *sp = zf::Container::instance().tryFind<SpService>()) {
            auto saving = sp->setList(historyKey, history);
            co_await std::move(saving);
        }
    } catch (...) {
        // A history that cannot be saved only costs the next run's list.
    }
}

void StressController::_loadQueryHistory()
{
    try {
        auto *sp = zf::Container::instance().tryFind<SpService>();
        const QStringList stored = sp ? sp->getList(historyKey) : QStringList();
        // A missing preferences service and a first run both end here with an empty list and no
        // signal.
        if (!stored.isEmpty()) {
            m_history = stored;
            emit historyChanged();
        }
    } catch (...) {
        m_history.clear();
        emit historyChanged();
    }
}

QCoro::Task<void> StressController::_preloadQueryResults()
{
    if (m_results.isEmpty())
        co_return;
    LogUtils::printLog(kPreloadTag, QStringLiteral("开始预加载查询结果"));
    // The plan and the pointer below are local copies, so nothing after the first await needs the
    // controller.
    const PreloadPlan plan = preloadPlan(m_results);
    if (plan.words.isEmpty())
        co_return;
    QPointer<TtsPreloadManager> preload = m_preload;
    try {
        if (!preload)
            throw std::runtime_error("preload manager is not registered");
        auto words = preload->preloadBatch(plan.words);
        co_await std::move(words);
        // The manager is checked again because it may have been destroyed while the single words
        // were loading.
        if (plan.joined && preload) {
            auto joined = preload->preload(*plan.joined, QStringLiteral("ru"), TtsPreloadPriority::high);
            co_await std::move(joined);
        }
    } catch (...) {
        LogUtils::printLog(kPreloadTag, QStringLiteral("预加载查询结果异常: ") + zf::errorText(std::current_exception()));
    }
}

void StressController::setResults(QList<StressResult> results)
{
    // The results are stored first because resultsView and getGramotaUrl read them, and the model
    // is filled before the signals so that handlers find rows and count in agreement.
    m_results = std::move(results);
    m_resultsModel->setRows(resultsView());
    emit resultsChanged();
    emit contentChanged();
    const QString url = getGramotaUrl();
    if (url != m_gramotaUrl) {
        m_gramotaUrl = url;
        emit gramotaUrlChanged();
    }
}

void StressController::setLoading(bool loading)
{
    // An unchanged flag emits nothing. A real change also emits contentChanged, because
    // showsEmptyState depends on loading, results and error together.
    if (loading == m_loading)
        return;
    m_loading = loading;
    emit loadingChanged();
    emit contentChanged();
}

void StressController::setErrorText(const QString &text)
{
    if (text == m_errorText)
        return;
    m_errorText = text;
    emit errorTextChanged();
    emit contentChanged();
}

void StressController::setPlaying(bool playing, const QString &text)
{
    // Both values are compared, as a new text during a running play is a change too. One signal
    // serves isPlayingAudio, currentPlayingText and isPlayingAll.
    if (playing == m_playing && text == m_playingText)
        return;
    m_playing = playing;
    m_playingText = text;
    emit playingChanged();
}

void StressController::_waitForPlaybackCompletion(const QString &text, LatestRequest::Ticket play)
{
    const std::chrono::milliseconds wait = playingTime(text);
    LogUtils::printLog(kWaitTag, QStringLiteral("等待播放完成，预计时长: ") + QString::number(wait.count()) + QStringLiteral("ms"));
    m_playingEstimate.cancel();
    m_playingEstimate = zf::Clock::instance().singleShot(wait, this, [this, play] {
        // A second guard beside cancelling the timer: an estimate whose play has been replaced
        // must not clear the newer one.
        if (!m_plays.isCurrent(play))
            return;
        setPlaying(false, QString());
        LogUtils::printLog(kWaitTag, QStringLiteral("播放完成"));
    });
}

LatestRequest::Ticket StressController::nextPlay()
{
    // Cancels the old estimate and issues the new ticket together, so neither a late timer nor a
    // late start from the previous play can take effect.
    m_playingEstimate.cancel();
    return m_plays.begin();
}

std::shared_ptr<zf::Binding> stressBinding()
{
    // Two steps are nested here: the outer function registers the controller when the binding
    // runs, and the inner one builds it when it is first needed.
    return zf::makeBinding([] {
        zf::Container::instance().lazyPut<StressController>([] { return std::make_unique<StressController>(); });
    });
}

// The stress page; its binding registers the controller.
ZORKAMO_FEATURE_ROUTES(stress)
{
    return {
        zf::RouteEntry{Routes::stress, StressPages::StressPage, {stressBinding()}, controllerOf<StressController>(), {}},
    };
}
