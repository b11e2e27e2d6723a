// The dictionary's entry views: the rules of the result view (cards, summaries, bullets, tappable
// runs), the case-government card, the morphology view and its inflection tables, and the walk
// over the stand-in's entries.
#include "screenshots.h"
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "feature_test.h"
#include "large_text.h"
#include "text_fit.h"
#include "toast_recorder.h"

#include "dictionary_standins.h"

#include "base/api/api.h"
#include "global/services/haptic_feedback_service.h"
#include "global/services/theme_service.h"
#include "modules/dictionary/controllers/dictionary_result_controller.h"
#include "modules/dictionary/dictionary_binding.h"
#include "modules/dictionary/dictionary_controller.h"
#include "modules/dictionary/dictionary_palette.h"
#include "palette_names.h"
#include "modules/dictionary/managers/dictionary_study_settings.h"
#include "modules/dictionary/views/result/case_relation_simple_model.h"
#include "modules/dictionary/views/result/declension_tables.h"
#include "modules/dictionary/views/result/dictionary_result_rules.h"
#include "modules/dictionary/views/result/dictionary_result_view_model.h"
#include "modules/dictionary/views/result/morphology_analysis_view_model.h"
#include "modules/dictionary/views/result/result_pronunciation.h"
#include "modules/dictionary/views/result/stress_text_cell_model.h"
#include "modules/word_lookup/declension_widget_state.h"
#include "utils/morphology_translator.h"
#include "word_query_opener.h"

#include "container.h"

#include <QElapsedTimer>
#include <QPointer>

#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QVariantMap>

#include <qcoro/qcorotimer.h>

#include <functional>
#include <memory>

namespace {

using namespace std::chrono_literals;

// QString's fill constructor takes the count first and the character second. The characters passed
// in this document each fit in one UTF-16 unit, so the result has exactly `count` units, which is
// what the length limits are measured in.
QString repeat(QChar c, int count)
{
    return QString(count, c);
}

// ---- result view rules

TEST(DictionaryResultRulesTest, SummariesCutAtTheirLengthInUtf16Units)
{
    const QChar ellipsis(0x2026);
    struct Case { int length; int limit; bool cut; };
    // The cases come in pairs, a text exactly at the limit and one a single unit over it. At the
    // limit the text comes back unchanged; with 36 units and a limit of 35 the result is 35
    // characters plus the ellipsis, so a cut summary is one unit longer than its limit.
    for (const Case &c : {Case{35, 35, false}, Case{36, 35, true}, Case{40, 40, false}, Case{41, 40, true},
                          Case{30, 30, false}, Case{31, 30, true}}) {
        const QString text = repeat(u'词', c.length);
        const QString summary = DictionaryResultRules::cutSummary(text, c.limit);
        EXPECT_EQ(summary, c.cut ? repeat(u'词', c.limit) + ellipsis : text) << c.length << "/" << c.limit;
    }

    DictionaryData entry;
    // The three lengths sit right at the borders: 41 is one over the etymology's 40 and gets cut,
    // 40 is exactly the limit of the cultural notes and stays whole, and 36 is one over the
    // explanation's 35. A limit moved by one in either direction changes at least one of the
    // expectations below.
    entry.etymology = repeat(u'源', 41);
    entry.culturalNotes = repeat(u'文', 40);
    entry.aiExplanation = AIExplanation{repeat(u'义', 36), {}, {}, {}};
    // The summary joins the sentence and its translation with a dash between spaces. The sentence
    // is 26 units and the dash with its spaces 3, so the cut at 30 falls right after the first
    // character of the translation.
    entry.usage = Usage{{Example{QStringLiteral("Я читаю книгу каждый день."), QStringLiteral("我每天读书。")}}, {}, {}};
    // The analysis is present, but all its parts are empty. This separates "the field is set" from
    // "the field has something to say": an empty structure text must not leave an entry in the
    // summary map.
    entry.sentenceAnalysis = SentenceAnalysis{{}, {}, QString(), {}};
    const QVariantMap summaries = DictionaryResultViewModel::summariesFor(entry);
    EXPECT_EQ(summaries.value(QStringLiteral("etymology")).toString(), repeat(u'源', 40) + ellipsis);
    EXPECT_EQ(summaries.value(QStringLiteral("culturalNotes")).toString(), repeat(u'文', 40));
    EXPECT_EQ(summaries.value(QStringLiteral("aiExplanation")).toString(), repeat(u'义', 35) + ellipsis);
    // "Я читаю книгу каждый день. — 我每天读书。" is 35 units: the first 30 and the ellipsis.
    EXPECT_EQ(summaries.value(QStringLiteral("usageExamples")).toString(),
              QStringLiteral("Я читаю книгу каждый день. — 我") + ellipsis);
    EXPECT_FALSE(summaries.contains(QStringLiteral("sentenceAnalysis"))) << "an empty structure gives no summary";
    // The morphology summary is a fixed line: it is in the map although this entry carries no
    // morphology data.
    EXPECT_EQ(summaries.value(QStringLiteral("morphology")).toString(), QStringLiteral("词形变格、词性标注等"));
}

TEST(DictionaryResultRulesTest, RelatedWordsSummaryTakesThreeSynonymsAndTwoAntonyms)
{
    // One word more than the summary takes is given on both sides, four synonyms and three
    // antonyms, so a changed count would show in the text.
    RelatedWords words;
    words.synonyms = {QStringLiteral("хороший"), QStringLiteral("добрый"), QStringLiteral("славный"),
                      QStringLiteral("прекрасный")};
    words.antonyms = {QStringLiteral("плохой"), QStringLiteral("дурной"), QStringLiteral("скверный")};
    const QString full = QStringLiteral("近义词 хороший、добрый、славный · 反义词 плохой、дурной");
    // The joined text is 46 units long. The check makes sure that the cut at 35 really happens:
    // the first 33 units end with the antonym label and its space, so the summary stops two
    // letters into the first antonym. With shorter words the next expectation would compare
    // against an ellipsis that is not due.
    ASSERT_GT(full.size(), 35);
    EXPECT_EQ(DictionaryResultRules::relatedWordsSummary(words), full.left(35) + QChar(0x2026));

    RelatedWords family;
    // A word family alone counts for the card but not for the summary. The card is shown and lists
    // one category, while the summary text is empty and its key is missing from the map, so the
    // code that shows a collapsed card can't count on a summary being there.
    family.wordFamily = {QStringLiteral("книжка")};
    EXPECT_TRUE(DictionaryResultRules::relatedWordsSummary(family).isEmpty());
    DictionaryData entry;
    entry.relatedWords = family;
    EXPECT_TRUE(DictionaryResultViewModel::visibleCardsFor(entry, false, false, false).contains(QStringLiteral("relatedWords")));
    DictionaryResultViewModel model;
    model.setEntry(entry);
    const QVariantList categories = model.relatedCategories();
    ASSERT_EQ(categories.size(), 1);
    EXPECT_EQ(categories.first().toMap().value(QStringLiteral("label")).toString(), QStringLiteral("同源词"));
    EXPECT_FALSE(model.summaries().contains(QStringLiteral("relatedWords")));
}

TEST(DictionaryResultRulesTest, BulletsSplitAtLineBreaksAndSemicolonsAndFullStops)
{
    // Both the full-width and the ASCII semicolon split, and so does the ideographic full stop.
    // The stop, the carriage return and the line feed before D are three separators in a row, and
    // the empty pieces between them are dropped, which leaves four bullets.
    EXPECT_EQ(DictionaryResultRules::splitToBullets(QStringLiteral("A；B;C。\r\nD")),
              (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}));
    // A lone carriage return is a line break too, and the spaces around a piece are trimmed.
    // Pieces that hold nothing after that are dropped, so the doubled semicolons and returns add
    // no bullets.
    EXPECT_EQ(DictionaryResultRules::splitToBullets(QStringLiteral("  一 ；；\r\r 二。")),
              (QStringList{QStringLiteral("一"), QStringLiteral("二")}));
    EXPECT_TRUE(DictionaryResultRules::splitToBullets(QStringLiteral("；;。\r\n")).isEmpty());

    DictionaryData entry;
    // Of the four texts the first and the third are empty and give no section. The second isn't
    // empty, though it holds nothing but separators, so its section stays with an empty bullet
    // list; the fourth gives the second section, recognised below by its colour.
    entry.aiExplanation = AIExplanation{QString(), QStringLiteral("；;。"), QString(), QStringLiteral("别说错")};
    DictionaryResultViewModel model;
    model.setEntry(entry);
    const QVariantList sections = model.explanationSections();
    ASSERT_EQ(sections.size(), 2) << "a section with an empty text is left out";
    EXPECT_EQ(sections.at(0).toMap().value(QStringLiteral("title")).toString(), QStringLiteral("使用指南"));
    EXPECT_TRUE(sections.at(0).toMap().value(QStringLiteral("bullets")).toStringList().isEmpty())
        << "a text of separators shows the title alone";
    EXPECT_EQ(sections.at(1).toMap().value(QStringLiteral("color")).value<QColor>(), QColor(0xFF, 0x6B, 0x6B));
}

TEST(DictionaryResultRulesTest, ClickableRunsOfRussianChineseAndOtherText)
{
    using Kind = ClickableRun::Kind;
    // Neighbouring Russian letters form one run and so do neighbouring Chinese characters, while
    // other text comes as one run for each character. The run texts, put end to end, give the
    // source again; the tap test further down relies on this when it adds up run lengths to find a
    // word's position. A plain run has an empty look-up word.
    const QList<ClickableRun> runs = DictionaryResultRules::clickableRuns(QStringLiteral("Я люблю 中文 abc"));
    const QList<ClickableRun> expected{
        {Kind::russian, QStringLiteral("Я"), QStringLiteral("Я")},
        {Kind::plain, QStringLiteral(" "), {}},
        {Kind::russian, QStringLiteral("люблю"), QStringLiteral("люблю")},
        {Kind::plain, QStringLiteral(" "), {}},
        {Kind::chinese, QStringLiteral("中文"), QStringLiteral("中文")},
        {Kind::plain, QStringLiteral(" "), {}},
        {Kind::plain, QStringLiteral("a"), {}},
        {Kind::plain, QStringLiteral("b"), {}},
        {Kind::plain, QStringLiteral("c"), {}},
    };
    EXPECT_EQ(runs, expected);

    // The Ukrainian і is no Russian letter: it splits the word and makes no text Russian.
    const QList<ClickableRun> ukrainian = DictionaryResultRules::clickableRuns(QStringLiteral("міст"));
    // The three runs are the letter before the Ukrainian one, that letter as plain text, and the
    // two letters after it.
    ASSERT_EQ(ukrainian.size(), 3);
    EXPECT_EQ(ukrainian.at(1), (ClickableRun{Kind::plain, QStringLiteral("і"), {}}));
    EXPECT_FALSE(DictionaryResultRules::isRussianText(QStringLiteral("і")));
    EXPECT_TRUE(DictionaryResultRules::isRussianText(QStringLiteral("ёж")));

    // A stress mark keeps the word whole; the tap looks the word up without it.
    const QList<ClickableRun> stressed = DictionaryResultRules::clickableRuns(QStringLiteral("чита́ю!"));
    // The two runs are the marked word and the exclamation mark. The run keeps two strings apart:
    // the text to draw, with the stress mark, and the word to look up, without it.
    ASSERT_EQ(stressed.size(), 2);
    EXPECT_EQ(stressed.first(), (ClickableRun{Kind::russian, QStringLiteral("чита́ю"), QStringLiteral("читаю")}));

    // Angle brackets in the source must come out as visible characters. Left as they are, the rich
    // text view would read them as a tag and the user would not see them.
    const QString html = DictionaryResultRules::clickableHtml(QStringLiteral("<b>книга</b>"), QColor(Qt::blue));
    EXPECT_TRUE(html.startsWith(QStringLiteral("&lt;b&gt;"))) << "plain text is escaped: " << html.toStdString();
    // The 6 is the length of the searched text, so the position lands on the first character of
    // the link itself; the link then runs up to the next quote. The link is read back through
    // wordOfLink rather than compared as text, which leaves its encoding free to change as long as
    // both functions agree.
    const qsizetype href = html.indexOf(QStringLiteral("href=\"")) + 6;
    const QString link = html.mid(href, html.indexOf(u'"', href) - href);
    EXPECT_EQ(DictionaryResultRules::wordOfLink(link), QStringLiteral("книга"));
}

TEST(DictionaryResultRulesTest, CardConditions)
{
    // The three flags stand for case relations still loading, case relations found, and a
    // morphology analysis at hand. They are plain bools in a row, so their order matters when
    // calls are added here.
    const auto cards = [](const DictionaryData &entry, bool loading, bool relations, bool morphology) {
        return DictionaryResultViewModel::visibleCardsFor(entry, loading, relations, morphology);
    };
    // No Russian word at all: the query is the headword and no Russian-only card appears.
    DictionaryData bare;
    // Only the query is filled in. All three flags are set, yet the main card stands alone: the
    // flags count for nothing without a Russian word.
    bare.query = QStringLiteral("书");
    EXPECT_EQ(cards(bare, true, true, true), QStringList{QStringLiteral("main")});
    DictionaryResultViewModel model;
    model.setEntry(bare);
    EXPECT_EQ(model.headword(), QStringLiteral("书"));
    EXPECT_FALSE(model.isRussianWord());

    DictionaryData chinese;
    // The field meant for the Russian word is filled, but with Chinese text. What counts is the
    // text, not the field: without a Russian letter the entry is treated like one with no Russian
    // word.
    chinese.russian = QStringLiteral("中文");
    EXPECT_EQ(cards(chinese, true, true, true), QStringList{QStringLiteral("main")});

    DictionaryData verb;
    // A Russian word in its original form opens the way for the flags. With none set there is the
    // main card alone; loading by itself is enough for the case relation card, which therefore has
    // its place before any relation has arrived; the morphology card comes after it.
    verb.originalForm = QStringLiteral("читать");
    EXPECT_EQ(cards(verb, false, false, false), QStringList{QStringLiteral("main")});
    EXPECT_EQ(cards(verb, true, false, false), (QStringList{QStringLiteral("main"), QStringLiteral("caseRelation")}));
    EXPECT_EQ(cards(verb, false, true, true),
              (QStringList{QStringLiteral("main"), QStringLiteral("caseRelation"), QStringLiteral("morphology")}));

    DictionaryData caseOnly;
    // Setting the case to an empty string is not the same as leaving it unset. The set field is
    // enough to bring up the grammar card, while the verb above, with no grammar at all, has no
    // such card. The list of grammar fields stays empty all the same.
    caseOnly.grammar.grammaticalCase = QString();
    EXPECT_TRUE(cards(caseOnly, false, false, false).contains(QStringLiteral("grammar")));
    model.setEntry(caseOnly);
    EXPECT_TRUE(model.grammarFields().isEmpty()) << "the case itself is not shown";

    DictionaryData word;
    // This entry shows that "present but empty" is judged differently from card to card. The empty
    // etymology text gives no card, the empty explanation object does give one, and the filled
    // sentence analysis is held back because the type is a single word. The type alone is then
    // changed, and the sentence card appears.
    word.type = QStringLiteral("word");
    word.sentenceAnalysis = SentenceAnalysis{QStringLiteral("直译"), {}, QStringLiteral("主谓"), {}};
    word.etymology = QString();
    word.aiExplanation = AIExplanation{};
    EXPECT_EQ(cards(word, false, false, false), (QStringList{QStringLiteral("main"), QStringLiteral("aiExplanation")}));
    word.type = QStringLiteral("sentence");
    EXPECT_TRUE(cards(word, false, false, false).contains(QStringLiteral("sentenceAnalysis")));
}

