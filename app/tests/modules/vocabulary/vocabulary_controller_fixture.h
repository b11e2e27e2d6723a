#pragma once

#include "feature_test.h"

#include "endpoint_registry.h"

#include "app.h"
#include "base/http_utils.h"
#include "global/services/auth_service.h"
#include "global/services/user_manager.h"
#include "modules/vocabulary/vocabulary_binding.h"
#include "modules/vocabulary/vocabulary_controller.h"
#include "utils/toast_utils.h"

#include "container.h"
#include "router.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QVariantMap>

#include <chrono>
#include <functional>

// The vocabulary controller on the stand-in backend with the fixture account signed in. The
// learning-record replies are scripted per mode (by the request's "learningMode"); a test may
// hold them to decide when they arrive. Toasts and previews are recorded.
class VocabularyControllerTest : public zt::FeatureTest
{
protected:
    static inline const QString fixtureToken = QStringLiteral("tok-secret-123");
    static inline const QString fixtureUserId = QStringLiteral("10086");
    static inline const QString recordsPath = QStringLiteral("/api/learning/records");

    void SetUp() override
    {
        zt::FeatureTest::SetUp();
        UserManager::resetInstance();
        httpUtils().identity.sessionToken = [] { return UserManager::_instance().getSessionToken(); };
        UserManager::_instance().setSessionToken(fixtureToken);
        UserManager::_instance().updateLoginUserInfo(UserInfoBean{.userId = fixtureUserId});
        auth = zf::Container::instance().put<AuthService>(std::make_unique<AuthService>());
        ToastUtils::resetForTest();
        ToastCenter::instance().attach(&toastHost);
        QObject::connect(&ToastCenter::instance(), &ToastCenter::toastRequested, &toastHost,
                         [this](const QVariantMap &toast) {
                             toasts.append(toast.value(QStringLiteral("kind")).toString() + u':' +
                                           toast.value(QStringLiteral("message")).toString());
                         });
        backend.replaceRoute(QStringLiteral("POST"), recordsPath, [this](const zt::RecordedRequest &request) {
            const QString mode = QJsonDocument::fromJson(request.body).object().value("learningMode").toString();
            return zt::StandInReply::json(recordReplies.value(mode, envelope(2000, QJsonArray())));
        });
    }
    void TearDown() override
    {
        ToastCenter::instance().detach(&toastHost);
        QObject::disconnect(&ToastCenter::instance(), nullptr, &toastHost, nullptr);
        zt::FeatureTest::TearDown();
        httpUtils().identity.sessionToken = nullptr;
        UserManager::resetInstance();
    }

    // One record of the fixture user: the book `id` with its counts.
    static QJsonObject record(const QString &id, int learned, int total, const QString &title = QString())
    {
        return QJsonObject{{"learningId", 1},
                           {"wordbookId", id},
                           {"totalCount", total},
                           {"learnedWordCount", learned},
                           {"todayReviewCount", 0},
                           {"updatedAt", "2026-12-01T08:00:00"},
                           {"wordbook", QJsonObject{{"wordbookId", id},
                                                    {"title", title.isEmpty() ? "词书 " + id : title},
                                                    {"wordCount", total},
                                                    {"authorName", "Zorkamo"}}}};
    }
    static QByteArray envelope(int code, const QJsonValue &data, const QString &message = QStringLiteral("ok"))
    {
        return QJsonDocument(QJsonObject{{"code", code}, {"message", message}, {"data", data}}).toJson();
    }
    // The records reply of `mode` (a server name): code 2000 with these books.
    void books(const QString &mode, const QStringList &ids)
    {
        QJsonArray list;
        for (const QString &id : ids)
            list.append(record(id, 1, 10));
        recordReplies.insert(mode, envelope(2000, list));
    }

    // The registered controller; its first load has finished.
    VocabularyController &controller()
    {
        if (!m_controller) {
            m_controller = VocabularyBinding::registerController();
            m_controller->afterNextFrame = [this](std::function<void()> step) { frameSteps.append(std::move(step)); };
            m_controller->showPreviewPage = [this](const QList<TodayWordDto> &words) { previews.append(words); };
            settle();
        }
        return *m_controller;
    }
    // Moves the clock and the event loop until no request is in flight and no timer is due soon.
    void settle(std::chrono::milliseconds span = std::chrono::milliseconds(400))
    {
        for (auto passed = std::chrono::milliseconds(0); passed < span; passed += std::chrono::milliseconds(50)) {
            zt::runUntil([] { return false; }, std::chrono::milliseconds(15));
            time.advance(std::chrono::milliseconds(50));
        }
        zt::runUntil([] { return false; }, std::chrono::milliseconds(30));
    }
    // The fixture's drive, with the call's own error left to the test (none of it is asserted here).
    template<typename T>
    std::optional<T> drive(QCoro::Task<T> task)
    {
        QString error;
        return zt::FeatureTest::drive(std::move(task), &error);
    }
    void driveVoid(QCoro::Task<void> task) { drive(asBool(std::move(task))); }
    // Sets a call going while the test decides when its replies arrive.
    static std::shared_ptr<zt::Pending<bool>> startVoid(QCoro::Task<void> task) { return zt::start(asBool(std::move(task))); }

    // The book ids shown, in order.
    QStringList shownIds()
    {
        QStringList ids;
        for (const auto &record : controller().learningRecords())
            ids.append(record.wordbook && record.wordbook->wordbookId ? *record.wordbook->wordbookId : QString());
        return ids;
    }
    // The modes asked for so far by the records requests, in order.
    QStringList recordModesAsked() const
    {
        QStringList modes;
        for (const auto &request : backend.requests())
            if (request.path == recordsPath)
                modes.append(QJsonDocument::fromJson(request.body).object().value("learningMode").toString());
        return modes;
    }
    QJsonObject lastBodyTo(const QString &path) const
    {
        const auto request = backend.lastFor(path);
        return request ? QJsonDocument::fromJson(request->body).object() : QJsonObject();
    }

    AuthService *auth = nullptr;
    QHash<QString, QByteArray> recordReplies;
    QObject toastHost;
    QStringList toasts; // "success:词书删除成功"
    QList<QList<TodayWordDto>> previews;
    QList<std::function<void()>> frameSteps;

private:
    VocabularyController *m_controller = nullptr;
};
