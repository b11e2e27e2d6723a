// The translation and text-check clients against the stand-in with scripted faults: what each
// kind of answer becomes and which toast it shows, the models' decoding and the language table.
#include "translate_fixture.h"

#include "modules/text_check/models/text_check_models.h"
#include "modules/translate/models/translation_models.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

struct Answer
{
    const char *name;
    zt::StandInFault fault;
    // The result: none, or success / code / message.
    bool returned;
    // success, code and message are compared only when returned is true. In the other rows they
    // are mere fillers.
    bool success;
    // 500 also steers the tests: in the row for a dropped connection the message is the
    // transport's own text, so it is checked only for not being empty.
    int code;
    QString message;
    // The toast the client shows itself ("" for none); a prefix for the exception texts.
    QString toast;
};

// The clients differ only in the wording of their own toasts, so the two texts come in as
// parameters. The exception text is just a beginning, since the error's details may follow it.
std::vector<Answer> answers(const QString &emptyToast, const QString &exceptionToast)
{
    // Three outcomes. An error status or a lost connection gives a failed response and no toast: a
    // readable envelope keeps its own code (1001), anything else falls back to the status and its
    // reason phrase. A 2xx that cannot be decoded gives no response, only a toast. A 2xx refusal
    // gives both, with the server's message as the toast.
    return {
        {"400 with a parsable envelope",
         {.status = 400, .body = QByteArrayLiteral(R"({"success":false,"message":"参数错误","code":1001})")},
         true, false, 1001, QStringLiteral("参数错误"), QString()},
        {"400 with a body that is no envelope", {.status = 400, .body = QByteArrayLiteral("not json")}, true, false, 400,
         QStringLiteral("Bad Request"), QString()},
        {"400 whose envelope has a wrong type", {.status = 400, .body = QByteArrayLiteral(R"({"success":"yes"})")}, true,
         false, 400, QStringLiteral("Bad Request"), QString()},
        {"503 without a body", {.status = 503, .body = QByteArray()}, true, false, 503, QStringLiteral("Service Unavailable"),
         QString()},
        {"no status (connection dropped)", {.dropConnection = true}, true, false, 500, QString(), QString()},
        {"2xx null body", {.status = 200, .body = QByteArrayLiteral("null")}, false, false, 0, QString(), emptyToast},
        {"2xx empty body", {.status = 200, .body = QByteArray()}, false, false, 0, QString(), emptyToast},
        {"2xx with a wrong type", {.status = 200, .body = QByteArrayLiteral(R"({"success":true,"code":"x"})")}, false, false,
         0, QString(), exceptionToast},
        {"2xx that is no object", {.status = 200, .body = QByteArrayLiteral("[1,2]")}, false, false, 0, QString(),
         exceptionToast},
        {"2xx refused", {.status = 200, .body = QByteArrayLiteral(R"({"success":false,"message":"额度已用完","code":3})")},
         true, false, 3, QStringLiteral("额度已用完"), QStringLiteral("额度已用完")},
    };
}

