// The vocabulary views on their own, offscreen: the word-book card's labels, taps and toasts, the
// progress figures, the tags, the mode tabs, the category chips, the covers and the empty
// learning page.
#include "feature_test.h"
#include "global/services/haptic_feedback_service.h"

#include "modules/vocabulary/widgets/vocabulary_card_rules.h"
#include "modules/vocabulary/widgets/vocabulary_category_filter.h"
#include "modules/vocabulary/widgets/vocabulary_widget_rules.h"
#include "utils/toast_utils.h"

#include <QQmlProperty>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class VocabularyWidgetsTest : public zt::FeatureTest
{
protected:
    void SetUp() override
    {
        zt::FeatureTest::SetUp();
        ToastUtils::resetForTest();
        ToastCenter::instance().attach(&toastHost);
        QObject::connect(&ToastCenter::instance(), &ToastCenter::toastRequested, &toastHost,
                         [this](const QVariantMap &toast) {
                             toasts << toast.value(QStringLiteral("kind")).toString() + u':'
                                           + toast.value(QStringLiteral("message")).toString();
                         });
    }
    void TearDown() override
    {
        ToastCenter::instance().detach(&toastHost);
        QObject::disconnect(&ToastCenter::instance(), nullptr, &toastHost, nullptr);
        zt::FeatureTest::TearDown();
    }

    QQuickItem *load(const QByteArray &body)
    {
        root = loadSnippet("import Zorkamo.Vocabulary\n" + body);
        return root;
    }
    QQuickItem *item(const QString &name) { return zt::findItem(pages().window().contentItem(), name); }
    QString textOf(const QString &name)
    {
        QQuickItem *found = item(name);
        return found ? found->property("text").toString() : QStringLiteral("<missing %1>").arg(name);
    }
    bool shown(const QString &name) { return zt::isShown(item(name)); }
    void tap(QQuickItem *target)
    {
        ASSERT_NE(target, nullptr);
        pages().render();
        const QPoint centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, centre);
        pages().render();
    }
    // A card of the book "俄语入门" in category 基础俄语 with the given progress (or none).
    QQuickItem *loadCard(const QByteArray &progress, const QByteArray &bookExtra = {})
    {
        return load("Item {\n width: 420; height: 600\n property int starts: 0\n property int reviews: 0\n"
                    " property int removes: 0\n"
                    " VocabularyBookCard { objectName: \"card\"; width: 400\n"
                    "  wordbook: ({wordbookId: \"b1\", title: \"俄语入门\", category: \"基础俄语\", wordCount: 50"
                    + bookExtra + "})\n  progress: " + progress + "\n"
                    "  onStartLearning: parent.starts++\n  onReview: parent.reviews++\n  onRemove: parent.removes++ }\n}\n");
    }
    static QByteArray progress(int learned, int total, int review, double fraction)
    {
        return QStringLiteral("({learnedWords: %1, totalWords: %2, wordReviewCount: %3, progressPercentage: %4})")
            .arg(learned)
            .arg(total)
            .arg(review)
            .arg(fraction)
            .toUtf8();
    }

    QObject toastHost;
    QStringList toasts;
    QQuickItem *root = nullptr;
};

// The start and review buttons by progress: their labels, and what a tap does (the callback, or
// the information toast in its place).
TEST_F(VocabularyWidgetsTest, CardButtonsLabelAndToastMatrix)
{
    struct Case
    {
        int learned, total, review;
        QString startLabel, reviewLabel;
        bool starts, reviews;
        QString startToast, reviewToast;
    };
    const QString noWords = QStringLiteral("info:词书中还没有单词，请先添加单词哦~");
    const QString notStarted = QStringLiteral("info:还没有开始学习，点击\"开始学习\"开始你的俄语之旅吧！");
    const QString noReviewNeeded =
        QStringLiteral("info:当前无需复习，继续学习新单词吧！我们会智能分析你的学习过程，在最佳时间提醒你复习");
    const QList<Case> cases{
        {0, 0, 0, "已完成学习", "暂无复习内容", false, false, noWords, notStarted},
        {50, 50, 0, "已完成学习", "暂无复习内容", false, false,
         "info:🎉 恭喜！你已完成《俄语入门》的学习，可以进行复习巩固记忆", "info:太棒了！所有单词都已掌握，继续保持！"},
        {10, 50, 0, "开始学习(40)", "暂无复习内容", true, false, {}, noReviewNeeded},
        {49, 50, 3, "开始学习(1)", "复习模式(3)", true, true, {}, {}},
        {0, 20, 0, "开始学习(20)", "暂无复习内容", true, false, {}, notStarted},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2 review %3").arg(c.learned).arg(c.total).arg(c.review).toStdString());
        ToastUtils::resetForTest();
        toasts.clear();
        ASSERT_NE(loadCard(progress(c.learned, c.total, c.review, 0.2)), nullptr);
        EXPECT_EQ(textOf("startLabel"), c.startLabel);
        EXPECT_EQ(textOf("reviewLabel"), c.reviewLabel);

        tap(item("startButton"));
        EXPECT_EQ(root->property("starts").toInt(), c.starts ? 1 : 0);
        tap(item("reviewButton"));
        EXPECT_EQ(root->property("reviews").toInt(), c.reviews ? 1 : 0);
        QStringList expected;
        for (const QString &toast : {c.startToast, c.reviewToast})
            if (!toast.isEmpty())
                expected << toast;
        EXPECT_EQ(toasts, expected);
    }
}

