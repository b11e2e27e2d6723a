/*
 * Checks the me tab's cards at two levels. Plain tests call the card states' functions directly,
 * with tables of inputs on both sides of each limit, and watch which property signals a setter
 * emits. View tests load a QML snippet through the feature-test harness, render it, and then look
 * items up by object name to read their text, size, colour and reaction to taps. The last test
 * compares two drawings pixel by pixel in one frame. Where a test keeps one state object or
 * reloads a snippet, its steps build on each other and their order matters.
 */
#include <gtest/gtest.h>

#include "feature_test.h"
#include "screenshots.h"

#include "global/services/theme_service.h"

#include "modules/mine/widgets/mine_cards.h"

#include <QColor>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QQuickItem>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Written as 0xAARRGGBB, the same form rgba() returns, so the tables below can compare plain
// numbers. It is also the value a fresh card reports as its primary colour, which the style test
// checks.
const QColor primary = QColor::fromRgba(0xFF6366F1);

// Gold, silver and bronze for the podium; the primary colour up to 10 (0 and below too); blue
// from 11 to 50; orange above.
TEST(LearningStatisticsCardTest, RankColours)
{
    struct Case
    {
        int rank;
        quint32 color;
    };
    // The pairs 3 and 4, 10 and 11, and 50 and 51 pin each limit from both sides, so a comparison
    // moved by one fails here. 0 and -2 make sure that a rank below the podium's range does not
    // end up in a medal colour.
    for (const Case &c : {Case{1, 0xFFFFD700}, Case{2, 0xFFC0C0C0}, Case{3, 0xFFCD7F32}, Case{4, 0xFF6366F1}, Case{10, 0xFF6366F1},
                          Case{0, 0xFF6366F1}, Case{-2, 0xFF6366F1}, Case{11, 0xFF2196F3}, Case{50, 0xFF2196F3},
                          Case{51, 0xFFFF9800}, Case{12345, 0xFFFF9800}})
        EXPECT_EQ(LearningStatisticsCardState::_getRankColor(c.rank, primary).rgba(), c.color) << c.rank;
    // With the usual primary, a hard-coded indigo would pass the table as well. Passing red for
    // rank 7 shows that the argument is what comes back.
    EXPECT_EQ(LearningStatisticsCardState::_getRankColor(7, QColor(Qt::red)), QColor(Qt::red)) << "follows the theme";
}

// Up: green and the digits; down: red and the magnitude; no change record or 0: nothing.
TEST(LearningStatisticsCardTest, RankChangeIndicator)
{
    // A positive change means the rank got better. The text carries only the magnitude, so -3
    // below gives "3" and the direction is left to the up flag and the colour.
    const RankChangeIndicator up = LearningStatisticsCardState::_buildRankChangeIndicator(RankChange{5});
    EXPECT_TRUE(up.shown);
    EXPECT_TRUE(up.up);
    EXPECT_EQ(up.color, 0xFF4CAF50u);
    EXPECT_EQ(up.text, QStringLiteral("5"));
    const RankChangeIndicator down = LearningStatisticsCardState::_buildRankChangeIndicator(RankChange{-3});
    EXPECT_TRUE(down.shown);
    EXPECT_FALSE(down.up);
    EXPECT_EQ(down.color, 0xFFFF5252u);
    EXPECT_EQ(down.text, QStringLiteral("3"));
    EXPECT_FALSE(LearningStatisticsCardState::_buildRankChangeIndicator(RankChange{0}).shown);
    // An absent change and a change of 0 are different inputs with the same result. Only the shown
    // flag is checked for them, because the other fields have no visible use then.
    EXPECT_FALSE(LearningStatisticsCardState::_buildRankChangeIndicator(std::nullopt).shown);
}

