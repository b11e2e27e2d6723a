/*
 * Converts the user, configuration and profile records to JSON, reads those that arrive as JSON,
 * and maps the integer gender of a user record to a UserGender value and its texts. The records
 * work through constant field tables, used by decodeFields for reading and encodeFields for
 * writing; UserInfoBean::copyWith walks its table too. Gender lookups go from position to enum
 * value with userGenderAt, and from enum value to name or label through an array in the same
 * order. UserProfile is only encoded, and two small writer types shape its gender and birthday.
 */
#include "user_beans.h"

#include "bean_fields.h"

#include <array>

using namespace bean_json;

namespace {

// Both texts are UTF-8 literals, which is why the functions below turn them into QString with
// fromUtf8.
struct GenderEntry
{
    // Ends up in the profile's JSON, so changing a name changes the written data.
    const char *name;
    // Display text only; it isn't used in any JSON written here.
    const char *label;
};

// In position order.
constexpr std::array<GenderEntry, userGenderCount> genders{{
    {"female", "女"},
    {"male", "男"},
    {"other", "其他"},
    {"unknown", "未设置"},
    {"attackHelicopter", "武装直升机"},
    {"walmartBag", "沃尔玛塑料袋"},
    {"quantumComputer", "量子计算机"},
    {"timeTraveler", "时间旅行者"},
    {"alien", "外星人"},
    {"robot", "机器人"},
    {"mage", "魔法师"},
    {"ninja", "忍者"},
    {"pirate", "海盗"},
    {"astronaut", "宇航员"},
    {"superhero", "超级英雄"},
    {"wizard", "巫师"},
    {"dragon", "龙"},
    {"unicorn", "独角兽"},
    {"phoenix", "凤凰"},
    {"siren", "海妖"},
    {"forestElf", "森林精灵"},
    {"spaceMarine", "星际战士"},
    {"timeGuardian", "时空守护者"},
    {"chaosBringer", "混沌使者"},
    {"transgender", "跨性别"},
    {"nonBinary", "非二元性别"},
    {"genderFluid", "性别流动"},
    {"agender", "无性别"},
    {"bigender", "双性别"},
    {"pansexual", "泛性别"},
    {"genderQueer", "性别酷儿"},
    {"genderExplorer", "性别探索者"},
    {"genderNeutral", "性别中立"},
    {"genderInclusive", "性别包容"},
    {"genderFree", "性别自由"},
    {"genderHarmony", "性别和谐"},
}};

// Uses the enum value directly as the array index, with no range check, so the value must be a
// declared UserGender; userGenderAt yields nothing else. The rows of genders must keep the order
// of the enum. A row too few would still compile and leave null texts at the end, so a new value
// needs an enumerator, a row and a higher userGenderCount.
const GenderEntry &entry(UserGender gender) { return genders[std::size_t(gender)]; }

} // namespace

