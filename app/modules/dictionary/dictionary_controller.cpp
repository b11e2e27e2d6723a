/*
 * Runs the dictionary's searches and single-word look-ups and keeps the state its views bind to.
 * An accepted request takes a ticket from m_lookups and waits for the service through
 * whileCurrent, so an answer that has been overtaken ends its coroutine before it touches the
 * display. An entry that arrives goes through _showEntry, which records it and starts the
 * favourite check, audio preload, morphology and case government, the last under tickets of its
 * own. Setters report their own property; the changed signal makes _followDerivedState compare the
 * values read through the managers or worked out from the state. Code that alters such a source
 * must therefore see that changed is emitted afterwards.
 */
#include "dictionary_controller.h"

#include "base/controller/assign_if_changed.h"

#include "base/controller/current_error.h"
#include "controllers/dictionary_result_controller.h"
#include "dictionary_export.h"
#include "managers/dictionary_study_settings.h"
#include "managers/dictionary_text.h"
#include "views/page/dictionary_page_rules.h"
#include "modules/dictionary/services/dictionary_service.h"

#include "base/api/api.h"
#include "base/api/json_input.h"
#include "base/http_utils.h"
#include "speech/tts_preload_manager.h"
#include "services/stress_service.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "clock.h"
#include "container.h"
#include "router.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QUrl>

namespace {

const QString kTag = QStringLiteral("DictionaryController");

void log(const QString &message) { LogUtils::printLog(kTag, message); }

// A failure the learner is told of by a toast, written to the log as well. (Failures with an
// error are logged on their way up, by loggingFailure.)
void tellInfo(const QString &message)
{
    log(message);
    ToastUtils::showInfo(message);
}

void tellError(const QString &message)
{
    log(message);
    ToastUtils::showError(message);
}

// `task`, whose failure is logged as `failure` followed by the error's text before it reaches
// the caller: logged also when the look-up it belongs to was replaced or the page left.
template<typename T>
QCoro::Task<T> loggingFailure(QCoro::Task<T> task, QString failure)
{
    // The task is a by-value parameter, so this coroutine's frame owns it for as long as the wait
    // lasts.
    try {
        co_return co_await std::move(task);
    } catch (...) {
        log(failure + currentErrorText());
        // Passes on the same exception, so the caller's catch still chooses what the learner is
        // told. The `failure` prefix goes to the log alone and is not part of the error that
        // travels on.
        throw;
    }
}

} // namespace

const QStringList DictionaryController::dailyTips{
    QStringLiteral("俄语中的名词有三种性：阳性、阴性和中性。词尾通常决定了名词的性。"),
    QStringLiteral("俄语有6个格：一格、二格、三格、四格、五格和六格。"),
    QStringLiteral(u"在俄语中，重音的位置可能会改变单词的意思，例如：за\u0301мок (城堡) 和 замо\u0301к (锁)。"),
    QStringLiteral("俄语动词有两种体：未完成体和完成体。未完成体表示过程，完成体表示结果。"),
    QStringLiteral(u"俄语的颤音 \"\u0420\" 需要舌尖颤动，练习时可以尝试发 \"得-儿-Aa\" 的音。"),
    QStringLiteral("俄语中 \"你好\" (Здравствуйте) 比较正式，朋友之间常用 \"Привет\"。"),
    QStringLiteral("俄语的手写体（草书）和印刷体差别很大，建议初学者专门练习手写体。"),
    QStringLiteral("在俄语中，否定词 \"не\" 通常放在它所否定的词之前。"),
    QStringLiteral("俄语的语序比较灵活，但通常主语在谓语之前。"),
    QStringLiteral("俄语中有33个字母，其中10个元音，21个辅音，还有硬音符号和软音符号。"),
    QStringLiteral("软音符号 \"ь\" 不发音，但会使其前面的辅音变软。"),
    QStringLiteral("硬音符号 \"ъ\" 也不发音，用于在元音前分开辅音。"),
    QStringLiteral("俄语的数字 \"1\" 和 \"2\" 有性别的变化，例如：один стол (一张桌子), одна книга (一本书)。"),
    QStringLiteral("学习俄语变格时，可以先掌握单数变格，再学习复数变格。"),
    QStringLiteral("多听俄语歌曲和看俄语电影是培养语感的好方法。"),
};

// Takes the place of the error text in searchErrorMessage when that text contains "搜索失败".
const QString DictionaryController::serviceUnavailableMessage = QStringLiteral(
    "抱歉，服务暂时不可用\n\n可能原因：\n• 服务正在维护\n• 网络连接不稳定\n• 服务器负载过高\n\n建议：\n• 稍后再试\n• 或搜索常用词汇");

