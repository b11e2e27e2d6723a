#pragma once

#include "base/controller/base_controller.h"
#include "base/model/variant_list_model.h"
#include "managers/dictionary_audio_preloader.h"
#include "managers/dictionary_favorite_manager.h"
#include "managers/dictionary_history_manager.h"
#include "managers/dictionary_morphology_manager.h"
#include "managers/dictionary_query_stack_manager.h"
#include "modules/dictionary/models/case_relation_result.h"
#include "modules/dictionary/models/dictionary_data.h"
#include "modules/dictionary/models/search_result_item.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>

class DictionaryService;

// The dictionary's state and every look-up: the list search of the search field, the quick
// look-up of one word, the choice of a hit, spelling suggestions when nothing is found, and the
// case government of a verb. One instance serves the home shell's tab, the route "/dictionary"
// and the word look-up sheet, so all three show the same entry, query and history.
//
// Look-ups may overlap; the newest one owns the display: the answers of an earlier look-up that
// arrive after a newer one started are dropped, and so are the case government and morphology of
// an entry no longer shown.
class DictionaryController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the dictionary's binding")
    Q_PROPERTY(QString searchQuery READ searchQuery WRITE updateSearchQuery NOTIFY searchQueryChanged)
    // The entry on display in its JSON layout (snake-case keys), or null.
    Q_PROPERTY(QVariant dictionaryData READ dictionaryDataView NOTIFY dictionaryDataChanged)
    Q_PROPERTY(bool hasDictionaryData READ hasDictionaryData NOTIFY hasDictionaryDataChanged)
    Q_PROPERTY(bool isSearching READ isSearching NOTIFY isSearchingChanged)
    Q_PROPERTY(QString searchHint READ searchHint NOTIFY searchHintChanged)
    Q_PROPERTY(int selectedTabIndex READ selectedTabIndex NOTIFY selectedTabIndexChanged)
    Q_PROPERTY(QString currentDailyTip READ currentDailyTip NOTIFY currentDailyTipChanged)
    // The hits, each {…the hit's JSON keys, displayTitle, displaySubtitle}.
    Q_PROPERTY(QVariantList searchResults READ searchResultsView NOTIFY searchResultsChanged)
    // The suggestion list's rows (DictionaryPageRules::suggestionRows of searchResults), roles
    // number, isSpell, title and subtitle; `index` is the hit's place in searchResults.
    Q_PROPERTY(QAbstractItemModel *suggestionRows READ suggestionRowModel CONSTANT)
    Q_PROPERTY(bool showingSearchResults READ showingSearchResults NOTIFY showingSearchResultsChanged)
    Q_PROPERTY(bool showingSearchSuggestions READ showingSearchResults NOTIFY showingSearchResultsChanged)
    Q_PROPERTY(bool showWelcome READ showWelcome NOTIFY showWelcomeChanged)
    // What the page's search field shows: the query, except a word a look-up sheet looked up
    // while the page still shows its start view (the page did not ask for it).
    Q_PROPERTY(QString fieldQuery READ fieldQuery NOTIFY fieldQueryChanged)
    // {"caseRelations": [...]}, or null.
    Q_PROPERTY(QVariant caseRelationResult READ caseRelationView NOTIFY caseRelationResultChanged)
    Q_PROPERTY(bool isLoadingCaseRelation READ isLoadingCaseRelation NOTIFY isLoadingCaseRelationChanged)
    Q_PROPERTY(QStringList searchHistory READ searchHistory NOTIFY searchHistoryChanged)
    Q_PROPERTY(bool isFavorited READ isFavorited NOTIFY isFavoritedChanged)
    Q_PROPERTY(bool isCheckingFavorite READ isCheckingFavorite NOTIFY isCheckingFavoriteChanged)
    Q_PROPERTY(bool isTogglingFavorite READ isTogglingFavorite NOTIFY isTogglingFavoriteChanged)
    Q_PROPERTY(bool hasMorphologyAnalysis READ hasMorphologyAnalysis NOTIFY hasMorphologyAnalysisChanged)
    Q_PROPERTY(bool hasRootAspectAnalysis READ hasRootAspectAnalysis NOTIFY hasRootAspectAnalysisChanged)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY canGoBackChanged)
    Q_PROPERTY(bool canGoForward READ canGoForward NOTIFY canGoForwardChanged)
    Q_PROPERTY(bool isQianyiXTabEnabled READ isQianyiXTabEnabled NOTIFY isQianyiXTabEnabledChanged)
    Q_PROPERTY(bool isBkrsTabEnabled READ isBkrsTabEnabled NOTIFY isBkrsTabEnabledChanged)
    Q_PROPERTY(QString qianyiXUrl READ getQianyiXUrl NOTIFY qianyiXUrlChanged)
    Q_PROPERTY(QString bkrsUrl READ getBkrsUrl NOTIFY bkrsUrlChanged)