TEST(DictionaryResultRulesTest, ReportCarriesTheEntrysContext)
{
    DictionaryData entry;
    entry.type = QStringLiteral("word");
    entry.originalForm = QStringLiteral("книга");
    entry.translation = QStringLiteral("书");
    // The transcription comes without brackets here and with them a few lines below. The line
    // shown is the same in both cases, since brackets are added only where the data has none.
    entry.pronunciation.transcription = QStringLiteral("ˈknʲiɡə");
    DictionaryResultViewModel model;
    model.setEntry(entry);
    EXPECT_EQ(model.transcriptionLine(), QStringLiteral("[ˈknʲiɡə]"));
    entry.pronunciation.transcription = QStringLiteral("[ˈknʲiɡə]");
    model.setEntry(entry);
    EXPECT_EQ(model.transcriptionLine(), QStringLiteral("[ˈknʲiɡə]")) << "brackets of the data are not doubled";
    // The context map holds just the facts the entry has. With no part of speech it has the query
    // type as its single key, which the comparison with a whole map proves; once a part of speech
    // is set, its key joins in.
    QVariantMap feedback = model.feedback();
    EXPECT_EQ(feedback.value(QStringLiteral("context")).toMap(), (QVariantMap{{QStringLiteral("查询类型"), QStringLiteral("word")}}));
    EXPECT_EQ(feedback.value(QStringLiteral("word")).toString(), QStringLiteral("книга"));
    entry.grammar.partOfSpeech = QStringLiteral("名词");
    model.setEntry(entry);
    EXPECT_EQ(model.feedback().value(QStringLiteral("context")).toMap().value(QStringLiteral("词性")).toString(),
              QStringLiteral("名词"));
}

// ---- speech

class ResultPronunciationTest : public zt::FeatureTest
{
protected:
    // The hook is static and captures this fixture, so it has to be taken away again in TearDown,
    // before the object and its list are destroyed. Each call is noted as text, a bar and the
    // language code, which lets a test compare text, language and order in one list.
    void SetUp() override
    {
        zt::FeatureTest::SetUp();
        ResultPronunciation::speakOverride = [this](QString text, QString language) -> QCoro::Task<bool> {
            spoken << text + u'|' + language;
            co_return true;
        };
    }
    // The hook goes first and the base class after it, the reverse of SetUp, so nothing run by the
    // base's clean-up can reach the recording lambda.
    void TearDown() override
    {
        ResultPronunciation::speakOverride = nullptr;
        zt::FeatureTest::TearDown();
    }
    // Calls in the order they were made, for example "hello|ru".
    QStringList spoken;
};

TEST_F(ResultPronunciationTest, RussianTextsSpeakRussianOthersChineseAndBlankNothing)
{
    auto recording = std::make_unique<RecordingHapticDevice>();
    // The plain pointer is taken before the unique_ptr is moved into the service, because the
    // moved-from pointer is empty afterwards. From then on the device belongs to the service, and
    // the test only reads its event list.
    RecordingHapticDevice *device = recording.get();
    zf::Container::instance().put<HapticFeedbackService>(std::make_unique<HapticFeedbackService>(std::move(recording)));
    ASSERT_TRUE(zt::awaitVoid(ResultPronunciation::playEntryText(QStringLiteral("   "))));
    EXPECT_TRUE(spoken.isEmpty());
    EXPECT_TRUE(device->events.isEmpty()) << "no haptic tick for a blank text";
    // Three texts, three language choices. Russian letters in an entry text select "ru"; a text
    // without any, even one that is half Latin, goes out as "zh"; playRussian does not look at the
    // text and sends Latin letters as "ru". Each of the three adds one haptic event, hence the 3
    // below.
    ASSERT_TRUE(zt::awaitVoid(ResultPronunciation::playEntryText(QStringLiteral("Я читаю."))));
    ASSERT_TRUE(zt::awaitVoid(ResultPronunciation::playEntryText(QStringLiteral("hello 你好"))));
    ASSERT_TRUE(zt::awaitVoid(ResultPronunciation::playRussian(QStringLiteral("hello"), true)));
    EXPECT_EQ(spoken, (QStringList{QStringLiteral("Я читаю.|ru"), QStringLiteral("hello 你好|zh"), QStringLiteral("hello|ru")}));
    EXPECT_EQ(device->events.size(), 3);
}

TEST_F(ResultPronunciationTest, AFailedPlayOfAnyKindEndsInTheErrorToast)
{
    // A type outside the std::exception family. A handler written for std::exception alone would
    // let it through, so it takes a catch-all to turn it into the toast.
    struct Outage
    {
    };
    zt::ToastRecorder toasts;
    struct Case { const char *name; std::function<void()> fail; };
    const QList<Case> cases{{"std::exception", [] { throw std::runtime_error("engine down"); }},
                            {"another failure", [] { throw Outage{}; }}};
    for (const Case &c : cases) {
        // The hook copies the failing function into itself, since the loop variable is only a
        // reference to the list's element. The co_return after the throw is not reached, but it
        // makes the lambda a coroutine: the exception is then carried in the task and appears
        // where the task is awaited, not at the call.
        ResultPronunciation::speakOverride = [fail = c.fail](QString, QString) -> QCoro::Task<bool> {
            fail();
            co_return true;
        };
        // Both ways of playing are run for each kind of failure, four passes in all. The recorder
        // is emptied at the start of a pass, so the comparison with a one-element list also proves
        // that a failure is reported once and not twice.
        for (const bool entry : {true, false}) {
            toasts.reset();
            ASSERT_TRUE(zt::awaitVoid(entry ? ResultPronunciation::playEntryText(QStringLiteral("читать"))
                                            : ResultPronunciation::playRussian(QStringLiteral("читать"), true)))
                << c.name;
            EXPECT_EQ(toasts.messages(), QStringList{DictionaryResultRules::playErrorMessage})
                << c.name << (entry ? " (entry)" : " (case relation)");
        }
    }
}

// ---- case relation

class SwitchableStudySettings : public DictionaryStudySettings
{
public:
    // The overrides read these fields at the time they are called, so a test can flip a switch in
    // the middle of a run. Writing a field sends no signal: a test that expects open cards to
    // react at once has to emit changed() itself, and one that leaves it out checks what happens
    // without a notification.
    bool caseRelation = true;
    bool rootAnalysis = false;
    bool isRootAnalysisEnabled() const override { return rootAnalysis; }
    bool isQianyiXTabEnabled() const override { return true; }
    bool isBkrsTabEnabled() const override { return true; }
    bool isCaseRelationEnabled() const override { return caseRelation; }
};

CaseRelationResult oneRelation(const QString &description)
{
    // The word asked for is stored as the relation's description. A test can then tell from the
    // result which request an answer belongs to.
    CaseRelationResult result;
    result.caseRelations << CaseRelation{description, QStringLiteral("读"), {}};
    return result;
}

class CaseRelationSimpleTest : public zt::FeatureTest
{
protected:
    // A failure that is no std::exception.
    struct Outage
    {
    };

    // A model whose smart analysis answers `tag` (none when empty, a failure for "!", a failure of
    // another kind for "!!") and whose case relations answer one relation named after the word,
    // after `delay` for the word "slow", and fail (not with a std::exception) for "broken".
    std::unique_ptr<CaseRelationSimpleModel> makeModel(QString tag)
    {
        auto model = std::make_unique<CaseRelationSimpleModel>();
        // Captured by copy, the tag stays with the model after makeModel has returned. The counter
        // is raised before any of the branches, so an analysis that fails or gives nothing is
        // counted as well.
        model->smartAnalysis = [this, tag](QString) -> QCoro::Task<std::optional<SmartAnalysisResult>> {
            ++analyses;
            if (tag == QStringLiteral("!"))
                throw std::runtime_error("host down");
            if (tag == QStringLiteral("!!"))
                throw Outage{};
            if (tag.isEmpty())
                co_return std::nullopt;
            SmartAnalysisResult result;
            result.primaryPos = tag;
            co_return result;
        };
        model->queryCaseRelation = [this](QString word) -> QCoro::Task<std::optional<CaseRelationResult>> {
            // The request is noted first, ahead of the failure and the delay, so the list shows
            // what was asked, whether or not an answer came.
            requests << word;
            if (word == QStringLiteral("broken"))
                throw Outage{};
            if (word == QStringLiteral("slow")) {
                // The timer lives in the coroutine's frame and real time passes while it runs.
                // After the await only the word is read, and the frame owns that as a parameter
                // taken by value. This matters for the test that destroys the model during the
                // wait, when the lambda and its captures may be gone.
                QTimer timer;
                timer.setSingleShot(true);
                timer.start(150);
                co_await timer;
            }
            co_return oneRelation(word);
        };
        return model;
    }
    void start(CaseRelationSimpleModel &model)
    {
        // QML calls componentComplete after the initial properties are set; here the test plays
        // that part. Word and part of speech are set beforehand so that a single look-up starts
        // with both known. The result of the wait is not checked, so a caller has to look at the
        // loading state or the outcome itself.
        model.componentComplete();
        zt::runUntil([&] { return !model.isLoading(); }, 2s);
    }

    int analyses = 0;
    QStringList requests;
};

TEST_F(CaseRelationSimpleTest, OnlyVerbsAreLookedUp)
{
    struct Case { QString partOfSpeech; QString tag; bool analysed; bool requested; };
    // A given part of speech decides by itself and no analysis is made. Without one the analysis
    // is asked: a verb tag leads to a request, a noun or particle tag ends the matter. When the
    // analysis has no answer or fails, the request goes out all the same, so a missing tag counts
    // as "perhaps a verb".
    const QList<Case> cases{
        {QStringLiteral("名词"), {}, false, false},      {QStringLiteral("noun"), {}, false, false},
        {QStringLiteral("动词"), {}, false, true},       {QStringLiteral("vt."), {}, false, true},
        {QStringLiteral("глагол"), {}, false, true},     {QString(), QStringLiteral("INFN"), true, true},
        {QString(), QStringLiteral("NOUN"), true, false}, {QString(), QStringLiteral("PRCL"), true, false},
        {QString(), QString(), true, true},              {QString(), QStringLiteral("!"), true, true},
    };
    for (const Case &c : cases) {
        // The counters belong to the fixture and are shared by all rows, so they are set back
        // before each one. Otherwise the first row with a request would make every later row look
        // as if it had asked too.
        analyses = 0;
        requests.clear();
        auto model = makeModel(c.tag);
        model->setWord(QStringLiteral("читать"));
        model->setPartOfSpeech(c.partOfSpeech);
        start(*model);
        const std::string label = (c.partOfSpeech + u'/' + c.tag).toStdString();
        EXPECT_EQ(analyses > 0, c.analysed) << label;
        EXPECT_EQ(!requests.isEmpty(), c.requested) << label;
        EXPECT_EQ(model->hasRelations(), c.requested) << label;
    }

    analyses = 0;
    requests.clear();
    // The tag would make the word a verb. If the blank word got as far as the analysis, both an
    // analysis and a request would show up in the counters.
    auto blank = makeModel(QStringLiteral("INFN"));
    blank->setWord(QStringLiteral("   "));
    start(*blank);
    EXPECT_EQ(analyses, 0) << "nothing asked for a blank word";
    EXPECT_TRUE(requests.isEmpty());
    EXPECT_FALSE(blank->isLoading());
}

TEST_F(CaseRelationSimpleTest, AFailureOfAnyKindEndsTheLookUp)
{
    // The analysis fails with something other than a std::exception: the relations are still
    // asked for, the backend deciding whether the word is a verb.
    auto model = makeModel(QStringLiteral("!!"));
    model->setWord(QStringLiteral("читать"));
    start(*model);
    EXPECT_EQ(requests, QStringList{QStringLiteral("читать")});
    EXPECT_TRUE(model->hasRelations());

    // The look-up itself fails so: the card stops loading and shows nothing.
    requests.clear();
    // With the part of speech given, no analysis is needed, and the only thing left to fail is the
    // case relation request.
    auto broken = makeModel(QString());
    broken->setPartOfSpeech(QStringLiteral("动词"));
    broken->setWord(QStringLiteral("broken"));
    start(*broken);
    EXPECT_EQ(requests, QStringList{QStringLiteral("broken")});
    EXPECT_FALSE(broken->isLoading());
    EXPECT_FALSE(broken->hasRelations());
}