// The managers are created with the controller as parent, so Qt deletes them together with it.
DictionaryController::DictionaryController(QObject *parent)
    : BaseController(parent),
      m_service(DictionaryService::_instance()),
      m_history(new DictionaryHistoryManager(this)),
      m_favorites(new DictionaryFavoriteManager(this)),
      m_morphology(new DictionaryMorphologyManager(this)),
      m_queryStack(new DictionaryQueryStackManager(this)),
      m_preloader(zf::Container::instance().tryFind<TtsPreloadManager>())
{
    // The managers report here and not to the views: their signals become changed, and
    // _followDerivedState turns that into the notifications of the properties whose value really
    // differs.
    connect(m_history, &DictionaryHistoryManager::searchHistoryChanged, this, &DictionaryController::changed);
    connect(m_favorites, &DictionaryFavoriteManager::stateChanged, this, &DictionaryController::changed);
    connect(m_morphology, &DictionaryMorphologyManager::analysisChanged, this, &DictionaryController::changed);
    connect(m_queryStack, &DictionaryQueryStackManager::stackChanged, this, &DictionaryController::changed);
    // The web-dictionary switches are changed on the study settings page while the dictionary
    // stays open as a home tab: its tabs follow them at once, not at its next search.
    if (const DictionaryStudySettings *settings = DictionaryStudySettings::registered())
        connect(settings, &DictionaryStudySettings::changed, this, &DictionaryController::changed);
    // _followDerivedState emits property signals but not changed, so this connection does not call
    // itself again. The direct call that follows fills m_derived with the real starting values;
    // without it the first changed would announce differences from the struct's defaults.
    connect(this, &DictionaryController::changed, this, &DictionaryController::_followDerivedState);
    _followDerivedState();
    // A static function, so the look-up holds no pointer to the controller. The member can be
    // replaced or emptied; copyAllContent tests it before calling.
    stressLookup = &DictionaryController::_lookUpStress;
}

QCoro::Task<std::optional<QString>> DictionaryController::_lookUpStress(QString word)
{
    // The service lives in this look-up's frame rather than in the controller: a look-up still
    // waiting when the controller goes resumes over a service that is still there.
    StressService service(::httpUtils());
    auto asking = service.getStress(word);
    const StressResult result = co_await asking;
    // Both flags are needed: an answer that succeeded but has no stress counts as unknown, like a
    // failed one.
    if (result.success && result.hasStress)
        co_return result.stressedWord;
    co_return std::nullopt;
}

DictionaryController::~DictionaryController() = default;

void DictionaryController::onInit()
{
    BaseController::onInit();
    m_history->initialize();
    // onReady makes the same call. The test of word and route in _triggerAutoSearchFromRoute stops
    // a second look-up for the same opening, while a word that was not there yet at this point is
    // still picked up later.
    _triggerAutoSearchFromRoute();
    _updateDailyTip();
}

void DictionaryController::onReady()
{
    BaseController::onReady();
    _triggerAutoSearchFromRoute();
}

// ---- views' reads

QVariant DictionaryController::dictionaryDataView() const
{
    return m_dictionaryData ? JsonInput::toVariant(m_dictionaryData->toJson()) : QVariant();
}

QVariantList DictionaryController::hitsView(const QList<SearchResultItem> &results)
{
    QVariantList hits;
    for (const auto &hit : results) {
        QVariantMap map = JsonInput::toVariant(hit.toJson()).toMap();
        map.insert(QStringLiteral("displayTitle"), hit.displayTitle());
        map.insert(QStringLiteral("displaySubtitle"), hit.displaySubtitle());
        hits.append(map);
    }
    return hits;
}

QVariant DictionaryController::caseRelationView() const
{
    return m_caseRelationResult ? JsonInput::toVariant(m_caseRelationResult->toJson()) : QVariant();
}

bool DictionaryController::isQianyiXTabEnabled() const { return DictionaryStudySettings::qianyiXTabEnabled(); }

bool DictionaryController::isBkrsTabEnabled() const { return DictionaryStudySettings::bkrsTabEnabled(); }

// ---- input rules

bool DictionaryController::_isValidDictionaryInput(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    const bool chinese = isChineseText(trimmed);
    const bool russian = isRussianText(trimmed);
    // Exactly one of the two tests must hold. Text that passes both is mixed and text that passes
    // neither is in no supported script; both are refused, and _invalidInputMessage tells them
    // apart.
    return chinese != russian;
}

QString DictionaryController::_invalidInputMessage(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (isChineseText(trimmed) && isRussianText(trimmed))
        return QStringLiteral("不能同时输入中文和俄语\n请只输入中文或只输入俄语");
    // The whole text must consist of Latin letters, white space and the listed punctuation: "ni
    // hao" matches, while "ni3 hao3" does not because of its digits and gets the general message.
    // Empty text also falls through to that message, since the pattern needs at least one
    // character.
    static const QRegularExpression pinyin(QStringLiteral("^[a-zA-Z\\s\\-,.!?;:]+$"));
    if (pinyin.match(trimmed).hasMatch())
        return QStringLiteral("检测到拼音输入\n请选择中文后再搜索");
    return QStringLiteral("请输入中文或俄语进行查询\n仅支持中文、俄语字符和基本标点符号");
}

void DictionaryController::_showInvalidInputMessage(const QString &text)
{
    tellInfo(_invalidInputMessage(text));
}

bool DictionaryController::_isVerb(const QString &partOfSpeech)
{
    // An empty label answers false, the same as a known other part of speech. A caller that treats
    // "unknown" differently has to test for empty first, as _loadCaseRelation does.
    if (partOfSpeech.isEmpty())
        return false;
    const QString lower = partOfSpeech.toLower();
    static const QStringList markers{QStringLiteral("verb"), QStringLiteral("动词"), QStringLiteral("глагол"),
                                     QStringLiteral("v."),   QStringLiteral("vi."),  QStringLiteral("vt."),
                                     QStringLiteral("infn"), QStringLiteral("prtf"), QStringLiteral("prts"),
                                     QStringLiteral("grnd")};
    for (const auto &marker : markers) {
        if (lower.contains(marker))
            return true;
    }
    return false;
}

