/*
 * Decides what a banner's link opens and opens it. resolve() only classifies the link, without
 * navigating, and open() acts on the result, logging each step and catching whatever is thrown on
 * the way. Routes are compared with a fixed list of patterns, so a page added to the route table
 * stays closed to banners until it is listed here too.
 */
#include "banner_links.h"

#include "modules/annual_report/annual_report_web_view_page.h"
#include "modules/web_page/web_view_page.h"

#include "base/api/api.h"
#include "config/app_routes.h"
#include "utils/log_utils.h"

#include "clock.h"
#include "error_text.h"
#include "page_transition.h"
#include "router.h"

#include <QVariant>

#include <chrono>

namespace {
const QString kTag = QStringLiteral("BannerWidget");

void log(const QString &message)
{
    LogUtils::printLog(kTag, message);
}

// Compares the two paths segment by segment; a pattern segment that starts with ":" accepts any
// single segment. So "/a/:id" matches "/a/7" but neither "/a" nor "/a/7/b". Empty segments are
// dropped, which makes "/a/" equal to "/a".
bool matches(const QString &pattern, const QString &path)
{
    const QStringList want = pattern.split(u'/', Qt::SkipEmptyParts);
    const QStringList got = path.split(u'/', Qt::SkipEmptyParts);
    if (want.size() != got.size())
        return false;
    for (qsizetype i = 0; i < want.size(); ++i) {
        if (!want[i].startsWith(u':') && want[i] != got[i])
            return false;
    }
    return true;
}
// The web page and the annual report slide in from the right over the feeds tab.
zf::PageTransition slideIn()
{
    return {zf::PageTransition::Kind::slideFromRight, std::chrono::milliseconds(300), QEasingCurve::OutCubic};
}

void openWeb(const QString &url, const QString &title)
{
    // A replacement takes over the whole push, so the slide transition applies to the shared web
    // page alone.
    if (BannerLinks::openWebPage)
        BannerLinks::openWebPage(url, title);
    else
        zf::PageTransitions::push(WebViewPage::request(url, title, true), slideIn());
}
} // namespace

QString BannerLinks::annualReportHost()
{
    // Put together on each call, so a changed domain setting takes effect at once.
    return QStringLiteral("report.") + Api::settings().ownServiceDomain;
}

const QStringList &BannerLinks::openableRoutes()
{
    using namespace Routes;
    static const QStringList routes{
        textTtsReader, walkman, home, grammar, settings, studySettings, switchLanguage, announcementDetail,
        announcement, vocabularyStore, grammarDetail, grammarTest, traditionalLearning, flashcardLearning,
        progressiveLearning, wordbookWords, handwriting, handwritingPractice, stress, declension, morphologyAnalysis,
        dialectMap, alphabet, listeningTraining, readingDetail, dictionary, profileEdit, about, help, invite, myAudio,
        readingHistory, learningStatistics, login, registerPage, favorites, pronunciation, pronunciationCombination,
        pronunciationRules, pronunciationPractice, pronunciationRuleDetail, learningRecord, bookResources, questMap,
        questLearning, textCheck, translate, radio, epubReader, wordGames, createVocabulary, checkIn,
        pastActivityRecords};
    return routes;
}

bool BannerLinks::isOpenableRoute(const QString &link)
{
    // "/a?x=1#y" is compared as "/a".
    const QString path = link.section(u'?', 0, 0).section(u'#', 0, 0);
    // matches() ignores empty segments and would accept "a" for "/a", so the leading slash has to
    // be checked separately.
    if (!path.startsWith(u'/'))
        return false;
    for (const QString &route : openableRoutes()) {
        if (matches(route, path))
            return true;
    }
    return false;
}

BannerLinkTarget BannerLinks::resolve(const QString &linkUrl)
{
    if (linkUrl.isEmpty())
        return {};
    // A link of white space only trims to "", a name no route has: the not-found page.
    const QString link = linkUrl.trimmed();
    if (!link.startsWith(QLatin1String("http://")) && !link.startsWith(QLatin1String("https://"))) {
        // A name the route table does not know opens its not-found page; a page of the table
        // outside the openable ones stays closed.
        if (isOpenableRoute(link) || !zf::Router::instance().hasRoute(link))
            return {BannerLinkTarget::Kind::route, link, 0};
        return {};
    }
    // Report addresses are http or https links as well, so this test must come before the general
    // web page.
    if (link.contains(annualReportHost()))
        return {BannerLinkTarget::Kind::annualReport, link, zf::Clock::instance().now().date().year()};
    return {BannerLinkTarget::Kind::webPage, link, 0};
}

void BannerLinks::open(const QString &linkUrl, const QVariant &title)
{
    // Tested before trimming: a link of white space passes here and is left to resolve().
    if (linkUrl.isEmpty()) {
        log(QStringLiteral("轮播图链接为空，无法跳转"));
        return;
    }
    try {
        log(QStringLiteral("准备打开链接: ") + linkUrl);
        const BannerLinkTarget target = resolve(linkUrl);
        switch (target.kind) {
        case BannerLinkTarget::Kind::none:
            log(QStringLiteral("轮播图链接不是可打开的页面，忽略: ") + target.link);
            break;
        case BannerLinkTarget::Kind::route:
            log(QStringLiteral("使用路由跳转: ") + target.link);
            // The router gets the trimmed link with its query and fragment; isOpenableRoute() cut
            // them off for its comparison only.
            zf::Router::instance().to(target.link);
            break;
        case BannerLinkTarget::Kind::annualReport:
            log(QStringLiteral("检测到年度报告URL（快速匹配），使用 AnnualReportWebViewPage 打开: ") + target.link
                + QStringLiteral(", year: ") + QString::number(target.year));
            AnnualReportWebViewPage::open(target.link, target.year, slideIn());
            break;
        case BannerLinkTarget::Kind::webPage:
            log(QStringLiteral("使用内置浏览器打开: ") + target.link);
            // Only a null title gets the default text, and an empty one is passed on unchanged.
            // This relies on BannerModel::toVariant() leaving an absent title null.
            openWeb(target.link, title.isNull() ? QStringLiteral("查看详情") : title.toString());
            break;
        }
    } catch (...) {
        log(QStringLiteral("处理轮播图点击异常: ") + zf::errorText(std::current_exception()));
    }
}
