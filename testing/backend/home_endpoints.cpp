#include "backend_data.h"
#include "endpoint_registry.h"
#include "stand_in_backend.h"

namespace zt {

namespace {

void addHomeRoutes(StandInBackend &backend, StandInStore &)
{
    // The active home banners, in their display order.
    backend.addRoute(QStringLiteral("POST"), QStringLiteral("/api/banners/active"), [](const RecordedRequest &) {
        return StandInReply::json(BackendData::bytes(QStringLiteral("home/banners.json")));
    });
}

const EndpointRegistry registrar{"home", &addHomeRoutes};

} // namespace

} // namespace zt
