/*
 * Gives article categories and difficulties their names, labels and colours, and puts an article's
 * age into words. The texts come from two tables that entry() indexes directly with the enum
 * value, without a bounds check. An index from stored data therefore has to be brought into range
 * first, as articleCategoryAt does for categories.
 */
#include "article.h"

#include "design/palette.h"

#include "clock.h"

#include <array>

namespace {

struct CategoryEntry
{
    const char *name;
    const char *label;
};
// A row's position is its enum value: story is 2 and finds the third row. A new category needs its
// enumerator and its row at the same position.
constexpr std::array<CategoryEntry, 5> kCategories{{
    {"all", "全部"},
    {"news", "新闻"},
    {"story", "故事"},
    {"culture", "文化"},
    {"life", "生活"},
}};

struct DifficultyEntry
{
    const char *name;
    const char *label;
    // The badge's colour in the module's palette.
    const char *color;
};
constexpr std::array<DifficultyEntry, 4> kDifficulties{{
    {"all", "全部", "difficultyAll"},
    {"beginner", "初级", "difficultyBeginner"},
    {"intermediate", "中级", "difficultyIntermediate"},
    {"advanced", "高级", "difficultyAdvanced"},
}};

const CategoryEntry &entry(ArticleCategory category) { return kCategories[std::size_t(category)]; }
const DifficultyEntry &entry(ArticleDifficulty difficulty) { return kDifficulties[std::size_t(difficulty)]; }

constexpr qint64 kDayMs = 24LL * 60 * 60 * 1000;

} // namespace

QString articleCategoryName(ArticleCategory category) { return QString::fromUtf8(entry(category).name); }

std::optional<QString> articleCategoryWireText(ArticleCategory category)
{
    if (category == ArticleCategory::all)
        return std::nullopt;
    return articleCategoryName(category);
}

QString articleCategoryLabel(ArticleCategory category) { return QString::fromUtf8(entry(category).label); }

QString articleDifficultyName(ArticleDifficulty difficulty) { return QString::fromUtf8(entry(difficulty).name); }

QString articleDifficultyLabel(ArticleDifficulty difficulty) { return QString::fromUtf8(entry(difficulty).label); }

QColor articleDifficultyColor(ArticleDifficulty difficulty)
{
    // Looked up on the first call only; later calls reuse the reference. The color names in
    // kDifficulties are the keys asked of it.
    static const Palette &palette = Palette::shared(QStringLiteral(":/reading/palette.json"));
    return palette.color(QLatin1String(entry(difficulty).color));
}

const QStringList &articleDifficultyColorNames()
{
    static const QStringList names = [] {
        QStringList all;
        for (const DifficultyEntry &difficulty : kDifficulties)
            all << QLatin1String(difficulty.color);
        return all;
    }();
    return names;
}

ArticleCategory articleCategoryAt(int index)
{
    if (index < 0 || index >= int(kCategories.size()))
        return ArticleCategory::all;
    return ArticleCategory(index);
}

QString Article::timeAgo() const { return timeAgo(m.publishDate, zf::Clock::instance().now()); }

// A day is 24 elapsed hours, not a calendar day: published at 23:00 and seen at 08:00 the next
// morning still reads as today. An invalid date also reads as today, because msecsTo then returns
// 0.
QString Article::timeAgo(const QDateTime &publishDate, const QDateTime &now)
{
    // Whole days, truncated toward zero. A date in the future (a server clock ahead of ours)
    // reads as today rather than as a negative number of days.
    const qint64 days = std::max<qint64>(0, publishDate.msecsTo(now) / kDayMs);
    if (days == 0)
        return QStringLiteral("今天");
    if (days == 1)
        return QStringLiteral("昨天");
    // Units are cut down, not rounded: 6 days stay days, 7 to 13 give one week, 29 gives four
    // weeks, 30 gives one month and 400 gives 13 months, as there is no unit for years.
    if (days < 7)
        return QString::number(days) + QStringLiteral("天前");
    if (days < 30)
        return QString::number(days / 7) + QStringLiteral("周前");
    return QString::number(days / 30) + QStringLiteral("个月前");
}
