/*
 * Drives the shared dictionary controller for one sheet and derives what the sheet shows from the
 * controller's state. Construction finds or registers the controller, connects to its change
 * signal and schedules the first look-up. Each change then runs through _followController(), which
 * refreshes the tabs and announces changed properties, and through the search for the dictionary
 * form of a word that was not found. The controller is shared, so its query and entry may belong
 * to a look-up this sheet did not ask for; the methods check for that before they use them.
 */
#include "word_query_bottom_sheet_state.h"

#include "word_feedback_bottom_sheet.h"

#include "base/controller/while_alive.h"
#include "modules/dictionary/dictionary_binding.h"
#include "modules/dictionary/dictionary_controller.h"
#include "modules/dictionary/services/morphology_service.h"
#include "utils/log_utils.h"

#include "clock.h"
#include "container.h"
#include "error_text.h"

#include <QRegularExpression>
#include <QVariantMap>

#include <chrono>
#include <exception>

namespace {

using namespace std::chrono_literals;

void log(const QString &message) { LogUtils::printLog(WordQueryBottomSheetState::tag, message); }

// An absent key and a null value both give nullopt, while an empty string stays a value;
// showReport() relies on that difference for the pronunciation.
std::optional<QString> textOf(const QVariantMap &map, const QString &key)
{
    const QVariant value = map.value(key);
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toString();
}

// The key for comparing words, not for display: " Ёлка" and "елка" both become "елка".
QString comparable(const QString &word)
{
    return word.trimmed().toLower().replace(u'ё', u'е');
}

bool isCyrillicWord(const QString &word)
{
    // ё and Ё are listed apart because they lie outside the ranges а-я and А-Я in Unicode. The
    // hyphen comes last, so it stands for itself. A space fails the match, and so does an empty
    // string.
    static const QRegularExpression pattern(QStringLiteral("^[а-яёА-ЯЁ-]+$"));
    return pattern.match(word).hasMatch();
}

} // namespace

WordQueryBottomSheetState::WordQueryBottomSheetState(QString word, QObject *parent)
    : SheetState(parent), m_word(std::move(word))
{
    _initializeController();
    _followController();
}

void WordQueryBottomSheetState::_registerOwnController()
{
    auto &container = zf::Container::instance();
    // Outside any route's scope, whichever page opened the sheet: closing that page keeps it.
    const zf::Container::ScopeGuard process(container, zf::Container::processScope);
    container.put<DictionaryController>(std::make_unique<DictionaryController>());
}

void WordQueryBottomSheetState::_initializeController()
{
    log(QStringLiteral("开始初始化控制器"));
    auto &container = zf::Container::instance();
    try {
        // Read before anything is registered, since afterwards the answer would be true in both
        // cases; the log below needs the earlier state.
        const bool existed = container.isRegistered<DictionaryController>();
        // With no dictionary page bound yet, the sheet makes the shared controller itself, for the
        // process and without the permanent mark (the dictionary's and the home shell's bindings
        // mark their own, and keep this one when they come).
        if (!existed)
            _registerOwnController();
        // The dictionary's own binding: the entry view's controller and the favourites service the
        // entry's heart needs; each is kept when already registered.
        DictionaryBinding().dependencies();
        m_controller = container.find<DictionaryController>();
        log(existed ? QStringLiteral("使用已存在的词典控制器") : QStringLiteral("创建新的词典控制器"));
        m_initialized = true;
        log(QStringLiteral("控制器初始化完成"));
    } catch (...) {
        log(QStringLiteral("初始化失败: ") + zf::errorText(std::current_exception()));
        // A controller the dictionary page already holds is kept: replacing it in the container
        // would destroy the object that page is bound to. A new one is made only when none exists.
        if (!container.isRegistered<DictionaryController>())
            _registerOwnController();
        // The pointer can still be null here. The sheet then stays uninitialised, contentKind()
        // gives "initializing" and _queryWord() does nothing.
        m_controller = container.tryFind<DictionaryController>();
        m_initialized = m_controller != nullptr;
        if (m_controller)
            connect(m_controller, &DictionaryController::changed, this, &WordQueryBottomSheetState::_followController);
        return;
    }
    connect(m_controller, &DictionaryController::changed, this, &WordQueryBottomSheetState::_followController);
    // Connected after _followController, and Qt runs slots in connection order: the views first
    // learn that the word is missing, then the search for its dictionary form starts.
    connect(m_controller, &DictionaryController::changed, this, &WordQueryBottomSheetState::_findLemmaOfMissingWord);
    if (!m_word.isEmpty()) {
        log(QStringLiteral("初始化后自动查询: ") + m_word);
        zf::Clock::instance().singleShot(100ms, this, [this] { _queryWord(m_word); });
    }
}