namespace {

// The members are optionals and the rules have no fallback values, so a missing key stays
// distinguishable from an empty text or 0. copyWith relies on that difference.
constexpr BeanFields userInfoFields{
    "UserInfoBean",
    // Kept in protected storage by the user manager, never in this record's JSON.
    field("sessionToken", &UserInfoBean::sessionToken, rule::text).notWritten(),
    field("userId", &UserInfoBean::userId, rule::text),
    field("email", &UserInfoBean::email, rule::text),
    field("avatar", &UserInfoBean::avatar, rule::text),
    field("nickname", &UserInfoBean::nickname, rule::text),
    field("phone", &UserInfoBean::phone, rule::text),
    field("startDate", &UserInfoBean::startDate, rule::date),
    field("createdAt", &UserInfoBean::createdAt, rule::date),
    field("continuousLearning", &UserInfoBean::continuousLearning, rule::integer),
    field("wxOpenid", &UserInfoBean::wxOpenid, rule::text),
    field("appleUid", &UserInfoBean::appleUid, rule::text),
    field("isWxBound", &UserInfoBean::isWxBound, rule::integer),
    field("inviteCode", &UserInfoBean::inviteCode, rule::text),
    field("gender", &UserInfoBean::gender, rule::integer),
};

// Reading and writing are not symmetric: sessionToken and createdAt are read but not written, so a
// UserDto sent through toJson and back through fromJson comes out without them.
constexpr BeanFields userDtoFields{
    "UserDto",
    field("sessionToken", &UserDto::sessionToken, rule::text).notWritten(),
    field("userId", &UserDto::userId, rule::text),
    field("email", &UserDto::email, rule::text),
    field("avatar", &UserDto::avatar, rule::text),
    field("nickname", &UserDto::nickname, rule::text),
    field("phone", &UserDto::phone, rule::text),
    field("gender", &UserDto::gender, rule::integer),
    field("startDate", &UserDto::startDate, rule::date),
    field("createdAt", &UserDto::createdAt, rule::date).notWritten(),
    field("continuousLearning", &UserDto::continuousLearning, rule::integer),
    field("wxOpenid", &UserDto::wxOpenid, rule::text),
    field("appleUid", &UserDto::appleUid, rule::text),
    field("isWxBound", &UserDto::isWxBound, rule::integer),
    field("inviteCode", &UserDto::inviteCode, rule::text),
    field("loginType", &UserDto::loginType, rule::text),
};

// categoryId is a 64-bit member, while the integers in the user tables above are plain ints;
// rule::integer serves both.
constexpr BeanFields categoryFields{
    "CategoryBean",
    field("categoryId", &CategoryBean::categoryId, rule::integer),
    field("categoryName", &CategoryBean::categoryName, rule::text),
};

// categories is an optional list, so an empty list and no list are different states, and only the
// latter drops the key. The fields not marked omitWhenNone are written even when they hold
// nothing.
constexpr BeanFields configFields{
    "ConfigBean",
    field("needUpdate", &ConfigBean::needUpdate, rule::number),
    field("latestVersion", &ConfigBean::latestVersion, rule::text),
    field("updateInfo", &ConfigBean::updateInfo, rule::text),
    field("downloadUrl", &ConfigBean::downloadUrl, rule::text),
    field("loadImageSource", &ConfigBean::loadImageSource, rule::integer),
    field("categories", &ConfigBean::categories, rule::records).omitWhenNone(),
    field("userDto", &ConfigBean::userDto, rule::record).omitWhenNone(),
};

} // namespace

UserInfoBean UserInfoBean::fromJson(const Json &json) { return decodeFields(json, userInfoFields); }

// The session token stays out because of the notWritten mark in the table; removing that mark
// would put the token into JSON that is stored and logged.
Json UserInfoBean::toJson() const { return encodeFields(*this, userInfoFields); }

// Starts from a full copy and lays the present fields of changes over it. With changes holding
// only a nickname, the nickname is replaced and the email and the rest stay. A new member has to
// be listed in userInfoFields, or a change to it is not carried over.
UserInfoBean UserInfoBean::copyWith(const UserInfoBean &changes) const
{
    UserInfoBean copy = *this;
    overwritePresentFields(copy, changes, userInfoFields);
    return copy;
}

UserDto UserDto::fromJson(const Json &json) { return decodeFields(json, userDtoFields); }

Json UserDto::toJson() const { return encodeFields(*this, userDtoFields); }

CategoryBean CategoryBean::fromJson(const Json &json) { return decodeFields(json, categoryFields); }

Json CategoryBean::toJson() const { return encodeFields(*this, categoryFields); }

ConfigBean ConfigBean::fromJson(const Json &json) { return decodeFields(json, configFields); }

Json ConfigBean::toJson() const { return encodeFields(*this, configFields); }

// Turns the raw integer of a user record into a value that is fit to index genders.
UserGender userGenderAt(std::optional<int> position)
{
    // The test for a missing position comes first because the comparisons dereference it. Position
    // 35 passes and gives genderHarmony; -1 and 36 fall back to unknown.
    if (!position || *position < 0 || *position >= userGenderCount)
        return UserGender::unknown;
    // The cast is valid because the enumerators count up from 0 without gaps: 4 gives
    // attackHelicopter.
    return UserGender(*position);
}

QString userGenderName(UserGender gender) { return QString::fromUtf8(entry(gender).name); }

