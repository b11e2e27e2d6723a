#pragma once

#include "word_note_records.h"

#include "base/http_utils.h"
#include "reactive.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

using WordNoteListResponse = HttpResponse<ApiResponse<QList<WordNote>>>;
using WordNoteCreateResponse = HttpResponse<ApiResponse<WordNote>>;
using WordNoteHintResponse = HttpResponse<ApiResponse<Json>>;

// The one client of the word-note endpoints. It keeps the signed-in user's whole list of notes in
// memory for five minutes and answers the notes of one word by filtering that list; blocks that
// load at the same time share one list request. Every operation answers the client's response
// as it is (failures included); an error the client raises reaches the caller.
//
// The cached list belongs to the signed-in user: it is dropped when the current user changes,
// and a list reply that arrives after such a change is not kept.
class WordNoteService : public QObject
{
    Q_OBJECT

public:
    static constexpr auto cacheLifetime = std::chrono::seconds(300);
    static constexpr auto loadingPoll = std::chrono::milliseconds(100);
    static inline const QString createPath = QStringLiteral("/api/word-notes/create");
    static inline const QString updatePath = QStringLiteral("/api/word-notes/update");
    static inline const QString listPath = QStringLiteral("/api/word-notes/my/list");
    static inline const QString deletePathPrefix = QStringLiteral("/api/word-notes/");

    explicit WordNoteService(HttpUtils &client, QObject *parent = nullptr);
    ~WordNoteService() override;

    // The application's instance, made on first use with the shared client.
    static WordNoteService &_instance();

    QCoro::Task<WordNoteCreateResponse> createWordNote(CreateWordNoteRequest request);
    QCoro::Task<WordNoteHintResponse> updateWordNote(UpdateWordNoteRequest request);
    QCoro::Task<WordNoteHintResponse> deleteWordNote(qint64 noteId);
    QCoro::Task<WordNoteListResponse> getMyNotes();
    QCoro::Task<WordNoteListResponse> getNotesByWordId(QString wordId);

    bool _isCacheValid() const;
    void _clearCache();

    std::optional<QList<WordNote>> _cachedNotes;
    std::optional<QDateTime> _cacheTime;
    bool _isLoading = false;

private:
    HttpUtils &m_client;
    std::optional<QString> m_userId;
    // Counts the changes of the signed-in user, so a reply for the previous one is not cached.
    quint64 m_userGeneration = 0;
    zf::Worker m_userWorker;
};
