/*
 * Holds the fixed texts and colours of six review stages and three rules, and offers each set both
 * as a typed list and as a list of variant maps. The maps are built from the typed lists on each
 * call, so a changed text needs an edit in one place, while a new field must also be added to the
 * map. Two helpers pick text colours for the dark or the light look.
 */
#include "ebbinghaus_algorithm_content.h"

#include <QVariantMap>

const QList<MemoryStage> &EbbinghausAlgorithmContent::memoryStages()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QList<MemoryStage> stages{
        {QStringLiteral("1天"), QStringLiteral("短期记忆巩固"), QColor(0xFF4CAF50)},
        {QStringLiteral("2天"), QStringLiteral("初步长期记忆"), QColor(0xFF8BC34A)},
        {QStringLiteral("4天"), QStringLiteral("记忆强化阶段"), QColor(0xFFFFC107)},
        {QStringLiteral("7天"), QStringLiteral("稳定记忆形成"), QColor(0xFFFF9800)},
        {QStringLiteral("15天"), QStringLiteral("深度记忆巩固"), QColor(0xFFFF5722)},
        {QStringLiteral("30天"), QStringLiteral("长期记忆存储"), QColor(0xFFE91E63)},
    };
    return stages;
}

const QList<AlgorithmRule> &EbbinghausAlgorithmContent::algorithmRules()
{
    // The clock rule has no colour of its own: its QColor() is invalid, and the true usesPrimary
    // flag sets it apart from the two rules with a fixed colour.
    static const QList<AlgorithmRule> rules{
        {QStringLiteral("trendingUp"), QColor(0xFF4CAF50), false, QStringLiteral("答对题目"),
         QStringLiteral("自动进入下一个记忆阶段，延长复习间隔")},
        {QStringLiteral("trendingDown"), QColor(0xFFF44336), false, QStringLiteral("答错题目"),
         QStringLiteral("降级到上一个记忆阶段，缩短复习间隔")},
        {QStringLiteral("clock"), QColor(), true, QStringLiteral("科学间隔"), QStringLiteral("根据遗忘曲线，在最佳时间点进行复习")},
    };
    return rules;
}

QVariantList EbbinghausAlgorithmContent::stages()
{
    QVariantList list;
    // chipText is worked out by the stage itself; the other entries are its plain fields.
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

QColor EbbinghausAlgorithmContent::titleColor(bool isDark) { return isDark ? QColor(Qt::white) : QColor(0xFF1A1A1A); }

QColor EbbinghausAlgorithmContent::descriptionColor(bool isDark) { return isDark ? QColor(0xFFBDBDBD) : QColor(0xFF757575); }
