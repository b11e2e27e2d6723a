// The forgetting-curve card: the six memory stages and the three rules in order, the colours
// that stay when dark mode recolours the texts, and the chips wrapping on a narrow screen.
#include "themed_view_test.h"

#include "ebbinghaus_algorithm_widget.h"
#include "harness.h"
#include "page_harness.h"
#include "screenshots.h"

#include "design/design_tokens.h"

#include <QColor>
#include <QSet>

#include <gtest/gtest.h>

namespace {

class ForgettingCurveTest : public ThemedViewTest
{
protected:
    QQuickItem *loadCurve(int width)
    {
        view = load(QByteArrayLiteral(R"(
Rectangle {
    color: Tokens.pageBackground
    EbbinghausAlgorithmWidget { x: 16; y: 16; width: parent.width - 32 }
}
)"), QSize(width, 760));
        EXPECT_NE(view, nullptr) << pages().errors().join(u'\n').toStdString();
        settle();
        return view;
    }
    void settle()
    {
        for (int i = 0; i < 4; ++i)
            zt::processEvents();
        pages().render();
    }
    void setDark(bool dark)
    {
        if (dark != theme->isDarkMode())
            theme->toggleTheme();
        settle();
    }
    QQuickItem *item(const QString &name) { return zt::findItem(pages().window().contentItem(), name); }
    QString textOf(const QString &name)
    {
        QQuickItem *found = item(name);
        return found ? found->property("text").toString() : QString();
    }
    QStringList texts() { return zt::shownTexts(pages().window().contentItem()); }
    QQuickItem *chip(int index) { return item(QStringLiteral("stageChip_%1").arg(index)); }
    QQuickItem *rule(int index) { return item(QStringLiteral("algorithmRule_%1").arg(index)); }
    QString chipText(int index) { return zt::findItem(chip(index), QStringLiteral("stageChipText"))->property("text").toString(); }
    QColor colorOf(QQuickItem *text) { return text->property("color").value<QColor>(); }

    QQuickItem *view = nullptr;
};

TEST_F(ForgettingCurveTest, SixStagesThenThreeRules)
{
    ASSERT_NE(loadCurve(420), nullptr);
    EXPECT_EQ(textOf(QStringLiteral("curveTitle")), QStringLiteral("艾宾浩斯记忆算法"));
    EXPECT_TRUE(texts().contains(QStringLiteral("基于德国心理学家艾宾浩斯的研究，采用科学的间隔重复算法来优化记忆效果：")));
    EXPECT_TRUE(texts().contains(QStringLiteral("记忆阶段：")));
    EXPECT_TRUE(texts().contains(QStringLiteral("算法规则：")));

    const QStringList chips{"1天: 短期记忆巩固", "2天: 初步长期记忆", "4天: 记忆强化阶段",
                            "7天: 稳定记忆形成", "15天: 深度记忆巩固", "30天: 长期记忆存储"};
    const QList<QColor> colours{QColor(0xFF4CAF50), QColor(0xFF8BC34A), QColor(0xFFFFC107),
                                QColor(0xFFFF9800), QColor(0xFFFF5722), QColor(0xFFE91E63)};
    for (int i = 0; i < 6; ++i) {
        ASSERT_NE(chip(i), nullptr) << i;
        EXPECT_EQ(chipText(i), chips.at(i));
        const QColor border = chip(i)->property("border").value<QObject *>()->property("color").value<QColor>();
        EXPECT_EQ(border.rgb(), colours.at(i).rgb()) << i;
        EXPECT_NEAR(border.alphaF(), 0.3, 0.01) << i;
        EXPECT_NEAR(chip(i)->property("color").value<QColor>().alphaF(), 0.1, 0.01) << i;
    }
    EXPECT_EQ(chip(6), nullptr);

    const QStringList titles{"答对题目", "答错题目", "科学间隔"};
    const QStringList descriptions{"自动进入下一个记忆阶段，延长复习间隔", "降级到上一个记忆阶段，缩短复习间隔",
                                   "根据遗忘曲线，在最佳时间点进行复习"};
    const QStringList icons{"trending_up", "trending_down", "schedule"};
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(rule(i), nullptr) << i;
        EXPECT_EQ(zt::findItem(rule(i), QStringLiteral("ruleTitle"))->property("text").toString(), titles.at(i));
        EXPECT_EQ(zt::findItem(rule(i), QStringLiteral("ruleDescription"))->property("text").toString(), descriptions.at(i));
        EXPECT_EQ(zt::findItem(rule(i), QStringLiteral("ruleIcon"))->property("name").toString(), icons.at(i));
        if (i > 0)
            EXPECT_GT(rule(i)->y(), rule(i - 1)->y());
    }
    EXPECT_EQ(rule(3), nullptr);
    // The interval rule wears the theme's primary colour.
    EXPECT_EQ(zt::findItem(rule(2), QStringLiteral("ruleIcon"))->property("color").value<QColor>(), DesignTokens::primary());
    EXPECT_EQ(zt::findItem(rule(0), QStringLiteral("ruleIcon"))->property("color").value<QColor>(), QColor(0xFF4CAF50));
    EXPECT_EQ(zt::findItem(rule(1), QStringLiteral("ruleIcon"))->property("color").value<QColor>(), QColor(0xFFF44336));
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("forgetting-curve.png"))));
}