TEST_F(LanguageToolsTest, TranslateClientFailureTable)
{
    TranslateApiService service(httpUtils());
    for (const Answer &a : answers(QStringLiteral("翻译失败: 响应数据为空"), QStringLiteral("翻译异常: "))) {
        SCOPED_TRACE(a.name);
        // The rows share one fixture, so toasts of the row before would spoil the count of this
        // one.
        clearToasts();
        backend.setFault(TranslateApiService::path, a.fault);
        // The star takes the result out of drive. What remains is the client's own optional, which
        // is empty in the rows where returned is false.
        const auto response = *drive(service.translate({QStringLiteral("你好！"), QStringLiteral("zh"), QStringLiteral("ru")}));
        EXPECT_EQ(response.has_value(), a.returned);
        if (response) {
            EXPECT_EQ(response->success, a.success);
            EXPECT_EQ(response->code, a.code);
            // The message is optional here. The "<absent>" text makes a missing message fail the
            // comparison visibly, while in the 500 row a missing message turns into an empty one
            // and fails the check for text.
            if (a.code != 500)
                EXPECT_EQ(response->message.value_or(QStringLiteral("<absent>")), a.message);
            else
                EXPECT_FALSE(response->message.value_or(QString()).isEmpty()) << "the transport failure's text";
        }
        const QStringList shown = toastMessages();
        if (a.toast.isEmpty()) {
            EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
        } else {
            // ASSERT guards first() against an empty list. It leaves the whole test, so later rows
            // do not run after such a failure.
            ASSERT_EQ(shown.size(), 1) << shown.join(u'|').toStdString();
            EXPECT_TRUE(shown.first().startsWith(a.toast)) << shown.first().toStdString();
        }
    }
    // A success without data is a failure: its (empty) message is shown, the response returned.
    clearToasts();
    backend.setFault(TranslateApiService::path, {.status = 200, .body = QByteArrayLiteral(R"({"success":true})")});
    const auto bare = *drive(service.translate({QStringLiteral("你好！"), QStringLiteral("zh"), QStringLiteral("ru")}));
    ASSERT_TRUE(bare.has_value());
    EXPECT_TRUE(bare->success);
    EXPECT_FALSE(bare->data.has_value());
    // A list holding one empty string, not an empty list: exactly one toast must have been shown,
    // and its text is empty because the body carried no message.
    EXPECT_EQ(toastMessages(), QStringList{QString()});
}

// The same rows as for the translation client, run through checkText, so both clients must turn a
// given answer into the same kind of result. The message is a plain string here, so it is compared
// without a substitute for an absent one.
TEST_F(LanguageToolsTest, TextCheckClientFailureTable)
{
    TextCheckApiService service(httpUtils());
    for (const Answer &a : answers(QStringLiteral("文本检查失败: 响应数据为空"), QStringLiteral("文本检查异常: "))) {
        SCOPED_TRACE(a.name);
        clearToasts();
        backend.setFault(TextCheckApiService::path, a.fault);
        const auto response = *drive(service.checkText({QStringLiteral("Привет, друг!")}));
        EXPECT_EQ(response.has_value(), a.returned);
        if (response) {
            EXPECT_EQ(response->success, a.success);
            EXPECT_EQ(response->code, a.code);
            if (a.code != 500)
                EXPECT_EQ(response->message, a.message);
            else
                EXPECT_FALSE(response->message.isEmpty()) << "the transport failure's text";
        }
        // An empty expected toast means that no toast at all may appear. Otherwise there must be
        // exactly one, compared by its beginning because of the exception texts.
        const QStringList shown = toastMessages();
        if (a.toast.isEmpty()) {
            EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
        } else {
            ASSERT_EQ(shown.size(), 1) << shown.join(u'|').toStdString();
            EXPECT_TRUE(shown.first().startsWith(a.toast)) << shown.first().toStdString();
        }
    }
}

TEST_F(LanguageToolsTest, ClientsSendTheirBodiesAndReadTheStandIn)
{
    TranslateApiService translate(httpUtils());
    const auto first = *drive(translate.translate({QStringLiteral("你好，朋友！"), QStringLiteral("zh"), QStringLiteral("ru")}));
    // All three are needed before the data is read: a response came, it reports success, and it
    // carries data.
    ASSERT_TRUE(first && first->success && first->data);
    EXPECT_EQ(first->data->translatedText, QStringLiteral("Привет, друг!"));
    EXPECT_FALSE(first->data->fromCache);
    EXPECT_EQ(first->data->targetLanguage, QStringLiteral("ru"));
    const auto sent = QJsonDocument::fromJson(backend.lastFor(TranslateApiService::path)->body).object();
    // Comparing parsed objects ignores key order but not the set of keys: an extra or missing
    // field in the body fails.
    EXPECT_EQ(sent, (QJsonObject{{"sourceText", "你好，朋友！"}, {"sourceLanguage", "zh"}, {"targetLanguage", "ru"}}));
    // The repeated request has the same text and languages as the first, and this time the answer
    // is marked as cached.
    const auto again = *drive(translate.translate({QStringLiteral("你好，朋友！"), QStringLiteral("zh"), QStringLiteral("ru")}));
    EXPECT_TRUE(again->data->fromCache);

    TextCheckApiService check(httpUtils());
    const auto checked = *drive(check.checkText({QStringLiteral("Я учусь русский язык каждый день.")}));
    ASSERT_TRUE(checked && checked->success && checked->data);
    EXPECT_EQ(checked->data->grammarErrors.size(), 1);
    EXPECT_TRUE(checked->data->spellingErrors.isEmpty());
    EXPECT_EQ(QJsonDocument::fromJson(backend.lastFor(TextCheckApiService::path)->body).object(),
              (QJsonObject{{"russianText", "Я учусь русский язык каждый день."}}));
}