QString DictionaryController::_convertMorphologyPosToPartOfSpeech(const QString &tag)
{
    // Upper-casing makes the tests independent of the tag's case, and the first group that matches
    // wins: "infn" becomes "INFN" and gives "verb", which _isVerb accepts.
    const QString upper = tag.toUpper();
    const auto any = [&](std::initializer_list<const char *> parts) {
        for (const char *part : parts) {
            if (upper.contains(QLatin1String(part)))
                return true;
        }
        return false;
    };
    if (any({"VERB", "INFN", "PRTF", "PRTS", "GRND"}))
        return QStringLiteral("verb");
    if (any({"NOUN", "NPRO"}))
        return QStringLiteral("noun");
    if (any({"ADJF", "ADJS", "COMP", "SUPR"}))
        return QStringLiteral("adjective");
    if (any({"PRON", "PRO"}))
        return QStringLiteral("pronoun");
    if (any({"ADVB"}))
        return QStringLiteral("adverb");
    // A tag outside the groups comes back in its own spelling. It is not empty, so
    // _loadCaseRelation takes it as a known part of speech and lets _isVerb decide.
    return tag;
}

QString DictionaryController::searchHintFor(const QString &text)
{
    // The hint depends on the text alone and not on m_isSearching, so it changes as soon as
    // something is typed.
    if (text.isEmpty())
        return QStringLiteral("输入俄语单词、句子或中文");
    if (isChineseText(text) || isRussianText(text))
        return QStringLiteral("正在搜索查询中...");
    return QStringLiteral("正在搜索...");
}

QString DictionaryController::notFoundMessage(const QString &query)
{
    const QString quoted = u'"' + query + u'"';
    // Chinese is tested first, so text that passed both tests would be told about a missing
    // Russian translation. Queries from searchDictionary have passed _isValidDictionaryInput and
    // meet exactly one of the two.
    if (isChineseText(query))
        return QStringLiteral("抱歉，暂时没有找到") + quoted + QStringLiteral("的俄语翻译，请尝试其他词汇");
    if (isRussianText(query))
        return QStringLiteral("抱歉，暂时没有找到") + quoted + QStringLiteral("的中文翻译，请检查拼写或尝试其他词汇");
    return QStringLiteral("抱歉，暂时没有找到相关结果，请尝试其他词汇");
}

QString DictionaryController::searchErrorMessage(const QString &errorText)
{
    QString text = errorText;
    // The prefix "Exception: " is 11 characters long, hence mid(11); it is cut before the tests so
    // that an error matching none of them is shown without it.
    if (text.startsWith(QStringLiteral("Exception: ")))
        text = text.mid(11);
    // Tested before the network words, so "搜索失败: 网络超时" gives the service message, not the network
    // one. Text that matches neither test is shown as it is.
    if (text.contains(QStringLiteral("搜索失败")))
        return serviceUnavailableMessage;
    if (text.contains(QStringLiteral("网络")) || text.contains(QStringLiteral("连接")) ||
        text.contains(QStringLiteral("timeout")))
        return networkErrorMessage;
    return text;
}

// ---- look-ups

QCoro::Task<void> DictionaryController::searchDictionary()
{
    // What the field shows is what is searched (empty over the start view after a sheet's look-up).
    const QString query = fieldQuery().trimmed();
    // The query has to be read before this. With the start view closed, fieldQuery returns
    // m_searchQuery even if it is a sheet's word, and the search would run for text the field did
    // not show.
    if (m_showWelcome) {
        setShowWelcome(false);
        emit changed();
    }
    setQueryFromElsewhere(false);
    if (query.isEmpty()) {
        tellInfo(QStringLiteral("请输入查询内容"));
        co_return;
    }
    if (!_isValidDictionaryInput(query)) {
        _showInvalidInputMessage(query);
        co_return;
    }
    // The ticket is taken only after the input checks, so refused input does not overtake a
    // look-up that is still running.
    const LatestRequest::Ticket lookup = m_lookups.begin();
    setShowingSuggestions(false);
    setSearching(true);
    try {
        auto searching = loggingFailure(m_service.searchDictionaryList(query), QStringLiteral("搜索失败: "));
        // An empty answer means that this look-up was overtaken or given up. The return leaves
        // isSearching alone: it now belongs to the newer look-up, or was switched off by whoever
        // dropped this one.
        const auto answer = co_await whileCurrent(m_lookups, lookup, std::move(searching));
        if (!answer)
            co_return;
        const QList<SearchResultItem> &hits = *answer;
        if (hits.isEmpty()) {
            // Started but not awaited: a QCoro task runs at once up to its first wait, so the
            // display is cleared here and the spinner goes off while a spelling check may still be
            // on its way. m_spellCheckOf marks that state for updateSearchQuery.
            _handleNoResults(query, lookup);
            setSearching(false);
            co_return;
        }
        // A search enters the history only once it has hits, so refused, failed and fruitless
        // queries leave no trace there.
        m_history->addToSearchHistory(query);
        setSearchResults(hits);
        emit changed();
        // Nothing follows this wait, so its answer needs no test. The spinner is switched off
        // further in: by _handleSearchResults when the list is shown alone, otherwise by
        // _selectSearchResult.
        co_await whileCurrent(m_lookups, lookup, _handleSearchResults(hits, lookup));
    } catch (...) {
        _handleSearchError(currentErrorText());
        setSearching(false);
    }
}

