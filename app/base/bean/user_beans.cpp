#include "user_beans.h"

#include <array>

using namespace bean_json;

namespace {

// Dates of the user records: any value is read through its text form (a number as its decimal
// text); what does not parse as ISO 8601 is no date, and never a failure.
std::optional<QDateTime> date(const Json &object, const char *key)
{
    const std::optional<QString> value = anyAsText(object, key);
    return value ? parseIsoDate(*value) : std::nullopt;
}

template<typename T>
void keep(std::optional<T> &field, const std::optional<T> &change)
{
    if (change)
        field = change;
}

struct GenderEntry
{
    const char *name;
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

const GenderEntry &entry(UserGender gender) { return genders[std::size_t(gender)]; }

} // namespace

UserInfoBean UserInfoBean::fromJson(const Json &json)
{
    requireObject(json, "UserInfoBean");
    UserInfoBean user;
    user.sessionToken = text(json, "sessionToken");
    user.userId = text(json, "userId");
    user.email = text(json, "email");
    user.avatar = text(json, "avatar");
    user.nickname = text(json, "nickname");
    user.phone = text(json, "phone");
    user.startDate = date(json, "startDate");
    user.createdAt = date(json, "createdAt");
    user.continuousLearning = integer<int>(json, "continuousLearning");
    user.wxOpenid = text(json, "wxOpenid");
    user.appleUid = text(json, "appleUid");
    user.isWxBound = integer<int>(json, "isWxBound");
    user.inviteCode = text(json, "inviteCode");
    user.gender = integer<int>(json, "gender");
    return user;
}

Json UserInfoBean::toJson() const
{
    Json json = Json::object();
    json["userId"] = write(userId);
    json["email"] = write(email);
    json["avatar"] = write(avatar);
    json["nickname"] = write(nickname);
    json["phone"] = write(phone);
    json["startDate"] = write(startDate);
    json["createdAt"] = write(createdAt);
    json["continuousLearning"] = write(continuousLearning);
    json["wxOpenid"] = write(wxOpenid);
    json["appleUid"] = write(appleUid);
    json["isWxBound"] = write(isWxBound);
    json["inviteCode"] = write(inviteCode);
    json["gender"] = write(gender);
    return json;
}

UserInfoBean UserInfoBean::copyWith(const UserInfoBean &changes) const
{
    UserInfoBean copy = *this;
    keep(copy.sessionToken, changes.sessionToken);
    keep(copy.userId, changes.userId);
    keep(copy.email, changes.email);
    keep(copy.avatar, changes.avatar);
    keep(copy.nickname, changes.nickname);
    keep(copy.phone, changes.phone);
    keep(copy.startDate, changes.startDate);
    keep(copy.createdAt, changes.createdAt);
    keep(copy.continuousLearning, changes.continuousLearning);
    keep(copy.wxOpenid, changes.wxOpenid);
    keep(copy.appleUid, changes.appleUid);
    keep(copy.isWxBound, changes.isWxBound);
    keep(copy.inviteCode, changes.inviteCode);
    keep(copy.gender, changes.gender);
    return copy;
}

UserDto UserDto::fromJson(const Json &json)
{
    requireObject(json, "UserDto");
    UserDto user;
    user.sessionToken = text(json, "sessionToken");
    user.userId = text(json, "userId");
    user.email = text(json, "email");
    user.avatar = text(json, "avatar");
    user.nickname = text(json, "nickname");
    user.phone = text(json, "phone");
    user.gender = integer<int>(json, "gender");
    user.startDate = date(json, "startDate");
    user.createdAt = date(json, "createdAt");
    user.continuousLearning = integer<int>(json, "continuousLearning");
    user.wxOpenid = text(json, "wxOpenid");
    user.appleUid = text(json, "appleUid");
    user.isWxBound = integer<int>(json, "isWxBound");
    user.inviteCode = text(json, "inviteCode");
    user.loginType = text(json, "loginType");
    return user;
}

Json UserDto::toJson() const
{
    Json json = Json::object();
    json["userId"] = write(userId);
    json["email"] = write(email);
    json["avatar"] = write(avatar);
    json["nickname"] = write(nickname);
    json["phone"] = write(phone);
    json["gender"] = write(gender);
    json["startDate"] = write(startDate);
    json["continuousLearning"] = write(continuousLearning);
    json["wxOpenid"] = write(wxOpenid);
    json["appleUid"] = write(appleUid);
    json["isWxBound"] = write(isWxBound);
    json["inviteCode"] = write(inviteCode);
    json["loginType"] = write(loginType);
    return json;
}

CategoryBean CategoryBean::fromJson(const Json &json)
{
    requireObject(json, "CategoryBean");
    CategoryBean category;
    category.categoryId = integer<int>(json, "categoryId");
    category.categoryName = text(json, "categoryName");
    return category;
}

Json CategoryBean::toJson() const
{
    Json json = Json::object();
    json["categoryId"] = write(categoryId);
    json["categoryName"] = write(categoryName);
    return json;
}

ConfigBean ConfigBean::fromJson(const Json &json)
{
    requireObject(json, "ConfigBean");
    ConfigBean config;
    config.needUpdate = number(json, "needUpdate");
    config.latestVersion = text(json, "latestVersion");
    config.updateInfo = text(json, "updateInfo");
    config.downloadUrl = text(json, "downloadUrl");
    config.loadImageSource = integer<int>(json, "loadImageSource");
    config.categories = optionalRecordList<CategoryBean>(json, "categories");
    config.userDto = record<UserDto>(json, "userDto");
    return config;
}

Json ConfigBean::toJson() const
{
    Json json = Json::object();
    json["needUpdate"] = write(needUpdate);
    json["latestVersion"] = write(latestVersion);
    json["updateInfo"] = write(updateInfo);
    json["downloadUrl"] = write(downloadUrl);
    json["loadImageSource"] = write(loadImageSource);
    if (categories)
        json["categories"] = write(*categories);
    if (userDto)
        json["userDto"] = userDto->toJson();
    return json;
}

UserGender userGenderAt(std::optional<int> position)
{
    if (!position || *position < 0 || *position >= userGenderCount)
        return UserGender::unknown;
    return UserGender(*position);
}

QString userGenderName(UserGender gender) { return QString::fromUtf8(entry(gender).name); }

QString userGenderText(UserGender gender) { return QStringLiteral("UserGender.") + userGenderName(gender); }

QString userGenderLabel(UserGender gender) { return QString::fromUtf8(entry(gender).label); }

Json LearningStatistics::toJson() const
{
    Json json = Json::object();
    json["wordsLearned"] = wordsLearned;
    json["wordsToReview"] = wordsToReview;
    json["consecutiveDays"] = consecutiveDays;
    return json;
}

UserProfile UserProfile::copyWith(const Changes &changes) const
{
    UserProfile copy = *this;
    if (changes.username)
        copy.username = *changes.username;
    keep(copy.avatar, changes.avatar);
    keep(copy.email, changes.email);
    keep(copy.phone, changes.phone);
    if (changes.gender)
        copy.gender = *changes.gender;
    return copy;
}

Json UserProfile::toJson() const
{
    Json json = Json::object();
    json["id"] = write(id);
    json["username"] = write(username);
    json["avatar"] = write(avatar);
    json["email"] = write(email);
    json["phone"] = write(phone);
    json["gender"] = write(userGenderName(gender));
    json["bio"] = write(bio);
    json["location"] = write(location);
    json["birthday"] = birthday ? write(birthday->startOfDay()) : Json();
    json["learningStatistics"] = learningStatistics.toJson();
    json["unreadMessages"] = unreadMessages;
    json["unreadNotifications"] = unreadNotifications;
    json["createdAt"] = write(createdAt);
    json["continuousLearning"] = continuousLearning;
    json["inviteCode"] = write(inviteCode);
    json["isWxBound"] = isWxBound;
    json["wxOpenid"] = write(wxOpenid);
    json["appleUid"] = write(appleUid);
    return json;
}

GenderOptionDto GenderOptionDto::fromJson(const Json &json)
{
    requireObject(json, "GenderOptionDto");
    GenderOptionDto option;
    option.code = integerOr<int>(json, "code", 0);
    option.name = textOr(json, "name");
    option.description = textOr(json, "description");
    option.category = textOr(json, "category");
    option.icon = textOr(json, "icon");
    option.color = textOr(json, "color", QStringLiteral("#000000"));
    return option;
}

Json GenderOptionDto::toJson() const
{
    Json json = Json::object();
    json["code"] = code;
    json["name"] = write(name);
    json["description"] = write(description);
    json["category"] = write(category);
    json["icon"] = write(icon);
    json["color"] = write(color);
    return json;
}