TEST_F(CaseRelationSimpleTest, ALateAnswerForAFormerWordIsDropped)
{
    auto model = makeModel(QString());
    model->setPartOfSpeech(QStringLiteral("动词"));
    // The component is completed while it still has no word, so from here on setting the word
    // starts the look-up directly. This is the order of events on a page whose word changes while
    // the card is open.
    model->componentComplete();
    model->setWord(QStringLiteral("slow"));
    EXPECT_TRUE(model->isLoading());
    // The second word is set while the first request is still waiting out its 150 ms. Its own
    // answer comes without a delay, so the answers arrive in the opposite order to the requests.
    model->setWord(QStringLiteral("читать"));
    ASSERT_TRUE(zt::runUntil([&] { return model->hasRelations(); }, 2s));
    // The condition is never true, so this simply keeps the event loop going for 300 ms. That is
    // twice the delay of the slow answer, which must have landed by the time the result is
    // checked; a shorter run could pass without the late answer ever arriving.
    zt::runUntil([] { return false; }, 300ms);
    EXPECT_EQ(requests, (QStringList{QStringLiteral("slow"), QStringLiteral("читать")}));
    ASSERT_TRUE(model->result().has_value());
    EXPECT_EQ(model->result()->caseRelations.first().caseDescription, QStringLiteral("читать"));

    // Only the part of speech changes: a new look-up, which a noun ends.
    model->setPartOfSpeech(QStringLiteral("名词"));
    EXPECT_FALSE(model->hasRelations());
    EXPECT_EQ(requests.size(), 2);
}

// The word becomes blank (a caller with no Russian word to show): nothing of the former word
// shows, neither what it showed nor a look-up of it still on its way.
TEST_F(CaseRelationSimpleTest, ABlankWordShowsNothingOfTheFormerOne)
{
    // Both kinds of blank, an empty string and one of spaces, are combined with both states of the
    // former word. The slow word is still being looked up when the blank arrives; the other one
    // has its relations on show.
    const struct
    {
        const char *former;
        const char *blank;
    } cases[] = {{"slow", "   "}, {"slow", ""}, {"читать", ""}, {"читать", "  "}};
    for (const auto &c : cases) {
        const QString former = QString::fromUtf8(c.former);
        SCOPED_TRACE((former + u'/' + u'"' + QString::fromUtf8(c.blank) + u'"').toStdString());
        requests.clear();
        auto model = makeModel(QString());
        model->setPartOfSpeech(QStringLiteral("动词"));
        model->componentComplete();
        model->setWord(former);
        // Only the quick word is waited for. Waiting for the slow one would end the very state
        // these rows are about, a request still out when the word is cleared.
        if (former != QStringLiteral("slow"))
            ASSERT_TRUE(zt::runUntil([&] { return model->hasRelations(); }, 2s));
        model->setWord(QString::fromUtf8(c.blank));
        // Long enough for the slow word's answer to come in after the word has been cleared. Were
        // it accepted, relations would appear here.
        zt::runUntil([] { return false; }, 300ms);
        EXPECT_EQ(requests, QStringList{former}) << "nothing asked for the blank word";
        EXPECT_FALSE(model->isLoading());
        EXPECT_FALSE(model->hasRelations());
    }
}

TEST_F(CaseRelationSimpleTest, TheSwitchHidesTheCardAndAModelGoneIgnoresItsAnswer)
{
    EXPECT_TRUE(makeModel(QString())->isEnabled()) << "shown while no study settings are registered";
    // A plain pointer is kept so that the switch can be turned after the object is handed to the
    // container. The type named in put is the base class, because that is the type under which the
    // settings are looked up.
    auto *settings = new SwitchableStudySettings;
    settings->caseRelation = false;
    zf::Container::instance().put<DictionaryStudySettings>(settings);
    auto model = makeModel(QString());
    EXPECT_FALSE(model->isEnabled());

    model->setPartOfSpeech(QStringLiteral("动词"));
    model->componentComplete();
    // The model is destroyed while the request is out, and the loop then runs past the 150 ms
    // delay so that the answer arrives with no model left. The test passes by getting through that
    // moment; the request list proves that the look-up had really been started.
    model->setWord(QStringLiteral("slow"));
    model.reset();
    zt::runUntil([] { return false; }, 300ms);
    EXPECT_EQ(requests, QStringList{QStringLiteral("slow")});
}

// ---- morphology view

Lexeme viewLexeme(const QString &word, const QStringList &forms)
{
    // Nothing but the form's text is given. The other members of a form keep their defaults, as
    // the tests built on this compare words and forms alone.
    Lexeme result{word, {}};
    for (const QString &form : forms)
        result.lexemeForms << LexemeForm{form};
    return result;
}

TEST(MorphologyAnalysisViewTest, LexemesKeepTheirPlaceAndTheRicherReading)
{
    // The same word occurs twice with another one between the readings, first with three forms and
    // then with five. The outcome has to show two things at once: the reading with more forms
    // wins, and it stands where the word first occurred, ahead of the word in the middle.
    const QList<Lexeme> three_five{viewLexeme(QStringLiteral("книга"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}),
                                   viewLexeme(QStringLiteral("книжка"), {QStringLiteral("x")}),
                                   viewLexeme(QStringLiteral("книга"), {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                                                   QStringLiteral("4"), QStringLiteral("5")})};
    const QList<Lexeme> kept = MorphologyAnalysisViewModel::dedupeLexemes(three_five);
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(kept.at(0), three_five.at(2)) << "the second reading, at the first one's place";
    EXPECT_EQ(kept.at(1).word, QStringLiteral("книжка"));

    // Both readings have five forms, with different texts. On a tie the earlier one stays, so a
    // later reading has to be strictly richer to take its place.
    const Lexeme first = viewLexeme(QStringLiteral("w"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                                       QStringLiteral("d"), QStringLiteral("e")});
    const Lexeme second = viewLexeme(QStringLiteral("w"), {QStringLiteral("v"), QStringLiteral("w"), QStringLiteral("x"),
                                                        QStringLiteral("y"), QStringLiteral("z")});
    EXPECT_EQ(MorphologyAnalysisViewModel::dedupeLexemes({first, second}), QList<Lexeme>{first});
}

TEST(MorphologyAnalysisViewTest, SixFormsShowAllSevenShowSixAndTheLink)
{
    auto analysis = std::make_shared<SmartAnalysisResult>();
    // Both lexemes below get seven entries. In the first the seventh repeats a form, which leaves
    // six different ones, the largest number shown without a link; in the second the seventh is
    // new, so six are shown and the link counts 7 - 6 = 1.
    const QStringList six{QStringLiteral("книга"), QStringLiteral("книги"), QStringLiteral("книге"), QStringLiteral("книгу"),
                          QStringLiteral("книгой"), QStringLiteral("книгою")};
    analysis->analysis.stemLexeme.lexemes << viewLexeme(QStringLiteral("книга"), six + QStringList{QStringLiteral("книге")})
                                          << viewLexeme(QStringLiteral("дом"), six + QStringList{QStringLiteral("доме")});
    MorphologyAnalysisViewModel model;
    model.setAnalysis(analysis);
    QVariantList lexemes = model.lexemes();
    ASSERT_EQ(lexemes.size(), 2);
    QVariantMap sixForms = lexemes.at(0).toMap();
    EXPECT_EQ(sixForms.value(QStringLiteral("badge")).toString(), QStringLiteral("6 个词形")) << "a repeated form counts once";
    EXPECT_EQ(sixForms.value(QStringLiteral("forms")).toStringList(), six);
    EXPECT_TRUE(sixForms.value(QStringLiteral("moreText")).toString().isEmpty());
    QVariantMap seven = lexemes.at(1).toMap();
    EXPECT_EQ(seven.value(QStringLiteral("forms")).toStringList().size(), 6);
    EXPECT_EQ(seven.value(QStringLiteral("moreText")).toString(), QStringLiteral("还有 1 个词形，点击展开查看全部"));

    // Expansion is remembered by the lexeme's word, not by its position in the list, which is why
    // it can survive the new analysis set below.
    model.expandLexeme(QStringLiteral("дом"));
    seven = model.lexemes().at(1).toMap();
    EXPECT_EQ(seven.value(QStringLiteral("forms")).toStringList().size(), 7);
    EXPECT_TRUE(seven.value(QStringLiteral("expanded")).toBool());

    // A new analysis keeps the expanded words.
    model.setAnalysis(std::make_shared<SmartAnalysisResult>(*analysis));
    EXPECT_TRUE(model.lexemes().at(1).toMap().value(QStringLiteral("expanded")).toBool());
    model.toggleLexeme(QStringLiteral("дом"));
    EXPECT_FALSE(model.lexemes().at(1).toMap().value(QStringLiteral("expanded")).toBool());
}

class MorphologyAnalysisThemeTest : public zt::FeatureTest {};

TEST_F(MorphologyAnalysisThemeTest, RootAspectLinkAndTheSameObjectIsNotExaminedAgain)
{
    // The analysis is held by a shared pointer because the view model recognises it by its
    // address, as the counts further down show.
    auto analysis = std::make_shared<SmartAnalysisResult>();
    analysis->primaryPos = QStringLiteral("INFN");
    RootAspectAnalysisResult rootAspect;
    RootAspectAnalysis reading;
    reading.root = QStringLiteral("чит");
    reading.stem = QStringLiteral("прочита");
    reading.aspect = QStringLiteral("perf");
    // The pair is the partner of the other aspect. The label puts the partner's translated aspect
    // in front of its word, while the bare word is offered separately, so a tap needs no text
    // taken apart.
    reading.aspectPair = AspectPair{QStringLiteral("impf"), QStringLiteral("читать")};
    rootAspect.rootAnalysis << reading;

    MorphologyAnalysisViewModel model;
    model.setAnalysis(analysis, rootAspect);
    EXPECT_FALSE(model.showRootAnalysis()) << "hidden without study settings";
    // Registered after the model was made and given its analysis. The model still follows it, so
    // the settings are fetched when the question is asked and not kept from the start.
    auto *settings = new SwitchableStudySettings;
    zf::Container::instance().put<DictionaryStudySettings>(settings);
    EXPECT_FALSE(model.showRootAnalysis()) << "hidden while the setting is off";
    // Just the field is changed, with no signal and no new analysis. The next call gives the new
    // answer because the switch is read at that moment.
    settings->rootAnalysis = true;
    EXPECT_TRUE(model.showRootAnalysis());
    const QVariantMap root = model.rootAnalysis();
    EXPECT_EQ(root.value(QStringLiteral("aspectName")).toString(), QStringLiteral("完成体"));
    EXPECT_EQ(root.value(QStringLiteral("aspectPairLabel")).toString(), QStringLiteral("未完成体: читать"));
    EXPECT_EQ(root.value(QStringLiteral("aspectPairWord")).toString(), QStringLiteral("читать"));

    ASSERT_NE(theme, nullptr);
    EXPECT_FALSE(model.isDarkMode());
    // The counter is the measure for the rest of the test. A theme change or the same analysis set
    // again must leave it as it is; colours and the like have to come from outside the examined
    // data.
    const int computed = model.cacheComputations();
    const QColor lightTitle = model.titleColor();
    QSignalSpy darkened(&model, &MorphologyAnalysisViewModel::isDarkModeChanged);
    theme->toggleTheme();
    ASSERT_TRUE(theme->isDarkMode());
    // A theme switched while the entry is open recolours it at once, without examining the
    // analysis again.
    EXPECT_TRUE(model.isDarkMode());
    EXPECT_EQ(darkened.size(), 1);
    EXPECT_NE(model.titleColor(), lightTitle);
    EXPECT_EQ(model.cacheComputations(), computed);
    // The same pointer again, so the count stays. The line after the check passes a copy, a
    // different object, to see that a new examination does not lose the dark theme.
    model.setAnalysis(analysis, rootAspect);
    EXPECT_EQ(model.cacheComputations(), computed) << "the same analysis object is not examined again";
    model.setAnalysis(std::make_shared<SmartAnalysisResult>(*analysis), rootAspect);
    EXPECT_TRUE(model.isDarkMode());

    // The switch is still on here. Without a single reading the section stays hidden, so both
    // conditions have to hold: the setting, and something to show.
    rootAspect.rootAnalysis.clear();
    model.setRootAspect(rootAspect);
    EXPECT_FALSE(model.showRootAnalysis());
}

TEST(MorphologyAnalysisViewTest, PartOfSpeechTextDecidesWhetherTablesArePlaced)
{
    // A noun needs both the part of speech and cells. This one has a declension object that is
    // empty, and that is not enough to place the tables.
    SmartAnalysisResult noun;
    noun.primaryPos = QStringLiteral("NOUN");
    noun.analysis.comprehensiveChanges.nounDeclension = DeclensionResult{};
    EXPECT_FALSE(MorphologyFlags::of(noun).showsDeclension()) << "a declension without cells";

    SmartAnalysisResult infinitive;
    // No primary part of speech is set, so the tag list decides. The noun declension does have a
    // cell this time, yet it is ignored because the tag says infinitive: the part of speech takes
    // precedence over the data that happens to be there.
    infinitive.analysis.posTagging.posTags << PosTag{QStringLiteral("читать"), QStringLiteral("INFN"), {}};
    infinitive.analysis.comprehensiveChanges.nounDeclension = DeclensionResult{{}, {}, {}, {DeclensionCell{{}, {}, {}, QStringLiteral("x")}}};
    EXPECT_FALSE(MorphologyFlags::of(infinitive).hasNounDeclension);
    EXPECT_FALSE(MorphologyFlags::of(infinitive).showsDeclension());

    // A verb differs from the noun above: the conjugation object by itself gives it a place, cells
    // or not. Being placed and having something to draw are two separate questions, and the second
    // one is answered by the builder.
    SmartAnalysisResult verb;
    verb.analysis.posTagging.posTags << PosTag{QStringLiteral("читать"), QStringLiteral("VERB"), {}};
    verb.analysis.comprehensiveChanges.verbConjugation = VerbConjugationResult{};
    EXPECT_TRUE(MorphologyFlags::of(verb).showsDeclension()) << "placed even without cells";
    EXPECT_TRUE(DeclensionTables::build(verb).isEmpty()) << "and then draws nothing";

    SmartAnalysisResult pronoun;
    pronoun.primaryPos = QStringLiteral("NPRO");
    EXPECT_TRUE(MorphologyFlags::of(pronoun).nounLike);
}

// ---- declension section

DeclensionCell nounCell(const char16_t *grammaticalCase, std::optional<QString> number, const QString &form)
{
    // The case is written as a UTF-16 literal to keep the long cell lists readable. The gender is
    // left unset, since a noun's table has columns for number only. A number of std::nullopt is
    // different from an empty text and gives a cell that fits no column.
    return DeclensionCell{QString::fromUtf16(grammaticalCase), std::move(number), std::nullopt, form};
}

QStringList column(const DeclensionTable &table, int index)
{
    // value() gives an empty string for a row that is too short, where at() would stop the whole
    // run; a malformed table then shows up as a failed comparison.
    QStringList cells;
    for (const QStringList &row : table.rows)
        cells << row.value(index);
    return cells;
}

