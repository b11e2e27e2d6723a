/*
 * Turns a word book's category text into an icon name through an ordered list of keyword rules,
 * and shortens titles for the drawn cover. getBookIcon prepares the text once, then walks the
 * rules until matches accepts one. VocabularyBookIcons hands calls from QML on to these functions
 * and takes the cover colour from VocabularyMapperUtils.
 */
#include "vocabulary_book_icon_utils.h"

#include "modules/vocabulary/utils/vocabulary_mapper_utils.h"

#include <QList>
#include <QStringList>
#include <QTextBoundaryFinder>

namespace {

// A rule matches when the prepared text holds every key word (contains) or is the one key word
// (equals). The first rule that matches decides; the order settles the ties.
struct IconRule
{
    // A short word such as "it" needs equals: with contains it would also match inside "titles".
    enum Test { contains, equals } test;
    QStringList keywords;
    const char *icon;
};

// The list is built on the first call and shared afterwards. Its order carries meaning: "俄语词汇"
// holds the keywords of two rules and gets "language", because the rule for "俄语" stands before the
// one for "词汇". A new rule placed after a broader one may never be reached.
const QList<IconRule> &iconRules()
{
    using R = IconRule;
    // Latin keywords must be in lower case, since the text they are compared with has been
    // lower-cased.
    static const QList<IconRule> rules{
        {R::contains, {QStringLiteral("基础"), QStringLiteral("俄语")}, "school"},
        {R::contains, {QStringLiteral("初中")}, "school"},
        {R::contains, {QStringLiteral("高中")}, "school"},
        {R::contains, {QStringLiteral("商业")}, "business_center"},
        {R::contains, {QStringLiteral("外贸")}, "business_center"},
        {R::contains, {QStringLiteral("商务")}, "business_center"},
        {R::contains, {QStringLiteral("大学"), QStringLiteral("俄语")}, "school"},
        {R::contains, {QStringLiteral("用户"), QStringLiteral("分享")}, "share"},
        {R::equals, {QStringLiteral("其它")}, "book"},
        {R::equals, {QStringLiteral("other")}, "book"},
        {R::equals, {QStringLiteral("basicrussian")}, "school"},
        {R::equals, {QStringLiteral("business")}, "business_center"},
        {R::equals, {QStringLiteral("juniorhigh")}, "school"},
        {R::contains, {QStringLiteral("日常")}, "home"},
        {R::contains, {QStringLiteral("生活")}, "home"},
        {R::contains, {QStringLiteral("动物")}, "pets"},
        {R::contains, {QStringLiteral("植物")}, "eco"},
        {R::contains, {QStringLiteral("科技")}, "computer"},
        {R::contains, {QStringLiteral("计算机")}, "computer"},
        {R::equals, {QStringLiteral("it")}, "computer"},
        {R::contains, {QStringLiteral("电影")}, "movie"},
        {R::contains, {QStringLiteral("电视")}, "movie"},
        {R::contains, {QStringLiteral("影视")}, "movie"},
        {R::contains, {QStringLiteral("课堂")}, "class"},
        {R::contains, {QStringLiteral("上课")}, "class"},
        {R::contains, {QStringLiteral("教学")}, "class"},
        {R::contains, {QStringLiteral("形容词")}, "text_fields"},
        {R::contains, {QStringLiteral("描述")}, "text_fields"},
        {R::contains, {QStringLiteral("动词")}, "format_quote"},
        {R::contains, {QStringLiteral("代词")}, "format_quote"},
        {R::contains, {QStringLiteral("语法")}, "format_quote"},
        {R::contains, {QStringLiteral("特殊")}, "star"},
        {R::contains, {QStringLiteral("重点")}, "star"},
        {R::contains, {QStringLiteral("视听")}, "headphones"},
        {R::contains, {QStringLiteral("听说")}, "headphones"},
        {R::contains, {QStringLiteral("走遍俄罗斯")}, "menu_book"},
        {R::contains, {QStringLiteral("新视线")}, "menu_book"},
        {R::contains, {QStringLiteral("教材")}, "menu_book"},
        {R::contains, {QStringLiteral("俄语")}, "language"},
        {R::contains, {QStringLiteral("单词")}, "library_books"},
        {R::contains, {QStringLiteral("词汇")}, "library_books"},
        {R::contains, {QStringLiteral("教程")}, "menu_book"},
    };
    return rules;
}

// An equals rule reads its first keyword alone, so the keyword list must not be empty. A contains
// rule with an empty list would match every text and hide all rules after it.
bool matches(const IconRule &rule, const QString &text)
{
    if (rule.test == IconRule::equals)
        return text == rule.keywords.front();
    for (const QString &keyword : rule.keywords)
        if (!text.contains(keyword))
            return false;
    return true;
}

constexpr int kShortTitleLength = 4;

} // namespace

QString VocabularyBookIconUtils::getBookIcon(const std::optional<QString> &category)
{
    // An absent category becomes an empty text, which matches none of the rules and so ends at
    // "book".
    const QString text = category.value_or(QString()).toLower().trimmed();
    for (const IconRule &rule : iconRules())
        if (matches(rule, text))
            return QString::fromLatin1(rule.icon);
    return QStringLiteral("book");
}

QString VocabularyBookIconUtils::getShortTitle(const QString &title)
{
    if (title.isEmpty())
        return title;
    // Cutting at grapheme boundaries keeps a letter together with its combining accent, such as a
    // stressed Russian vowel, and keeps surrogate pairs whole. A plain left(4) could split either.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, title);
    int graphemes = 0;
    while (finder.toNextBoundary() >= 0) {
        ++graphemes;
        if (graphemes == kShortTitleLength) {
            // The position is an offset in UTF-16 units, as left() expects, and may be above 4.
            // "Русский" is cut at offset 4 to "Русс", while a title of exactly four graphemes ends
            // here and is returned whole.
            const qsizetype end = finder.position();
            return end < title.size() ? title.left(end) : title;
        }
    }
    return title;
}

QString VocabularyBookIcons::icon(const QVariant &category)
{
    if (!category.isValid() || category.isNull())
        return VocabularyBookIconUtils::getBookIcon(std::nullopt);
    // Other types go through QVariant's text conversion, so a number is matched by its digits; a
    // value with no text form gives an empty string and with it "book".
    return VocabularyBookIconUtils::getBookIcon(category.toString());
}

QColor VocabularyBookIcons::themeColor(const QString &category) { return VocabularyMapperUtils::mapThemeColor(category); }
