#pragma once

#include "base/controller/property_changes.h"
#include "base/model/variant_list_model.h"

#include "base/controller/base_controller.h"
#include "base/controller/paged_list_model.h"
#include "container.h"
#include "reactive.h"
#include "router.h"
#include "favorite_word_records.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QJSValue>
#include <QSet>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>
#include <optional>


class FavoriteWordService;
class FavoriteWordsBrainwashService;

// The saved list state of one category selection.
struct _CategoryDataCache
{
    QList<FavoriteWordResponse> words;
    int totalCount = 0;
    int currentPage = 1;
    bool hasMore = false;
    bool allDataLoaded = false;
    // Favourites deleted from the list since its first page came: the later ones sit that many
    // places earlier on the server.
    int removedSincePage = 0;
};

// The favourites page: pages of 20 favourites of the selected category (none: all) in the list
// model `favoriteWords` (roles `word`, the card's map, and `favoriteId`), a cache per selection so
// that switching back is instant, the replies of loads a switch or refresh overtook dropped,
// deletion, the cards' display mode and looped listening, which first loads every page. Each
// property tells its own change.
class FavoriteWordsController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by its route's binding")
    Q_PROPERTY(QAbstractItemModel *favoriteWords READ favoriteWordsModel CONSTANT)
    Q_PROPERTY(int wordCount READ wordCount NOTIFY wordCountChanged)
    // {id, categoryName, description, isDefault, wordCount, selected}: "全部" (id -1) first, then
    // the categories; empty while there are no categories.
    Q_PROPERTY(QAbstractItemModel *categoryChips READ categoryChipsModel CONSTANT)
    Q_PROPERTY(bool isLoadingWords READ isLoadingWords NOTIFY isLoadingWordsChanged)
    Q_PROPERTY(bool isLoadingMore READ isLoadingMore NOTIFY isLoadingMoreChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY hasMoreChanged)
    Q_PROPERTY(int totalCount READ totalCount NOTIFY totalCountChanged)
    Q_PROPERTY(int overallTotalCount READ overallTotalCount NOTIFY overallTotalCountChanged)
    Q_PROPERTY(QString hideMode READ hideMode NOTIFY hideModeChanged)
    // The favourites whose hidden side the learner has revealed on their card.
    Q_PROPERTY(QVariantList revealedIds READ revealedIds NOTIFY revealedIdsChanged)

    Q_PROPERTY(bool isBrainwashMode READ isBrainwashMode NOTIFY isBrainwashModeChanged)
    Q_PROPERTY(bool isBrainwashPaused READ isBrainwashPaused NOTIFY isBrainwashPausedChanged)
    Q_PROPERTY(int brainwashSelectedCount READ brainwashSelectedCount NOTIFY brainwashSelectedCountChanged)
    Q_PROPERTY(bool brainwashIsPlayingRussian READ brainwashIsPlayingRussian NOTIFY brainwashIsPlayingRussianChanged)
    Q_PROPERTY(int brainwashCurrentRepeatIndex READ brainwashCurrentRepeatIndex NOTIFY brainwashCurrentRepeatIndexChanged)
    Q_PROPERTY(int brainwashCurrentWordIndex READ brainwashCurrentWordIndex NOTIFY brainwashCurrentWordIndexChanged)
    Q_PROPERTY(double brainwashPlaybackSpeed READ brainwashPlaybackSpeed WRITE setBrainwashPlaybackSpeed NOTIFY brainwashPlaybackSpeedChanged)
    Q_PROPERTY(int brainwashRepeatCount READ brainwashRepeatCount WRITE setBrainwashRepeatCount NOTIFY brainwashRepeatCountChanged)
    // The dialog's texts and progress: see brainwashView().
    Q_PROPERTY(QVariantMap brainwashView READ brainwashView NOTIFY brainwashViewChanged)

