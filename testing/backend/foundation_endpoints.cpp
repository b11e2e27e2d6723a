#include "backend_data.h"
#include "endpoint_registry.h"
#include "stand_in_backend.h"
#include "stand_in_store.h"

namespace zt {

namespace {

// The store goes unnamed because no route here keeps state.
void addFoundationRoutes(StandInBackend &backend, StandInStore &)
{
    // Streaming speech synthesis: answers audio bytes.
    backend.addRoute(QStringLiteral("POST"), QStringLiteral("/tts/generate-stream"), [](const RecordedRequest &) {
        return StandInReply{200, BackendData::bytes(QStringLiteral("foundation/speech.mp3")), "audio/mpeg"};
    });
    // A downloadable file.
    backend.addRoute(QStringLiteral("GET"), QStringLiteral("/files/model.bin"), [](const RecordedRequest &) {
        return StandInReply{200, BackendData::bytes(QStringLiteral("foundation/model.bin")), "application/octet-stream"};
    });
    // A liveness endpoint for plain JSON calls.
    backend.addRoute(QStringLiteral("GET"), QStringLiteral("/api/ping"), [](const RecordedRequest &) {
        return BackendData::reply(QStringLiteral("foundation"), QStringLiteral("ping"));
    });
}

const EndpointRegistry foundationEndpoints{"foundation", &addFoundationRoutes};

} // namespace

void addFoundationEndpoints(StandInBackend &backend)
{
    addEndpoints(backend, QStringLiteral("foundation"));
}

} // namespace zt
