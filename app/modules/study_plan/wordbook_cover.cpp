/*
 * Picks a word book's icon and colour from its category text and shortens its title for the cover.
 * The QML-facing functions first turn a QVariant into an optional category, then use the same
 * rules as the C++ callers.
 */
#include "wordbook_cover.h"

#include "modules/vocabulary/utils/vocabulary_mapper_utils.h"

#include <QTextBoundaryFinder>

namespace {

std::optional<QString> categoryFrom(const QVariant &value)
{
    // QML's undefined arrives as an invalid variant and null as a null one; both become "no
    // category".
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toString();
}

} // namespace

QString WordbookCover::categoryOf(const std::optional<QString> &category)
{
    return category ? *category : QStringLiteral("其它");
}

QString WordbookCover::icon(const std::optional<QString> &category)
{
    const QString text = categoryOf(category).toLower().trimmed();
    const auto has = [&text](const char16_t *word) { return text.contains(QString::fromUtf16(word)); };
    // The first matching rule wins, so the order matters. "大学俄语" gives "school", while "大学英语"
    // lacks the second word and falls through to "book".
    if ((has(u"基础") && has(u"俄语")) || has(u"初中") || has(u"高中") || (has(u"大学") && has(u"俄语")))
        return QStringLiteral("school");
    if (has(u"商业") || has(u"外贸") || has(u"商务"))
        return QStringLiteral("business_center");
    if (has(u"用户") && has(u"分享"))
        return QStringLiteral("share");
    // The English names must match as a whole: "BasicRussian" gives "school", but "business
    // english" gives "book".
    if (text == QLatin1String("basicrussian") || text == QLatin1String("juniorhigh"))
        return QStringLiteral("school");
    if (text == QLatin1String("business"))
        return QStringLiteral("business_center");
    return QStringLiteral("book");
}

QColor WordbookCover::color(const std::optional<QString> &category)
{
    return VocabularyMapperUtils::mapThemeColor(categoryOf(category));
}

QString WordbookCover::shortTitle(const QString &name, int length)
{
    if (name.isEmpty())
        return name;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, name);
    int graphemes = 0;
    while (finder.toNextBoundary() >= 0) {
        // Counting graphemes keeps a combined character from being split. With length 6, a
        // seven-letter name stops at position 6 and gets "...", while a six-letter one ends there
        // and is returned whole. A length of 0 or less never matches, so the name stays uncut.
        if (++graphemes == length) {
            const qsizetype end = finder.position();
            return end < name.size() ? name.left(end) + QStringLiteral("...") : name;
        }
    }
    return name;
}

QString WordbookCovers::icon(const QVariant &category) { return WordbookCover::icon(categoryFrom(category)); }

QColor WordbookCovers::color(const QVariant &category) { return WordbookCover::color(categoryFrom(category)); }