// Dark mode: titles and chip texts turn white, descriptions a lighter grey; stage and rule
// colours stay.
TEST_F(ForgettingCurveTest, DarkModeRecoloursOnlyTheTexts)
{
    ASSERT_NE(loadCurve(420), nullptr);
    QQuickItem *title = item(QStringLiteral("curveTitle"));
    QQuickItem *description = zt::findItem(rule(0), QStringLiteral("ruleDescription"));
    const QColor lightTitle = colorOf(title);
    const QColor lightChipText = colorOf(zt::findItem(chip(0), QStringLiteral("stageChipText")));
    const QColor lightDescription = colorOf(description);
    const QColor border = chip(3)->property("border").value<QObject *>()->property("color").value<QColor>();
    const QColor ruleIcon = zt::findItem(rule(1), QStringLiteral("ruleIcon"))->property("color").value<QColor>();

    setDark(true);
    EXPECT_EQ(colorOf(title), QColor(Qt::white));
    EXPECT_NE(colorOf(title), lightTitle);
    EXPECT_EQ(colorOf(zt::findItem(chip(0), QStringLiteral("stageChipText"))), QColor(Qt::white));
    EXPECT_NE(lightChipText, QColor(Qt::white));
    EXPECT_GT(colorOf(description).lightness(), lightDescription.lightness());
    EXPECT_EQ(chip(3)->property("border").value<QObject *>()->property("color").value<QColor>(), border);
    EXPECT_EQ(zt::findItem(rule(1), QStringLiteral("ruleIcon"))->property("color").value<QColor>(), ruleIcon);
}

// A narrow card puts the chips on further lines, all inside the card's width.
TEST_F(ForgettingCurveTest, ChipsWrapOnANarrowScreen)
{
    ASSERT_NE(loadCurve(320), nullptr);
    QQuickItem *flow = item(QStringLiteral("stageChips"));
    ASSERT_NE(flow, nullptr);
    QSet<int> rows;
    for (int i = 0; i < 6; ++i) {
        rows.insert(int(chip(i)->y()));
        EXPECT_LE(chip(i)->x() + chip(i)->width(), flow->width() + 0.5) << i;
    }
    EXPECT_GE(rows.size(), 3);
    EXPECT_GT(flow->height(), 2 * chip(0)->height());
}

TEST(ForgettingCurveContent, StagesAndRulesInOrder)
{
    const auto &stages = EbbinghausAlgorithmContent::memoryStages();
    ASSERT_EQ(stages.size(), 6);
    QStringList days;
    for (const MemoryStage &stage : stages)
        days << stage.dayLabel;
    EXPECT_EQ(days, (QStringList{"1天", "2天", "4天", "7天", "15天", "30天"}));
    EXPECT_EQ(stages.first().chipText(), QStringLiteral("1天: 短期记忆巩固"));
    const auto &rules = EbbinghausAlgorithmContent::algorithmRules();
    ASSERT_EQ(rules.size(), 3);
    EXPECT_TRUE(rules.at(2).usesPrimary);
    EXPECT_FALSE(rules.at(0).usesPrimary);
}

} // namespace
