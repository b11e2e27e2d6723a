#pragma once

#include "base/api/vocabulary_api.h"
#include "modules/vocabulary/models/learning_word_data.h"
#include "modules/vocabulary/models/progressive_learning_data.h"
#include "modules/vocabulary_learning/models/learning_empty_reason.h"
#include "modules/vocabulary_learning/session/learning_answer_ledger.h"

#include "reactive.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// The data side of one progressive session: the day's words, the groups, the verdict of each
// word for the upload and the uploads (learning mode "progressive"), followed by the refresh of
// the book's progress on the vocabulary tab.
//
// Uploads go by the sessions' one rule: each interacted word's verdict is noted as it changes,
// and a save sends only the words new or changed since their last confirmed upload. A verdict
// sent early (a pause after the self-assessment) and corrected later (a wrong answer of a later
// stage) therefore goes out once more, corrected; a failed upload stays due for the next save and
// in the pending-answers file for a later start.
class ProgressiveLearningDataService
{
public:
    static inline const QString learningMode = QStringLiteral("progressive");

    // The book and kind of session the uploads are for.
    void setSession(QString bookId, bool isReviewMode);

    // Asks for the day's words; null with `emptyReason` set when there are none.
    QCoro::Task<std::optional<QList<LearningWordData>>> loadLearningWords(int dailyGoal, bool isReviewMode, QString bookId);
    // Consecutive groups of `wordsPerGroup` (at least 1) in served order; only the last is shorter.
    static std::vector<ProgressiveLearningGroup> createGroups(const QList<LearningWordData> &words, int wordsPerGroup);
    // The upload's verdict: the self-assessment decides, except that a word marked `unknown` with
    // a false multiple-choice, spelling or matching result is wrong. No assessment: wrong.
    static bool isWordCorrectlyAnswered(const ProgressiveLearningWord &word);
    // A self-assessment or a multiple-choice, spelling or matching result.
    static bool isInteracted(const ProgressiveLearningWord &word);

    // Notes the current verdict of the word with `wordId`: that of its first interacted entry in
    // the groups. Words without an id, or not interacted, are not noted.
    void noteWord(const std::vector<ProgressiveLearningGroup> &groups, const QString &wordId);
    // Takes back the answer of a word that left the session (a slash): it is not sent.
    void forgetWord(const QString &wordId);
    // Sends what is due; true when the server confirmed it. Never throws; false without a request
    // when nothing is due.
    QCoro::Task<bool> saveLearningRecord();
    bool hasDue() const { return m_ledger && m_ledger->hasDue(); }
    // Starts the book's progress refresh on the vocabulary tab, or raises "learning_completed"
    // when the tab is not there.
    static void refreshVocabularyData(const QString &bookId);

    // Why the last load gave no words; null while it runs and when it gave words.
    zf::Observable<std::optional<LearningEmptyReason>> emptyReason;
    VocabularyApi vocabularyApi;

private:
    QString m_bookId;
    bool m_isReviewMode = false;
    std::unique_ptr<LearningAnswerLedger> m_ledger;
};
