#pragma once

#include "feature_test.h"

#include "base/http_utils.h"
#include "global/services/auth_service.h"
#include "global/services/user_manager.h"
#include "modules/vocabulary_store/store/vocabulary_store_controller.h"
#include "utils/dialog_utils.h"
#include "utils/toast_utils.h"

#include "container.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <chrono>
#include <memory>

// The store on the stand-in backend with the fixture account signed in. Toasts are recorded as
// "kind:message"; dialogs go to a stand-in host.
class StoreTest : public zt::FeatureTest
{
protected:
    static inline const QString fixtureToken = QStringLiteral("tok-secret-123");
    static inline const QString fixtureUserId = QStringLiteral("10086");

    void SetUp() override
    {
        zt::FeatureTest::SetUp();
        UserManager::resetInstance();
        httpUtils().identity.sessionToken = [] { return UserManager::_instance().getSessionToken(); };
        UserManager::_instance().setSessionToken(fixtureToken);
        UserManager::_instance().updateLoginUserInfo(UserInfoBean{.userId = fixtureUserId});
        auth = zf::Container::instance().put<AuthService>(std::make_unique<AuthService>());
        auth->isLoggedIn.setValue(true);
        ToastUtils::resetForTest();
        ToastCenter::instance().attach(&toastHost);
        QObject::connect(&ToastCenter::instance(), &ToastCenter::toastRequested, &toastHost, [this](const QVariantMap &toast) {
            toasts.append(toast.value(QStringLiteral("kind")).toString() + u':' + toast.value(QStringLiteral("message")).toString());
        });
        DialogCenter::instance().attach(&dialogHost);
    }
    void TearDown() override
    {
        controller.reset();
        DialogCenter::instance().detach(&dialogHost);
        ToastCenter::instance().detach(&toastHost);
        QObject::disconnect(&ToastCenter::instance(), nullptr, &toastHost, nullptr);
        zt::FeatureTest::TearDown();
        httpUtils().identity.sessionToken = nullptr;
        UserManager::resetInstance();
    }

    // Moves the clock and the event loop until nothing is in flight.
    void settle(std::chrono::milliseconds span = std::chrono::milliseconds(300))
    {
        for (auto passed = std::chrono::milliseconds(0); passed < span; passed += std::chrono::milliseconds(50)) {
            zt::runUntil([] { return false; }, std::chrono::milliseconds(15));
            time.advance(std::chrono::milliseconds(50));
        }
        zt::runUntil([] { return false; }, std::chrono::milliseconds(30));
    }
    template<typename T>
    T drive(QCoro::Task<T> task)
    {
        auto pending = zt::start(std::move(task));
        for (int i = 0; i < 600 && !pending->done; ++i)
            if (!zt::runUntil([&] { return pending->done; }, std::chrono::milliseconds(20)))
                time.advance(std::chrono::milliseconds(100));
        EXPECT_TRUE(pending->done);
        return pending->value.value_or(T{});
    }
    static QCoro::Task<bool> asBool(QCoro::Task<void> task)
    {
        co_await task;
        co_return true;
    }
    void driveVoid(QCoro::Task<void> task) { drive(asBool(std::move(task))); }

    // Answers the catalogue with `beans` (the envelope's data) from now on.
    void serveCatalogue(const QJsonArray &beans, int code = 2000)
    {
        const QByteArray body = QJsonDocument(QJsonObject{{"success", code == 2000}, {"code", code}, {"message", "ok"}, {"data", beans}})
                                    .toJson(QJsonDocument::Compact);
        backend.addRoute(QStringLiteral("POST"), QStringLiteral("/api/wordbooks/allWordbooks"),
                         [body](const zt::RecordedRequest &) { return zt::StandInReply::json(body); });
    }
    // A listed book "b<n>" of `category`.
    static QJsonObject book(int n, const QString &category = QStringLiteral("动物"))
    {
        return {{"wordbookId", QStringLiteral("b%1").arg(n)}, {"title", QStringLiteral("词书%1").arg(n)},
                {"category", category}, {"isPublic", 1}, {"reviewStatus", "approved"}, {"wordCount", 10}};
    }
    static QJsonObject bean(const QString &category, const QJsonArray &books) { return {{"category", category}, {"wordbooks", books}}; }

    // A started store controller with its first load done.
    VocabularyStoreController &store()
    {
        if (!controller) {
            controller = std::make_unique<VocabularyStoreController>();
            controller->shuffleSeed = [this] { return ++seed; };
            controller->refreshVocabularyTab = [this] { ++tabRefreshes; };
            controller->onInit();
            settle();
        }
        return *controller;
    }
    static QStringList ids(const QList<Wordbook> &books)
    {
        QStringList list;
        for (const Wordbook &b : books)
            list << b.wordbookId.value_or(QString());
        return list;
    }
    int catalogueRequests() const
    {
        int count = 0;
        for (const auto &request : backend.requests())
            count += request.path == QLatin1String("/api/wordbooks/allWordbooks") ? 1 : 0;
        return count;
    }

    AuthService *auth = nullptr;
    QObject toastHost;
    QObject dialogHost;
    QStringList toasts;
    std::unique_ptr<VocabularyStoreController> controller;
    quint64 seed = 0;
    int tabRefreshes = 0;
};
