#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class WordbookWordsController;

// The quick review of a word list: starts a review on page 1 of the book, grows it page by page
// while the learner swipes, and the list page's way into it. The review's state lives in the list's
// controller, which shows it; these run the requests over it, each awaiting only while `list` is
// still there.
class WordbookQuickReview
{
public:
    // Loads page 1 afresh and opens the review on it, at `startWordId` when that word is on it.
    static QCoro::Task<void> start(WordbookWordsController *list, std::optional<QString> startWordId = std::nullopt);
    // Grows the review by the words other loads added, else by the next page.
    static QCoro::Task<void> loadMore(WordbookWordsController *list);
    // What the list page's quick-review button and card taps run: the busy toasts, the snapshot of
    // the list, the start, the review page, and the list put back when the review closes (or at
    // once when it does not open). An empty id starts at the first word. Ends once the list is back.
    static QCoro::Task<void> open(WordbookWordsController *list, QString startWordId);
    // The controller the review page shows: the one whose review is open, else the registered one.
    static WordbookWordsController *shownController();

private:
    // Page 1 into the list, unless the list stopped the review's paging (`paging` no longer
    // current) while it was on its way.
    static QCoro::Task<void> loadFirstPage(WordbookWordsController *list, int paging);
};
