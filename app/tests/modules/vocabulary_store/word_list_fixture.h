#pragma once

#include "feature_test.h"

#include "vocabulary_state.h"
#include "base/http_utils.h"
#include "global/services/auth_service.h"
#include "global/services/user_manager.h"
#include "utils/dialog_utils.h"
#include "utils/toast_utils.h"

#include "container.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include <chrono>

// A book's word list on the stand-in backend with the fixture account signed in. Books of any
// size are put in place as the user's own; toasts are recorded as "kind:message" and dialogs go
// to a stand-in host that the test answers.
class WordListTest : public zt::FeatureTest
{
protected:
    static inline const QString fixtureToken = QStringLiteral("tok-secret-123");
    static constexpr qint64 fixtureUserId = 10086;

    void SetUp() override
    {
        zt::FeatureTest::SetUp();
        UserManager::resetInstance();
        httpUtils().identity.sessionToken = [] { return UserManager::_instance().getSessionToken(); };
        UserManager::_instance().setSessionToken(fixtureToken);
        UserManager::_instance().updateLoginUserInfo(UserInfoBean{.userId = QString::number(fixtureUserId)});
        auth = zf::Container::instance().put<AuthService>(std::make_unique<AuthService>());
        auth->isLoggedIn.setValue(true);
        ToastUtils::resetForTest();
        ToastCenter::instance().attach(&toastHost);
        QObject::connect(&ToastCenter::instance(), &ToastCenter::toastRequested, &toastHost, [this](const QVariantMap &toast) {
            toasts.append(toast.value(QStringLiteral("kind")).toString() + u':' + toast.value(QStringLiteral("message")).toString());
        });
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

    // A book of `count` words ("w1" ...), the words cycling through a short list of real ones.
    QString putBook(const QString &title, int count)
    {
        static const QStringList russian{QStringLiteral("дом"),   QStringLiteral("книга"), QStringLiteral("вода"),
                                         QStringLiteral("город"), QStringLiteral("друг"),  QStringLiteral("окно"),
                                         QStringLiteral("стол"),  QStringLiteral("море"),  QStringLiteral("хлеб")};
        static const QStringList chinese{QStringLiteral("房子"), QStringLiteral("书"),   QStringLiteral("水"),
                                         QStringLiteral("城市"), QStringLiteral("朋友"), QStringLiteral("窗户"),
                                         QStringLiteral("桌子"), QStringLiteral("海"),   QStringLiteral("面包")};
        const QString id = QStringLiteral("book-") + QString::number(++m_books);
        QJsonArray words;
        for (int i = 1; i <= count; ++i)
            words.append(QJsonObject{{"wordId", QStringLiteral("w%1").arg(i)},
                                     {"word", russian[(i - 1) % russian.size()]},
                                     {"translation", chinese[(i - 1) % chinese.size()]},
                                     {"difficulty", QStringLiteral("初级")}});
        zt::vocabularyStateOf(backend).putBook(
            QJsonObject{{"wordbookId", id}, {"title", title}, {"difficulty", QStringLiteral("初级")}, {"isPublic", 0}},
            words, fixtureUserId);
        return id;
    }

    int wordPageRequests() const { return backend.countFor(QStringLiteral("/api/wordbooks/words")); }
    bool toasted(const QString &entry) const { return toasts.contains(entry); }

    AuthService *auth = nullptr;
    QObject toastHost;
    QObject dialogHost;
    QStringList toasts;

private:
    int m_books = 0;
};