// The percentage has one decimal and is not clamped; the bar is.
TEST_F(VocabularyWidgetsTest, ProgressPercentAndBar)
{
    struct Case
    {
        double fraction;
        QString text;
        double filled; // share of the track
    };
    for (const Case &c : {Case{0.256, "25.6%", 0.256}, Case{1.25, "125.0%", 1.0}, Case{0, "0.0%", 0},
                          Case{0.0125, "1.3%", 0.0125}, Case{-0.5, "-50.0%", 0}}) {
        SCOPED_TRACE(c.fraction);
        ASSERT_NE(loadCard(progress(12, 50, 0, c.fraction)), nullptr);
        EXPECT_EQ(textOf("percentText"), c.text);
        EXPECT_EQ(textOf("progressText"), QStringLiteral("12/50 单词"));
        QQuickItem *fill = item("progressFill");
        ASSERT_NE(fill, nullptr);
        EXPECT_NEAR(fill->width(), c.filled * fill->parentItem()->width(), 0.5);
    }
}

// Without progress the card is its first row alone; the remove button reports without asking.
TEST_F(VocabularyWidgetsTest, CardWithoutProgressShowsOnlyTheFirstRow)
{
    ASSERT_NE(loadCard("null"), nullptr);
    EXPECT_TRUE(shown("bookTitle"));
    EXPECT_FALSE(shown("progressSection"));
    EXPECT_FALSE(shown("actionButtons"));
    tap(item("removeButton"));
    EXPECT_EQ(root->property("removes").toInt(), 1);
}

// A book without an id (or an empty one) opens nothing: the cover and the information show the
// error toast.
TEST_F(VocabularyWidgetsTest, BookTapWithoutIdShowsTheErrorToast)
{
    ASSERT_NE(load("Item { width: 420; height: 400\n VocabularyBookCard { width: 400\n"
                   "  wordbook: ({wordbookId: \"\", title: \"无名\"}) } }\n"),
              nullptr);
    tap(item("bookCover"));
    EXPECT_EQ(toasts, QStringList{QStringLiteral("error:词书ID无效")});
    EXPECT_FALSE(VocabularyCardRules::tapBook(QString(), QStringLiteral("x")));
    EXPECT_TRUE(VocabularyCardRules::tapBook(QStringLiteral("b1"), QStringLiteral("x")));
}

// The information tags: "其它" for no category, the word count, and "审核中" unless the review
// status counts as approved.
TEST_F(VocabularyWidgetsTest, InformationTags)
{
    struct Case
    {
        QByteArray extra;
        bool pending;
    };
    for (const Case &c : {Case{", reviewStatus: \"1\"", false}, Case{", reviewStatus: \"  PASS \"", false},
                          Case{", reviewStatus: \"通过\"", false}, Case{"", true}, Case{", reviewStatus: \"0\"", true},
                          Case{", reviewStatus: null", true}}) {
        SCOPED_TRACE(c.extra.toStdString());
        ASSERT_NE(loadCard("null", c.extra), nullptr);
        EXPECT_EQ(shown("pendingTag"), c.pending);
    }
    ASSERT_NE(load("Item { width: 420; height: 400\n VocabularyBookCard { width: 400\n"
                   "  wordbook: ({wordbookId: \"b\", title: \"t\", authorName: \"\"}) } }\n"),
              nullptr);
    EXPECT_TRUE(zt::shownTexts(item("categoryTag")).contains(QStringLiteral("其它")));
    EXPECT_FALSE(shown("wordCountTag")) << "an unknown count shows no tag";
    EXPECT_FALSE(shown("authorRow"));
}

