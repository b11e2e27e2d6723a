// The rules of a reader page's text: the script tests, the selection's plain text, the menu per
// kind of selection, the marks of notes and read-aloud on a page, the note tap, the notes' ages,
// the read-aloud's wait, the translation's look-up word, and the marks on a real text document.
#include "modules/epub_reader/reader/epub_page_text.h"
#include "modules/epub_reader/reader/epub_reader_view_controller.h"
#include "modules/epub_reader/widgets/epub_notes_bottom_sheet.h"
#include "modules/epub_reader/widgets/epub_page_highlighter.h"
#include "modules/epub_reader/widgets/epub_reader_language_sheets.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace EpubPageText;
using namespace std::chrono_literals;

namespace {

// `start` counts from the beginning of the chapter, not of the page. The default colour is none,
// which stands for a note stored without one, and the id matters only where several notes compete.
EpubNoteModel note(int start, int length, std::optional<quint32> colour = std::nullopt, QString id = QStringLiteral("n"))
{
    EpubNoteModel n;
    n.id = id;
    n.startPosition = start;
    n.length = length;
    n.colorValue = colour;
    return n;
}

// The page text rebuilt from its runs: each run's part, in order.
QString rebuilt(const QString &text, const QList<EpubTextSpan> &runs)
{
    // Each run's end is exclusive. A stretch left out makes the result shorter than the page, and
    // one covered twice makes it longer.
    QString out;
    for (const EpubTextSpan &run : runs)
        out += text.mid(run.start, run.end - run.start);
    return out;
}

} // namespace