TEST_F(LanguageToolsTest, SuccessLogCutsTranslationsAfterFiftyCharacters)
{
    // The two sides of the limit: 50 letters must be logged whole, and 51 is the shortest text
    // that gets cut.
    const QString fifty(50, u'а');
    const QString fiftyOne = fifty + u'б';
    TranslateApiService service(httpUtils());
    for (const QString &text : {fifty, fiftyOne}) {
        backend.setFault(TranslateApiService::path,
                         {.status = 200, .body = json({{"success", true}, {"data", QJsonObject{{"translatedText", text}}}})});
        drive(service.translate({QStringLiteral("你好！"), QStringLiteral("zh"), QStringLiteral("ru")}));
        time.advance(std::chrono::seconds(1)); // past the logger's burst filter
    }
    QStringList logged;
    // The multiline option lets the dollar sign match at each line end, so every success line in
    // the log gives its own match. The capture stops at the first blank, which is enough because
    // the texts contain none.
    static const QRegularExpression line(QStringLiteral("翻译成功: (\\S*)\\s*$"), QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(logText()); it.hasNext();)
        logged << it.next().captured(1);
    // The list also fixes order and number: one line per call, the uncut text first. The second
    // capture is 53 characters long, 50 letters and three dots, and the 51st letter is gone.
    EXPECT_EQ(logged, (QStringList{fifty, fifty + QStringLiteral("...")})) << "a text of 51 is cut to 50 and \"...\"";
}

