#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

// What a banner's link opens. Web addresses (http and https, scheme in lower case) open the
// in-app web page, those that name the annual-report host anywhere the annual report; any other
// link is a route name: a page a banner may lead to, or a name the route table does not know (its
// not-found page). The developer page, the account deletion flow and the start-up pages are never
// opened from a banner.
struct BannerLinkTarget
{
    enum class Kind { none, route, annualReport, webPage };
    Kind kind = Kind::none;
    // The trimmed link.
    QString link;
    // The annual report's year: the current local year.
    int year = 0;

    bool operator==(const BannerLinkTarget &) const = default;
};

class BannerLinks
{
public:
    // The annual report's pages live on this host ("report." and the own service domain).
    static QString annualReportHost();
    // The route names a banner may open, as the route table spells them (":id" segments).
    static const QStringList &openableRoutes();
    // True when the path of `link` (its query set aside) matches one of openableRoutes().
    static bool isOpenableRoute(const QString &link);

    static BannerLinkTarget resolve(const QString &linkUrl);
    // Pushes the in-app web page for an address under a title; empty means the shared web page.
    // Tests replace it.
    static inline std::function<void(const QString &url, const QString &title)> openWebPage;

    // Opens the banner's link (logged under "BannerWidget"); never throws.
    static void open(const QString &linkUrl, const QVariant &title);
};
