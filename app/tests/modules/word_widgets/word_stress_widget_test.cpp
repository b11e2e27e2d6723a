// The stress line (its state over the stand-in stress host, and its view) and the pronunciation
// lines.
#include "word_widgets_fixture.h"
#include "utf16_text.h"

#include "modules/word_widgets/word_stress_widget_state.h"
#include "services/stress_service.h"
#include "utils/app_fonts.h"

#include <QRawFont>

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

namespace {

using word_widgets_test::t;

// Puts a table-driven answer behind the stress path of the test backend, so a case picks its
// outcome by the word it sets: дом and молоко have one stress, замок two, and any other word, such
// as "hello", none.
class WordStressTest : public WordWidgetsTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first: it points the program's stress address at this backend,
        // whose route is then replaced.
        WordWidgetsTest::SetUp();
        // The stress host answers from this table; a word not in it has no stress.
        backend.replaceRoute(QStringLiteral("POST"), StressService::singlePath, [this](const zt::RecordedRequest &request) {
            const QString word = QJsonDocument::fromJson(request.body).object().value("word").toString();
            // Default reply for a word outside the table: the request succeeds and returns the
            // word unmarked with has_stress false, which is a different path from a failed
            // request.
            QJsonObject body{{"success", true}, {"original_word", word}, {"stressed_word", word}, {"has_stress", false}};
            // The table is read at the time of the request, so the rows inserted below, after the
            // route is set, are found.
            if (const auto it = answers.constFind(word); it != answers.constEnd())
                body = *it;
            return zt::StandInReply{200, QJsonDocument(body).toJson(QJsonDocument::Compact), "application/json"};
        });
        answers.insert(t(u"дом"), stressed(t(u"дом"), t(u"до\u0301м")));
        answers.insert(t(u"молоко"), stressed(t(u"молоко"), t(u"молоко\u0301")));
        // замок starts from the single-stress reply and gains the flag and both readings;
        // stressed_word still holds just the first of them.
        QJsonObject castle = stressed(t(u"замок"), t(u"за\u0301мок"));
        castle.insert("is_multi_stress", true);
        castle.insert("alternatives", QJsonArray{t(u"за\u0301мок"), t(u"замо\u0301к")});
        answers.insert(t(u"замок"), castle);
    }

    // Builds the reply for a word with one stress; `marked` carries U+0301 right after the
    // stressed vowel.
    static QJsonObject stressed(const QString &word, const QString &marked)
    {
        return {{"success", true}, {"original_word", word}, {"stressed_word", marked}, {"has_stress", true}};
    }
    // Counts the requests that reached the backend, which lets a case tell "asked and got nothing"
    // from "never asked".
    int stressRequests() const { return backend.countFor(StressService::singlePath); }

    QHash<QString, QJsonObject> answers;
};

// Two spaces count as blank: start() sends no request, the line stays hidden and no report is
// made, not even one of false.
TEST_F(WordStressTest, BlankWordAsksNothingAndReportsNothing)
{
    WordStressWidgetState state;
    QSignalSpy reports(&state, &WordStressWidgetState::hasStressReported);
    state.setWord(QStringLiteral("  "));
    state.start();
    settle();
    EXPECT_EQ(stressRequests(), 0);
    EXPECT_FALSE(state.shown());
    EXPECT_EQ(reports.count(), 0);
}

