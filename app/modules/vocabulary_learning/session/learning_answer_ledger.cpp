/*
 * Tracks the latest answer per word for one learning session and mirrors the unconfirmed ones to a
 * JSON file per user. An answer is recorded, handed out by beginUpload() under a ticket, and
 * settled by finishUpload() with that ticket. Each entry holds its current, sending and confirmed
 * values apart, so a word can be answered again during an upload. The file holds several sessions,
 * and each change reads it, alters one session or drops old ones, and writes it back.
 */
#include "learning_answer_ledger.h"

#include "base/api/json_input.h"
#include "utils/log_utils.h"

#include "clock.h"
#include "folders.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QUuid>

#include <algorithm>

namespace {

const QString kTag = QStringLiteral("LearningAnswerLedger");
// 4 MiB, or 4194304 bytes; a file of exactly this size is still read.
constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;

QDate localToday()
{
    return zf::Clock::instance().now().toLocalTime().date();
}

} // namespace

// Each ledger gets its own random session id, under which put() replaces its part of the file and
// leaves other sessions alone.
LearningAnswerLedger::LearningAnswerLedger(QString learningMode, QString bookId, bool review, QString userId)
    : m_learningMode(std::move(learningMode)), m_bookId(std::move(bookId)), m_review(review), m_userId(std::move(userId)),
      m_sessionId(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

void LearningAnswerLedger::record(const QString &wordId, bool correct)
{
    // One entry per word: a repeated answer overwrites only `current` and keeps what is being sent
    // or already confirmed.
    auto found = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry &e) { return e.wordId == wordId; });
    if (found == m_entries.end())
        m_entries.append(Entry{.wordId = wordId, .current = correct});
    else
        found->current = correct;
    _writeFile();
}

void LearningAnswerLedger::forget(const QString &wordId)
{
    if (m_entries.removeIf([&](const Entry &e) { return e.wordId == wordId; }) > 0)
        _writeFile();
}

std::optional<LearningAnswerLedger::Batch> LearningAnswerLedger::beginUpload()
{
    Batch batch;
    batch.ticket = m_nextTicket;
    for (Entry &entry : m_entries) {
        // `sending` is an optional, so this tests whether an upload is under way, not whether the
        // answer was correct; a wrong answer in flight is skipped too.
        if (entry.sending || entry.confirmed == entry.current)
            continue;
        entry.sending = entry.current;
        entry.ticket = batch.ticket;
        batch.wordIds.append(entry.wordId);
        batch.correctList.append(entry.current);
    }
    // An empty batch uses up no ticket, as the counter moves only when something is handed out.
    if (batch.wordIds.isEmpty())
        return std::nullopt;
    ++m_nextTicket;
    return batch;
}

void LearningAnswerLedger::finishUpload(int ticket, bool confirmed)
{
    for (Entry &entry : m_entries) {
        // Entries of another batch are left alone, and a word forgotten during the upload simply
        // has no entry to settle.
        if (!entry.sending || entry.ticket != ticket)
            continue;
        // What was sent gets confirmed, not what is current. If "correct" was sent and the word
        // was then answered wrong, confirmed becomes true while current is false, and the word is
        // due again.
        if (confirmed)
            entry.confirmed = entry.sending;
        entry.sending.reset();
        entry.ticket = 0;
    }
    // After a failed upload the file needs no update, because _writeFile() never left out the
    // entries being sent.
    if (confirmed)
        _writeFile();
}

void LearningAnswerLedger::clear()
{
    m_entries.clear();
    // With no entries left, this write takes the session out of the file.
    _writeFile();
}

bool LearningAnswerLedger::hasDue() const
{
    // Leaves out answers already on their way, unlike hasUnconfirmed(), which counts them until
    // they are confirmed.
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [](const Entry &e) { return !e.sending && e.confirmed != e.current; });
}

bool LearningAnswerLedger::hasUnconfirmed() const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [](const Entry &e) { return e.confirmed != e.current; });
}

bool LearningAnswerLedger::isUploading() const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [](const Entry &e) { return e.sending.has_value(); });
}

void LearningAnswerLedger::_writeFile() const
{
    // Without a user id the answers live in memory only.
    if (m_userId.isEmpty())
        return;
    // The day is that of this write, not of the session's start, so a session running past
    // midnight moves to the new day with all its unconfirmed answers.
    PendingLearningAnswers::Session session{.sessionId = m_sessionId,
                                            .learningMode = m_learningMode,
                                            .bookId = m_bookId,
                                            .review = m_review,
                                            .day = localToday()};
    for (const Entry &entry : m_entries) {
        // Only confirmation removes an answer from the file; one still being sent stays in it and
        // survives the app closing mid-upload.
        if (entry.confirmed == entry.current)
            continue;
        session.wordIds.append(entry.wordId);
        session.correctList.append(entry.current);
    }
    PendingLearningAnswers::put(m_userId, session);
}