TEST(DeclensionSectionTest, NounRowsFollowTheCaseOrderAndLaterCellsWin)
{
    // The cells are out of order on purpose, with two pairs for the same place. The nominative
    // plural is written twice and the second form stays; the genitive plural is first filled and
    // then emptied, and the empty form stays. The dative has no number, so it opens a row without
    // filling a column. Cases with no cell at all get no row, which leaves five.
    DeclensionResult declension;
    declension.cells << nounCell(u"gent", QStringLiteral("sing"), QStringLiteral("книги"))
                     << nounCell(u"nomn", QStringLiteral("sing"), QStringLiteral("книга"))
                     << nounCell(u"voct", QStringLiteral("sing"), QStringLiteral("книга"))
                     << nounCell(u"loct", QStringLiteral("plur"), QStringLiteral("книгах"))
                     << nounCell(u"nomn", QStringLiteral("plur"), QStringLiteral("книги"))
                     << nounCell(u"nomn", QStringLiteral("plur"), QStringLiteral("книжки"))
                     << nounCell(u"gent", QStringLiteral("plur"), QStringLiteral("книг"))
                     << nounCell(u"gent", QStringLiteral("plur"), QString())
                     << nounCell(u"datv", std::nullopt, QStringLiteral("книге"));
    const DeclensionTable table = DeclensionTables::nounTable(declension);
    EXPECT_EQ(table.headers, (QStringList{QStringLiteral("格"), QStringLiteral("单数"), QStringLiteral("复数")}));
    EXPECT_EQ(column(table, 0),
              (QStringList{MorphologyTranslator::translateGrammeme(QStringLiteral("nomn")),
                           MorphologyTranslator::translateGrammeme(QStringLiteral("gent")),
                           MorphologyTranslator::translateGrammeme(QStringLiteral("datv")),
                           MorphologyTranslator::translateGrammeme(QStringLiteral("loct")),
                           MorphologyTranslator::translateGrammeme(QStringLiteral("voct"))}));
    EXPECT_EQ(table.rows.at(0), (QStringList{table.rows.at(0).at(0), QStringLiteral("книга"), QStringLiteral("книжки")}));
    // An emptied cell is not the same as one that was never filled: it holds an empty string,
    // where an untouched one holds a dash. The tap check covers the emptied one.
    EXPECT_EQ(table.rows.at(1).at(2), QString()) << "a later empty form replaces the earlier one";
    EXPECT_FALSE(DeclensionTables::isTappable(table.rows.at(1).at(2)));
    EXPECT_EQ(table.rows.at(2).mid(1), (QStringList{QStringLiteral("-"), QStringLiteral("-")})) << "no number, no cell";

    SmartAnalysisResult analysis;
    analysis.analysis.comprehensiveChanges.nounDeclension = declension;
    // The tag is compared with its case taken into account. Capitals give the numeral title, while
    // the same tag in small letters falls back to the noun title.
    analysis.analysis.comprehensiveChanges.nounDeclension->pos = QStringLiteral("NUMR");
    EXPECT_EQ(DeclensionTables::build(analysis).blocks.first().title, QStringLiteral("数词变格"));
    analysis.analysis.comprehensiveChanges.nounDeclension->pos = QStringLiteral("numr");
    EXPECT_EQ(DeclensionTables::build(analysis).blocks.first().title, QStringLiteral("名词变格"));
    EXPECT_FALSE(DeclensionTables::build(analysis).showMultiPosNote);

    // With a conjugation beside the declension the result covers two parts of speech, which turns
    // the note on and adds a second block after the noun's. The cell's type belongs to no table,
    // so that block has a title and an empty list.
    analysis.analysis.comprehensiveChanges.verbConjugation = VerbConjugationResult{};
    ConjugationCell infinitive;
    infinitive.type = QStringLiteral("infinitive");
    infinitive.form = QStringLiteral("читать");
    analysis.analysis.comprehensiveChanges.verbConjugation->cells << infinitive;
    const DeclensionSectionData both = DeclensionTables::build(analysis);
    EXPECT_TRUE(both.showMultiPosNote);
    ASSERT_EQ(both.blocks.size(), 2);
    EXPECT_EQ(both.blocks.at(1).title, QStringLiteral("动词变位"));
    EXPECT_TRUE(both.blocks.at(1).tables.isEmpty()) << "an unknown type shows only the block title";

    EXPECT_TRUE(DeclensionTables::build(SmartAnalysisResult{}).isEmpty());
}

TEST(DeclensionSectionTest, AdjectiveColumnsByNumberAndGender)
{
    AdjectiveDeclensionResult declension;
    // The plural has an empty gender, and that is fine: gender matters for the three singular
    // columns, while the plural has one column for all. Skipping the case name, the row reads
    // masculine, feminine, neuter, plural, with a dash for the neuter nobody supplied.
    declension.cells << DeclensionCell{QStringLiteral("nomn"), QStringLiteral("sing"), QStringLiteral("masc"), QStringLiteral("новый")}
                     << DeclensionCell{QStringLiteral("nomn"), QStringLiteral("sing"), QStringLiteral("femn"), QStringLiteral("новая")}
                     << DeclensionCell{QStringLiteral("nomn"), QStringLiteral("plur"), QString(), QStringLiteral("новые")};
    const DeclensionTable table = DeclensionTables::adjectiveTable(declension);
    ASSERT_EQ(table.rows.size(), 1);
    EXPECT_EQ(table.rows.first().mid(1), (QStringList{QStringLiteral("новый"), QStringLiteral("новая"), QStringLiteral("-"),
                                                      QStringLiteral("новые")}));
    EXPECT_TRUE(table.scrollable);
    // The weights are turned into pixels in proportion. Here one unit comes to 37.5, so 2 gives 75
    // and 3 gives 112.5, 300 in all.
    EXPECT_EQ(DeclensionTables::scrollingWidths({2, 3, 3}), (QList<double>{75, 112.5, 112.5}));
}

TEST(DeclensionSectionTest, ShortFormsRowIsNamed)
{
    AdjectiveDeclensionResult declension;
    // Short forms come without a case, and one of them is put first. The table still lists the
    // case row first and gathers the two short forms into one named row after it, so their place
    // does not depend on the order of the data.
    declension.cells << DeclensionCell{{}, QStringLiteral("sing"), QStringLiteral("masc"), QStringLiteral("нов")}
                     << DeclensionCell{QStringLiteral("nomn"), QStringLiteral("sing"), QStringLiteral("masc"), QStringLiteral("новый")}
                     << DeclensionCell{{}, QStringLiteral("plur"), {}, QStringLiteral("новы")};
    const DeclensionTable table = DeclensionTables::adjectiveTable(declension);
    ASSERT_EQ(table.rows.size(), 2);
    EXPECT_EQ(table.rows.at(1), (QStringList{QStringLiteral("短尾"), QStringLiteral("нов"), QStringLiteral("-"),
                                             QStringLiteral("-"), QStringLiteral("новы")}));
}

// A participle given by one form, or by the forms of one case, shows that row and its filled
// columns alone; two filled rows keep the whole grid.
TEST(DeclensionSectionTest, ParticipleOfOneRowShowsOnlyItsForms)
{
    // No voice is set, which the title treats as active, and the short mark is left off, so the
    // cells belong to a table of full forms. Tense and type are fixed because cells of another
    // tense or type would go to a table of their own.
    const auto participle = [](QString form, const char *grammaticalCase, const char *gender, const char *number) {
        ConjugationCell c;
        c.type = QStringLiteral("participle");
        c.tense = QStringLiteral("past");
        c.form = std::move(form);
        c.grammaticalCase = QString::fromLatin1(grammaticalCase);
        c.gender = QString::fromLatin1(gender);
        c.number = QString::fromLatin1(number);
        return c;
    };
    struct Case
    {
        QList<ConjugationCell> cells;
        QStringList headers;
        QList<QStringList> rows;
    };
    // One filled cell leaves the case column and one form column. In the second case the two cells
    // share the nominative, so two form columns stay; the plural one has a gender, but it still
    // counts as the single plural column.
    const QList<Case> cases{
        {{participle(QStringLiteral("говоривший"), "nomn", "masc", "sing")},
         {QStringLiteral("格"), QStringLiteral("阳性单数")},
         {{MorphologyTranslator::translateGrammeme(QStringLiteral("nomn")), QStringLiteral("говоривший")}}},
        {{participle(QStringLiteral("говорившая"), "nomn", "femn", "sing"), participle(QStringLiteral("говорившие"), "nomn", "masc", "plur")},
         {QStringLiteral("格"), QStringLiteral("阴性单数"), QStringLiteral("复数")},
         {{MorphologyTranslator::translateGrammeme(QStringLiteral("nomn")), QStringLiteral("говорившая"), QStringLiteral("говорившие")}}},
    };
    for (const Case &c : cases) {
        VerbConjugationResult verb;
        verb.cells = c.cells;
        const DeclensionBlock block = DeclensionTables::verbBlock(verb);
        ASSERT_EQ(block.tables.size(), 1);
        const DeclensionTable &table = block.tables.first();
        EXPECT_EQ(table.title, QStringLiteral("过去时主动形动词"));
        EXPECT_EQ(table.headers, c.headers);
        // Headers, weights and rows have to shrink together. A weight left over for a removed
        // column would give the remaining ones the wrong width.
        EXPECT_EQ(table.weights.size(), c.headers.size());
        EXPECT_EQ(table.rows, c.rows);
    }

    // A second case is enough to bring back the full grid, one case column with four form columns
    // and six case rows, although two cells are filled.
    VerbConjugationResult twoRows;
    twoRows.cells << participle(QStringLiteral("говоривший"), "nomn", "masc", "sing")
                  << participle(QStringLiteral("говорившего"), "gent", "masc", "sing");
    // The table is copied out, not bound to a reference, because the block it comes from is a
    // temporary that ends with this statement.
    const DeclensionTable grid = DeclensionTables::verbBlock(twoRows).tables.first();
    EXPECT_EQ(grid.headers.size(), 5);
    EXPECT_EQ(grid.rows.size(), 6);
}

ConjugationCell conjugation(QString tense, std::optional<QString> person, std::optional<QString> number, QString form,
                            std::optional<QString> voice = {}, std::optional<QString> gender = {})
{
    // Voice and gender may be left out at the call, and they then stay unset, which is not the
    // same as an empty string. The type is not set either; cells made here are sorted by tense and
    // voice.
    ConjugationCell cell;
    cell.tense = std::move(tense);
    cell.person = std::move(person);
    cell.number = std::move(number);
    cell.form = std::move(form);
    cell.voice = std::move(voice);
    cell.gender = std::move(gender);
    return cell;
}