// The properties of `object` whose notify signal `act` emits, in declaration order.
QStringList notifiedBy(QObject &object, const std::function<void()> &act)
{
    // Counting starts at propertyOffset(), so only the properties the object's own class declares
    // are watched and inherited ones such as objectName stay out of the result.
    const QMetaObject *meta = object.metaObject();
    // QSignalSpy is a QObject and can be neither copied nor moved, so the vector holds it through
    // a pointer. Each property gets its own spy, so two properties sharing one notify signal are
    // both named.
    std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> spies;
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (property.hasNotifySignal())
            spies.emplace_back(QString::fromLatin1(property.name()),
                               std::make_unique<QSignalSpy>(&object, property.notifySignal()));
    }
    // The spies must be in place before this call, since a spy records only what is emitted after
    // it was made.
    act();
    QStringList names;
    // A signal emitted several times still gives its name once; the result tells which properties
    // were announced, not how often.
    for (const auto &[name, spy] : spies)
        if (!spy->isEmpty())
            names << name;
    return names;
}

// Each setter tells what it changed and nothing else, and the figures' rows follow: the ranking
// flag adds the rank's figure; the badge beside the rank follows the rank change; a value given
// again tells nothing.
TEST(LearningStatisticsCardTest, EachChangeIsToldByTheSignalsOfWhatItChanges)
{
    // One card goes through all the cases, each starting from the state the step before left. "The
    // same rank" means something only after "a rank", so the steps can't be reordered or run
    // alone.
    LearningStatisticsCardState card;
    // Listed in the order the class declares them, because notifiedBy() reports in that order and
    // comparing string lists is sensitive to order.
    const QStringList indicator{QStringLiteral("indicatorShown"), QStringLiteral("indicatorUp"),
                                QStringLiteral("indicatorColor"), QStringLiteral("indicatorText")};
    // Only one of the figures is given, so the others are expected to read 0: the values go from
    // "0 0 0 4" to "3 0 0 4".
    const QVariantMap learned{{QStringLiteral("wordsLearned"), 3}};
    struct Case
    {
        const char *step;
        std::function<void()> act;
        QStringList told;
        // The figures after the step, joined by spaces, with the rank last when it has a row.
        const char *values;
    };
    // Rank 4 is stored at once but has no row until the ranking flag is set, which is when "0 0 0"
    // becomes "0 0 0 4". Rank 4 also takes the primary colour, so a new primary changes rankColor
    // too. An invalid QVariant stands for no rank change.
    const Case cases[] = {
        {"a rank", [&] { card.setRank(4); }, {QStringLiteral("rank"), QStringLiteral("rankColor")}, "0 0 0"},
        {"the same rank", [&] { card.setRank(4); }, {}, "0 0 0"},
        {"a ranking", [&] { card.setHasRanking(true); }, {QStringLiteral("hasRanking")}, "0 0 0 4"},
        {"a rank change", [&] { card.setRankChange(5); }, QStringList{QStringLiteral("rankChange")} + indicator, "0 0 0 4"},
        {"the same rank change", [&] { card.setRankChange(5); }, {}, "0 0 0 4"},
        {"no rank change", [&] { card.setRankChange(QVariant()); }, QStringList{QStringLiteral("rankChange")} + indicator,
         "0 0 0 4"},
        {"a primary colour", [&] { card.setPrimary(QColor(Qt::red)); }, {QStringLiteral("primary"), QStringLiteral("rankColor")},
         "0 0 0 4"},
        {"figures", [&] { card.setStatistics(learned); }, {QStringLiteral("statistics")}, "3 0 0 4"},
        {"the same figures", [&] { card.setStatistics(learned); }, {}, "3 0 0 4"},
    };
    // The figures' model, as the card's row of values reads it.
    const auto values = [&card] {
        QAbstractItemModel *model = card.figureRows();
        // The role is found by its name, so the test does not depend on the number the model gives
        // it.
        const int role = model->roleNames().key("value");
        QStringList shown;
        for (int row = 0; row < model->rowCount(); ++row)
            shown << model->data(model->index(row, 0), role).toString();
        return shown.join(u' ');
    };
    for (const Case &c : cases) {
        // This call runs the step, so it has to come before values() reads the model.
        EXPECT_EQ(notifiedBy(card, c.act), c.told) << c.step;
        EXPECT_EQ(values(), QLatin1String(c.values)) << c.step;
    }
    // The rank row already exists here, so this checks that a later rank reaches the model as
    // well. The primary is still red from the steps above, yet the second place stays silver.
    card.setRank(2);
    EXPECT_EQ(values(), QStringLiteral("3 0 0 2"));
    // Row 3 is the rank, after the three standing figures.
    EXPECT_EQ(card.figureRows()->data(card.figureRows()->index(3, 0), card.figureRows()->roleNames().key("color")).value<QColor>(),
              QColor::fromRgba(0xFFC0C0C0)) << "silver for the second";

    MessageNotificationButtonState bell;
    // Only the number of announced properties is compared, so giving the class another property
    // that follows the count changes this 5.
    EXPECT_EQ(notifiedBy(bell, [&] { bell.setUnreadCount(3); }).size(), 5) << "the count and the four that follow it";
    EXPECT_TRUE(notifiedBy(bell, [&] { bell.setUnreadCount(3); }).isEmpty());
}

