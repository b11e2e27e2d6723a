#pragma once

#include "custom_wordbook_events.h"
#include "custom_wordbook_models.h"
#include "custom_wordbook_service.h"
#include "word_search_input.h"

#include "base/controller/base_controller.h"
#include "base/model/variant_list_model.h"

#include "clock.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

// Everything the user does with their own word books outside the word management page: the list
// of their books, the create and edit form, adding a book to the learning plan, the word search
// (single words one second after the last edit, or up to 50 lines at once) with a selection of
// results, and adding the selected words to a book. It owns the app-wide flag
// "custom_wordbook_changed" that tells the other word-book views a custom book changed.
//
// The selection holds the very word objects of the results: membership and removal compare
// objects, never values.
class CustomWordbookController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered in the service container")
    // Rows: the book's map (see CustomWordbook::toVariant()) as "row", its fields as roles.
    Q_PROPERTY(QAbstractItemModel *myCustomWordbooks READ myCustomWordbooksModel CONSTANT)
    Q_PROPERTY(int bookCount READ bookCount NOTIFY myCustomWordbooksChanged)
    // Rows: item (the word object), wordId.
    Q_PROPERTY(QAbstractItemModel *searchResults READ searchResultsModel CONSTANT)
    Q_PROPERTY(int searchResultCount READ searchResultCount NOTIFY searchResultsChanged)
    Q_PROPERTY(QVariantList selectedWords READ selectedWordObjects NOTIFY selectedWordsChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectedWordsChanged)
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY isSavingChanged)
    Q_PROPERTY(bool isSearching READ isSearching NOTIFY isSearchingChanged)
    Q_PROPERTY(QString searchKeyword READ searchKeyword WRITE setSearchKeyword NOTIFY searchKeywordChanged)
    Q_PROPERTY(bool isBatchMode READ isBatchMode NOTIFY isBatchModeChanged)
    Q_PROPERTY(bool isAllSelected READ isAllSelected NOTIFY isAllSelectedChanged)
    Q_PROPERTY(QString titleController READ titleText WRITE setTitleText NOTIFY titleChanged)
    Q_PROPERTY(QString descriptionController READ descriptionText WRITE setDescriptionText NOTIFY descriptionChanged)
    Q_PROPERTY(QString searchController READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(QString batchInputController READ batchInputText WRITE setBatchInputText NOTIFY batchInputChanged)
    Q_PROPERTY(QString selectedDifficulty READ selectedDifficulty WRITE setSelectedDifficulty NOTIFY selectedDifficultyChanged)
    Q_PROPERTY(QString selectedCategory READ selectedCategory NOTIFY selectedCategoryChanged)
    Q_PROPERTY(bool isPublic READ isPublic WRITE setIsPublic NOTIFY isPublicChanged)
    Q_PROPERTY(QVariantMap emptyState READ emptyState NOTIFY emptyStateChanged)
    Q_PROPERTY(QString editingWordbookId READ editingWordbookIdText NOTIFY editingWordbookIdChanged)

public:
    static inline const QString tag = QStringLiteral("CustomWordbookController");
    static inline const QString learningCompletedTag = CustomWordbookEvents::learningCompletedTag;
    static constexpr int maxBatchWords = WordSearchInput::maxBatchWords;
    static constexpr int planMinimumWords = 20;
    static constexpr int publicMinimumWords = 30;
    static constexpr auto searchDelay = std::chrono::seconds(1);

    explicit CustomWordbookController(QObject *parent = nullptr);
    ~CustomWordbookController() override;

    // The registered controller, or a new one registered permanently when there is none.
    static CustomWordbookController &registerOnce();
    // Raises "custom_wordbook_changed": registers it (permanent, false) when missing, then sets
    // it to true. Failures are only logged under `logTag`.
    static void emitCustomWordbookChangedEvent(const QString &logTag = tag);

    void onInit() override;
    void onClose() override;

    // Book list and form.
    QCoro::Task<void> loadMyCustomWordbooks();
    // Each fills the form for a new opening of it (a book to edit, or a new book): a save still on
    // its way from an earlier opening then ends without touching this one (its busy flag, its
    // values), though it still saves, tells how it went and reloads the books.
    void fillEditForm(const CustomWordbook &book);
    Q_INVOKABLE void clearForm();
    QCoro::Task<void> createCustomWordbook();
    QCoro::Task<void> updateWordbook();
    QCoro::Task<bool> addCustomToLearn(QString wordbookId);

    // Search and selection.
    Q_INVOKABLE void searchRussianWords(const QString &keyword);
    QCoro::Task<void> performBatchSearch();
    Q_INVOKABLE void setBatchMode(bool on);
    Q_INVOKABLE void clearSearchResults();
    Q_INVOKABLE void clearSelectedWords();
    Q_INVOKABLE void toggleSelectAll();
    void addWordToSelection(const RussianWordPtr &word);
    void removeWordFromSelection(const RussianWord *word);
    // Whether the words were added (the batch results page closes only then).
    QCoro::Task<bool> addSelectedWordsToWordbook(QString wordbookId);
    void setSelectedWords(RussianWordList words);

    // The handlers of the search field: an edit, a submit and the clear button.
    Q_INVOKABLE void onSearchFieldChanged(const QString &text);
    Q_INVOKABLE void onSearchSubmitted();
    Q_INVOKABLE void onSearchCleared();
    // What the field lets through (Chinese ideographs, Cyrillic and Latin letters, single spaces
    // and single hyphens after text) and where its cursor goes: {text, cursor} for a field that
    // now holds `text` with its cursor at `cursor`.
    Q_INVOKABLE static QVariantMap filterSearchInput(const QString &text, int cursor);
    // "俄语搜索", "中文搜索" or empty (no badge) for the keyword.
    Q_INVOKABLE static QString scriptBadge(const QString &keyword);
    // The empty state of the result list: {title, subtitle}.
    QVariantMap emptyState() const;
    // The batch start button: the lines to search (at most 50, untrimmed), with the toasts; empty
    // when there is nothing to search.
    static QStringList batchWordsFrom(const QString &input, bool showToasts);

    // QML faces of the operations.
    Q_INVOKABLE void reload();
    Q_INVOKABLE void editBook(const QVariantMap &book);
    Q_INVOKABLE void submitForm();
    Q_INVOKABLE void toggleWord(QObject *word);
    Q_INVOKABLE bool isWordSelected(QObject *word) const;
    Q_INVOKABLE void addSelectedTo(const QString &wordbookId);
    // The visibility switch of the create and edit form: answers the value the switch shows now.
    // Turning a book of fewer than 30 words public in edit mode is refused with a dialog whose
    // "去添加单词" opens the word search page for the book.
    Q_INVOKABLE bool handlePublicToggle(bool value, const QVariantMap &book);
    // Opens the batch results page for the book with the lines of the batch input.
    Q_INVOKABLE void startBatchSearch(const QVariantMap &book);

    // State.
    const QList<CustomWordbook> &myCustomWordbooks() const { return m_myCustomWordbooks; }
    QVariantList myCustomWordbooksView() const;
    QAbstractItemModel *myCustomWordbooksModel() { return &m_booksModel; }
    int bookCount() const { return int(m_myCustomWordbooks.size()); }
    QAbstractItemModel *searchResultsModel() { return &m_searchResultsModel; }
    int searchResultCount() const { return int(m_searchResults.size()); }
    const RussianWordList &searchResults() const { return m_searchResults; }
    const RussianWordList &selectedWords() const { return m_selectedWords; }
    QVariantList searchResultObjects() const { return wordVariants(m_searchResults); }
    QVariantList selectedWordObjects() const { return wordVariants(m_selectedWords); }
    int selectedCount() const { return int(m_selectedWords.size()); }
    bool isSaving() const { return m_isSaving; }
    bool isSearching() const { return m_isSearching; }
    QString searchKeyword() const { return m_searchKeyword; }
    void setSearchKeyword(const QString &value);
    bool isBatchMode() const { return m_isBatchMode; }
    bool isAllSelected() const { return m_isAllSelected; }
    QString titleText() const { return m_title; }
    void setTitleText(const QString &value);
    QString descriptionText() const { return m_description; }
    void setDescriptionText(const QString &value);
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &value);
    QString batchInputText() const { return m_batchInput; }
    void setBatchInputText(const QString &value);
    QString selectedDifficulty() const { return m_selectedDifficulty; }
    void setSelectedDifficulty(const QString &value);
    QString selectedCategory() const { return m_selectedCategory; }
    bool isPublic() const { return m_isPublic; }
    void setIsPublic(bool value);
    std::optional<QString> editingWordbookId() const { return m_editingWordbookId; }
    QString editingWordbookIdText() const { return m_editingWordbookId.value_or(QString()); }
    bool searchPending() const { return m_searchDebounce.isActive(); }

    // Closes the create and edit page after a successful save.
    std::function<void()> navigateBack;
    // Opens the word search page for a book ("去添加单词" of the visibility dialog).
    std::function<void(const CustomWordbook &)> openWordSearch;
    // Opens the batch results page (book id, title, words).
    std::function<void(const QString &, const QString &, const QStringList &)> openBatchResults;