TEST(LanguageToolsModelsTest, DecodingDefaultsTypesAndKeyOrder)
{
    // Only translatedText is given, so the checks below show the defaults: no cache mark, empty
    // language, code 0.
    const TranslationResponse bare = TranslationResponse::fromJson(Json::parse(R"({"success":true,"data":{"translatedText":"Привет"}})"));
    ASSERT_TRUE(bare.data);
    EXPECT_FALSE(bare.data->fromCache);
    EXPECT_TRUE(bare.data->sourceLanguage.isEmpty());
    EXPECT_EQ(bare.code, 0);
    // The message is an optional, and an empty optional would not equal QString(). A missing
    // message therefore decodes to a present but empty text.
    EXPECT_EQ(bare.message, QString());
    // null counts as no data, but a value of another type, such as the array in the next check, is
    // an error and throws.
    EXPECT_FALSE(TranslationResponse::fromJson(Json::parse(R"({"data":null})")).data.has_value());
    EXPECT_THROW(TranslationResponse::fromJson(Json::parse(R"({"data":[]})")), DecodeError);
    EXPECT_THROW(TranslationData::fromJson(Json::parse(R"({"translatedText":5})")), DecodeError);
    EXPECT_THROW(TranslationResponse::fromJson(Json::parse(R"({"extra":[1]})")), DecodeError) << "extra is an object";
    // The keys of extra are given as b, then a, and must come out in that order, so sorting them
    // on the way would fail. Fields without a value are still written: an empty message, code 0
    // and data as null.
    const TranslationResponse extra = TranslationResponse::fromJson(Json::parse(R"({"success":true,"extra":{"b":1,"a":2}})"));
    EXPECT_EQ(QString::fromStdString(extra.toJson().dump()),
              QStringLiteral(R"({"success":true,"message":"","code":0,"data":null,"extra":{"b":1,"a":2}})"));
    // The dumped text is compared, so here the order of the keys counts, unlike in the check of
    // the sent body.
    EXPECT_EQ(QString::fromStdString(TranslationRequest{"a", "zh", "ru"}.toJson().dump()),
              QStringLiteral(R"({"sourceText":"a","sourceLanguage":"zh","targetLanguage":"ru"})"));

    const TextCheckData empty = TextCheckData::fromJson(Json::parse("{}"));
    EXPECT_EQ(empty.overallScore, 0);
    EXPECT_TRUE(empty.allErrors().isEmpty());
    // The score 89 has no decimal point and must still be read as a number with fractions.
    // allErrors puts the grammar errors before the spelling errors: a and b come at 0 and 1, c at
    // 2.
    const TextCheckData mixed = TextCheckData::fromJson(Json::parse(
        R"({"overallScore":89,"grammarScore":88.5,"grammarErrors":[{"errorText":"a"},{"errorText":"b"}],
            "spellingErrors":[{"errorText":"c","errorType":"spelling","position":7}]})"));
    EXPECT_EQ(mixed.overallScore, 89.0);
    // ASSERT, because at(2) below needs three entries.
    ASSERT_EQ(mixed.allErrors().size(), 3);
    EXPECT_EQ(mixed.allErrors().at(0).errorType, QStringLiteral("grammar")) << "no errorType is a grammar error";
    EXPECT_EQ(mixed.allErrors().at(2).errorText, QStringLiteral("c"));
    EXPECT_EQ(mixed.allErrors().at(2).position, 7);
    // A number in quotes is not converted, and a single string is not taken as a list of one: both
    // throw.
    EXPECT_THROW(TextCheckData::fromJson(Json::parse(R"({"overallScore":"90"})")), DecodeError);
    EXPECT_THROW(TextCheckData::fromJson(Json::parse(R"({"suggestions":"x"})")), DecodeError);
    // The grammar type is also the default of a fresh object, not just something filled in while
    // decoding.
    EXPECT_EQ(QString::fromStdString(TextError{}.toJson().dump()),
              QStringLiteral(R"({"position":0,"errorText":"","correction":"","description":"","errorType":"grammar"})"));
    TextCheckResponse checked = TextCheckResponse::failure(QStringLiteral("m"), 7);
    // Data is attached to a failure to show that the output writes what is set, whatever success
    // says. The untouched scores come out as 0.0 and the untouched error lists as empty arrays,
    // not null.
    checked.data = TextCheckData{};
    checked.data->suggestions = {QStringLiteral("s")};
    EXPECT_EQ(QString::fromStdString(checked.toJson().dump()),
              QStringLiteral(R"({"success":false,"message":"m","code":7,"data":{"originalText":"","correctedText":"",)"
                             R"("overallScore":0.0,"grammarScore":0.0,"spellingScore":0.0,"grammarErrors":[],)"
                             R"("spellingErrors":[],"overallComment":"","suggestions":["s"]}})"));
}

TEST(LanguageToolsModelsTest, SupportedLanguages)
{
    const QList<SupportedLanguage> all = SupportedLanguage::getAllLanguages();
    // The size and both ends pin the table, so adding, removing or reordering languages at the
    // ends means changing this test too.
    ASSERT_EQ(all.size(), 15);
    EXPECT_EQ(all.first().code, QStringLiteral("zh"));
    EXPECT_EQ(all.last().name, QStringLiteral("吉尔吉斯语"));
    EXPECT_TRUE(SupportedLanguage::isSupported(QStringLiteral("ru")));
    // Codes must match exactly: another letter case, a region suffix or an empty string is not
    // found, and no part of the code is stripped to make it fit.
    for (const QString &code : {QStringLiteral("en"), QStringLiteral("RU"), QStringLiteral("zh-CN"), QString()})
        EXPECT_FALSE(SupportedLanguage::isSupported(code)) << code.toStdString();
    EXPECT_EQ(SupportedLanguage::getLanguageByCode(QStringLiteral("kk"))->name, QStringLiteral("哈萨克语"));
    EXPECT_FALSE(SupportedLanguage::getLanguageByCode(QStringLiteral("en")).has_value());
    // An unknown code is handled in two ways: getLanguageByCode returns nothing, while nameOf
    // returns the code itself, so there is still a text to show.
    EXPECT_EQ(SupportedLanguage::nameOf(QStringLiteral("en")), QStringLiteral("en"));
}

} // namespace