public:
    static constexpr int pageSize = 20;
    static inline const QString hideModeKey = QStringLiteral("favoriteWordsHideMode");

    explicit FavoriteWordsController(QObject *parent = nullptr);
    ~FavoriteWordsController() override;

    void onInit() override;
    void onClose() override;

    QCoro::Task<void> loadData();
    QCoro::Task<void> loadFavoriteWords(bool isRefresh = false);
    QCoro::Task<void> loadMoreFavoriteWords();
    QCoro::Task<void> refreshWords();
    QCoro::Task<void> selectCategory(std::optional<qint64> categoryId);
    QCoro::Task<void> loadCategories();
    // The favourite removed; with `tell` its answer is shown as a toast, also once the page is gone.
    QCoro::Task<bool> deleteFavoriteWord(qint64 favoriteId, bool tell = false);
    QString displayTitle(const FavoriteWordResponse &word) const { return word.wordText; }
    QCoro::Task<void> setHideMode(QString mode);
    Q_INVOKABLE void openCategoryManagement();
    QCoro::Task<void> ensureAllDataLoaded();

    // Starts looped listening once every page is in.
    void startBrainwash(QSet<int> selection);
    QCoro::Task<void> pauseBrainwash();
    QCoro::Task<void> resumeBrainwash();
    Q_INVOKABLE void stopBrainwash();
    QSet<int> getBrainwashSelectedIndices() const;
    void setBrainwashSelectedIndices(const QSet<int> &selection);
    QVariantMap getBrainwashStatus() const;

    const QList<FavoriteWordResponse> &favoriteWords() const { return m_words.items(); }
    QAbstractItemModel *favoriteWordsModel() { return &m_words; }
    const QList<FavoriteCategoryResponse> &categories() const { return m_categories; }
    bool isLoadingWords() const { return m_words.isLoading(); }
    bool isLoadingMore() const { return m_words.isLoadingMore(); }
    // A page after the ones shown exists (none before the first one is in).
    bool hasMore() const { return m_words.pagesLoaded() > 0 && m_words.hasMore(); }
    // The pages shown (1 before the first one is in).
    int currentPage() const { return std::max(1, m_words.pagesLoaded()); }
    int totalCount() const { return m_totalCount; }
    int overallTotalCount() const { return m_overallTotalCount; }
    std::optional<qint64> selectedCategoryId() const { return m_selectedCategoryId; }
    bool allDataLoaded() const { return m_words.pagesLoaded() > 0 && !m_words.hasMore(); }
    QString hideMode() const { return m_hideMode; }
    bool hasCachedSelection(std::optional<qint64> categoryId) const { return _categoryCache.contains(cacheKey(categoryId)); }
    FavoriteWordsBrainwashService &brainwash() const { return *m_brainwash; }

    bool isBrainwashMode() const;
    bool isBrainwashPaused() const;
    int brainwashSelectedCount() const;
    bool brainwashIsPlayingRussian() const;
    int brainwashCurrentRepeatIndex() const;
    int brainwashCurrentWordIndex() const;
    double brainwashPlaybackSpeed() const;
    void setBrainwashPlaybackSpeed(double speed);
    int brainwashRepeatCount() const;
    void setBrainwashRepeatCount(int count);

    // Views for QML.
    int wordCount() const { return m_words.count(); }
    QVariantList categoryChips() const;
    QAbstractItemModel *categoryChipsModel() { return &m_chips; }
    // {title, isOn, hasWord, positionText ("3/10"), repeatText ("2/3次"), progress, wakelock,
    // russian, chinese, selectionText ("已选择 2 / 10 个"), repeatCountText ("3 次"), speedText ("1.0x")}
    QVariantMap brainwashView() const;

    // Page actions.
    // A chip tap: the "全部" chip (-1) and the selected chip select all categories.
    Q_INVOKABLE void tapCategoryChip(qint64 chipId);
    // `done` runs once the reload has ended, so the pull lasts as long.
    Q_INVOKABLE void refreshFromPull(const QJSValue &done = QJSValue());
    Q_INVOKABLE void loadMoreNearEnd();
    Q_INVOKABLE void chooseHideMode(const QString &mode);
    // The card's actions: speak the title, look it up, delete it (with the toasts).
    Q_INVOKABLE void speakWord(qint64 favoriteId);
    // A card's reveal lasts as long as its word stays in the list: through a refresh that brings
    // the word back, not once the word has left the list (another category, a deletion).
    Q_INVOKABLE void setRevealed(qint64 favoriteId, bool revealed);
    QVariantList revealedIds() const;
    Q_INVOKABLE void lookUpWord(qint64 favoriteId);
    Q_INVOKABLE void deleteFromCard(qint64 favoriteId);
    Q_INVOKABLE QString deleteQuestion(qint64 favoriteId) const;
    Q_INVOKABLE void openDictionary();
    // The dialog.
    Q_INVOKABLE void startBrainwashFromDialog();
    Q_INVOKABLE void pauseOrResumeBrainwash();
    // {word, translation, selectable} per favourite, and the selection to start the selector from.
    Q_INVOKABLE QVariantList brainwashSelectorItems() const;
    Q_INVOKABLE QVariantList brainwashSelection() const;
    Q_INVOKABLE void applyBrainwashSelection(const QVariantList &positions);

    // The language a title is spoken in: "ru" when it has a Cyrillic letter, else "zh".
    static QString speechLanguage(const QString &text);

