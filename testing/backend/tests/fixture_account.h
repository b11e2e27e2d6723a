#pragma once

#include <QString>

// The fixture learner of the stand-in's account data: its session token and user id.
inline const QString kFixtureToken = QStringLiteral("tok-secret-123");
inline constexpr qint64 kFixtureUser = 10086;
