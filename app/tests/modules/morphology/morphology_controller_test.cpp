// The morphology analysis on the language-analysis stand-in: which follow-up each part of speech
// gets, the input check, failing and overtaken queries, and the word handed on from the results.
#include "morphology_fixture.h"

#include "modules/dictionary/services/morphology_service.h"
#include "modules/morphology/morphology_analysis_controller.h"

#include "container.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// A smart analysis of `word` whose primary part of speech is `pos`.
QByteArray smartReply(const QString &word, const QString &pos)
{
    // The `analysis` object is left empty, so the reply settles the word's class and carries no
    // table of its own; a table the test then sees has come from a follow-up request.
    return QJsonDocument(QJsonObject{{"input", word}, {"language", "ru"}, {"is_known", true}, {"primary_pos", pos},
                                     {"confidence", 0.9}, {"analysis", QJsonObject{}}})
        .toJson(QJsonDocument::Compact);
}

// The controller is made on first use inside a test body, so after SetUp has pointed `Api` at the
// local analysis host. GoogleTest builds a new fixture object for each test, so the cached pointer
// starts null every time.
class MorphologyControllerTest : public LanguageToolsTest
{
protected:
    MorphologyAnalysisController &controller()
    {
        // Registers and looks up the controller once per test; later calls return the cached
        // pointer without asking the container again. A test that removes the controller from the
        // container must therefore not call this afterwards.
        if (!m_controller) {
            auto &container = zf::Container::instance();
            container.lazyPut<MorphologyAnalysisController>([] { return std::make_unique<MorphologyAnalysisController>(); });
            m_controller = container.find<MorphologyAnalysisController>();
        }
        return *m_controller;
    }
    // Runs one whole query. The word has to be set first, because `analyze()` takes no argument
    // and works on the stored query. Callers read results, paths and toasts as soon as this
    // returns, so it is no use for a reply that is being held; those tests start the analysis
    // themselves.
    void analyze(const QString &word)
    {
        controller().updateQuery(word);
        driveVoid(controller().analyze());
    }
    // Replaces the host's own reply for the smart analysis, whatever word is asked. The other
    // paths keep answering from the lexicon, so the follow-up is still a real one for the word.
    void answerSmartWith(const QString &word, const QString &pos)
    {
        analysis.setFault(MorphologyService::smartAnalysisPath, zt::StandInFault{.body = smartReply(word, pos)});
    }

private:
    // Not owned: the container holds the controller, this is only a shortcut to it.
    MorphologyAnalysisController *m_controller = nullptr;
};

// The match is on the tag as written, and some tags could fit two classes: ADVPRO begins like ADVB
// but must come out as a pronoun. Chinese and Russian names of a class count as well as the short
// tags, while an empty or unknown tag falls to `other`, which leads to the comprehensive request
// further down.
TEST(MorphologyRules, PartsOfSpeechPickTheirFollowUp)
{
    using C = MorphologyPosClass;
    const struct
    {
        const char *pos;
        C expected;
    } cases[] = {
        {"NOUN", C::noun},        {"名词", C::noun},          {"ADJF", C::adjective},   {"ADJS", C::adjective},
        {"COMP", C::adjective},   {"INFN", C::verb},          {"PRTF", C::verb},        {"GRND", C::verb},
        {"NPRO", C::pronoun},     {"ADVPRO", C::pronoun},     {"ADVB", C::nonDeclinable}, {"CONJ", C::nonDeclinable},
        {"PREDK", C::nonDeclinable}, {"наречие", C::nonDeclinable},
        // A capital H or Z anywhere makes a tag non-declinable; lower case does not.
        {"CHAR", C::nonDeclinable}, {"ZZZ", C::nonDeclinable}, {"", C::other}, {"FOO", C::other}, {"noun", C::other},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MorphologyAnalysisController::classify(QString::fromUtf8(c.pos)), c.expected) << c.pos;
}

