// The feedback records (body key order, strict decoding, the acceptance rule) and
// FeedbackApiService against the stand-in backend: its results and toasts for every kind of reply.
#include "feature_test.h"
#include "toast_recorder.h"

#include "base/http_utils.h"
#include "services/feedback/feedback_api_service.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>

#include <chrono>
#include <functional>
#include <memory>

namespace {

// Comparing the written text, not the parsed values, makes the key order part of each check.
std::string dumped(const Json &json) { return json.dump(); }

// ---- records ------------------------------------------------------------------------------

TEST(FeedbackRecordsTest, CategoriesCarryTheirCodeAndChipText)
{
    // The order counts as well: entry i here is compared with entry i of feedbackCategories().
    const std::pair<QString, QString> expected[] = {{QStringLiteral("question"), QStringLiteral("问题反馈")},
                                                    {QStringLiteral("suggestion"), QStringLiteral("功能建议")},
                                                    {QStringLiteral("bug"), QStringLiteral("Bug 反馈")},
                                                    {QStringLiteral("other"), QStringLiteral("其他")}};
    // Must stop the test on a mismatch, because the loop below takes its bound from
    // feedbackCategories() and would read past a shorter expected array.
    ASSERT_EQ(feedbackCategories().size(), std::size(expected));
    for (qsizetype i = 0; i < feedbackCategories().size(); ++i) {
        EXPECT_EQ(feedbackCategoryValue(feedbackCategories()[i]), expected[i].first);
        EXPECT_EQ(feedbackCategoryLabel(feedbackCategories()[i]), expected[i].second);
    }
}

// Every key is written, in order, with null for an absent value.
TEST(FeedbackRecordsTest, CreateRequestWritesAllSixKeysInOrder)
{
    struct Case
    {
        const char *name;
        FeedbackCreateRequest request;
        const char *json;
    };
    // Members left out of a request stay none and are written as null. The last row sets the
    // contact to a null QString inside a filled optional, which must come out as an empty text and
    // not as null.
    const Case cases[] = {
        {"form without a category",
         {QStringLiteral("闪退"), std::nullopt, QStringLiteral("a@b.cn"), QStringLiteral("小熊"), QStringLiteral("Linux"),
          QStringLiteral("1.2.0")},
         R"({"content":"闪退","category":null,"contactInfo":"a@b.cn","username":"小熊","device":"Linux","version":"1.2.0"})"},
        {"content and category only",
         {QStringLiteral("【单词数据错误反馈】"), QStringLiteral("word_error")},
         R"({"content":"【单词数据错误反馈】","category":"word_error","contactInfo":null,"username":null,"device":null,"version":null})"},
        {"empty contact stays a text",
         {QStringLiteral("举报图书资源："), QStringLiteral("图书资源举报"), QString()},
         R"({"content":"举报图书资源：","category":"图书资源举报","contactInfo":"","username":null,"device":null,"version":null})"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dumped(c.request.toJson()), c.json);
    }
}

// Serves both as input and as expected output, so it has to stay exactly as dump() writes it:
// compact, with the keys in the record's order. An added space or a moved key would fail the round
// trip.
const char *const kStored = R"({"objectId":"f1","category":"bug","contactInfo":"a@b.cn","content":"闪退","username":"小熊",)"
                            R"("adminReply":"已修复","status":"completed","userId":"10086","device":"Linux","version":"1.2.0",)"
                            R"("createdAt":"2024-05-01T08:30:15Z","updatedAt":"2024-05-02T08:30:15Z","adminReplyAt":"2024-05-02T08:30:15Z"})";
// The listed form has two more keys than the stored one, categoryDescription and
// statusDescription. Its nulls check that absent optional values are written back as null and not
// dropped.
const char *const kListed = R"({"objectId":"f1","category":"bug","categoryDescription":"Bug 反馈","contactInfo":null,"content":"闪退",)"
                            R"("username":null,"adminReply":null,"status":"pending","statusDescription":"待处理","userId":"10086",)"
                            R"("device":null,"version":null,"createdAt":"2024-05-01T08:30:15Z","updatedAt":"2024-05-01T08:30:15Z",)"
                            R"("adminReplyAt":null})";

// A record written back is the record read, keys in the same order; times stay the server's text.
TEST(FeedbackRecordsTest, RecordsRoundTripInTheirKeyOrder)
{
    EXPECT_EQ(dumped(UserFeedback::fromJson(Json::parse(kStored)).toJson()), kStored);
    EXPECT_EQ(dumped(FeedbackResponseDto::fromJson(Json::parse(kListed)).toJson()), kListed);
}

// Missing and null keys give an empty text or none, as each field's kind says.
TEST(FeedbackRecordsTest, MissingOrNullKeysGiveTheirDefaults)
{
    // An empty object and one with explicit nulls must decode alike. contactInfo, username,
    // adminReply, device, version and adminReplyAt stay null, while the other keys become empty
    // texts.
    for (const char *body : {"{}", R"({"objectId":null,"contactInfo":null,"createdAt":null})"}) {
        SCOPED_TRACE(body);
        EXPECT_EQ(dumped(UserFeedback::fromJson(Json::parse(body)).toJson()),
                  R"({"objectId":"","category":"","contactInfo":null,"content":"","username":null,"adminReply":null,)"
                  R"("status":"","userId":"","device":null,"version":null,"createdAt":"","updatedAt":"","adminReplyAt":null})");
        EXPECT_EQ(dumped(FeedbackResponseDto::fromJson(Json::parse(body)).toJson()),
                  R"({"objectId":"","category":"","categoryDescription":"","contactInfo":null,"content":"","username":null,)"
                  R"("adminReply":null,"status":"","statusDescription":"","userId":"","device":null,"version":null,)"
                  R"("createdAt":"","updatedAt":"","adminReplyAt":null})");
    }
}

// A present value that is not a text fails the whole record, whatever the field's default.
TEST(FeedbackRecordsTest, NonTextValueFailsTheRecord)
{
    // Each object holds a single bad value, so one wrong field is enough to fail the record. A
    // number in contactInfo is an error even though the field may be absent, and the last body
    // fails because it is not an object at all.
    for (const char *body : {R"({"contactInfo":13800138000})", R"({"content":["闪退"]})", R"({"createdAt":1714552215})",
                             R"({"statusDescription":true})", R"({"objectId":{}})", "[]"}) {
        SCOPED_TRACE(body);
        EXPECT_THROW(FeedbackResponseDto::fromJson(Json::parse(body)), DecodeError);
    }
    EXPECT_THROW(UserFeedback::fromJson(Json::parse(R"({"adminReply":1})")), DecodeError);
}

// The envelopes: types of every key, "extra", the defaults and the acceptance rule.
TEST(FeedbackRecordsTest, EnvelopesDecodeStrictlyAndApplyTheAcceptanceRule)
{
    // The defaults describe an envelope that is refused, has no code and carries no list, so a row
    // names only what differs. An absent listSize stands for both a null and a missing "data"; an
    // empty list has size 0 instead.
    struct Case
    {
        const char *body;
        bool decodes;
        bool accepted = false;
        int code = -1;
        std::optional<qsizetype> listSize = std::nullopt; // list envelope's data
    };
    // Acceptance needs success to be true and the code to be 0 or 2000. A missing code reads as -1
    // and a missing success counts as false, so both are refused though they decode. Types are not
    // converted: "2000" as a text and 2000.0 as a fraction both fail, and so does one bad record
    // inside the list.
    const Case cases[] = {
        {R"({"success":true,"code":2000,"data":[]})", true, true, 2000, 0},
        {R"({"success":true,"code":0,"data":[{"objectId":"f1"}]})", true, true, 0, 1},
        {R"({"success":true,"code":2000,"data":null})", true, true, 2000},
        {R"({"success":true,"code":2000})", true, true, 2000},
        {R"({"success":true})", true, false, -1},
        {R"({"success":false,"code":2000})", true, false, 2000},
        {R"({"success":true,"code":2001})", true, false, 2001},
        {R"({"code":2000})", true, false, 2000},
        {R"({"success":true,"code":2000,"extra":{}})", true, true, 2000},
        {R"({"success":true,"code":2000,"extra":null})", true, true, 2000},
        {R"({"success":true,"code":2000,"extra":"x"})", false},
        {R"({"success":true,"code":2000,"extra":[]})", false},
        {R"({"success":"true","code":2000})", false},
        {R"({"success":true,"code":"2000"})", false},
        {R"({"success":true,"code":2000.0})", false},
        {R"({"success":true,"code":2000,"message":0})", false},
        {R"({"success":true,"code":2000,"data":[{"contactInfo":1}]})", false},
        {R"({"success":true,"code":2000,"data":["f1"]})", false},
        {R"({"success":true,"code":2000,"data":{}})", false},
        {R"("ok")", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body);
        const Json json = Json::parse(c.body);
        if (!c.decodes) {
            // A body that must not decode leaves no envelope to look at, so the row ends here.
            EXPECT_THROW(ResultResponseListFeedbackResponseDto::fromJson(json), DecodeError);
            continue;
        }
        const auto envelope = ResultResponseListFeedbackResponseDto::fromJson(json);
        EXPECT_EQ(envelope.isAccepted(), c.accepted);
        EXPECT_EQ(envelope.code, c.code);
        // Presence is compared first; the sizes below are compared only when both sides have a
        // list, since a one-sided list has already been reported here.
        EXPECT_EQ(envelope.data.has_value(), c.listSize.has_value());
        if (envelope.data && c.listSize) {
            EXPECT_EQ(envelope.data->size(), *c.listSize);
        }
    }
}

TEST(FeedbackRecordsTest, CreationEnvelopeReadsAnObjectAsItsFeedback)
{
    // The stored record is spliced in as the data object, so the envelope must hand it to the same
    // decoding that the round trip above checks.
    const auto withData = ResultResponseUserFeedback::fromJson(
        Json::parse(std::string(R"({"success":true,"code":2000,"message":"提交成功","data":)") + kStored + "}"));
    ASSERT_TRUE(withData.data);
    EXPECT_EQ(dumped(withData.data->toJson()), kStored);
    EXPECT_EQ(withData.message, QStringLiteral("提交成功"));
    EXPECT_FALSE(ResultResponseUserFeedback::fromJson(Json::parse(R"({"success":true,"code":2000,"data":null})")).data);
    // An empty array is not taken for absent data: only null or an object fits here.
    EXPECT_THROW(ResultResponseUserFeedback::fromJson(Json::parse(R"({"success":true,"code":2000,"data":[]})")), DecodeError);
}

// ---- the client ----------------------------------------------------------------------------

const QString kToken = QStringLiteral("tok-secret-123");

// The client against the stand-in backend with the fixture account's session; toasts recorded.
class FeedbackApiServiceTest : public zt::FeatureTest
{
protected:
    void SetUp() override
    {
        zt::FeatureTest::SetUp();
        // Reads the member whenever the client asks for a token, so a test changes the session
        // simply by assigning to token.
        httpUtils().identity.sessionToken = [this] { return token; };
        // Made after the reset above, which replaces the shared client.
        m_service.emplace(httpUtils());
        m_toasts = std::make_unique<zt::ToastRecorder>();
    }
    void TearDown() override
    {
        m_toasts.reset();
        // The callback holds a pointer to this fixture, and the client is shared, so it is taken
        // off before the fixture is destroyed.
        httpUtils().identity.sessionToken = nullptr;
        zt::FeatureTest::TearDown();
    }