QCoro::Task<void> DictionaryController::_handleSearchResults(QList<SearchResultItem> hits, LatestRequest::Ticket lookup)
{
    // More hits than the list shows with an entry: the list alone, for the learner to choose from.
    if (hits.size() > maxHitsShownWithEntry) {
        setShowingSuggestions(true);
        setDictionaryData(std::nullopt);
        setSearching(false);
        co_return;
    }
    // One hit shows its entry with the list closed; two to five keep the list open over the first.
    setShowingSuggestions(hits.size() > 1);
    // closeList is false to keep the list state set just above, and the search's own ticket is
    // passed on, so search and entry count as one look-up that a newer one overtakes as a whole.
    auto loading = _selectSearchResult(hits.first(), false, lookup);
    co_await loading;
}

// The hit is taken by value: selectSearchResultAt passes an element of m_searchResults, which can
// be replaced while the coroutine waits. The fresh ticket makes the learner's choice overtake a
// search still running.
QCoro::Task<void> DictionaryController::selectSearchResult(SearchResultItem hit)
{
    const LatestRequest::Ticket lookup = m_lookups.begin();
    auto loading = _selectSearchResult(std::move(hit), true, lookup);
    co_await loading;
}

void DictionaryController::selectSearchResultAt(int index)
{
    // An index outside the present hits is ignored, which covers a row tapped after the list was
    // replaced or emptied.
    if (index >= 0 && index < m_searchResults.size())
        selectSearchResult(m_searchResults.at(index));
}

QCoro::Task<void> DictionaryController::_selectSearchResult(SearchResultItem hit, bool closeList,
                                                            LatestRequest::Ticket lookup)
{
    if (closeList)
        setShowingSuggestions(false);
    try {
        auto querying = loggingFailure(m_service.queryDictionaryByWord(hit.queryWord), QStringLiteral("获取详情失败: "));
        const auto answer = co_await whileCurrent(m_lookups, lookup, std::move(querying));
        if (!answer)
            co_return;
        // An answer without an entry gives a message and leaves the entry on display as it was;
        // the catch below, for a failed request, removes it.
        if (const auto &entry = *answer; !entry)
            tellError(QStringLiteral("获取单词详情失败"));
        else
            _showEntry(*entry, false, {});
    } catch (...) {
        const QString error = currentErrorText();
        // The list of hits stays, unlike in _handleSearchError, because the search itself
        // succeeded and another hit can still be chosen.
        setDictionaryData(std::nullopt);
        _clearCaseRelation();
        ToastUtils::showError(QStringLiteral("获取详情失败: ") + error);
    }
    setSearching(false);
}

QCoro::Task<void> DictionaryController::queryContent(QString word)
{
    const QString trimmed = word.trimmed();
    if (trimmed.isEmpty()) {
        tellInfo(QStringLiteral("请输入查询内容"));
        co_return;
    }
    if (!_isValidDictionaryInput(trimmed)) {
        _showInvalidInputMessage(trimmed);
        co_return;
    }
    // As in searchDictionary, the ticket comes after the input checks. From here to the wait
    // everything runs in one go, so the old entry is gone and the spinner is on before any answer
    // can arrive.
    const LatestRequest::Ticket lookup = m_lookups.begin();
    setDictionaryData(std::nullopt);
    _clearCaseRelation();
    setSearching(true);
    // Over the start view the word is a sheet's (or a tapped word's), not one the page asked for.
    setQueryFromElsewhere(m_showWelcome);
    // Set after the flag, because both setters compare fieldQuery. The other way round, a sheet's
    // word would be announced as the field's text for a moment while the start view is open.
    setSearchQuery(trimmed);
    setShowingSuggestions(false);
    emit changed();
    try {
        auto querying = loggingFailure(m_service.queryDictionaryByWord(trimmed), QStringLiteral("查询失败: "));
        const auto answer = co_await whileCurrent(m_lookups, lookup, std::move(querying));
        if (!answer)
            co_return;
        if (const auto &entry = *answer; !entry) {
            setDictionaryData(std::nullopt);
            _clearCaseRelation();
            tellInfo(QStringLiteral("未找到该词的详细信息"));
        } else {
            _showEntry(*entry, true, trimmed);
        }
    } catch (...) {
        // The entry and its case government were cleared before the wait, so a failure needs only
        // its message. loggingFailure has already logged the request's error, hence the plain
        // toast.
        ToastUtils::showError(QStringLiteral("查询失败: ") + currentErrorText());
    }
    setSearching(false);
}