// The cards' colours from the palette, light and dark, as the cards have always drawn them.
TEST(MineCardsStyleTest, CardColoursInBothLooks)
{
    struct Case
    {
        const char *name;
        // Takes true for the dark look and false for the light one.
        std::function<QColor(bool)> color;
        quint32 light;
        quint32 dark;
    };
    // Wraps a colour that has no light and dark variants in a function that ignores the flag, so
    // it fits the same table and is expected to be equal in both columns.
    const auto same = [](QColor c) { return [c](bool) { return c; }; };
    // The leading byte is the alpha and is compared too: 0xEB is 235 of 255, a slightly
    // translucent panel, and 0x14 is 20 of 255, a faint white line on dark. The check-in panel
    // takes a second flag, which the lambda holds at false to fit the one-argument form.
    const Case cases[] = {
        {"panel", &MineCardsStyle::panel, 0xEBFFFFFF, 0xEB1E2130},
        {"dialog panel", &MineCardsStyle::dialogPanel, 0xFFFFFFFF, 0xFF1E2130},
        {"dialog text", &MineCardsStyle::dialogText, 0xFF1F2330, 0xFFFFFFFF},
        {"skeleton base", &MineSkeletonWidgets::baseColor, 0xFFE6E8EC, 0xFF2A2D36},
        {"skeleton highlight", &MineSkeletonWidgets::highlightColor, 0xFFF6F7F9, 0xFF3A3E4A},
        {"skeleton panel", &MineSkeletonWidgets::panelColor, 0xFFFFFFFF, 0xFF1E2028},
        {"panel border", &MineCardsStyle::panelBorder, 0xFFEDEEF2, 0x14FFFFFF},
        {"label grey", &MineCardsStyle::labelGrey, 0xFF8A8F99, 0x99FFFFFF},
        {"divider", &MineCardsStyle::divider, 0xFFE6E8EC, 0x1FFFFFFF},
        {"tile title", &MineCardsStyle::tileTitle, 0xFF5F6470, 0xBFFFFFFF},
        {"check-in panel", [](bool dark) { return MineCardsStyle::checkInPanel(dark, false); }, 0xFFF4F5F7, 0x0FFFFFFF},
        {"dialog grey", &MineCardsStyle::dialogGrey, 0xFF757A85, 0xA6FFFFFF},
        {"theme border", &MineCardsStyle::themeBorder, 0xFFE0E0E0, 0x33FFFFFF},
        {"danger", same(MineCardsStyle::danger()), 0xFFF44336, 0xFFF44336},
        {"orange", same(MineCardsStyle::orange()), 0xFFFF9800, 0xFFFF9800},
        {"light orange", same(MineCardsStyle::lightOrange()), 0xFFFFB74D, 0xFFFFB74D},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.color(false).rgba(), c.light) << c.name;
        EXPECT_EQ(c.color(true).rgba(), c.dark) << c.name;
    }
    const QVariantList figures = LearningStatisticsCardState().figures();
    // An assertion that ends the test, because the loop below reads the positions 0 to 2. A fresh
    // state has no ranking and so no fourth figure.
    ASSERT_EQ(figures.size(), 3);
    const quint32 figureColours[] = {0xFF2196F3, 0xFF4CAF50, 0xFFFF5722};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(figures.at(i).toMap().value(QStringLiteral("color")).value<QColor>().rgba(), figureColours[i]) << i;
    EXPECT_EQ(LearningStatisticsCardState().primary().rgba(), 0xFF6366F1u);
}

