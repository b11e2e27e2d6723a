#pragma once

// The environment variables naming other neural-voice proxies (scripts/run points them at the
// stand-in backend).
inline constexpr const char *edgeTtsUrlVariable = "ZORKAMO_EDGE_TTS_URL";
inline constexpr const char *edgeTtsV2UrlVariable = "ZORKAMO_EDGE_TTS_V2_URL";

// Takes the proxies' addresses (TtsEndpoints) from the environment where it names them; answers
// whether it named either.
bool applyTtsEndpointsEnvironment();
