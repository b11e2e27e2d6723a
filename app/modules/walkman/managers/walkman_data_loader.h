#pragma once

#include "modules/walkman/models/walkman_models.h"

#include "modules/study_plan/study_plan_api.h"
#include "modules/vocabulary/models/vocabulary_data.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

// Decides which words the walkman plays and fetches them: the book from the route's arguments or
// the word-book selector, the words from the study plan (today's new or review words) or from the
// whole book page by page. Holds no word list: every loaded list goes to the controller, which
// answers how many of its words it did not have yet.
class WalkmanDataLoader : public QObject
{
    Q_OBJECT
public:
    static constexpr int defaultPageSize = 20;
    static constexpr int preloadCount = 12;
    static constexpr int immediatePreloads = 5;

    struct Callbacks
    {
        // Merges the list into the controller's words; answers how many words it added.
        std::function<int(const QList<WalkmanWord> &)> onWordsLoaded;
        std::function<void(bool)> onLoadingChanged;
        std::function<void(int)> onTotalCountChanged;
        std::function<void(bool)> onHasMoreDataChanged;
        std::function<void(bool)> onLoadingNextPageChanged;
        std::function<QCoro::Task<void>()> onNewWordsFinished;
        std::function<void()> onWordsReady;
        // Another book was chosen in the selector, before its words load.
        std::function<void()> onBookChosen;
    };

    explicit WalkmanDataLoader(Callbacks callbacks, QObject *parent = nullptr);

    // Once, after the page's first frame: the book from `routeArguments` or the selector, then
    // the first load.
    QCoro::Task<void> initDataFlow(QVariant routeArguments);
    QCoro::Task<void> loadWords();
    QCoro::Task<void> loadNextPage();
    void checkPreload(int index, int loadedCount);
    QCoro::Task<void> switchToReviewMode();
    QCoro::Task<void> openWordbookSelector();
    void startAudioPreloading(const QList<WalkmanWord> &words);
    void preloadNextWordAudio(const WalkmanWord &word);

    // The preload items of one word: {text, language} of its word, meaning, example and its
    // translation, each when present.
    static QList<QVariantMap> preloadItems(const WalkmanWord &word);
    WalkmanWord fromTodayWord(const TodayWordDto &word) const;
    WalkmanWord fromWordbookRow(const RussianWordDto &word) const;
    // "传统模式复习词" ...: the mode's display name and the kind of words.
    QString sourceLabel() const;

    int currentPage = 0;
    int pageSize = defaultPageSize;
    int totalCount = 0;
    bool hasMoreData = true;
    bool isLoadingNextPage = false;
    std::optional<QString> bookId;
    std::optional<QString> bookName;
    LearningMode learningMode = LearningMode::traditional;
    DataSourceType dataSource = DataSourceType::newWords;

    StudyPlanApi studyPlanApi;

private:
    // Runs the word-book selector; true when it gave a book.
    QCoro::Task<bool> runSelector();
    QCoro::Task<void> loadAllWordsFirst(quint64 list);
    QCoro::Task<void> loadAllWordsNext(quint64 list);
    QList<WalkmanWord> convert(const QList<TodayWordDto> &words) const;
    QList<WalkmanWord> convert(const QList<RussianWordDto> &words) const;
    void setHasMoreData(bool value);

    Callbacks m_cb;
    // Raised by every first load (another book, another kind of words): a next page or a first
    // load asked for the list before is dropped when it comes, and leaves the paging and the
    // loading state to the new list.
    quint64 m_list = 0;
};
