/*
 * Pins how the user and configuration records are read from JSON, written back and copied. Most
 * tests parse a literal, decode it with `fromJson` and compare single fields or the written text.
 * The records themselves are strict and throw DecodeError for a value of the wrong type, apart
 * from dates, which turn out empty. The factories at the end wrap them in a reply envelope: a
 * payload that cannot be decoded leaves `data` empty there, while a broken envelope still throws.
 * Key lists and dumps are compared in order, so moving a field in a `toJson` shows up here.
 */
#include <gtest/gtest.h>

#include "base/bean/user_beans.h"
#include "base/model/user_model_factories.h"

#include <functional>
#include <vector>

namespace {

Json userJson(const char *text) { return Json::parse(text); }

std::vector<std::string> keys(const Json &json)
{
    // The names come in the order in which the object yields them, so comparing two lists checks
    // the order as well as the set.
    std::vector<std::string> names;
    for (auto it = json.begin(); it != json.end(); ++it)
        names.push_back(it.key());
    return names;
}

} // namespace

TEST(UserInfoBean, DecodingFollowsEachFieldsRule)
{
    // A case either fails or has a `check`. The failing ones leave `check` empty, and calling an
    // empty std::function would throw.
    struct Case
    {
        const char *name;
        const char *json;
        bool fails;
        std::function<void(const UserInfoBean &)> check;
    };
    // Integers and texts are not converted: "3", 2.0 for an integer and 10086 for a text all fail.
    // Null counts the same as a missing key. Dates are lenient instead, and one that cannot be
    // read is left empty without failing the record.
    const std::vector<Case> cases{
        {"integer", R"({"continuousLearning": 3})", false, [](const UserInfoBean &u) { EXPECT_EQ(u.continuousLearning, 3); }},
        {"integer sent as text", R"({"continuousLearning": "3"})", true, {}},
        {"integer sent as 2.0", R"({"gender": 2.0})", true, {}},
        {"text sent as number", R"({"userId": 10086})", true, {}},
        {"text sent as boolean", R"({"nickname": true})", true, {}},
        {"null is absent", R"({"userId": null, "isWxBound": null})", false,
         [](const UserInfoBean &u) {
             EXPECT_FALSE(u.userId);
             EXPECT_FALSE(u.isWxBound);
         }},
        {"unknown keys are ignored", R"({"success": false, "code": 5001})", false,
         [](const UserInfoBean &u) { EXPECT_FALSE(u.userId); }},
        {"date that is no date", R"({"createdAt": "yesterday"})", false, [](const UserInfoBean &u) { EXPECT_FALSE(u.createdAt); }},
        {"blank instead of T gives local time", R"({"createdAt": "2024-05-01 08:30:15"})", false,
         [](const UserInfoBean &u) {
             ASSERT_TRUE(u.createdAt);
             EXPECT_EQ(*u.createdAt, QDateTime(QDate(2024, 5, 1), QTime(8, 30, 15), Qt::LocalTime));
             // QDateTime compares moments, so on a machine set to UTC the line above would also
             // hold for a UTC value; the time spec has to be checked by itself.
             EXPECT_EQ(u.createdAt->timeSpec(), Qt::LocalTime);
         }},
        {"offset gives UTC", R"({"startDate": "2024-05-01T08:30:15+08:00"})", false,
         [](const UserInfoBean &u) {
             ASSERT_TRUE(u.startDate);
             EXPECT_EQ(u.startDate->timeSpec(), Qt::UTC);
             // 08:30:15 at an offset of +08:00 is eight hours earlier in UTC, hence 00:30:15 on
             // the same day.
             EXPECT_EQ(*u.startDate, QDateTime(QDate(2024, 5, 1), QTime(0, 30, 15), Qt::UTC));
         }},
        {"number read through its decimal text", R"({"createdAt": 20240501})", false,
         [](const UserInfoBean &u) {
             // The number is turned into the text "20240501" and read as year, month and day. The
             // thirteen digits of the next case do not form such a date.
             ASSERT_TRUE(u.createdAt);
             EXPECT_EQ(u.createdAt->date(), QDate(2024, 5, 1));
         }},
        {"epoch milliseconds are no date", R"({"createdAt": 1714552215000})", false,
         [](const UserInfoBean &u) { EXPECT_FALSE(u.createdAt); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fails) {
            EXPECT_THROW(UserInfoBean::fromJson(userJson(c.json)), DecodeError);
            // The decode has already thrown as expected, so there is no record to check.
            continue;
        }
        c.check(UserInfoBean::fromJson(userJson(c.json)));
    }
    // An array is refused as a whole, even though it holds the name of a field.
    EXPECT_THROW(UserInfoBean::fromJson(userJson(R"(["userId"])")), DecodeError);
}

TEST(UserInfoBean, ToJsonWritesTheRecordWithoutTheTokenAndReadsBack)
{
    // `isWxBound` comes as the number 1 here, which does not make the decoding fail.
    const Json in = userJson(R"({"sessionToken": "tok-secret-123", "userId": "42", "nickname": "小熊", "gender": 1,
                              "createdAt": "2024-05-01T08:30:15.250Z", "isWxBound": 1})");
    const UserInfoBean user = UserInfoBean::fromJson(in);
    EXPECT_EQ(user.sessionToken, QStringLiteral("tok-secret-123"));
    const Json out = user.toJson();
    // The record writes its own order, not that of the input, and a field without a value is still
    // written, as null. The token is read from the server's reply but has no key here.
    EXPECT_EQ(keys(out), (std::vector<std::string>{"userId", "email", "avatar", "nickname", "phone", "startDate", "createdAt",
                                                   "continuousLearning", "wxOpenid", "appleUid", "isWxBound", "inviteCode",
                                                   "gender"}));
    EXPECT_TRUE(out["email"].is_null());
    // The milliseconds and the Z survive the way through QDateTime.
    EXPECT_EQ(out["createdAt"], "2024-05-01T08:30:15.250Z");
    // Searches the whole text, so the token would be found under any key or inside another value.
    EXPECT_EQ(out.dump().find("tok-secret"), std::string::npos);

    const UserInfoBean again = UserInfoBean::fromJson(out);
    EXPECT_EQ(again.createdAt, user.createdAt);
    EXPECT_EQ(again.nickname, QStringLiteral("小熊"));
    EXPECT_EQ(again.gender, 1);
    // The written form carries no token, so a record restored from it has none; whoever needs the
    // token has to keep it elsewhere.
    EXPECT_FALSE(again.sessionToken);
}

