#pragma once

#include "modules/vocabulary_learning/session/learning_answer_ledger.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The answers of one flash-card session. Two things are kept apart: the session's tallies (which
// cards were marked mastered or not, and how many marks of mastered there were), which the
// completion screen shows and no upload changes; and the answers still to send, kept by the
// learning sessions' ledger, so an upload sends only what is new or changed and not already on
// its way, and what the server has not confirmed survives in the user's pending-answers file.
// While `recordsAnswers` is off (a practice pass) marks change the tallies only.
class FlashcardLearningStatsService : public QObject
{
    Q_OBJECT

public:
    explicit FlashcardLearningStatsService(QObject *parent = nullptr);
    ~FlashcardLearningStatsService() override;

    void markAsMastered(const QString &wordId);
    void markAsUnmastered(const QString &wordId);
    // The card's answer is taken back: out of both tallies and out of the answers to send.
    void undoLastLearning(const QString &wordId);
    // A new deck or run: tallies to zero. Answers not yet confirmed stay due.
    void resetStats();

    int masteredCount() const { return m_masteredCount; }
    const QStringList &masteredWordIds() const { return m_mastered; }
    const QStringList &unmasteredWordIds() const { return m_unmastered; }
    // m / (m + u) × 100 over the tallies; 0 with no answers.
    double accuracyRate() const;

    // The session the answers belong to (made by the controller before the first mark); the
    // answers of the signed-in user's pending-answers file are kept under it.
    void setSession(bool isReview, bool isSentenceMode, const QString &bookId, const QString &userId);

    bool recordsAnswers = true;
    // Answers due for sending (not confirmed, not on their way).
    bool hasDueAnswers() const;
    bool isUploading() const;

    // Sends the due answers through the learning-record service; true only when the server
    // confirmed them. The upload outlives this service: what it could not send stays pending.
    // Never throws.
    QCoro::Task<bool> saveLearningRecord(bool isReview, bool isSentenceMode, QString bookId);

    static QString learningModeFor(bool isSentenceMode)
    {
        return isSentenceMode ? QStringLiteral("combined") : QStringLiteral("flashcard");
    }

signals:
    void changed();

private:
    void _refreshVocabularyData();
    // The word-book tab's progress of `bookId` (none or empty: nothing to refresh there), or the
    // learning_completed event when the tab is not registered. Needs no service: an upload that
    // outlives its page refreshes its book too.
    static void refreshBookProgress(const std::optional<QString> &bookId);

    int m_masteredCount = 0;
    QStringList m_mastered;
    QStringList m_unmastered;
    std::optional<QString> m_pendingRefreshBookId;
    // Shared with the uploads on their way, which may end after this service is gone.
    std::shared_ptr<LearningAnswerLedger> m_ledger;
};