public:
    static constexpr auto routeLookupDelay = std::chrono::milliseconds(120);
    static constexpr int maxHitsShownWithEntry = 5;
    static inline const QString initialSearchHint = QStringLiteral("输入单词、句子或中文（建议单词）");
    static const QStringList dailyTips;
    static const QString serviceUnavailableMessage;
    static inline const QString networkErrorMessage =
        QStringLiteral("网络或者服务器连接失败，请检查网络设置或稍后重试，请检查您的网络设置");

    explicit DictionaryController(QObject *parent = nullptr);
    ~DictionaryController() override;

    void onInit() override;
    void onReady() override;

    // State.
    QString searchQuery() const { return m_searchQuery; }
    const std::optional<DictionaryData> &dictionaryData() const { return m_dictionaryData; }
    QVariant dictionaryDataView() const;
    bool hasDictionaryData() const { return m_dictionaryData.has_value(); }
    bool isSearching() const { return m_isSearching; }
    QString searchHint() const { return m_searchHint; }
    int selectedTabIndex() const { return m_selectedTab; }
    QString currentDailyTip() const { return m_currentDailyTip; }
    const QList<SearchResultItem> &searchResults() const { return m_searchResults; }
    QVariantList searchResultsView() const { return hitsView(m_searchResults); }
    // Each hit's JSON fields with displayTitle and displaySubtitle.
    static QVariantList hitsView(const QList<SearchResultItem> &hits);
    QAbstractItemModel *suggestionRowModel() { return &m_suggestionRows; }
    bool showingSearchResults() const { return m_showingSuggestions; }
    bool showWelcome() const { return m_showWelcome; }
    QString fieldQuery() const { return m_showWelcome && m_queryFromElsewhere ? QString() : m_searchQuery; }
    const std::optional<CaseRelationResult> &caseRelationResult() const { return m_caseRelationResult; }
    QVariant caseRelationView() const;
    bool isLoadingCaseRelation() const { return m_isLoadingCaseRelation; }

    // Through the managers.
    QStringList searchHistory() const { return m_history->searchHistory(); }
    bool isFavorited() const { return m_favorites->isFavorited(); }
    bool isCheckingFavorite() const { return m_favorites->isCheckingFavorite(); }
    bool isTogglingFavorite() const { return m_favorites->isToggling(); }
    const std::optional<SmartAnalysisResult> &morphologyAnalysis() const { return m_morphology->morphologyAnalysis(); }
    const std::optional<RootAspectAnalysisResult> &rootAspectAnalysis() const { return m_morphology->rootAspectAnalysis(); }
    bool hasMorphologyAnalysis() const { return morphologyAnalysis().has_value(); }
    bool hasRootAspectAnalysis() const { return rootAspectAnalysis().has_value(); }
    bool canGoBack() const { return m_queryStack->currentIndex() > 0; }
    bool canGoForward() const { return m_queryStack->canGoForward(); }
    bool isQianyiXTabEnabled() const;
    bool isBkrsTabEnabled() const;

    DictionaryHistoryManager &historyManager() { return *m_history; }
    DictionaryQueryStackManager &queryStackManager() { return *m_queryStack; }
    DictionaryFavoriteManager &favoriteManager() { return *m_favorites; }
    DictionaryMorphologyManager &morphologyManager() { return *m_morphology; }

    // Operations.
    QCoro::Task<void> searchDictionary();
    QCoro::Task<void> queryContent(QString word);
    QCoro::Task<void> selectSearchResult(SearchResultItem hit);
    QCoro::Task<std::optional<SpellCheckResult>> checkSpelling(QString word);
    Q_INVOKABLE void updateSearchQuery(const QString &text);
    Q_INVOKABLE void hideSuggestions();
    Q_INVOKABLE void switchTab(int index);
    Q_INVOKABLE void goBackToPreviousQuery();
    Q_INVOKABLE void goForwardToNextQuery();
    QCoro::Task<void> toggleFavorite();
    QCoro::Task<void> copyAllContent();
    Q_INVOKABLE QString getQianyiXUrl() const;
    Q_INVOKABLE QString getBkrsUrl() const;
    // Each answers whether the changed history reached the store; a failed write also emits
    // searchHistoryWriteFailed.
    QCoro::Task<bool> removeSearchHistoryAt(int index);
    QCoro::Task<bool> clearSearchHistory();
    Q_INVOKABLE void _triggerAutoSearchFromRoute();

    // The same operations for views, which do not wait for them.
    Q_INVOKABLE void search() { searchDictionary(); }
    Q_INVOKABLE void lookUp(const QString &word) { queryContent(word); }
    Q_INVOKABLE void selectSearchResultAt(int index);
    Q_INVOKABLE void toggleFavoriteEntry() { toggleFavorite(); }
    // The page went out of sight (its home tab left for another).
    Q_INVOKABLE void pageHidden() { m_favorites->viewHidden(); }
    Q_INVOKABLE void copyAll() { copyAllContent(); }
    Q_INVOKABLE void removeHistoryEntryAt(int index) { removeSearchHistoryAt(index); }
    Q_INVOKABLE void clearHistory() { clearSearchHistory(); }

    // Input rules, exposed for the views and tests.
    static bool _isValidDictionaryInput(const QString &text);
    static QString _invalidInputMessage(const QString &text);
    static bool _isVerb(const QString &partOfSpeech);
    static QString _convertMorphologyPosToPartOfSpeech(const QString &tag);
    static QString searchHintFor(const QString &text);
    static QString notFoundMessage(const QString &query);
    static QString searchErrorMessage(const QString &errorText);

    // The stressed form of a word for the copied text, none when unknown. Asks the stress
    // service unless a test replaces it.
    std::function<QCoro::Task<std::optional<QString>>(QString)> stressLookup;
    static QCoro::Task<std::optional<QString>> _lookUpStress(QString word);

