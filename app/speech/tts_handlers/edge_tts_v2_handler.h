#pragma once

#include "speech/tts_handlers/tts_handler_context.h"

#include <QString>

#include <qcoro/qcorotask.h>

// The second neural voice's attempt: the cache, then a download into the cache, then the
// streamed reply, then the fallback.
class EdgeTtsV2Handler
{
public:
    static QCoro::Task<bool> speak(QString text, QString language, QString voice, TtsHandlerContext context,
                                   TtsFallback fallback, double rate);
};
