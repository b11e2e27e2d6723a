#include "modules/vocabulary/utils/vocabulary_mapper_utils.h"

#include "modules/vocabulary/vocabulary_palette.h"

#include "utils/log_utils.h"

namespace {
const QString kTag = QStringLiteral("VocabularyMapperUtils");

QString mapperQuoted(const QString &text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// The one key-word table behind both the category and its cover colour; the first row whose key
// word the trimmed text holds decides.
struct CategoryRule
{
    QStringList keywords;
    VocabularyCategory category;
    // The cover colour's name in the module's palette.
    const char *color;
};

const QList<CategoryRule> &categoryRules()
{
    static const QList<CategoryRule> rules{
        {{QStringLiteral("基础俄")}, VocabularyCategory::basicRussian, "basicRussianCover"},
        {{QStringLiteral("商业")}, VocabularyCategory::business, "businessCover"},
        {{QStringLiteral("初中"), QStringLiteral("高中")}, VocabularyCategory::juniorHigh, "juniorHighCover"},
    };
    return rules;
}

const CategoryRule *matchCategory(const QString &trimmed)
{
    for (const CategoryRule &rule : categoryRules())
        for (const QString &keyword : rule.keywords)
            if (trimmed.contains(keyword))
                return &rule;
    return nullptr;
}
} // namespace

QString VocabularyMapperUtils::safeToString(const std::optional<QString> &text)
{
    return text ? text->trimmed() : QStringLiteral("其它");
}

VocabularyLevel VocabularyMapperUtils::mapLevel(const QVariant &value)
{
    const QString text = value.isValid() && !value.isNull() ? value.toString().toLower().trimmed() : QString();
    LogUtils::printLog(kTag, QStringLiteral("映射难度: ") + mapperQuoted(text));
    if (text == QLatin1String("medium") || text == QStringLiteral("中等") || text == QLatin1String("intermediate"))
        return VocabularyLevel::intermediate;
    if (text == QLatin1String("hard") || text == QStringLiteral("困难") || text == QLatin1String("advanced"))
        return VocabularyLevel::advanced;
    return VocabularyLevel::beginner;
}

VocabularyCategory VocabularyMapperUtils::mapCategory(const std::optional<QString> &text)
{
    const QString trimmed = text.value_or(QString()).trimmed();
    LogUtils::printLog(kTag, QStringLiteral("映射分类: ") + mapperQuoted(trimmed));
    const CategoryRule *rule = matchCategory(trimmed);
    return rule ? rule->category : VocabularyCategory::other;
}

QString VocabularyMapperUtils::normalizeReviewStatus(const std::optional<QString> &text)
{
    static const QStringList approved{QStringLiteral("1"),    QStringLiteral("approved"), QStringLiteral("pass"),
                                      QStringLiteral("passed"), QStringLiteral("true"),   QStringLiteral("通过"),
                                      QStringLiteral("已审核")};
    if (text && approved.contains(text->trimmed().toLower()))
        return QStringLiteral("approved");
    return QStringLiteral("pending");
}

bool VocabularyMapperUtils::isReviewed(const std::optional<QString> &text)
{
    return normalizeReviewStatus(text) == QLatin1String("approved");
}

QColor VocabularyMapperUtils::mapThemeColor(const QString &category)
{
    const QString trimmed = category.trimmed();
    LogUtils::printLog(kTag, QStringLiteral("映射主题颜色: ") + mapperQuoted(trimmed));
    const CategoryRule *rule = matchCategory(trimmed);
    return VocabularyPalette::color(QLatin1String(rule ? rule->color : "otherCover"));
}
