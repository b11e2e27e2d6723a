#include <gtest/gtest.h>

#include "feature_test.h"

#include "base/api/vocabulary_store_api.h"
#include "base/http_utils.h"
#include "global/services/user_manager.h"
#include "utils/vocabulary_api_utils.h"
#include "utils/toast_utils.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <stdexcept>

namespace {

// In the stand-in's catalogue and not yet among the fixture user's books.
const QString kNewBook = QStringLiteral("66f1a3c0b2d4e6f8a0c2e404");

// The add helper against the stand-in backend with the fixture account signed in. What the
// callbacks and the toasts see goes into one list, in order.
class VocabularyApiUtilsTest : public zt::FeatureTest
{
protected:
    void SetUp() override
    {
        zt::FeatureTest::SetUp();
        UserManager::resetInstance();
        // A function rather than a value: it asks the user manager when called, so it can be
        // installed before the token is set.
        httpUtils().identity.sessionToken = [] { return UserManager::_instance().getSessionToken(); };
        UserManager::_instance().setSessionToken(QStringLiteral("tok-secret-123"));
        ToastUtils::resetForTest();
        ToastCenter::instance().attach(&toastHost);
        QObject::connect(&ToastCenter::instance(), &ToastCenter::toastRequested, &toastHost, [this](const QVariantMap &toast) {
            seen << toast.value(QStringLiteral("kind")).toString() + u':' + toast.value(QStringLiteral("message")).toString();
        });
    }
    void TearDown() override
    {
        ToastCenter::instance().detach(&toastHost);
        // The connected lambda captures this fixture, while the toast centre outlives it. The
        // connection must end here, or a later toast would write into a destroyed list.
        QObject::disconnect(&ToastCenter::instance(), nullptr, &toastHost, nullptr);
        zt::FeatureTest::TearDown();
        // Cleared before the user manager is reset, so the shared client keeps no function that
        // reaches for it after the test.
        httpUtils().identity.sessionToken = nullptr;
        UserManager::resetInstance();
    }

    // An empty result equals neither true nor false, so it fails whichever answer a test expects.
    std::optional<bool> add(const QString &id, std::function<void()> onSuccess = {})
    {
        // Forgetting the last toast matters when calls follow each other: two neighbouring rows of
        // the reply table end in the same text, and the second toast would otherwise be dropped as
        // a repeat.
        ToastUtils::resetForTest();
        seen.clear();
        auto onError = [this](const QString &message) { seen << QStringLiteral("onError:") + message; };
        if (!onSuccess)
            onSuccess = [this] { seen << QStringLiteral("onSuccess"); };
        return zt::await(VocabularyApiUtils::addWordbook(id, onError, onSuccess));
    }
    void reply(const QByteArray &body)
    {
        backend.replaceRoute(QStringLiteral("POST"), VocabularyStoreApi::addWordbookPath,
                         [body](const zt::RecordedRequest &) { return zt::StandInReply::json(body); });
    }

    QObject toastHost;
    QStringList seen;
};

TEST_F(VocabularyApiUtilsTest, AddedBookRunsTheSuccessActionBeforeTheToast)
{
    EXPECT_EQ(add(kNewBook), true);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("onSuccess"), QStringLiteral("success:词书已添加到我的词书")}));
    const auto request = backend.lastFor(VocabularyStoreApi::addWordbookPath);
    ASSERT_TRUE(request);
    // The whole object is compared, so any extra field in the request fails too.
    EXPECT_EQ(QJsonDocument::fromJson(request->body).object(), (QJsonObject{{QStringLiteral("wordbookId"), kNewBook}}));

    // The stand-in refuses the same book a second time, with its message.
    EXPECT_EQ(add(kNewBook), false);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("onError:该词书已在我的词书中"), QStringLiteral("error:该词书已在我的词书中")}));
}

TEST_F(VocabularyApiUtilsTest, EveryOtherReplyEndsInTheErrorActionAndAnErrorToast)
{
    struct Case { const char *name; QByteArray body; const char *message; };
    // The code decides, not the success flag: true with code 0 is still an error. The reply's
    // message is shown when there is one; a missing or empty message and an empty body fall back
    // to the default text.
    const Case cases[] = {
        {"other code with message", R"({"code":4004,"message":"词书不存在"})", "词书不存在"},
        {"other code without message", R"({"code":5000})", "添加词书失败"},
        {"empty message", R"({"code":5000,"message":""})", "添加词书失败"},
        {"success flag but other code", R"({"success":true,"code":0,"message":"OK?"})", "OK?"},
        {"no code", R"({"message":"服务器繁忙"})", "服务器繁忙"},
        {"no body", "", "添加词书失败"},
    };
    for (const Case &c : cases) {
        reply(c.body);
        EXPECT_EQ(add(kNewBook), false) << c.name;
        const QString message = QString::fromUtf8(c.message);
        EXPECT_EQ(seen, (QStringList{QStringLiteral("onError:") + message, QStringLiteral("error:") + message})) << c.name;
    }

    backend.setFault(VocabularyStoreApi::addWordbookPath, zt::StandInFault{.dropConnection = true});
    EXPECT_EQ(add(kNewBook), false);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("onError:添加词书失败"), QStringLiteral("error:添加词书失败")}));
}

TEST_F(VocabularyApiUtilsTest, ASuccessActionThatThrowsEndsAsAFailure)
{
    // The reply itself was a success; the exception alone turns the result into false. No success
    // toast appears because it would come only after the action, and the error text differs from
    // the default used for refused replies.
    const auto result = add(kNewBook, [this] {
        seen << QStringLiteral("onSuccess");
        throw std::runtime_error("list refresh failed");
    });
    EXPECT_EQ(result, false);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("onSuccess"), QStringLiteral("onError:添加词书失败，请稍后重试"),
                                 QStringLiteral("error:添加词书失败，请稍后重试")}));
}

TEST_F(VocabularyApiUtilsTest, AnErrorActionThatThrowsStillEndsWithTheToast)
{
    reply(R"({"code":4004,"message":"词书不存在"})");
    int calls = 0;
    ToastUtils::resetForTest();
    seen.clear();
    // Called directly because add() supplies its own error action, so the two resets it would do
    // are repeated above.
    const auto result = zt::await(VocabularyApiUtils::addWordbook(
        kNewBook,
        [&](const QString &message) {
            seen << QStringLiteral("onError:") + message;
            // Throws only on the first call. The helper then runs the same action again with the
            // general text, and only that text reaches the toast; the server's message is seen by
            // the action alone.
            if (++calls == 1)
                throw std::runtime_error("caller failed");
        },
        [] {}));
    EXPECT_EQ(result, false);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("onError:词书不存在"), QStringLiteral("onError:添加词书失败，请稍后重试"),
                                 QStringLiteral("error:添加词书失败，请稍后重试")}));
}

} // namespace