// The common end of a successful look-up. A chosen hit passes addToHistory as false, since the
// history holds what was searched, not which hit was opened. _showStackEntry does not come through
// here, so going back or forward adds nothing to the stack it walks.
void DictionaryController::_showEntry(const DictionaryData &entry, bool addToHistory, const QString &historyWord)
{
    setDictionaryData(entry);
    if (addToHistory)
        m_history->addToSearchHistory(historyWord);
    m_queryStack->addToStack(entry);
    _resetResultSectionsIfNeeded();
    _runFollowUpWork(entry);
}

void DictionaryController::_runFollowUpWork(const DictionaryData &entry)
{
    QPointer<DictionaryController> self(this);
    // The work is put off to a microtask, so it holds its own copy of the entry, and the QPointer
    // turns it into nothing if the controller is gone by then.
    zf::Clock::instance().microtask([self, entry] {
        if (self)
            self->m_preloader.preloadAudioForResult(entry);
    });
    m_favorites->checkFavoriteStatus(entry);
    _scheduleEntryAnalyses(entry);
}

void DictionaryController::_scheduleEntryAnalyses(const DictionaryData &entry)
{
    // Cleared at once and not in the microtask, so that neither the views nor _loadCaseRelation
    // can take the previous word's analysis for this entry's.
    m_morphology->clearMorphologyAnalysis();
    QPointer<DictionaryController> self(this);
    zf::Clock::instance().microtask([self, entry] {
        if (self)
            self->m_morphology->analyzeMorphology(entry);
    });
    zf::Clock::instance().microtask([self, entry] {
        if (self)
            self->_loadCaseRelation(entry);
    });
}

void DictionaryController::_resetResultSectionsIfNeeded()
{
    // The result sections belong to another controller, which is looked up each time; when none is
    // registered there is nothing to reset.
    if (auto *sections = zf::Container::instance().tryFind<DictionaryResultController>())
        sections->resetSections();
}

QCoro::Task<void> DictionaryController::_handleNoResults(QString query, LatestRequest::Ticket lookup)
{
    setSearchResults({});
    setShowingSuggestions(false);
    setDictionaryData(std::nullopt);
    _clearCaseRelation();
    emit changed();
    // Spelling is checked only for text that is Russian and not Chinese. Other queries end here
    // with the message that nothing was found.
    if (!isRussianText(query) || isChineseText(query)) {
        tellInfo(notFoundMessage(query));
        co_return;
    }
    auto checking = _checkSpellingAndShowSuggestions(query, lookup);
    co_await checking;
}

QCoro::Task<std::optional<SpellCheckResult>> DictionaryController::checkSpelling(QString word)
{
    auto checking = m_morphology->checkSpelling(std::move(word));
    auto result = co_await checking;
    co_return result;
}

QCoro::Task<void> DictionaryController::_checkSpellingAndShowSuggestions(QString query, LatestRequest::Ticket lookup)
{
    // Set before the wait, because the spinner goes off while the check runs and updateSearchQuery
    // would otherwise see nothing to give up.
    m_spellCheckOf = lookup;
    try {
        auto checking = loggingFailure(checkSpelling(query), QStringLiteral("拼写检查失败: "));
        const auto answer = co_await whileCurrent(m_lookups, lookup, std::move(checking));
        if (!answer)
            co_return;
        // Reset on an answer or a failure, but not on the return above: an overtaken check may
        // find the ticket of a newer one here. A stale ticket does no harm, as updateSearchQuery
        // also asks whether it is still current.
        m_spellCheckOf = 0;
        // Suggestions are offered only when the checker does not know the word and proposes at
        // least one other.
        if (const auto &result = *answer; result && !result->suggestions.isEmpty() && !result->isKnown) {
            QList<SearchResultItem> suggestions;
            for (const auto &suggestion : result->suggestions) {
                SearchResultItem item;
                // The suggestion becomes the word to query, so choosing its row runs the same
                // look-up as choosing an ordinary hit.
                item.queryWord = suggestion;
                item.translation = QStringLiteral("拼写建议");
                item.isSpellSuggestion = true;
                suggestions.append(item);
            }
            setSearchResults(std::move(suggestions));
            setShowingSuggestions(true);
            emit changed();
            tellInfo(QStringLiteral("未找到结果，已为您显示拼写建议"));
            co_return;
        }
    } catch (...) {
        // Logged on its way here; the page says that nothing was found.
        m_spellCheckOf = 0;
    }
    // Reached in four cases: no result from the checker, a word it knows, an empty list of
    // suggestions, and a check that failed.
    tellInfo(notFoundMessage(query));
}

void DictionaryController::_handleSearchError(const QString &errorText)
{
    setSearchResults({});
    setShowingSuggestions(false);
    setDictionaryData(std::nullopt);
    _clearCaseRelation();
    emit changed();
    ToastUtils::showError(searchErrorMessage(errorText));
}

// ---- case government

void DictionaryController::_clearCaseRelation()
{
    // A request still waiting belongs to an entry no longer shown: its answer is dropped.
    m_caseRelations.drop();
    // With no result held and nothing loading, no property changes, so changed and the comparison
    // of the derived values it sets off are spared.
    if (!m_caseRelationResult && !m_isLoadingCaseRelation)
        return;
    if (m_caseRelationResult) {
        m_caseRelationResult.reset();
        emit caseRelationResultChanged();
    }
    if (m_isLoadingCaseRelation) {
        m_isLoadingCaseRelation = false;
        emit isLoadingCaseRelationChanged();
    }
    emit changed();
}

