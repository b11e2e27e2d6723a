#include <gtest/gtest.h>

#include "base/log_mask.h"

#include <QString>

namespace {

// Names are secret when they contain one of the words anywhere, in any case; a word cut short,
// split, or spelt with a look-alike letter is not one.
TEST(LogMaskNames, SecretWordsAnywhereInAnyCase)
{
    const std::vector<std::pair<const char *, bool>> cases = {
        {"token", true},
        {"session-token", true},
        {"sessionToken", true},
        {"TOKENS", true},
        {"x-refresh_tOkEn", true},
        {"clientSecret", true},
        {"password", true},
        {"oldPassword2", true},
        {"contactInfo", true},
        {"CONTACTINFO_list", true},
        {"tokenpassword", true},
        {"ttoken", true},
        {"sssecret", true},
        {"", false},
        {"toke", false},
        {"xtoke", false},
        {"tok-en", false},
        {"secre", false},
        {"passwor", false},
        {"contact", false},
        {"contactinf", false},
        {"uuid", false},
        {"build-signature-hash", false},
        {"request-timestamp", false},
        {"platform-system-version", false},
        {"email", true},
        {"newEmail", true},
        {"inviteeEmails", true},
        {"inviteCode", true},
        {"invitationCode", true},
        {"registrationCode", true},
        {"verificationCode", true},
        {"emai", false},
        {"invite", false},
        {"code", false},
        {"statusCode", false},
    };
    for (const auto &[name, secret] : cases)
        EXPECT_EQ(LogMask::isSensitiveName(QString::fromLatin1(name)), secret) << name;
    // What a request sends: its bare "code" is the mailed code as well.
    for (const char *name : {"code", "CODE", "email", "inviteCode"})
        EXPECT_TRUE(LogMask::isRequestSecretName(QString::fromLatin1(name))) << name;
    for (const char *name : {"statusCode", "codes", "genderCode"})
        EXPECT_FALSE(LogMask::isRequestSecretName(QString::fromLatin1(name))) << name;
    // Letters outside ASCII never stand in for the word's letters.
    EXPECT_FALSE(LogMask::isSensitiveName(QStringLiteral("t\u014Fken")));
    EXPECT_FALSE(LogMask::isSensitiveName(QStringLiteral("\u0074\u00F6ken")));
    EXPECT_TRUE(LogMask::isSensitiveName(QStringLiteral("令牌token")));
}

TEST(LogMaskNames, TextMayHoldASecretByWordOrEscape)
{
    EXPECT_TRUE(LogMask::mayHoldSecret(u"{\"data\":{\"Token\":1}}"));
    EXPECT_TRUE(LogMask::mayHoldSecret(u"{\"t\\u006fken\":1}"));
    EXPECT_FALSE(LogMask::mayHoldSecret(u"{\"success\":true,\"code\":2000,\"message\":\"ok\",\"data\":true}"));
}

// Log records in free text: addresses and labelled codes read "***", everything else stays.
TEST(LogMaskFreeText, AddressesAndLabelledCodesAreMasked)
{
    const std::vector<std::pair<const char *, const char *>> cases = {
        {"当前邮箱: bear@163.com, 是否第三方登录: false", "当前邮箱: ***, 是否第三方登录: false"},
        {"to First.Last+tag@mail.example.co.uk and a@b.cn", "to *** and ***"},
        {"接收到邀请码: ZK2026", "接收到邀请码: ***"},
        {"邀请码已复制: AB-12_c", "邀请码已复制: ***"},
        {"解析到的邀请链接: inviteCode=ZK2026, makeUpDate=2026-12-01", "解析到的邀请链接: inviteCode=***, makeUpDate=2026-12-01"},
        {"验证码：123456", "验证码：***"},
        {"verification_code 654321 sent", "verification_code *** sent"},
        {"statusCode:200 code=2000 @home", "statusCode:200 code=2000 @home"},
        {"验证码发送成功", "验证码发送成功"},
        {"no personal data here", "no personal data here"},
        {"already inviteCode=*** masked", "already inviteCode=*** masked"},
    };
    for (const auto &[text, masked] : cases)
        EXPECT_EQ(LogMask::maskedFreeText(QString::fromUtf8(text)), QString::fromUtf8(masked)) << text;
}

// A request's bare "code" is masked at any depth; the same name in a reply is its status.
TEST(LogMaskRequests, RequestCodesAreMaskedRepliesKeepTheirStatus)
{
    const Json request = {{"email", "bear@163.com"}, {"code", "123456"}, {"inviteCode", "ZK2026"},
                          {"nested", {{"Code", 42}}}, {"nickname", "熊"}};
    EXPECT_EQ(LogMask::maskedRequestText(request),
              QStringLiteral(R"({"email":"***","code":"***","inviteCode":"***","nested":{"Code":"***"},"nickname":"熊"})"));
    const QString reply = QStringLiteral(R"({"code":2000,"data":{"email":"bear@163.com","inviteCode":"ZK2026"}})");
    EXPECT_EQ(LogMask::maskedText(reply), QStringLiteral(R"({"code":2000,"data":{"email":"***","inviteCode":"***"}})"));
}

} // namespace
