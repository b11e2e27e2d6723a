// The study tips of the question card: 186 distinct tips opening with the five fixed ones, the
// Russian inside them spelt as hunspell's ru_RU dictionary knows it, and the tip chosen for a
// question by its number.
#include "modules/word_learning/question/traditional_learning_widget_state.h"

#include "russian_spelling.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

using State = TraditionalLearningWidgetState;

std::string str(const QString &text) { return text.toStdString(); }

TEST(StudyTips, HoldsTheFixedListOnce)
{
    const QStringList &tips = State::studyTips();
    ASSERT_EQ(tips.size(), State::tipCount);
    const QStringList first{
        QStringLiteral("多听多说，建立俄语语感，尝试模仿母语者的语调"),
        QStringLiteral("用联想记忆法，把新单词与熟悉的中文概念联系起来"),
        QStringLiteral("每天坚持学习，循序渐进比突击学习效果好得多"),
        QStringLiteral("尝试用学过的单词造句，加深理解和记忆"),
        QStringLiteral("注意俄语的重音位置，重音不同可能影响词义"),
    };
    EXPECT_EQ(tips.mid(0, 5), first);

    QSet<QString> seen;
    for (const QString &tip : tips) {
        EXPECT_FALSE(tip.trimmed().isEmpty());
        EXPECT_EQ(tip, tip.trimmed()) << str(tip);
        EXPECT_TRUE(tip.contains(QRegularExpression(QStringLiteral("[\\x{4E00}-\\x{9FFF}]")))) << str(tip);
        EXPECT_LE(tip.size(), 60) << "a tip is short: " << str(tip);
        EXPECT_FALSE(seen.contains(tip)) << "repeated: " << str(tip);
        seen.insert(tip);
    }
}

// The words of the tips' Russian, whole (a suffix written as "-ость" is a fragment, not a word;
// a single letter is the letter's name).
TEST(StudyTips, RussianIsSpeltCorrectly)
{
    static const QRegularExpression word(QStringLiteral("(?<![-А-Яа-яЁё])[А-Яа-яЁё]+(?:-[А-Яа-яЁё]+)*"));
    QSet<QString> words;
    for (const QString &tip : State::studyTips())
        for (auto it = word.globalMatch(tip); it.hasNext();) {
            const QString found = it.next().captured();
            if (found.size() > 1)
                words.insert(found);
        }
    ASSERT_GT(words.size(), 50);
    const zt::SpellingCheck check = zt::checkRussianSpelling(words);
    if (!check.unavailable.isEmpty())
        GTEST_SKIP() << str(check.unavailable);
    EXPECT_TRUE(check.unknown.isEmpty()) << str(check.unknown.join(QStringLiteral(", ")));
}

TEST(StudyTips, OneTipPerQuestionInTurn)
{
    const QStringList &tips = State::studyTips();
    ASSERT_EQ(tips.size(), 186);
    struct Case
    {
        int questionNumber;
        int position;
    };
    const Case cases[] = {{1, 1}, {2, 2}, {185, 185}, {186, 0}, {187, 1}, {372, 0}, {0, 0}, {-1, 185}};
    for (const Case &c : cases) {
        EXPECT_EQ(State::tipIndexFor(c.questionNumber), c.position) << c.questionNumber;
        EXPECT_EQ(State::tipFor(c.questionNumber), tips.at(c.position)) << c.questionNumber;
    }
}

} // namespace
