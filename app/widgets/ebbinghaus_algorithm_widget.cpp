/*
 * Holds the card's fixed texts and colours and hands them out in two forms. The typed lists are
 * built once, on first use, and shared by reference; stages() and rules() copy them into lists of
 * maps on every call, keeping their order. Colours come from the palette by name.
 */
#include "ebbinghaus_algorithm_widget.h"

#include "widgets_palette.h"

#include <QVariantMap>

namespace {
// Without `dark` this gives the light colour, which is what both static lists below store.
QColor pick(const char *name, bool dark = false) { return WidgetsPalette::color(QLatin1String(name), dark); }
} // namespace

const QList<MemoryStage> &EbbinghausAlgorithmContent::memoryStages()
{
    // The colours are looked up while the list is built, so they stay as they were at the first
    // call and don't follow a switch to dark mode.
    static const QList<MemoryStage> stages{
        {QStringLiteral("1天"), QStringLiteral("短期记忆巩固"), pick("stage1Day")},
        {QStringLiteral("2天"), QStringLiteral("初步长期记忆"), pick("stage2Days")},
        {QStringLiteral("4天"), QStringLiteral("记忆强化阶段"), pick("stage4Days")},
        {QStringLiteral("7天"), QStringLiteral("稳定记忆形成"), pick("stage7Days")},
        {QStringLiteral("15天"), QStringLiteral("深度记忆巩固"), pick("stage15Days")},
        {QStringLiteral("30天"), QStringLiteral("长期记忆存储"), pick("stage30Days")},
    };
    return stages;
}

const QList<AlgorithmRule> &EbbinghausAlgorithmContent::algorithmRules()
{
    // The third rule carries an invalid QColor with `usesPrimary` true, so test that flag before
    // using `color`.
    static const QList<AlgorithmRule> rules{
        {QStringLiteral("trending_up"), pick("ruleCorrect"), false, QStringLiteral("答对题目"),
         QStringLiteral("自动进入下一个记忆阶段，延长复习间隔")},
        {QStringLiteral("trending_down"), pick("ruleWrong"), false, QStringLiteral("答错题目"),
         QStringLiteral("降级到上一个记忆阶段，缩短复习间隔")},
        {QStringLiteral("schedule"), QColor(), true, QStringLiteral("科学间隔"), QStringLiteral("根据遗忘曲线，在最佳时间点进行复习")},
    };
    return rules;
}

QVariantList EbbinghausAlgorithmContent::stages()
{
    QVariantList list;
    for (const MemoryStage &stage : memoryStages())
        list << QVariantMap{{QStringLiteral("dayLabel"), stage.dayLabel},
                            {QStringLiteral("description"), stage.description},
                            {QStringLiteral("color"), stage.color},
                            {QStringLiteral("chipText"), stage.chipText()}};
    return list;
}

QVariantList EbbinghausAlgorithmContent::rules()
{
    QVariantList list;
    for (const AlgorithmRule &rule : algorithmRules())
        list << QVariantMap{{QStringLiteral("icon"), rule.icon},
                            {QStringLiteral("color"), rule.color},
                            {QStringLiteral("usesPrimary"), rule.usesPrimary},
                            {QStringLiteral("title"), rule.title},
                            {QStringLiteral("description"), rule.description}};
    return list;
}

// Unlike the list colours, this is looked up on each call, so the result follows `isDark`.
QColor EbbinghausAlgorithmContent::titleColor(bool isDark) { return pick("curveTitle", isDark); }

QColor EbbinghausAlgorithmContent::descriptionColor(bool isDark) { return pick("curveDescription", isDark); }
