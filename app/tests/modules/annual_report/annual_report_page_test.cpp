// The annual report's full-screen page: pushed with the report's address and year, the loading
// veil with its progress until the page has loaded, the back button, and the addresses it takes.
#include <gtest/gtest.h>

#include "feature_test.h"
#include "page_harness.h"

#include "config/app_routes.h"
#include "modules/annual_report/annual_report_web_view_page.h"

#include "router.h"

#include <QQuickItem>

namespace {

using AnnualReportPageTest = zt::FeatureTest;

TEST_F(AnnualReportPageTest, ShowsTheReportOfItsYearUnderAVeilUntilItHasLoadedAndGoesBack)
{
    ASSERT_NE(openRoute(Routes::switchLanguage), nullptr);
    auto &router = zf::Router::instance();
    const int depth = router.depth();
    const QString address = backend.baseUrl() + QStringLiteral("/annual-report/2026");
    AnnualReportWebViewPage::open(QStringLiteral("  ") + address + QStringLiteral(" "), 2026);
    ASSERT_TRUE(zt::runUntil([&] { return router.depth() == depth + 1 && find("reportBack") != nullptr; },
                             std::chrono::seconds(5)))
        << pages().errors().join(u'\n').toStdString();
    auto *page = qobject_cast<AnnualReportWebViewPage *>(router.current()->controller());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->year(), 2026);
    EXPECT_EQ(page->url(), address) << "the address is used trimmed";

    // Whatever the web view does meanwhile, the page follows what it reports.
    page->loadProgressed(40);
    pages().render();
    EXPECT_TRUE(zt::isShown(find("reportVeil")));
    EXPECT_TRUE(zt::shownTexts(find("reportVeil")).contains(QStringLiteral("40%")));
    page->loadSucceeded();
    pages().render();
    EXPECT_FALSE(zt::isShown(find("reportVeil")));

    ASSERT_TRUE(pages().tap(find("reportBack")));
    ASSERT_TRUE(zt::runUntil([&] { return router.depth() == depth; }, std::chrono::seconds(2)));
}

TEST(AnnualReportAddresses, OnlyWebAddressesAreReports)
{
    const std::pair<const char *, bool> cases[] = {
        {"https://report.example/2026", true}, {" http://127.0.0.1:8080/r ", true}, {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},        {"ftp://report.example/r", false}, {"", false},
        {"report.example/2026", false},
    };
    for (const auto &[address, expected] : cases)
        EXPECT_EQ(AnnualReportWebViewPage::isReportAddress(QString::fromUtf8(address)), expected) << address;
}

} // namespace
