#pragma once

#include "custom_wordbook_controller.h"
#include "custom_wordbook_models.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

// The state of the batch results page: it runs the controller's batch search once, keeps its own
// copy of the results and its own selection (by object), and adds the picked words to the book.
// After the page has gone nothing more is done on it.
class BatchSearchResultsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(CustomWordbookController *controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(QString wordbookId MEMBER wordbookId NOTIFY wordbookIdChanged)
    Q_PROPERTY(QString wordbookTitle MEMBER wordbookTitle NOTIFY wordbookTitleChanged)
    Q_PROPERTY(QStringList words MEMBER words NOTIFY wordsChanged)
    // Rows: item (the word object), wordId.
    Q_PROPERTY(QAbstractItemModel *searchResults READ resultsModel CONSTANT)
    Q_PROPERTY(int resultCount READ resultCount NOTIFY searchResultsChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectedWordsChanged)
    Q_PROPERTY(QVariantList selectedWords READ selectedObjects NOTIFY selectedWordsChanged)
    Q_PROPERTY(bool allSelected READ allSelected NOTIFY allSelectedChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)

public:
    static inline const QString tag = QStringLiteral("BatchSearchResultsPage");

    explicit BatchSearchResultsState(QObject *parent = nullptr) : QObject(parent) {}

    CustomWordbookController *controller() const { return m_controller; }
    void setController(CustomWordbookController *controller);
    QString wordbookId;
    QString wordbookTitle;
    QStringList words;

    Q_INVOKABLE void start();
    QCoro::Task<void> _performBatchSearch();
    Q_INVOKABLE void _toggleWordSelection(QObject *word);
    Q_INVOKABLE void _toggleSelectAll();
    Q_INVOKABLE bool isSelected(QObject *word) const;
    Q_INVOKABLE void addSelected() { _addSelectedWords(); }
    // Whether the page closed after adding.
    QCoro::Task<bool> _addSelectedWords();

    const RussianWordList &results() const { return _searchResults; }
    const RussianWordList &selected() const { return _selectedWords; }
    QVariantList resultObjects() const { return wordVariants(_searchResults); }
    QAbstractItemModel *resultsModel() { return &m_resultsModel; }
    int resultCount() const { return int(_searchResults.size()); }
    int selectedCount() const { return int(_selectedWords.size()); }
    QVariantList selectedObjects() const { return wordVariants(_selectedWords); }
    bool allSelected() const { return !_searchResults.isEmpty() && _selectedWords.size() == _searchResults.size(); }
    bool isLoading() const { return _isLoading; }

    std::function<void()> closePage;

signals:
    void controllerChanged();
    void wordbookIdChanged();
    void wordbookTitleChanged();
    void wordsChanged();
    void searchResultsChanged();
    // selectedWords and selectedCount.
    void selectedWordsChanged();
    void allSelectedChanged();
    void isLoadingChanged();

private:
    void setLoading(bool loading);
    void setResults(RussianWordList results);
    void setSelection(RussianWordList selection);

    QPointer<CustomWordbookController> m_controller;
    VariantListModel m_resultsModel{{"item", "wordId"}};
    RussianWordList _searchResults;
    RussianWordList _selectedWords;
    bool _isLoading = false;
    bool m_started = false;
};

// The state of the my-word-books page: its own loading flag, the card actions with the two
// word-count rules and their dialogs, and the visibility switch.
class MyVocabularyPageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(CustomWordbookController *controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)

public:
    explicit MyVocabularyPageState(QObject *parent = nullptr) : QObject(parent) {}

    CustomWordbookController *controller() const { return m_controller; }
    void setController(CustomWordbookController *controller);
    bool isLoading() const { return _isLoading; }

    // Columns of the wide layout's grid for an available width.
    Q_INVOKABLE static int gridColumns(double width);

    Q_INVOKABLE void load() { _loadVocabularyBooks(); }
    QCoro::Task<void> _loadVocabularyBooks();
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void showCreate();
    Q_INVOKABLE void handleAction(const QString &action, const QVariantMap &book);
    QCoro::Task<void> _addToLearnPlan(CustomWordbook book);
    QCoro::Task<void> _toggleWordbookVisibility(CustomWordbook book);
    QCoro::Task<void> _updateWordbookVisibility(CustomWordbook book);

signals:
    void controllerChanged();
    void isLoadingChanged();
    // The refresh icon turns once.
    void refreshAnimation();

private:
    void setLoading(bool loading);

    QPointer<CustomWordbookController> m_controller;
    bool _isLoading = false;
    [[nodiscard]] auto markBusy(const QString &bookId);
    // The books whose learning-plan or visibility request is on its way: the menu picked again
    // for one of them asks nothing and sends nothing until the answer came.
    QSet<QString> m_busyBooks;
};