QString PendingLearningAnswers::filePath(const QString &userId)
{
    // The first 24 hex digits of the hash give a name of fixed length that is valid whatever
    // characters the user id contains.
    const QByteArray digest = QCryptographicHash::hash(userId.toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
    return zf::Folders::support() + QStringLiteral("/learning/pending-answers-") + QString::fromLatin1(digest)
        + QStringLiteral(".json");
}

QList<PendingLearningAnswers::Session> PendingLearningAnswers::read(const QString &userId)
{
    QFile file(filePath(userId));
    if (!file.exists())
        return {};
    const QFileInfo info(file);
    if (!info.isFile() || info.isSymLink() || info.size() > kMaxFileBytes || !file.open(QIODevice::ReadOnly)) {
        LogUtils::printLog(kTag, QStringLiteral("未保存答题文件无法读取: ") + file.fileName());
        return {};
    }
    QJsonParseError error;
    const QJsonDocument document = JsonInput::parseDocument(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        // The unreadable file is renamed rather than deleted, and the millisecond suffix keeps
        // earlier set-aside copies apart. Later writes then start a fresh file under the usual
        // name.
        const QString aside = file.fileName() + QStringLiteral(".corrupt-") + QString::number(zf::Clock::instance().nowMs());
        file.close();
        QFile::rename(file.fileName(), aside);
        LogUtils::printLog(kTag, QStringLiteral("未保存答题文件已损坏，已移至 ") + aside);
        return {};
    }
    QList<Session> sessions;
    for (const QJsonValue &value : document.object().value(QStringLiteral("sessions")).toArray()) {
        const QJsonObject object = value.toObject();
        Session session{.sessionId = object.value(QStringLiteral("sessionId")).toString(),
                        .learningMode = object.value(QStringLiteral("learningMode")).toString(),
                        .bookId = object.value(QStringLiteral("wordbookId")).toString(),
                        .review = object.value(QStringLiteral("review")).toBool(),
                        .day = QDate::fromString(object.value(QStringLiteral("day")).toString(), Qt::ISODate)};
        const QJsonArray ids = object.value(QStringLiteral("wordIds")).toArray();
        const QJsonArray correct = object.value(QStringLiteral("correctList")).toArray();
        // The two lists are matched by position, so a session with unequal lengths is skipped as a
        // whole; the others are still returned.
        if (ids.size() != correct.size() || session.sessionId.isEmpty())
            continue;
        for (qsizetype i = 0; i < ids.size(); ++i) {
            session.wordIds.append(ids.at(i).toString());
            session.correctList.append(correct.at(i).toBool());
        }
        sessions.append(session);
    }
    return sessions;
}

void PendingLearningAnswers::put(const QString &userId, const Session &session)
{
    QList<Session> sessions = read(userId);
    // The old version goes first, so a session appears once at most. One without words left isn't
    // added back.
    sessions.removeIf([&](const Session &s) { return s.sessionId == session.sessionId; });
    if (!session.wordIds.isEmpty())
        sessions.append(session);
    _write(userId, sessions);
}

void PendingLearningAnswers::remove(const QString &userId, const QString &sessionId)
{
    QList<Session> sessions = read(userId);
    if (sessions.removeIf([&](const Session &s) { return s.sessionId == sessionId; }) > 0)
        _write(userId, sessions);
}

QList<PendingLearningAnswers::Session> PendingLearningAnswers::takeLeftovers(const QString &userId)
{
    QList<Session> sessions = read(userId);
    const QDate today = localToday();
    const qsizetype before = sessions.size();
    sessions.removeIf([&](const Session &s) {
        // A missing or malformed day parses to an invalid date, which differs from today, so such
        // a session is dropped as well.
        if (s.day == today)
            return false;
        LogUtils::printLog(kTag, QStringLiteral("丢弃早于今天的未上传答题: %1 个单词，日期 %2")
                                     .arg(s.wordIds.size())
                                     .arg(s.day.toString(Qt::ISODate)));
        return true;
    });
    if (sessions.size() != before)
        _write(userId, sessions);
    // Despite the name, today's sessions stay in the file until remove() or an emptying put()
    // takes them out.
    return sessions;
}

void PendingLearningAnswers::_write(const QString &userId, const QList<Session> &sessions)
{
    const QString path = filePath(userId);
    // No sessions means no file, rather than a file with an empty list.
    if (sessions.isEmpty()) {
        QFile::remove(path);
        return;
    }
    QJsonArray list;
    for (const Session &session : sessions) {
        QJsonArray ids;
        QJsonArray correct;
        for (qsizetype i = 0; i < session.wordIds.size(); ++i) {
            ids.append(session.wordIds.at(i));
            correct.append(session.correctList.at(i));
        }
        list.append(QJsonObject{{QStringLiteral("sessionId"), session.sessionId},
                                {QStringLiteral("learningMode"), session.learningMode},
                                {QStringLiteral("wordbookId"), session.bookId},
                                {QStringLiteral("review"), session.review},
                                {QStringLiteral("day"), session.day.toString(Qt::ISODate)},
                                {QStringLiteral("wordIds"), ids},
                                {QStringLiteral("correctList"), correct}});
    }
    // QSaveFile doesn't create missing folders, so the path is made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        LogUtils::printLog(kTag, QStringLiteral("未保存答题文件无法写入: ") + path);
        return;
    }
    file.write(QJsonDocument(QJsonObject{{QStringLiteral("sessions"), list}}).toJson(QJsonDocument::Compact));
    // The target is replaced only by a successful commit; if writing fails, the previous file
    // stays whole.
    if (!file.commit())
        LogUtils::printLog(kTag, QStringLiteral("未保存答题文件写入失败: ") + path);
}