// Belonging to the Cyrillic script is not enough: і and ў are Cyrillic but not Russian, and are
// refused. The check looks at characters, not at word shape, so a lone hyphen passes, while a
// space inside the text or an empty text does not.
TEST(MorphologyRules, OnlyRussianLettersAndHyphensAreAnalysed)
{
    const struct
    {
        const char *word;
        bool valid;
    } cases[] = {
        {"книги", true}, {"Ёлка", true}, {"ещё", true}, {"по-русски", true}, {"-", true},
        {"кни3ги", false}, {"книгa", false} /* Latin a */, {"две книги", false}, {"іва", false}, {"ўзбек", false}, {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MorphologyAnalysisController::_isValidMorphologyInput(QString::fromUtf8(c.word)), c.valid) << c.word;
}

// Four words go through one controller in turn, so each step also shows that nothing of the word
// before is left. The recorded requests are cleared between words, as the path lists are compared
// whole.
TEST_F(MorphologyControllerTest, EachWordGetsTheAnalysesOfItsPartOfSpeech)
{
    // The blanks around the word are dropped before it becomes the query that the page shows.
    analyze(QStringLiteral("  книги "));
    EXPECT_EQ(controller().query(), QStringLiteral("книги"));
    // The order is part of the check: the follow-up depends on the part of speech in the smart
    // reply, so it can't be sent before that reply is read.
    EXPECT_EQ(analysisPaths(), (QStringList{MorphologyService::smartAnalysisPath, MorphologyService::declensionPath}));
    // The tag from the smart reply is passed on with the declension request.
    EXPECT_EQ(analysis.lastFor(MorphologyService::declensionPath)->query.queryItemValue("pos"), QStringLiteral("NOUN"));
    ASSERT_TRUE(controller().declensionResult());
    EXPECT_EQ(controller().declensionResult()->normalForm, QStringLiteral("книга"));
    EXPECT_FALSE(controller().showsNoteCard());

    analysis.clearRequests();
    analyze(QStringLiteral("красивый"));
    EXPECT_EQ(analysisPaths(), (QStringList{MorphologyService::smartAnalysisPath, MorphologyService::adjectiveDeclensionPath}));
    EXPECT_FALSE(controller().declensionResult()) << "the last word's cards are gone";
    EXPECT_TRUE(controller().adjectiveDeclensionResult());

    analysis.clearRequests();
    analyze(QStringLiteral("читать"));
    // A verb is the one class here with two follow-ups, the conjugation and then the root and
    // aspect.
    EXPECT_EQ(analysisPaths(), (QStringList{MorphologyService::smartAnalysisPath, MorphologyService::verbConjugationPath,
                                            MorphologyService::rootAspectAnalysisPath}));
    ASSERT_TRUE(controller().rootAspectAnalysisResult());
    const QVariantMap root = controller().rootAspectCard();
    EXPECT_EQ(root.value("pairWord").toString(), QStringLiteral("прочитать"));
    EXPECT_EQ(root.value("pairText").toString(), QStringLiteral("完成体: прочитать"));
    // Gathers just the labels of finished rows, so the check holds whatever other rows the summary
    // lists as not done.
    QStringList done;
    for (const QVariant &row : controller().summaryRows())
        if (row.toMap().value("done").toBool())
            done << row.toMap().value("label").toString();
    EXPECT_EQ(done, (QStringList{"变位分析", "词根探源"}));

    analysis.clearRequests();
    analyze(QStringLiteral("быстро"));
    EXPECT_EQ(analysisPaths(), QStringList{MorphologyService::smartAnalysisPath}) << "an adverb: the smart analysis only";
    EXPECT_TRUE(controller().showsNoteCard());
    EXPECT_FALSE(controller().isLoading());
    // Toasts are not reset between the words, so this covers all four queries.
    EXPECT_TRUE(toastMessages().isEmpty()) << toastMessages().join(u'\n').toStdString();
}

// The word stays the same and only the tag changes, which shows that the tag in the smart reply
// picks the follow-up, not the word itself.
TEST_F(MorphologyControllerTest, TagsOutsideTheStandInsWordsStillPickTheirFollowUp)
{
    const struct
    {
        const char *pos;
        QString path;
    } cases[] = {
        {"ADJS", MorphologyService::adjectiveDeclensionPath}, {"COMP", MorphologyService::adjectiveDeclensionPath},
        {"PRTF", MorphologyService::verbConjugationPath},     {"ADVPRO", MorphologyService::declensionPath},
        {"", MorphologyService::comprehensiveChangesPath},     {"FOO", MorphologyService::comprehensiveChangesPath},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pos);
        answerSmartWith(QStringLiteral("книги"), QString::fromUtf8(c.pos));
        analysis.clearRequests();
        analyze(QStringLiteral("книги"));
        // Guards the `at(1)` below. An exact count would not do, since PRTF is a verb form and may
        // ask for the root analysis after the conjugation.
        ASSERT_GE(analysisPaths().size(), 2);
        EXPECT_EQ(analysisPaths().at(1), c.path);
    }
    // The comprehensive changes of a noun carry its declension: both cards are shown.
    EXPECT_TRUE(controller().comprehensiveChangesResult());
    // These read what the last case of the loop, FOO, left behind. A case added at the end with
    // another follow-up would take the comprehensive result away.
    EXPECT_TRUE(controller().declensionResult());
    EXPECT_EQ(controller().declensionResult()->normalForm, QStringLiteral("книга"));
}