signals:
    // Any change of the state; the views' helpers that follow the whole state listen to it.
    void changed();
    void searchQueryChanged();
    void dictionaryDataChanged();
    void hasDictionaryDataChanged();
    void isSearchingChanged();
    void searchHintChanged();
    void selectedTabIndexChanged();
    void currentDailyTipChanged();
    void searchResultsChanged();
    void showingSearchResultsChanged();
    void showWelcomeChanged();
    void fieldQueryChanged();
    void caseRelationResultChanged();
    void isLoadingCaseRelationChanged();
    void searchHistoryChanged();
    void isFavoritedChanged();
    void isCheckingFavoriteChanged();
    void isTogglingFavoriteChanged();
    void hasMorphologyAnalysisChanged();
    void hasRootAspectAnalysisChanged();
    void canGoBackChanged();
    void canGoForwardChanged();
    void isQianyiXTabEnabledChanged();
    void isBkrsTabEnabledChanged();
    void qianyiXUrlChanged();
    void bkrsUrlChanged();
    void searchHistoryWriteFailed();

private:
    QCoro::Task<void> _handleSearchResults(QList<SearchResultItem> hits, LatestRequest::Ticket lookup);
    QCoro::Task<void> _selectSearchResult(SearchResultItem hit, bool closeList, LatestRequest::Ticket lookup);
    QCoro::Task<void> _handleNoResults(QString query, LatestRequest::Ticket lookup);
    QCoro::Task<void> _checkSpellingAndShowSuggestions(QString query, LatestRequest::Ticket lookup);
    void _handleSearchError(const QString &errorText);
    QCoro::Task<void> _loadCaseRelation(std::optional<DictionaryData> entry);
    void _clearCaseRelation();
    void _showEntry(const DictionaryData &entry, bool addToHistory, const QString &historyWord);
    void _runFollowUpWork(const DictionaryData &entry);
    void _scheduleEntryAnalyses(const DictionaryData &entry);
    void _showStackEntry(const std::optional<DictionaryData> &entry);
    void _resetResultSectionsIfNeeded();
    void _updateSearchHint();
    void _updateDailyTip();
    void _showInvalidInputMessage(const QString &text);
    std::optional<QString> webDictionaryWord() const;

    void setSearching(bool value);
    void setShowingSuggestions(bool value);
    void setDictionaryData(std::optional<DictionaryData> entry);
    void setSearchQuery(const QString &query);
    void setShowWelcome(bool value);
    void setQueryFromElsewhere(bool value);
    void _noteFieldQuery();
    void setSearchResults(QList<SearchResultItem> results);
    // The properties read through the managers or worked out from the state notify when a change
    // of the state changed their value.
    void _followDerivedState();

    DictionaryService &m_service;
    DictionaryHistoryManager *m_history;
    DictionaryFavoriteManager *m_favorites;
    DictionaryMorphologyManager *m_morphology;
    DictionaryQueryStackManager *m_queryStack;
    DictionaryAudioPreloader m_preloader;

    QString m_searchQuery;
    std::optional<DictionaryData> m_dictionaryData;
    bool m_isSearching = false;
    QString m_searchHint = initialSearchHint;
    int m_selectedTab = 0;
    QString m_currentDailyTip;
    QList<SearchResultItem> m_searchResults;
    VariantListModel m_suggestionRows{{"number", "isSpell", "title", "subtitle"}};
    bool m_showingSuggestions = false;
    bool m_showWelcome = true;
    // The query is a quick look-up's word, not the page's own (typed, searched or navigated to).
    bool m_queryFromElsewhere = false;
    QString m_shownFieldQuery; // fieldQuery as last notified
    std::optional<CaseRelationResult> m_caseRelationResult;
    bool m_isLoadingCaseRelation = false;

    // The derived properties as last notified.
    struct Derived
    {
        QStringList searchHistory;
        bool isFavorited = false;
        bool isCheckingFavorite = false;
        bool isTogglingFavorite = false;
        bool hasMorphologyAnalysis = false;
        bool hasRootAspectAnalysis = false;
        bool canGoBack = false;
        bool canGoForward = false;
        bool isQianyiXTabEnabled = false;
        bool isBkrsTabEnabled = false;
        QString qianyiXUrl;
        QString bkrsUrl;
    };
    Derived m_derived;

    std::optional<QString> m_lastAutoSearchWord;
    bool m_hasAutoSearched = false;
    // The opening of the page that carried the last auto-search word: the word is looked up once
    // for each opening, so a later opening for the same word shows it again.
    QPointer<const QObject> m_autoSearchRoute;
    // The newest look-up and the newest case-government request; older answers are dropped.
    LatestRequest m_lookups;
    LatestRequest m_caseRelations;
    // The look-up whose spelling suggestions are on their way (0 when none is): while it is still
    // the newest, an emptied field gives it up as it gives up a search.
    LatestRequest::Ticket m_spellCheckOf = 0;
};
