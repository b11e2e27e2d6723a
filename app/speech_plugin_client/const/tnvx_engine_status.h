#pragma once

#include <QString>

// Whether the speech plugin's engine is initialised.
enum class TnvxEngineStatus { INITIALIZED, UNINITIALIZED };

// "TnvxEngineStatus.INITIALIZED" / "TnvxEngineStatus.UNINITIALIZED".
inline QString toString(TnvxEngineStatus status)
{
    return status == TnvxEngineStatus::INITIALIZED ? QStringLiteral("TnvxEngineStatus.INITIALIZED")
                                                   : QStringLiteral("TnvxEngineStatus.UNINITIALIZED");
}
