#include "pronunciation_models.h"

QString ruleCategoryName(RuleCategory category)
{
    switch (category) {
    case RuleCategory::basic:
        return QStringLiteral("basic");
    case RuleCategory::advanced:
        return QStringLiteral("advanced");
    case RuleCategory::special:
        return QStringLiteral("special");
    }
    return {};
}

QString ruleCategoryText(RuleCategory category) { return QStringLiteral("RuleCategory.") + ruleCategoryName(category); }

std::optional<RuleCategory> ruleCategoryFromName(const QString &name)
{
    for (RuleCategory category : {RuleCategory::basic, RuleCategory::advanced, RuleCategory::special})
        if (ruleCategoryName(category) == name)
            return category;
    return std::nullopt;
}

QString ruleCategoryLabel(RuleCategory category)
{
    switch (category) {
    case RuleCategory::basic:
        return QStringLiteral("基础规则");
    case RuleCategory::advanced:
        return QStringLiteral("进阶规则");
    case RuleCategory::special:
        return QStringLiteral("特殊规则");
    }
    return {};
}

double PracticeProgress::accuracy() const
{
    const int answered = correctCount + wrongCount;
    return answered > 0 ? correctCount * 100.0 / answered : 0.0;
}

QString PracticeProgress::accuracyText() const { return QString::number(accuracy(), 'f', 1); }
