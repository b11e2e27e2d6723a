#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

// The region probe: whether the probe host (one unreachable from mainland China) answers. Any
// answer means abroad; any failure means mainland China. Never fails.
class GoogleAccessService
{
public:
    static inline const QString tag = QStringLiteral("GoogleAccessService");
    static inline const QString userAgent = QStringLiteral("Mozilla/5.0 (compatible; DididedOza/1.0)");

    static QCoro::Task<bool> isChinaMainland();
};