// A title from the backend is shown as it is, never as markup.
TEST_F(VocabularyWidgetsTest, BackendTextsArePlain)
{
    ASSERT_NE(load("Item { width: 420; height: 400\n VocabularyBookCard { width: 400\n"
                   "  wordbook: ({wordbookId: \"b\", title: \"<b>粗</b>\", authorName: \"<i>A</i>\"}) } }\n"),
              nullptr);
    QQuickItem *title = item("bookTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->property("textFormat").toInt(), int(Qt::PlainText));
    EXPECT_TRUE(zt::shownTexts(item("authorRow")).contains(QStringLiteral("作者: <i>A</i>")));
}

// The mode tabs: the keys name only as many tabs as given; a tap reports the mode, the selected
// tab's too, with a light impact on the selected tab and a selection click on another, whatever
// the user's haptics switch says.
TEST_F(VocabularyWidgetsTest, ModeTabsKeysAndTaps)
{
    auto device = std::make_unique<RecordingHapticDevice>();
    RecordingHapticDevice *haptics = device.get();
    auto *service = zf::Container::instance().put<HapticFeedbackService>(std::make_unique<HapticFeedbackService>(std::move(device)));
    if (service->enabled())
        service->toggleHaptic();
    ASSERT_NE(load("Item { width: 420; height: 300\n property var picked: []\n"
                   " LearningModeTabs { objectName: \"tabs\"; width: 400; currentMode: 1\n"
                   "  tabKeys: [\"t0\", \"t1\"]\n  onModeSelected: mode => parent.picked = parent.picked.concat([mode]) } }\n"),
              nullptr);
    EXPECT_NE(item("t0"), nullptr);
    EXPECT_NE(item("t1"), nullptr);
    QVariant third;
    QMetaObject::invokeMethod(item("tabs"), "tabItem", Q_RETURN_ARG(QVariant, third), Q_ARG(QVariant, 2));
    EXPECT_TRUE(third.isNull() || third.value<QQuickItem *>() == nullptr);
    EXPECT_TRUE(zt::shownTexts(item("tabs")).contains(QStringLiteral("单词闪卡"))) << "the current mode's badge";
    tap(item("t1"));
    tap(item("t0"));
    EXPECT_EQ(root->property("picked").toList(), (QVariantList{1, 0}));
    EXPECT_EQ(haptics->events, (QStringList{"light", "selection"}));
}

// The chips: placeholders before the categories arrive; a named chip and "全部" select through
// the category state; a selection by category alone picks the chip of its label.
TEST_F(VocabularyWidgetsTest, FilterChipsFollowTheCategoryState)
{
    VocabularyCategoryFilter filter;
    QSignalSpy reloads(&filter, &VocabularyCategoryFilter::booksReloadRequested);
    root = pages().loadData("import QtQuick\nimport Zorkamo.Vocabulary\nItem { width: 420; height: 300\n"
                            " required property VocabularyCategoryFilter filter\n"
                            " DynamicFilterChipsWidget { width: 400; controller: parent.filter } }\n",
                            {{QStringLiteral("filter"), QVariant::fromValue(&filter)}});
    ASSERT_NE(root, nullptr) << pages().errors().join(u'\n').toStdString();
    pages().render();
    EXPECT_TRUE(shown("chipSkeleton"));
    EXPECT_FALSE(shown("chip_全部"));

    filter.setCategories({QStringLiteral("基础俄语"), QStringLiteral("商务"), QStringLiteral("其它")});
    pages().render();
    EXPECT_FALSE(shown("chipSkeleton"));
    EXPECT_TRUE(item("chip_全部")->property("selected").toBool());
    tap(item("chip_商务"));
    EXPECT_EQ(filter.selectedCategoryName(), QStringLiteral("商务"));
    EXPECT_TRUE(item("chip_商务")->property("selected").toBool());
    EXPECT_FALSE(item("chip_全部")->property("selected").toBool());
    EXPECT_EQ(textOf("selectedBadge"), QStringLiteral("商务"));
    tap(item("chip_全部"));
    EXPECT_EQ(textOf("selectedBadge"), QStringLiteral("全部"));
    EXPECT_EQ(filter.selectedCategory(), 0);
    EXPECT_EQ(reloads.count(), 2);

    // Category `other` with no name: the chip reading its label, "其它".
    EXPECT_EQ(VocabularyWidgetRules::selectedChipLabel(1, QString()), QStringLiteral("其它"));
    EXPECT_EQ(VocabularyWidgetRules::selectedChipLabel(0, QStringLiteral("商务")), QStringLiteral("全部"));
    EXPECT_TRUE(VocabularyWidgetRules::chipMeansAll(QStringLiteral("全部"))) << "a server category of that name too";
    harness.reset(); // the page goes before the state it shows
}

// The custom book cover matches whole category names after lower-casing, not keywords.
TEST_F(VocabularyWidgetsTest, CustomCoverIconMatchesWholeNames)
{
    struct Case
    {
        QString category, icon;
    };
    for (const Case &c : {Case{"Business", "business"}, Case{"商务", "business"}, Case{"商务用语", "menu_book"},
                          Case{"BasicRussian", "school"}, Case{"初中", "school"}, Case{"用户分享", "people"},
                          Case{" business", "menu_book"}, Case{"", "menu_book"}})
        EXPECT_EQ(VocabularyWidgetRules::coverIcon(c.category), c.icon) << c.category.toStdString();
}

// The empty learning page: the buttons by type and adjust action, the icon rule and the review
// subtitle.
TEST_F(VocabularyWidgetsTest, EmptyStateButtonsAndDefaults)
{
    struct Case
    {
        int type;
        bool adjust;
        bool primary, adjustShown, back;
    };
    for (const Case &c : {Case{0, true, true, true, false}, Case{0, false, true, false, false},
                          Case{1, false, true, false, true}, Case{1, true, true, true, true},
                          Case{2, true, false, false, true}}) {
        SCOPED_TRACE(QStringLiteral("type %1 adjust %2").arg(c.type).arg(c.adjust).toStdString());
        ASSERT_NE(load(QStringLiteral("Item { width: 420; height: 760\n property int returns: 0\n property int adjusts: 0\n"
                                      " LearningEmptyState { anchors.fill: parent; type: %1; hasAdjustTarget: %2\n"
                                      "  onReturnRequested: parent.returns++\n  onAdjustTarget: parent.adjusts++ } }\n")
                           .arg(c.type)
                           .arg(c.adjust ? "true" : "false")
                           .toUtf8()),
                  nullptr);
        EXPECT_EQ(shown("emptyPrimaryButton"), c.primary);
        EXPECT_EQ(shown("emptyAdjustButton"), c.adjustShown);
        EXPECT_EQ(shown("emptyReturnButton"), c.back);
        int expectedReturns = 0;
        if (c.primary) {
            tap(item("emptyPrimaryButton"));
            ++expectedReturns;
        }
        if (c.back) {
            tap(item("emptyReturnButton"));
            ++expectedReturns;
        }
        if (c.adjustShown)
            tap(item("emptyAdjustButton"));
        EXPECT_EQ(root->property("returns").toInt(), expectedReturns);
        EXPECT_EQ(root->property("adjusts").toInt(), c.adjustShown ? 1 : 0);
    }

    // An icon without colours keeps the type's icon; with colours it is used in the first.
    ASSERT_NE(load("LearningEmptyState { width: 420; height: 760; type: 1; icon: \"calendar_today\"; isReviewMode: true }\n"),
              nullptr);
    EXPECT_EQ(textOf("emptyStateIcon"), QStringLiteral("menu_book"));
    ASSERT_NE(load("LearningEmptyState { width: 420; height: 760; type: 1; icon: \"calendar_today\"\n"
                   " iconColors: [\"#112233\", \"#445566\"] }\n"),
              nullptr);
    EXPECT_EQ(textOf("emptyStateIcon"), QStringLiteral("calendar_today"));
    EXPECT_EQ(item("emptyStateIcon")->property("color").value<QColor>(), QColor("#112233"));
    ASSERT_NE(load("LearningEmptyState { width: 420; height: 760; type: 0; isReviewMode: true }\n"), nullptr);
    EXPECT_EQ(textOf("emptyStateSubtitle"), QStringLiteral("恭喜你完成了本次复习！\n\n继续保持，可以进行复习巩固记忆哦~"));
    EXPECT_EQ(toString(EmptyStateType::noReview), QStringLiteral("EmptyStateType.noReview"));
}

} // namespace