// Both lines ask for "hello" and get has_stress false. The first has a handler that counts reports
// in the Column; the second has its visibility set from outside, so it must collapse through its
// height and its text.
TEST_F(WordStressTest, WordWithoutStressHidesAndReportsFalseOnce)
{
    QQuickItem *root = loadView(R"(
Column {
    width: 380
    property int reports: 0
    property bool last: true
    WordStressWidget {
        objectName: "stress"
        word: "hello"
        onHasStressReported: hasStress => { parent.reports++; parent.last = hasStress }
    }
    // As the dictionary and the flash cards do: the view sets the line's own visibility.
    WordStressWidget {
        objectName: "setVisible"
        visible: true
        word: "hello"
    }
})");
    ASSERT_TRUE(root);
    QQuickItem *stress = find(QStringLiteral("stress"));
    // Waits for both requests and for the first report; stopping at the requests alone would look
    // at the lines before their answers had been handled.
    ASSERT_TRUE(driveUntil([&] { return stressRequests() == 2 && root->property("reports").toInt() > 0; }));
    settle();
    EXPECT_FALSE(stress->isVisible());
    EXPECT_EQ(stress->implicitHeight(), 0);
    // Where the line takes no room it draws nothing (the plain word would lie over what follows).
    QQuickItem *setVisible = find(QStringLiteral("setVisible"));
    ASSERT_NE(setVisible, nullptr);
    EXPECT_EQ(setVisible->implicitHeight(), 0);
    EXPECT_FALSE(zt::isShown(zt::findItem(setVisible, QStringLiteral("stressText"))));
    // Redraws (a theme change, another width) report nothing more.
    theme->toggleTheme();
    root->setWidth(300);
    settle();
    // Still one after the theme change and the narrower width: the report belongs to the answer,
    // not to the drawing.
    EXPECT_EQ(root->property("reports").toInt(), 1);
    EXPECT_FALSE(root->property("last").toBool());
}

// The copied text must equal the shown text, both readings and the separator included, and the
// copy must raise one success toast.
TEST_F(WordStressTest, MultiStressShowsBothAndCopiesExactlyThat)
{
    QQuickItem *root = loadView(R"(
WordStressWidget {
    width: 380
    word: "замок"
    showCopyButton: true
    displayStyle: "standard"
})");
    ASSERT_TRUE(root);
    // The two alternatives in the order of the reply, joined by " | ".
    const QString both = t(u"за\u0301мок | замо\u0301к");
    ASSERT_TRUE(driveUntil([&] { return root->property("stressedText").toString() == both; }));
    QQuickItem *text = find(QStringLiteral("stressText"));
    EXPECT_EQ(text->property("text").toString(), both);
    EXPECT_EQ(text->property("color").value<QColor>(), theme->primaryColor());
    QQuickItem *copy = find(QStringLiteral("stressCopyButton"));
    ASSERT_TRUE(copy && copy->isVisible());
    // Cleared first, so that text left on the clipboard by something else cannot satisfy the check
    // below.
    QGuiApplication::clipboard()->clear();
    // The click goes to the window, so the centre of the button is mapped from its own coordinates
    // to those of the scene.
    QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, copy->mapToScene(QPointF(copy->width() / 2, copy->height() / 2)).toPoint());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), both);
    EXPECT_EQ(toasts, QStringList{t(u"success:重音文本已复制到剪贴板")});
}

// While an answer is awaited both lines show the plain word; with showLoading the word is also
// dimmed to 0.6 and a spinner runs beside it.
TEST_F(WordStressTest, LoadingLooksFollowTheShowLoadingFlag)
{
    // Held requests stay unanswered until releaseHeld(), which freezes both lines in their loading
    // state for as long as the checks need.
    backend.setFault(StressService::singlePath, zt::StandInFault{.hold = true});
    QQuickItem *root = loadView(R"(
Column {
    width: 380
    WordStressWidget { objectName: "quiet"; word: "дом" }
    WordStressWidget { objectName: "busy"; word: "молоко"; showLoading: true }
})");
    ASSERT_TRUE(root);
    // Both requests must be held before the looks are compared, otherwise one line might not have
    // begun to load.
    ASSERT_TRUE(driveUntil([&] { return backend.heldCount() == 2; }));
    QQuickItem *quiet = find(QStringLiteral("quiet"));
    QQuickItem *busy = find(QStringLiteral("busy"));
    QQuickItem *quietText = zt::findItem(quiet, QStringLiteral("stressText"));
    QQuickItem *busyText = zt::findItem(busy, QStringLiteral("stressText"));
    EXPECT_EQ(quietText->property("text").toString(), t(u"дом"));
    EXPECT_DOUBLE_EQ(quietText->opacity(), 1.0);
    EXPECT_FALSE(zt::findItem(quiet, QStringLiteral("stressSpinner"))->isVisible());
    EXPECT_EQ(busyText->property("text").toString(), t(u"молоко"));
    EXPECT_DOUBLE_EQ(busyText->opacity(), 0.6);
    EXPECT_TRUE(zt::findItem(busy, QStringLiteral("stressSpinner"))->isVisible());

    // The fault is cleared before the held replies are let go, so that a request sent after this
    // point is answered at once.
    backend.clearFaults();
    backend.releaseHeld();
    // The two answers come in either order.
    ASSERT_TRUE(driveUntil([&] {
        return busyText->property("text").toString() == t(u"молоко\u0301")
            && quietText->property("text").toString() == t(u"до\u0301м");
    }));
    EXPECT_FALSE(zt::findItem(busy, QStringLiteral("stressSpinner"))->isVisible());
}