QCoro::Task<void> DictionaryController::_loadCaseRelation(std::optional<DictionaryData> entry)
{
    _clearCaseRelation();
    if (!entry)
        co_return;
    const QString word = entry->russianWord();
    if (word.isEmpty())
        co_return;
    // The entry's own part of speech comes first, and the morphology fills in only when that is
    // empty. With an empty field and a primaryPos of "INFN", pos becomes "verb" and the request
    // goes out; with "NOUN" it becomes "noun" and the coroutine ends below.
    QString pos = entry->grammar.partOfSpeech.value_or(QString());
    if (pos.isEmpty()) {
        const auto &analysis = m_morphology->morphologyAnalysis();
        if (analysis && !analysis->primaryPos.isEmpty())
            pos = _convertMorphologyPosToPartOfSpeech(analysis->primaryPos);
    }
    // An unknown part of speech does not stop the request. That matters because the analysis is
    // started only just before this and may not have an answer yet.
    if (!pos.isEmpty() && !_isVerb(pos))
        co_return;

    // These tickets are separate from m_lookups, so dropping a case request does not end a look-up
    // that is running, and the reverse.
    const LatestRequest::Ticket request = m_caseRelations.begin();
    m_isLoadingCaseRelation = true;
    emit isLoadingCaseRelationChanged();
    emit changed();
    std::optional<CaseRelationResult> result;
    try {
        auto loading = loggingFailure(m_service.queryCaseRelation(word), QStringLiteral("加载格关系失败: "));
        auto answer = co_await whileCurrent(m_caseRelations, request, std::move(loading));
        // Overtaken: _clearCaseRelation has already lowered the loading flag, or a newer request
        // has raised it for itself, so it must not be touched here.
        if (!answer)
            co_return;
        result = std::move(*answer);
    } catch (...) {
        // Logged on its way here; the entry shows no case government.
    }
    // After a failure the result is still empty, as is the member cleared at the start, so no
    // result signal is sent. The loading flag is lowered either way.
    if (result != m_caseRelationResult) {
        m_caseRelationResult = std::move(result);
        emit caseRelationResultChanged();
    }
    m_isLoadingCaseRelation = false;
    emit isLoadingCaseRelationChanged();
    emit changed();
}

// ---- search field, tabs, navigation

void DictionaryController::updateSearchQuery(const QString &text)
{
    setQueryFromElsewhere(false);
    setSearchQuery(text);
    _updateSearchHint();
    // The field emptied while a search or look-up is on its way gives that word up: its answer is
    // dropped and the page shows what it showed before (the start view when it had no entry yet),
    // rather than a late entry under the field the learner has just cleared. The spelling check of
    // a word without hits counts as on its way too, although the spinner is already off.
    if (text.isEmpty() && (m_isSearching || (m_spellCheckOf != 0 && m_lookups.isCurrent(m_spellCheckOf)))) {
        m_lookups.drop();
        setSearching(false);
        // The start view returns only when nothing else is left to show. queryContent removes the
        // old entry before it waits, so emptying the field then leads back to the start view; a
        // search keeps the old entry while it waits, and that entry stays.
        if (!m_dictionaryData && !m_showingSuggestions)
            setShowWelcome(true);
    }
    emit changed();
}

void DictionaryController::_updateSearchHint()
{
    assignIfChanged(this, m_searchHint, searchHintFor(m_searchQuery), &DictionaryController::searchHintChanged);
}

void DictionaryController::hideSuggestions()
{
    setShowingSuggestions(false);
    // The hits go as well as the list, so the old rows cannot come back when the list is next
    // opened.
    setSearchResults({});
}

void DictionaryController::switchTab(int index)
{
    // Accepts 0 to 2. Choosing the tab already selected sends no signal.
    if (index < 0 || index > 2 || index == m_selectedTab)
        return;
    m_selectedTab = index;
    emit selectedTabIndexChanged();
    emit changed();
}

void DictionaryController::goBackToPreviousQuery() { _showStackEntry(m_queryStack->goBack()); }

void DictionaryController::goForwardToNextQuery() { _showStackEntry(m_queryStack->goForward()); }

void DictionaryController::_showStackEntry(const std::optional<DictionaryData> &entry)
{
    if (!entry)
        return;
    // A search or look-up still on its way is overtaken by the entry chosen here: its answer is
    // dropped, shows nothing and adds nothing to the history or the stack.
    m_lookups.drop();
    setSearching(false);
    setDictionaryData(*entry);
    _resetResultSectionsIfNeeded();
    // The flag is cleared before the query is set, so the field shows the query of the entry
    // chosen.
    setQueryFromElsewhere(false);
    setSearchQuery(entry->query);
    _updateSearchHint();
    emit changed();
    // The entry comes from the stack without a new request, but its favourite status may have
    // changed since and is checked again. Unlike _runFollowUpWork, this path preloads no audio.
    m_favorites->checkFavoriteStatus(*entry);
    // The morphology and case government follow the entry shown, so the cards and the copied
    // text describe it rather than the last word looked up.
    _clearCaseRelation();
    _scheduleEntryAnalyses(*entry);
}

// ---- web dictionaries

