/*
 * Checks the announcement detail page at three levels: the pure formatting and Markdown functions,
 * a bare page state driven without a page, and the rendered page reached through its route.
 * Requests go to the test backend, whose faults make a load fail, and the time comes from a clock
 * the tests set. The page and the bare states share the announcement service in the container, the
 * router's stack and the recorded toasts, so a test reads its effects there.
 */
#include "screenshots.h"
#include <gtest/gtest.h>

#include "signed_in_feature_test.h"

#include "config/app_routes.h"
#include "global/services/announcement_service.h"
#include "global/services/theme_service.h"
#include "modules/announcement/announcement_detail.h"
#include "modules/announcement/announcement_markdown.h"
#include "utils/screen_utils.h"

#include "container.h"
#include "page_transition.h"
#include "router.h"

#include <functional>

#include <QQuickItem>

#include <chrono>

using namespace std::chrono_literals;

namespace {

class AnnouncementDetailTest : public zt::SignedInFeatureTest
{
protected:
    AnnouncementDetailTest() : zt::SignedInFeatureTest(QSize(400, 800)) {}
    void SetUp() override
    {
        zt::SignedInFeatureTest::SetUp();
        // Expected texts count back from this moment: a "30分钟前" on the page means an announcement
        // created at 09:30 this day. Moving the clock changes them.
        time.clock.setNow(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
        zf::Container::instance().put<AnnouncementService>(std::make_unique<AnnouncementService>());
    }
    // Opens a route and returns once its content has had time to settle. A null page is recorded
    // as a failure but does not stop the test, and neither does a load that outlasts the 3 s wait,
    // so callers then fail on what they look up.
    QQuickItem *open(const QString &location)
    {
        QQuickItem *page = openRoute(location);
        EXPECT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
        ScreenUtils::_instance().setWindow(&pages().window());
        ScreenUtils::_instance().didChangeMetrics();
        zt::runUntil([this] { return !zt::isShown(find("detailLoading")); }, 3s);
        // The condition is never true, so this runs the event loop for the full 300 ms before the
        // page is rendered.
        zt::runUntil([] { return false; }, 300ms);
        pages().render();
        return page;
    }
};

// Units are cut down, not rounded: 30 s gives 0 minutes, 61 minutes give 1 hour, 23 h 59 min give
// 23 hours. The last case lies 25 days back and shows as a date without leading zeros.
TEST_F(AnnouncementDetailTest, RelativeTime)
{
    struct Case
    {
        QDateTime created;
        QString text;
    };
    // Read from the test clock, so the ages are exact and a slow run cannot push 59 minutes over
    // into an hour.
    const QDateTime now = time.clock.now();
    for (const Case &c : {Case{now.addSecs(-30), "0分钟前"}, Case{now.addSecs(-30 * 60), "30分钟前"},
                          Case{now.addSecs(-59 * 60), "59分钟前"}, Case{now.addSecs(-61 * 60), "1小时前"},
                          Case{now.addSecs(-(23 * 60 + 59) * 60), "23小时前"},
                          Case{QDateTime(QDate(2026, 2, 5), QTime(8, 0)), "2026-2-5"}}) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(AnnouncementDetailPageState::_formatTime(c.created.toString(Qt::ISODate)), c.text);
    }
    // Text that is no date comes back unchanged.
    EXPECT_EQ(AnnouncementDetailPageState::_formatTime(QStringLiteral("上周")), QStringLiteral("上周"));
}

// Only web addresses load or open; everything else is refused.
TEST_F(AnnouncementDetailTest, LinkAndPictureTable)
{
    struct Case
    {
        const char *address;
        bool web;
        // An empty string means the picture is refused.
        QString picture;
    };
    const QString base = backend.baseUrl();
    // The two functions differ on paths: "/static/a.png" is no web address, so it does not open as
    // a link, yet as a picture it gets the backend's base in front. Two leading slashes name
    // another host, so "//evil.example/a.png" must not pass as such a path.
    for (const Case &c : {Case{"https://www.zorkamo.com/a", true, "https://www.zorkamo.com/a"},
                          Case{"http://www.zorkamo.com/a", true, "http://www.zorkamo.com/a"},
                          Case{"/static/a.png", false, base + "/static/a.png"}, Case{"/check-in", false, base + "/check-in"},
                          Case{"//evil.example/a.png", false, ""}, Case{"javascript:alert(1)", false, ""},
                          Case{"file:///etc/passwd", false, ""}, Case{"data:image/png;base64,AAAA", false, ""},
                          Case{"qrc:/logo.png", false, ""}, Case{"relative.png", false, ""}}) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(AnnouncementMarkdown::isWebAddress(QString::fromUtf8(c.address)), c.web);
        EXPECT_EQ(AnnouncementMarkdown::pictureSource(QString::fromUtf8(c.address)), c.picture);
    }
    // Link handling needs no loaded announcement, so the state is never started.
    AnnouncementDetailPageState state;
    const int depth = zf::Router::instance().depth();
    state._handleLinkTap(QStringLiteral("/check-in"));
    EXPECT_EQ(zf::Router::instance().depth(), depth) << "an app route in content opens nothing";
    EXPECT_TRUE(toasts.contains(QStringLiteral("error:打开链接失败: 仅支持网页链接")));
}

