/*
 * Turns mode indexes, category names and empty-page types into the icons, texts and button lists
 * the vocabulary widgets show, and holds the category filter's selection logic. The
 * VocabularyWidgetRules functions keep no state and compute from their arguments, apart from
 * tabTapped, which looks up the haptic service. VocabularyCategoryFilter stores the chosen
 * category and name; both of its selecting methods go through select(), which signals a changed
 * label and asks for the books again. Its label comes from selectedChipLabel, so the filter and
 * the rules agree on the wording.
 */
#include "vocabulary_widget_rules.h"

#include "base/controller/assign_if_changed.h"

#include "global/services/haptic_feedback_service.h"

#include "vocabulary_category_filter.h"
#include "modules/vocabulary/vocabulary_palette.h"

#include "models/vocabulary_data.h"

#include <QColor>

QString toString(EmptyStateType type)
{
    // noReview leaves the switch and shares the final return, so a value outside the enum also
    // reads as noReview.
    switch (type) {
    case EmptyStateType::completed:
        return QStringLiteral("EmptyStateType.completed");
    case EmptyStateType::noContent:
        return QStringLiteral("EmptyStateType.noContent");
    case EmptyStateType::noReview:
        break;
    }
    return QStringLiteral("EmptyStateType.noReview");
}

QStringList VocabularyWidgetRules::modeLabels()
{
    QStringList labels;
    for (const LearningMode mode : allLearningModes)
        labels << learningModeLabel(mode);
    return labels;
}

QString VocabularyWidgetRules::modeIcon(int modeIndex)
{
    // The cases are tab positions, so they have to follow the order in which modeLabels() lists
    // the modes; an index outside 0 to 3 gives an empty string.
    switch (modeIndex) {
    case 0:
        return QStringLiteral("menu_book");
    case 1:
        return QStringLiteral("style");
    case 2:
        return QStringLiteral("format_quote");
    case 3:
        return QStringLiteral("trending_up");
    default:
        return {};
    }
}

QString VocabularyWidgetRules::coverIcon(const QString &category)
{
    // Lower-casing lets "Business" match "business" and leaves the Chinese names as they are;
    // "business " with a trailing space matches nothing and gets menu_book.
    const QString name = category.toLower();
    if (name == QStringLiteral("商务") || name == QStringLiteral("business"))
        return QStringLiteral("business");
    if (name == QStringLiteral("基础俄语") || name == QStringLiteral("basicrussian") || name == QStringLiteral("初中")
        || name == QStringLiteral("juniorhigh"))
        return QStringLiteral("school");
    if (name == QStringLiteral("用户分享"))
        return QStringLiteral("people");
    return QStringLiteral("menu_book");
}

QStringList VocabularyWidgetRules::chipItems(const QStringList &categories)
{
    return QStringList{QStringLiteral("全部")} + categories;
}

QString VocabularyWidgetRules::selectedChipLabel(int selectedCategory, const QString &selectedName)
{
    const auto category = static_cast<VocabularyCategory>(selectedCategory);
    // Tested before the name, so a name passed along with the whole store is ignored.
    if (category == VocabularyCategory::all)
        return QStringLiteral("全部");
    if (!selectedName.isEmpty())
        return selectedName;
    return vocabularyCategoryLabel(category);
}