void WordQueryBottomSheetState::_queryWord(const QString &word)
{
    if (!m_initialized || !m_controller)
        return;
    log(QStringLiteral("查询单词: ") + word);
    // Set before the look-up because the controller may report a change during the call, and both
    // contentKind() and notFoundWord() read this flag.
    m_hasQueried = true;
    m_controller->lookUp(word);
    log(QStringLiteral("已调用词典控制器查询方法"));
    // The flag set above changes what the sheet shows even if the controller reports no change, so
    // the views are told here as well.
    _followController();
    zf::Clock::instance().singleShot(100ms, this, [this] { _debugControllerState(); });
    zf::Clock::instance().singleShot(1s, this, [this] { _debugControllerState(); });
}

void WordQueryBottomSheetState::_debugControllerState() const
{
    if (!m_controller)
        return;
    const auto flag = [](bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); };
    log(QStringLiteral("=== 控制器状态调试 ==="));
    log(QStringLiteral("isSearching: ") + flag(m_controller->isSearching()));
    log(QStringLiteral("showingSearchResults: ") + flag(m_controller->showingSearchResults()));
    log(QStringLiteral("dictionaryData: ") + (m_controller->hasDictionaryData() ? QStringLiteral("有数据") : QStringLiteral("无数据")));
    log(QStringLiteral("searchQuery: ") + m_controller->searchQuery());
    log(QStringLiteral("=== 调试结束 ==="));
}

// A tapped word replaces the controller's query but not m_word, which remains the word the sheet
// was opened for.
void WordQueryBottomSheetState::_onWordTap(const QString &word)
{
    log(QStringLiteral("点击查询单词: ") + word);
    _queryWord(word);
}

void WordQueryBottomSheetState::selectSearchResultAt(int index)
{
    if (m_controller)
        m_controller->selectSearchResultAt(index);
}

void WordQueryBottomSheetState::lookUpLemma()
{
    const QString form = lemma();
    if (!form.isEmpty())
        _queryWord(form);
}

// For "щенка" with the forms "Щенка" and "щенок" the first is the same word, so "щенок" is
// returned. For "елка" with the one form "ёлка" the result is empty, as the two differ in ё alone.
QString WordQueryBottomSheetState::lemmaOffer(const QString &word, const QStringList &normalForms)
{
    for (const QString &form : normalForms)
        if (!form.trimmed().isEmpty() && comparable(form) != comparable(word))
            return form.trimmed();
    return QString();
}

bool WordQueryBottomSheetState::showsNoResult() const
{
    const QString kind = contentKind();
    return kind == QStringLiteral("noResult") || (kind == QStringLiteral("tabs") && tabContentKind() == QStringLiteral("noResult"));
}

QString WordQueryBottomSheetState::notFoundWord() const
{
    // Without m_hasQueried, a query left in the shared controller by another page would be
    // presented as this sheet's missing word.
    if (!m_controller || !m_hasQueried || !showsNoResult())
        return QString();
    const QString query = m_controller->searchQuery().trimmed();
    return isCyrillicWord(query) ? query : QString();
}

// The stored answer counts while the missing word is still the one analysed. After a new look-up
// the old form disappears at once, with no need to clear it.
QString WordQueryBottomSheetState::lemma() const
{
    const QString missing = notFoundWord();
    return !missing.isEmpty() && missing == m_analysedWord ? m_lemma : QString();
}

// A Russian word the dictionary lacks is often an inflected form of one it has: the analysis is
// asked once per word for its dictionary form, which the no-result view then offers.
void WordQueryBottomSheetState::_findLemmaOfMissingWord()
{
    const QString missing = notFoundWord();
    if (missing.isEmpty() || missing == m_analysedWord)
        return;
    // Recorded before the request starts: the controller can report several changes for one
    // missing word, and the check above then stops a second request.
    m_analysedWord = missing;
    m_lemma.clear();
    _lookUpLemma(missing);
}

// The word is taken by value because the coroutine outlives the call that started it; a reference
// could dangle after the wait.
QCoro::Task<void> WordQueryBottomSheetState::_lookUpLemma(QString word)
{
    MorphologyService service;
    const auto answer = co_await whileAlive(this, service.smartAnalysis(word, QStringLiteral("ru"), this));
    // The missing answer is tested first, before a member is read. The second test drops a late
    // answer when another word has been analysed in the meantime.
    if (!answer || m_analysedWord != word || !*answer)
        co_return;
    const auto &analysis = *answer;
    m_lemma = lemmaOffer(word, analysis->analysis.normalForms.normalForms);
    if (!m_lemma.isEmpty())
        log(QStringLiteral("未收录的词形 ") + word + QStringLiteral(" 的原形: ") + m_lemma);
    _followController();
}

void WordQueryBottomSheetState::_followController()
{
    // The rows come before the notifications, so a view that reacts to "tabs" already finds the
    // current tabs in the model.
    m_tabsModel->setRows(tabs());
    notifyChangedProperties(this, staticMetaObject, m_shown);
}

