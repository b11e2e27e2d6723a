#pragma once

#include "modules/epub_reader/reader/epub_chapter_text.h"
#include "modules/epub_reader/reader/epub_page_text.h"
#include "modules/epub_reader/reader/epub_pagination.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QVariantList>

#include <optional>

// What a laid-out page shows over its text, for the page view, and where the note references in
// the book's text lead.
namespace epub_page_marks {

// The page's runs as {start, end, kind ("" / "note" / "tts"), colour}, followed, when `marks` are
// given, by the looks of its headings ({kind "heading", pixelSize}), note references and images
// ({kind "image", name, image, width, height}, boxed within `width` by `pagination`; an image the
// book does not hold is left out).
QVariantList viewOf(const QList<EpubTextSpan> &spans, const QList<EpubTextMark> &marks = {},
                    const EpubPageStyle *style = nullptr, const EpubPagination *pagination = nullptr,
                    double width = 0, const QHash<QString, QImage> &images = {});

// A place in the book's text: a chapter and an offset in it.
struct Place
{
    int chapterIndex = 0;
    int offset = 0;
};
// Where the note reference at offset `at` of chapter `chapter` leads: its target's place, looked
// for in that chapter first, then in the ones after it, round the book. Nothing when no reference
// lies there, or when its target is not in the book (which is logged).
std::optional<Place> noteReferenceTarget(const QList<EpubChapterText> &chapters, int chapter, int at);

} // namespace epub_page_marks