QVariantMap VocabularyWidgetRules::emptyStateDefaults(int type, bool isReviewMode)
{
    // isReviewMode changes just one word of the completed subtitle. An unknown type ends in the
    // noReview texts, whereas emptyStateActions gives it no buttons.
    switch (static_cast<EmptyStateType>(type)) {
    case EmptyStateType::completed:
        return {{QStringLiteral("title"), QStringLiteral("🎉 学习完成！")},
                {QStringLiteral("subtitle"), QStringLiteral("恭喜你完成了本次%1！\n\n继续保持，可以进行复习巩固记忆哦~")
                                                 .arg(isReviewMode ? QStringLiteral("复习") : QStringLiteral("学习"))},
                {QStringLiteral("icon"), QStringLiteral("flag_circle")},
                {QStringLiteral("color"), QVariant()}, // the primary colour
                {QStringLiteral("appBarTitle"), QStringLiteral("学习完成")}};
    case EmptyStateType::noContent:
        return {{QStringLiteral("title"), QStringLiteral("📚 暂无学习内容")},
                {QStringLiteral("subtitle"), QStringLiteral("当前词书暂时没有新的学习内容\n\n你可以学习其它词书，或者复习已学内容")},
                {QStringLiteral("icon"), QStringLiteral("menu_book")},
                {QStringLiteral("color"), VocabularyPalette::color(QStringLiteral("noContentEmpty"))},
                {QStringLiteral("appBarTitle"), QStringLiteral("暂无内容")}};
    case EmptyStateType::noReview:
        break;
    }
    return {{QStringLiteral("title"), QStringLiteral("✨ 暂无复习内容")},
            {QStringLiteral("subtitle"), QStringLiteral("目前没有需要复习的单词\n\n所有单词都记得很牢固，继续保持！")},
            {QStringLiteral("icon"), QStringLiteral("check_circle")},
            {QStringLiteral("color"), VocabularyPalette::color(QStringLiteral("noReviewEmpty"))},
            {QStringLiteral("appBarTitle"), QStringLiteral("暂无复习")}};
}

QStringList VocabularyWidgetRules::emptyStateActions(int type, bool hasAdjustTarget)
{
    QStringList actions;
    switch (static_cast<EmptyStateType>(type)) {
    case EmptyStateType::completed:
        actions << QStringLiteral("primary");
        if (hasAdjustTarget)
            actions << QStringLiteral("adjust");
        break;
    case EmptyStateType::noContent:
        actions << QStringLiteral("primary");
        if (hasAdjustTarget)
            actions << QStringLiteral("adjust");
        actions << QStringLiteral("return");
        break;
    case EmptyStateType::noReview:
        actions << QStringLiteral("return");
        break;
    }
    return actions;
}

void VocabularyCategoryFilter::setCategories(const QStringList &categories)
{
    assignIfChanged(this, m_categories, categories, &VocabularyCategoryFilter::categoriesChanged);
}

QString VocabularyCategoryFilter::selectedLabel() const
{
    return VocabularyWidgetRules::selectedChipLabel(m_selectedCategory, m_selectedName);
}

void VocabularyCategoryFilter::select(int category, const QString &name)
{
    // The label depends on both fields, so it is taken before either changes and compared after
    // both have: going from the whole store to a category named "旅行" turns "全部" into "旅行" and
    // signals the label once.
    const QString label = selectedLabel();
    assignIfChanged(this, m_selectedName, name, &VocabularyCategoryFilter::selectedCategoryNameChanged);
    assignIfChanged(this, m_selectedCategory, category, &VocabularyCategoryFilter::selectedCategoryChanged);
    if (selectedLabel() != label)
        emit selectedLabelChanged();
    // Sent on every call, so choosing the chip already selected asks for the books too.
    emit booksReloadRequested();
}

void VocabularyCategoryFilter::selectCategory() { select(static_cast<int>(VocabularyCategory::all), QString()); }

void VocabularyCategoryFilter::selectCategoryByName(const QString &name)
{
    // The name is not compared with "全部" here; chipMeansAll() is the test that tells a caller to
    // use selectCategory() instead.
    select(static_cast<int>(VocabularyCategory::other), name);
}

void VocabularyWidgetRules::tabTapped(bool alreadySelected)
{
    auto *haptics = zf::Container::instance().tryFind<HapticFeedbackService>();
    if (!haptics)
        return;
    if (alreadySelected)
        haptics->device().lightImpact();
    else
        haptics->device().selectionClick();
}
