/*
 * Turns a stored resource into the values that the card and the detail page display. One table of
 * category rows supplies names, icons and palette colour names; the card and info functions look a
 * row up in it and differ in which matches they accept and what they fall back to. cardView and
 * detailView call these functions, then derive every gradient value from one base colour and its
 * darkened shade. The table, the name list and the palette reference are function statics, set up
 * on first use.
 */
#include "book_resource_look.h"

#include "base/bean/bean_json.h"
#include "design/design_tokens.h"
#include "design/palette.h"

#include <QTimeZone>

#include <algorithm>
#include <array>
#include <cmath>

namespace BookResourceLook {

namespace {

// The icon-font ligatures of the icons named by the tables.
const QString graduationCap = QStringLiteral("school");
const QString openBook = QStringLiteral("menu_book");
const QString storyBook = QStringLiteral("auto_stories");
const QString closedBook = QStringLiteral("book");
const QString noteWithPen = QStringLiteral("edit_note");
const QString translation = QStringLiteral("translate");
const QString readerPage = QStringLiteral("chrome_reader_mode");
const QString stackedBooks = QStringLiteral("library_books");
const QString pdfDocument = QStringLiteral("picture_as_pdf");
const QString textDocument = QStringLiteral("description");
const QString plainFile = QStringLiteral("insert_drive_file");
const QString musicNote = QStringLiteral("music_note");
const QString video = QStringLiteral("movie");
const QString zippedFolder = QStringLiteral("folder_zip");

struct CategoryRow
{
    // Must be lower case, since row compares it with the lower-cased category; it is also the stem
    // of the palette names.
    const char *key;
    const char *chinese;
    const char *cardName;
    const char *infoName; // null: as stored
    QString cardIcon;
    QString infoIcon;
    // The information's colour is the accent rather than the palette's "<key>Info".
    bool infoIsAccent;
    // When false, the Chinese name does not lead to this row's icons or information colour, though
    // the key still does.
    bool chineseSelectsIcons;
};

// Row order counts twice: row returns the first match, and colorNames lists the names in this
// order.
const std::array<CategoryRow, 11> &categoryRows()
{
    static const std::array<CategoryRow, 11> rows{{
        {"grammar", "语法", "语法", "语法", graduationCap, graduationCap, true, true},
        {"vocabulary", "词汇", "词汇", "词汇", openBook, openBook, false, true},
        {"literature", "文学", "文学", "文学", storyBook, storyBook, false, true},
        {"textbook", "教材", "教材", "教材", closedBook, closedBook, false, true},
        {"exercise", "练习", "练习", "练习", noteWithPen, noteWithPen, false, true},
        {"dictionary", "词典", "词典", "词典", translation, closedBook, true, true},
        {"reading", "阅读", "阅读", "阅读", readerPage, storyBook, false, true},
        {"listening", "听力", "听力", nullptr, stackedBooks, stackedBooks, false, false},
        {"speaking", "口语", "口语", nullptr, stackedBooks, stackedBooks, false, false},
        {"writing", "写作", "写作", nullptr, stackedBooks, stackedBooks, false, false},
        {"other", "其它", "其它", "其它", stackedBooks, stackedBooks, false, false},
    }};
    return rows;
}

// The row the key selects, or with `byChinese` also the one its Chinese name selects.
const CategoryRow *row(const QString &category, bool byChinese)
{
    // Only the key comparison ignores case; the Chinese name is compared with the text as stored.
    // Nothing is trimmed, so " grammar" with a leading space matches no row. The returned pointer
    // refers to the static table and stays valid.
    const QString lower = category.toLower();
    for (const CategoryRow &r : categoryRows()) {
        if (lower == QLatin1String(r.key))
            return &r;
        if (byChinese && category == QString::fromUtf8(r.chinese))
            return &r;
    }
    return nullptr;
}

// The names asked for here are the ones colorNames lists, so a new kind of name has to be added
// there as well.
QColor paletteColor(const QString &name)
{
    static const Palette &palette = Palette::shared(QStringLiteral(":/book_resources/palette.json"));
    return palette.color(name);
}

const CategoryRow *iconRow(const QString &category)
{
    // "listening" matches by key and keeps its row; "听力" matches by Chinese name and gives null.
    // Both end up with the same default icon, so the difference shows in infoCategoryColor:
    // listeningInfo for the first, unknownInfo for the second.
    const CategoryRow *found = row(category, true);
    // The Chinese names of the rows without icons of their own count as anything else.
    if (found && category.toLower() != QLatin1String(found->key) && !found->chineseSelectsIcons)
        return nullptr;
    return found;
}

} // namespace

const QStringList &colorNames()
{
    static const QStringList names = [] {
        QStringList all;
        for (const CategoryRow &r : categoryRows())
            all << QLatin1String(r.key) + QLatin1String("Card");
        // Accent rows never ask the palette for an "Info" colour, so they are left out: 11 card
        // names, 9 info names and the two for unknown categories make 22.
        for (const CategoryRow &r : categoryRows())
            if (!r.infoIsAccent)
                all << QLatin1String(r.key) + QLatin1String("Info");
        all << QStringLiteral("unknownCard") << QStringLiteral("unknownInfo");
        return all;
    }();
    return names;
}

QString cardCategoryName(const QString &category)
{
    // Matching the Chinese name is not needed here: an unmatched text is returned as stored, so
    // "语法" already comes back as itself.
    const CategoryRow *r = row(category, false);
    return r ? QString::fromUtf8(r->cardName) : category;
}

QString cardCategoryIcon(const QString &category)
{
    const CategoryRow *r = iconRow(category);
    return r ? r->cardIcon : stackedBooks;
}

QColor cardCategoryColor(const QString &category)
{
    // Uses row rather than iconRow, so a Chinese name always finds its card colour: "听力" gives
    // listeningCard here, but the unknown colour in infoCategoryColor.
    const CategoryRow *r = row(category, true);
    return paletteColor(r ? QLatin1String(r->key) + QLatin1String("Card") : QStringLiteral("unknownCard"));
}

QString infoCategoryName(const QString &category)
{
    const CategoryRow *r = row(category, false);
    // A null infoName falls back to the stored text, so "listening" appears as "听力" on the card
    // but as "listening" on the detail page.
    return r && r->infoName ? QString::fromUtf8(r->infoName) : category;
}

QString infoCategoryIcon(const QString &category)
{
    const CategoryRow *r = iconRow(category);
    return r ? r->infoIcon : stackedBooks;
}

QColor infoCategoryColor(const QString &category)
{
    const CategoryRow *r = iconRow(category);
    if (!r)
        return paletteColor(QStringLiteral("unknownInfo"));
    // The accent comes from the design tokens, not the palette file; among the rows this concerns
    // grammar and dictionary.
    return r->infoIsAccent ? DesignTokens::primary() : paletteColor(QLatin1String(r->key) + QLatin1String("Info"));
}

QString cardFileTypeIcon(const QString &fileType)
{
    // The whole text is compared, so ".pdf" with its dot or a MIME type gets the closed book.
    const QString t = fileType.toLower();
    if (t == QLatin1String("pdf"))
        return pdfDocument;
    if (t == QLatin1String("doc") || t == QLatin1String("docx"))
        return textDocument;
    if (t == QLatin1String("epub") || t == QLatin1String("mobi"))
        return openBook;
    if (t == QLatin1String("mp3") || t == QLatin1String("wav"))
        return musicNote;
    if (t == QLatin1String("mp4") || t == QLatin1String("avi"))
        return video;
    if (t == QLatin1String("zip") || t == QLatin1String("rar"))
        return zippedFolder;
    return closedBook;
}

// Knows fewer types than the card: "epub" gets a different icon here, and "mobi", audio, video and
// archives all get the plain file.
QString infoFileTypeIcon(const QString &fileType)
{
    const QString t = fileType.toLower();
    if (t == QLatin1String("pdf"))
        return pdfDocument;
    if (t == QLatin1String("doc") || t == QLatin1String("docx"))
        return textDocument;
    if (t == QLatin1String("epub"))
        return readerPage;
    return plainFile;
}

QString fileTypeText(const QString &fileType) { return fileType.toUpper(); }

QColor darkenColor(const QColor &color)
{
    float h = 0, s = 0, l = 0, a = 1;
    color.toHsl().getHslF(&h, &s, &l, &a);
    // Lightness 0.50 becomes 0.35, and 0.10 stops at 0 instead of reaching -0.05, which fromHslF
    // would reject as out of range. Hue, saturation and alpha are carried over.
    l = std::clamp(l - 0.15f, 0.0f, 1.0f);
    return QColor::fromHslF(h, s, l, a).toRgb();
}

QString formatDateTime(const QString &text)
{
    const std::optional<QDateTime> parsed = bean_json::parseIsoDate(text.trimmed());
    // Returns the text as it came, including any surrounding spaces that were trimmed for parsing
    // only.
    if (!parsed || !parsed->isValid())
        return text;
    // A time without a zone keeps its written date, as converting it would make the result depend
    // on the device's zone. With a zone, 23:30 at offset -02:00 is 01:30 in UTC, so the next day
    // is shown.
    const QDate date = parsed->timeSpec() == Qt::LocalTime ? parsed->date() : parsed->toUTC().date();
    return QStringLiteral("%1-%2-%3")
        .arg(date.year())
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

namespace {

// Blends each channel linearly: t = 0 gives a, t = 1 gives b. Keep t within 0 to 1 so the channels
// stay in range. setRgbF is called without an alpha, so the result is opaque whatever a's alpha
// was.
QColor mix(const QColor &a, const QColor &b, double t)
{
    QColor mixed = a;
    mixed.setRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                  float(a.blueF() + (b.blueF() - a.blueF()) * t));
    return mixed;
}

// The relative luminance of WCAG, 0 for black and 1 for white; channels are made linear before
// they are weighted.
double luminance(const QColor &colour)
{
    const auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

// The colour, or where white on it would not stand out (a bright green, amber, cyan or teal,
// lighter still under the card's gloss and pattern) a deeper shade of it that white reads on.
QColor deepEnoughForWhite(const QColor &colour)
{
    // The least contrast ratio with white. 1.05 / (L + 0.05) reaches 3.6 when the luminance L is
    // about 0.242, so darker colours pass through untouched.
    constexpr double least = 3.6;
    float h = 0, s = 0, l = 0, a = 1;
    colour.toHsl().getHslF(&h, &s, &l, &a);
    QColor deeper = colour;
    // Lowers the lightness by 0.01 a step and keeps hue and saturation, so the category stays
    // recognisable. The l > 0 test bounds the loop at about a hundred steps.
    while (1.05 / (luminance(deeper) + 0.05) < least && l > 0.0f) {
        l = std::max(0.0f, l - 0.01f);
        deeper = QColor::fromHslF(h, s, l, a).toRgb();
    }
    return deeper;
}

// The stops of a generated cover's diagonal gradient, evenly spaced as the surface lays them: the
// colour, its 30 % mix towards the darkened shade at 60 % of the way, then the darkened shade.
QVariantList gradientColors(const QColor &colour, const QColor &dark)
{
    const QColor middle = mix(colour, dark, 0.3);
    // Six even stops lie at 0, 20, 40, 60, 80 and 100 %, which puts `middle` at 60 %. The shares
    // of the dark shade are 0, 10, 20, 30, 65 and 100 %; the added stops lie on the straight
    // blends between the three main colours, so they do not alter the gradient.
    return {colour, mix(colour, middle, 1.0 / 3), mix(colour, middle, 2.0 / 3), middle, mix(middle, dark, 0.5), dark};
}

} // namespace

QVariantMap cardView(const BookResourceResponse &resource)
{
    // The card's white title and the category's name on its white pill read on it.
    const QColor colour = deepEnoughForWhite(cardCategoryColor(resource.category));
    // Taken from the deepened colour, not the palette's, so the gradient starts at a shade white
    // reads on and only gets darker.
    const QColor dark = darkenColor(colour);
    return {
        {QStringLiteral("objectId"), resource.objectId},
        {QStringLiteral("title"), resource.title},
        {QStringLiteral("uploaderName"), resource.uploaderName},
        {QStringLiteral("categoryName"), cardCategoryName(resource.category)},
        {QStringLiteral("categoryIcon"), cardCategoryIcon(resource.category)},
        {QStringLiteral("categoryColor"), colour},
        {QStringLiteral("gradientMiddle"), mix(colour, dark, 0.3)},
        {QStringLiteral("gradientEnd"), dark},
        {QStringLiteral("gradientColors"), gradientColors(colour, dark)},
        {QStringLiteral("fileTypeIcon"), cardFileTypeIcon(resource.fileType)},
        {QStringLiteral("fileType"), fileTypeText(resource.fileType)},
    };
}

QVariantMap detailView(const BookResourceResponse &resource)
{
    // Used as it is, without the deepening cardView applies, so one category can have different
    // colours in the two views.
    const QColor colour = infoCategoryColor(resource.category);
    // The generated cover is drawn in the information's colour, as the category chip beside it.
    const QColor cover = colour;
    const QColor coverDark = darkenColor(cover);
    // An absent cover becomes an empty string, so the view always receives a text under this key.
    const QString coverUrl = resource.coverUrl.value_or(QString());
    return {
        {QStringLiteral("objectId"), resource.objectId},
        {QStringLiteral("title"), resource.title},
        {QStringLiteral("description"), resource.description},
        {QStringLiteral("uploaderName"), resource.uploaderName},
        {QStringLiteral("coverUrl"), coverUrl},
        {QStringLiteral("categoryName"), infoCategoryName(resource.category)},
        {QStringLiteral("categoryIcon"), infoCategoryIcon(resource.category)},
        {QStringLiteral("categoryColor"), colour},
        {QStringLiteral("coverColor"), cover},
        {QStringLiteral("gradientMiddle"), mix(cover, coverDark, 0.3)},
        {QStringLiteral("gradientEnd"), coverDark},
        {QStringLiteral("gradientColors"), gradientColors(cover, coverDark)},
        {QStringLiteral("fileTypeIcon"), infoFileTypeIcon(resource.fileType)},
        {QStringLiteral("fileType"), fileTypeText(resource.fileType)},
        {QStringLiteral("createdAt"), formatDateTime(resource.createdAt)},
    };
}

} // namespace BookResourceLook