signals:
    void myCustomWordbooksChanged();
    void searchResultsChanged();
    void selectedWordsChanged();
    void isSavingChanged();
    void isSearchingChanged();
    void searchKeywordChanged();
    void isBatchModeChanged();
    void isAllSelectedChanged();
    void titleChanged();
    void descriptionChanged();
    void selectedDifficultyChanged();
    void selectedCategoryChanged();
    void isPublicChanged();
    void editingWordbookIdChanged();
    void searchTextChanged();
    void batchInputChanged();
    void emptyStateChanged();

private:
    void _clearCustomWordbookData();
    void _refreshVocabularyData();
    QCoro::Task<void> _performSearch(QString keyword, LatestRequest::Ticket ticket);
    QCoro::Task<void> _searchSingleWord(QString word, LatestRequest::Ticket batch);
    void _updateAllSelectedStatus();
    void _clearSearchField();
    QCoro::Task<void> _submit(bool update);

    // The form's values, each notified when it changed.
    void setForm(std::optional<QString> editingId, const QString &title, const QString &description,
                 const QString &difficulty, const QString &category, bool isPublic);
    void resetForm();
    // A new opening of the form: the work of an earlier one no longer speaks for it.
    void beginForm();
    void setMyCustomWordbooks(QList<CustomWordbook> books);
    void setSearchResults(RussianWordList words);
    void setIsSaving(bool value);
    void setIsSearching(bool value);
    void setIsAllSelected(bool value);
    void cancelDebounce();
    // Ends the batch search still running, if any: results put in its place (a single search, a
    // clearing, a sign-out) take none of its late answers, and its loading state goes with it.
    void endBatchSearch();

    CustomWordbookService _service;
    VariantListModel m_booksModel{{"id", "title", "description", "difficulty", "category", "isPublic", "wordCount",
                                   "categoryColor"}};
    VariantListModel m_searchResultsModel{{"item", "wordId"}};
    QList<CustomWordbook> m_myCustomWordbooks;
    RussianWordList m_searchResults;
    RussianWordList m_selectedWords;
    bool m_isSaving = false;
    // Selected words on their way to a word book.
    bool m_isAddingWords = false;
    bool m_isSearching = false;
    QString m_searchKeyword;
    bool m_isBatchMode = false;
    bool m_isAllSelected = false;
    QString m_title;
    QString m_description;
    QString m_searchText;
    QString m_batchInput;
    QString m_selectedDifficulty = QStringLiteral("初级");
    QString m_selectedCategory = QStringLiteral("用户分享");
    bool m_isPublic = false;
    std::optional<QString> m_editingWordbookId;
    // Counts the openings of the form; a save belongs to the one it started in.
    quint64 m_formOpening = 0;
    zf::TimerHandle m_searchDebounce;
    // Every scheduling or clearing of a single search; a reply of an older one is dropped.
    LatestRequest m_search;
    // The batch search running now: a newer one replaces it.
    LatestRequest m_batch;
    bool m_batchRunning = false;
    // Counts the sign-outs; a book list asked for before one is dropped.
    quint64 m_session = 0;
    bool m_closed = false;
};
