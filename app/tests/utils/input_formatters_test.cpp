#include <gtest/gtest.h>

#include "utils/dictionary_input_formatter.h"
#include "utils/morphology_input_formatter.h"
#include "utils/wordbook_input_formatter.h"

namespace {

TextEditingValue typed(const QString &text, int cursor = -1)
{
    const int at = cursor < 0 ? int(text.size()) : cursor;
    return TextEditingValue{text, at, at, -1, -1};
}

using Format = TextEditingValue (*)(const TextEditingValue &, const TextEditingValue &);

TEST(InputFormattersTest, FilterTable)
{
    struct Case
    {
        const char *formatter;
        Format format;
        QString input;
        QString expected;
    };
    const Format dictionary = DictionaryInputFormatter::formatEditUpdate;
    const Format morphology = MorphologyInputFormatter::formatEditUpdate;
    const Format wordbook = WordbookInputFormatter::formatEditUpdate;
    const QList<Case> cases{
        {"dictionary", dictionary, "книга书", "книга"},
        {"dictionary", dictionary, "书книга", "书"},
        {"dictionary", dictionary, "pin yin", "pin yin"},
        {"dictionary", dictionary, "pin  yin", "pin yin"},
        {"dictionary", dictionary, "привет,, мир", "привет, мир"},
        {"dictionary", dictionary, "-а", "а"},
        {"dictionary", dictionary, "а-б", "а-б"},
        {"dictionary", dictionary, "Привет!?", "Привет!"},
        {"dictionary", dictionary, "привет ,", "привет ,"},
        {"dictionary", dictionary, "ї书", "ї书"},        // Ukrainian letter is Cyrillic but not Russian
        {"dictionary", dictionary, "a😀b", "ab"},        // surrogates are dropped
        // A dropped unit leaves the mark flag as the last kept unit set it.
        {"dictionary", dictionary, "привет,书,", "привет,"},
        {"dictionary", dictionary, "书,к!", "书,"},
        {"dictionary", dictionary, "-,", ","},
        {"morphology", morphology, "кни-га 1!", "кни-га"},
        {"wordbook", wordbook, "cat кот 猫", "cat кот 猫"},
        {"wordbook", wordbook, "кот--кошка", "кот-кошка"},
        {"wordbook", wordbook, "!кот", "кот"},
        {"wordbook", wordbook, "- кот", " кот"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.formatter) + ": " + c.input.toStdString());
        EXPECT_EQ(c.format(TextEditingValue{}, typed(c.input)).text, c.expected);
    }
}

TEST(InputFormattersTest, CursorAndComposition)
{
    // Cursor after the digit: counts the accepted units before it.
    const auto morph = MorphologyInputFormatter::formatEditUpdate({}, typed("аб1в", 3));
    EXPECT_EQ(morph.text, "абв");
    EXPECT_EQ(morph.selectionBase, 2);
    EXPECT_EQ(morph.selectionExtent, 2);

    // A paste with the cursor at its end: the end of the filtered text.
    const auto pasted = WordbookInputFormatter::formatEditUpdate({}, typed("кот!!! и 123 кошка"));
    EXPECT_EQ(pasted.text, "кот и кошка");
    EXPECT_EQ(pasted.selectionBase, pasted.text.size());

    // An accepted unit that the contextual rules dropped still counts, clamped to the length.
    const auto locked = DictionaryInputFormatter::formatEditUpdate({}, typed("书книга", 6));
    EXPECT_EQ(locked.text, "书");
    EXPECT_EQ(locked.selectionBase, 1);

    // While composing (a composing range with both ends set, collapsed or not in order
    // included), the dictionary field is left alone; without a range it is filtered.
    const QList<std::pair<std::pair<int, int>, bool>> ranges{
        {{0, 2}, true}, {{2, 2}, true}, {{3, 1}, true}, {{-1, -1}, false}, {{-1, 2}, false}};
    for (const auto &[range, left] : ranges) {
        SCOPED_TRACE(testing::Message() << range.first << "," << range.second);
        const TextEditingValue value{"ni好1", 4, 4, range.first, range.second};
        EXPECT_EQ(DictionaryInputFormatter::formatEditUpdate({}, value).text, left ? "ni好1" : "ni好");
    }
    TextEditingValue composing{"ni好1", 4, 4, 0, 2};
    EXPECT_EQ(DictionaryInputFormatter::formatEditUpdate({}, composing), composing);
    // The others still filter.
    const auto word = WordbookInputFormatter::formatEditUpdate({}, composing);
    EXPECT_EQ(word.text, "ni好");
    EXPECT_FALSE(word.composing());

    // An unchanged result keeps the value as given, selection included.
    TextEditingValue selection{"кот", 0, 3, -1, -1};
    EXPECT_EQ(WordbookInputFormatter::formatEditUpdate({}, selection), selection);
}

TEST(WordbookInputValidatorTest, Classifies)
{
    const QList<std::pair<QString, QString>> types{
        {"кот猫", "mixed"}, {"猫", "chinese"}, {"кот", "russian"}, {"cat", "invalid"}, {"ї", "invalid"}};
    for (const auto &[text, type] : types)
        EXPECT_EQ(WordbookInputValidator::getInputType(text), type) << text.toStdString();
    EXPECT_FALSE(WordbookInputValidator::isValidInput("   "));
    EXPECT_TRUE(WordbookInputValidator::isValidInput(" кот "));
    EXPECT_TRUE(WordbookInputValidator::containsEnglish("кот cat"));
    EXPECT_FALSE(WordbookInputValidator::containsEnglish("кот"));
}

} // namespace