TEST(DeclensionSectionTest, TenseTitlesByAspectAndVoice)
{
    VerbConjugationResult verb;
    verb.aspect = QStringLiteral("perf");
    // Seven cells make four tables: present and past without a voice, then the passive and the
    // reflexive. Two cells end up nowhere, the past form with no gender, for which there is no
    // row, and the second person with an empty form, whose place shows a dash.
    verb.cells << conjugation(QStringLiteral("pres"), QStringLiteral("1per"), QStringLiteral("sing"), QStringLiteral("прочитаю"))
               << conjugation(QStringLiteral("pres"), QStringLiteral("3per"), QStringLiteral("plur"), QStringLiteral("прочитают"))
               << conjugation(QStringLiteral("past"), {}, QStringLiteral("plur"), QStringLiteral("прочитали"), {}, QStringLiteral("femn"))
               << conjugation(QStringLiteral("past"), {}, QStringLiteral("sing"), QStringLiteral("прочиталось"))
               << conjugation(QStringLiteral("pres"), QStringLiteral("3per"), QStringLiteral("sing"), QStringLiteral("читается"), QStringLiteral("pssv"))
               << conjugation(QStringLiteral("pres"), QStringLiteral("3per"), QStringLiteral("sing"), QStringLiteral("читается"), QStringLiteral("rfle"))
               << conjugation(QStringLiteral("pres"), QStringLiteral("2per"), QStringLiteral("sing"), QString());
    DeclensionBlock block = DeclensionTables::verbBlock(verb);
    ASSERT_EQ(block.tables.size(), 4);
    EXPECT_EQ(block.tables.at(0).title, QStringLiteral("将来时"));
    EXPECT_EQ(block.tables.at(0).rows.at(0).mid(1), (QStringList{QStringLiteral("прочитаю"), QStringLiteral("-")}));
    EXPECT_EQ(block.tables.at(0).rows.at(1).mid(1), (QStringList{QStringLiteral("-"), QStringLiteral("-")}))
        << "a cell without a form is left out";
    EXPECT_EQ(block.tables.at(1).title, MorphologyTranslator::translateGrammeme(QStringLiteral("past")));
    EXPECT_EQ(block.tables.at(1).headers.first(), QStringLiteral("性/数"));
    EXPECT_EQ(column(block.tables.at(1), 1), (QStringList{QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-")}))
        << "a past form without a gender is in no row";
    // The plural has a gender here and so lands in that gender's row, in the column after the
    // singular. The row index 1 is the feminine.
    EXPECT_EQ(block.tables.at(1).rows.at(1).at(2), QStringLiteral("прочитали"));
    EXPECT_EQ(block.tables.at(2).title, QStringLiteral("将来时（被动语态）"));
    EXPECT_EQ(block.tables.at(3).title, QStringLiteral("将来时（反身动词）"));

    // The cells stay as they are and only the aspect changes. The titles alone depend on it: a
    // perfective verb's present forms are named future, while an imperfective one, or one with no
    // aspect given, gets the combined title.
    verb.aspect = QStringLiteral("impf");
    block = DeclensionTables::verbBlock(verb);
    EXPECT_EQ(block.tables.at(0).title, QStringLiteral("现在/将来时"));
    EXPECT_EQ(block.tables.at(2).title, QStringLiteral("现在/将来时（被动语态）"));
    verb.aspect.reset();
    EXPECT_EQ(DeclensionTables::verbBlock(verb).tables.at(0).title, QStringLiteral("现在/将来时"));
}

TEST(DeclensionSectionTest, GerundsImperativesAndParticiples)
{
    // Everything but type and form is left unset, so each cell below states exactly the facts that
    // decide its place, and the defaults for missing ones are tested along the way.
    const auto cell = [](const char *type, QString form) {
        ConjugationCell c;
        c.type = QString::fromLatin1(type);
        c.form = std::move(form);
        return c;
    };
    VerbConjugationResult verb;
    ConjugationCell variant = cell("gerund", QStringLiteral("прочитавши"));
    variant.aspect = QStringLiteral("perf");
    variant.variant = true;
    ConjugationCell imperative = cell("imperative", QStringLiteral("читайте"));
    imperative.number = QStringLiteral("plur");
    // This cell is the pattern for three copies. An accusative has two forms depending on animacy,
    // and both belong in one cell of the table. No gender, number or tense is given, which puts
    // the pair in the masculine singular column of the present active table.
    ConjugationCell anim = cell("participle", QStringLiteral("читающего"));
    anim.grammaticalCase = QStringLiteral("accs");
    anim.animacy = QStringLiteral("anim");
    ConjugationCell inan = anim;
    inan.form = QStringLiteral("читающий");
    inan.animacy = QStringLiteral("inan");
    // Same place as the pair but with no animacy. Its form is a word that occurs nowhere else, so
    // finding it in the row could only mean that this cell was let in.
    ConjugationCell noAnimacy = anim;
    noAnimacy.form = QStringLiteral("никто");
    noAnimacy.animacy.reset();
    ConjugationCell plural = cell("participle", QStringLiteral("читающие"));
    plural.number = QStringLiteral("plur");
    ConjugationCell femnInan = anim;
    femnInan.gender = QStringLiteral("femn");
    femnInan.form = QStringLiteral("читающую");
    femnInan.animacy = QStringLiteral("inan");
    // A short participle gets its own table even though full forms are there as well. Its tense
    // and voice give the title, and the short mark adds the ending in brackets.
    ConjugationCell shortForm = cell("participle", QStringLiteral("прочитан"));
    shortForm.isShort = true;
    shortForm.voice = QStringLiteral("pssv");
    shortForm.tense = QStringLiteral("past");
    verb.cells << variant << imperative << anim << inan << noAnimacy << plural << femnInan << shortForm;

    const DeclensionBlock block = DeclensionTables::verbBlock(verb);
    ASSERT_EQ(block.tables.size(), 4);
    const DeclensionTable &gerund = block.tables.at(0);
    EXPECT_EQ(gerund.title, QStringLiteral("副动词"));
    // The columns are the aspect, the normal form and the variant. The cell is marked as a
    // variant, so the middle column stays empty; in this table a missing form is an empty string,
    // while the imperatives below use a dash.
    EXPECT_EQ(gerund.rows, (QList<QStringList>{{QStringLiteral("完成体"), QString(), QStringLiteral("прочитавши")}}));
    const DeclensionTable &imperatives = block.tables.at(1);
    EXPECT_EQ(imperatives.rows, (QList<QStringList>{{QStringLiteral("主动语态"), QStringLiteral("-"), QStringLiteral("читайте")}}));

    const DeclensionTable &full = block.tables.at(2);
    EXPECT_EQ(full.title, QStringLiteral("现在时主动形动词"));
    EXPECT_EQ(full.icon, QStringLiteral("arrowForward"));
    EXPECT_EQ(full.headers.at(1), QStringLiteral("阳性单数"));
    // The plural was given without a case either, and it goes into the first row, the nominative
    // one.
    EXPECT_EQ(full.rows.at(0).at(4), QStringLiteral("читающие")) << "a plural without a gender";
    // Row 3 is the accusative, after nominative, genitive and dative. The two masculine forms are
    // joined with a slash, the animate one first, whereas the feminine with its single form stands
    // alone.
    const QStringList accs = full.rows.at(3);
    EXPECT_EQ(accs.at(1), QStringLiteral("читающего / читающий"));
    EXPECT_EQ(accs.at(2), QStringLiteral("читающую"));
    EXPECT_EQ(accs.at(3), QStringLiteral("-"));
    EXPECT_FALSE(accs.contains(QStringLiteral("никто"))) << "an accusative without animacy shows in no cell";

    const DeclensionTable &shortTable = block.tables.at(3);
    EXPECT_EQ(shortTable.title, QStringLiteral("过去时被动形动词（短尾）"));
    EXPECT_EQ(shortTable.icon, QStringLiteral("arrowBack"));
    EXPECT_EQ(shortTable.rows.at(0).at(1), QStringLiteral("прочитан")) << "no gender counts as masculine";
}

class StressCellTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The word is noted when the question comes in and the counter is raised when the answer
        // is about to go out. The gap between the two tells a test how many answers are still on
        // their way. As the hook is static and writes to this fixture, it is taken away in
        // TearDown.
        StressTextCellModel::stressLookupOverride = [this](QString word) -> QCoro::Task<StressResult> {
            asked << word;
            StressResult result;
            result.success = true;
            result.hasStress = true;
            // A combining acute is put after the last letter, which is no real stress but makes an
            // answered word differ from the plain one, so a test can see that the answer was used.
            result.stressedWord = word + QStringLiteral("́");
            if (word == QStringLiteral("замок")) {
                result.isMultiStress = true;
                result.alternatives = {QStringLiteral("за́мок"), QStringLiteral("замо́к")};
            }
            if (word == QStringLiteral("slow")) {
                QTimer timer;
                timer.setSingleShot(true);
                timer.start(100);
                co_await timer;
            }
            // This runs after the delay and touches the fixture, so a test that asks for the slow
            // word has to wait for its answer before it ends.
            ++answered;
            co_return result;
        };
    }
    void TearDown() override { StressTextCellModel::stressLookupOverride = nullptr; }
    QStringList asked;
    int answered = 0;
};

TEST_F(StressCellTest, StressedFormsAndStaleAnswers)
{
    StressTextCellModel cell;
    cell.setText(QStringLiteral("-"));
    EXPECT_TRUE(asked.isEmpty()) << "a dash asks nothing";
    // The word has two readings. When the lookup reports several, the cell shows all alternatives
    // with a bar between them in place of the single stressed form.
    cell.setText(QStringLiteral("замок"));
    ASSERT_TRUE(zt::runUntil([&] { return cell.displayText() != QStringLiteral("замок"); }, 1s));
    EXPECT_EQ(cell.displayText(), QStringLiteral("за́мок | замо́к"));

    // The slow answer takes 100 ms, and the next word is set before it arrives. In between the
    // cell must show the new plain form at once, not the former word's stressed one.
    cell.setText(QStringLiteral("slow"));
    EXPECT_EQ(cell.displayText(), QStringLiteral("slow")) << "the plain form until its answer comes";
    cell.setText(QStringLiteral("дом"));
    // Both answers in, the late one for "slow" too.
    EXPECT_TRUE(zt::runUntil([&] { return answered == 3; }, 5s));
    // The counter goes up just before the coroutine returns, so the cell may not have dealt with
    // the last answer when the wait ends. One more turn of the loop gives it the chance; without
    // it a wrongly accepted late answer could go unnoticed.
    zt::processEvents();
    EXPECT_EQ(cell.displayText(), QStringLiteral("дом́"));
    EXPECT_EQ(asked, (QStringList{QStringLiteral("замок"), QStringLiteral("slow"), QStringLiteral("дом")}));

    // Success alone does not mean a stress: the lookup went through but reported none. The empty
    // text tells the cell to keep the plain form.
    StressResult none;
    none.success = true;
    EXPECT_TRUE(StressTextCellModel::stressedTextOf(none).isEmpty());
}

// ---- the walk over the stand-in's entries

// The first shown form cell of a table under `item`.
QQuickItem *shownFormCell(QQuickItem *item)
{
    if (item->objectName() == QStringLiteral("formCell") && zt::isShown(item) &&
        !item->property("form").toString().isEmpty())
        return item;
    // The search goes on below an item that does not match, whatever the reason, and takes the
    // children in their order. The cell it returns is therefore the first in tree order, which is
    // not necessarily the topmost on screen.
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = shownFormCell(child))
            return found;
    return nullptr;
}

// The stand-in's language-analysis host and stress service, with no dictionary page open: the
// learning pages' morphology card alone.
class MorphologyCardSession : public zt::FeatureTest
{
protected:
    explicit MorphologyCardSession(QSize size = QSize(420, 860)) : zt::FeatureTest(size) {}

    void SetUp() override
    {
        zt::FeatureTest::SetUp();
        ASSERT_TRUE(analysis.start());
        zt::addLanguageAnalysisEndpoints(analysis);
        Api::settings().languageAnalysisBaseUrl = analysis.baseUrl();
        Api::settings().stressBaseUrl = backend.baseUrl();
    }

    // A second server beside the one of the base fixture, for language analysis alone. As a member
    // it stays up for the whole test, including replies that come late.
    zt::StandInBackend analysis;
};

class DictionaryEntryWalk : public MorphologyCardSession
{
protected:
    explicit DictionaryEntryWalk(QSize size = QSize(420, 860)) : MorphologyCardSession(size) {}

    void SetUp() override
    {
        // The addresses are in place before the dictionary's own objects are registered. The
        // controller can be fetched from the container only after dependencies() has run.
        MorphologyCardSession::SetUp();
        dictionaryBinding()->dependencies();
        controller = zf::Container::instance().find<DictionaryController>();
    }

    // Looks `word` up and waits for the entry, its morphology and its case government.
    void lookUp(const QString &word)
    {
        // The wait moves the test's clock along with the event loop, so delays measured on that
        // clock pass too. The entry's word is compared because the former entry may still be there
        // at the start. A failed assertion leaves this helper but not the test that called it, so
        // a timeout is followed by further failures in the test.
        controller->lookUp(word);
        const bool done = zt::runUntil([&] {
            time.advance(10ms);
            return controller->hasDictionaryData() && controller->dictionaryData()->russianWord() == word &&
                   controller->hasMorphologyAnalysis() && !controller->isLoadingCaseRelation();
        }, 8s);
        ASSERT_TRUE(done) << word.toStdString();
    }
    QQuickItem *loadView()
    {
        // The controller is passed in as an initial property, so the view binds to the same object
        // that lookUp drives. A later lookUp then changes the entry in a view that is already
        // loaded. A null result is left to the caller, who reports the QML errors with it.
        QQuickItem *view = pages().loadData(QByteArrayLiteral("import QtQuick\nimport Zorkamo.Dictionary\n"
                                                              "DictionaryResultView { }\n"),
                                            {{QStringLiteral("controller"), QVariant::fromValue(controller)}});
        return view;
    }
    void settle()
    {
        // The condition never holds, so the full 600 ms are used. It is meant for things that have
        // no single end to wait for, such as animations and layouts that follow one another; the
        // final render brings the picture and the item positions up to date.
        zt::runUntil([&] {
            time.advance(20ms);
            return false;
        }, 600ms);
        pages().render();
    }
    // Scrolls the view so `item` is near its top.
    void scrollTo(QQuickItem *view, QQuickItem *item)
    {
        ASSERT_NE(item, nullptr);
        // The position is taken relative to the scrolled content, so it does not depend on where
        // the view stands now. The upper limit keeps the view from going past its end: with 1000
        // px of content in a view of 860 it is 140, whatever the item's position. The max with 0
        // covers content shorter than the view, where clamp would otherwise get an upper bound
        // below its lower one.
        const QPointF at = item->mapToItem(view->property("contentItem").value<QQuickItem *>(), QPointF(0, 0));
        const double maxY = std::max(0.0, view->property("contentHeight").toDouble() - view->height());
        view->setProperty("contentY", std::clamp(at.y() - 12, 0.0, maxY));
        pages().render();
    }

    DictionaryController *controller = nullptr;
};

TEST_F(DictionaryEntryWalk, NounEntryShowsItsCardsAndDeclension)
{
    lookUp(QStringLiteral("книга"));
    QQuickItem *view = pages().loadData(QByteArrayLiteral("import QtQuick\nimport Zorkamo.Dictionary\n"
                                                          "DictionaryResultView { }\n"),
                                        {{QStringLiteral("controller"), QVariant::fromValue(controller)}});
    ASSERT_NE(view, nullptr) << pages().errors().join(u'\n').toStdString();
    // The texts are collected after this wait, because a card still opening or being laid out may
    // have texts that do not count as visible yet.
    settle();
    const QStringList texts = pages().visibleTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("книга")));
    EXPECT_TRUE(texts.contains(QStringLiteral("书；书籍")));
    EXPECT_TRUE(texts.contains(QStringLiteral("语法信息")));
    EXPECT_TRUE(texts.contains(QStringLiteral("形态学分析")));
    EXPECT_TRUE(texts.contains(QStringLiteral("名词变格")));
    EXPECT_TRUE(texts.contains(QStringLiteral("用法示例")));
    EXPECT_FALSE(texts.contains(QStringLiteral("接格关系"))) << "a noun has no case government";
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("dictionary-entry-noun-phone.png"))));

    // A missing title comes back as a null item, which scrollTo reports as a failure before it
    // uses it.
    scrollTo(view, pages().findByText(QStringLiteral("名词变格")));
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("dictionary-entry-noun-table-phone.png"))));

    // The etymology card starts collapsed with its summary; a tap on its header opens it.
    QQuickItem *header = find(QStringLiteral("sectionHeader_etymology"));
    QQuickItem *summary = find(QStringLiteral("sectionSummary_etymology"));
    ASSERT_NE(header, nullptr);
    ASSERT_NE(summary, nullptr);
    scrollTo(view, header);
    EXPECT_TRUE(zt::isShown(summary));
    const QString etymology = controller->dictionaryData()->etymology.value_or(QString());
    ASSERT_FALSE(etymology.isEmpty());
    EXPECT_EQ(summary->property("text").toString(), DictionaryResultRules::cutSummary(etymology, 40));
    // Mouse events are sent to the window, so the header's centre is turned into scene
    // coordinates. It is computed after the scroll, since scrolling moves the header.
    const QPoint centre = header->mapToScene(QPointF(header->width() / 2, header->height() / 2)).toPoint();
    QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, centre);
    pages().render();
    EXPECT_FALSE(zt::isShown(summary));
    // The open state is held by the shared result controller under the section's key, not by the
    // card itself. Both sides are checked: the state in the controller, and the full text on the
    // screen.
    EXPECT_TRUE(zf::Container::instance().find<DictionaryResultController>()->isSectionExpanded(DictionarySectionKey::etymology));
    EXPECT_NE(pages().findByText(etymology), nullptr);
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// The first shown item under `item` that has a `sourceText` (a text whose words can be tapped).
QQuickItem *firstClickableText(QQuickItem *item)
{
    // Accepts a null item, so the result of a failed find can be passed straight in. An item
    // without the property gives an invalid value, which tells it apart from one whose text is
    // empty for now; both are passed over, but their children are still searched.
    if (!item)
        return nullptr;
    if (item->property("sourceText").isValid() && zt::isShown(item) && !item->property("sourceText").toString().isEmpty())
        return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = firstClickableText(child))
            return found;
    return nullptr;
}

