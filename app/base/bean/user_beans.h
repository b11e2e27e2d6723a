#pragma once

#include "bean_json.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The signed-in user as the user manager keeps it. Built with designated initialisers
// ({.userId = ..., .nickname = ...}); every field is optional.
struct UserInfoBean
{
    std::optional<QString> sessionToken{};
    std::optional<QString> userId{};
    std::optional<QString> email{};
    std::optional<QString> avatar{}; // address of the avatar picture
    std::optional<QString> nickname{};
    std::optional<QString> phone{};
    std::optional<QDateTime> startDate{}; // the learning milestones count from this day
    std::optional<QDateTime> createdAt{};
    std::optional<int> continuousLearning{};
    std::optional<QString> wxOpenid{};
    std::optional<QString> appleUid{};
    std::optional<int> isWxBound{}; // 1: a WeChat account is bound
    std::optional<QString> inviteCode{};
    std::optional<int> gender{}; // position of a UserGender value

    // Throws DecodeError when `json` is not an object or a member has the wrong type; a date
    // text that is no date leaves the field empty.
    static UserInfoBean fromJson(const Json &json);
    // Every field but the session token, nulls included: this JSON is what gets stored and logged.
    Json toJson() const;
    // A copy in which each field that `changes` holds replaces the current one; fields absent
    // from `changes` keep their value, so a field cannot be cleared this way.
    UserInfoBean copyWith(const UserInfoBean &changes) const;
};

// The user inside the configuration reply: the fields of UserInfoBean plus how it signed in.
struct UserDto
{
    std::optional<QString> sessionToken{};
    std::optional<QString> userId{};
    std::optional<QString> email{};
    std::optional<QString> avatar{};
    std::optional<QString> nickname{};
    std::optional<QString> phone{};
    std::optional<int> gender{};
    std::optional<QDateTime> startDate{};
    std::optional<QDateTime> createdAt{}; // read, never written
    std::optional<int> continuousLearning{};
    std::optional<QString> wxOpenid{};
    std::optional<QString> appleUid{};
    std::optional<int> isWxBound{};
    std::optional<QString> inviteCode{};
    std::optional<QString> loginType{};

    static UserDto fromJson(const Json &json);
    // Leaves out "createdAt" and the session token.
    Json toJson() const;
};

struct CategoryBean
{
    std::optional<qint64> categoryId{};
    std::optional<QString> categoryName{};

    static CategoryBean fromJson(const Json &json);
    Json toJson() const;
};

// The reply of the configuration endpoint. Only `userDto` is acted on; the rest is kept with the
// stored configuration.
struct ConfigBean
{
    std::optional<JsonNumber> needUpdate{};
    std::optional<QString> latestVersion{};
    std::optional<QString> updateInfo{};
    std::optional<QString> downloadUrl{};
    std::optional<qint64> loadImageSource{};
    std::optional<QList<CategoryBean>> categories{};
    std::optional<UserDto> userDto{};

    static ConfigBean fromJson(const Json &json);
    // The five plain keys always; "categories" and "userDto" only when present.
    Json toJson() const;
};

// The user's gender as the profile shows it. The integer `gender` of the user records is the
// position in this order.
enum class UserGender {
    female,
    male,
    other,
    unknown,
    attackHelicopter,
    walmartBag,
    quantumComputer,
    timeTraveler,
    alien,
    robot,
    mage,
    ninja,
    pirate,
    astronaut,
    superhero,
    wizard,
    dragon,
    unicorn,
    phoenix,
    siren,
    forestElf,
    spaceMarine,
    timeGuardian,
    chaosBringer,
    transgender,
    nonBinary,
    genderFluid,
    agender,
    bigender,
    pansexual,
    genderQueer,
    genderExplorer,
    genderNeutral,
    genderInclusive,
    genderFree,
    genderHarmony,
};

inline constexpr int userGenderCount = 36;

// The value at `position`; no position, or one outside 0..35, is `unknown`.
UserGender userGenderAt(std::optional<int> position);
// The bare name JSON carries ("female").
QString userGenderName(UserGender gender);
// "UserGender.female".
QString userGenderText(UserGender gender);
// What the profile card shows ("女").
QString userGenderLabel(UserGender gender);

struct LearningStatistics
{
    int wordsLearned = 0;
    int wordsToReview = 0;
    int consecutiveDays = 0;

    Json toJson() const;
};

// The profile of the me tab, built from the current user record by the user-profile service.
struct UserProfile
{
    QString id;
    QString username;
    std::optional<QString> avatar{};
    std::optional<QString> email{};
    std::optional<QString> phone{};
    UserGender gender = UserGender::unknown;
    std::optional<QString> bio{};
    std::optional<QString> location{};
    std::optional<QDate> birthday{};
    LearningStatistics learningStatistics;
    int unreadMessages = 0;
    int unreadNotifications = 0;
    std::optional<QDateTime> createdAt{};
    std::optional<QDateTime> startDate{}; // the registration day the profile page shows
    int continuousLearning = 0;
    std::optional<QString> inviteCode{};
    bool isWxBound = false;
    std::optional<QString> wxOpenid{};
    std::optional<QString> appleUid{};

    struct Changes
    {
        std::optional<QString> username{};
        std::optional<QString> avatar{};
        std::optional<QString> email{};
        std::optional<QString> phone{};
        std::optional<UserGender> gender{};
    };
    // A copy with the given fields replaced; absent ones, and every other field, carried over.
    UserProfile copyWith(const Changes &changes) const;
    Json toJson() const;
};

// One choice of the server's gender list.
struct GenderOptionDto
{
    int code = 0;
    QString name;
    QString description;
    QString category;
    QString icon;
    QString color = QStringLiteral("#000000"); // "#" and six hexadecimal digits

    static GenderOptionDto fromJson(const Json &json);
    Json toJson() const;
};