// A late answer for the previous word never lands on the new one.
TEST_F(WordStressTest, AnswerForPreviousWordIsDropped)
{
    // `times = 1` holds the request for дом alone; the one for "hello" that follows is answered
    // straight away and so overtakes it.
    backend.setFault(StressService::singlePath, zt::StandInFault{.hold = true, .times = 1});
    WordStressWidgetState state;
    QSignalSpy reports(&state, &WordStressWidgetState::hasStressReported);
    state.setWord(t(u"дом"));
    state.start();
    ASSERT_TRUE(driveUntil([&] { return backend.heldCount() == 1; }));

    state.setWord(QStringLiteral("hello"));
    // The count shows that "hello" was really asked for; isLoading() alone could be false before
    // its request had gone out.
    ASSERT_TRUE(driveUntil([&] { return !state.isLoading() && stressRequests() == 2; }));
    EXPECT_FALSE(state.shown());
    // The late answer says that дом has a stress. If it were taken, shown() would turn true and a
    // second report would arrive.
    backend.releaseHeld();
    settle();
    // Moves the fake clock as well, so that work waiting on a timer also has its chance to disturb
    // the result.
    time.advance(std::chrono::seconds(1));
    settle();
    EXPECT_FALSE(state.shown());
    EXPECT_EQ(state.displayText(), QStringLiteral("hello"));
    // The single report is the false of "hello"; дом, replaced before its answer came, reports
    // nothing.
    ASSERT_EQ(reports.count(), 1);
    EXPECT_FALSE(reports.at(0).at(0).toBool());
}

// An error status ends like a word without stress: one report of false, no line and no copy
// button, although the table has an answer for дом.
TEST_F(WordStressTest, FailedQueryHidesTheLine)
{
    backend.setFault(StressService::singlePath, zt::StandInFault{.status = 500});
    WordStressWidgetState state;
    QSignalSpy reports(&state, &WordStressWidgetState::hasStressReported);
    state.setWord(t(u"дом"));
    state.start();
    ASSERT_TRUE(driveUntil([&] { return reports.count() == 1; }));
    EXPECT_FALSE(state.shown());
    EXPECT_FALSE(reports.at(0).at(0).toBool());
    EXPECT_FALSE(state.copyVisible());
}

// The names carry the type name in front of the value, as in "WordStressDisplayStyle.minimal".
TEST(WordStressDisplayStyleTest, Names)
{
    EXPECT_EQ(WordStressDisplayStyleNames::_enumToString(WordStressDisplayStyle::minimal),
              QStringLiteral("WordStressDisplayStyle.minimal"));
    EXPECT_EQ(WordStressDisplayStyleNames::_enumToString(WordStressDisplayStyle::standard),
              QStringLiteral("WordStressDisplayStyle.standard"));
}

class PronunciationDisplayTest : public WordWidgetsTest
{
};