// Builds on the bare name, so a renamed entry changes this text too.
QString userGenderText(UserGender gender) { return QStringLiteral("UserGender.") + userGenderName(gender); }

QString userGenderLabel(UserGender gender) { return QString::fromUtf8(entry(gender).label); }

namespace {

// The profile's gender is written as the value's bare name ("female").
struct GenderName
{
    // The call is qualified because this member function is itself named write and would hide the
    // one in the namespace.
    Json write(UserGender gender) const { return bean_json::write(userGenderName(gender)); }
};

// A birthday is written as the date-time of the day's start.
struct DayStart
{
    // An unset birthday becomes a null value. startOfDay gives the first moment of the day in
    // local time, which is later than 00:00 where a clock change skips midnight.
    Json write(const std::optional<QDate> &day) const { return day ? bean_json::write(day->startOfDay()) : Json(); }
};

// No reading rules, since these figures are only written, as an object of their own or inside a
// profile.
constexpr BeanFields learningStatisticsFields{
    "LearningStatistics",
    field("wordsLearned", &LearningStatistics::wordsLearned),
    field("wordsToReview", &LearningStatistics::wordsToReview),
    field("consecutiveDays", &LearningStatistics::consecutiveDays),
};

// Built in code, never decoded.
constexpr BeanFields userProfileFields{
    "UserProfile",
    field("id", &UserProfile::id),
    field("username", &UserProfile::username),
    field("avatar", &UserProfile::avatar),
    field("email", &UserProfile::email),
    field("phone", &UserProfile::phone),
    field("gender", &UserProfile::gender, GenderName{}),
    field("bio", &UserProfile::bio),
    field("location", &UserProfile::location),
    field("birthday", &UserProfile::birthday, DayStart{}),
    field("learningStatistics", &UserProfile::learningStatistics),
    field("unreadMessages", &UserProfile::unreadMessages),
    field("unreadNotifications", &UserProfile::unreadNotifications),
    field("createdAt", &UserProfile::createdAt),
    field("continuousLearning", &UserProfile::continuousLearning),
    field("inviteCode", &UserProfile::inviteCode),
    field("isWxBound", &UserProfile::isWxBound),
    field("wxOpenid", &UserProfile::wxOpenid),
    field("appleUid", &UserProfile::appleUid),
};

// The fallback colour repeats the initialiser of GenderOptionDto::color; keep the two equal.
constexpr BeanFields genderOptionFields{
    "GenderOptionDto",
    field("code", &GenderOptionDto::code, rule::integerOr0),
    field("name", &GenderOptionDto::name, rule::textOrEmpty),
    field("description", &GenderOptionDto::description, rule::textOrEmpty),
    field("category", &GenderOptionDto::category, rule::textOrEmpty),
    field("icon", &GenderOptionDto::icon, rule::textOrEmpty),
    field("color", &GenderOptionDto::color, rule::textOr("#000000")),
};

// Takes over a change only if one was given. It fits members that are optional on both sides.
template<typename T>
void keep(std::optional<T> &field, const std::optional<T> &change)
{
    // Tests presence, not content: an empty text that was given replaces the old value, while an
    // unset change can't clear the field.
    if (change)
        field = change;
}

} // namespace

Json LearningStatistics::toJson() const { return encodeFields(*this, learningStatisticsFields); }

UserProfile UserProfile::copyWith(const Changes &changes) const
{
    UserProfile copy = *this;
    // username and gender are plain members of the profile, so they can't go through keep and are
    // unwrapped by hand.
    if (changes.username)
        copy.username = *changes.username;
    keep(copy.avatar, changes.avatar);
    keep(copy.email, changes.email);
    keep(copy.phone, changes.phone);
    if (changes.gender)
        copy.gender = *changes.gender;
    return copy;
}

Json UserProfile::toJson() const { return encodeFields(*this, userProfileFields); }

GenderOptionDto GenderOptionDto::fromJson(const Json &json) { return decodeFields(json, genderOptionFields); }

// Every member is a plain value, so all six keys are written with a real value, defaults included.
Json GenderOptionDto::toJson() const { return encodeFields(*this, genderOptionFields); }