// The badge's text, shape and tooltip by the unread count.
TEST(MessageNotificationButtonTest, BadgeAndTooltip)
{
    struct Case
    {
        int count;
        bool badge;
        const char *text;
        bool circle;
        const char *tooltip;
    };
    // One digit gives a circle and two or more a longer shape, so 9 and 10 stand on either side of
    // that limit; 99 and 100 do the same for the "99+" cap. The tooltip is not capped: 2500 shows
    // as "99+" but is spelled out in full there.
    for (const Case &c : {Case{0, false, "0", true, "站内信"}, Case{-4, false, "-4", false, "站内信"},
                          Case{1, true, "1", true, "您有1条未读消息"}, Case{9, true, "9", true, "您有9条未读消息"},
                          Case{10, true, "10", false, "您有10条未读消息"}, Case{99, true, "99", false, "您有99条未读消息"},
                          Case{100, true, "99+", false, "您有100条未读消息"}, Case{2500, true, "99+", false, "您有2500条未读消息"}}) {
        EXPECT_EQ(MessageNotificationButtonState::showsBadgeFor(c.count), c.badge) << c.count;
        // Without a badge its text and shape are not drawn, so the values in the rows for 0 and -4
        // are not compared.
        if (c.badge) {
            EXPECT_EQ(MessageNotificationButtonState::badgeTextFor(c.count), QString::fromUtf8(c.text)) << c.count;
            EXPECT_EQ(MessageNotificationButtonState::circularBadgeFor(c.count), c.circle) << c.count;
        }
        // Outside the condition, so that 0 and negative counts are held to the plain tooltip
        // without a number.
        EXPECT_EQ(MessageNotificationButtonState::tooltipFor(c.count), QString::fromUtf8(c.tooltip)) << c.count;
    }
}

// Rows of four in list order; the last row is padded with empty cells.
TEST(FeatureServicesGridTest, RowsOfFour)
{
    const auto services = [](int n) {
        QVariantList list;
        for (int i = 0; i < n; ++i)
            list.append(QVariantMap{{QStringLiteral("id"), QStringLiteral("s%1").arg(i)}});
        return list;
    };
    // Turns the rows into short strings, one for each row, with "-" for a null padding cell. Three
    // services therefore read "s0 s1 s2 -".
    const auto ids = [](const QVariantList &rows) {
        QStringList out;
        for (const QVariant &row : rows) {
            QStringList cells;
            for (const QVariant &cell : row.toList())
                cells << (cell.isNull() ? QStringLiteral("-") : cell.toMap().value(QStringLiteral("id")).toString());
            out << cells.join(u' ');
        }
        return out;
    };
    // No services give no rows at all, not one row of padding.
    EXPECT_TRUE(FeatureServicesGridState::_buildOptimizedGrid(services(0)).isEmpty());
    EXPECT_EQ(ids(FeatureServicesGridState::_buildOptimizedGrid(services(1))), QStringList{"s0 - - -"});
    EXPECT_EQ(ids(FeatureServicesGridState::_buildOptimizedGrid(services(3))), QStringList{"s0 s1 s2 -"});
    // An exact multiple of four must not add a row of empty cells. Nine services need three rows,
    // the last one with three cells of padding.
    EXPECT_EQ(ids(FeatureServicesGridState::_buildOptimizedGrid(services(4))), QStringList{"s0 s1 s2 s3"});
    EXPECT_EQ(ids(FeatureServicesGridState::_buildOptimizedGrid(services(9))),
              (QStringList{"s0 s1 s2 s3", "s4 s5 s6 s7", "s8 - - -"}));
}