TEST(EpubPageTextTest, ScriptTests)
{
    // An empty `word` means that the text is not one Russian word on its own, even if it contains
    // Russian letters.
    struct Case
    {
        QString text;
        bool russian;
        std::optional<QString> word;
        QString language;     // _detectLanguage
        QString translateFrom; // _detectLanguageCode
    };
    // The two language columns differ only for "我爱 Москва": one function goes by the ideographs
    // and gives "zh", the other by the Russian letters and gives "ru". Where neither script is
    // present, as in "word", "123" or blanks, both fall back to "ru".
    const QList<Case> cases{
        {QStringLiteral(" слово "), true, QStringLiteral("слово"), "ru", "ru"},
        {QStringLiteral("Ёлка"), true, QStringLiteral("Ёлка"), "ru", "ru"},
        {QStringLiteral("слово,"), true, std::nullopt, "ru", "ru"},
        {QStringLiteral("два слова"), true, std::nullopt, "ru", "ru"},
        {QStringLiteral("из-за"), true, std::nullopt, "ru", "ru"},
        {QStringLiteral("word"), false, std::nullopt, "ru", "ru"},
        {QStringLiteral("word слово"), true, std::nullopt, "ru", "ru"},
        {QStringLiteral("   \t"), false, std::nullopt, "ru", "ru"},
        {QStringLiteral("\u3000\u3000"), false, std::nullopt, "ru", "ru"},
        {QStringLiteral("你好"), false, std::nullopt, "zh", "zh"},
        {QStringLiteral("我爱 Москва"), true, std::nullopt, "zh", "ru"},
        // The ideograph range's two ends, and one character on either side of it.
        {QStringLiteral("\u4E00"), false, std::nullopt, "zh", "zh"},
        {QStringLiteral("\u9FFF"), false, std::nullopt, "zh", "zh"},
        {QStringLiteral("\u4DFF"), false, std::nullopt, "ru", "ru"},
        {QStringLiteral("\uA000"), false, std::nullopt, "ru", "ru"},
        // Cyrillic letters outside the Russian alphabet are not Russian letters.
        {QStringLiteral("ї"), false, std::nullopt, "ru", "ru"},
        {QStringLiteral("123"), false, std::nullopt, "ru", "ru"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(_isRussianText(c.text), c.russian);
        // Blanks around the word are dropped, but a comma, a hyphen or a space within the
        // selection means there is no single word. A lone "ї" yields none either.
        EXPECT_EQ(_extractSingleRussianWord(c.text), c.word);
        EXPECT_EQ(_detectLanguage(c.text), c.language);
        EXPECT_EQ(_detectLanguageCode(c.text), c.translateFrom);
    }
}

TEST(EpubPageTextTest, SelectionsAsPlainText)
{
    // Offsets in this page: the indent takes 0 and 1, "Привет," runs from 2 to 9, the paragraph
    // break and second indent fill 15 to 18, and "мир" runs from 19 to 22. The double space and
    // the tab further on are there to be folded.
    const QString page = QStringLiteral("\u3000\u3000Привет, друг.\n\n\u3000\u3000мир  и\tдом");
    const int hello = int(page.indexOf(u"Привет"));
    const int world = int(page.indexOf(u"мир"));
    // An indent, the word with its comma, the paragraph break, and the next word.
    EXPECT_EQ(selectedPlainText(page, 0, hello + 7), QStringLiteral("Привет,"));
    // The end is exclusive, so world + 3 takes in the whole of "мир". The two line feeds and two
    // ideographic spaces between the paragraphs shrink to one plain space.
    EXPECT_EQ(selectedPlainText(page, hello, world + 3), QStringLiteral("Привет, друг. мир"));
    EXPECT_EQ(selectedPlainText(page, world, int(page.size())), QStringLiteral("мир и дом"));
    // Reversed ends give the same text; ends past the page are clamped.
    EXPECT_EQ(selectedPlainText(page, world + 3, hello), QStringLiteral("Привет, друг. мир"));
    // The page has 29 characters, so the ends -5 and 2000 become 0 and 29, which selects
    // everything.
    EXPECT_EQ(selectedPlainText(page, -5, 2000), QStringLiteral("Привет, друг. мир и дом"));
    // Only an indent: nothing.
    EXPECT_EQ(selectedPlainText(page, 0, 2), QString());
    // Equal ends select nothing, even in the middle of a word.
    EXPECT_EQ(selectedPlainText(page, 4, 4), QString());
    // An image between two paragraphs is not text.
    const QString figure = QStringLiteral("\u3000\u3000до\n\n\uFFFC\n\n\u3000\u3000после");
    // Once the image character is gone, the breaks on both sides of it and the indent must fold
    // together, leaving one space and not two.
    EXPECT_EQ(selectedPlainText(figure, 0, int(figure.size())), QStringLiteral("до после"));
}

TEST(EpubPageTextTest, MenuEntriesPerSelection)
{
    struct Case
    {
        QString selection;
        QStringList keys;
    };
    // The three menus also fix the order of the entries. A single word can be looked up, other
    // Russian text gets a grammar check in that place, and text without Russian letters has
    // neither of these nor follow-reading.
    const QStringList word{"copy", "lookup", "translate", "speak", "followReading", "note"};
    const QStringList sentence{"copy", "textCheck", "translate", "speak", "followReading", "note"};
    const QStringList other{"copy", "translate", "speak", "note"};
    // One comma is enough to turn "слово" from a word into a sentence, and a single Russian word
    // among ideographs is enough to make the selection Russian.
    for (const Case &c : QList<Case>{{QStringLiteral("слово"), word},
                                     {QStringLiteral("Мама мыла раму."), sentence},
                                     {QStringLiteral("слово,"), sentence},
                                     {QStringLiteral("我爱你"), other},
                                     {QStringLiteral("hello world"), other},
                                     {QStringLiteral("我爱 Москву"), sentence}}) {
        SCOPED_TRACE(c.selection.toStdString());
        EXPECT_EQ(menuEntries(c.selection, false), c.keys);
    }
    // The same selection goes through the controller here, which joins the keys with their labels.
    // The labels must come in the order of the keys.
    QStringList labels;
    for (const QVariant &entry : EpubReaderViewController::selectionMenu(QStringLiteral("Мама мыла раму."), false))
        labels << entry.toMap().value(QStringLiteral("label")).toString();
    EXPECT_EQ(labels, QStringList({"复制", "语法分析", "翻译", "朗读", "跟读", "笔记"}));
    // With the flag set, the entry for reading aloud keeps its key and offers to stop instead.
    EXPECT_EQ(menuLabel(QStringLiteral("speak"), true), QStringLiteral("停止朗读"));
}

TEST(EpubPageTextTest, NotesAndReadAloudOnAPage)
{
    // A page of 40 units starting at chapter offset 100.
    const int start = 100;
    const int length = 40;
    const QString text(length, u'ж');

    // No mark: one plain run over the whole page.
    EXPECT_EQ(spans(length, highlightRanges(length, start, {}, std::nullopt)),
              QList<EpubTextSpan>({EpubTextSpan{0, 40, std::nullopt, QColor()}}));

    // `marked` is counted from the start of the page. A note at 90 with length 20 covers 90 to 110
    // in the chapter, thus -10 to 10 on a page that starts at 100, and is cut to 0 to 10.
    struct Case
    {
        const char *what;
        EpubNoteModel note;
        std::optional<std::pair<int, int>> marked;
    };
    // The near-maximal start and length add up to more than a 32-bit int can hold, so the end must
    // not wrap round into the page. The note at -1000 with length 1120 ends at 120, which is 20 on
    // the page.
    for (const Case &c : QList<Case>{
             {"begins on the previous page", note(90, 20), std::pair(0, 10)},
             {"runs on to the next page", note(130, 30), std::pair(30, 40)},
             {"covers the page", note(50, 500), std::pair(0, 40)},
             {"ends where the page begins", note(90, 10), std::nullopt},
             {"begins where the page ends", note(140, 5), std::nullopt},
             // Stored notes are outside input: nonsense ranges mark nothing and break nothing.
             {"negative length", note(110, -5), std::nullopt},
             {"empty", note(110, 0), std::nullopt},
             {"past every offset", note(2147483000, 2147483000), std::nullopt},
             {"begins before the chapter", note(-1000, 1120), std::pair(0, 20)},
         }) {
        SCOPED_TRACE(c.what);
        const QList<EpubHighlightRange> ranges = highlightRanges(length, start, {c.note}, std::nullopt);
        // Asserted, not merely expected, because the first range is read right after it.
        ASSERT_EQ(ranges.size(), c.marked ? 1 : 0);
        if (c.marked) {
            EXPECT_EQ(ranges[0].start, c.marked->first);
            EXPECT_EQ(ranges[0].end, c.marked->second);
        }
        // The text must come through whole whether or not the note left a mark.
        EXPECT_EQ(rebuilt(text, spans(length, ranges)), text);
    }

    // Colours: yellow without one, the note's own otherwise.
    EXPECT_EQ(noteColor(note(0, 1)).rgba(), 0xFFFFEB3B);
    EXPECT_EQ(noteColor(note(0, 1, 0xFF4CAF50)).rgba(), 0xFF4CAF50);

    // Two overlapping notes and the read-aloud: the runs still cover the page once, by starts.
    const QList<EpubHighlightRange> ranges =
        highlightRanges(length, start, {note(120, 10, 0xFF4CAF50), note(105, 10)}, EpubChapterRange{112, 125});
    // The notes are given out of order and become 20 to 30 and 5 to 15 on the page, with the
    // read-aloud at 12 to 25. The range that starts first keeps its units and the next is cut to
    // begin where it ends: the read-aloud starts at 15 instead of 12, and the later note at 25
    // instead of 20.
    const QList<EpubTextSpan> runs = spans(length, ranges);
    EXPECT_EQ(rebuilt(text, runs), text);
    EXPECT_EQ(runs, QList<EpubTextSpan>({{0, 5, std::nullopt, QColor()},
                                         {5, 15, EpubHighlightRange::Type::note, QColor::fromRgba(0xFFFFEB3B)},
                                         {15, 25, EpubHighlightRange::Type::tts, QColor()},
                                         {25, 30, EpubHighlightRange::Type::note, QColor::fromRgba(0xFF4CAF50)},
                                         {30, 40, std::nullopt, QColor()}}));
    // A read-aloud range on another part of the chapter marks nothing here.
    EXPECT_TRUE(highlightRanges(length, start, {}, EpubChapterRange{0, 100}).isEmpty());
    // Both ranges only touch the page, which covers 100 to 140 with its end excluded: one stops at
    // 100, the other begins at 140.
    EXPECT_TRUE(highlightRanges(length, start, {}, EpubChapterRange{140, 200}).isEmpty());
}

TEST(EpubPageTextTest, NoteTapsAndWordTaps)
{
    struct Press
    {
        std::chrono::milliseconds held;
        double moved;
        bool tap;
    };
    // Both limits belong to the tap: 250 ms and 8 pixels still count, 251 ms or 9 pixels do not.
    for (const Press &p : {Press{0ms, 0, true}, Press{250ms, 0, true}, Press{251ms, 0, false}, Press{100ms, 8, true},
                           Press{100ms, 9, false}}) {
        SCOPED_TRACE(testing::Message() << p.held.count() << " ms, " << p.moved << " px");
        EXPECT_EQ(isTap(QPointF(10, 10), QPointF(10 + p.moved, 10), p.held), p.tap);
    }
    // The straight distance decides, the root of 36 + 25. Adding the two offsets would give 11 and
    // wrongly refuse the tap.
    EXPECT_TRUE(isTap(QPointF(0, 0), QPointF(6, 5), 10ms)) << "7.8 px diagonally";

    // Notes on a page that starts at 100: the end counts, the earlier note wins an overlap.
    const QList<EpubNoteModel> notes{note(110, 5, std::nullopt, QStringLiteral("a")), note(112, 10, std::nullopt, QStringLiteral("b")),
                                     note(90, 12, std::nullopt, QStringLiteral("c"))};
    struct Tap
    {
        int offset;
        QString id;
    };
    // Offset 15 lies in both "a" and "b" and gives "a"; 16 is past "a" and gives "b". Offset -1
    // would fall inside "c" by chapter position, but it is off the page and finds nothing, as does
    // 41 on a page of 40.
    for (const Tap &t : {Tap{10, "a"}, Tap{15, "a"}, Tap{16, "b"}, Tap{0, "c"}, Tap{2, "c"}, Tap{3, ""}, Tap{41, ""},
                         Tap{-1, ""}}) {
        SCOPED_TRACE(t.offset);
        const auto found = _findNoteAtTapOffset(100, notes, t.offset, 40);
        // An empty id stands for no note found, so hits and misses share one comparison.
        EXPECT_EQ(found ? found->id : QString(), t.id);
    }

    const QString page = QStringLiteral("Он из-за дома, word 42 ёлка");
    EXPECT_EQ(_findWordAtTapOffset(0, page), QStringLiteral("Он"));
    EXPECT_EQ(_findWordAtTapOffset(3, page), QStringLiteral("из")) << "a hyphen ends the word";
    // A tap on the second letter finds the whole word, so the search has to run backwards as well
    // as forwards.
    EXPECT_EQ(_findWordAtTapOffset(int(page.indexOf(u"ома")), page), QStringLiteral("дома"));
    // The last letter still belongs to the word, and "ё" counts as a letter although it lies
    // outside the range from "а" to "я".
    EXPECT_EQ(_findWordAtTapOffset(int(page.indexOf(u"ёлка")) + 3, page), QStringLiteral("ёлка"));
    // The first space comes directly after "Он", so a tap beside a word does not fall back to its
    // neighbour.
    for (const QString &other : {QStringLiteral("word"), QStringLiteral("42"), QStringLiteral(" ")})
        EXPECT_EQ(_findWordAtTapOffset(int(page.indexOf(other)), page), std::nullopt) << other.toStdString();
    // An offset equal to the length is already behind the last character.
    EXPECT_EQ(_findWordAtTapOffset(int(page.size()), page), std::nullopt);
}

TEST(EpubPageTextTest, AgesOfNotes)
{
    // A fixed present makes the ages and the dates repeatable, since the formatter takes it as an
    // argument.
    const QDateTime now(QDate(2024, 5, 10), QTime(12, 0));
    struct Case
    {
        qint64 secondsAgo;
        QString text;
    };
    // Units are whole and rounded down, and elapsed time decides rather than the calendar: 86399
    // seconds before noon is already the previous day, yet it shows as 23 hours. From seven full
    // days on, the date itself is shown.
    for (const Case &c : QList<Case>{{0, "刚刚"},
                                     {59, "刚刚"},
                                     {60, "1分钟前"},
                                     {59 * 60 + 59, "59分钟前"},
                                     {61 * 60, "1小时前"},
                                     {23 * 3600 + 3599, "23小时前"},
                                     {25 * 3600, "昨天"},
                                     {2 * 86400, "2天前"},
                                     {6 * 86400 + 23 * 3600, "6天前"},
                                     {7 * 86400, "2024-05-03"},
                                     {40 * 86400, "2024-03-31"}}) {
        SCOPED_TRACE(c.secondsAgo);
        EXPECT_EQ(EpubNotesBottomSheet::_formatTime(now.addSecs(-c.secondsAgo), now), c.text);
    }
}

TEST(EpubPageTextTest, ReadAloudWaitsByTheSelectionsLength)
{
    // The wait is 100 ms per character, held between 1 and 60 seconds. Five characters would give
    // 500 ms and are raised to 1000, 250 give 25000, and 1000 would give 100000 and are cut to
    // 60000.
    EXPECT_EQ(ttsTimeout(QString()), 1000ms);
    EXPECT_EQ(ttsTimeout(QString(5, u'а')), 1000ms);
    EXPECT_EQ(ttsTimeout(QString(250, u'а')), 25000ms);
    EXPECT_EQ(ttsTimeout(QString(1000, u'а')), 60000ms);
}

TEST(EpubPageTextTest, TheTranslationsLookUpWord)
{
    using Sheets = EpubReaderLanguageSheets;
    // The first word that can be looked up is taken: ideographs and punctuation before it are
    // passed over, and punctuation after it is left off.
    EXPECT_EQ(Sheets::quickQueryWord(QStringLiteral("你好，Привет!")), QStringLiteral("Привет"));
    EXPECT_EQ(Sheets::quickQueryWord(QStringLiteral("我们 идём домой.")), QStringLiteral("идём"));
    // Digits and the underscore belong to a word, while the comma ends it.
    EXPECT_EQ(Sheets::quickQueryWord(QStringLiteral("hello_1, world")), QStringLiteral("hello_1"));
    // A no-break or an ideographic space parts two words as a plain one does.
    EXPECT_EQ(Sheets::quickQueryWord(QStringLiteral("Это\u00A0книга.")), QStringLiteral("Это"));
    EXPECT_EQ(Sheets::quickQueryWord(QStringLiteral("hello\u3000world")), QStringLiteral("hello"));
    EXPECT_EQ(Sheets::quickQueryWord(QStringLiteral("！？")), std::nullopt);
    // Text made only of ideographs or punctuation offers no word, which is reported as none and
    // not as an empty string.
    EXPECT_EQ(Sheets::quickQueryWord(QStringLiteral("你好")), std::nullopt);
}

// The language row's names: a listed code by its Chinese name, any other in capitals.
TEST(EpubPageTextTest, TheLanguageRowNamesTheLanguages)
{
    struct Case
    {
        const char *code;
        const char *name;
    };
    // An unlisted code is put in capitals as a whole with its hyphen kept, and an empty code gives
    // an empty name.
    for (const Case &c : {Case{"zh", "中文"}, Case{"ru", "俄语"}, Case{"xx", "XX"}, Case{"pt-br", "PT-BR"}, Case{"", ""}}) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(EpubReaderLanguageSheets::languageName(QString::fromUtf8(c.code)), QString::fromUtf8(c.name));
    }
}