// Two refusals with a toast each: blank input is asked for a word, input with a digit or a foreign
// letter is told what is supported.
TEST_F(MorphologyControllerTest, RefusedInputSendsNothing)
{
    for (const QString &word : {QStringLiteral("   "), QStringLiteral("кни3ги"), QStringLiteral("іва")}) {
        // Without the reset the second word would find the first one's toast in the list too.
        toasts->reset();
        analyze(word);
        EXPECT_EQ(toastMessages(), QStringList{word.isEmpty() || word.trimmed().isEmpty()
                                                   ? QStringLiteral("请输入俄语单词")
                                                   : QStringLiteral("仅支持俄语单词分析，标点符号将被自动过滤")});
    }
    // Nothing was cleared in the loop, so this speaks for all three words.
    EXPECT_TRUE(analysis.requests().isEmpty());
    EXPECT_FALSE(controller().hasAnyResult());
}

TEST_F(MorphologyControllerTest, AFailedSmartAnalysisAsksNothingMore)
{
    analysis.setFault(MorphologyService::smartAnalysisPath, zt::StandInFault{.status = 500});
    analyze(QStringLiteral("книги"));
    // Compares all requests with those for the smart path, so the number of retries need not be
    // known. With three tries it is 3 against 3; a declension request on top would make it 4
    // against 3.
    EXPECT_EQ(analysisPaths().size(), analysis.countFor(MorphologyService::smartAnalysisPath)) << "its retries only";
    EXPECT_FALSE(controller().hasAnyResult());
    EXPECT_FALSE(controller().isLoading());
    // Two layers report, in this order: the service that its host is unavailable, then the
    // controller that the analysis failed.
    EXPECT_EQ(toastMessages(), (QStringList{MorphologyService::unavailableToast, QStringLiteral("智能分析失败")}));
}

// The root analysis is an extra to the conjugation: when it fails, the conjugation stays, the card
// is empty and no toast appears, unlike a failed smart analysis, which shows two.
TEST_F(MorphologyControllerTest, AMissingRootAnalysisIsQuiet)
{
    analysis.setFault(MorphologyService::rootAspectAnalysisPath, zt::StandInFault{.status = 503});
    analyze(QStringLiteral("читать"));
    EXPECT_TRUE(controller().verbConjugationResult());
    EXPECT_FALSE(controller().rootAspectAnalysisResult());
    EXPECT_TRUE(controller().rootAspectCard().isEmpty());
    EXPECT_TRUE(toastMessages().isEmpty()) << toastMessages().join(u'\n').toStdString();
}

// The page left while its analysis is on its way: the failure that comes afterwards shows no
// toast over the page shown next.
TEST_F(MorphologyControllerTest, AFailureAnsweredAfterThePageWasLeftShowsNothing)
{
    // An array where an object is expected, so the reply counts as a failure once it is let go.
    analysis.setFault(MorphologyService::smartAnalysisPath, zt::StandInFault{.body = QByteArray("[]"), .hold = true});
    controller().updateQuery(QStringLiteral("книги"));
    // Started, not driven to its end: the reply is held until `releaseHeld()`, so waiting for the
    // end here would block the test.
    auto running = zt::start(asBool(controller().analyze()));
    // The request must have reached the host before the page goes, or the test would leave before
    // there was anything to answer.
    ASSERT_TRUE(zt::runUntil([this] { return analysis.heldCount() == 1; }, 5s));
    // From here on `controller()` must not be called, as the cached pointer is no longer valid.
    zf::Container::instance().remove<MorphologyAnalysisController>(QString(), true);
    analysis.releaseHeld();
    ASSERT_TRUE(zt::runUntil([this] { return analysis.heldCount() == 0; }, 5s));
    // The condition is never true, so the event loop runs for the full 200 ms. A toast that must
    // not come can't be waited for; it can only be given time to appear.
    zt::runUntil([] { return false; }, 200ms);
    EXPECT_TRUE(toastMessages().isEmpty()) << toastMessages().join(u'\n').toStdString();
}