bool WordQueryBottomSheetState::hasWebTab() const
{
    return m_controller && (m_controller->isQianyiXTabEnabled() || m_controller->isBkrsTabEnabled());
}

// The order of the tests decides. Search results win over the tabs, and the tabs need a web
// dictionary switched on plus an entry or a running search. With a web dictionary on and no entry,
// a running search gives "tabs"; when it ends empty, the state falls back to "noResult".
QString WordQueryBottomSheetState::contentKind() const
{
    if (!m_initialized || !m_controller)
        return QStringLiteral("initializing");
    if (m_controller->showingSearchResults())
        return QStringLiteral("searchResults");
    const bool searching = m_controller->isSearching();
    const bool hasEntry = m_controller->hasDictionaryData();
    if (!hasWebTab() || (!hasEntry && !searching)) {
        if (searching)
            return QStringLiteral("searching");
        if (hasEntry)
            return QStringLiteral("entry");
        if (m_word.isEmpty() && m_controller->searchQuery().isEmpty())
            return QStringLiteral("initial");
        // The sheet's own word is shown as being looked up until its look-up has been asked
        // for; a look-up that ended without an entry shows the no-result view.
        if (!m_word.isEmpty() && !m_hasQueried)
            return QStringLiteral("querying");
        return QStringLiteral("noResult");
    }
    return QStringLiteral("tabs");
}

QVariantList WordQueryBottomSheetState::tabs() const
{
    QVariantList list;
    const auto add = [&list](const QString &label) {
        // The index is the list's size before the append, so indexes have no gaps: with BKRS as
        // the one web dictionary its tab has index 1, with both switched on it has index 2.
        list.append(QVariantMap{{QStringLiteral("index"), int(list.size())}, {QStringLiteral("label"), label}});
    };
    add(ownTabLabel);
    if (m_controller && m_controller->isQianyiXTabEnabled())
        add(qianyiXTabLabel);
    if (m_controller && m_controller->isBkrsTabEnabled())
        add(bkrsTabLabel);
    return list;
}

void WordQueryBottomSheetState::selectTab(int index)
{
    // The range is checked against the tabs offered now, which depend on the controller's
    // settings, and choosing the current tab again causes no notification.
    if (index < 0 || index >= tabs().size() || index == m_selectedTab)
        return;
    m_selectedTab = index;
    _followController();
}

QString WordQueryBottomSheetState::tabContentKind() const
{
    if (!m_controller)
        return QStringLiteral("noResult");
    if (m_selectedTab == 0) {
        if (m_controller->isSearching())
            return QStringLiteral("searching");
        return m_controller->hasDictionaryData() ? QStringLiteral("entry") : QStringLiteral("noResult");
    }
    return QStringLiteral("web");
}

QString WordQueryBottomSheetState::tabUrl() const
{
    if (!m_controller || m_selectedTab == 0)
        return QString();
    // Index 1 means the first web dictionary that is switched on. With both on, 1 gives the
    // QianyiX address and 2 the BKRS one; with QianyiX off, 1 falls through to BKRS.
    if (m_selectedTab == 1 && m_controller->isQianyiXTabEnabled())
        return m_controller->getQianyiXUrl();
    return m_controller->getBkrsUrl();
}

void WordQueryBottomSheetState::reportError(const QVariant &feedback)
{
    showReport(feedback, m_controller);
}

// Static so that a report can be handled with no look-up sheet open; the controller may be null,
// and then no id is filled in.
void WordQueryBottomSheetState::showReport(const QVariant &feedback, const DictionaryController *controller)
{
    const QVariantMap map = feedback.toMap();
    WordFeedbackExtraInfo context;
    const QVariant extra = map.value(QStringLiteral("context"));
    // A list keeps the sender's order. A map is accepted too, but QVariantMap iterates by key, so
    // its entries arrive sorted.
    if (extra.typeId() == QMetaType::QVariantList) {
        context = WordFeedback::extraInfoFrom(extra.toList());
    } else {
        const QVariantMap entries = extra.toMap();
        for (auto it = entries.cbegin(); it != entries.cend(); ++it)
            context.append({it.key(), it.value().toString()});
    }
    const QString word = map.value(QStringLiteral("word")).toString();
    std::optional<QString> wordId = textOf(map, QStringLiteral("wordId"));
    // A report about the held entry carries the entry's id.
    if (!wordId && controller && controller->dictionaryData() && controller->dictionaryData()->id &&
        controller->dictionaryData()->russianWord() == word)
        wordId = QString::number(*controller->dictionaryData()->id);
    // The entry view sends an empty transcription for an entry that has none.
    std::optional<QString> pronunciation = textOf(map, QStringLiteral("pronunciation"));
    if (pronunciation && pronunciation->isEmpty())
        pronunciation.reset();
    WordFeedbackBottomSheet::show(context, pronunciation,
                                  textOf(map, QStringLiteral("translation")), wordId, word);
}