// The grid laid out: a short last row keeps the columns above it, a lone entry takes the first
// quarter, a long title stops after two lines, and a tap hands over the entry's id.
class FeatureServicesGridViewTest : public zt::FeatureTest
{
protected:
    // Builds the entries s0 to s(count - 1) as QML source; the entry whose id equals longTitleOf
    // gets a title too long for its tile. The comma after the last entry is harmless, since a
    // JavaScript array literal ignores one trailing comma.
    QQuickItem *grid(int count, const QString &longTitleOf = {})
    {
        QByteArray list;
        for (int i = 0; i < count; ++i) {
            const QString title = QStringLiteral("s%1").arg(i) == longTitleOf ? QStringLiteral("很长很长很长很长很长很长很长很长很长很长的标题")
                                                                                : QStringLiteral("功能%1").arg(i);
            list += QStringLiteral("{id: 's%1', title: '%2', icon: 'settings', color: '#FF9800'},").arg(i).arg(title).toUtf8();
        }
        // The tapped property keeps the id of the latest tap, which lets the test read from
        // outside what the grid's signal delivered.
        QQuickItem *root = loadSnippet("import Zorkamo.Mine\nFeatureServicesGrid { width: 360; property string tapped: ''\n"
                                       "    onServiceTap: id => tapped = id\n    services: [" + list + "] }",
                                       QSize(380, 600));
        pages().render();
        return root;
    }
    // Gives the rectangle in scene coordinates, so tiles in different rows can be compared. A tile
    // that isn't found gives an empty rectangle at the origin, which the width check on s0 and the
    // strict y comparison in the test would catch.
    QRectF tile(const QString &id) const
    {
        QQuickItem *item = zt::findItem(harness->root(), QStringLiteral("featureTile_") + id);
        return item ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height())) : QRectF();
    }
};

TEST_F(FeatureServicesGridViewTest, ShortRowsKeepTheColumnsAndATapGivesTheId)
{
    // Ten entries make rows of 4, 4 and 2, hence three rows with s8 and s9 in the last.
    QQuickItem *root = grid(10);
    ASSERT_NE(root, nullptr) << pages().errors().join(u'\n').toStdString();
    EXPECT_EQ(root->property("rowCount").toInt(), 3);
    const double quarter = tile(QStringLiteral("s0")).width();
    // A quarter of the 360 wide grid is 90, so the limit leaves up to 20 for margins and gaps. The
    // width is kept to compare with the lone tile of the next grid.
    EXPECT_GT(quarter, 70);
    for (int column = 0; column < 2; ++column) {
        // The tile directly above is four entries earlier: s4 over s8 and s5 over s9.
        const QRectF above = tile(QStringLiteral("s%1").arg(column + 4));
        const QRectF last = tile(QStringLiteral("s%1").arg(column + 8));
        EXPECT_DOUBLE_EQ(last.x(), above.x()) << column;
        EXPECT_DOUBLE_EQ(last.width(), above.width()) << column;
        EXPECT_GT(last.y(), above.y()) << column;
    }
    ASSERT_TRUE(pages().tap(zt::findItem(root, QStringLiteral("featureTile_s9"))));
    EXPECT_EQ(root->property("tapped").toString(), QStringLiteral("s9"));
    // The name counts row and column from 0, so this is the last cell of the third row, two places
    // after s9. The tap must be delivered, yet the stored id must stay as it was.
    ASSERT_TRUE(pages().tap(zt::findItem(root, QStringLiteral("featureCell_empty_2_3"))));
    EXPECT_EQ(root->property("tapped").toString(), QStringLiteral("s9")) << "an empty cell reports nothing";

    root = grid(1, QStringLiteral("s0"));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->property("rowCount").toInt(), 1);
    const QRectF lone = tile(QStringLiteral("s0"));
    // The lone tile keeps the width it had in a full row instead of stretching over the free
    // space.
    EXPECT_DOUBLE_EQ(lone.width(), quarter);
    EXPECT_LT(lone.right(), root->mapToScene(QPointF(root->width() / 2, 0)).x()) << "the first quarter";
    QQuickItem *title = zt::findItem(zt::findItem(root, QStringLiteral("featureTile_s0")), QStringLiteral("featureTitle"));
    ASSERT_NE(title, nullptr);
    // Both checks are needed: two lines show that the title wraps, and the truncated flag shows
    // that the rest was cut and not simply short enough to fit.
    EXPECT_EQ(title->property("lineCount").toInt(), 2);
    EXPECT_TRUE(title->property("truncated").toBool());
    ASSERT_TRUE(pages().tap(zt::findItem(root, QStringLiteral("featureTile_s0"))));
    EXPECT_EQ(root->property("tapped").toString(), QStringLiteral("s0"));

    root = grid(0);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->property("rowCount").toInt(), 0);
    EXPECT_GT(root->height(), 0) << "the title row stays";
}

