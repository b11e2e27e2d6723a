#pragma once

#include "modules/epub_reader/models/epub_book_model.h"
#include "modules/epub_reader/services/epub_store_entries.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class SpService;

// The list of imported books in the preference entry "epub_books_list" (one JSON object text
// per book), and the copies of imported files in the documents folder's "epub_books". Keeps
// nothing in memory: every operation reads the entry anew, and every write replaces the whole
// list; a stored record that does not decode is left out of what is read and written back
// unchanged (after the books) by every write, so it is never lost. Never throws: failures become
// the results below and a log line.
class EpubStorageService
{
public:
    static inline const QString storageKey = QStringLiteral("epub_books_list");
    static inline const QString tag = QStringLiteral("EpubStorageService");
    static inline const QString booksFolderName = QStringLiteral("epub_books");
    static inline const QString coversFolderName = QStringLiteral("epub_covers");

    // `sp` defaults to the container's preferences.
    explicit EpubStorageService(SpService *sp = nullptr);

    // Every book that decodes, latest read first (an entry that does not decode is left out).
    QCoro::Task<QList<EpubBookModel>> getAllBooks();
    // Replaces the record with the book's id in place, or appends the book.
    QCoro::Task<bool> saveBook(EpubBookModel book);
    QCoro::Task<std::optional<EpubBookModel>> getBookById(QString id);
    // Removes every record with the id (none is no error). The files stay; the shelf removes them.
    QCoro::Task<bool> deleteBook(QString id);
    // False without writing when the id is not stored.
    QCoro::Task<bool> updateReadingProgress(QString id, int chapterIndex, int position);
    // Copies the file into "epub_books" under its own name, or name_<ms>.ext when that is taken;
    // the copy's path, or nothing.
    QCoro::Task<std::optional<QString>> copyEpubFile(QString sourcePath);

    // The documents folder's "epub_books" and "epub_covers" (made when missing; empty when not).
    static QString booksFolder();
    static QString coversFolder();
    // True when `path` names an existing file whose canonical path lies inside one of the two
    // folders: the only files the shelf deletes.
    static bool isOwnFile(const QString &path);

private:
    QCoro::Task<bool> _saveAllBooks(QList<EpubBookModel> books);
    EpubStoredEntries<EpubBookModel> stored() const;
    QList<EpubBookModel> readAll() const;
    SpService *prefs() const;

    SpService *m_sp;
};
