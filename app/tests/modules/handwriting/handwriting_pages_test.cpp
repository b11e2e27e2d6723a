// The handwriting converter's page as a learner sees it.
#include "ink_checks.h"
#include "large_text.h"
#include "text_fit.h"
#include "signed_in_feature_test.h"

#include "global/services/theme_service.h"
#include "modules/handwriting/handwriting_controller.h"

#include <QQuickItem>

#include <gtest/gtest.h>

namespace {

class HandwritingPageTest : public zt::SignedInFeatureTest
{
};

// Before anything is typed the paper shows a faint hint. The papers are light in either theme, so
// the hint reads on each of them in the dark theme as in the light one.
TEST_F(HandwritingPageTest, TheEmptyPreviewsHintReadsOnEveryPaperInBothThemes)
{
    pages().resize(QSize(360, 640));
    ASSERT_NE(openRoute(QStringLiteral("/handwriting")), nullptr) << pages().errors().join(u'\n').toStdString();
    settle();
    auto *converter = zf::Container::instance().tryFind<HandwritingController>();
    ASSERT_NE(converter, nullptr);
    converter->clearText();
    for (const bool dark : {false, true}) {
        if (theme->isDarkMode() != dark)
            theme->toggleTheme();
        for (const QColor &paper : HandwritingController::paperColors()) {
            SCOPED_TRACE(testing::Message() << (dark ? "dark, " : "light, ") << paper.name().toStdString());
            converter->changeBackgroundColor(paper);
            settle();
            pages().render();
            QQuickItem *hint = find(QStringLiteral("emptyPreviewHint"));
            ASSERT_TRUE(zt::isShown(hint));
            ASSERT_EQ(hint->property("text").toString(), QStringLiteral("输入文本即刻预览手写效果"));
            // A hint is held to the fainter ink's ratio, and the paper is light in both themes.
            const QString fault = zt::readingFault(hint, false, 2.0);
            EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
        }
    }
}

// On a 320 or 360 px phone with the text at its largest, the input card's title "输入创作文本"
// reads whole beside its two chips, and the card holds every text it shows, empty or filled.
TEST_F(HandwritingPageTest, TheInputCardReadsWholeOnANarrowPhoneAtTheLargestTextSize)
{
    for (const int width : {320, 360}) {
        SCOPED_TRACE(width);
        pages().resize(QSize(width, 640));
        ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
        ASSERT_NE(openRoute(QStringLiteral("/handwriting")), nullptr) << pages().errors().join(u'\n').toStdString();
        settle();
        auto *converter = zf::Container::instance().tryFind<HandwritingController>();
        ASSERT_NE(converter, nullptr);
        for (const bool empty : {true, false}) {
            SCOPED_TRACE(empty ? "empty" : "with the example text");
            if (empty)
                converter->clearText();
            else
                converter->setDefaultText();
            settle();
            pages().render();
            QQuickItem *card = zt::findShownItem(pages().window().contentItem(), QStringLiteral("inputCard"));
            ASSERT_NE(card, nullptr);
            EXPECT_TRUE(zt::shownTexts(card).contains(QStringLiteral("输入创作文本")));
            EXPECT_EQ(zt::clippedTexts(card).join(u'|').toStdString(), "");
            EXPECT_EQ(zt::textsPast(card).join(u'|').toStdString(), "");
        }
    }
}

// On a 320 or 360 px phone with the text at its largest, the two buttons under the paper hold
// their icons and labels, and the empty paper's hint stays on the paper's text block.
TEST_F(HandwritingPageTest, TheButtonsAndTheEmptyHintReadWholeOnANarrowPhoneAtTheLargestTextSize)
{
    for (const int width : {320, 360}) {
        SCOPED_TRACE(width);
        pages().resize(QSize(width, 640));
        ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
        ASSERT_NE(openRoute(QStringLiteral("/handwriting")), nullptr) << pages().errors().join(u'\n').toStdString();
        settle();
        auto *converter = zf::Container::instance().tryFind<HandwritingController>();
        ASSERT_NE(converter, nullptr);
        converter->clearText();
        settle();
        pages().render();
        for (const char *box : {"practiceButton", "exportButton", "previewText"}) {
            SCOPED_TRACE(box);
            QQuickItem *item = zt::findShownItem(pages().window().contentItem(), QString::fromLatin1(box));
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(zt::clippedTexts(item).join(u'|').toStdString(), "");
            EXPECT_EQ(zt::textsPast(item).join(u'|').toStdString(), "");
            // The buttons' icons are glyphs of the icon font: they too stay inside.
            const QRectF inside = item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).adjusted(-0.5, -0.5, 0.5, 0.5);
            for (QQuickItem *text : zt::visibleTextItems(item))
                EXPECT_TRUE(inside.contains(text->mapRectToScene(QRectF(0, 0, text->width(), text->height()))))
                    << text->property("text").toString().toStdString();
        }
    }
}

} // namespace
