#include <gtest/gtest.h>

#include "modules/quest/data/providers/quest_level_palette.h"
#include "modules/quest/data/quest_data_manager.h"
#include "palette_names.h"
#include "russian_spelling.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

// The built-in quest content against the shape it is written to: counts per level, ids, pass
// marks, the rules every question keeps, and the spelling of its Russian.
namespace {

QuestDataManager &catalogue()
{
    static QuestDataManager *instance = new QuestDataManager();
    return *instance;
}

struct Shape
{
    int points;
    int questions;
    int accuracy;
    // The number inside the level's knowledge-point and question ids.
    int pointNumber;
    int questionNumber;
};

// Shape of a level by its id and pass mark (the shared ids 21 … 32 have two levels: conversation
// with pass mark 70, grammar with 75).
Shape expectedShape(int n, int accuracy)
{
    if (n <= 2)
        return {4, 15, n == 0 ? 60 : 65, n, n};
    if (n <= 4)
        return {3, 25, 70, n, n};
    if (n <= 8) {
        static const int number[] = {7, 8, 7, 8};
        return {n == 8 ? 4 : 3, 25, 70, number[n - 5], number[n - 5]};
    }
    if (n <= 17)
        return {2, 20, 70, n - 2, n};
    if (n <= 32 && accuracy == 70)
        return {1, 20, 70, n - 2, n};
    static const QHash<int, int> grammarPoints{{21, 3}, {22, 3}, {23, 3}, {24, 3}, {25, 3}, {26, 3}, {27, 3}, {28, 2},
                                               {29, 2}, {30, 3}, {31, 1}, {32, 3}, {33, 2}, {34, 2}, {35, 3}};
    return {grammarPoints.value(n), 8, 75, n, n};
}

TEST(QuestContent, TotalsOfTheCatalogue)
{
    const auto &levels = catalogue().getAllLevels();
    int questions = 0;
    int points = 0;
    QSet<QString> ids;
    for (const auto *level : levels) {
        questions += level->questionCount();
        points += level->knowledgePointCount();
        ids.insert(level->levelId());
    }
    EXPECT_EQ(levels.size(), 48);
    EXPECT_EQ(ids.size(), 36);
    EXPECT_EQ(questions, 795);
    EXPECT_EQ(points, 103);
}

TEST(QuestContent, EveryLevelHasItsShapeAndWellFormedIds)
{
    static const QRegularExpression levelId(QStringLiteral("^level_(\\d+)$"));
    static const QRegularExpression pointId(QStringLiteral("^kp_(\\d+)_(\\d+)$"));
    static const QRegularExpression questionId(QStringLiteral("^q_(\\d+)_(\\d+)$"));
    for (const auto *level : catalogue().getAllLevels()) {
        SCOPED_TRACE(level->levelId().toStdString() + " " + level->levelName().toStdString());
        const auto idMatch = levelId.match(level->levelId());
        ASSERT_TRUE(idMatch.hasMatch());
        const int n = idMatch.captured(1).toInt();
        EXPECT_EQ(level->order(), n);
        const Shape shape = expectedShape(n, level->requiredAccuracy());
        EXPECT_EQ(level->requiredAccuracy(), shape.accuracy);
        EXPECT_EQ(level->isUnlocked(), n <= 3);
        EXPECT_FALSE(level->isCompleted());
        EXPECT_FALSE(level->score());
        EXPECT_FALSE(level->levelName().isEmpty());
        EXPECT_FALSE(level->description().isEmpty());
        EXPECT_EQ(level->color() >> 24, 0xFFu);
        EXPECT_GT(level->iconCode(), 0);
        ASSERT_EQ(level->knowledgePointCount(), shape.points);
        ASSERT_EQ(level->questionCount(), shape.questions);

        for (int i = 0; i < level->knowledgePointCount(); ++i) {
            const KnowledgePointModel &point = level->knowledgePoints().at(i);
            EXPECT_EQ(point.pointId, QStringLiteral("kp_%1_%2").arg(shape.pointNumber).arg(i + 1));
            EXPECT_TRUE(pointId.match(point.pointId).hasMatch());
            EXPECT_EQ(point.type, QStringLiteral("text"));
            EXPECT_TRUE(point.audioUrl.isNull() && point.imageUrl.isNull() && point.videoUrl.isNull());
            EXPECT_FALSE(point.title.isEmpty());
            EXPECT_FALSE(point.content.isEmpty());
            EXPECT_FALSE(point.examples.isEmpty()) << point.pointId.toStdString();
            for (const ExampleModel &example : point.examples) {
                EXPECT_FALSE(example.russian.isEmpty());
                EXPECT_FALSE(example.chinese.isEmpty());
                EXPECT_TRUE(example.audioUrl.isNull());
            }
        }
        for (int i = 0; i < level->questionCount(); ++i) {
            const QuestionModel &question = level->questions().at(i);
            SCOPED_TRACE(question.questionId.toStdString());
            EXPECT_EQ(question.questionId, QStringLiteral("q_%1_%2").arg(shape.questionNumber).arg(i + 1));
            EXPECT_TRUE(questionId.match(question.questionId).hasMatch());
            EXPECT_EQ(question.type, QuestionType::choice);
            EXPECT_FALSE(question.question.isEmpty());
            ASSERT_EQ(question.options.size(), 4);
            EXPECT_EQ(QSet<QString>(question.options.begin(), question.options.end()).size(), 4);
            EXPECT_EQ(question.options.count(question.correctAnswer), 1);
            for (const QString &option : question.options)
                EXPECT_FALSE(option.trimmed().isEmpty());
            EXPECT_TRUE(question.audioUrl.isNull() && question.imageUrl.isNull() && question.hint.isNull()
                        && question.userAnswer.isNull() && !question.isCorrect);
            // The generator's fillers never show with the built-in data.
            for (const char *filler : {"单词", "短语", "表达", "翻译"})
                EXPECT_FALSE(question.options.contains(QString::fromUtf8(filler)));
        }
    }
}

// The generated conversation levels draw their distractors from the level's own answers, which
// therefore must be pairwise different.
TEST(QuestContent, GeneratedLevelsHaveDistinctAnswers)
{
    int generated = 0;
    for (const auto *level : catalogue().getAllLevels()) {
        if (level->order() < 23 || level->order() > 32 || level->requiredAccuracy() != 70)
            continue;
        ++generated;
        QSet<QString> answers;
        for (const auto &question : level->questions())
            answers.insert(question.correctAnswer);
        EXPECT_EQ(answers.size(), level->questionCount()) << level->levelId().toStdString();
    }
    EXPECT_EQ(generated, 10);
}

// Every text a level shows: its name and description, its knowledge points and its questions.
QStringList textsOf(const QuestLevelModel &level)
{
    QStringList texts{level.levelName(), level.description()};
    for (const auto &point : level.knowledgePoints()) {
        texts << point.title << point.content;
        for (const auto &example : point.examples)
            texts << example.russian << example.chinese;
    }
    for (const auto &question : level.questions())
        texts << question.question << question.options << question.correctAnswer;
    return texts;
}

// An option as a learner tells it from another: case, stress marks and spacing aside.
QString asRead(QString option)
{
    option.remove(QChar(0x0301));
    return option.simplified().toCaseFolded();
}

// Two options that read the same would make a question with two right answers or a key that
// cannot be told from a wrong option.
TEST(QuestContent, NoOptionListRepeatsAnOptionAndEveryKeyIsAnOption)
{
    for (const auto *level : catalogue().getAllLevels()) {
        for (const auto &question : level->questions()) {
            SCOPED_TRACE(level->levelId().toStdString() + " " + question.questionId.toStdString());
            QSet<QString> read;
            for (const QString &option : question.options)
                read.insert(asRead(option));
            EXPECT_EQ(read.size(), question.options.size()) << question.options.join(u'|').toStdString();
            EXPECT_TRUE(question.options.contains(question.correctAnswer)) << question.correctAnswer.toStdString();
        }
    }
}

// A word that mixes scripts (a Latin "o" or "ó" inside Cyrillic) looks right on screen but is no
// word to the dictionary, the spelling check or the speech engine.
TEST(QuestContent, NoWordMixesLatinLettersIntoCyrillic)
{
    static const QRegularExpression word(QStringLiteral("[\\p{Latin}\\p{Cyrillic}\\x{0301}]+"));
    static const QRegularExpression cyrillic(QStringLiteral("\\p{Cyrillic}"));
    static const QRegularExpression latin(QStringLiteral("\\p{Latin}"));
    for (const auto *level : catalogue().getAllLevels())
        for (const QString &text : textsOf(*level))
            for (auto it = word.globalMatch(text); it.hasNext();) {
                const QString found = it.next().captured();
                EXPECT_FALSE(found.contains(cyrillic) && found.contains(latin))
                    << level->levelId().toStdString() << ": " << found.toStdString() << " in " << text.toStdString();
            }
}

// Stress is marked with the combining acute (U+0301) right after the stressed vowel; no
// precomposed accented letter stands in for it.
TEST(QuestContent, StressMarksAreCombiningAcutesAfterVowels)
{
    static const QString vowels = QStringLiteral("аеёиоуыэюяАЕЁИОУЫЭЮЯ");
    static const QString precomposed = QStringLiteral("áéíóúýÁÉÍÓÚÝѐѝЀЍ");
    int marks = 0;
    for (const auto *level : catalogue().getAllLevels()) {
        for (const QString &text : textsOf(*level)) {
            for (qsizetype i = 0; i < text.size(); ++i) {
                EXPECT_FALSE(precomposed.contains(text.at(i))) << level->levelId().toStdString() << ": " << text.toStdString();
                if (text.at(i) != QChar(0x0301))
                    continue;
                ++marks;
                EXPECT_TRUE(i > 0 && vowels.contains(text.at(i - 1))) << level->levelId().toStdString() << ": " << text.toStdString();
            }
        }
    }
    EXPECT_GT(marks, 0);
}

// Keys and options corrected after a review of the content, pinned by level and question id (the
// ids 21 … 32 have a conversation level, pass mark 70, and a grammar level, pass mark 75; q_8_*
// stands in level_6 and level_8).
TEST(QuestContent, CorrectedKeysStay)
{
    struct Case
    {
        const char *level;
        int accuracy;
        const char *question;
        const char *asks; // a piece of the question's text
        const char *key;
        const char *notAnOption; // a right answer once offered as wrong, or a wrong one once keyed
    };
    const Case cases[] = {
        {"level_3", 70, "q_3_16", "Ю", "汉语拼音的you", ""},
        {"level_4", 70, "q_4_21", "Ц", "汉语拼音的c（不送气）", "汉语拼音的ts"},
        {"level_4", 70, "q_4_22", "Щ", "拉长的汉语拼音的x", "汉语拼音的ts"},
        {"level_4", 70, "q_4_11", "Ъ", "分隔音节", "不发音符号"},
        {"level_6", 70, "q_8_13", "молоко́\"中第二个", "接近а的音", ""},
        {"level_12", 70, "q_12_9", "\"оно\"", "它", "оно"},
        // он and она stand for things as well as people (книга — она, 它), so 它 is no wrong answer.
        {"level_12", 70, "q_12_5", "\"он\"的中文", "他", "它"},
        {"level_12", 70, "q_12_7", "\"она\"的中文", "她", "它"},
        // A plural of another case is no wrong answer to "…的复数是？".
        {"level_14", 70, "q_14_1", "\"студент\"的复数", "студенты", "студентов"},
        {"level_14", 70, "q_14_12", "\"книга\"的复数", "книги", "книгам"},
        {"level_14", 70, "q_14_17", "\"стол\"的复数", "столы", "столов"},
        // The wrong options of a plural question are wrong forms of the asked noun, never another word
        // (матушка is a diminutive of its own).
        {"level_14", 70, "q_14_16", "\"мать\"的复数", "матери", "матушка"},
        {"level_17", 70, "q_17_6", "词序", "主谓宾", "没有固定词序"},
        // "А у вас?" after "У меня есть …" asks whether the other has one too, so 您有吗？ is a
        // right reading of it, no wrong answer.
        {"level_19", 70, "q_19_3", "\"А у вас?\"", "您呢？", "您有吗？"},
        {"level_22", 70, "q_22_8", "我要付多少", "Сколько с меня?", "Сколько стоит?"},
        {"level_28", 75, "q_28_1", "第一变位法", "-ать, -ять, -еть", "-ти, -чь"},
        // A nominative plural is no wrong answer to "…的主格形式？".
        {"level_21", 75, "q_21_2", "\"книга\"的主格", "книга", "книги"},
        // Stress tells forms apart as well as words: руки́ (genitive singular) and ру́ки (plural) are
        // spelt alike, so "单词变成复数" is no wrong answer to what a different stress may cause.
        {"level_27", 75, "q_27_5", "重音位置不同", "词义完全不同", "单词变成复数"},
        {"level_6", 70, "q_8_3", "重音位置改变", "词义不同", "单词变成复数"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.level) + " " + c.question);
        const QuestionModel *found = nullptr;
        for (const auto *level : catalogue().getAllLevels()) {
            if (level->levelId() != QLatin1String(c.level) || level->requiredAccuracy() != c.accuracy)
                continue;
            for (const auto &question : level->questions())
                if (question.questionId == QLatin1String(c.question))
                    found = &question;
        }
        ASSERT_NE(found, nullptr);
        EXPECT_TRUE(found->question.contains(QString::fromUtf8(c.asks))) << found->question.toStdString();
        EXPECT_EQ(found->correctAnswer.toStdString(), c.key);
        EXPECT_FALSE(*c.notAnOption && found->options.contains(QString::fromUtf8(c.notAnOption))) << c.notAnOption;
    }
}

