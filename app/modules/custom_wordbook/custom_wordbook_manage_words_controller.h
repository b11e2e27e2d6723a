#pragma once

#include "custom_wordbook_models.h"
#include "custom_wordbook_service.h"

#include "base/controller/base_controller.h"
#include "base/controller/paged_list_model.h"

#include "router.h"

#include <QAbstractItemModel>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <algorithm>
#include <functional>
#include <optional>

// The words of one of the user's own books on the management page: pages of 20 from the server
// (the list model `words`, which the page's list scrolls through), a keyword filter, a selection by word id, single and batch deletion, the shown word count, and
// the switch to private once deletions leave a public book under 30 words.
class CustomWordbookManageWordsController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the route's binding")
    Q_PROPERTY(QVariantMap book READ bookView CONSTANT)
    Q_PROPERTY(QString searchController READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(QAbstractItemModel *words READ wordsModel CONSTANT)
    Q_PROPERTY(QStringList selectedWordIds READ selectedWordIds NOTIFY selectedWordIdsChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectedWordIdsChanged)
    Q_PROPERTY(bool isSelectionMode READ isSelectionMode NOTIFY isSelectionModeChanged)
    Q_PROPERTY(int wordCount READ wordCount NOTIFY wordCountChanged)
    Q_PROPERTY(int loadedCount READ loadedCount NOTIFY loadedCountChanged)
    Q_PROPERTY(int totalPages READ totalPages NOTIFY totalPagesChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY hasMoreChanged)
    Q_PROPERTY(bool isLoadingMore READ isLoadingMore NOTIFY isLoadingMoreChanged)

public:
    static inline const QString tag = QStringLiteral("CustomWordbookManageWordsController");
    static constexpr int pageSize = PagedListModelBase::defaultPageSize;
    static constexpr int publicMinimumWords = 30;

    explicit CustomWordbookManageWordsController(CustomWordbook book, QObject *parent = nullptr);
    ~CustomWordbookManageWordsController() override;

    void onInit() override;
    void onClose() override;

    Q_INVOKABLE void searchWords(const QString &text);
    Q_INVOKABLE void clearSearch();
    QCoro::Task<void> loadMoreWords();
    Q_INVOKABLE void toggleWordSelection(const QString &wordId);
    Q_INVOKABLE void enterSelectionMode();
    Q_INVOKABLE void exitSelectionMode();
    Q_INVOKABLE void selectAll();
    QCoro::Task<bool> deleteSingleWord(RussianWordPtr word);
    QCoro::Task<bool> deleteSelectedWords();

    // QML faces.
    Q_INVOKABLE void loadMore() { loadMoreWords(); }
    Q_INVOKABLE bool isSelected(const QString &wordId) const { return m_selectedWordIds.contains(wordId); }
    // The confirmations, then the deletions.
    Q_INVOKABLE void confirmSingleDeletion(QObject *word);
    Q_INVOKABLE void confirmBatchDeletion();
    // Leaves this page, then opens the word search page for the book.
    Q_INVOKABLE void openWordSearch();

    const CustomWordbook &book() const { return m_book; }
    QVariantMap bookView() const { return m_book.toVariant(); }
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    const RussianWordList &words() const { return m_words.items(); }
    QAbstractItemModel *wordsModel() { return &m_words; }
    QStringList selectedWordIds() const { return m_selectedWordIds; }
    int selectedCount() const { return int(m_selectedWordIds.size()); }
    bool isSelectionMode() const { return m_isSelectionMode; }
    int wordCount() const { return m_wordCount; }
    int loadedCount() const { return m_words.count(); }
    // The last page the server answered; 1 before the first and for a new search.
    int currentPage() const { return std::max(1, m_words.pagesLoaded()); }
    // The page count the server reported with the last page.
    int totalPages() const { return m_totalPages; }
    bool hasMore() const { return m_words.hasMore(); }
    bool isLoadingMore() const { return m_words.isLoadingMore(); }
    bool isWordbookCurrentlyPublic() const { return _isWordbookCurrentlyPublic; }

    // Opens the word search page for a book (after this page has closed).
    std::function<void(const CustomWordbook &)> showWordSearch;

signals:
    void searchTextChanged();
    // selectedWordIds and selectedCount.
    void selectedWordIdsChanged();
    void isSelectionModeChanged();
    void wordCountChanged();
    void loadedCountChanged();
    void totalPagesChanged();
    void hasMoreChanged();
    void isLoadingMoreChanged();

private:
    // Loads the first page again, filtered by `keyword` (trimmed; none for the whole book).
    void _loadWords(const QString &keyword = QString());
    // `onTaken` gets the page count of a page the list takes; the words of `shown` are left out.
    static QCoro::Task<ListPage<RussianWordPtr>> _loadPage(QString wordbookId, ListPageRequest request,
                                                           QSet<QString> shown, std::function<void(int)> onTaken);
    void _clearWordData();
    void _decreaseWordCount(int n);
    void setSelectionMode(bool on);
    void setSelectedWordIds(QStringList ids);
    void setWordCount(int count);
    void setTotalPages(int pages);
    QCoro::Task<void> _handlePostDeletionAdjustments();
    QCoro::Task<void> _ensurePublicWordCountLimit();
    // Reads nothing of the controller: it may run once the page has gone.
    static void _refreshMyVocabularyPage();
    void _listenToCustomWordbookEvents();
    QCoro::Task<bool> _remove(QStringList ids, bool batch, QString wordText);

    CustomWordbook m_book;
    bool m_closed = false;
    QString m_searchText;
    PagedListModel<RussianWordPtr> m_words;
    QStringList m_selectedWordIds;
    bool m_isSelectionMode = false;
    int m_wordCount = 0;
    int m_totalPages = 1;
    bool _isWordbookCurrentlyPublic = false;
    bool _isAdjustingVisibility = false;
    // The ids of the removals on their way.
    QSet<QString> m_removing;
    // Words the server removed from the pages shown since the last page the list took: each moved
    // a later word of the book up into the pages already asked for.
    int m_removedSincePage = 0;
};

// Registers the management controller for the route "/customWordbookManageWords".
class CustomWordbookManageWordsBinding : public zf::Binding
{
public:
    void dependencies() override;
};