TEST_F(MorphologyControllerTest, ANewQueryOvertakesAHeldOne)
{
    // `times = 1` holds the first smart request alone; the second word's request is answered at
    // once and can finish while the first still waits.
    analysis.setFault(MorphologyService::smartAnalysisPath, zt::StandInFault{.hold = true, .times = 1});
    controller().updateQuery(QStringLiteral("книги"));
    auto first = zt::start(asBool(controller().analyze()));
    ASSERT_TRUE(zt::runUntil([this] { return analysis.heldCount() == 1; }, 5s));
    EXPECT_TRUE(controller().isLoading());

    analyze(QStringLiteral("читать"));
    EXPECT_FALSE(controller().isLoading()) << "the newest query is done";
    // The old reply arrives when the new results already stand, the order in which it could
    // overwrite them.
    analysis.releaseHeld();
    ASSERT_TRUE(zt::runUntil([&] { return first->done; }, 5s));
    zt::runUntil([] { return false; }, 200ms);
    ASSERT_TRUE(controller().smartAnalysisResult());
    EXPECT_EQ(controller().smartAnalysisResult()->input, QStringLiteral("читать"));
    EXPECT_FALSE(controller().declensionResult()) << "the held noun's late answer is dropped and asks nothing more";
    // читать is a verb and asks for no declension, so a request on this path could only come from
    // the held книги.
    EXPECT_EQ(analysis.countFor(MorphologyService::declensionPath), 0);
    EXPECT_FALSE(controller().isLoading());
}

// A query overtaken by a newer one fails afterwards: its failure tells nothing over the new
// word's results, neither the controller's toast nor the service's own.
TEST_F(MorphologyControllerTest, AnOvertakenQueryFailingLaterShowsNoToast)
{
    // The same held reply as when the page is left, but limited to one request, so the newer word
    // gets a good answer.
    analysis.setFault(MorphologyService::smartAnalysisPath,
                      zt::StandInFault{.body = QByteArray("[]"), .hold = true, .times = 1});
    controller().updateQuery(QStringLiteral("книги"));
    auto first = zt::start(asBool(controller().analyze()));
    ASSERT_TRUE(zt::runUntil([this] { return analysis.heldCount() == 1; }, 5s));

    analyze(QStringLiteral("читать"));
    // The new word's results must be in place before the old failure is released, or there would
    // be nothing for it to disturb.
    ASSERT_TRUE(controller().verbConjugationResult());
    analysis.releaseHeld();
    ASSERT_TRUE(zt::runUntil([&] { return first->done; }, 5s));
    zt::runUntil([] { return false; }, 200ms);
    EXPECT_TRUE(toastMessages().isEmpty()) << toastMessages().join(u'\n').toStdString();
    ASSERT_TRUE(controller().smartAnalysisResult());
    EXPECT_EQ(controller().smartAnalysisResult()->input, QStringLiteral("читать"));
}

TEST_F(MorphologyControllerTest, AWordTappedInTheResultsBecomesTheQuery)
{
    analyze(QStringLiteral("читать"));
    controller().analyzeWord(QStringLiteral("прочитать"));
    // Nothing is driven here, so the test waits on the loading flag. That needs the flag to be up
    // by the time `analyzeWord` returns; otherwise the wait would end at once and the checks below
    // would still find читать.
    ASSERT_TRUE(zt::runUntil([this] { return !controller().isLoading(); }, 5s));
    EXPECT_EQ(controller().query(), QStringLiteral("прочитать"));
    ASSERT_TRUE(controller().smartAnalysisResult());
    EXPECT_EQ(controller().smartAnalysisResult()->input, QStringLiteral("прочитать"));
}

} // namespace