// The separator goes between neighbours only, never at the ends, so n entries become 2n - 1: three
// entries give five. Lists of none or one have no gap to fill and come back unchanged.
TEST(MineSkeletonWidgetsTest, IntersperseLeavesShortListsAlone)
{
    EXPECT_EQ(MineSkeletonWidgets::intersperse(QList<int>{}, 0), QList<int>{});
    EXPECT_EQ(MineSkeletonWidgets::intersperse(QList<int>{7}, 0), QList<int>{7});
    // The extra parentheses keep the commas inside the braces from being read as separators of the
    // macro's arguments.
    EXPECT_EQ(MineSkeletonWidgets::intersperse(QList<int>{1, 2, 3}, 0), (QList<int>{1, 0, 2, 0, 3}));
}

// The activity's own texts when it has them; otherwise the standing title, and the line for a
// participant or for everyone else.
TEST(CheckInPromotionCardTest, TitleAndDescription)
{
    ActivityStatus bare;
    EXPECT_EQ(CheckInPromotionCardState::titleOf(bare), QStringLiteral("365天学习挑战"));
    EXPECT_EQ(CheckInPromotionCardState::descriptionOf(bare), QStringLiteral("坚持打卡赢全额返现"));
    // Taking part changes only the fallback line here, as the status has no description of its
    // own.
    bare.hasParticipating = true;
    EXPECT_EQ(CheckInPromotionCardState::descriptionOf(bare), QStringLiteral("已坚持打卡，离返现又近了一步"));

    ActivityStatus own{.hasParticipating = true, .activityName = QStringLiteral("七日打卡挑战"), .description = QStringLiteral("每天学20个词")};
    EXPECT_EQ(CheckInPromotionCardState::titleOf(own), QStringLiteral("七日打卡挑战"));
    EXPECT_EQ(CheckInPromotionCardState::descriptionOf(own), QStringLiteral("每天学20个词"));
    // The same text is expected as for a participant: an own description wins whatever the
    // participation flag says.
    own.hasParticipating = false;
    EXPECT_EQ(CheckInPromotionCardState::descriptionOf(own), QStringLiteral("每天学20个词"));
    own.activityName = QStringLiteral("  ");
    EXPECT_EQ(CheckInPromotionCardState::titleOf(own), QStringLiteral("365天学习挑战")) << "a blank name is no name";

    // The card reads the status in the form the me tab holds it.
    CheckInPromotionCardState state;
    // The map leaves out the description, so the title comes from the activity while the line
    // falls back to the participant's standing text. Both sources can be mixed in one card.
    state.setActivityStatus({{QStringLiteral("showEntry"), true}, {QStringLiteral("hasParticipating"), true},
                             {QStringLiteral("activityName"), QStringLiteral("七日打卡挑战")}});
    EXPECT_EQ(state.title(), QStringLiteral("七日打卡挑战"));
    EXPECT_EQ(state.description(), QStringLiteral("已坚持打卡，离返现又近了一步"));
}

