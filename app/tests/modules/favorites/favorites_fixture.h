#pragma once

#include "feature_test.h"

#include "global/services/user_manager.h"
#include "modules/favorites/favorite_word_api.h"
#include "modules/favorites/favorite_word_service.h"

#include "base/http_utils.h"
#include "container.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <chrono>

// The favourites' tests: the stand-in backend with the fixture account signed in (45 favourites
// in three categories), and helpers that run a call while moving the fake clock (the client's
// retries wait on it).
class FavoritesTest : public zt::FeatureTest
{
protected:
    static inline const QString fixtureToken = QStringLiteral("tok-secret-123");
    static inline const QString fixtureUserId = QStringLiteral("10086");

    explicit FavoritesTest(QSize size = QSize(420, 760)) : zt::FeatureTest(size) {}

    void SetUp() override
    {
        zt::FeatureTest::SetUp();
        UserManager::resetInstance();
        httpUtils().identity.sessionToken = [] { return UserManager::_instance().getSessionToken(); };
        signIn(fixtureUserId, fixtureToken);
    }
    void TearDown() override
    {
        zt::FeatureTest::TearDown();
        httpUtils().identity.sessionToken = nullptr;
        UserManager::resetInstance();
    }

    static void signIn(const QString &userId, const QString &token)
    {
        UserManager::_instance().setSessionToken(token);
        UserManager::_instance().updateLoginUserInfo(UserInfoBean{.userId = userId});
    }

    FavoriteWordService &service() { return FavoriteWordService::registerOnce(); }

    // The requests made to `path` so far.
    int requestsTo(const QString &path) const
    {
        int count = 0;
        for (const auto &request : backend.requests())
            count += request.path == path ? 1 : 0;
        return count;
    }
    QJsonObject lastBodyTo(const QString &path) const
    {
        for (auto it = backend.requests().crbegin(); it != backend.requests().crend(); ++it) {
            if (it->path == path)
                return QJsonDocument::fromJson(it->body).object();
        }
        return {};
    }
    // Replaces the reply of `path` with `body` (status 200 unless told).
    void replyWith(const QString &path, const QByteArray &body, int status = 200)
    {
        backend.setFault(path, zt::StandInFault{.status = status, .body = body});
    }
};