signals:
    void wordCountChanged();
    void isLoadingWordsChanged();
    void isLoadingMoreChanged();
    void hasMoreChanged();
    void totalCountChanged();
    void overallTotalCountChanged();
    void hideModeChanged();
    void revealedIdsChanged();
    void isBrainwashModeChanged();
    void isBrainwashPausedChanged();
    void brainwashSelectedCountChanged();
    void brainwashIsPlayingRussianChanged();
    void brainwashCurrentRepeatIndexChanged();
    void brainwashCurrentWordIndexChanged();
    void brainwashPlaybackSpeedChanged();
    void brainwashRepeatCountChanged();
    void brainwashViewChanged();
    // A card's deletion ended (the page closes its alert).
    void deleteFinished(double favoriteId, bool removed);

private slots:
    void onCategoryDeleted(qint64 categoryId);

private:
    static qint64 cacheKey(std::optional<qint64> categoryId) { return categoryId.value_or(-1); }
    void notify() { sync(); }
    // The chips follow the categories and the selection; then every property tells its change.
    void sync();
    void _saveCategoryToCache();
    // One page; the total it brings goes to `tookTotal` from the answer's hook, which runs only
    // while the list, and so the controller, exists. A first page that a refresh asked for and
    // that comes back empty-handed empties the list and says so.
    // What a page request knew when it was made: a reply that finds `_loadGeneration` moved on is
    // stale (a switch or a refresh came after it) and only logged.
    struct PageRequest
    {
        QPointer<FavoriteWordsController> owner;
        int page = 1;
        int generation = 0;
        bool isRefresh = false;
        bool background = false;
    };
    static QCoro::Task<ListPage<FavoriteWordResponse>> _loadPage(QCoro::Task<std::optional<FavoriteWordPageResponse>> call,
                                                                 PageRequest request, QSet<qint64> shown,
                                                                 std::function<void(int)> tookTotal);
    // A page came in: the totals it told.
    void _pageAnswered(const PageRequest &request, int total);
    // The list's rows changed: the looped listening's selection follows its words.
    void _wordsChanged();
    std::optional<FavoriteWordResponse> recordOf(qint64 favoriteId) const;

    FavoriteWordService *m_service = nullptr;
    FavoriteWordsBrainwashService *m_brainwash = nullptr;
    // A start of the looped listening waits for the remaining pages, with this selection.
    bool m_brainwashStarting = false;
    QSet<int> m_brainwashStartSelection;
    // The favourites whose removal is on its way.
    QSet<qint64> m_deletingFavoriteIds;
    // The dialog's progress bar and "屏幕常亮" read the playback's snapshot: these follow it.
    std::vector<zf::Worker> m_playbackFollowers;

    // A switch or a refresh drops what an older request still loads.
    PagedListModel<FavoriteWordResponse> m_words;
    // The rows as the looped listening last saw them.
    QList<FavoriteWordResponse> m_shownWords;
    // The first page on its way was asked for by a refresh.
    bool m_refreshing = false;
    // A word was spoken from this page (its speech ends with the page), and the page was left.
    bool m_spoke = false;
    // The words spoken from the page: only the one tapped last tells how its speech went.
    LatestRequest m_speeches;
    // The text last asked to be spoken, and when.
    QString m_lastSpokenText;
    std::optional<qint64> m_lastSpokenMs;
    bool m_closed = false;
    // Favourites deleted from the list since its first page answered (see the loader).
    int m_removedSincePage = 0;
    // Raised by every category switch and refresh.
    int _loadGeneration = 0;
    QList<FavoriteCategoryResponse> m_categories;
    int m_totalCount = 0;
    std::optional<qint64> m_selectedCategoryId;
    int m_overallTotalCount = 0;
    QString m_hideMode = QStringLiteral("none");
    QSet<qint64> m_revealed;
    QHash<qint64, _CategoryDataCache> _categoryCache;
    zf::Container::ScopeId m_scope = zf::Container::processScope;
    VariantListModel m_chips{{"id", "categoryName", "description", "isDefault", "wordCount", "selected"}};
    PropertyChanges m_changes{this};
};