// A web link and the customer-service card both open the in-app web page sliding in from the right.
TEST_F(AnnouncementDetailTest, WebPagesSlideInFromTheRight)
{
    AnnouncementDetailPageState state;
    struct Case
    {
        const char *name;
        std::function<void()> tap;
    };
    for (const Case &c : {Case{"link", [&] { state._handleLinkTap(QStringLiteral("https://www.zorkamo.com/a")); }},
                          Case{"customer service", [&] { state._openCustomerService(); }}}) {
        SCOPED_TRACE(c.name);
        // Read anew for each case, because the page opened by the case before is still on the
        // stack.
        const int depth = zf::Router::instance().depth();
        c.tap();
        // Stops here if nothing was pushed, since the current route would then be the old one and
        // its transition would say nothing about the tap.
        ASSERT_EQ(zf::Router::instance().depth(), depth + 1);
        EXPECT_EQ(zf::PageTransitions::of(zf::Router::instance().current()).kind, zf::PageTransition::Kind::slideFromRight);
    }
}

TEST_F(AnnouncementDetailTest, MarkdownBecomesBlocks)
{
    // One text with each kind of block. Every list entry becomes a block of its own, so the two
    // entries make eight blocks in all, and the fixed indexes below depend on that order.
    const QVariantList blocks = AnnouncementMarkdown::blocks(QStringLiteral(
        "# 标题\n\n段落 **加粗** 和 [链接](https://a.example/x?a=1&b=2) <b>raw</b>\n\n![图](/static/p.png)\n\n"
        "1. 一\n2. 二\n\n> 引用\n\n```\nкнига\nкниги\n```\n\n---\n"));
    QStringList kinds;
    for (const QVariant &block : blocks)
        kinds << block.toMap().value("kind").toString();
    EXPECT_EQ(kinds, (QStringList{"heading", "paragraph", "image", "item", "item", "quote", "code", "rule"}));
    const QString paragraph = blocks.at(1).toMap().value("html").toString();
    EXPECT_TRUE(paragraph.contains("<b>加粗</b>"));
    // The ampersand in the address is escaped because the block carries HTML.
    EXPECT_TRUE(paragraph.contains(R"(<a href="https://a.example/x?a=1&amp;b=2">链接</a>)")) << paragraph.toStdString();
    EXPECT_TRUE(paragraph.contains("&lt;b&gt;raw&lt;/b&gt;")) << "raw HTML stays text";
    // The block keeps the address as written; putting the backend's base in front is left to
    // pictureSource.
    EXPECT_EQ(blocks.at(2).toMap().value("url").toString(), "/static/p.png");
    EXPECT_EQ(blocks.at(3).toMap().value("marker").toString(), "1.");
    // The line break between the code lines stays, the one before the closing fence goes.
    EXPECT_EQ(blocks.at(6).toMap().value("text").toString(), "книга\nкниги");
}

// A picture shows whether or not it has an alternative text; code that looks like a picture stays
// code, byte for byte.
TEST_F(AnnouncementDetailTest, PicturesWithoutAlternativeTextStay)
{
    struct Case
    {
        const char *markdown;
        QStringList blocks; // kind, and the url, html or text it carries
    };
    // Flattens the blocks into one line, so a mismatch prints the whole result:
    // "前![](/static/q.png)后" becomes "paragraph:前 | image:/static/q.png | paragraph:后". A picture
    // splits the paragraph around it, and a list entry holding only a picture leaves no item
    // block.
    const auto describe = [](const QVariantList &blocks) {
        QStringList out;
        for (const QVariant &value : blocks) {
            const QVariantMap block = value.toMap();
            const QString kind = block.value("kind").toString();
            const QString detail = kind == "image" ? block.value("url").toString()
                                 : kind == "code"  ? block.value("text").toString()
                                                   : block.value("html").toString();
            out << kind + ':' + detail;
        }
        return out.join(QStringLiteral(" | ")).toStdString();
    };
    for (const Case &c : {Case{"![](https://x.example/p.png)", {"image:https://x.example/p.png"}},
                          Case{"![封面](https://x.example/p.png)", {"image:https://x.example/p.png"}},
                          Case{"前![](/static/q.png)后", {"paragraph:前", "image:/static/q.png", "paragraph:后"}},
                          Case{"- ![](/static/r.png)", {"image:/static/r.png"}},
                          Case{"写作 `![](a.png)` 即可", {"paragraph:写作 <code>![](a.png)</code> 即可"}},
                          Case{"```\n![](a.png)\n```", {"code:![](a.png)"}}}) {
        SCOPED_TRACE(c.markdown);
        EXPECT_EQ(describe(AnnouncementMarkdown::blocks(QString::fromUtf8(c.markdown))), c.blocks.join(QStringLiteral(" | ")).toStdString());
    }
}

// The route's id, else its "modelId"; the read mark after the fetch; the empty announcement
// when the fetch fails.
TEST_F(AnnouncementDetailTest, LoadsByIdOrModelIdAndMarksRead)
{
    auto *service = zf::Container::instance().find<AnnouncementService>();
    // Marked unread before opening, so that a cleared mark can only come from the load.
    service->unreadIds.setValue(QStringList{QStringLiteral("a-103"), QStringLiteral("a-102")});
    open(Routes::announcementDetailWithId(QStringLiteral("a-103")));
    EXPECT_EQ(find("detailTitle")->property("text").toString(), QStringLiteral("寒假学习计划"));
    EXPECT_EQ(find("detailTime")->property("text").toString(), QStringLiteral("30分钟前"));
    EXPECT_FALSE(service->isUnread(QStringLiteral("a-103")));
    EXPECT_NE(find("markdownPicture"), nullptr);

    AnnouncementDetailPageState byModelId;
    byModelId.start({{QStringLiteral("modelId"), QStringLiteral("a-102")}});
    ASSERT_TRUE(zt::runUntil([&] { return !byModelId.loading(); }));
    EXPECT_EQ(byModelId.title(), QStringLiteral("新词书上线"));

    // Set after both successful loads, as the fault is bound to the detail path and not to one id.
    backend.setFault(AnnouncementApi::detailPath, zt::StandInFault{.status = 500, .body = QByteArray()});
    AnnouncementDetailPageState failed;
    failed.start({{QStringLiteral("id"), QStringLiteral("a-101")}});
    ASSERT_TRUE(zt::runUntil([&] { return !failed.loading(); }, 20s));
    EXPECT_EQ(failed.displayTitle(), QStringLiteral("公告"));
    EXPECT_EQ(failed.blocks().size(), 1);
    EXPECT_TRUE(failed.blocks().at(0).toMap().value("html").toString().contains("<i>暂无内容</i>"));
    // The page's model shows what the state holds: the placeholder, and an arrived text's blocks.
    ASSERT_EQ(failed.blockRows()->rowCount(), 1);
    // Finds the role number by its name, so the test does not depend on how the model numbers its
    // roles.
    const int html = failed.blockRows()->roleNames().key("html");
    EXPECT_EQ(failed.blockRows()->data(failed.blockRows()->index(0, 0), html), failed.blocks().at(0).toMap().value("html"));
    EXPECT_EQ(byModelId.blockRows()->rowCount(), byModelId.blocks().size());
}

TEST_F(AnnouncementDetailTest, Screenshots)
{
    for (const bool dark : {false, true}) {
        // Toggling only on a difference makes the loop independent of the theme it starts with.
        if (theme->isDarkMode() != dark)
            theme->toggleTheme();
        for (const QSize size : {QSize(400, 800), QSize(1280, 720)}) {
            // Resized before opening, because open() is what makes ScreenUtils take the new
            // metrics.
            pages().resize(size);
            open(Routes::announcementDetailWithId(QStringLiteral("a-103")));
            zt::runUntil([] { return false; }, 500ms);
            EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("announcement-detail-%1x%2-%3.png")
                                                                  .arg(size.width())
                                                                  .arg(size.height())
                                                                  .arg(dark ? "dark" : "light"))));
            // Back to the list alone, so that the next detail page does not pile up on this one.
            zf::Router::instance().offAll(Routes::announcement);
        }
    }
}

} // namespace