// 们 marks plurals of people only; the plural lesson glosses things as "（复数）".
TEST(QuestContent, PluralGlossesOfThingsDoNotTakeMen)
{
    bool seen = false;
    for (const auto *level : catalogue().getAllLevels()) {
        if (level->levelId() != QLatin1String("level_14"))
            continue;
        seen = true;
        for (const QString &text : textsOf(*level))
            for (const char *wrong : {"桌子们", "书们", "学校们"})
                EXPECT_FALSE(text.contains(QString::fromUtf8(wrong))) << text.toStdString();
    }
    EXPECT_TRUE(seen);
}

// A letter taught with its sound in brackets ("Э [ɛ]") is written with the same sound on every
// level of the map: a learner going from the intro levels to the alphabet levels meets one letter,
// one transcription.
TEST(QuestContent, ALetterIsTranscribedAlikeOnEveryLevel)
{
    static const QRegularExpression taught(QStringLiteral("(?<!\\p{Cyrillic})(\\p{Lu}) \\[([^\\]]+)\\]"));
    QHash<QString, QString> soundOf;
    QHash<QString, QString> firstOn;
    for (const auto *level : catalogue().getAllLevels()) {
        for (const QString &text : textsOf(*level)) {
            for (auto it = taught.globalMatch(text); it.hasNext();) {
                const auto match = it.next();
                const QString letter = match.captured(1);
                const QString sound = match.captured(2);
                if (!soundOf.contains(letter)) {
                    soundOf.insert(letter, sound);
                    firstOn.insert(letter, level->levelId());
                    continue;
                }
                EXPECT_EQ(sound.toStdString(), soundOf.value(letter).toStdString())
                    << letter.toStdString() << " on " << level->levelId().toStdString() << ", first on "
                    << firstOn.value(letter).toStdString() << ": " << text.toStdString();
            }
        }
    }
    EXPECT_TRUE(soundOf.contains(QStringLiteral("Э")));
}

