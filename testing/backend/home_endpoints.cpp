#include "backend_data.h"
#include "endpoint_registry.h"
#include "stand_in_backend.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace zt {

namespace {

// A picture the data file names by its path on this backend gets this backend's address.
QByteArray bannersFor(const RecordedRequest &request)
{
    const QString host = request.header(QStringLiteral("host"));
    const QString origin = QStringLiteral("http://") + (host.isEmpty() ? QStringLiteral("127.0.0.1") : host);
    QJsonObject reply = QJsonDocument::fromJson(BackendData::bytes(QStringLiteral("home/banners.json"))).object();
    QJsonArray banners = reply.value(QStringLiteral("data")).toArray();
    for (QJsonValueRef entry : banners) {
        QJsonObject banner = entry.toObject();
        const QString picture = banner.value(QStringLiteral("imageUrl")).toString();
        if (picture.startsWith(u'/'))
            banner.insert(QStringLiteral("imageUrl"), origin + picture);
        entry = banner;
    }
    reply.insert(QStringLiteral("data"), banners);
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

void addHomeRoutes(StandInBackend &backend, StandInStore &)
{
    // The active home banners, in their display order.
    backend.addRoute(QStringLiteral("POST"), QStringLiteral("/api/banners/active"),
                     [](const RecordedRequest &request) { return StandInReply::json(bannersFor(request)); });
    for (int i = 1; i <= 10; ++i) {
        const QString name = QStringLiteral("b%1.png").arg(i);
        const QByteArray picture = BackendData::bytes(QStringLiteral("home/banners/") + name);
        backend.addRoute(QStringLiteral("GET"), QStringLiteral("/static/banners/") + name,
                         [picture](const RecordedRequest &) { return StandInReply{200, picture, "image/png"}; });
    }
}

const EndpointRegistry homeEndpoints{"home", &addHomeRoutes};

} // namespace

} // namespace zt