// A tap on a Russian word of an example, on a Chinese run of its translation and on a related
// word's chip hands that word on, once.
TEST_F(DictionaryEntryWalk, TappedWordsOfTheCardsAreHandedOn)
{
    lookUp(QStringLiteral("книга"));
    // With its own look-up off the view merely reports the tapped word. The entry stays open, and
    // the items found below stay in place while one word after another is tapped.
    QQuickItem *view = pages().loadData(QByteArrayLiteral("import QtQuick\nimport Zorkamo.Dictionary\n"
                                                          "DictionaryResultView { lookUpTappedWords: false }\n"),
                                        {{QStringLiteral("controller"), QVariant::fromValue(controller)}});
    ASSERT_NE(view, nullptr) << pages().errors().join(u'\n').toStdString();
    settle();
    // The signal is declared in QML and has no C++ member to point to, so the spy is given its
    // name as a string. Such a name is checked at run time, not by the compiler.
    QSignalSpy tapped(view, SIGNAL(wordTapped(QString)));

    QQuickItem *usage = find(QStringLiteral("section_usageExamples"));
    ASSERT_NE(usage, nullptr);
    scrollTo(view, usage);
    QQuickItem *russian = firstClickableText(usage);
    ASSERT_NE(russian, nullptr);
    // The Russian line and, under it, its translation.
    QQuickItem *chinese = nullptr;
    {
        // The translation is found as a sibling of the Russian line that also has a source text.
        const QList<QQuickItem *> lines = russian->parentItem()->childItems();
        for (QQuickItem *line : lines)
            if (line != russian && line->property("sourceText").isValid())
                chinese = line;
    }
    ASSERT_NE(chinese, nullptr);
    // For each line the first tappable run is found by adding up the lengths of the plain runs
    // before it. In "abc 中文" there are four plain runs of one character, so the word starts at 4,
    // has length 2 and lies between the positions 4 and 6. The tap is placed from the text itself
    // and not from a fixed pixel.
    for (QQuickItem *line : {russian, chinese}) {
        const QString source = line->property("sourceText").toString();
        SCOPED_TRACE(source.toStdString());
        const QList<ClickableRun> runs = DictionaryResultRules::clickableRuns(source);
        int at = 0;
        int length = 0;
        QString word;
        for (const ClickableRun &run : runs) {
            if (run.kind != ClickableRun::Kind::plain) {
                word = run.word;
                length = int(run.text.size());
                break;
            }
            at += int(run.text.size());
        }
        ASSERT_FALSE(word.isEmpty());
        QRectF first;
        QRectF last;
        // The text item gives a cursor rectangle for a character position. Halfway between the
        // ones before and after the word lies its middle, provided both are on the same line,
        // since the height is taken from the first.
        QMetaObject::invokeMethod(line, "positionToRectangle", Q_RETURN_ARG(QRectF, first), Q_ARG(int, at));
        QMetaObject::invokeMethod(line, "positionToRectangle", Q_RETURN_ARG(QRectF, last), Q_ARG(int, at + length));
        const QPointF middle((first.x() + last.x()) / 2, first.center().y());
        // Emptied right before the click, so the count of one below means that this click, and no
        // earlier one, handed the word on exactly once.
        tapped.clear();
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, line->mapToScene(middle).toPoint());
        pages().render();
        ASSERT_EQ(tapped.size(), 1);
        EXPECT_EQ(tapped.at(0).at(0).toString(), word);
    }

    QQuickItem *chip = find(QStringLiteral("relatedWordChip"));
    ASSERT_NE(chip, nullptr);
    scrollTo(view, chip);
    tapped.clear();
    QTest::mouseClick(&pages().window(), Qt::LeftButton, {},
                      chip->mapToScene(QPointF(chip->width() / 2, chip->height() / 2)).toPoint());
    pages().render();
    ASSERT_EQ(tapped.size(), 1);
    EXPECT_EQ(tapped.at(0).at(0).toString(), chip->property("text").toString());
}

// The headword's speaker tapped, then another word looked up at once: the speaker acts once its
// press animation is over, when the card shows the new entry. The tap was for the word left and
// says nothing, neither that word nor the new one; a press over before the look-up speaks the
// word tapped.
TEST_F(DictionaryEntryWalk, TheHeadwordsSpeakerTappedJustBeforeANewLookUpSpeaksNoOtherWord)
{
    QStringList spoken;
    ResultPronunciation::speakOverride = [&](QString text, QString) -> QCoro::Task<bool> {
        spoken << text;
        co_return true;
    };
    // Ten steps of 50 ms make half a second, with a picture drawn after each. The animation needs
    // frames as well as time to move on, so one long sleep would not do.
    const auto afterThePress = [this] {
        // The press animation runs on real time.
        for (int i = 0; i < 10; ++i) {
            QTest::qWait(50);
            pages().render();
        }
    };
    struct Case
    {
        const char *what;
        bool looksUpDuringThePress;
    };
    for (const Case &c : {Case{"a new look-up during the press", true}, Case{"a new look-up after the press", false}}) {
        SCOPED_TRACE(c.what);
        // Each pass starts again from the same entry in a fresh view, so the second case does not
        // inherit a pressed button or the verb entry from the first.
        lookUp(QStringLiteral("книга"));
        QQuickItem *view = loadView();
        ASSERT_NE(view, nullptr) << pages().errors().join(u'\n').toStdString();
        settle();
        QQuickItem *button = find(QStringLiteral("headwordPlay"));
        ASSERT_NE(button, nullptr);
        spoken.clear();
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {},
                          button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
        pages().render();
        // This wait is the only difference between the cases. With it the press ends while the
        // noun is still shown and the noun is spoken; without it the look-up below overtakes the
        // press.
        if (!c.looksUpDuringThePress)
            afterThePress();
        // The controller is called directly because the lookUp helper would also wait for the
        // morphology and the case relations. What is needed is the moment the entry changes, while
        // the press may still be running.
        controller->lookUp(QStringLiteral("читать"));
        ASSERT_TRUE(zt::runUntil([&] {
            time.advance(10ms);
            return controller->hasDictionaryData() && controller->dictionaryData()->russianWord() == u"читать";
        }, 2s));
        pages().render();
        // Time for a press begun before the look-up to come to its end with the new entry on show.
        // The list is checked after it, as an empty list right away would prove nothing.
        afterThePress();
        EXPECT_EQ(spoken, c.looksUpDuringThePress ? QStringList{} : QStringList{QStringLiteral("книга")})
            << spoken.join(u' ').toStdString();
        // Lets the rest of the verb's look-up come in, so that its late replies do not fall into
        // the next pass.
        settle();
    }
    ResultPronunciation::speakOverride = nullptr;
}

TEST_F(DictionaryEntryWalk, VerbEntriesShowCaseGovernmentAndConjugation)
{
    lookUp(QStringLiteral("читать"));
    QQuickItem *view = loadView();
    ASSERT_NE(view, nullptr) << pages().errors().join(u'\n').toStdString();
    settle();
    QStringList texts = pages().visibleTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("接格关系")));
    EXPECT_TRUE(texts.contains(QStringLiteral("读（某物）"))) << "each case government row shows its meaning";
    EXPECT_TRUE(texts.contains(QStringLiteral("动词变位")));
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("dictionary-entry-verb-phone.png"))));

    // Collapsing a card hides its content and shows its summary.
    auto *sections = zf::Container::instance().find<DictionaryResultController>();
    sections->toggleSection(DictionarySectionKey::morphology);
    pages().render();
    EXPECT_FALSE(pages().visibleTexts().contains(QStringLiteral("动词变位")));
    EXPECT_TRUE(pages().visibleTexts().contains(QStringLiteral("词形变格、词性标注等")));
    // Opens the card again. The state lies in the shared controller and would carry over to the
    // next entry, whose tables are looked for among the visible texts below.
    sections->toggleSection(DictionarySectionKey::morphology);

    // The view is not loaded again; it follows the controller to the new entry. This verb is
    // perfective, so its present forms appear under the future title.
    lookUp(QStringLiteral("прочитать"));
    settle();
    texts = pages().visibleTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("将来时"))) << texts.join(u' ').toStdString();
    scrollTo(view, pages().findByText(QStringLiteral("将来时")));
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("dictionary-entry-verb-table-phone.png"))));

    // Tapping a form looks it up.
    QQuickItem *cell = shownFormCell(view);
    ASSERT_NE(cell, nullptr);
    const QString tapped = cell->property("form").toString();
    // The signal is emitted by name and not through a click, since the first cell found may lie
    // outside the visible part of the window. The checks are therefore about what the view does
    // with a tapped form, not about the mouse area.
    QMetaObject::invokeMethod(cell, "tapped", Q_ARG(QString, tapped));
    EXPECT_TRUE(zt::runUntil([&] {
        time.advance(10ms);
        // Two signs are accepted. The search text may already be the tapped form, or the entry may
        // have been replaced by another word before the condition was looked at.
        return controller->searchQuery() == tapped || (controller->hasDictionaryData() &&
                                                        controller->dictionaryData()->russianWord() != QStringLiteral("прочитать"));
    }, 3s)) << "the tapped form " << tapped.toStdString() << " is looked up";
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// The cards other pages put under a word: the case government (which finds out by itself that a
// noun has none) and the morphology view in its own frame.
TEST_F(DictionaryEntryWalk, StandAloneCardsUnderAWord)
{
    lookUp(QStringLiteral("читать"));
    QQuickItem *root = pages().loadData(QByteArrayLiteral(
        "import QtQuick\nimport Zorkamo.Dictionary\n"
        "Column {\n"
        "  id: column\n"
        "  property DictionaryController host\n"
        "  property string nounPos: \"名词\"\n"
        "  width: 420; spacing: 12\n"
        "  CaseRelationSimpleWidget { objectName: \"verbCard\"; width: column.width; word: \"читать\"; partOfSpeech: \"动词\" }\n"
        "  CaseRelationSimpleWidget { objectName: \"nounCard\"; width: column.width; word: \"книга\"; partOfSpeech: column.nounPos }\n"
        "  MorphologyAnalysisWidget { width: column.width; model: MorphologyAnalysisViewModel { controller: column.host } }\n"
        "}\n"),
        {{QStringLiteral("host"), QVariant::fromValue(controller)}});
    ASSERT_NE(root, nullptr) << pages().errors().join(u'\n').toStdString();
    // The card has no height until it has relations to show, which makes the height a sign that
    // the answer is in. The noun's card gets the same wait and the settling after it, so its
    // height of 0 below is a final state and not just an early one.
    ASSERT_TRUE(zt::runUntil([&] {
        time.advance(10ms);
        return find(QStringLiteral("verbCard"))->height() > 0;
    }, 5s));
    settle();
    EXPECT_EQ(find(QStringLiteral("nounCard"))->height(), 0) << "a noun has no case-government card";
    const QStringList texts = pages().visibleTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("接格关系")));
    EXPECT_TRUE(texts.contains(QStringLiteral("给某人读（某物）"))) << "each case government row shows its meaning";
    EXPECT_TRUE(texts.contains(QStringLiteral("形态学分析")));
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("dictionary-case-relation-card-phone.png"))));

    // A Russian word tapped in an example opens the look-up by itself: a page that places the card
    // and connects nothing (as this one) still gets it.
    QStringList lookedUp;
    WordQueryOpener::instance().setHandler([&lookedUp](const QString &word) { lookedUp << word; });
    QQuickItem *example = nullptr;
    // A std::function, because a lambda has no name by which it could call itself. Besides the
    // Russian mark the item must have the tap signal: other items may carry the same property
    // without being tappable. The walk does not stop at the first hit, but the check on `example`
    // keeps that one.
    const std::function<void(QQuickItem *)> seek = [&](QQuickItem *item) {
        if (!example && item->isVisible() && item->property("isRussian").toBool()
            && item->metaObject()->indexOfSignal("wordTapped(QString)") >= 0)
            example = item;
        for (QQuickItem *child : item->childItems())
            seek(child);
    };
    seek(find(QStringLiteral("verbCard")));
    ASSERT_NE(example, nullptr) << "the verb card shows a tappable Russian example";
    // The word passed is chosen by the test and not read from the example. It only has to arrive
    // at the handler unchanged, and once.
    QMetaObject::invokeMethod(example, "wordTapped", Q_ARG(QString, QStringLiteral("книгу")));
    WordQueryOpener::instance().setHandler({});
    EXPECT_EQ(lookedUp, QStringList{QStringLiteral("книгу")});
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// The stand-alone card follows the case-government switch while it is on screen: switched off in
// the study settings it goes at once, and it comes back when switched on again, its relations kept.
TEST_F(DictionaryEntryWalk, TheStandAloneCardFollowsTheSwitchWhileShown)
{
    // Registered before the QML is loaded, so the card finds these settings when it is created and
    // can connect to their signal.
    auto *settings = new SwitchableStudySettings;
    zf::Container::instance().put<DictionaryStudySettings>(settings);
    QQuickItem *root = pages().loadData(QByteArrayLiteral(
        "import QtQuick\nimport Zorkamo.Dictionary\n"
        "Column {\n"
        "  id: column\n"
        "  width: 420\n"
        "  CaseRelationSimpleWidget { objectName: \"verbCard\"; width: column.width; word: \"читать\"; partOfSpeech: \"动词\" }\n"
        "}\n"));
    ASSERT_NE(root, nullptr) << pages().errors().join(u'\n').toStdString();
    QQuickItem *card = find(QStringLiteral("verbCard"));
    ASSERT_TRUE(zt::runUntil([&] {
        time.advance(10ms);
        return card->height() > 0;
    }, 5s));

    // Off comes first because the card starts switched on, so each of the two steps is a real
    // change. The text of a relation is checked besides the height: a card that came back empty
    // would not pass.
    for (const bool enabled : {false, true}) {
        SCOPED_TRACE(enabled);
        settings->caseRelation = enabled;
        // The field gives no notice by itself. An open card hears of the change through this
        // signal alone.
        emit settings->changed();
        settle();
        EXPECT_EQ(zt::isShown(card), enabled);
        EXPECT_EQ(card->height() > 0, enabled);
        EXPECT_EQ(pages().visibleTexts().contains(QStringLiteral("给某人读（某物）")), enabled);
    }
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// A window tall enough to show the whole morphology card of a word, so that every word in it
// can be clicked where it is drawn.
class MorphologyCardClicks : public DictionaryEntryWalk
{
protected:
    // The walk's usual window is 860 high. A mouse event below its edge would hit nothing, and
    // this class clicks at drawn positions without scrolling first.
    MorphologyCardClicks() : DictionaryEntryWalk(QSize(420, 2400)) {}

    // `fx` is the share of the item's width at which to click, 0.5 being the middle. For an item
    // 100 wide, 0.05 clicks 5 px from its left edge, beside the text.
    void click(QQuickItem *item, qreal fx = 0.5)
    {
        ASSERT_NE(item, nullptr);
        const QPoint at = item->mapToScene(QPointF(item->width() * fx, item->height() / 2)).toPoint();
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, at);
        pages().render();
    }
};

