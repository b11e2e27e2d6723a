/*
 * Checks the letter table as data, without a controller or sound: rules that hold for each row, a
 * few rows word for word, the splitting of examples, the parser's errors, and the spelling and
 * script of the Russian. RussianLetters::all() supplies the rows, and exampleWord cuts the Russian
 * out of an example wherever only the word counts. Tests that depend on the table being complete
 * assert its size of 33 first, so a short table stops them before they read a row by position or
 * pass on missing data.
 */
#include <gtest/gtest.h>

#include "global/services/bundled_data.h"
#include "modules/alphabet/russian_letter.h"
#include "russian_spelling.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

// The letter table against the alphabet it is written to: order, vowels, recordings by the
// file-stem rule, the example form, and the Russian of the examples.
namespace {

const QString kAlphabet = QStringLiteral("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");
const QString kVowels = QStringLiteral("АЕЁИОУЫЭЮЯ");

TEST(AlphabetTable, ThirtyThreeLettersInOrderWithTenVowels)
{
    const QList<RussianLetter> &letters = RussianLetters::all();
    ASSERT_EQ(letters.size(), 33);
    // The letters are gathered into one string, so a single comparison finds a missing, repeated
    // or misplaced one.
    QString order;
    QString vowels;
    for (const RussianLetter &letter : letters) {
        SCOPED_TRACE(letter.letter.toStdString());
        order += letter.letter;
        if (letter.isVowel)
            vowels += letter.letter;
        EXPECT_EQ(letter.upperCase, letter.letter);
        EXPECT_EQ(letter.lowerCase, letter.upperCase.toLower());
        EXPECT_TRUE(letter.transcription.startsWith(u'[') && letter.transcription.endsWith(u']'));
        EXPECT_FALSE(letter.pronunciationHint.isEmpty());
        EXPECT_FALSE(letter.examples.isEmpty());
    }
    EXPECT_EQ(order, kAlphabet);
    EXPECT_EQ(vowels, kVowels);
}

TEST(AlphabetTable, RecordingsFollowTheFileStems)
{
    const QList<RussianLetter> &letters = RussianLetters::all();
    ASSERT_EQ(letters.size(), 33);
    int human = 0;
    for (const RussianLetter &letter : letters) {
        SCOPED_TRACE(letter.letter.toStdString());
        // Ё and Й have stems in Latin letters; the others use the letter itself. So А gives
        // audio/zimump3/А.mp3 and Ё gives audio/zimump3/E_diaeresis.mp3.
        const QString stem = letter.letter == u"Ё" ? QStringLiteral("E_diaeresis")
                             : letter.letter == u"Й" ? QStringLiteral("J_short")
                                                     : letter.letter;
        EXPECT_EQ(letter.machineAudioPath, QStringLiteral("audio/zimump3/") + stem + QStringLiteral(".mp3"));
        // The hard and soft signs have a machine recording but no human one, and their human path
        // must be empty, not a path to a file that is absent.
        const bool sign = letter.letter == u"Ъ" || letter.letter == u"Ь";
        EXPECT_EQ(letter.humanAudioPath, sign ? QString() : QStringLiteral("audio/fayingtwo/") + stem + QStringLiteral(".m4a"));
        human += letter.humanAudioPath.isEmpty() ? 0 : 1;
    }
    // 33 letters less the two signs.
    EXPECT_EQ(human, 31);
}

// A few rows as transcribed, hint quotes included.
TEST(AlphabetTable, RowsAsTranscribed)
{
    const QList<RussianLetter> &letters = RussianLetters::all();
    ASSERT_EQ(letters.size(), 33);
    EXPECT_EQ(letters.at(0).pronunciationHint, QStringLiteral("发音类似中文的\"啊\"，嘴巴张大，舌头平放"));
    EXPECT_EQ(letters.at(0).examples,
              QStringList({"мама (妈妈)", "папа (爸爸)", "самолёт (飞机)", "салат (沙拉)", "сахар (糖)", "сапоги (靴子)"}));
    // Positions count from zero: 26 is Щ, 27 is Ъ and 32 is Я.
    EXPECT_EQ(letters.at(26).transcription, QStringLiteral("[ɕː]"));
    EXPECT_EQ(letters.at(27).transcription, QStringLiteral("[不发音]"));
    EXPECT_TRUE(letters.at(27).pronunciationHint.startsWith(QStringLiteral("硬音符，本身不发音")));
    EXPECT_EQ(letters.at(32).examples, QStringList({"я (我)", "яблоко (苹果)"}));
    int examples = 0;
    for (const RussianLetter &letter : letters)
        examples += int(letter.examples.size());
    // Eleven letters with six examples and 22 with two make 66 + 44 = 110.
    EXPECT_EQ(examples, 11 * 6 + 22 * 2);
}

// Every example is a Russian word, a blank and the Chinese translation in parentheses.
TEST(AlphabetTable, ExamplesAreRussianWordsWithChineseTranslations)
{
    // Ё and ё lie outside the А-Я and а-я ranges and are named apart. The word takes letters only,
    // so a phrase, a hyphen or a stress mark fails, as does a second pair of parentheses.
    static const QRegularExpression form(QStringLiteral("^[А-Яа-яЁё]+ \\([\\x{4E00}-\\x{9FFF}]+\\)$"));
    for (const RussianLetter &letter : RussianLetters::all())
        for (const QString &example : letter.examples) {
            EXPECT_TRUE(form.match(example).hasMatch()) << example.toStdString();
            // The letter may stand anywhere in the word, since Ъ, Ы and Ь do not begin ordinary
            // Russian words. Case is ignored so that a capital counts too.
            EXPECT_TRUE(RussianLetters::exampleWord(example).contains(letter.lowerCase, Qt::CaseInsensitive))
                << letter.letter.toStdString() << ": " << example.toStdString();
        }
}

TEST(AlphabetTable, ExampleSplitsAtTheFirstParenthesis)
{
    struct Case
    {
        QString text;
        QString word;
        QString translation;
    };
    // The blank before the parenthesis belongs to neither half, and only the outermost closing
    // parenthesis is dropped: "чай (茶 (红茶))" gives "чай" and "茶 (红茶)". Without a parenthesis the
    // whole text is the word and the translation is empty.
    const Case cases[] = {
        {"мама (妈妈)", "мама", "妈妈"},
        {"мама", "мама", ""},
        {"чай (茶 (红茶))", "чай", "茶 (红茶)"},
        {"ёж ()", "ёж", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(RussianLetters::exampleWord(c.text), c.word) << c.text.toStdString();
        EXPECT_EQ(RussianLetters::exampleTranslation(c.text), c.translation) << c.text.toStdString();
    }
}

TEST(AlphabetTable, ABrokenTableNamesTheEntry)
{
    // The first table has a letter without its other fields, the second has no "letters" list at
    // all.
    EXPECT_THROW(RussianLetters::parse(R"({"letters": [{"letter": "А"}]})", QStringLiteral("table")), BundledDataError);
    EXPECT_THROW(RussianLetters::parse(R"({"rows": []})", QStringLiteral("table")), BundledDataError);
    // A plain try block instead of EXPECT_THROW, because the message is read as well.
    try {
        // Everything here is well formed but the example, so the error can only come from the
        // number 1 in that list.
        RussianLetters::parse(R"({"letters": [{"letter": "А", "lowerCase": "а", "transcription": "[a]",
            "pronunciationHint": "x", "fileStem": "А", "examples": [1]}]})",
                              QStringLiteral("table"));
        FAIL() << "a number as an example was taken";
    } catch (const BundledDataError &error) {
        // The message joins the source name given to parse with the entry's place, counted from
        // one.
        EXPECT_NE(std::string(error.what()).find("table letter 1"), std::string::npos) << error.what();
    }
}

