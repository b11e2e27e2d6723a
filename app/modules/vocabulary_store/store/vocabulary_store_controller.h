#pragma once

#include "base/api/vocabulary_store_api.h"
#include "base/bean/wordbook_beans.h"
#include "base/controller/base_controller.h"
#include "base/controller/paged_list_model.h"
#include "modules/vocabulary/models/vocabulary_data.h"

#include "router.h"

#include <QAbstractItemModel>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

// The word-book store: the public, reviewed books of the backend's catalogue, narrowed by category
// and search text and paged as the list scrolls (the list model `vocabularyBooks`), with adding a
// book to the user's books. The catalogue is fetched whole once per load; category, search and
// paging work in memory on it.
//
// In the category "全部" the books are shuffled once per load: the first page draws a new order
// and every further page of that load is cut from the same order, so paging neither repeats nor
// misses a book.
class VocabularyStoreController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the store binding")
    // VocabularyCategory as an integer (0 all, 1 other, ...).
    Q_PROPERTY(int selectedCategory READ selectedCategoryIndex NOTIFY selectedCategoryChanged)
    Q_PROPERTY(QString selectedCategoryName READ selectedCategoryName NOTIFY selectedCategoryChanged)
    // The title of the current choice: the category name, else the display text of the category.
    Q_PROPERTY(QString selectedCategoryTitle READ selectedCategoryTitle NOTIFY selectedCategoryChanged)
    Q_PROPERTY(QString searchQuery READ searchQuery NOTIFY searchQueryChanged)
    Q_PROPERTY(QStringList categories READ categories NOTIFY categoriesChanged)
    // The shown books; a row's role "book" is its bookView(), "bookId" its id.
    Q_PROPERTY(QAbstractItemModel *vocabularyBooks READ booksModel CONSTANT)
    Q_PROPERTY(int bookCount READ bookCount NOTIFY vocabularyBooksChanged)
    Q_PROPERTY(int currentPage READ currentPage NOTIFY currentPageChanged)
    Q_PROPERTY(int pageSize READ pageSize CONSTANT)
    Q_PROPERTY(bool hasMoreData READ hasMoreData NOTIFY hasMoreDataChanged)
    Q_PROPERTY(bool isLoadingMore READ isLoadingMore NOTIFY isLoadingMoreChanged)
    Q_PROPERTY(QStringList addingBookIds READ addingBookIdsView NOTIFY addingBookIdsChanged)
    Q_PROPERTY(bool isLoggedIn READ isLoggedIn NOTIFY isLoggedInChanged)