// The category management page: the categories with recounted word counts, creation and deletion.
class FavoriteCategoryController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the favourites page")
    // Rows of the category fields and countText ("12 个单词").
    Q_PROPERTY(QAbstractItemModel *categories READ categoriesModel CONSTANT)
    Q_PROPERTY(bool isLoadingCategories READ isLoadingCategories NOTIFY isLoadingCategoriesChanged)

public:
    explicit FavoriteCategoryController(QObject *parent = nullptr);

    void onInit() override;

    QCoro::Task<void> loadCategories();
    // With `tell` the answer is shown as a toast, also once the page is gone.
    QCoro::Task<bool> createCategory(QString name, QString description, bool tell = false);
    QCoro::Task<bool> deleteCategory(qint64 categoryId, bool tell = false);

    const QList<FavoriteCategoryResponse> &categories() const { return m_categories; }
    bool isLoadingCategories() const { return m_isLoadingCategories; }
    QVariantList categoriesView() const;
    QAbstractItemModel *categoriesModel() { return &m_rows; }

    // The dialogs: validation, the call and the toasts; the dialog closes on `createFinished(true)`
    // or `deleteFinished(true)`. A submit while the same request is still on its way does nothing:
    // a second tap would send it again and answer twice.
    Q_INVOKABLE void submitCreate(const QString &name, const QString &description);
    Q_INVOKABLE void submitDelete(qint64 categoryId);
    // A dialog came up. Each opening is a dialog of its own: a create or delete still on its way
    // from an earlier one still completes and tells how it went, but neither closes this one nor
    // holds back its own submit.
    Q_INVOKABLE void beginCreateOpening();
    Q_INVOKABLE void beginDeleteOpening();
    // The edit dialog only answers; true when it may close.
    Q_INVOKABLE bool submitEdit(const QString &name);
    Q_INVOKABLE QString deleteQuestion(const QString &categoryName) const;

signals:
    void isLoadingCategoriesChanged();
    void createFinished(bool created);
    void deleteFinished(bool deleted);
    // A name was given in the edit dialog: the page closes it before the answer is shown.
    void editAccepted();
    // A category was deleted: the favourites page reloads its words.
    void categoryDeleted(qint64 categoryId);

private:
    // The rows follow the categories; then every property tells its change.
    void sync();
    FavoriteWordService *m_service = nullptr;
    QList<FavoriteCategoryResponse> m_categories;
    bool m_isLoadingCategories = false;
    bool m_creating = false;
    bool m_deleting = false;
    // Count the openings of either dialog; a request belongs to the one it was sent from.
    quint64 m_createOpening = 0;
    quint64 m_deleteOpening = 0;
    VariantListModel m_rows{{"id", "categoryName", "description", "isDefault", "wordCount", "countText"}};
    PropertyChanges m_changes{this};
};

// Registers what "/favorites" needs, in this order: the client and the service once for the
// application, the looped-listening service and the page's controller (an instance already
// registered stays). It also fills the sign-out hook that removes the page's controllers.
class FavoritesBinding : public zf::Binding
{
public:
    void dependencies() override;
};
