#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The answers of one learning session and what of them the server has confirmed. A save sends
// only the answers that are new or changed since their last confirmed upload and not already on
// their way; an answer sent and changed meanwhile goes out again with the next save. Until the
// server confirms them, the answers are also kept in the user's pending-answers file, so a crash
// loses none: the next session start sends them once (see PendingLearningAnswers).
class LearningAnswerLedger
{
public:
    struct Batch
    {
        int ticket = 0;
        QStringList wordIds;
        QList<bool> correctList;
    };

    // `userId` names the pending-answers file; an empty one keeps the answers in memory only.
    LearningAnswerLedger(QString learningMode, QString bookId, bool review, QString userId);

    // The current verdict of a word; the first answer fixes its position.
    void record(const QString &wordId, bool correct);
    // The word's answer is taken back: it is no longer due, and a batch on its way no longer
    // counts it when it ends.
    void forget(const QString &wordId);
    // The answers to send now, marked as on their way; none when nothing is due.
    std::optional<Batch> beginUpload();
    // The server's answer for a batch: confirmed answers stop being due, the others are due again.
    void finishUpload(int ticket, bool confirmed);
    // Forgets every answer (a practice pass starts); the file entry goes too.
    void clear();

    bool hasDue() const;
    bool hasUnconfirmed() const;
    bool isUploading() const;
    int answerCount() const { return int(m_entries.size()); }
    QString sessionId() const { return m_sessionId; }

private:
    struct Entry
    {
        QString wordId;
        bool current = false;
        std::optional<bool> confirmed;
        std::optional<bool> sending;
        int ticket = 0;
    };
    void _writeFile() const;

    QString m_learningMode;
    QString m_bookId;
    bool m_review = false;
    QString m_userId;
    QString m_sessionId;
    QList<Entry> m_entries;
    int m_nextTicket = 1;
};

// The per-user file of answers not yet confirmed by the server (in the support folder), one entry
// per session, each stamped with the local day of its last answer. Every change is written
// atomically.
class PendingLearningAnswers
{
public:
    struct Session
    {
        QString sessionId;
        QString learningMode;
        QString bookId;
        bool review = false;
        QDate day;
        QStringList wordIds;
        QList<bool> correctList;
    };

    static QString filePath(const QString &userId);
    static QList<Session> read(const QString &userId);
    // Replaces the session's entry; an entry without words is removed.
    static void put(const QString &userId, const Session &session);
    static void remove(const QString &userId, const QString &sessionId);
    // The entries left by earlier sessions of today; those of an earlier local day are dropped
    // from the file with a log line, since the server would count them as today's.
    static QList<Session> takeLeftovers(const QString &userId);

private:
    static void _write(const QString &userId, const QList<Session> &sessions);
};
