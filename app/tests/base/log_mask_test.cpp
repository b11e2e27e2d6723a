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
    };
    for (const auto &[name, secret] : cases)
        EXPECT_EQ(LogMask::isSensitiveName(QString::fromLatin1(name)), secret) << name;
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

} // namespace
