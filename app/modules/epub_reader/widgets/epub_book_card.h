#pragma once

#include "modules/epub_reader/models/epub_book_model.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// What the bookshelf card of one book shows, decided here; EpubBookCard.qml only lays it out.
namespace EpubBookCard {

// The ten book colours, in palette order, and their names in the module's palette.
const QList<QColor> &palette();
const QStringList &colorNames();
// True for a web address ("http://", "https://"), else when the path names an existing file.
bool _hasCover(const EpubBookModel &book);
// The palette colour of the title (a hash stable across runs, so a title keeps its colour).
QColor _getBookColor(const QString &title);
// The colour with its HSL lightness lowered by 0.15 (kept within 0..1).
QColor darkened(const QColor &color);
// Chapter index or position above 0.
bool hasStarted(const EpubBookModel &book);
// 0 without chapters, else (chapter + 1) / chapters within 0..1.
double progressFraction(const EpubBookModel &book);
// "已读 n%", "第n章" or "未读".
QString _getProgressText(const EpubBookModel &book);

// The card's view of the book: title, author, hasAuthor, hasCover, coverSource (a URL text),
// bookColor, midColor, darkColor, started, progress, progressText.
QVariantMap view(const EpubBookModel &book);

} // namespace EpubBookCard