TEST(UserInfoBean, CopyWithReplacesOnlyGivenFields)
{
    const UserInfoBean user{.userId = QStringLiteral("42"), .email = QStringLiteral("a@b.c"), .nickname = QStringLiteral("小熊")};
    // An empty member in the argument means "keep", whether it is left out or given as nullopt.
    // copyWith therefore cannot clear a field.
    const UserInfoBean copy = user.copyWith({.email = QStringLiteral("new@b.c"), .nickname = std::nullopt});
    EXPECT_EQ(copy.email, QStringLiteral("new@b.c"));
    EXPECT_EQ(copy.nickname, QStringLiteral("小熊"));
    EXPECT_EQ(copy.userId, QStringLiteral("42"));
    // The copy is a new record and the original keeps its values.
    EXPECT_EQ(user.email, QStringLiteral("a@b.c"));
}

TEST(UserDto, ToJsonLeavesOutCreatedAtAndToken)
{
    const UserDto dto = UserDto::fromJson(userJson(R"({"sessionToken": "t", "userId": "42", "createdAt": "2024-01-01",
                                                    "loginType": "email", "gender": 0})"));
    // Shows that `createdAt` was read, so its absence from the keys below comes from the writing
    // and not from a failed date.
    ASSERT_TRUE(dto.createdAt);
    // `gender` stands before `startDate` here, unlike in UserInfoBean, where it comes last.
    EXPECT_EQ(keys(dto.toJson()), (std::vector<std::string>{"userId", "email", "avatar", "nickname", "phone", "gender",
                                                            "startDate", "continuousLearning", "wxOpenid", "appleUid",
                                                            "isWxBound", "inviteCode", "loginType"}));
}