    QStringList toasts() const { return m_toasts->messages(); }
    void clearToasts() { m_toasts->reset(); }

    // The contact is left none on purpose: the listing test expects it to come back as none and
    // not as an empty text.
    static FeedbackCreateRequest sample()
    {
        return {QStringLiteral("发音按钮没有声音"), feedbackCategoryValue(FeedbackCategory::bug), std::nullopt,
                QStringLiteral("小熊"), QStringLiteral("Linux x86_64"), QStringLiteral("1.2.0")};
    }

    FeedbackApiService &service() { return *m_service; }

    QString token = kToken;

private:
    // Optional because the service can only be built in SetUp, once the shared client it is given
    // has been replaced.
    std::optional<FeedbackApiService> m_service;
    std::unique_ptr<zt::ToastRecorder> m_toasts;
};

// A submission reaches the backend as the record's body and comes back in the user's list.
TEST_F(FeedbackApiServiceTest, SubmissionIsSentInKeyOrderAndListedBack)
{
    const auto created = drive(service().createFeedback(sample()));
    // There are two layers here: the outer optional comes from drive, the inner one is the
    // service's own result, which is empty when no usable envelope arrived.
    ASSERT_TRUE(created && *created);
    ASSERT_TRUE((*created)->isAccepted());
    ASSERT_TRUE((*created)->data);
    EXPECT_EQ((*created)->data->status, QStringLiteral("pending"));
    EXPECT_EQ((*created)->data->userId, QStringLiteral("10086"));
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("反馈提交成功，我们会尽快处理")});

    const auto sent = backend.lastFor(FeedbackApiService::createPath);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->method, QStringLiteral("POST"));
    EXPECT_TRUE(sent->header(QStringLiteral("content-type")).startsWith(QStringLiteral("application/json")));
    // Parsing and writing the sent body again evens out its spacing but keeps the key order, so
    // the comparison still covers that order.
    EXPECT_EQ(dumped(Json::parse(sent->body.toStdString())), dumped(sample().toJson()));

    // Drops the submission's success toast, so that the check at the end sees only what the
    // listing shows.
    clearToasts();
    const auto listed = drive(service().getMyFeedbacks());
    ASSERT_TRUE(listed && *listed);
    ASSERT_TRUE((*listed)->isAccepted());
    ASSERT_TRUE((*listed)->data);
    ASSERT_EQ((*listed)->data->size(), 1);
    const FeedbackResponseDto &entry = (*listed)->data->first();
    // The identifier ties the entry to the submission above, not merely to some record with the
    // same text.
    EXPECT_EQ(entry.objectId, (*created)->data->objectId);
    EXPECT_EQ(entry.content, sample().content);
    EXPECT_EQ(entry.category, QStringLiteral("bug"));
    EXPECT_FALSE(entry.contactInfo);
    // A successful listing is silent, unlike a successful submission.
    EXPECT_TRUE(toasts().isEmpty());
}

