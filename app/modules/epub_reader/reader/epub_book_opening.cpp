/*
 * Reads a book file on a worker in two independent tasks. One loads the chapters, turns each into
 * plain text and then reads the images those texts mention; the other parses the metadata and
 * offers it as changes for the book's record. Neither touches the record itself: the caller
 * applies the changes.
 */
#include "epub_book_opening.h"

#include "modules/epub_reader/services/epub_service.h"
#include "modules/epub_reader/services/epub_worker.h"

#include <QStringList>

namespace epub_book_opening {

QCoro::Task<Contents> contentsOf(QString path)
{
    // The path is captured by copy because the work runs on another thread. `texts` is filled in
    // chapter order, so texts[i] belongs to chapters[i].
    return epubInWorker<Contents>([path] {
        Contents loaded;
        const EpubService service;
        loaded.chapters = service.getChapters(path);
        QStringList images;
        for (const EpubChapterModel &chapter : std::as_const(loaded.chapters)) {
            loaded.texts << EpubChapterText::of(chapter);
            // An image used in several chapters is listed once, so the archive is asked for it
            // once, after all chapters are converted.
            for (const QString &image : loaded.texts.last().imagePaths())
                if (!images.contains(image))
                    images << image;
        }
        loaded.images = service.readImages(path, images);
        return loaded;
    });
}

QCoro::Task<std::optional<EpubBookChanges>> metadataOf(QString path)
{
    auto parsing = epubInWorker<std::optional<EpubBookModel>>([path] { return EpubService().parseEpubFile(path); });
    const std::optional<EpubBookModel> parsed = co_await std::move(parsing);
    if (!parsed || !parsed->hasMetadata())
        co_return std::nullopt;
    // Reading time and position stay unset, so copyWith keeps the user's progress. A text the file
    // lacks is also left unset and keeps its old value, but `subjects` is set even when empty and
    // then replaces the old list.
    EpubBookChanges changes;
    changes.description = parsed->description;
    changes.publisher = parsed->publisher;
    changes.language = parsed->language;
    changes.subjects = parsed->subjects;
    changes.publishDate = parsed->publishDate;
    changes.rights = parsed->rights;
    changes.contributor = parsed->contributor;
    changes.identifier = parsed->identifier;
    changes.source = parsed->source;
    co_return changes;
}

QString metadataLine(const EpubBookModel &book)
{
    // Reports only whether each value is present, not the value itself; a present but empty text
    // counts as present.
    return QStringLiteral("元数据已更新：简介 %1，出版社 %2，语言 %3")
        .arg(book.description ? QStringLiteral("有") : QStringLiteral("无"),
             book.publisher ? QStringLiteral("有") : QStringLiteral("无"),
             book.language ? QStringLiteral("有") : QStringLiteral("无"));
}

} // namespace epub_book_opening
