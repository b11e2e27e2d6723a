#include <gtest/gtest.h>

#include "utils/email_pattern.h"
#include "utils/sensitive_words_validator.h"

#include <QFile>

namespace {

TEST(EmailPatternTest, AcceptsTheAsciiFormOnly)
{
    struct Case
    {
        const char *email;
        bool valid;
    };
    const Case cases[] = {
        {"ivan.petrov-1_x@mail.ru", true},
        {"a@b.co", true},
        {"a@sub.domain.info", true},
        {"a@b.museum", false},       // last label of five
        {"a@b.c", false},            // last label of one
        {"a@bcom", false},           // no dot after "@"
        {"a b@mail.ru", false},
        {"邮箱@qq.com", false},
        {"ivan@почта.рф", false},
        {"ivan@mail.ru\n", false},   // a final line break is not accepted
        {" ivan@mail.ru", false},    // callers trim first
        {"@mail.ru", false},
        {"a@@mail.ru", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.email);
        EXPECT_EQ(EmailPattern::isValid(QString::fromUtf8(c.email)), c.valid);
    }
}

TEST(SensitiveWordsTest, ValidatorCases)
{
    struct Case
    {
        const char *nickname;
        bool valid;
        const char *message;
    };
    const Case cases[] = {
        {"", false, "昵称不能为空"},
        {"小熊学俄语", true, nullptr},
        {"Катя", true, nullptr},
        {"   ", true, nullptr},                          // not trimmed, holds no entry
        {"官方小助手", false, "昵称包含敏感词汇，请使用其他昵称"}, // impersonation of staff
        {"我是客服", false, "昵称包含敏感词汇，请使用其他昵称"},
        {"FUCKer", false, "昵称包含敏感词汇，请使用其他昵称"},    // letter case does not matter
        {"ZorKamo团队", false, "昵称包含敏感词汇，请使用其他昵称"},
        {"Шлюха", false, "昵称包含敏感词汇，请使用其他昵称"},
        // Leaders of the state and the party, its organs, other political terms.
        {"习近平粉丝", false, "昵称包含敏感词汇，请使用其他昵称"},
        {"共产党员小王", false, "昵称包含敏感词汇，请使用其他昵称"},
        {"user8964", false, "昵称包含敏感词汇，请使用其他昵称"},
        {"学生会主席", true, nullptr},                   // a title's word alone stays allowed
        // Ordinary names that hold pieces of entries elsewhere stay allowed.
        {"badminton", true, nullptr},
        {"生日你好", true, nullptr},
        {"корабля", true, nullptr},
        {"хлебать", true, nullptr},
        {"日月光华", true, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nickname);
        const ValidationResult result = SensitiveWordsValidator::validateNickname(QString::fromUtf8(c.nickname));
        EXPECT_EQ(result.isValid, c.valid);
        EXPECT_EQ(result.message, c.message ? std::optional(QString::fromUtf8(c.message)) : std::nullopt);
    }
}

TEST(SensitiveWordsTest, BundledListIsWellFormed)
{
    const QStringList &words = SensitiveWordsPool::words();
    ASSERT_GT(words.size(), 50);
    for (const char *required : {"管理员", "客服", "官方"})
        EXPECT_TRUE(words.contains(QString::fromUtf8(required))) << required;
    for (const QString &word : words) {
        SCOPED_TRACE(word.toStdString());
        // No single characters; an entry in capitals is the twin of one in small letters.
        EXPECT_GE(word.size(), 2);
        if (word != word.toLower())
            EXPECT_TRUE(words.contains(word.toLower()));
    }
    EXPECT_EQ(QStringList(words).removeDuplicates(), 0);
    // Both forms of a twin come back, in list order; a nickname's letter case changes nothing.
    for (const char *nickname : {"pornstar", "PornStar"})
        EXPECT_EQ(SensitiveWordsPool::findSensitiveWords(QString::fromLatin1(nickname)), (QStringList{"porn", "PORN"})) << nickname;
}

TEST(SensitiveWordsTest, RepeatedEntriesAreFoundOncePerOccurrence)
{
    const QStringList list = SensitiveWordsPool::parse(QStringLiteral("# note\nab\n\n  AB \nab\ncd\n"));
    EXPECT_EQ(list, (QStringList{"ab", "AB", "ab", "cd"}));
    EXPECT_EQ(SensitiveWordsPool::findSensitiveWords(QStringLiteral("xAbx"), list), (QStringList{"ab", "AB", "ab"}));
    EXPECT_TRUE(SensitiveWordsPool::findSensitiveWords(QString(), list).isEmpty());
}

} // namespace
