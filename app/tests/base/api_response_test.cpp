#include <gtest/gtest.h>

#include "base/model/api_response.h"
#include "harness.h"

namespace {

Json responseJson(const char *text) { return Json::parse(text); }

struct Item
{
    int id = 0;
    static std::optional<Item> fromJson(const Json &json)
    {
        if (!json.is_object() || !json.contains("id") || !json["id"].is_number_integer())
            throw DecodeError("id is not an integer");
        return Item{json["id"].get<int>()};
    }
    Json toJson() const { return Json{{"id", id}}; }
};

struct Named
{
    std::optional<QString> name;
    static Named fromJson(const Json &json)
    {
        Named named;
        if (auto it = json.find("name"); it != json.end() && !it->is_null())
            named.name = envelope_detail::strictValue<QString>(*it);
        return named;
    }
};

TEST(BaseModelTest, NullReplyAndMemberTypes)
{
    const BaseModel empty = BaseModel::fromJson(Json());
    EXPECT_EQ(empty.success, false);
    EXPECT_EQ(empty.message, QStringLiteral("响应数据为空"));
    EXPECT_EQ(empty.code, -1);

    EXPECT_TRUE(BaseModel::fromJson(responseJson(R"({"code":2000.0})")).hasCode(2000));
    for (const char *bad : {R"({"success":"true"})", R"({"message":5})", R"({"code":"2000"})", "[1]", "\"text\""})
        EXPECT_THROW(BaseModel::fromJson(responseJson(bad)), DecodeError) << bad;

    // Always the three members, null where absent, in this order.
    EXPECT_EQ(BaseModel::fromJson(responseJson(R"({"code":2000,"success":true})")).toJson().dump(),
              R"({"success":true,"message":null,"code":2000})");
    // A whole code goes back as an integer, whatever it came as; any other as a real.
    EXPECT_EQ(BaseModel::fromJson(responseJson(R"({"code":2000.0})")).toJson().dump(),
              R"({"success":null,"message":null,"code":2000})");
    EXPECT_EQ(BaseModel::fromJson(responseJson(R"({"code":2000.5})")).toJson()["code"].dump(), "2000.5");
}

TEST(ApiResponseTest, SimpleValues)
{
    EXPECT_EQ(BoolModelFactory::fromJson(responseJson(R"({"success":true,"code":2000})")).data, false);
    EXPECT_EQ(BoolModelFactory::fromJson(responseJson(R"({"success":true,"code":2000,"data":true})")).data, true);
    EXPECT_EQ(StringModelFactory::fromJson(responseJson(R"({"code":2000,"data":"/u/a.png"})")).data, QStringLiteral("/u/a.png"));
    // A wrong-typed payload leaves data absent but keeps the envelope.
    const auto wrong = BoolModelFactory::fromJson(responseJson(R"({"success":true,"code":2000,"data":"yes"})"));
    EXPECT_FALSE(wrong.data);
    EXPECT_EQ(wrong.success, true);
    EXPECT_THROW(BoolModelFactory::fromJson(responseJson(R"({"success":1})")), DecodeError);
    EXPECT_EQ(HintModelFactory::fromJson(responseJson(R"({"code":2000,"data":{"a":1}})")).data, responseJson(R"({"a":1})"));

    // A null reply has no "data" either: the unreadable envelope with the default value.
    const auto nullFlag = BoolModelFactory::fromJson(Json());
    EXPECT_EQ(nullFlag.data, false);
    EXPECT_TRUE(nullFlag.hasCode(-1));
    EXPECT_EQ(nullFlag.message, QStringLiteral("响应数据为空"));
    const auto nullText = StringModelFactory::fromJson(Json());
    EXPECT_EQ(nullText.data, QString());
    EXPECT_TRUE(nullText.hasCode(-1));
}

TEST(ApiResponseTest, ObjectFallsBackToTheWholeReply)
{
    const Json reply = responseJson(R"({"success":false,"code":5001,"message":"x"})");
    const auto response = ApiResponse<Named>::object(reply, &Named::fromJson);
    ASSERT_TRUE(response.data);
    EXPECT_FALSE(response.data->name);

    const auto failing = ApiResponse<Named>::object(responseJson(R"({"code":2000,"data":{"name":7}})"), &Named::fromJson);
    EXPECT_FALSE(failing.data);
    EXPECT_EQ(failing.code, 2000);
}

TEST(ApiResponseTest, ListsSkipBadElementsAndNonLists)
{
    zt::TempFolders folders;
    const auto mixed = ApiResponse<QList<Item>>::list(responseJson(R"({"code":2000,"data":[{"id":1},{"id":2.0},{"id":3}]})"), &Item::fromJson);
    ASSERT_TRUE(mixed.data);
    ASSERT_EQ(mixed.data->size(), 2);
    EXPECT_EQ(mixed.data->at(0).id, 1);
    EXPECT_EQ(mixed.data->at(1).id, 3);

    EXPECT_TRUE(ApiResponse<QList<Item>>::list(responseJson(R"({"code":2000,"data":{"id":1}})"), &Item::fromJson).data->isEmpty());
    const auto null = ApiResponse<QList<Item>>::list(Json(), &Item::fromJson);
    EXPECT_EQ(null.code, -1);
    EXPECT_EQ(null.message, QStringLiteral("响应数据为空"));
    ASSERT_TRUE(null.data);
    EXPECT_TRUE(null.data->isEmpty());
}

TEST(ApiResponseTest, ToJson)
{
    ApiResponse<Json> bare = HintModelFactory::fromJson(responseJson(R"({"success":true,"message":"ok","code":2000})"));
    EXPECT_EQ(bare.toJson().dump(), R"({"success":true,"message":"ok","code":2000})");

    // A "data" member holding null is no payload: the raw data is absent and not written back.
    ApiResponse<Json> nullData = HintModelFactory::fromJson(responseJson(R"({"success":true,"code":2000,"data":null})"));
    EXPECT_FALSE(nullData.data);
    EXPECT_EQ(nullData.toJson().dump(), R"({"success":true,"message":null,"code":2000})");

    auto list = ApiResponse<QList<Item>>::list(responseJson(R"({"code":2000,"data":[{"id":4}]})"), &Item::fromJson);
    EXPECT_EQ(list.toJson().dump(), R"({"success":null,"message":null,"code":2000,"data":[{"id":4}]})");
}

// A decoder may fail with anything, not only a standard exception: the payload is left out and
// the envelope still comes back.
struct Unreadable
{
    static Unreadable fromJson(const Json &) { throw 42; }
    static std::optional<Unreadable> element(const Json &json)
    {
        if (json == Json(2))
            throw QStringLiteral("bad element");
        return Unreadable{};
    }
    Json toJson() const { throw 42; }
};

TEST(ApiResponseTest, AnyDecoderFailureLeavesThePayloadOut)
{
    zt::TempFolders folders;
    const Json reply = responseJson(R"({"success":true,"code":2000,"data":{"a":1}})");
    for (const Json &json : {reply, responseJson(R"({"success":true,"code":2000})")}) {
        ApiResponse<Unreadable> response;
        ASSERT_NO_THROW(response = ApiResponse<Unreadable>::object(json, &Unreadable::fromJson)) << json.dump();
        EXPECT_FALSE(response.data) << json.dump();
        EXPECT_TRUE(response.hasCode(2000)) << json.dump();
    }

    ApiResponse<QList<Unreadable>> list;
    ASSERT_NO_THROW(list = ApiResponse<QList<Unreadable>>::list(responseJson(R"({"code":2000,"data":[1,2,3]})"), &Unreadable::element));
    ASSERT_TRUE(list.data);
    EXPECT_EQ(list.data->size(), 2);

    ApiResponse<Unreadable> written;
    written.code = 2000;
    written.data = Unreadable{};
    Json json;
    ASSERT_NO_THROW(json = written.toJson());
    EXPECT_FALSE(json.contains("data"));
}

// The small envelope: its own defaults, strict member types, data only when present, and no
// fallback of its own (a converter's failure reaches the caller).
TEST(LiteApiResponseTest, DefaultsTypesAndData)
{
    const auto item = [](const Json &json) { return Item::fromJson(json).value(); };
    struct Case
    {
        const char *reply;
        bool success;
        int code;
        std::optional<int> id;
    };
    for (const Case &c : {Case{R"({})", false, 0, std::nullopt},
                          Case{R"({"success":true,"code":2000,"message":"ok","data":{"id":7}})", true, 2000, 7},
                          Case{R"({"success":true,"data":null})", true, 0, std::nullopt},
                          Case{R"({"code":404,"message":null})", false, 404, std::nullopt}}) {
        const LiteApiResponse<Item> response = LiteApiResponse<Item>::fromJson(responseJson(c.reply), item);
        EXPECT_EQ(response.success, c.success) << c.reply;
        EXPECT_EQ(response.code, c.code) << c.reply;
        EXPECT_EQ(response.data ? std::optional<int>(response.data->id) : std::nullopt, c.id) << c.reply;
    }
    for (const char *bad : {R"({"code":2000.0})", R"({"success":"true"})", R"({"message":5})", R"({"data":{"id":"7"}})", "[1]"})
        EXPECT_THROW(LiteApiResponse<Item>::fromJson(responseJson(bad), item), DecodeError) << bad;
}

TEST(ApiResponseTest, RawReplyTextMasksSessionToken)
{
    EXPECT_EQ(envelope_detail::rawText(responseJson(R"({"code":2000,"data":{"sessionToken":"abc","nickname":"熊"}})")),
              QStringLiteral("{code: 2000, data: {sessionToken: ***, nickname: 熊}}"));
}

} // namespace