// The example words are known to the Russian dictionary.
TEST(AlphabetTable, RussianIsSpeltRight)
{
    // A set, so a word that serves several letters is looked up once and the size can fall below
    // the 110 examples.
    QSet<QString> words;
    for (const RussianLetter &letter : RussianLetters::all())
        for (const QString &example : letter.examples)
            words.insert(RussianLetters::exampleWord(example));
    // Guards against an empty pass: with few or no words the spelling check would find nothing to
    // object to.
    ASSERT_GT(words.size(), 90);
    // A common loan word the dictionary lacks.
    const QSet<QString> known{QStringLiteral("гамбургер")};
    const zt::SpellingCheck check = zt::checkRussianSpelling(words, known);
    // Without a usable dictionary the test is reported as skipped with the reason, not as passed.
    if (!check.unavailable.isEmpty())
        GTEST_SKIP() << check.unavailable.toStdString();
    EXPECT_TRUE(check.unknown.isEmpty()) << check.unknown.join(u' ').toStdString();
}

// Hints that once described another letter's sound: each now names its own.
TEST(AlphabetTable, HintsDescribeTheirOwnLetter)
{
    QHash<QString, RussianLetter> byLetter;
    for (const RussianLetter &letter : RussianLetters::all())
        byLetter.insert(letter.letter, letter);
    // Inserting a letter twice would replace the first, so 33 entries also mean no duplicates. A
    // letter missing from the hash would yield a default one with empty texts, and its saysNot
    // check would pass unnoticed.
    ASSERT_EQ(byLetter.size(), 33);
    struct Case
    {
        const char *letter;
        const char *says;
        const char *saysNot;
    };
    const Case cases[] = {
        {"Щ", "舌尖不卷起", "舌尖卷起，"},
        {"Е", "\"э\"", "\"啊\""},
        {"Ы", "舌头后缩", "类似中文的\"衣\""},
        {"Ъ", "[j]", "[ʔ]"},
    };
    // The hard sign has no sound of its own: its transcription says so, as its hint does.
    EXPECT_TRUE(byLetter.value(u"Ъ"_qs).pronunciationHint.contains(QStringLiteral("本身不发音")));
    EXPECT_EQ(byLetter.value(u"Ъ"_qs).transcription, QStringLiteral("[不发音]"));
    for (const Case &c : cases) {
        const RussianLetter letter = byLetter.value(QString::fromUtf8(c.letter));
        // The phrase may stand in either text. For Ъ the transcription is "[不发音]", so the "[j]" it
        // must say has to come from the hint, while "[ʔ]" is barred from both.
        const QString text = letter.pronunciationHint + letter.transcription;
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.says))) << c.letter;
        EXPECT_FALSE(text.contains(QString::fromUtf8(c.saysNot))) << c.letter;
    }
    // Е and Я must not share one hint.
    EXPECT_NE(byLetter.value(u"Е"_qs).pronunciationHint, byLetter.value(u"Я"_qs).pronunciationHint);
}

// No example or hint mixes Latin letters into Cyrillic words; stress marks are the combining acute
// on a vowel.
TEST(AlphabetTable, RussianTypographyIsClean)
{
    QStringList texts;
    // upperCase is left out because the first test holds it equal to letter; the transcriptions
    // are left out too, being phonetic signs and not Russian words.
    for (const RussianLetter &letter : RussianLetters::all())
        texts << letter.letter << letter.lowerCase << letter.pronunciationHint << letter.examples;
    // The line break keeps neighbouring texts apart, so the end of one and the start of the next
    // are not read as one word.
    const QString text = texts.join(u'\n');
    EXPECT_EQ(zt::mixedScriptWords(text), QStringList());
    EXPECT_EQ(zt::misplacedStressMarks(text), QStringList());
}

} // namespace
