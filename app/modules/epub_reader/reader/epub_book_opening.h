#pragma once

#include "modules/epub_reader/models/epub_book_model.h"
#include "modules/epub_reader/reader/epub_chapter_text.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

// The reading of a book for the reader, on a worker, so that the page keeps drawing its loading:
// what the steps find, for the reader to take while it is open.
namespace epub_book_opening {

// The book's chapters, each chapter's plain text with its marks, and the book's images by archive
// path (decoded within the cover bounds).
struct Contents
{
    QList<EpubChapterModel> chapters;
    QList<EpubChapterText> texts;
    QHash<QString, QImage> images;
};

// The contents of the book file at `path`.
QCoro::Task<Contents> contentsOf(QString path);

// The metadata the book file at `path` holds, as changes to its record; nothing when it holds none.
QCoro::Task<std::optional<EpubBookChanges>> metadataOf(QString path);

// The log line of a book record whose metadata was refreshed.
QString metadataLine(const EpubBookModel &book);

} // namespace epub_book_opening
