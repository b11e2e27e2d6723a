/*
 * Turns a book record into the map of values its card shows. The title picks a base colour from a
 * fixed palette, from which the darker and the middle tones are derived, while the chapter numbers
 * give the progress as a fraction and as text. The functions keep no state apart from the lists of
 * names and colours, which are built on first use.
 */
#include "epub_book_card.h"

#include "modules/epub_reader/reader/epub_reader_look.h"

#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace EpubBookCard {

namespace {

bool isWebAddress(const QString &path)
{
    return path.startsWith(QStringLiteral("http://")) || path.startsWith(QStringLiteral("https://"));
}

QColor mix(const QColor &a, const QColor &b, double t)
{
    QColor mixed = a;
    mixed.setRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                  float(a.blueF() + (b.blueF() - a.blueF()) * t));
    return mixed;
}

} // namespace

const QStringList &colorNames()
{
    // The order and the number of names decide which colour a title gets, so any change here
    // recolours existing books.
    static const QStringList names{QStringLiteral("bookGreen"), QStringLiteral("bookBlue"), QStringLiteral("bookRed"), QStringLiteral("bookSky"), QStringLiteral("bookAmber"), QStringLiteral("bookCyan"), QStringLiteral("bookOrange"), QStringLiteral("bookTeal"), QStringLiteral("bookViolet"), QStringLiteral("bookPink")};
    return names;
}

const QList<QColor> &palette()
{
    static const QList<QColor> colours = [] {
        QList<QColor> all;
        for (const QString &name : colorNames())
            all << EpubReaderLook::color(name);
        return all;
    }();
    return colours;
}

bool _hasCover(const EpubBookModel &book)
{
    if (!book.coverPath || book.coverPath->isEmpty())
        return false;
    // A web cover counts without a check that it can be loaded; a local one must exist as a file.
    if (isWebAddress(*book.coverPath))
        return true;
    return QFileInfo(*book.coverPath).isFile();
}

QColor _getBookColor(const QString &title)
{
    quint32 hash = 2166136261u;
    for (const char byte : title.toUtf8()) {
        // The cast matters where char is signed: bytes above 127 would otherwise extend their sign
        // into the upper bits and change the hash.
        hash ^= quint8(byte);
        hash *= 16777619u;
    }
    // The hash depends on the title's bytes alone, so equal titles share a colour. An empty title
    // keeps the starting value, whose remainder by 10 is 1, the second name.
    return palette().at(int(hash % quint32(palette().size())));
}

QColor darkened(const QColor &color)
{
    const QColor hsl = color.toHsl();
    // A lightness of 0.60 becomes 0.45, and anything below 0.15 ends at 0.
    const float lightness = std::clamp(hsl.lightnessF() - 0.15f, 0.0f, 1.0f);
    return QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), lightness).toRgb();
}

bool hasStarted(const EpubBookModel &book) { return book.currentChapterIndex > 0 || book.currentPosition > 0; }

double progressFraction(const EpubBookModel &book)
{
    if (book.totalChapters < 1)
        return 0;
    // The chapter index counts from 0, so index 4 of 10 gives 0.5, and index 0 already gives 0.1.
    // The clamp holds an index beyond the total at 1.
    return std::clamp(double(book.currentChapterIndex + 1) / book.totalChapters, 0.0, 1.0);
}

QString _getProgressText(const EpubBookModel &book)
{
    if (book.totalChapters > 0 && book.currentChapterIndex > 0) {
        const double percent = double(book.currentChapterIndex + 1) / book.totalChapters * 100;
        // Adding 0.5 before the floor rounds to the nearest whole: index 2 of 7 is 42.86 and shows
        // 43.
        return QStringLiteral("已读 %1%").arg(qint64(std::floor(percent + 0.5)));
    }
    // Without a total only the chapter's number can be shown, counted from 1.
    if (book.currentChapterIndex > 0)
        return QStringLiteral("第%1章").arg(book.currentChapterIndex + 1);
    return QStringLiteral("未读");
}

QVariantMap view(const EpubBookModel &book)
{
    const QColor colour = _getBookColor(book.title);
    const QColor dark = darkened(colour);
    const bool cover = _hasCover(book);
    QString source;
    if (cover)
        source = isWebAddress(*book.coverPath) ? *book.coverPath : QUrl::fromLocalFile(*book.coverPath).toString();
    return {
        {QStringLiteral("id"), book.id},
        {QStringLiteral("title"), book.title},
        {QStringLiteral("author"), book.author.value_or(QString())},
        {QStringLiteral("hasAuthor"), book.author && !book.author->isEmpty()},
        {QStringLiteral("hasCover"), cover},
        {QStringLiteral("coverSource"), source},
        {QStringLiteral("bookColor"), colour},
        {QStringLiteral("midColor"), mix(colour, dark, 0.3)},
        {QStringLiteral("darkColor"), dark},
        {QStringLiteral("started"), hasStarted(book)},
        {QStringLiteral("progress"), progressFraction(book)},
        {QStringLiteral("progressText"), _getProgressText(book)},
    };
}

} // namespace EpubBookCard
