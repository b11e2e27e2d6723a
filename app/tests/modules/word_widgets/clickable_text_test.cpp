// Tappable words: which words a text holds, how it is cut into spans, the look-up hook, and the
// two views handing the tapped word on (without its stress mark).
#include "word_widgets_fixture.h"
#include "utf16_text.h"

#include "modules/word_widgets/clickable_text.h"
#include "word_query_opener.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>

namespace {

using word_widgets_test::t;

using Spans = QList<ClickableTextSpan>;

TEST(ClickableTextRules, WordsAndSpans)
{
    struct Case
    {
        const char16_t *text;
        bool isRussian;
        Spans spans;
    };
    const Case cases[] = {
        {u"Я люблю тебя!", true,
         {{t(u"Я"), true}, {t(u" "), false}, {t(u"люблю"), true}, {t(u" "), false}, {t(u"тебя"), true}, {t(u"!"), false}}},
        {u"кто-то", true, {{t(u"кто"), true}, {t(u"-"), false}, {t(u"то"), true}}},
        // the stress mark stays inside its word
        {u"Я люблю\u0301 молоко\u0301.", true,
         {{t(u"Я"), true}, {t(u" "), false}, {t(u"люблю\u0301"), true}, {t(u" "), false}, {t(u"молоко\u0301"), true},
          {t(u"."), false}}},
        // digits, Latin letters and apostrophes end a word
        {u"ЁЖ2ёж d'Артаньян", true,
         {{t(u"ЁЖ"), true}, {t(u"2"), false}, {t(u"ёж"), true}, {t(u" d'"), false}, {t(u"Артаньян"), true}}},
        {u"hello 123", true, {{t(u"hello 123"), false}}},
        {u"我爱你 Russia", false, {{t(u"我爱你"), true}, {t(u" Russia"), false}}},
        {u"我，爱你", false, {{t(u"我"), true}, {t(u"，"), false}, {t(u"爱你"), true}}},
        // a word that occurs twice is two spans, each found after the previous one
        {u"да, да", true, {{t(u"да"), true}, {t(u", "), false}, {t(u"да"), true}}},
        {u"", true, {}},
    };
    for (const Case &c : cases) {
        const QString text = t(c.text);
        SCOPED_TRACE(text.toStdString());
        const QStringList words = ClickableText::_extractWords(text, c.isRussian);
        QStringList expectedWords;
        for (const auto &span : c.spans)
            if (span.isWord)
                expectedWords << span.text;
        EXPECT_EQ(words, expectedWords);
        if (words.isEmpty())
            EXPECT_TRUE(WordWidgetRules::richText(text, c.isRussian, Qt::red, Qt::gray).isEmpty());
        else
            EXPECT_EQ(ClickableText::_buildTextSpans(words, text), c.spans);
    }
}

TEST(ClickableTextRules, RichTextEscapesAndNumbersLinks)
{
    const QString html = WordWidgetRules::richText(t(u"<b>да</b> &\nнет"), true, QColor(0x6366F1), QColor(0x808080));
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;b&gt;")));
    EXPECT_TRUE(html.contains(QStringLiteral("&amp;<br/>")));
    EXPECT_TRUE(html.contains(
        t(u"<a href=\"0\" style=\"color:#6366f1;text-decoration:underline;text-decoration-color:#808080\">да</a>")));
    EXPECT_TRUE(html.contains(t(u"<a href=\"1\"")));
    EXPECT_FALSE(html.contains(QStringLiteral("<b>")));
}

TEST(WordQueryOpenerTest, HandsOnTrimmedPlainWords)
{
    WordQueryOpener &opener = WordQueryOpener::instance();
    QStringList opened;
    opener.setHandler([&](const QString &word) { opened << word; });
    opener.open(t(u" молоко\u0301 "));
    opener.open(QStringLiteral("   "));
    opener.open(t(u"я"));
    EXPECT_EQ(opened, (QStringList{t(u"молоко"), t(u"я")}));

    opener.setHandler({});
    EXPECT_FALSE(opener.hasHandler());
    opener.open(t(u"дом")); // only logged
    EXPECT_EQ(opened.size(), 2);
}

class ClickableViewsTest : public WordWidgetsTest
{
};

TEST_F(ClickableViewsTest, TextHandsOnTappedWordsWithoutStressMarks)
{
    QQuickItem *root = loadView(R"(
Column {
    width: 380
    spacing: 16
    property var tapped: []
    ClickableText {
        objectName: "russian"
        width: 380
        text: "Я люблю́ тебя! hello"
        onWordTapped: word => parent.tapped.push(word)
    }
    ClickableText {
        objectName: "latin"
        width: 380
        text: "hello 123"
    }
    ClickableText {
        objectName: "chinese"
        width: 380
        isRussian: false
        text: "我爱你 Russia"
        onWordTapped: word => parent.tapped.push(word)
    }
})");
    ASSERT_TRUE(root);
    QQuickItem *russian = find(QStringLiteral("russian"));
    ASSERT_TRUE(russian);
    EXPECT_EQ(russian->property("wordCount").toInt(), 3);
    QQuickItem *label = zt::findItem(russian, QStringLiteral("clickableTextLabel"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->property("textFormat").toInt(), 1); // Text.RichText
    // Drawn in the face that sets the stress mark over its vowel.
    EXPECT_EQ(label->property("font").value<QFont>().family(), WordWidgetRules::russianFontFamily());
    QMetaObject::invokeMethod(label, "linkActivated", Q_ARG(QString, QStringLiteral("1")));

    QQuickItem *latin = zt::findItem(find(QStringLiteral("latin")), QStringLiteral("clickableTextLabel"));
    EXPECT_EQ(latin->property("textFormat").toInt(), 0); // Text.PlainText: nothing tappable
    EXPECT_EQ(find(QStringLiteral("latin"))->property("wordCount").toInt(), 0);

    // Chinese words without a style colour: the theme's text colour, underlined in grey.
    EXPECT_EQ(find(QStringLiteral("chinese"))->property("underlineColor").value<QColor>(), QColor::fromRgba(0xFF9E9E9E));
    EXPECT_NEAR(find(QStringLiteral("chinese"))->property("wordColor").value<QColor>().alphaF(), 0.87, 0.01);
    EXPECT_EQ(russian->property("wordColor").value<QColor>(), theme->primaryColor());
    QQuickItem *chinese = zt::findItem(find(QStringLiteral("chinese")), QStringLiteral("clickableTextLabel"));
    QMetaObject::invokeMethod(chinese, "linkActivated", Q_ARG(QString, QStringLiteral("0")));
    // a link number that names no word is ignored
    QMetaObject::invokeMethod(chinese, "linkActivated", Q_ARG(QString, QStringLiteral("7")));

    EXPECT_EQ(root->property("tapped").toStringList(), (QStringList{t(u"люблю"), t(u"我爱你")}));
}

TEST_F(ClickableViewsTest, DottedUnderlinesSitUnderEachWordOnItsLine)
{
    QQuickItem *root = loadView(R"(
Column {
    width: 200
    property var tapped: []
    ClickableText {
        objectName: "dotted"
        width: 200
        text: "Привет, друг! Как дела́ у тебя сегодня?"
        font.pixelSize: 18
        dottedUnderline: true
        lineHeight: 1.6
        onWordTapped: word => parent.tapped.push(word)
    }
    ClickableText {
        objectName: "single"
        width: 200
        text: "Привет"
        font.pixelSize: 18
        dottedUnderline: true
    }
    ClickableText {
        objectName: "latin"
        width: 200
        text: "hello 123"
        dottedUnderline: true
    }
})");
    ASSERT_TRUE(root);
    QQuickItem *dotted = find(QStringLiteral("dotted"));
    ASSERT_TRUE(dotted);
    QQuickItem *label = zt::findItem(dotted, QStringLiteral("clickableTextDottedLabel"));
    ASSERT_TRUE(label);
    EXPECT_TRUE(label->isVisible());
    EXPECT_FALSE(zt::findItem(dotted, QStringLiteral("clickableTextLabel"))->isVisible());
    // the document draws no underline of its own
    EXPECT_TRUE(dotted->property("richText").toString().contains(QStringLiteral("text-decoration:none")));

    const QVariantList segments = zt::findItem(dotted, QStringLiteral("clickableTextUnderlines"))->property("segments").toList();
    ASSERT_EQ(segments.size(), 7) << "one segment a word: the width wraps between words, never inside one";
    qreal lastY = -1;
    int lines = 0;
    for (const QVariant &segment : segments) {
        const QVariantList ends = segment.toList();
        ASSERT_EQ(ends.size(), 2);
        const QPointF from = ends[0].toPointF();
        const QPointF to = ends[1].toPointF();
        EXPECT_LT(from.x(), to.x());
        EXPECT_DOUBLE_EQ(from.y(), to.y());
        EXPECT_LE(to.x(), 200);
        if (from.y() > lastY) {
            ++lines;
            lastY = from.y();
        }
    }
    EXPECT_GE(lines, 2);
    // a line of the 1.6 text is taller than the single-line text at 1.0
    QQuickItem *single = find(QStringLiteral("single"));
    EXPECT_GT(dotted->height() / lines, single->height() * 1.4);

    EXPECT_TRUE(zt::findItem(find(QStringLiteral("latin")), QStringLiteral("clickableTextUnderlines"))
                    ->property("segments").toList().isEmpty());

    QMetaObject::invokeMethod(label, "linkActivated", Q_ARG(QString, QStringLiteral("3")));
    EXPECT_EQ(root->property("tapped").toStringList(), QStringList{t(u"дела")});
}

TEST_F(ClickableViewsTest, WordTapAndColours)
{
    QQuickItem *root = loadView(R"(
Column {
    width: 380
    property var tapped: []
    ClickableWord {
        objectName: "word"
        word: "молоко́"
        highlight: true
        underline: true
        font.pixelSize: 42
        onTapped: word => parent.tapped.push(word)
    }
    ClickableWord {
        objectName: "plain"
        word: "你好"
        underline: true
    }
})");
    ASSERT_TRUE(root);
    QQuickItem *word = find(QStringLiteral("word"));
    ASSERT_TRUE(word);
    const QColor primary = theme->primaryColor();
    EXPECT_EQ(word->property("wordColor").value<QColor>(), primary);
    EXPECT_EQ(word->property("underlineColor").value<QColor>(), primary);
    QQuickItem *plain = find(QStringLiteral("plain"));
    EXPECT_EQ(plain->property("underlineColor").value<QColor>(), QColor::fromRgba(0xFF9E9E9E));
    EXPECT_NEAR(plain->property("wordColor").value<QColor>().alphaF(), 0.87, 0.01);

    QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, word->mapToScene(QPointF(word->width() / 2, word->height() / 2)).toPoint());
    EXPECT_EQ(root->property("tapped").toStringList(), QStringList{t(u"молоко")});
}

// Every line of a tapped word carries its underline in the rendered picture, a word broken into
// lines as much as a word on one line, also once the card below it has been painted again (as a
// card is when it grows by the word's second line, or changes colour with the theme).
TEST_F(ClickableViewsTest, EveryLineOfAWordIsUnderlinedInThePicture)
{
    const struct
    {
        const char *word;
        bool wrap;
        int lines;
    } cases[] = {
        {"в соответствии с требованиями", true, 2},
        {"достопримечательностями", true, 2},
        {"дом", true, 1},
        {"дом", false, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.word << (c.wrap ? "" : ", one line"));
        QQuickItem *root = loadView(R"(
Rectangle {
    width: 240
    height: 200
    color: "white"
    ClickableWord {
        objectName: "word"
        x: 10.5
        y: 10.5
        width: 213
        word: ")" + QByteArray(c.word) + R"("
        wrap: )" + QByteArray(c.wrap ? "true" : "false") + R"(
        highlight: true
        underline: true
        font.pixelSize: 24
    }
})");
        ASSERT_TRUE(root);
        QQuickItem *word = find(QStringLiteral("word"));
        pages().render();
        root->setProperty("color", QColor(0xF5, 0xF7, 0xFB));
        const QImage shot = pages().render();

        QList<QQuickItem *> underlines;
        for (QQuickItem *line : zt::findItems(word, QStringLiteral("clickableWordLineUnderline")) +
                                    zt::findItems(word, QStringLiteral("clickableWordUnderline")))
            if (line->isVisible())
                underlines << line;
        ASSERT_EQ(underlines.size(), c.lines);
        const QColor ink = word->property("underlineColor").value<QColor>();
        for (QQuickItem *underline : underlines) {
            const QRectF at = underline->mapRectToScene(QRectF(0, 0, underline->width(), underline->height()));
            ASSERT_GT(at.width(), 10);
            // The share of pixels in the underline's colour along the row it sits on.
            qreal drawn = 0;
            for (int y = int(at.top()) - 1; y <= int(at.top()) + 1; ++y) {
                int inked = 0;
                const int from = int(at.left()) + 1;
                const int to = int(at.right()) - 1;
                for (int x = from; x < to; ++x) {
                    const QColor p = shot.pixelColor(x, y);
                    if (std::abs(p.red() - ink.red()) + std::abs(p.green() - ink.green()) + std::abs(p.blue() - ink.blue()) < 60)
                        ++inked;
                }
                drawn = std::max(drawn, qreal(inked) / (to - from));
            }
            EXPECT_GT(drawn, 0.9) << "no underline drawn under the line at y " << at.top();
        }
    }
}

} // namespace
