#include "tts_endpoints_environment.h"

#include "base/api/environment_address.h"
#include "speech/tts_engine_factory.h"

bool applyTtsEndpointsEnvironment()
{
    bool named = false;
    if (const QString edge = addressFromEnvironment(edgeTtsUrlVariable); !edge.isEmpty()) {
        TtsEndpoints::settings().edgeTtsBaseUrl = edge;
        named = true;
    }
    if (const QString edgeV2 = addressFromEnvironment(edgeTtsV2UrlVariable); !edgeV2.isEmpty()) {
        TtsEndpoints::settings().edgeTtsV2BaseUrl = edgeV2;
        named = true;
    }
    return named;
}
