// The text reader's text rules without a page: the segments of mixed and split input, the
// character count in grapheme clusters and the cut at a grapheme boundary.
#include "modules/text_reader/tts_text_reader_controller.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Segment = TtsTextReaderController::_Segment;

// Failure text for the segment comparison: each segment becomes lang:text, joined by bars in list
// order. An empty list gives an empty string.
std::string describe(const QList<Segment> &segments)
{
    QStringList out;
    for (const Segment &s : segments)
        out << s.lang + u':' + s.text;
    return out.join(QStringLiteral(" | ")).toStdString();
}

TEST(TextReaderSegments, CutsByLanguageMarksAndLength)
{
    const QString ru = QStringLiteral("ru");
    const QString zh = QStringLiteral("zh");
    // 600 units without a mark run past the slice length twice: 280 + 280 leaves 40, which is what
    // mid(560) takes in the expected list.
    const QString longRun = QString(600, u'a');
    struct Case
    {
        const char *name;
        QString text;
        // nullopt is the mixed box, a value the box's own language. The two "Hello 42" rows differ
        // only here: the same text falls to ru without a preference and to zh with one.
        std::optional<QString> preferred;
        QList<Segment> expected;
    };
    // A mark stays at the end of the segment it closes and the blanks after it are dropped, so
    // "Привет! Как дела?" gives "Привет!" and "Как дела?" without a leading space. Text made of
    // blanks alone gives an empty list, not one empty segment.
    const QList<Case> cases{
        {"three sentences in two languages", QStringLiteral("你好。Привет! Как дела?"), std::nullopt,
         {{QStringLiteral("你好。"), zh}, {QStringLiteral("Привет!"), ru}, {QStringLiteral("Как дела?"), ru}}},
        {"digits join the Chinese run after them", QStringLiteral("2024年"), std::nullopt, {{QStringLiteral("2024年"), zh}}},
        {"the blank between runs stays with the first", QStringLiteral("Москва 是首都"), std::nullopt,
         {{QStringLiteral("Москва"), ru}, {QStringLiteral("是首都"), zh}}},
        {"no language, mixed box: Russian", QStringLiteral("Hello 42"), std::nullopt, {{QStringLiteral("Hello 42"), ru}}},
        {"no language, Chinese box: Chinese", QStringLiteral("Hello 42"), zh, {{QStringLiteral("Hello 42"), zh}}},
        {"600 units without a mark", longRun, std::nullopt,
         {{longRun.mid(0, 280), ru}, {longRun.mid(280, 280), ru}, {longRun.mid(560), ru}}},
        {"a decimal point cuts", QStringLiteral("Пи 3.14"), std::nullopt, {{QStringLiteral("Пи 3."), ru}, {QStringLiteral("14"), ru}}},
        {"every point of an ellipsis cuts", QStringLiteral("Да..."), std::nullopt,
         {{QStringLiteral("Да."), ru}, {QStringLiteral("."), ru}, {QStringLiteral("."), ru}}},
        {"commas and the full-width colon do not cut", QStringLiteral("一，二：三"), std::nullopt, {{QStringLiteral("一，二：三"), zh}}},
        // U+3000 after a mark goes with the cut; inside a sentence it stays.
        {"a full-width space", QStringLiteral("你好。\u3000再见\u3000朋友！"), std::nullopt,
         {{QStringLiteral("你好。"), zh}, {QStringLiteral("再见\u3000朋友！"), zh}}},
        {"line feeds cut, tabs and no-break spaces become one space",
         QStringLiteral("Один\t\t\u00A0два\r\n\r\nтри"), std::nullopt,
         {{QStringLiteral("Один два"), ru}, {QStringLiteral("три"), ru}}},
        {"only blanks", QStringLiteral(" \t\u00A0\n "), std::nullopt, {}},
    };
    for (const Case &c : cases) {
        // Names the row in a failure message. The check below is an EXPECT, so one failing row
        // does not hide the rows after it.
        SCOPED_TRACE(c.name);
        const QList<Segment> got = TtsTextReaderController::_buildSegments(c.text, c.preferred);
        EXPECT_EQ(got, c.expected) << describe(got);
    }
}

TEST(TextReaderSegments, ASliceNeverSplitsACharacterBeyondSixteenBits)
{
    // 279 letters, then an emoji (two units) across the 280th unit.
    const QString emoji = QStringLiteral("😀");
    // The letters fill indexes 0 to 278, so the emoji's two surrogates lie at 279 and 280, and a
    // plain cut after 280 units would part them. The cut has to step back by one: 279 units in the
    // first slice, 2 + 10 = 12 in the second.
    const QString text = QString(279, u'a') + emoji + QString(10, u'b');
    const QList<Segment> got = TtsTextReaderController::_chunkByLengthAndPunct(text, QStringLiteral("ru"));
    // ASSERT, because the lines below index both slices and must not run on a shorter list.
    ASSERT_EQ(got.size(), 2);
    EXPECT_EQ(got[0].text, QString(279, u'a'));
    EXPECT_EQ(got[1].text, emoji + QString(10, u'b'));
}

TEST(TextReaderCount, CountsAndCutsWholeGraphemes)
{
    const QString stressed = QStringLiteral("а\u0301"); // а with a combining stress mark
    const QString emoji = QStringLiteral("👍🏽");         // a thumb with a skin tone: four units
    struct Case
    {
        const char *name;
        QString text;
        // The count a reader sees, not QString units: the stressed word row is four letters, a
        // blank and five letters, 10 in all, since the combining accent adds nothing.
        int graphemes;
    };
    const Case cases[] = {
        {"empty", QString(), 0},
        {"a stressed letter", stressed, 1},
        {"an emoji with its modifier", emoji, 1},
        {"ё and a stressed word", QStringLiteral("ёлка за\u0301мок"), 10},
        {"Chinese", QStringLiteral("你好"), 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TtsTextReaderController::graphemeCount(c.text), c.graphemes);
    }
    // Units: a is 0, b is 1, the stressed letter 2 and 3, the emoji 4 to 7, c is 8. That is five
    // graphemes in nine units, so a prefix of three graphemes ends after unit 3 (length 4) and one
    // of four ends after unit 7 (length 8).
    const QString text = QStringLiteral("ab") + stressed + emoji + QStringLiteral("c");
    EXPECT_EQ(TtsTextReaderController::graphemePrefixLength(text, 3), 4) << "the accent stays with its letter";
    EXPECT_EQ(TtsTextReaderController::graphemePrefixLength(text, 4), 8) << "the emoji stays whole";
    // A limit beyond the text gives the whole length, here 9, so callers need not compare it with
    // the count first.
    EXPECT_EQ(TtsTextReaderController::graphemePrefixLength(text, 99), text.size());
    EXPECT_EQ(TtsTextReaderController::graphemePrefixLength(text, 0), 0);
}

} // namespace
