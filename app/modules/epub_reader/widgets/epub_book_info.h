#pragma once

#include "modules/epub_reader/models/epub_book_model.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

// What the book information sheet shows of one book; EpubBookInfoBottomSheet.qml lays it out.
namespace EpubBookInfoBottomSheet {

// "512 B", "1.5 KB", "1024.0 KB", "1.0 MB" (below 1024, below 1048576, from 1048576).
QString _formatFileSize(qint64 bytes);
// 2024-03-05 09:07, from the time's own fields.
QString _formatDateTime(const QDateTime &time);
// The Chinese name of a language code (exact, case-sensitive), else the code unchanged.
QString _formatLanguage(const QString &code);
// Tags removed, the six entities of the sheet replaced one pass each in turn, trimmed.
QString _cleanDescription(const QString &text);

// The sheet's view: title, author, hasAuthor, coverSource (a local file URL or empty),
// description (cleaned), hasDescription, subjects, quickTags [{icon, text}], rows [{label, value}].
QVariantMap view(const EpubBookModel &book);

} // namespace EpubBookInfoBottomSheet

// The help sheet's sections: [{icon, title, items: [{title, text}]}].
namespace EpubReaderHelpBottomSheet {
QVariantList sections();
}