TEST(QuestContent, RussianIsSpeltRight)
{
    QStringList texts;
    for (const auto *level : catalogue().getAllLevels()) {
        for (const auto &point : level->knowledgePoints()) {
            texts << point.title << point.content;
            for (const auto &example : point.examples)
                texts << example.russian << example.chinese;
        }
        for (const auto &question : level->questions())
            texts << question.question << question.options;
    }
    QString text = texts.join(u'\n');
    text.remove(QChar(0x0301));
    // Sound notations such as [ja] or [жы] are no words.
    text.remove(QRegularExpression(QStringLiteral("\\[[^\\]]*\\]")));
    QSet<QString> words;
    // Words of two letters or more; an ending written after a hyphen ("-ый") is no word.
    static const QRegularExpression word(QStringLiteral("(?<![-а-яё])[а-яё]{2,}"),
                                         QRegularExpression::CaseInsensitiveOption);
    for (auto it = word.globalMatch(text); it.hasNext();)
        words.insert(it.next().captured());
    // Syllables the pronunciation lessons show on their own, the abbreviation for text messages, a
    // word newer than the dictionary, and the made-up wrong comparative and plural (мать → мати, as
    // дверь → двери) two questions offer.
    const QSet<QString> known{QStringLiteral("Банкомат"), QStringLiteral("хорошейший"), QStringLiteral("мати"),
                              QStringLiteral("ма"), QStringLiteral("мя"), QStringLiteral("та"), QStringLiteral("тя"),
                              QStringLiteral("ЖИ"), QStringLiteral("ШИ"), QStringLiteral("жи"), QStringLiteral("ши"),
                              QStringLiteral("ча"), QStringLiteral("щу"), QStringLiteral("СМС")};
    const zt::SpellingCheck check = zt::checkRussianSpelling(words, known);
    if (!check.unavailable.isEmpty())
        GTEST_SKIP() << check.unavailable.toStdString();
    EXPECT_TRUE(check.unknown.isEmpty()) << check.unknown.join(u' ').toStdString();
}

} // namespace

TEST(QuestPalette, TheFileHoldsEveryNameTheLevelTablesAskForAndNoOther)
{
    // The level tables' names, and those the lesson and map pages read themselves.
    const QStringList pages{"flatStar", "overlayLabelBox", "overlayLabelText", "flatRight", "flatAccent"};
    EXPECT_TRUE(zt::paletteHoldsExactly(QStringLiteral(":/quest/palette.json"), questLevelColorNames() + pages));
}