// Without a valid session both calls are refused by the backend and say so with its message.
TEST_F(FeedbackApiServiceTest, RequestWithoutSessionIsRefused)
{
    // No token and a token the backend does not know must be handled alike.
    for (const QString &missing : {QString(), QStringLiteral("tok-unknown")}) {
        SCOPED_TRACE(missing.toStdString());
        token = missing;
        clearToasts();
        const auto created = drive(service().createFeedback(sample()));
        ASSERT_TRUE(created && *created);
        EXPECT_FALSE((*created)->isAccepted());
        // The refusal arrives as a decoded envelope with its own code, so the result is present
        // but not accepted; it is not the empty result of a failed request.
        EXPECT_EQ((*created)->code, 2001);
        const auto listed = drive(service().getMyFeedbacks());
        ASSERT_TRUE(listed && *listed);
        EXPECT_FALSE((*listed)->isAccepted());
        // One toast for each call, in the order the calls were made, each with its own prefix
        // before the backend's message.
        EXPECT_EQ(toasts(), (QStringList{QStringLiteral("提交反馈失败: 登录已过期"), QStringLiteral("获取反馈列表失败: 登录已过期")}));
    }
    // With the valid token again the list is empty, which shows that neither refused submission
    // was stored.
    token = kToken;
    const auto listed = drive(service().getMyFeedbacks());
    ASSERT_TRUE(listed && *listed && (*listed)->data);
    EXPECT_TRUE((*listed)->data->isEmpty());
}