// A click on a normal form or a tagged word hands it on once, and both can be selected; a click
// on a tag's grammemes hands on its word; a click on a lexeme's word flips its card like a click
// anywhere else on the header.
TEST_F(MorphologyCardClicks, WordsHandOnOnceAndNamesStaySelectable)
{
    lookUp(QStringLiteral("книга"));
    // The taps are gathered in a list and not in a single value, so a word handed on twice, once
    // by the text and once by the chip around it, shows as two entries.
    QQuickItem *root = pages().loadData(QByteArrayLiteral(
        "import QtQuick\nimport Zorkamo.Dictionary\n"
        "Column {\n"
        "  id: column\n"
        "  property DictionaryController host\n"
        "  property var taps: []\n"
        "  width: 420\n"
        "  MorphologyAnalysisWidget { objectName: \"card\"; width: column.width\n"
        "    model: MorphologyAnalysisViewModel { controller: column.host }\n"
        "    onWordTapped: word => column.taps = column.taps.concat([word]) }\n"
        "}\n"),
        {{QStringLiteral("host"), QVariant::fromValue(controller)}});
    ASSERT_NE(root, nullptr) << pages().errors().join(u'\n').toStdString();
    settle();
    const auto taps = [&] { return root->property("taps").toStringList(); };

    struct Case { const char *objectName; qreal fx; };
    // The chip of a normal form is clicked twice, once on its text and once near its left edge,
    // because different items may take the two clicks. Both must end in the same single hand-over.
    for (const Case &c : {Case{"normalFormChip", 0.5}, Case{"normalFormChip", 0.05}, Case{"tagWord", 0.5}}) {
        SCOPED_TRACE(c.objectName);
        QQuickItem *item = find(QString::fromUtf8(c.objectName));
        ASSERT_NE(item, nullptr);
        // The tagged word is itself the text item, whereas in a chip the text is a named child.
        // The expected word and the selection property are read from that text item.
        QQuickItem *text = item->objectName() == QStringLiteral("tagWord")
                               ? item : item->findChild<QQuickItem *>(QStringLiteral("morphologyChipText"));
        ASSERT_NE(text, nullptr);
        const QString word = text->property("text").toString();
        ASSERT_FALSE(word.isEmpty());
        root->setProperty("taps", QStringList());
        click(item, c.fx);
        EXPECT_EQ(taps(), QStringList{word}) << "one click, one hand-over";
        EXPECT_TRUE(text->property("selectByMouse").toBool()) << "the word can be selected";
    }

    // The tag's chip is one target: a click on its grammemes hands on the tagged word.
    QQuickItem *tagWord = find(QStringLiteral("tagWord"));
    QQuickItem *grammeme = find(QStringLiteral("grammemeChip"));
    ASSERT_NE(tagWord, nullptr);
    ASSERT_NE(grammeme, nullptr);
    root->setProperty("taps", QStringList());
    // The chip says something else than the word that must arrive: the expected value is the text
    // of the tagged word, not of the grammeme that was clicked.
    click(grammeme);
    EXPECT_EQ(taps(), QStringList{tagWord->property("text").toString()}) << "a click on a grammeme, the tag's word once";

    QQuickItem *lexemeWord = find(QStringLiteral("lexemeWord"));
    QQuickItem *chevron = find(QStringLiteral("lexemeChevron"));
    ASSERT_NE(lexemeWord, nullptr);
    ASSERT_NE(chevron, nullptr);
    const QString before = chevron->property("name").toString();
    root->setProperty("taps", QStringList());
    click(lexemeWord);
    // The chevron is searched for again after the click, since opening or closing a lexeme changes
    // the list its card is made from and the item may have been replaced. The comparison is with
    // the icon's former name, so it holds whether the card started open or closed.
    EXPECT_NE(find(QStringLiteral("lexemeChevron"))->property("name").toString(), before)
        << "a click on the lexeme's word flips its card";
    EXPECT_TRUE(taps().isEmpty());
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// The root-analysis switch is asked again whenever the open entry changes in any way: switched
// off in the study settings, the root section goes at the next change of the dictionary's state
// (here another tab chosen), and comes back the same way, the analysis itself untouched.
TEST_F(MorphologyCardClicks, TheRootSectionFollowsTheSwitchAtTheNextChangeOfTheEntry)
{
    auto *settings = new SwitchableStudySettings;
    settings->rootAnalysis = true;
    zf::Container::instance().put<DictionaryStudySettings>(settings);
    lookUp(QStringLiteral("читать"));
    // The root analysis is a reply of its own, and lookUp does not wait for it. Without this wait
    // the section could be missing for a reason that has nothing to do with the switch.
    ASSERT_TRUE(zt::runUntil([&] {
        time.advance(10ms);
        return controller->rootAspectAnalysis().has_value();
    }, 5s));
    QQuickItem *root = pages().loadData(QByteArrayLiteral(
        "import QtQuick\nimport Zorkamo.Dictionary\n"
        "Column {\n"
        "  id: column\n"
        "  property DictionaryController host\n"
        "  width: 420\n"
        "  MorphologyAnalysisWidget { width: column.width\n"
        "    model: MorphologyAnalysisViewModel { controller: column.host } }\n"
        "}\n"),
        {{QStringLiteral("host"), QVariant::fromValue(controller)}});
    ASSERT_NE(root, nullptr) << pages().errors().join(u'\n').toStdString();
    settle();
    // Looks the section up anew at every call, so a section that was removed and made again in
    // between is judged by its present item.
    const auto rootSectionShown = [&] { return zt::isShown(find(QStringLiteral("rootAspectSection"))); };
    ASSERT_TRUE(rootSectionShown());

    // The switch is changed without its signal, and choosing a tab is the only event the card
    // gets. The two steps use different tabs because choosing the tab already open might change
    // nothing, and nothing would then make the card ask again.
    struct Step { bool enabled; int tab; bool shown; };
    for (const Step &step : {Step{false, 1, false}, Step{true, 0, true}}) {
        SCOPED_TRACE(step.tab);
        settings->rootAnalysis = step.enabled;
        controller->switchTab(step.tab);
        settle();
        EXPECT_EQ(rootSectionShown(), step.shown);
    }
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// The morphology card a flash card shows stays open below the study settings page: switching root
// analysis there shows or takes away its root section at once, with no other word looked up.
TEST_F(DictionaryEntryWalk, TheEmbeddedCardFollowsTheRootAnalysisSwitch)
{
    auto *settings = new SwitchableStudySettings;
    zf::Container::instance().put<DictionaryStudySettings>(settings);
    QQuickItem *root = pages().loadData(QByteArrayLiteral(
        "import QtQuick\nimport Zorkamo.WordLookup\n"
        "Column {\n"
        "  width: 360\n"
        "  DeclensionWidget { objectName: \"card\"; width: 360; word: \"читать\" }\n"
        "}\n"));
    ASSERT_NE(root, nullptr) << pages().errors().join(u'\n').toStdString();
    // No entry is looked up here: the widget gets its word and fetches the analysis itself. Its
    // view kind becomes "result" once there is something to show, which is what the other tests of
    // this widget wait for too.
    ASSERT_TRUE(zt::runUntil([&] {
        time.advance(10ms);
        QQuickItem *card = find(QStringLiteral("card"));
        return card && card->property("viewKind").toString() == QStringLiteral("result");
    }, 5s));
    settle();
    const auto rootSectionShown = [&] { return zt::isShown(find(QStringLiteral("rootAspectSection"))); };
    ASSERT_FALSE(rootSectionShown()) << "root analysis starts switched off";

    // The section starts hidden, so each of the three steps is a change. Switching on a second
    // time checks that the section can come back after it has been taken away once.
    for (const bool enabled : {true, false, true}) {
        SCOPED_TRACE(enabled);
        settings->rootAnalysis = enabled;
        // Unlike the test with the tabs, this one does send the signal, and nothing else happens
        // to the card. The change must show through it alone.
        emit settings->changed();
        settle();
        EXPECT_EQ(rootSectionShown(), enabled);
    }
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// The morphology card as the learning pages embed it, on the stand-in's analyses, at a phone's
// and a desktop's width: every layout in it settles (a layout that gives up fails the test).
TEST_F(DictionaryEntryWalk, TheEmbeddedMorphologyCardSettlesAtEveryWidth)
{
    // Three words with different tables, each at a narrow and a wide width, six cards in all. Each
    // is loaded anew, so every layout starts from nothing.
    for (const char *word : {"привет", "мой", "читать"}) {
        for (const int width : {320, 1000}) {
            QQuickItem *root = pages().loadData(QByteArrayLiteral(
                "import QtQuick\nimport Zorkamo.WordLookup\n"
                "Column {\n"
                "  id: column\n"
                "  property string word\n"
                "  property int cardWidth\n"
                "  DeclensionWidget { objectName: \"card\"; width: column.cardWidth; word: column.word }\n"
                "}\n"),
                {{QStringLiteral("word"), QString::fromUtf8(word)}, {QStringLiteral("cardWidth"), width}});
            ASSERT_NE(root, nullptr) << pages().errors().join(u'\n').toStdString();
            zt::runUntil([&] {
                time.advance(10ms);
                QQuickItem *card = find(QStringLiteral("card"));
                return card && card->property("viewKind").toString() == QStringLiteral("result");
            }, 5s);
            settle();
            // The result of the wait above is not used. The state is compared here instead, so
            // that a failure tells which state the card was left in, and for which word.
            EXPECT_EQ(find(QStringLiteral("card"))->property("viewKind").toString(), QStringLiteral("result")) << word;
        }
    }
}

// The items named `name` that are shown under `item`.
QList<QQuickItem *> shownItemsNamed(QQuickItem *item, const QString &name)
{
    // Gathers matches from the whole tree, also below an item that matches or is hidden itself, in
    // tree order.
    QList<QQuickItem *> found;
    if (item->objectName() == name && zt::isShown(item))
        found << item;
    for (QQuickItem *child : item->childItems())
        found << shownItemsNamed(child, name);
    return found;
}

// A participle's tags carry many grammemes: at a phone's width they wrap inside the tagging box
// rather than running past it and the card, and none is dropped.
TEST_F(DictionaryEntryWalk, TaggedGrammemesStayInsideTheTaggingBox)
{
    for (const int width : {300, 360, 1000}) {
        SCOPED_TRACE(width);
        QQuickItem *root = pages().loadData(QByteArrayLiteral(
            "import QtQuick\nimport Zorkamo.WordLookup\n"
            "Column {\n"
            "  id: column\n"
            "  property int cardWidth\n"
            "  DeclensionWidget { objectName: \"card\"; width: column.cardWidth; word: \"прочитанный\" }\n"
            "}\n"),
            {{QStringLiteral("cardWidth"), width}});
        ASSERT_NE(root, nullptr) << pages().errors().join(u'\n').toStdString();
        ASSERT_TRUE(zt::runUntil([&] {
            time.advance(10ms);
            QQuickItem *card = find(QStringLiteral("card"));
            return card && card->property("viewKind").toString() == QStringLiteral("result");
        }, 5s));
        settle();
        QQuickItem *box = find(QStringLiteral("posTaggingBox"));
        ASSERT_NE(box, nullptr);
        // Box and chips are nested at different depths, so both are turned into scene coordinates
        // before they are compared.
        const QRectF boxRect = box->mapRectToScene(QRectF(0, 0, box->width(), box->height()));
        const QList<QQuickItem *> chips = shownItemsNamed(box, QStringLiteral("grammemeChip"));
        int grammemes = 0;
        // The expected number is counted in the analysis data that the card's model holds, not in
        // the picture. Comparing it with the shown chips is what reveals a dropped grammeme, as a
        // missing chip could not fail the check on positions.
        auto *panel = find(QStringLiteral("card"))->property("panel").value<QObject *>();
        ASSERT_NE(panel, nullptr);
        auto *model = panel->property("analysisModel").value<MorphologyAnalysisViewModel *>();
        ASSERT_TRUE(model && model->analysis());
        for (const PosTag &tag : model->analysis()->analysis.posTagging.posTags)
            grammemes += int(tag.grammemes.size());
        ASSERT_GT(grammemes, 6) << "the stand-in's participle is tagged with fewer grammemes than this needs";
        EXPECT_EQ(chips.size(), grammemes);
        for (QQuickItem *chip : chips) {
            const QRectF rect = chip->mapRectToScene(QRectF(0, 0, chip->width(), chip->height()));
            EXPECT_TRUE(boxRect.contains(rect)) << chip->property("modelData").toString().toStdString() << " ends at "
                                                << rect.right() << ", the box at " << boxRect.right();
        }
    }
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// A learning session's card: the page hands the card on screen the next word first and then,
// with the next key, drops it and makes a new one, so at every word a card empties its tables,
// shows the analysis running and fills them again. No layout of the card may hold on to a dropped
// table or lexeme: one deleted first was written to at the card's next resize, and the heap it
// corrupted took the session down while the next word's tables were built. The loop delivers
// the replies as the event loop brings them; under QV4_MM_AGGRESSIVE_GC=1 (the ctest
// dictionary/aggressive_gc) that fault crashed this test at the second word.
TEST_F(MorphologyCardSession, TheCardOfEachWordShowsItsTables)
{
    // The inner cards hang on a model made of the key, so a new key replaces that array, and with
    // it the delegate and its widget. The word is bound from outside and reaches the existing card
    // without replacing it.
    QQuickItem *root = pages().loadData(QByteArrayLiteral(
        "import QtQuick\nimport Zorkamo.WordLookup\n"
        "Column {\n"
        "  id: column\n"
        "  property string word: \"книга\"\n"
        "  property int key: 0\n"
        "  width: 420\n"
        "  Repeater { model: [column.key]\n"
        "    delegate: Column { required property int modelData; width: column.width\n"
        "      Repeater { model: 1; delegate: DeclensionWidget { width: column.width; word: column.word } } } }\n"
        "}\n"), {});
    ASSERT_NE(root, nullptr) << pages().errors().join(u'\n').toStdString();
    const char *words[] = {"читать", "новый", "привет", "мой", "прочитать", "стол", "книга"};
    // One turn of the event loop, the clock moved on.
    const auto turn = [&] {
        // Handles what is waiting, for 5 ms at most, and then moves the test's clock by the same
        // amount. Both are needed: replies come through the loop, and timers on the test's clock
        // do not advance by themselves.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        time.advance(5ms);
    };
    // True only when the result belongs to the given word and a table is there as well. The input
    // is compared because a card can still hold the result of the word before.
    const auto shows = [&](const QString &word) {
        QQuickItem *card = find(QStringLiteral("declensionWidget"));
        auto *state = card ? qvariant_cast<DeclensionWidgetState *>(card->property("panel")) : nullptr;
        return state && state->result() && state->result()->input == word &&
               !zt::findItems(card, QStringLiteral("declensionTable")).isEmpty();
    };
    // A learner faster than the analysis: the next word comes after a fixed share of the loop's
    // turns, while the last word's replies may still be on their way or its tables being built.
    int key = 0;
    // Two rounds of seven words at 400 ms each, so at least 5.6 seconds of changing cards. The
    // second round meets every word again.
    for (int round = 0; round < 2; ++round) {
        for (const char *w : words) {
            // The order of these two lines is the point: the old card receives the new word and
            // starts on it, and is dropped directly after. The key is raised before use and never
            // repeats, so every step really makes a new card, across the rounds too.
            root->setProperty("word", QString::fromUtf8(w));
            root->setProperty("key", ++key);
            QElapsedTimer share;
            share.start();
            while (share.elapsed() < 400)
                turn();
        }
    }
    ASSERT_TRUE(zt::runUntil([&] {
        turn();
        return shows(QStringLiteral("книга"));
    }, 10s)) << "the last word's tables show";
    // Searched for once more after the wait, because the cards seen in the loop have been
    // replaced.
    QQuickItem *card = find(QStringLiteral("declensionWidget"));
    ASSERT_NE(card, nullptr);
    auto *state = qvariant_cast<DeclensionWidgetState *>(card->property("panel"));
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(state->result().has_value());
    EXPECT_EQ(state->result()->input, QStringLiteral("книга"));
    EXPECT_EQ(state->viewKind(), QStringLiteral("result"));
}

// A dropped card takes no analysis any more: what lands after its Repeater let it go is not built.
TEST_F(DictionaryEntryWalk, ADroppedMorphologyCardTakesNoAnalysis)
{
    QQuickItem *root = pages().loadData(QByteArrayLiteral(
        "import QtQuick\nimport Zorkamo.WordLookup\n"
        "Column {\n"
        "  id: column\n"
        "  property bool shown: true\n"
        "  width: 420\n"
        "  Repeater { model: column.shown ? 1 : 0; delegate: DeclensionWidget { objectName: \"card\"; width: column.width; word: \"читать\" } }\n"
        "}\n"), {});
    ASSERT_NE(root, nullptr) << pages().errors().join(u'\n').toStdString();
    QQuickItem *card = find(QStringLiteral("card"));
    ASSERT_NE(card, nullptr);
    // The guarded pointer turns null when the object is deleted. That allows the test to tell
    // three stages apart: in use, released but still there, and gone.
    QPointer<DeclensionWidgetState> state = qvariant_cast<DeclensionWidgetState *>(card->property("panel"));
    ASSERT_FALSE(state.isNull());
    EXPECT_TRUE(state->isLoading());
    // Dropped while its analysis is out; the deletion comes on a later turn of the loop.
    const int asked = state->requestCount();
    // The Repeater lets its delegate go at once but has it deleted on a later turn of the event
    // loop. No turn is run between here and the checks, so the state is still there and can be
    // asked.
    root->setProperty("shown", false);
    ASSERT_FALSE(state.isNull());
    EXPECT_TRUE(state->isReleased());
    state->setWord(QStringLiteral("новый"));
    EXPECT_EQ(state->word(), QStringLiteral("читать")) << "a dropped card starts nothing";
    EXPECT_EQ(state->requestCount(), asked);
    // Running the loop carries out the pending deletion and also lets the analysis that was out
    // come in, after the card has been released.
    settle();
    EXPECT_TRUE(state.isNull());
}

class DictionaryEntryDesktopWalk : public DictionaryEntryWalk
{
protected:
    // Wide enough for the tables to have more room than their columns need, which the phone-sized
    // window does not give them.
    DictionaryEntryDesktopWalk() : DictionaryEntryWalk(QSize(1100, 900)) {}
};

// A new entry is read from its top; the scrolling tables fill a wide card.
TEST_F(DictionaryEntryDesktopWalk, ANewEntryStartsAtTheTopAndTablesFillTheCard)
{
    lookUp(QStringLiteral("читать"));
    QQuickItem *view = loadView();
    ASSERT_NE(view, nullptr) << pages().errors().join(u'\n').toStdString();
    settle();
    // Scrolled down on purpose, and the next line makes sure of it. If the view were still at its
    // top, the later check for 0 would pass without any reset having happened.
    scrollTo(view, pages().findByText(QStringLiteral("动词变位")));
    ASSERT_GT(view->property("contentY").toDouble(), 0);
    const QList<QQuickItem *> tables = zt::findItems(view, QStringLiteral("declensionTable"));
    ASSERT_FALSE(tables.isEmpty());
    for (QQuickItem *table : tables) {
        // Tables in closed cards have no meaningful width and are passed over. The half pixel
        // below allows for rounding in the layout.
        if (!zt::isShown(table))
            continue;
        EXPECT_GE(table->property("contentWidth").toDouble(), table->width() - 0.5) << "a table narrower than its card";
        EXPECT_GT(table->width(), 600);
    }

    // The same view gets the next word, since a freshly loaded one would start at the top in any
    // case.
    lookUp(QStringLiteral("новый"));
    settle();
    EXPECT_EQ(view->property("contentY").toDouble(), 0);
    scrollTo(view, pages().findByText(QStringLiteral("形容词变格")));
    EXPECT_TRUE(pages().visibleTexts().contains(QStringLiteral("短尾")));
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("dictionary-entry-adjective-table-desktop.png"))));
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

TEST_F(DictionaryEntryDesktopWalk, EntriesOnALargeScreen)
{
    lookUp(QStringLiteral("книга"));
    // One view serves both entries: the second look-up changes what it shows, and the second
    // picture is taken from it.
    ASSERT_NE(loadView(), nullptr) << pages().errors().join(u'\n').toStdString();
    settle();
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("dictionary-entry-noun-desktop.png"))));
    lookUp(QStringLiteral("читать"));
    settle();
    EXPECT_TRUE(pages().visibleTexts().contains(QStringLiteral("接格关系")));
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("dictionary-entry-verb-desktop.png"))));
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}