std::optional<QString> DictionaryController::webDictionaryWord() const
{
    // The entry's Russian word goes before the query, so after a Chinese look-up the web
    // dictionaries open at the Russian word found.
    if (m_dictionaryData && !m_dictionaryData->russianWord().isEmpty())
        return m_dictionaryData->russianWord();
    // Without such a word a Russian query serves as it stands. A Chinese one gives none, and the
    // URL methods then return the sites' start pages.
    const QString query = m_searchQuery.trimmed();
    if (!query.isEmpty() && isRussianText(query))
        return query;
    return std::nullopt;
}

namespace {

// As a URI component: everything but letters, digits and - _ . ! ~ * ' ( ) is escaped.
QString uriComponent(const QString &word)
{
    // Escapes the UTF-8 bytes, so "дом" becomes "%D0%B4%D0%BE%D0%BC". The result is plain ASCII,
    // which is why fromLatin1 loses nothing. The second argument lists characters Qt would
    // otherwise escape.
    return QString::fromLatin1(QUrl::toPercentEncoding(word, QByteArrayLiteral("!*'()")));
}

} // namespace

QString DictionaryController::getQianyiXUrl() const
{
    const Api &api = Api::settings();
    if (const auto word = webDictionaryWord())
        return api.qianyixSearchBaseUrl + QStringLiteral("/index.php?q=") + uriComponent(*word);
    return api.qianyixHomeUrl;
}

QString DictionaryController::getBkrsUrl() const
{
    const Api &api = Api::settings();
    if (const auto word = webDictionaryWord())
        return api.bkrsBaseUrl + QStringLiteral("/slovo.php?ch=") + uriComponent(*word);
    return api.bkrsBaseUrl + u'/';
}

// ---- favourites, history, copying

QCoro::Task<void> DictionaryController::toggleFavorite()
{
    auto toggling = m_favorites->toggleFavorite(m_dictionaryData);
    co_await toggling;
}

QCoro::Task<bool> DictionaryController::removeSearchHistoryAt(int index)
{
    // Hand guard: whether the history was saved is answered also once the page is gone.
    QPointer<DictionaryController> self(this);
    auto removing = m_history->removeSearchHistoryAt(index);
    const bool saved = co_await removing;
    // `saved` lives in the coroutine's frame and can be returned without the controller; only the
    // signal needs it. Views learn of a failed write through that signal, since
    // removeHistoryEntryAt discards the answer.
    if (!saved && self)
        emit searchHistoryWriteFailed();
    co_return saved;
}

QCoro::Task<bool> DictionaryController::clearSearchHistory()
{
    // Hand guard: whether the history was saved is answered also once the page is gone.
    QPointer<DictionaryController> self(this);
    auto clearing = m_history->clearSearchHistory();
    const bool saved = co_await clearing;
    if (!saved && self)
        emit searchHistoryWriteFailed();
    co_return saved;
}