// Both calls log the reply as decoded under their tag, the contact details masked.
TEST_F(FeedbackApiServiceTest, DecodedReplyIsLoggedMasked)
{
    // The identifier marks the log record to look for, and the contact address is the text that
    // must not appear in it.
    const QByteArray stored = R"({"objectId":"f-logged","category":"bug","contactInfo":"bear@example.com",)"
                              R"("content":"发音按钮没有声音","adminReply":"已修复","status":"completed"})";
    // Both paths answer with the same record, once as a single object and once inside a list, so
    // masking is checked at both depths.
    backend.setFault(FeedbackApiService::createPath,
                     zt::StandInFault{.status = 200, .body = R"({"success":true,"code":2000,"data":)" + stored + "}"});
    backend.setFault(FeedbackApiService::myFeedbacksPath,
                     zt::StandInFault{.status = 200, .body = R"({"success":true,"code":2000,"data":[)" + stored + "]}"});
    for (const bool list : {false, true}) {
        SCOPED_TRACE(list ? "list" : "create");
        LogUtils::resetFilters();
        LogWriteUtils::getIns().flush();
        // The size is taken after a flush, so that records written earlier lie before this offset
        // and are skipped when the file is read.
        const qint64 before = QFile(LogWriteUtils::getIns().logFilePath).size();
        if (list)
            ASSERT_TRUE(drive(service().getMyFeedbacks()).value_or(std::nullopt));
        else
            ASSERT_TRUE(drive(service().createFeedback(sample())).value_or(std::nullopt));
        // Flushed again so that the reply's record is in the file before it is read.
        LogWriteUtils::getIns().flush();
        QFile file(LogWriteUtils::getIns().logFilePath);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        file.seek(before);
        const QString log = QString::fromUtf8(file.readAll());
        const QString tag = list ? QStringLiteral("FeedbackApiService.getMyFeedbacks") : QStringLiteral("FeedbackApiService.createFeedback");
        QString reply;
        // Records are separated by a blank line. The tag together with the identifier picks out
        // the record holding the reply; another record under the same tag lacks the identifier. If
        // several match, the last one is kept.
        for (const QString &record : log.split(QStringLiteral("\n\n")))
            if (record.contains(tag) && record.contains(QStringLiteral("f-logged")))
                reply = record;
        ASSERT_FALSE(reply.isEmpty()) << log.toStdString();
        // The reply's other text has to be readable; without this check a record with the whole
        // body left out would pass as masked.
        EXPECT_TRUE(reply.contains(QStringLiteral("已修复"))) << reply.toStdString();
        EXPECT_FALSE(reply.contains(QStringLiteral("bear@example.com"))) << reply.toStdString();
    }
}