public:
    static inline const QString tag = QStringLiteral("VocabularyStoreController");
    static inline const QString otherCategory = QStringLiteral("其它");
    static inline const QString allCategory = QStringLiteral("全部");
    // Load-more starts this close (logical pixels) to the end of the list.
    static constexpr double loadMoreDistance = 200;

    explicit VocabularyStoreController(QObject *parent = nullptr);
    ~VocabularyStoreController() override;

    void onInit() override;
    void onClose() override;

    // ---- state
    VocabularyCategory selectedCategory() const { return m_selectedCategory; }
    int selectedCategoryIndex() const { return int(m_selectedCategory); }
    QString selectedCategoryName() const { return m_selectedCategoryName; }
    QString selectedCategoryTitle() const;
    VocabularyLevel selectedLevel() const { return m_selectedLevel; }
    QString searchQuery() const { return m_searchQuery; }
    QStringList categories() const { return m_categories; }
    const QList<Wordbook> &vocabularyBooks() const { return m_books.items(); }
    const QList<WordbooksBean> &wordBookBeans() const { return m_wordBookBeans; }
    int bookCount() const { return m_books.count(); }
    // The pages shown (1 before the first one is in).
    int currentPage() const { return std::max(1, m_books.pagesLoaded()); }
    int pageSize() const { return m_books.pageSize(); }
    bool hasMoreData() const { return m_books.hasMore(); }
    bool isLoadingMore() const { return m_books.isLoadingMore(); }
    bool isLoggedIn() const;

    // ---- operations
    // Fetches the catalogue again and keeps the filters. Never fails.
    QCoro::Task<void> refreshData();
    Q_INVOKABLE void updateSearchQuery(const QString &text);
    Q_INVOKABLE void selectCategory();
    Q_INVOKABLE void selectCategoryByName(const QString &name);
    QCoro::Task<void> loadMoreVocabularyBooks();
    // The page of the catalogue's public, reviewed books that match. Never fails.
    QCoro::Task<QList<Wordbook>> getVocabularyBooks(VocabularyCategory category, std::optional<QString> categoryName,
                                                   VocabularyLevel level, int page, int pageSize,
                                                   std::optional<QString> searchQuery);
    Q_INVOKABLE bool isBookAdding(const QString &wordbookId) const { return m_addingBookIds.contains(wordbookId); }
    // Passes on what the add-book utility throws; the id leaves addingBookIds in any case.
    QCoro::Task<void> addVocabularyBook(QString wordbookId);

    // Category order: ascending by UTF-16 code units, with "其它" moved to just before the last.
    static QStringList _sortCategories(const QStringList &names);
    // Whether a book passes the store's public and review filter: `isPublic` the integer 1 and
    // an approved review state.
    static bool isListed(const Wordbook &book);

    // ---- for QML
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void loadMore();
    // The list was scrolled: starts a load-more near the end.
    Q_INVOKABLE void onScrolled(double position, double maxExtent);
    // Opens the word list of the book; a book without an id opens nothing.
    Q_INVOKABLE void openBook(const QString &wordbookId);
    // The card's add button: false when the user must sign in first (nothing else done); an added
    // book does nothing; otherwise the add starts.
    Q_INVOKABLE bool handleBookAction(const QString &wordbookId, bool isAdded);
    // The "我的词书" button: false when the user must sign in first.
    Q_INVOKABLE bool openMyVocabulary();
    Q_INVOKABLE void openLogin();
    // "请先登录" with "去登录" (opens the login page) and "取消".
    Q_INVOKABLE void showLoginPrompt();
    // The word-book suggestion sheet.
    Q_INVOKABLE void showWordbookFeedback();

    QAbstractItemModel *booksModel() { return &m_books; }
    QStringList addingBookIdsView() const { return QStringList(m_addingBookIds.begin(), m_addingBookIds.end()); }
    // {wordbookId, title, description, category (the shown text, "其它" when absent),
    //  categoryKey (the book's own category text, empty when absent), difficulty, authorName,
    //  wordCount (-1 when unknown), isAdded}
    static QVariantMap bookView(const Wordbook &book);

    // ---- seams
    // The seed of the "全部" order drawn for each load. Tests fix it.
    std::function<quint64()> shuffleSeed;
    // Runs the tab's refresh after a book was added (right after the current step).
    std::function<void()> refreshVocabularyTab;
    // The default of refreshVocabularyTab: refreshData of the registered vocabulary tab, if any.
    static void refreshRegisteredTab();

    VocabularyStoreApi storeApi;

signals:
    void selectedCategoryChanged();
    void searchQueryChanged();
    void categoriesChanged();
    // The shown books changed: their count, or the added mark of one of them.
    void vocabularyBooksChanged();
    void currentPageChanged();
    void hasMoreDataChanged();
    void isLoadingMoreChanged();
    void addingBookIdsChanged();
    void isLoggedInChanged();

private:
    QCoro::Task<void> _loadInitialData();
    // Loads the first page for the current filters, in a new order for "全部".
    void _loadVocabularyBooks();
    // The page of the filters at the time of the request.
    QCoro::Task<ListPage<Wordbook>> _loadPage(ListPageRequest request);
    void _clearStoreData();
    void _updateBookAddedStatus(const QString &wordbookId);
    void _setCategories(QStringList categories);

    VocabularyCategory m_selectedCategory = VocabularyCategory::all;
    VocabularyLevel m_selectedLevel = VocabularyLevel::beginner;
    PagedListModel<Wordbook> m_books;
    QList<WordbooksBean> m_wordBookBeans;
    QString m_searchQuery;
    QStringList m_categories;
    QString m_selectedCategoryName;
    // The first page's load shows as the page's loading state.
    bool m_showsFirstPageLoad = false;
    bool isLoadingInitialData = false;
    QSet<QString> m_addingBookIds;
    quint64 m_loadSeed = 0;
    // Set when the page closes, before the controller is deleted: late answers are dropped from then on.
    bool m_closed = false;
};

// The store route's binding: one lazy VocabularyStoreController, made on the first look-up.
class VocabularyStoreBinding : public zf::Binding
{
public:
    void dependencies() override;
};