// The card laid out: three figures without a rank, four with one, the rank in its colour with
// the arrow; the day figure is the statistics service's, not the profile's.
class LearningStatisticsCardViewTest : public zt::FeatureTest
{
protected:
    QQuickItem *card(const QByteArray &properties)
    {
        QQuickItem *root = loadSnippet("import Zorkamo.Mine\nLearningStatisticsCard { width: 380; " + properties + " }", QSize(400, 300));
        pages().render();
        return root;
    }
    QString text(const char *name, const char *property = "text") const
    {
        QQuickItem *item = zt::findItem(harness->root(), QString::fromLatin1(name));
        return item ? item->property(property).toString() : QStringLiteral("<none>");
    }
    // False both for a hidden item and for one that was never created, so a negative check accepts
    // either way of leaving a part out.
    bool shown(const char *name) const
    {
        QQuickItem *item = zt::findItem(harness->root(), QString::fromLatin1(name));
        return item && zt::isShown(item);
    }
};

TEST_F(LearningStatisticsCardViewTest, FiguresRankAndIndicator)
{
    // The parentheses around the braces are needed: without them QML reads the binding as a block
    // of statements and not as an object.
    QQuickItem *root = card("statistics: ({wordsLearned: 74, wordsToReview: 5, consecutiveDays: 9})");
    ASSERT_NE(root, nullptr) << pages().errors().join(u'\n').toStdString();
    EXPECT_EQ(root->property("figureCount").toInt(), 3);
    EXPECT_EQ(text("figureValue_learned"), QStringLiteral("74"));
    EXPECT_EQ(text("figureValue_review"), QStringLiteral("5"));
    EXPECT_EQ(text("figureValue_days"), QStringLiteral("0")) << "nothing fetched yet: the profile's 9 is not used";
    EXPECT_FALSE(shown("figure_ranking"));

    // 51 is the first rank past the blue range, so the figure must be orange, and -3 must turn
    // into a downward arrow with "3".
    root = card("statistics: ({wordsLearned: 74}); hasRanking: true; rank: 51; rankChange: -3");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->property("figureCount").toInt(), 4);
    EXPECT_EQ(text("figureValue_ranking"), QStringLiteral("51"));
    QQuickItem *value = zt::findItem(root, QStringLiteral("figureValue_ranking"));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->property("color").value<QColor>().rgba(), 0xFFFF9800u);
    EXPECT_TRUE(shown("rankChangeIndicator"));
    EXPECT_EQ(text("rankChangeArrow", "name"), QStringLiteral("arrow_downward"));
    EXPECT_EQ(text("rankChangeText"), QStringLiteral("3"));
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("mine-statistics-card-rank-light.png"))));
    theme->toggleTheme();
    pages().render();
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("mine-statistics-card-rank-dark.png"))));
    // Toggling back restores the look the test started with, so the steps that follow don't run in
    // the dark one.
    theme->toggleTheme();

    root = card("hasRanking: true; rank: 3; rankChange: 0");
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(shown("rankChangeIndicator"));
    EXPECT_EQ(zt::findItem(root, QStringLiteral("figureValue_ranking"))->property("color").value<QColor>().rgba(), 0xFFCD7F32u);

    // A five-digit rank with its indicator still fits its quarter of a narrow card.
    root = loadSnippet("import Zorkamo.Mine\nLearningStatisticsCard { width: 240; hasRanking: true; rank: 98765; rankChange: 12345 }",
                       QSize(260, 300));
    ASSERT_NE(root, nullptr);
    pages().render();
    QQuickItem *figure = zt::findItem(root, QStringLiteral("figure_ranking"));
    // The parent of the number is the line that holds it together with the indicator, and this
    // line is what gets scaled as a whole.
    QQuickItem *line = zt::findItem(root, QStringLiteral("figureValue_ranking"))->parentItem();
    ASSERT_TRUE(figure && line);
    // In Qt Quick an item's scale leaves its width unchanged, so the drawn width is the product of
    // the two.
    EXPECT_LE(line->width() * line->scale(), figure->width());
    // Proves that the line really had to shrink; otherwise the check above could pass with content
    // that was small anyway.
    EXPECT_LT(line->scale(), 1.0);
}