TEST(DictionaryPalette, TheFileHoldsEveryNameTheViewsAskForAndNoOther)
{
    // The names the C++ asks for, and those the entry and relation pages read themselves.
    const QStringList pages{"materialHint", "materialNeutralDeeper", "insetFill", "flatText"};
    EXPECT_TRUE(zt::paletteHoldsExactly(QStringLiteral(":/dictionary/palette.json"), dictionary_palette::names() + pages));
}


class DictionaryEntryPhoneWalk : public DictionaryEntryWalk
{
protected:
    // 360 px is narrower than the usual 420 of the walk, so wide headers and long forms run out of
    // room sooner.
    DictionaryEntryPhoneWalk() : DictionaryEntryWalk(QSize(360, 760)) {}
};

// On a 360 px phone at the largest text size every text of the inflection tables reads whole and
// inside its place: a header too wide for its column (the gerunds' "变体形式 [разг.]") wraps, and
// the header line grows with it, instead of ending in an ellipsis; a form's faint underlined copy
// is as large as the form, not enlarged once more and spilling over the rows below; the titles
// above the tables stay on the card.
TEST_F(DictionaryEntryPhoneWalk, TableTextsAreWholeAtTheLargestTextSize)
{
    ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
    // Every text that was looked at is kept, over all four words. The checks at the end use the
    // list to prove that the two tables that matter most were really among them; a loop that found
    // no tables would otherwise pass in silence.
    QStringList read;
    for (const char *w : {"читать", "новый", "книга", "прочитать"}) {
        const QString word = QString::fromUtf8(w);
        lookUp(word);
        QQuickItem *view = loadView();
        ASSERT_NE(view, nullptr) << pages().errors().join(u'\n').toStdString();
        settle();
        for (QQuickItem *table : zt::findItems(view, QStringLiteral("declensionTable"))) {
            // A walk with its own list instead of recursion. The children are added before the
            // item is judged, so texts below items that are no texts themselves are reached as
            // well.
            QList<QQuickItem *> todo{table};
            while (!todo.isEmpty()) {
                QQuickItem *item = todo.takeLast();
                todo << item->childItems();
                // The class behind QML's Text is not part of Qt's public headers, so it is
                // recognised by its name. Types derived from it in QML count too.
                if (!item->inherits("QQuickText") || !zt::isShown(item))
                    continue;
                read << item->property("text").toString();
                const std::string what = word.toStdString() + ": " + read.last().toStdString();
                // Three ways in which a text may fail to fit: it ends in an ellipsis, or it is
                // drawn wider or higher than its item. The last two matter because a text that
                // spills over is not marked as truncated.
                EXPECT_FALSE(item->property("truncated").toBool()) << what;
                EXPECT_LE(item->property("contentWidth").toDouble(), item->width() + 0.5) << what;
                EXPECT_LE(item->property("contentHeight").toDouble(), item->height() + 0.5) << what;
            }
        }
        for (const QString &name : {QStringLiteral("declensionBlockTitle"), QStringLiteral("declensionTableTitle")}) {
            for (QQuickItem *title : zt::findItems(view, name)) {
                if (!zt::isShown(title))
                    continue;
                // Measured in the view's own coordinates, with 8 px kept free at its right edge.
                // The second check compares the width the title would like with the width it gets,
                // so a title that had to be shortened or wrapped fails as well.
                const QRectF at = title->mapRectToItem(view, QRectF(0, 0, title->width(), title->height()));
                EXPECT_LE(at.right(), view->width() - 8) << word.toStdString() << ": " << title->property("text").toString().toStdString();
                EXPECT_LE(title->property("implicitWidth").toDouble(), title->width() + 0.5) << title->property("text").toString().toStdString();
            }
        }
    }
    EXPECT_TRUE(read.contains(QStringLiteral("变体形式 [разг.]"))) << "the gerunds' table was read";
    EXPECT_TRUE(read.contains(QStringLiteral("阳性单数"))) << "a participle table was read";
}

// On a phone at the largest text size the morphology card's words read whole: no text of the card
// cut, and its stem-family words inside the card and none broken between two letters (one came
// out as "кн" over "ига": measured at the normal size and drawn at the larger one).
TEST_F(DictionaryEntryPhoneWalk, TheMorphologyCardsWordsAreWholeAtTheLargestTextSize)
{
    ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
    for (const char *w : {"книга", "читать", "новый"}) {
        SCOPED_TRACE(w);
        // The card is placed as on a page with a margin of 16 px on both sides: on a 360 px wide
        // item that leaves it 328.
        QQuickItem *root = pages().loadData(QByteArrayLiteral(
            "import QtQuick\nimport Zorkamo.WordLookup\n"
            "Item {\n"
            "  id: column\n"
            "  property string word\n"
            "  DeclensionWidget { objectName: \"card\"; x: 16; width: column.width - 32; word: column.word }\n"
            "}\n"),
            {{QStringLiteral("word"), QString::fromUtf8(w)}});
        ASSERT_NE(root, nullptr) << pages().errors().join(u'\n').toStdString();
        ASSERT_TRUE(zt::runUntil([&] {
            time.advance(10ms);
            QQuickItem *card = find(QStringLiteral("card"));
            return card && card->property("viewKind").toString() == QStringLiteral("result");
        }, 5s));
        settle();
        QQuickItem *card = find(QStringLiteral("declensionCard"));
        ASSERT_NE(card, nullptr);
        // Card and words are compared in scene coordinates, since the words lie several levels
        // below the card.
        const QRectF cardBox = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
        // No text of the card is cut or wider than its item: a chip's faint underlined copy took
        // the word's scaled size and was enlarged once more.
        EXPECT_EQ(zt::clippedTexts(card).join(u' ').toStdString(), "") << "cut";
        const QList<QQuickItem *> words = shownItemsNamed(root, QStringLiteral("lexemeWord"));
        ASSERT_FALSE(words.isEmpty()) << "no stem family shown";
        for (QQuickItem *edit : words) {
            const QString text = edit->property("text").toString();
            const QRectF box = edit->mapRectToScene(QRectF(0, 0, edit->width(), edit->height()));
            EXPECT_TRUE(cardBox.contains(box)) << text.toStdString() << " inside the card";
            // Each word's first and last letters on the same line.
            const auto line = [&](int position) {
                // Gives the height of the line on which a character position lies. Two positions
                // on the same line get the same value, which is all that is compared.
                QRectF at;
                QMetaObject::invokeMethod(edit, "positionToRectangle", Q_RETURN_ARG(QRectF, at), Q_ARG(int, position));
                return at.center().y();
            };
            static const QRegularExpression word(QStringLiteral("\\S+"));
            for (auto it = word.globalMatch(text); it.hasNext();) {
                const auto match = it.next();
                // The position before the last letter is used, not the one after it, because the
                // position after a word can belong to the start of the next line. For a word of
                // five letters at the start these are 0 and 4; with a break after the second
                // letter they would lie on different lines.
                EXPECT_EQ(line(int(match.capturedStart())), line(int(match.capturedEnd()) - 1))
                    << match.captured().toStdString() << " broken between two lines";
            }
        }
    }
}

} // namespace