QCoro::Task<void> DictionaryController::copyAllContent()
{
    if (!m_dictionaryData) {
        ToastUtils::showError(QStringLiteral("没有可复制的内容"));
        co_return;
    }
    // A copy, because another look-up may replace m_dictionaryData while the stress is being
    // fetched.
    const DictionaryData entry = *m_dictionaryData;
    std::optional<QString> stressed;
    if (DictionaryExport::wantsStress(entry) && stressLookup) {
        try {
            auto looking = loggingFailure(stressLookup(entry.russianWord()), QStringLiteral("获取重音失败: "));
            // This wait is tied to the controller's life and not to a look-up ticket, so a newer
            // look-up does not cancel a copy already asked for.
            auto answer = co_await whileAlive(std::move(looking));
            if (!answer)
                co_return;
            stressed = std::move(*answer);
        } catch (...) {
            // Logged on its way here; the text is copied without the stress.
        }
    }
    const QString text = DictionaryExport::buildText(entry, stressed, m_morphology->morphologyAnalysis());
    if (auto *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
    ToastUtils::showSuccess(QStringLiteral("已复制所有内容到剪贴板"));
}

// ---- route look-up and daily tip

void DictionaryController::_triggerAutoSearchFromRoute()
{
    const zf::RouteContext *route = zf::Router::instance().current();
    if (!route)
        return;
    QString word;
    const QVariant arguments = route->arguments();
    // The argument "searchWord" goes before the parameter "q", and counts only if it is a string
    // in a map; any other form, or a blank word, falls back to "q".
    if (arguments.typeId() == QMetaType::QVariantMap) {
        const QVariant searchWord = arguments.toMap().value(QStringLiteral("searchWord"));
        if (searchWord.typeId() == QMetaType::QString)
            word = searchWord.toString().trimmed();
    }
    if (word.isEmpty())
        word = route->parameters().value(QStringLiteral("q")).toString().trimmed();
    if (word.isEmpty())
        return;
    if (m_hasAutoSearched && m_lastAutoSearchWord == word && m_autoSearchRoute == route)
        return;
    m_lastAutoSearchWord = word;
    m_hasAutoSearched = true;
    // A QPointer becomes null when its object is destroyed, so a later route that happens to get
    // the same address is not mistaken for this one.
    m_autoSearchRoute = route;
    timers.push_back(zf::Clock::instance().singleShot(routeLookupDelay, this, [this] {
        // The word is read when the timer fires and not captured when it is set, so a word handed
        // over during the delay is the one looked up.
        const QString remembered = m_lastAutoSearchWord.value_or(QString());
        if (remembered.isEmpty())
            return;
        // A word handed over by another page is what the user came for: leave the welcome view.
        setShowWelcome(false);
        setSearchQuery(remembered);
        emit changed();
        // queryContent reads m_showWelcome as the sign that a word came from a sheet. The start
        // view is already closed here, so the word counts as the page's own and appears in its
        // field.
        queryContent(remembered);
    }));
}

void DictionaryController::_updateDailyTip()
{
    if (dailyTips.isEmpty())
        return;
    // The milliseconds of the current second, 0 to 999, serve as the choice: with 15 tips, 437
    // gives 437 % 15 = 2, the third tip. The test for an empty list above also prevents a division
    // by zero.
    const int ms = zf::Clock::instance().now().time().msec();
    assignIfChanged(this, m_currentDailyTip, dailyTips.at(ms % dailyTips.size()),
                    &DictionaryController::currentDailyTipChanged);
    emit changed();
}

// ---- setters

void DictionaryController::setSearching(bool value)
{
    if (assignIfChanged(this, m_isSearching, value, &DictionaryController::isSearchingChanged))
        emit changed();
}

void DictionaryController::setShowingSuggestions(bool value)
{
    if (assignIfChanged(this, m_showingSuggestions, value, &DictionaryController::showingSearchResultsChanged))
        emit changed();
}

void DictionaryController::setDictionaryData(std::optional<DictionaryData> entry)
{
    if (!entry && !m_dictionaryData)
        return;
    // Taken before the assignment, so hasDictionaryData is announced only when an entry appears or
    // disappears, not when one entry replaces another.
    const bool had = m_dictionaryData.has_value();
    if (assignIfChanged(this, m_dictionaryData, std::move(entry), &DictionaryController::dictionaryDataChanged) &&
        had != m_dictionaryData.has_value())
        emit hasDictionaryDataChanged();
    emit changed();
}

// Does not emit changed itself, unlike setSearching. Its callers emit it once their group of
// changes is complete, and the web-dictionary URLs, which depend on the query, are compared again
// then.
void DictionaryController::setSearchQuery(const QString &query)
{
    assignIfChanged(this, m_searchQuery, query, &DictionaryController::searchQueryChanged);
    _noteFieldQuery();
}

void DictionaryController::setShowWelcome(bool value)
{
    assignIfChanged(this, m_showWelcome, value, &DictionaryController::showWelcomeChanged);
    _noteFieldQuery();
}

void DictionaryController::setQueryFromElsewhere(bool value)
{
    m_queryFromElsewhere = value;
    _noteFieldQuery();
}

void DictionaryController::_noteFieldQuery()
{
    // fieldQuery depends on three members, and the setter of each ends here. Comparing with the
    // text last announced lets them call it freely without sending a signal for an unchanged
    // field.
    assignIfChanged(this, m_shownFieldQuery, fieldQuery(), &DictionaryController::fieldQueryChanged);
}

void DictionaryController::setSearchResults(QList<SearchResultItem> results)
{
    // The rows before the signal: the search bar's bindings hear it first.
    if (results != m_searchResults)
        m_suggestionRows.setRows(DictionaryPageRules::suggestionRows(hitsView(results)));
    assignIfChanged(this, m_searchResults, std::move(results), &DictionaryController::searchResultsChanged);
}

void DictionaryController::_followDerivedState()
{
    using Self = DictionaryController;
    // A new derived property needs a member in Derived and a line below; without them its notify
    // signal would not follow changes of the state.
    Derived &shown = m_derived;
    assignIfChanged(this, shown.searchHistory, searchHistory(), &Self::searchHistoryChanged);
    assignIfChanged(this, shown.isFavorited, isFavorited(), &Self::isFavoritedChanged);
    assignIfChanged(this, shown.isCheckingFavorite, isCheckingFavorite(), &Self::isCheckingFavoriteChanged);
    assignIfChanged(this, shown.isTogglingFavorite, isTogglingFavorite(), &Self::isTogglingFavoriteChanged);
    assignIfChanged(this, shown.hasMorphologyAnalysis, hasMorphologyAnalysis(), &Self::hasMorphologyAnalysisChanged);
    assignIfChanged(this, shown.hasRootAspectAnalysis, hasRootAspectAnalysis(), &Self::hasRootAspectAnalysisChanged);
    assignIfChanged(this, shown.canGoBack, canGoBack(), &Self::canGoBackChanged);
    assignIfChanged(this, shown.canGoForward, canGoForward(), &Self::canGoForwardChanged);
    assignIfChanged(this, shown.isQianyiXTabEnabled, isQianyiXTabEnabled(), &Self::isQianyiXTabEnabledChanged);
    assignIfChanged(this, shown.isBkrsTabEnabled, isBkrsTabEnabled(), &Self::isBkrsTabEnabledChanged);
    assignIfChanged(this, shown.qianyiXUrl, getQianyiXUrl(), &Self::qianyiXUrlChanged);
    assignIfChanged(this, shown.bkrsUrl, getBkrsUrl(), &Self::bkrsUrlChanged);
}