enum class Call { create, list };
// none means that the service returned no envelope; accepted and refused both mean that it
// returned one and differ in its isAccepted().
enum class Result { none, accepted, refused };

// Every kind of reply of either call: the result and the one toast it shows.
TEST_F(FeedbackApiServiceTest, RepliesGiveTheirResultAndToast)
{
    // One reply of the backend with the result and the toast expected from it. An empty toast
    // means that nothing may be shown.
    struct Case
    {
        Call call;
        int status;
        QByteArray body;
        Result result;
        QString toast; // a prefix for the status-text cases
        bool toastIsPrefix = false;
    };
    // The rows separate several failures. A decoded refusal shows the envelope's message, an empty
    // body has a text of its own, and a body that cannot be decoded gives the general request to
    // try again. An error status gives no result even when its body is a well-formed envelope. In
    // the second row there is no message, so the toast ends right after the prefix and is compared
    // exactly.
    const Case cases[] = {
        {Call::create, 200, R"({"success":true,"code":0,"data":null})", Result::accepted, QStringLiteral("反馈提交成功，我们会尽快处理")},
        {Call::create, 200, R"({"success":true})", Result::refused, QStringLiteral("提交反馈失败: ")},
        {Call::create, 200, R"({"success":false,"code":2006,"message":"参数错误"})", Result::refused, QStringLiteral("提交反馈失败: 参数错误")},
        {Call::create, 200, "", Result::none, QStringLiteral("提交反馈失败: 响应数据为空")},
        {Call::create, 200, R"({"success":true,"code":2000,"extra":"x"})", Result::none, QStringLiteral("提交反馈失败，请稍后重试")},
        {Call::create, 200, "not json", Result::none, QStringLiteral("提交反馈失败，请稍后重试")},
        {Call::create, 400, R"({"success":false,"code":2006,"message":"参数错误"})", Result::none, QStringLiteral("提交反馈失败: "), true},
        {Call::list, 200, R"({"success":true,"code":2000,"data":[]})", Result::accepted, QString()},
        {Call::list, 200, R"({"success":true,"code":2000,"extra":{}})", Result::accepted, QString()},
        {Call::list, 200, R"({"success":false,"code":5000,"message":"服务繁忙"})", Result::refused, QStringLiteral("获取反馈列表失败: 服务繁忙")},
        {Call::list, 200, "", Result::none, QStringLiteral("获取反馈列表失败: 响应数据为空")},
        {Call::list, 200, R"({"success":true,"code":2000,"data":[{"objectId":"f1","contactInfo":123}]})", Result::none,
         QStringLiteral("获取反馈列表失败，请稍后重试")},
        {Call::list, 404, "", Result::none, QStringLiteral("获取反馈列表失败: "), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body.toStdString() + " status " + std::to_string(c.status));
        const QString path = c.call == Call::create ? FeedbackApiService::createPath : FeedbackApiService::myFeedbacksPath;
        // Removes the previous row's reply, which may have been set on the other call's path.
        backend.clearFaults();
        backend.setFault(path, zt::StandInFault{.status = c.status, .body = c.body});
        clearToasts();
        // Has three states, matching Result: empty for no envelope, otherwise the envelope's own
        // verdict.
        std::optional<bool> accepted; // none: a null result
        if (c.call == Call::create) {
            // Both optional layers must be filled before the envelope is read; otherwise accepted
            // stays empty.
            if (const auto result = drive(service().createFeedback(sample())); result && *result)
                accepted = (*result)->isAccepted();
        } else if (const auto result = drive(service().getMyFeedbacks()); result && *result) {
            accepted = (*result)->isAccepted();
        }
        // Checks first whether there is an envelope at all, and only then, below, whether it was
        // accepted.
        EXPECT_EQ(accepted.has_value(), c.result != Result::none);
        if (accepted) {
            EXPECT_EQ(*accepted, c.result == Result::accepted);
        }
        const QStringList shown = toasts();
        if (c.toast.isEmpty()) {
            EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
            continue;
        }
        // Exactly one toast: a failure reported twice, for example by the client and again by the
        // service, would fail here.
        ASSERT_EQ(shown.size(), 1) << shown.join(u'|').toStdString();
        if (c.toastIsPrefix) {
            EXPECT_TRUE(shown.first().startsWith(c.toast)) << shown.first().toStdString();
            // The wording after the prefix is not fixed, but it has to be there, so the toast must
            // be strictly longer than the prefix.
            EXPECT_GT(shown.first().size(), c.toast.size()) << "the status text is missing";
        } else {
            EXPECT_EQ(shown.first(), c.toast);
        }
    }
}

} // namespace
