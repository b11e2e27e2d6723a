#pragma once

#include "feature_test.h"

#include "base/http_utils.h"
#include "global/services/auth_service.h"
#include "global/services/user_manager.h"
#include "modules/custom_wordbook/custom_wordbook_controller.h"
#include "utils/dialog_utils.h"
#include "utils/toast_utils.h"

#include "container.h"
#include "router.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <chrono>

// The custom word-book views on the stand-in backend with the fixture account signed in. Toasts
// are recorded as "kind:message"; dialogs are shown to a stand-in host and answered by the test.
class CustomWordbookTest : public zt::FeatureTest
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
        DialogCenter::instance().detach(&dialogHost);
        ToastCenter::instance().detach(&toastHost);
        QObject::disconnect(&ToastCenter::instance(), nullptr, &toastHost, nullptr);
        zt::FeatureTest::TearDown();
        httpUtils().identity.sessionToken = nullptr;
        UserManager::resetInstance();
    }

    // Moves the clock and the event loop until nothing is in flight.
    void settle(std::chrono::milliseconds span = std::chrono::milliseconds(400))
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

    // The registered custom word-book controller with its first load done.
    CustomWordbookController &controller()
    {
        if (!m_controller) {
            m_controller = &CustomWordbookController::registerOnce();
            m_controller->navigateBack = [this] { ++backs; };
            settle();
        }
        return *m_controller;
    }

    QJsonObject post(const QString &path, const QJsonObject &body)
    {
        auto call = httpUtils().post<Json>(path, PostBody(Json::parse(QJsonDocument(body).toJson().toStdString())));
        const HttpResponse<Json> response = drive(std::move(call));
        return response.data ? QJsonDocument::fromJson(QByteArray::fromStdString(response.data->dump())).object() : QJsonObject();
    }
    // A book of the fixture user with the first `words` search results of "слово"-free words.
    QString makeBook(const QString &title, int words, bool makePublic = false)
    {
        const QJsonObject created = post(QStringLiteral("/api/wordbooks/create"), {{"title", title}, {"isPublic", 0}});
        const QString id = created["data"]["wordbookId"].toString();
        if (words > 0) {
            QJsonArray ids;
            for (const QString &wordId : wordIds(words))
                ids.append(wordId);
            post(QStringLiteral("/api/wordbooks/addWords"), {{"wordbookId", id}, {"wordIds", ids}});
        }
        if (makePublic)
            post(QStringLiteral("/api/wordbooks/update"), {{"wordbookId", id}, {"isPublic", 1}});
        return id;
    }
    // The first `count` word ids of the shared word data.
    QStringList wordIds(int count);

    QJsonObject lastBodyTo(const QString &path) const
    {
        const auto request = backend.lastFor(path);
        return request ? QJsonDocument::fromJson(request->body).object() : QJsonObject();
    }
    QVariantMap dialog() const { return DialogCenter::instance().current(); }
    void answerDialog(const QVariant &answer)
    {
        DialogCenter::instance().finish(dialog().value(QStringLiteral("id")).toInt(), answer);
        settle(std::chrono::milliseconds(200));
    }
    bool toasted(const QString &entry) const { return toasts.contains(entry); }

    AuthService *auth = nullptr;
    QObject toastHost;
    QObject dialogHost;
    QStringList toasts;
    int backs = 0;

private:
    CustomWordbookController *m_controller = nullptr;
};
