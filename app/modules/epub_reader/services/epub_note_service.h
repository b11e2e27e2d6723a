#pragma once

#include "modules/epub_reader/models/epub_note_model.h"
#include "modules/epub_reader/services/epub_store_entries.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

class SpService;

// All notes of all books under "epub_notes_list", one JSON text per note, in the order they were
// first saved. Keeps no state; never throws: reads give empty lists, writes false. An element that
// does not decode is logged and left out of what is read; every write puts it back unchanged
// (after the notes), so a record the app cannot read is never lost.
class EpubNoteService
{
public:
    static inline const QString storageKey = QStringLiteral("epub_notes_list");
    static inline const QString tag = QStringLiteral("EpubNoteService");

    explicit EpubNoteService(SpService *sp = nullptr) : m_sp(sp) {}

    QCoro::Task<QList<EpubNoteModel>> getAllNotes();
    // Oldest first.
    QCoro::Task<QList<EpubNoteModel>> getNotesByBookId(QString bookId);
    // By start position.
    QCoro::Task<QList<EpubNoteModel>> getNotesByChapter(QString bookId, int chapterIndex);
    // Replaces the note with the same id in place, or appends it.
    QCoro::Task<bool> saveNote(EpubNoteModel note);
    // True also when no note had the id.
    QCoro::Task<bool> deleteNote(QString noteId);
    QCoro::Task<bool> _saveAllNotes(QList<EpubNoteModel> notes);

    // The clock's milliseconds since the epoch as decimal digits; a call within the same
    // millisecond as the previous one takes the next number, so two ids are never equal.
    static QString generateNoteId();

private:
    EpubStoredEntries<EpubNoteModel> stored() const;
    QList<EpubNoteModel> readAll() const;
    SpService *prefs() const;
    SpService *m_sp;
};
