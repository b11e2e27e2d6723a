/*
 * Prepares what a page view draws over its text and resolves note links across the book. The
 * page's runs and its marks go into one list of maps told apart by their "kind" key, runs first,
 * so the looks of headings, references and images come after the colours. Following a reference is
 * a separate path that reads the marks and anchors of the chapters and shares no state with the
 * first.
 */
#include "epub_page_marks.h"

#include "modules/epub_reader/reader/epub_reader_log.h"

#include <QVariantMap>

#include <algorithm>

namespace epub_page_marks {

QVariantList viewOf(const QList<EpubTextSpan> &spans, const QList<EpubTextMark> &marks, const EpubPageStyle *style,
                    const EpubPagination *pagination, double width, const QHash<QString, QImage> &images)
{
    QVariantList out;
    for (const EpubTextSpan &span : spans) {
        QString kind;
        if (span.type == EpubHighlightRange::Type::note)
            kind = QStringLiteral("note");
        else if (span.type == EpubHighlightRange::Type::tts)
            kind = QStringLiteral("tts");
        out << QVariantMap{{QStringLiteral("start"), span.start},
                           {QStringLiteral("end"), span.end},
                           {QStringLiteral("kind"), kind},
                           {QStringLiteral("color"), span.noteColor}};
    }
    // The looks of the page's headings, note references and images, over the marks above.
    for (const EpubTextMark &mark : marks) {
        // Reading `style` for a heading and `pagination` for an image found in `images` happens
        // without a null check, so a caller passing such marks must pass these too; the null
        // defaults suit a call without marks.
        QVariantMap view{{QStringLiteral("start"), mark.start}, {QStringLiteral("end"), mark.end}};
        if (mark.kind == EpubTextMark::Kind::heading) {
            view.insert(QStringLiteral("kind"), QStringLiteral("heading"));
            view.insert(QStringLiteral("pixelSize"), style->headingFont(mark.level).pixelSize());
        } else if (mark.kind == EpubTextMark::Kind::noteReference) {
            view.insert(QStringLiteral("kind"), QStringLiteral("noteReference"));
        } else {
            // The lookup comes before the map is filled, so an image that is absent adds no entry
            // at all.
            const auto image = images.constFind(mark.target);
            if (image == images.constEnd())
                continue;
            const QSize box = pagination->imageBox(image->size(), width);
            view.insert(QStringLiteral("kind"), QStringLiteral("image"));
            view.insert(QStringLiteral("name"), QStringLiteral("epub-image:") + mark.target);
            view.insert(QStringLiteral("image"), *image);
            view.insert(QStringLiteral("width"), box.width());
            view.insert(QStringLiteral("height"), box.height());
        }
        out << view;
    }
    return out;
}

std::optional<Place> noteReferenceTarget(const QList<EpubChapterText> &chapters, int chapter, int at)
{
    if (chapter < 0 || chapter >= chapters.size())
        return std::nullopt;
    for (const EpubTextMark &mark : chapters.at(chapter).marks) {
        // The end is exclusive: a reference over [10, 13) answers to 10 and 12 but not to 13.
        if (mark.kind != EpubTextMark::Kind::noteReference || at < mark.start || at >= mark.end)
            continue;
        // The note may be in this chapter or in any other one.
        for (int c = 0; c < chapters.size(); ++c) {
            // The remainder wraps the search round: from chapter 3 of 5 the order is 3, 4, 0, 1,
            // 2.
            const int target = (chapter + c) % int(chapters.size());
            const auto found = chapters.at(target).anchors.constFind(mark.target);
            // An anchor may stand at the very end of the text, where no character follows. With
            // 100 units of text an anchor at 100 becomes 99, and in an empty chapter the place is
            // 0.
            if (found != chapters.at(target).anchors.constEnd())
                return Place{target, std::min(*found, std::max(0, int(chapters.at(target).text.size()) - 1))};
        }
        epub_reader_log::line(QStringLiteral("注释链接的目标不在书中: ") + mark.target);
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace epub_page_marks