// On the software renderer the profile card's sweep is a painted band: at every phase of its
// round it draws what the Shape it stands in for draws (the same gradient, corner and colour).
class LightSweepViewTest : public zt::FeatureTest
{
};

TEST_F(LightSweepViewTest, ThePaintedSweepDrawsWhatTheShapeDraws)
{
    // Both bands are 380 by 130 with corners of 20 and lie over the same opaque background, one at
    // y 10 and one at y 160. They are bound to the same phase, so one frame shows them in the same
    // state. The gradient runs from phase * 380 to (phase + 1) * 380: at -1 it spans -380 to 0 and
    // at 1 it spans 380 to 760, entering on the left and leaving on the right.
    QQuickItem *root = loadSnippet(R"(
import QtQuick
import QtQuick.Shapes
import Zorkamo.Mine
Item {
    id: box
    width: 400; height: 300
    property real phase: 0
    Rectangle { anchors.fill: parent; color: "#405070" }
    Shape {
        objectName: "shapeBand"
        x: 10; y: 10; width: 380; height: 130
        ShapePath {
            strokeWidth: -1
            fillGradient: LinearGradient {
                x1: box.phase * 380; y1: 0
                x2: (box.phase + 1) * 380; y2: 130
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 0.5; color: "#80ffffff" }
                GradientStop { position: 1; color: "transparent" }
            }
            PathSvg { path: "M20 0H360A20 20 0 0 1 380 20V110A20 20 0 0 1 360 130H20A20 20 0 0 1 0 110V20A20 20 0 0 1 20 0Z" }
        }
    }
    LightSweep {
        objectName: "paintedBand"
        x: 10; y: 160; width: 380; height: 130
        phase: box.phase
        radius: 20
        color: "#80ffffff"
    }
}
)",
                                   QSize(400, 300));
    ASSERT_NE(root, nullptr) << pages().errors().join(u'\n').toStdString();
    for (const double phase : {-1.0, -0.6, -0.25, 0.0, 0.3, 0.75, 1.0}) {
        root->setProperty("phase", phase);
        const QImage frame = pages().render().convertToFormat(QImage::Format_ARGB32);
        int worst = 0;
        QPoint where;
        for (int y = 0; y < 130; ++y)
            for (int x = 0; x < 380; ++x) {
                // The same offset inside each band: the Shape begins at (10, 10) and the painted
                // one at (10, 160).
                const QRgb a = frame.pixel(10 + x, 10 + y);
                const QRgb b = frame.pixel(10 + x, 160 + y);
                // The largest difference over the three colour channels, so an error in one of
                // them isn't averaged away.
                const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
                // The curves of the two corners differ by their approximation alone.
                const bool corner = (x < 20 || x >= 360) && (y < 20 || y >= 110);
                // Only the four 20 by 20 corner squares are left out; the straight edges are still
                // compared. The position is kept with the worst difference so that a failure can
                // say where it is.
                if (!corner && d > worst) {
                    worst = d;
                    where = QPoint(x, y);
                }
            }
        // Two steps of 255 allow for rounding in the two ways of drawing.
        EXPECT_LE(worst, 2) << "phase " << phase << " at " << where.x() << "," << where.y();
    }
    // The band is there to compare: at phase 0 its middle crosses the box's centre.
    root->setProperty("phase", 0.0);
    // Two bands that drew nothing would be equal at each phase, so the loop alone can't tell
    // whether the sweep is visible.
    const QImage frame = pages().render().convertToFormat(QImage::Format_ARGB32);
    // Along the gradient the centre lies at (190 * 380 + 65 * 130) / (380 * 380 + 130 * 130) =
    // 80650 / 161300 = 0.5, exactly on the brightest stop, which lifts the background's red from
    // 64 to about 160. The point 5 from the left edge lies at about 0.06, almost transparent, so a
    // gap of 40 is easily passed.
    EXPECT_GT(qRed(frame.pixel(10 + 190, 160 + 65)), qRed(frame.pixel(10 + 5, 160 + 65)) + 40);
}

} // namespace
