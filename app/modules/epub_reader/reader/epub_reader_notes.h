#pragma once

#include "modules/epub_reader/models/epub_note_model.h"

#include <QJSValue>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <functional>

class EpubNoteService;

// The reader's notes on a selection: the note editor (its request and its answer), a note saved
// for the current chapter, a note deleted after the learner confirmed it; the chapter's notes are
// loaded again after each.
class EpubReaderNotes : public QObject
{
    Q_OBJECT

public:
    // What the notes ask of the reader: the open book, its current chapter, the reload of the
    // chapter's notes and the end of the selection.
    struct Reader
    {
        std::function<QString()> openBookId;
        std::function<int()> chapterShown;
        std::function<QCoro::Task<void>()> reloadNotes;
        std::function<void()> endSelection;
    };

    EpubReaderNotes(EpubNoteService &service, Reader reader, QObject *parent = nullptr);

    QCoro::Task<void> createNote(QString text, int start, int end);
    // Completes with the editor's result: {"content", "colorValue"}, or empty when it was left.
    QCoro::Task<QVariantMap> showEditDialog(QString text);
    // The editor's answer (empty for cancel or dismissal; a blank content counts as cancel).
    void closeEditor(const QVariantMap &result);
    QCoro::Task<void> deleteNote(QString noteId);
    // Asks, then on "确认删除" runs `closed` (the sheet closes) and deletes.
    QCoro::Task<void> confirmDeleteNote(QString noteId, QJSValue closed);

    static QVariantMap noteView(const EpubNoteModel &note);

signals:
    void editorRequested(const QString &text);
    void editorClosed(const QVariantMap &result);

private:
    EpubNoteService &m_service;
    Reader m_reader;
    bool m_editorOpen = false;
};