TEST(EpubPageTextTest, MarksAreFormatsOnTheDocument)
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("Мама мыла раму"));
    // The runs join without a gap over the 14 characters: "Мама", then the middle word with the
    // space on each side, then "раму". The read-aloud run carries no colour, so its blue has to
    // come from the highlighter.
    const QVariantList runs{
        QVariantMap{{"start", 0}, {"end", 4}, {"kind", "note"}, {"color", QColor::fromRgba(0xFF4CAF50)}},
        QVariantMap{{"start", 4}, {"end", 10}, {"kind", ""}},
        QVariantMap{{"start", 10}, {"end", 14}, {"kind", "tts"}},
    };
    EpubPageHighlighter::apply(&document, runs, 7.0);
    EXPECT_EQ(document.toPlainText(), QStringLiteral("Мама мыла раму")) << "no markup in the text";
    // A cursor's charFormat() describes the character before its position, hence the step of one
    // to get the format of the character at `position`.
    const auto formatAt = [&](int position) {
        QTextCursor cursor(&document);
        cursor.setPosition(position + 1);
        return cursor.charFormat();
    };
    const QTextCharFormat noted = formatAt(1);
    // rgb() leaves out the transparency, so alpha is compared on its own, with a small tolerance
    // because the stored value is rounded.
    const auto sameColour = [](const QColor &colour, QRgb rgb, double alpha) {
        return colour.rgb() == rgb && std::abs(colour.alphaF() - alpha) < 0.01;
    };
    // A note uses its one colour twice, at 0.3 for the background and more strongly at 0.6 for the
    // underline.
    EXPECT_TRUE(sameColour(noted.background().color(), 0xFF4CAF50, 0.3));
    EXPECT_EQ(noted.underlineStyle(), QTextCharFormat::SingleUnderline);
    EXPECT_TRUE(sameColour(noted.underlineColor(), 0xFF4CAF50, 0.6));
    EXPECT_EQ(formatAt(6).background().style(), Qt::NoBrush);
    EXPECT_TRUE(sameColour(formatAt(11).background().color(), 0xFF2196F3, 0.3));
    EXPECT_EQ(formatAt(11).fontWeight(), QFont::Medium);
    EXPECT_EQ(document.firstBlock().blockFormat().lineHeight(), 7.0);
    // The type decides how the 7.0 is read: here it is extra distance added between lines, not a
    // fixed height or a percentage.
    EXPECT_EQ(document.firstBlock().blockFormat().lineHeightType(), int(QTextBlockFormat::LineDistanceHeight));

    // Drawn again without the marks: nothing is left of them.
    EpubPageHighlighter::apply(&document, {}, 7.0);
    // An empty list has to clear the earlier formats too. If apply() only set formats for the runs
    // it is given, the background and the medium weight from the first call would stay.
    EXPECT_EQ(formatAt(1).background().style(), Qt::NoBrush);
    EXPECT_EQ(formatAt(11).fontWeight(), QFont::Normal);
}