// Loads one widget per row and checks which of its two lines show and the gap between them.
TEST_F(PronunciationDisplayTest, LinesByLanguageAndText)
{
    struct Case
    {
        const char *qml;
        bool pronunciation;
        bool ipa;
        double spacing;
    };
    // The IPA line needs language "ru" and showIpa together, and the pronunciation line needs a
    // text that is not empty. The gap of 8 appears in the one row where both lines show, so a
    // single line gets no stray space.
    const Case cases[] = {
        {R"(PronunciationDisplayWidget { word: "дом"; pronunciation: "dom"; language: "zh"; showIpa: true })", true, false, 0},
        {R"(PronunciationDisplayWidget { word: "你好"; language: "zh"; showIpa: true })", false, false, 0},
        {R"(PronunciationDisplayWidget { word: "дом"; pronunciation: ""; language: "ru"; showIpa: true })", false, true, 0},
        {R"(PronunciationDisplayWidget { word: "дом"; pronunciation: "[dom]"; language: "ru"; showIpa: true })", true, true, 8},
        {R"(PronunciationDisplayWidget { word: "дом"; pronunciation: "dom"; language: "ru"; showIpa: false })", true, false, 0},
    };
    for (const Case &c : cases) {
        // Adds the row's QML to the message of a failure inside this pass of the loop.
        SCOPED_TRACE(c.qml);
        QQuickItem *root = loadView(c.qml);
        ASSERT_TRUE(root);
        EXPECT_EQ(find(QStringLiteral("pronunciationLine"))->isVisible(), c.pronunciation);
        EXPECT_EQ(find(QStringLiteral("ipaLine"))->isVisible(), c.ipa);
        EXPECT_DOUBLE_EQ(root->property("spacing").toDouble(), c.spacing);
        if (!c.pronunciation && !c.ipa) {
            // With neither line showing, the widget must take up no height in the layout around
            // it.
            EXPECT_EQ(root->implicitHeight(), 0);
        }
    }
}

// Checks what the IPA line derives from a given style: from a size of 15 in opaque red it gets 14
// pixels and the same red at 0.8 opacity.
TEST_F(PronunciationDisplayTest, GivenStyleIpaIsOneSizeSmallerAndFainter)
{
    QQuickItem *root = loadView(R"(
PronunciationDisplayWidget {
    word: "молоко́"
    hasStyle: true
    styleFont.family: "monospace"
    styleFont.pixelSize: 15
    styleColor: "#FF0000"
})");
    ASSERT_TRUE(root);
    QQuickItem *ipa = find(QStringLiteral("ipaLine"));
    // The accent after the last о makes that vowel the stressed one; without it the word would be
    // transcribed as [mələkə].
    EXPECT_EQ(ipa->property("text").toString(), t(u"[məlɐko]"));
    EXPECT_EQ(ipa->property("font").value<QFont>().pixelSize(), 14);
    // A tolerance is needed because QColor keeps its alpha as an integer, so 0.8 may come back
    // slightly rounded.
    EXPECT_NEAR(ipa->property("color").value<QColor>().alphaF(), 0.8, 0.01);
    EXPECT_EQ(ipa->property("color").value<QColor>().red(), 255);
}

// A transcription is drawn in a face that has every IPA letter: the generic "monospace" of a
// style (which may resolve to a Chinese face without them), or none, gives the transcription face.
TEST_F(PronunciationDisplayTest, TranscriptionsAreDrawnInAFaceWithTheirLetters)
{
    // The second, empty style leaves hasStyle at its default, which covers the widget without a
    // given style.
    for (const char *style : {R"(hasStyle: true; styleFont.family: "monospace"; styleFont.pixelSize: 15)", ""}) {
        SCOPED_TRACE(style);
        QQuickItem *root = loadView(QStringLiteral(R"(PronunciationDisplayWidget { word: "пятьдесят"; pronunciation: "[pʲɪdʲːɪˈsʲat]"; %1 })")
                                        .arg(QString::fromLatin1(style)).toUtf8());
        ASSERT_TRUE(root);
        for (const char *line : {"pronunciationLine", "ipaLine"}) {
            QQuickItem *item = find(QString::fromLatin1(line));
            const QFont font = item->property("font").value<QFont>();
            EXPECT_EQ(font.family(), AppFonts::transcriptionFamily()) << line;
            // A QRawFont stands for one physical face without the fallback that text drawing adds,
            // so supportsCharacter() tells whether this very face has the letter.
            const QRawFont face = QRawFont::fromFont(font);
            // toUcs4() yields whole code points, so a character outside the basic plane would be
            // checked as one and not as two surrogates.
            for (const char32_t c : item->property("text").toString().toUcs4())
                EXPECT_TRUE(face.supportsCharacter(c)) << line << " lacks U+" << std::hex << uint(c);
        }
    }
}

} // namespace
