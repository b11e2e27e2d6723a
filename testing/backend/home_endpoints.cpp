#include "annual_report_pages.h"
#include "backend_data.h"
#include "endpoint_registry.h"
#include "stand_in_accounts.h"
#include "stand_in_backend.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringList>

#include <memory>

namespace zt {

namespace {

// The pages this backend serves for the banners' web links, under "/static/pages/" (the annual
// report's page is the notices' own, under "/static/annual-report/").
const QStringList kPages{QStringLiteral("news.html")};

// A path on this backend, as the data file names a picture or a page, gets this backend's
// address; a link that is an application route ("/grammar") stays as it is. The annual report's
// link carries the signed-in account's key, so the banner opens that account's report.
QByteArray bannersFor(StandInBackend &backend, const StandInAccounts &accounts, const RecordedRequest &request)
{
    static const QRegularExpression report(QStringLiteral("^/static/annual-report/(\\d{4})\\.html$"));
    const std::optional<StandInAccount> account = accounts.forSession(request.header(QStringLiteral("session-token")));
    const QString origin = request.origin();
    QJsonObject reply = QJsonDocument::fromJson(BackendData::bytes(QStringLiteral("home/banners.json"))).object();
    QJsonArray banners = reply.value(QStringLiteral("data")).toArray();
    for (QJsonValueRef entry : banners) {
        QJsonObject banner = entry.toObject();
        const QString picture = banner.value(QStringLiteral("imageUrl")).toString();
        if (picture.startsWith(u'/'))
            banner.insert(QStringLiteral("imageUrl"), origin + picture);
        const QString link = banner.value(QStringLiteral("linkUrl")).toString();
        const QRegularExpressionMatch reportLink = report.match(link);
        if (reportLink.hasMatch() && account)
            banner.insert(QStringLiteral("linkUrl"), origin + link + QStringLiteral("?key=")
                                                         + annualReportKeyOf(backend, account->userId, reportLink.captured(1).toInt()));
        else if (link.startsWith(QLatin1String("/static/")))
            banner.insert(QStringLiteral("linkUrl"), origin + link);
        entry = banner;
    }
    reply.insert(QStringLiteral("data"), banners);
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

void addHomeRoutes(StandInBackend &backend, StandInStore &store)
{
    auto accounts = std::make_shared<StandInAccounts>(store);
    // The active home banners, in their display order.
    backend.addRoute(QStringLiteral("POST"), QStringLiteral("/api/banners/active"), [&backend, accounts](const RecordedRequest &request) {
        return StandInReply::json(bannersFor(backend, *accounts, request));
    });
    for (int i = 1; i <= 10; ++i) {
        const QString name = QStringLiteral("b%1.png").arg(i);
        const QByteArray picture = BackendData::bytes(QStringLiteral("home/banners/") + name);
        backend.addRoute(QStringLiteral("GET"), QStringLiteral("/static/banners/") + name,
                         [picture](const RecordedRequest &) { return StandInReply{200, picture, "image/png"}; });
    }
    for (const QString &name : kPages) {
        const QByteArray page = BackendData::bytes(QStringLiteral("home/pages/") + name);
        backend.addRoute(QStringLiteral("GET"), QStringLiteral("/static/pages/") + name,
                         [page](const RecordedRequest &) { return StandInReply{200, page, "text/html; charset=utf-8"}; });
    }
}

const EndpointRegistry homeEndpoints{"home", &addHomeRoutes};

} // namespace

} // namespace zt
