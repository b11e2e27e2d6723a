#pragma once

#include "study_plan_api.h"

#include "base/model/variant_list_model.h"

#include "modules/vocabulary/models/vocabulary_data.h"

#include "container.h"
#include "router.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <optional>

Q_DECLARE_METATYPE(LearningMode)

// What the word-book selector hands back, as its callers take it.
struct WordbookSelection
{
    QString bookId;
    QString bookName;
    LearningMode learningMode = LearningMode::traditional;
    DataSourceType dataSource = DataSourceType::newWords;

    // The sheet's result: {"bookId", "bookName", "learningMode", "dataSource"}, the last two as
    // the enumeration values themselves.
    QVariantMap toResult() const;
    // A result a caller accepts: a map whose "bookId" is a text that is not empty; a missing mode
    // reads as traditional, a missing source as new words. None for anything else.
    static std::optional<WordbookSelection> fromResult(const QVariant &result);
};

// The state of the word-book selector sheet: the user's books, the learning mode and the word
// source picked so far. Loads the books as soon as it starts; a tap on a book ends the sheet with
// the choice, any other way of closing it ends it with nothing.
class WordbookSelectorController : public QObject, public zf::Lifecycle
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by WordbookSelectorBinding")
    // {bookId, bookName, category (null when none), icon, color, shortTitle} per book.
    Q_PROPERTY(QAbstractItemModel *books READ booksModel CONSTANT)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    // The last load failed: the sheet offers a retry instead of "no books".
    Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY isLoadingChanged)
    Q_PROPERTY(int selectedModeIndex READ selectedModeIndex NOTIFY selectedModeChanged)
    Q_PROPERTY(int selectedDataSourceIndex READ selectedDataSourceIndex NOTIFY selectedDataSourceChanged)
    // {label} per learning mode, in the order of the chips.
    Q_PROPERTY(QAbstractItemModel *learningModes READ learningModesModel CONSTANT)
    // {label, icon} per word source, in the order of the buttons.
    Q_PROPERTY(QAbstractItemModel *dataSources READ dataSourcesModel CONSTANT)

public:
    explicit WordbookSelectorController(QObject *parent = nullptr);

    void onInit() override;

    QCoro::Task<void> _loadBooks();

    const QList<WordbookBrief> &books() const { return m_books; }
    QVariantList booksView() const;
    QAbstractItemModel *booksModel() { return &m_booksModel; }
    QAbstractItemModel *learningModesModel() { return &m_learningModesModel; }
    QAbstractItemModel *dataSourcesModel() { return &m_dataSourcesModel; }
    bool isLoading() const { return m_isLoading; }
    bool loadFailed() const { return m_loadFailed; }
    // Loads the books again after a failure.
    Q_INVOKABLE void retry();
    LearningMode selectedMode() const { return m_selectedMode; }
    DataSourceType selectedDataSource() const { return m_selectedDataSource; }
    int selectedModeIndex() const { return learningModeIndex(m_selectedMode); }
    int selectedDataSourceIndex() const { return int(m_selectedDataSource); }
    static QVariantList learningModes();
    static QVariantList dataSources();

    void selectLearningMode(LearningMode mode);
    void selectDataSource(DataSourceType source);
    Q_INVOKABLE void selectLearningModeAt(int index);
    Q_INVOKABLE void selectDataSourceAt(int index);
    // The book at `index` was tapped: the sheet ends with the choice.
    Q_INVOKABLE void chooseBook(int index);
    // The sheet was closed without a book (drag, barrier, back key).
    Q_INVOKABLE void dismiss();
    bool hasFinished() const { return m_finished; }

    StudyPlanApi studyPlanApi;

signals:
    void booksChanged();
    void isLoadingChanged();
    void selectedModeChanged();
    void selectedDataSourceChanged();
    // The sheet's end: the result map, or a null value when it was dismissed.
    void finished(const QVariant &result);

private:
    VariantListModel m_booksModel{{"bookId", "bookName", "category", "icon", "color", "shortTitle"}};
    VariantListModel m_learningModesModel{{"label"}};
    VariantListModel m_dataSourcesModel{{"label", "icon"}};
    void finish(const QVariant &result);

    QList<WordbookBrief> m_books;
    bool m_isLoading = false;
    bool m_loadFailed = false;
    LearningMode m_selectedMode = LearningMode::traditional;
    DataSourceType m_selectedDataSource = DataSourceType::newWords;
    bool m_finished = false;
};

// Registers the selector's controller lazily; one already registered stays.
class WordbookSelectorBinding : public zf::Binding
{
public:
    void dependencies() override;
};

// The word-book selector sheet over the current page.
class WordbookSelectorPage
{
public:
    WordbookSelectorPage() = delete;

    // Runs the binding, shows the sheet (most of the window's height, black barrier at 60 %) and
    // completes with its result map, or a null value when it was closed without a book or could
    // not be shown. The controller goes with the sheet, so the next opening starts afresh. The
    // sheet belongs to the page it opens over: when that page leaves (back, or an ended session
    // that replaces every page with the sign-in), it is dismissed.
    static QCoro::Task<QVariant> show();
    // The sheet on screen (tests); null when none is.
    static QObject *openSheet();
};
