#pragma once

#include "modules/epub_reader/models/epub_book_model.h"

#include <QHash>
#include <QList>
#include <QString>

// A part of a chapter's plain text that is not drawn as body text: a heading (level 1 to 6), an
// image (one object replacement character standing alone as a paragraph; `target` is its archive
// path) or a reference to a note (`target` is the archive path and fragment it leads to, as
// "path#id"). Offsets are UTF-16 units of the plain text, [start, end).
struct EpubTextMark
{
    enum class Kind { heading, image, noteReference };
    Kind kind = Kind::heading;
    int start = 0;
    int end = 0;
    int level = 0;
    QString target;
    bool operator==(const EpubTextMark &) const = default;
};

// What the reader makes of a chapter's XHTML: the plain text the pages are cut from, the marks
// over it and where each element with an id begins ("path#id" to an offset). The document head,
// style sheets and scripts give nothing. Paragraphs are separated by one empty line; text
// paragraphs are indented by two ideographic spaces, headings and images are not. Every element
// that starts or ends a block (paragraphs, divisions, line breaks, headings, list items, tables'
// rows, sections, figures, ...) ends the paragraph before it. Runs of blanks become one space;
// the entities &nbsp; &lt; &gt; &amp; &quot; &apos; are decoded, others stay as written.
struct EpubChapterText
{
    QString text;
    QList<EpubTextMark> marks;
    QHash<QString, int> anchors;

    // `sources` say which content file each part of `html` came from (the paths that image
    // sources and links resolve against); without them links and images resolve against "".
    static EpubChapterText fromHtml(const QString &html, const QList<EpubChapterSource> &sources = {});
    static EpubChapterText of(const EpubChapterModel &chapter) { return fromHtml(chapter.content, chapter.sources); }

    // The marks that overlap [start, end), moved by -start and clamped to it.
    QList<EpubTextMark> marksIn(int start, int end) const;
    // The heading the text begins with (its lines joined by a space), else empty.
    QString leadingHeading() const;
    // The archive paths of the chapter's images, in order, each once.
    QStringList imagePaths() const;
};