TEST(ConfigBean, DecodesNestedRecordsAndWritesOptionalKeysOnlyWhenPresent)
{
    // An empty configuration still writes these five keys, as null, while `categories` and
    // `userDto` are left out altogether.
    EXPECT_EQ(keys(ConfigBean().toJson()),
              (std::vector<std::string>{"needUpdate", "latestVersion", "updateInfo", "downloadUrl", "loadImageSource"}));

    const ConfigBean config = ConfigBean::fromJson(userJson(R"({"needUpdate": 2.0, "loadImageSource": 1,
        "categories": [{"categoryId": 7, "categoryName": "词书"}], "userDto": {"userId": "42"}})"));
    const Json out = config.toJson();
    // Compared as text because 2.0 and 2 would be equal as numbers: `needUpdate` has to keep its
    // decimal form. The nested user writes all its keys, with null for those the input lacked.
    EXPECT_EQ(out.dump(), R"({"needUpdate":2.0,"latestVersion":null,"updateInfo":null,"downloadUrl":null,)"
                          R"("loadImageSource":1,"categories":[{"categoryId":7,"categoryName":"词书"}],)"
                          R"("userDto":{"userId":"42","email":null,"avatar":null,"nickname":null,"phone":null,)"
                          R"("gender":null,"startDate":null,"continuousLearning":null,"wxOpenid":null,"appleUid":null,)"
                          R"("isWxBound":null,"inviteCode":null,"loginType":null}})");

    // Only stored, so an id of the server's full integer width is kept, not a failed reply.
    const ConfigBean wide = ConfigBean::fromJson(userJson(R"({"loadImageSource": 4294967296,
        "categories": [{"categoryId": 9007199254740993}]})"));
    // 4294967296 is 2^32, one more than 32 bits can hold. 9007199254740993 is 2^53 + 1, which a
    // double would round to 9007199254740992, so the ids must stay integers all the way.
    EXPECT_EQ(wide.toJson().dump(), R"({"needUpdate":null,"latestVersion":null,"updateInfo":null,"downloadUrl":null,)"
                                    R"("loadImageSource":4294967296,"categories":[{"categoryId":9007199254740993,"categoryName":null}]})");

    // An element that is no object, an object in place of the list, a text in place of a record, a
    // fraction for an integer and a text for a number. One bad nested value fails the whole
    // configuration.
    for (const char *bad : {R"({"categories": [1]})", R"({"categories": {"categoryId": 1}})", R"({"userDto": "42"})",
                            R"({"loadImageSource": 1.5})", R"({"needUpdate": "1"})"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(ConfigBean::fromJson(userJson(bad)), DecodeError);
    }
}

TEST(UserGender, PositionsNamesAndLabels)
{
    // The position is what the server sends as `gender`, so reordering the enumeration would
    // change the meaning of stored values.
    EXPECT_EQ(userGenderAt(0), UserGender::female);
    EXPECT_EQ(userGenderAt(35), UserGender::genderHarmony);
    // No value, the first position past 35, one further out and a negative one: all end as
    // `unknown` rather than as an invalid enumerator.
    for (std::optional<int> outside : {std::optional<int>(), std::optional<int>(36), std::optional<int>(40),
                                       std::optional<int>(-1)})
        EXPECT_EQ(userGenderAt(outside), UserGender::unknown);
    EXPECT_EQ(userGenderLabel(userGenderAt(40)), QStringLiteral("未设置"));
    EXPECT_EQ(userGenderLabel(UserGender::walmartBag), QStringLiteral("沃尔玛塑料袋"));
    // userGenderText puts the type in front of the name, userGenderName gives the bare name.
    EXPECT_EQ(userGenderText(UserGender::female), QStringLiteral("UserGender.female"));
    EXPECT_EQ(userGenderName(UserGender::genderQueer), QStringLiteral("genderQueer"));
}

TEST(UserProfile, ToJsonAndCopyWith)
{
    UserProfile profile;
    profile.id = QStringLiteral("42");
    profile.username = QStringLiteral("用户");
    profile.gender = UserGender::male;
    profile.isWxBound = true;
    // As with UserInfoBean, nullopt keeps the old value: the gender stays male, and the bound
    // flag, which is not mentioned, stays true.
    const UserProfile edited = profile.copyWith({.username = QStringLiteral("小熊"), .gender = std::nullopt});
    EXPECT_EQ(edited.username, QStringLiteral("小熊"));
    EXPECT_EQ(edited.gender, UserGender::male);
    EXPECT_TRUE(edited.isWxBound);

    const Json out = edited.toJson();
    EXPECT_EQ(keys(out), (std::vector<std::string>{"id", "username", "avatar", "email", "phone", "gender", "bio", "location",
                                                   "birthday", "learningStatistics", "unreadMessages",
                                                   "unreadNotifications", "createdAt", "continuousLearning", "inviteCode",
                                                   "isWxBound", "wxOpenid", "appleUid"}));
    // The gender goes out by its name, not by its position as in the records above.
    EXPECT_EQ(out["gender"], "male");
    EXPECT_TRUE(out["birthday"].is_null());
    // Statistics that were never set are written as zeros, not as null.
    EXPECT_EQ(out["learningStatistics"].dump(), R"({"wordsLearned":0,"wordsToReview":0,"consecutiveDays":0})");
}

TEST(GenderOptionDto, DefaultsForMissingMembers)
{
    // `code` and `color` are missing and `icon` is null. All three get a default, so the members
    // can be used without asking whether they are there.
    const GenderOptionDto option = GenderOptionDto::fromJson(userJson(R"({"name": "女", "icon": null})"));
    EXPECT_EQ(option.code, 0);
    EXPECT_EQ(option.color, QStringLiteral("#000000"));
    EXPECT_EQ(option.icon, QString());
    EXPECT_EQ(option.toJson().dump(), R"({"code":0,"name":"女","description":"","category":"","icon":"","color":"#000000"})");
    // A default replaces a missing value, not one of the wrong type.
    EXPECT_THROW(GenderOptionDto::fromJson(userJson(R"({"code": "1"})")), DecodeError);
}

TEST(UserModelFactory, DecodesDataOrTheWholeReply)
{
    // This reply has no `data`, so the record is decoded from the reply itself. None of its keys
    // belong to the record, which therefore exists with empty fields.
    const auto failed = UserModelFactory::fromJson(userJson(R"({"success": false, "code": 5001, "message": "x"})"));
    EXPECT_EQ(failed.success, false);
    EXPECT_EQ(failed.code, 5001);
    // `data` is present although the reply failed, so a caller has to look at `success` and not
    // just at whether there is data.
    ASSERT_TRUE(failed.data);
    EXPECT_FALSE(failed.data->userId);
    EXPECT_FALSE(failed.data->nickname);

    const auto ok = UserModelFactory::fromJson(
        userJson(R"({"success": true, "code": 2000, "data": {"userId": "42", "sessionToken": "tok"}})"));
    ASSERT_TRUE(ok.data);
    EXPECT_EQ(ok.data->userId, QStringLiteral("42"));
    EXPECT_EQ(ok.data->sessionToken, QStringLiteral("tok"));

    // A payload of the wrong shape leaves the data out; the envelope still comes through.
    const auto wrong = UserModelFactory::fromJson(userJson(R"({"success": true, "code": 2000, "data": {"userId": 42}})"));
    EXPECT_EQ(wrong.code, 2000);
    // The number 42 for `userId` makes the record's own decoding throw, as the first test shows;
    // the factory turns that into empty data.
    EXPECT_FALSE(wrong.data);

    // A null reply does not throw. It becomes an envelope with code -1 and a fixed message, so
    // callers can treat it like any other failure.
    const auto empty = UserModelFactory::fromJson(Json());
    EXPECT_EQ(empty.code, -1);
    EXPECT_EQ(empty.message, QStringLiteral("响应数据为空"));
    EXPECT_FALSE(empty.data);

    // Errors in the envelope itself are not absorbed: a `success` of the wrong type and a reply
    // that is no object both throw.
    EXPECT_THROW(UserModelFactory::fromJson(userJson(R"({"success": "yes"})")), DecodeError);
    EXPECT_THROW(UserModelFactory::fromJson(userJson(R"("text")")), DecodeError);
}

TEST(AppConfigModelFactory, DecodesTheConfiguration)
{
    const auto reply = AppConfigModelFactory::fromJson(
        userJson(R"({"success": true, "code": 2000, "data": {"latestVersion": "2.4.0", "userDto": {"nickname": "小熊"}}})"));
    ASSERT_TRUE(reply.data);
    EXPECT_EQ(reply.data->latestVersion, QStringLiteral("2.4.0"));
    ASSERT_TRUE(reply.data->userDto);
    EXPECT_EQ(reply.data->userDto->nickname, QStringLiteral("小熊"));

    // The bad category would throw from ConfigBean alone; through the factory it costs the whole
    // configuration, not just the list.
    const auto bad = AppConfigModelFactory::fromJson(userJson(R"({"success": true, "code": 2000, "data": {"categories": [1]}})"));
    EXPECT_FALSE(bad.data);
}
