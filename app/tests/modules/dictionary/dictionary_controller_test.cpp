#include "dictionary_controller_fixture.h"
#include "base/api/api.h"

#include "modules/dictionary/managers/dictionary_favorite_manager.h"
#include "modules/dictionary/views/result/dictionary_result_view_model.h"
#include "modules/favorites/favorite_word_api.h"
#include "modules/favorites/favorite_word_service.h"
#include "modules/word_lookup/word_lookup_install.h"
#include "modules/word_lookup/word_query_bottom_sheet_manager.h"
#include "modules/word_widgets/favorite_category_selector.h"
#include "widgets/app_overlay.h"
#include "widgets/word_query_opener.h"
#include "modules/dictionary/views/result/morphology_analysis_view_model.h"
#include "router.h"
#include "services/stress_service.h"
#include "utils/log_utils.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QUrl>

#include <QMetaProperty>

#include <functional>

// The route table entry of the dictionary module.
std::vector<zf::RouteEntry> zorkamoFeatureRoutes_dictionary();

namespace {

// These paths both count requests and choose which answer a fault delays or holds, so they must
// equal the routes the fixture replaces.
const QString searchPath = QStringLiteral("/api/dictionary/search");
const QString caseRelationPath = QStringLiteral("/api/ai/case-relation");

// Watches the properties a class declares itself: at each notify signal it records the values of
// the properties that signal notifies, and it tells the properties whose value differs from the
// last one recorded (changed without a signal) and the signals that came without a change.
class NotifyRecorder : public QObject
{
    Q_OBJECT

public:
    // Starts at propertyOffset(), so inherited properties such as objectName are left out. The
    // values read here are the baseline: a change made before construction is not seen, and one
    // made afterwards needs a signal.
    NotifyRecorder(QObject *watched, const QMetaObject &declaring) : m_watched(watched)
    {
        // The slot is found by its text signature, so renaming record() or giving it a parameter
        // makes this -1 and the connections below fail at run time, not at compile time. Having no
        // parameters lets it be connected to a notify signal of whatever signature.
        const int slot = metaObject()->indexOfSlot("record()");
        QSet<int> connected;
        for (int i = declaring.propertyOffset(); i < declaring.propertyCount(); ++i) {
            const QMetaProperty property = declaring.property(i);
            // Without a notify signal there is nothing to compare a change with, so such a
            // property is not watched at all.
            if (!property.hasNotifySignal())
                continue;
            m_properties.append(property);
            m_last.insert(property.name(), property.read(watched));
            // Several properties may share one notify signal. A second connection would run
            // record() twice for one emission, and the second run would find the value already
            // recorded and report a signal without a change.
            if (!connected.contains(property.notifySignalIndex())) {
                connected.insert(property.notifySignalIndex());
                QMetaObject::connect(watched, property.notifySignalIndex(), this, slot);
            }
        }
    }

    // Properties whose value changed since it was last recorded.
    QStringList unnotified() const
    {
        QStringList names;
        for (const QMetaProperty &property : m_properties) {
            // Reads the live value but does not record it, so a change without a signal is
            // reported again at later steps until its signal comes or the old value returns.
            if (property.read(m_watched) != m_last.value(property.name()))
                names << QString::fromLatin1(property.name());
        }
        return names;
    }
    // May hold a name several times, once for each needless signal; the test empties it after each
    // step. The set below is left to grow over the whole run, to show which properties were
    // exercised at all.
    QStringList signalsWithoutChange;
    QSet<QString> notified;

public slots:
    void record()
    {
        for (const QMetaProperty &property : m_properties) {
            // senderSignalIndex() is meaningful only while a signal is being delivered, so
            // record() must not be called directly. If one signal serves two properties and just
            // one of them changed, the other is listed as signalled without a change.
            if (property.notifySignalIndex() != senderSignalIndex())
                continue;
            const QVariant value = property.read(m_watched);
            // The comparison has to come before the insert below, which overwrites the value it
            // compares with.
            if (value == m_last.value(property.name()))
                signalsWithoutChange << QString::fromLatin1(property.name());
            m_last.insert(property.name(), value);
            notified.insert(QString::fromLatin1(property.name()));
        }
    }

private:
    // Not owned; the watched object must be alive whenever unnotified() reads it.
    QObject *m_watched;
    QList<QMetaProperty> m_properties;
    QHash<QString, QVariant> m_last;
};

class DictionaryControllerTest : public DictionaryTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first: it puts the backend's dictionary routes in place, and the
        // stress address below is taken from that backend.
        DictionaryTest::SetUp();
        // Copy-all asks the stand-in's stress host.
        Api::settings().stressBaseUrl = backend.baseUrl();
        hit(QStringLiteral("книга"), 11, QStringLiteral("书"), QStringLiteral("noun"));
        hit(QStringLiteral("читать"), 12, QStringLiteral("读"), QStringLiteral("verb"));
        // дом has no part of speech on purpose, which makes it the entry that tests the rule for
        // asking about case government without one.
        hit(QStringLiteral("дом"), 13, QStringLiteral("房子"), QString());
        smartAnalysis(QStringLiteral("книга"), QStringLiteral("NOUN"));
        smartAnalysis(QStringLiteral("читать"), QStringLiteral("INFN"));
        smartAnalysis(QStringLiteral("дом"), QStringLiteral("NOUN"));
        // Only читать gets a case relation here. Other words receive the fixture's successful
        // reply without data, so a case relation seen beside another entry must have come from
        // читать.
        caseRelations.insert(QStringLiteral("читать"),
                             R"({"success":true,"code":2000,"data":[{"caseDescription":"四格","meaning":"读什么"}]})");
    }

    // Gives an empty string when no entry is shown, so a test can expect "no entry" without
    // dereferencing an empty value.
    QString shownQuery() { return controller().dictionaryData() ? controller().dictionaryData()->query : QString(); }
};

TEST_F(DictionaryControllerTest, InputCheckAcceptsOneScriptAndExplainsRefusals)
{
    struct Case
    {
        const char16_t *text;
        const char16_t *refusal; // none: accepted
    };
    // Chinese may be mixed with Latin letters, but not with Russian. The last text is Cyrillic,
    // yet its letters are not in the Russian alphabet, so it is refused like the digits.
    const Case cases[] = {
        {u"привет мир", nullptr},
        {u"你好abc", nullptr},
        {u"привет 你好", u"不能同时输入中文和俄语\n请只输入中文或只输入俄语"},
        {u"nihao", u"检测到拼音输入\n请选择中文后再搜索"},
        {u"123", u"请输入中文或俄语进行查询\n仅支持中文、俄语字符和基本标点符号"},
        {u"ўі", u"请输入中文或俄语进行查询\n仅支持中文、俄语字符和基本标点符号"},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(DictionaryController::_isValidDictionaryInput(text), c.refusal == nullptr);
        // Accepted texts stop here and are not looked up, which is why the request count after the
        // loop can be zero.
        if (!c.refusal)
            continue;
        // The last two cases expect the same message, so each refusal starts with an empty record
        // and reset toast state. The comparison with a one-element list then also proves that the
        // message came exactly once.
        toasts->clear();
        ToastUtils::resetForTest();
        run(controller().queryContent(text));
        EXPECT_EQ(toastMessages(), QStringList{QString::fromUtf16(c.refusal)});
    }
    // A refused input is stopped before the network: no search request was sent for the four
    // refused texts.
    EXPECT_EQ(requestsTo(searchPath), 0);
}

// A failure told by a toast is in the log too, under the controller's tag.
TEST_F(DictionaryControllerTest, ToldFailuresAreLoggedUnderTheControllersTag)
{
    struct Case
    {
        const char *name;
        std::function<QCoro::Task<void>(DictionaryController &)> act;
        QString message;
    };
    const Case cases[] = {
        {"empty look-up", [](DictionaryController &c) { return c.queryContent(QStringLiteral("  ")); },
         QStringLiteral("请输入查询内容")},
        {"refused input", [](DictionaryController &c) { return c.queryContent(QStringLiteral("nihao")); },
         QStringLiteral("检测到拼音输入\n请选择中文后再搜索")},
        {"no entry for the word", [](DictionaryController &c) { return c.queryContent(QStringLiteral("столб")); },
         QStringLiteral("未找到该词的详细信息")},
        {"no hit for a Chinese query",
         [](DictionaryController &c) {
             // searchDictionary() takes no argument and works on the query set here, unlike
             // queryContent(), which is given its word.
             c.updateSearchQuery(QStringLiteral("飞船"));
             return c.searchDictionary();
         },
         QStringLiteral("抱歉，暂时没有找到\"飞船\"的俄语翻译，请尝试其他词汇")},
    };
    const QString marker = QStringLiteral(" - DictionaryController");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LogUtils::resetFilters();
        run(c.act(controller()));
        settle();
        EXPECT_EQ(toastMessages().last(), c.message);
        QFile file(LogWriteUtils::getIns().logFilePath);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // The log file is shared by the cases, so the last entry with the tag is the one to
        // examine. The assertion below matters: with -1, mid() would return the whole log and an
        // older entry could satisfy the check.
        const qsizetype at = text.lastIndexOf(marker);
        ASSERT_GE(at, 0);
        EXPECT_TRUE(text.mid(at).contains(c.message)) << text.mid(at).toStdString();
    }
}

TEST_F(DictionaryControllerTest, HowManyHitsDecidesBetweenEntryAndList)
{
    struct Case
    {
        int hits;
        bool listOpen;
        bool entryShown;
    };
    // One hit goes straight to its entry, three open the list with the first hit's entry shown as
    // well, and six open the list alone.
    const Case cases[] = {{1, false, true}, {3, true, true}, {6, true, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.hits);
        // The first hit is книга in each case because SetUp gives that word a reply of its own,
        // which the entry's fetch by word needs. The others are fillers: with three hits they are
        // книга1 and книга2, with ids 101 and 102.
        QList<QByteArray> items{hitJson(QStringLiteral("книга"), 11, QStringLiteral("书"), QStringLiteral("noun"))};
        for (int i = 1; i < c.hits; ++i)
            items << hitJson(QStringLiteral("книга%1").arg(i), 100 + i, QStringLiteral("书%1").arg(i), QString());
        hits(QStringLiteral("кни"), items);

        // The spaces around the query test the trimming: the canned reply and the expected history
        // both use the bare кни.
        controller().updateSearchQuery(QStringLiteral(" кни "));
        run(controller().searchDictionary());
        EXPECT_FALSE(controller().showWelcome());
        EXPECT_FALSE(controller().isSearching());
        EXPECT_EQ(controller().searchResults().size(), c.hits);
        EXPECT_EQ(controller().showingSearchResults(), c.listOpen);
        // The six-hit case follows one that showed книга, so the empty string also proves that a
        // new search takes the earlier entry away.
        EXPECT_EQ(shownQuery(), c.entryShown ? QStringLiteral("книга") : QString());
        // The typed query goes into the history, not the hit.
        EXPECT_EQ(controller().searchHistory(), QStringList{QStringLiteral("кни")});
    }
}

TEST_F(DictionaryControllerTest, ARussianQueryWithoutHitsOffersSpellingSuggestions)
{
    // Suggestions come in two shapes, a plain string and an object with "word"; both must become
    // results, hence the check of index 1 below. Neither misspelt word has a search reply, so the
    // search itself finds nothing.
    morph(QStringLiteral("spell-check"), QStringLiteral("кнега"), R"({"is_known":false,"suggestions":["книга",{"word":"книги"}]})");
    morph(QStringLiteral("spell-check"), QStringLiteral("кнеги"), R"({"is_known":true,"suggestions":["книги"]})");

    controller().updateSearchQuery(QStringLiteral("кнега"));
    run(controller().searchDictionary());
    settle();
    ASSERT_EQ(controller().searchResults().size(), 2);
    EXPECT_EQ(controller().searchResults().at(1).queryWord, QStringLiteral("книги"));
    EXPECT_EQ(controller().searchResults().at(1).translation, QStringLiteral("拼写建议"));
    EXPECT_TRUE(controller().searchResults().at(1).isSpellSuggestion);
    EXPECT_TRUE(controller().showingSearchResults());
    EXPECT_EQ(toastMessages().last(), QStringLiteral("未找到结果，已为您显示拼写建议"));

    // A suggestion is only a word with a label in place of a translation; choosing it looks the
    // word up like a hit and closes the list.
    run(controller().selectSearchResult(controller().searchResults().at(0)));
    EXPECT_EQ(shownQuery(), QStringLiteral("книга"));
    EXPECT_FALSE(controller().showingSearchResults());

    // A word the analyser knows gets the not-found message, suggestions or not.
    controller().updateSearchQuery(QStringLiteral("кнеги"));
    run(controller().searchDictionary());
    settle();
    EXPECT_EQ(toastMessages().last(), QStringLiteral("抱歉，暂时没有找到\"кнеги\"的中文翻译，请检查拼写或尝试其他词汇"));
    EXPECT_FALSE(controller().showingSearchResults());
}

TEST_F(DictionaryControllerTest, TheNewestLookUpWinsOverAnOlderOneAnsweringLater)
{
    // Creates and settles the controller now, so that its start-up does not run in the middle of
    // the timed steps below.
    controller();
    // The fault is used up by the first search, so книга is answered 400 ms late while дом is
    // answered at once.
    backend.setFault(searchPath, zt::StandInFault{.delay = std::chrono::milliseconds(400), .times = 1});
    // The controller is passed as an argument and not captured. A capture would live in this
    // temporary closure, which is destroyed at the end of the statement, while the coroutine is
    // still suspended; a parameter is kept in the coroutine's own frame.
    auto older = zt::start([](DictionaryController &c) -> QCoro::Task<bool> {
        auto looking = c.queryContent(QStringLiteral("книга"));
        co_await looking;
        co_return true;
    }(controller()));
    // The older request must have reached the backend before дом is asked for, otherwise дом could
    // take the delay and the order would be reversed.
    ASSERT_TRUE(zt::runUntil([&] { return requestsTo(searchPath, QStringLiteral("книга")) == 1; }));

    run(controller().queryContent(QStringLiteral("дом")));
    EXPECT_EQ(shownQuery(), QStringLiteral("дом"));
    EXPECT_FALSE(controller().isSearching());

    // Waiting for the older look-up to end makes the checks below run after its answer was
    // handled. A stack of one and a history of one show that it left no trace in either.
    ASSERT_TRUE(zt::runUntil([&] { return older->done; }));
    settle();
    EXPECT_EQ(shownQuery(), QStringLiteral("дом"));
    EXPECT_EQ(controller().searchQuery(), QStringLiteral("дом"));
    EXPECT_EQ(controller().queryStackManager().stack().size(), 1);
    EXPECT_EQ(controller().searchHistory(), QStringList{QStringLiteral("дом")});
    ASSERT_TRUE(controller().morphologyAnalysis().has_value());
    EXPECT_EQ(controller().morphologyAnalysis()->input, QStringLiteral("дом"));
}

TEST_F(DictionaryControllerTest, AControllerGoneWhileItsRequestIsHeldTouchesNothingWhenTheAnswerComes)
{
    using Start = std::function<QCoro::Task<void>(DictionaryController &)>;
    // Makes the starting function for one word. The word is copied as a pointer, so it has to be a
    // string literal or something else that outlives the case.
    const auto lookUp = [](const char *word) -> Start {
        return [word](DictionaryController &page) { return page.queryContent(QString::fromUtf8(word)); };
    };
    const struct
    {
        const char *name;
        QString held;
        Start start;
    } cases[] = {
        {"the list search", searchPath,
         [](DictionaryController &page) {
             page.updateSearchQuery(QStringLiteral("книга"));
             return page.searchDictionary();
         }},
        {"the look-up of a word", searchPath, lookUp("книга")},
        {"the case government of the entry", caseRelationPath, lookUp("читать")},
        {"the morphology of the entry", QStringLiteral("/api/morph/smart-analysis"), lookUp("книга")},
        {"the stress of the copied text", StressService::singlePath,
         [](DictionaryController &page) -> QCoro::Task<void> {
             co_await page.queryContent(QStringLiteral("книга"));
             co_await page.copyAllContent();
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        backend.setFault(c.held, zt::StandInFault{.hold = true, .times = 1});
        // Made directly and not through controller(), because the test must be able to destroy it
        // while its request is held. onInit() therefore has to be called by hand.
        auto page = std::make_unique<DictionaryController>();
        page->onInit();
        // The start function is taken by value, so it lives in the coroutine's frame for as long
        // as the coroutine is suspended.
        auto started = zt::start([](Start start, DictionaryController &on) -> QCoro::Task<bool> {
            co_await start(on);
            co_return true;
        }(c.start, *page));
        // The condition also moves the test clock on at each poll, so work scheduled on that clock
        // can get as far as sending the request that is to be held.
        ASSERT_TRUE(zt::runUntil([&] {
            time.advance(std::chrono::milliseconds(20));
            return backend.heldCount() == 1;
        }));
        const QStringList toastsBefore = toastMessages();
        // The order is the point of the test: the toasts are noted, the controller is destroyed,
        // and then the answer is let through. The waiting task must still end, without an error
        // and without a new toast.
        page.reset();
        backend.releaseHeld();
        ASSERT_TRUE(zt::runUntil([&] { return started->done; }));
        settle();
        EXPECT_TRUE(started->error.isEmpty()) << started->error.toStdString();
        EXPECT_EQ(toastMessages(), toastsBefore);
    }
}

TEST_F(DictionaryControllerTest, AnEarlierEntrysLateAnalysesDoNotDescribeTheNewOne)
{
    controller();
    // Each fault works once and is set before читать is looked up, so that word's two analyses are
    // meant to be slow and книга's to be normal.
    const auto late = zt::StandInFault{.delay = std::chrono::milliseconds(400), .times = 1};
    backend.setFault(QStringLiteral("/api/morph/smart-analysis"), late);
    backend.setFault(caseRelationPath, late);
    run(controller().queryContent(QStringLiteral("читать")));
    ASSERT_TRUE(zt::runUntil([&] { return requestsTo(caseRelationPath, QStringLiteral("читать")) == 1; }));

    run(controller().queryContent(QStringLiteral("книга")));
    // The condition is never true, so this waits the full 700 ms of real time, longer than the 400
    // ms delay, and both late answers arrive before the checks.
    zt::runUntil([] { return false; }, std::chrono::milliseconds(700));
    settle();
    EXPECT_EQ(shownQuery(), QStringLiteral("книга"));
    ASSERT_TRUE(controller().morphologyAnalysis().has_value());
    EXPECT_EQ(controller().morphologyAnalysis()->input, QStringLiteral("книга"));
    // книга is a noun and asks for no case government, so a value here would be the one for
    // читать. The loading flag must also be down, though the request that raised it was overtaken.
    EXPECT_FALSE(controller().caseRelationResult().has_value());
    EXPECT_FALSE(controller().isLoadingCaseRelation());
}

// An entry's analysis, overtaken by the next look-up, fails afterwards: its failure tells nothing
// over the new word's entry, neither the manager's toast nor the service's own.
TEST_F(DictionaryControllerTest, AnEarlierEntrysLateFailedAnalysisShowsNoToastOverTheNewOne)
{
    controller();
    smartAnalysis(QStringLiteral("книга"), QStringLiteral("NOUN"));
    // The held answer is an empty array where an analysis object is expected, so the analysis of
    // читать fails once it is released.
    backend.setFault(QStringLiteral("/api/morph/smart-analysis"),
                     zt::StandInFault{.body = QByteArray("[]"), .hold = true, .times = 1});
    run(controller().queryContent(QStringLiteral("читать")));
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }));

    run(controller().queryContent(QStringLiteral("книга")));
    settle();
    // The new analysis must be in place before the old answer is released; otherwise the checks
    // below could not tell an untouched analysis from one that had not come yet.
    ASSERT_TRUE(controller().morphologyAnalysis().has_value());
    backend.releaseHeld();
    settle();
    EXPECT_TRUE(toastMessages().isEmpty()) << toastMessages().join(u'\n').toStdString();
    EXPECT_EQ(shownQuery(), QStringLiteral("книга"));
    ASSERT_TRUE(controller().morphologyAnalysis().has_value());
    EXPECT_EQ(controller().morphologyAnalysis()->input, QStringLiteral("книга"));
}

TEST_F(DictionaryControllerTest, BackAndForwardDescribeTheEntryShown)
{
    run(controller().queryContent(QStringLiteral("читать")));
    settle();
    ASSERT_TRUE(controller().caseRelationResult().has_value());
    run(controller().queryContent(QStringLiteral("книга")));
    settle();
    EXPECT_FALSE(controller().caseRelationResult().has_value());
    EXPECT_EQ(controller().morphologyAnalysis()->input, QStringLiteral("книга"));

    controller().goBackToPreviousQuery();
    // Checked before settle(): going back changes the entry and the query at once, while the
    // analyses follow later.
    EXPECT_EQ(shownQuery(), QStringLiteral("читать"));
    EXPECT_EQ(controller().searchQuery(), QStringLiteral("читать"));
    EXPECT_FALSE(controller().canGoBack());
    EXPECT_TRUE(controller().canGoForward());
    settle();
    ASSERT_TRUE(controller().morphologyAnalysis().has_value());
    EXPECT_EQ(controller().morphologyAnalysis()->input, QStringLiteral("читать"));
    ASSERT_TRUE(controller().caseRelationResult().has_value());
    EXPECT_EQ(controller().caseRelationResult()->caseRelations.value(0).meaning, QStringLiteral("读什么"));

    run(controller().copyAllContent());
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith(QStringLiteral("=== Zorkamo词典 ===\n\n单词: читать\n"))) << copied.toStdString();
    // The part of speech is written as readable text: the analyser's INFN for читать becomes 动词不定式
    // in the copy.
    EXPECT_TRUE(copied.contains(QStringLiteral("=== 形态学分析 ===\n词性: 动词不定式\n原形: читать\n")));
    EXPECT_EQ(toastMessages().last(), QStringLiteral("已复制所有内容到剪贴板"));

    controller().goForwardToNextQuery();
    settle();
    EXPECT_EQ(shownQuery(), QStringLiteral("книга"));
    EXPECT_EQ(controller().morphologyAnalysis()->input, QStringLiteral("книга"));
    EXPECT_FALSE(controller().caseRelationResult().has_value());
    // Navigation re-describes entries but does not look them up again.
    EXPECT_EQ(requestsTo(searchPath, QStringLiteral("книга")), 1);
    // Newest first. Going back to читать and forward again neither adds to the history nor
    // reorders it.
    EXPECT_EQ(controller().searchHistory(), (QStringList{QStringLiteral("книга"), QStringLiteral("читать")}));
}

TEST_F(DictionaryControllerTest, CaseGovernmentIsAskedForVerbsAndEntriesWithoutAPartOfSpeech)
{
    run(controller().queryContent(QStringLiteral("книга")));
    settle();
    run(controller().queryContent(QStringLiteral("дом")));
    settle();
    run(controller().queryContent(QStringLiteral("читать")));
    settle();
    // книга is a noun, so nothing is asked; дом, without a part of speech, and the verb читать are
    // asked about once each.
    EXPECT_EQ(requestsTo(caseRelationPath, QStringLiteral("книга")), 0);
    EXPECT_EQ(requestsTo(caseRelationPath, QStringLiteral("дом")), 1);
    EXPECT_EQ(requestsTo(caseRelationPath, QStringLiteral("читать")), 1);
    EXPECT_FALSE(controller().isLoadingCaseRelation());

    // An empty part of speech does not count as a verb here, although дом, which has none, is
    // asked about. The rule for asking is therefore wider than this check, and the two must not be
    // merged.
    const std::pair<const char *, bool> verbs[] = {{"verb", true}, {"动词", true}, {"INFN", true},
                                                   {"adv.", true}, {"noun", false}, {"", false}};
    for (const auto &[pos, verb] : verbs)
        EXPECT_EQ(DictionaryController::_isVerb(QString::fromUtf8(pos)), verb) << pos;
}

TEST_F(DictionaryControllerTest, ARouteWordIsLookedUpOnceAndLeavesTheWelcomeView)
{
    zf::Router::instance().setRoutes(zorkamoFeatureRoutes_dictionary());
    // The route names two words: the query parameter is дом, percent-encoded, and the argument is
    // книга with spaces around it. The argument wins and is trimmed.
    zf::Router::instance().to(QStringLiteral("/dictionary?q=%D0%B4%D0%BE%D0%BC"),
                              QVariantMap{{QStringLiteral("searchWord"), QStringLiteral(" книга ")}});
    settle();
    // Taken from the container, because opening the route has already registered the controller;
    // the fixture's controller() would run the binding again.
    auto *dictionary = zf::Container::instance().find<DictionaryController>();
    EXPECT_EQ(dictionary->dictionaryData()->query, QStringLiteral("книга"));
    EXPECT_FALSE(dictionary->showWelcome());

    // Repeated triggers for the same route word must not search again, so the count below stays at
    // one.
    dictionary->_triggerAutoSearchFromRoute();
    dictionary->_triggerAutoSearchFromRoute();
    settle();
    EXPECT_EQ(requestsTo(searchPath, QStringLiteral("книга")), 1);
    EXPECT_EQ(requestsTo(searchPath, QStringLiteral("дом")), 0);

    // Without the argument the query parameter names the word.
    zf::Router::instance().to(QStringLiteral("/dictionary?q=%D0%B4%D0%BE%D0%BC"));
    dictionary->_triggerAutoSearchFromRoute();
    settle();
    EXPECT_EQ(dictionary->dictionaryData()->query, QStringLiteral("дом"));
    EXPECT_EQ(requestsTo(searchPath, QStringLiteral("дом")), 1);
}

TEST_F(DictionaryControllerTest, AFailedHistoryWriteReachesTheCaller)
{
    run(controller().queryContent(QStringLiteral("книга")));
    settle();
    QSignalSpy failed(&controller(), &DictionaryController::searchHistoryWriteFailed);
    EXPECT_EQ(drive(controller().removeSearchHistoryAt(0)), true);
    EXPECT_EQ(failed.count(), 0);

    run(controller().queryContent(QStringLiteral("дом")));
    settle();
    // Done after дом has been looked up and settled, so that word's history write has had its
    // chance and the failure belongs to the clearing.
    breakPreferencesStore();
    EXPECT_EQ(drive(controller().clearSearchHistory()), false);
    EXPECT_EQ(failed.count(), 1);
}

TEST_F(DictionaryControllerTest, WebDictionaryAddressesAndSourceTabs)
{
    Api::settings().qianyixSearchBaseUrl = QStringLiteral("https://q.example");
    Api::settings().qianyixHomeUrl = QStringLiteral("https://home.example");
    Api::settings().bkrsBaseUrl = QStringLiteral("https://b.example");
    // With no query yet, the first address is the home page and the second is the base address
    // with a slash.
    EXPECT_EQ(controller().getQianyiXUrl(), QStringLiteral("https://home.example"));
    EXPECT_EQ(controller().getBkrsUrl(), QStringLiteral("https://b.example/"));

    controller().updateSearchQuery(QStringLiteral(" дом "));
    // The typed query is enough for the address, without a look-up; it is trimmed and
    // percent-encoded.
    EXPECT_EQ(controller().getBkrsUrl(), QStringLiteral("https://b.example/slovo.php?ch=%D0%B4%D0%BE%D0%BC"));
    run(controller().queryContent(QStringLiteral("книга")));
    EXPECT_EQ(controller().getQianyiXUrl(),
              QStringLiteral("https://q.example/index.php?q=") + QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("книга"))));

    EXPECT_TRUE(controller().isQianyiXTabEnabled());
    auto *settings = new FakeStudySettings;
    settings->bkrs = false;
    // Replaced after the controller is running and has already answered for one tab, so the check
    // below needs it to consult the registered settings when asked.
    zf::Container::instance().put<DictionaryStudySettings>(settings);
    EXPECT_FALSE(controller().isBkrsTabEnabled());

    // Index 2 is accepted; 3 and -1 are out of range and leave the selection at 2.
    for (int index : {2, 3, -1})
        controller().switchTab(index);
    EXPECT_EQ(controller().selectedTabIndex(), 2);
}

} // namespace

namespace {

TEST_F(DictionaryControllerTest, CopyAllAsksTheStressOnlyForRussianWordsAndNeedsAnEntry)
{
    QStringList asked;
    // Replaces the stress request with a local answer and notes the words asked for. It refers to
    // a local list, so it must not be called after this test ends.
    controller().stressLookup = [&asked](QString word) -> QCoro::Task<std::optional<QString>> {
        asked << word;
        co_return word == QStringLiteral("книга") ? std::optional<QString>(QStringLiteral("кни́га")) : std::nullopt;
    };
    // Known text on the clipboard shows that the refused copy did not overwrite it.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    run(controller().copyAllContent());
    EXPECT_EQ(toastMessages(), QStringList{QStringLiteral("没有可复制的内容")});
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));

    run(controller().queryContent(QStringLiteral("книга")));
    run(controller().copyAllContent());
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QStringLiteral("翻译: 书\n\n重音标注: кни́га\n\n")));

    hit(QStringLiteral("书"), 21, QStringLiteral("книга"), QString());
    run(controller().queryContent(QStringLiteral("书")));
    run(controller().copyAllContent());
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QStringLiteral("单词: 书\n")));
    // The second copy, of 书, asked for no stress: the list still holds only книга.
    EXPECT_EQ(asked, QStringList{QStringLiteral("книга")});
}

TEST_F(DictionaryControllerTest, CopyAllWritesTheStressTheStressServiceGives)
{
    run(controller().queryContent(QStringLiteral("книга")));
    run(controller().copyAllContent());
    // The stress is the combining accent U+0301 placed after the stressed vowel. Here the lookup
    // is not replaced, so the request goes to the stress address set in SetUp.
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QStringLiteral(u"翻译: 书\n\n重音标注: кни\u0301га\n\n")))
        << QGuiApplication::clipboard()->text().toStdString();
    EXPECT_EQ(backend.countFor(StressService::singlePath), 1);
}

// The controller and the entry view's models that follow it.
TEST_F(DictionaryControllerTest, EveryPropertyNotifiesExactlyWhenItsValueChanges)
{
    morph(QStringLiteral("spell-check"), QStringLiteral("кнега"), R"({"is_known":false,"suggestions":["книга"]})");
    hits(QStringLiteral("кни"), {hitJson(QStringLiteral("книга"), 11, QStringLiteral("书"), QStringLiteral("noun")),
                                 hitJson(QStringLiteral("книжка"), 14, QStringLiteral("小书"), QString())});
    DictionaryResultViewModel entryView;
    MorphologyAnalysisViewModel morphologyView;
    // The recorders are made after the controller has started but before the views are given it,
    // so start-up changes are not counted while the views' own changes of controller are.
    NotifyRecorder recorder(&controller(), DictionaryController::staticMetaObject);
    NotifyRecorder entryRecorder(&entryView, DictionaryResultViewModel::staticMetaObject);
    NotifyRecorder morphologyRecorder(&morphologyView, MorphologyAnalysisViewModel::staticMetaObject);
    // Holds references, so clearing a list through this table clears the recorder itself.
    const struct
    {
        const char *name;
        NotifyRecorder &recorder;
    } watched[] = {{"controller", recorder}, {"entry view", entryRecorder}, {"morphology view", morphologyRecorder}};
    // The steps build on one another and must keep their order: choosing a hit needs the list, and
    // forward needs the step back before it. The repeated switch to tab 1 changes nothing and so
    // must send no signal.
    const struct
    {
        const char *name;
        std::function<void()> step;
    } steps[] = {
        {"the views given the controller", [&] {
             entryView.setController(&controller());
             morphologyView.setController(&controller());
         }},
        {"a list search", [&] { controller().updateSearchQuery(QStringLiteral("кни")); run(controller().searchDictionary()); }},
        {"a hit chosen", [&] { controller().selectSearchResultAt(1); }},
        {"a verb looked up", [&] { run(controller().queryContent(QStringLiteral("читать"))); }},
        {"back", [&] { controller().goBackToPreviousQuery(); }},
        {"forward", [&] { controller().goForwardToNextQuery(); }},
        {"another tab, twice", [&] { controller().switchTab(1); controller().switchTab(1); }},
        {"nothing found", [&] { controller().updateSearchQuery(QStringLiteral("кнега")); run(controller().searchDictionary()); }},
        {"the list hidden", [&] { controller().hideSuggestions(); }},
        {"the history cleared", [&] { controller().clearHistory(); }},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.name);
        s.step();
        settle();
        for (const auto &w : watched) {
            EXPECT_EQ(w.recorder.unnotified(), QStringList()) << w.name;
            EXPECT_EQ(w.recorder.signalsWithoutChange, QStringList()) << w.name;
            // Cleared so that a needless signal is reported under the step that caused it and not
            // again under later ones.
            w.recorder.signalsWithoutChange.clear();
        }
    }
    // A property that did not change during the steps would pass the checks above without being
    // tested. These lists demand at least one signal for each named property.
    for (const char *name : {"searchQuery", "dictionaryData", "hasDictionaryData", "isSearching", "searchHint",
                             "selectedTabIndex", "searchResults", "showingSearchResults", "showWelcome",
                             "caseRelationResult", "isLoadingCaseRelation", "searchHistory", "hasMorphologyAnalysis",
                             "canGoBack", "canGoForward", "qianyiXUrl", "bkrsUrl"})
        EXPECT_TRUE(recorder.notified.contains(QString::fromLatin1(name))) << name;
    for (const char *name : {"controller", "hasEntry", "visibleCards", "headword", "isLoadingCaseRelation", "feedback"})
        EXPECT_TRUE(entryRecorder.notified.contains(QString::fromLatin1(name))) << name;
    for (const char *name : {"controller", "hasAnalysis", "primaryPos", "normalForms"})
        EXPECT_TRUE(morphologyRecorder.notified.contains(QString::fromLatin1(name))) << name;
}

TEST_F(DictionaryControllerTest, TheDailyTipIsChosenOnceFromTheClockMilliseconds)
{
    // The clock is moved before the first call of controller(), which creates the controller; with
    // these 17 ms the tip at index 2 is expected.
    time.advance(std::chrono::milliseconds(17));
    const QString tip = controller().currentDailyTip();
    EXPECT_EQ(tip, DictionaryController::dailyTips.at(2));
    EXPECT_TRUE(tip.contains(QStringLiteral(u"за\u0301мок")));
    // The clock moves on again, here and during the look-up, so a tip chosen anew could differ.
    time.advance(std::chrono::milliseconds(3));
    run(controller().queryContent(QStringLiteral("книга")));
    EXPECT_EQ(controller().currentDailyTip(), tip);
}

// The learner taps the heart and goes back to the previous entry before the favourites service has
// answered: the answer is about the entry the heart was tapped on, so the heart of the entry now
// shown keeps that entry's own mark.
TEST_F(DictionaryControllerTest, AHeartAnsweredAfterGoingBackLeavesTheShownEntrysMark)
{
    FavoriteWordService::registerOnce();
    FavoriteWordService &service = FavoriteWordService::to();
    const auto categories = drive(service.getFavoriteCategories()).value_or(QList<FavoriteCategoryResponse>());
    ASSERT_FALSE(categories.isEmpty());
    const QByteArray refused = R"({"success":false,"code":500,"message":"no"})";
    // Words the fixture account has no other favourite of (its word books' favourites mark книга).
    hit(QStringLiteral("карандаш"), 4242, QStringLiteral("铅笔"), QStringLiteral("noun"));
    hit(QStringLiteral("ручка"), 4243, QStringLiteral("笔"), QStringLiteral("noun"));

    struct Case
    {
        const char *name;
        bool tappedFavoured; // ручка, whose heart is tapped
        bool previousFavoured; // карандаш, shown again by back
        const QString &heldPath;
        bool refuse;
    };
    // The marks are picked so that a misapplied answer would show. A removal done would clear
    // карандаш, which is marked; a refused removal would restore a mark on карандаш, which has
    // none; a refused adding would take away the mark it has.
    const Case cases[] = {
        {"a removal done", true, true, FavoriteWordApi::unfavoritePath, false},
        {"a removal refused", true, false, FavoriteWordApi::unfavoritePath, true},
        {"an adding refused", false, true, FavoriteWordApi::favoritePath, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearFaults();
        // Puts both words into the case's starting state through the service. The service knows a
        // word by its hit's id written as text, so 4243 is ручка and 4242 is карандаш.
        for (const auto &[id, favoured] : {std::pair{QStringLiteral("4243"), c.tappedFavoured},
                                           std::pair{QStringLiteral("4242"), c.previousFavoured}}) {
            if (favoured)
                drive(service.favoriteWord(categories.first().id, id, DictionaryFavoriteManager::wordType));
            else
                drive(service.unfavoriteWordByWordId(DictionaryFavoriteManager::wordType, id));
        }
        // A refusal the stand-in answers for a request it carried out leaves the cache behind the store.
        service.clearFavoriteStatusCache();
        // карандаш is looked up first and ручка second, so that one step back leads to карандаш.
        run(controller().queryContent(QStringLiteral("карандаш")));
        settle();
        ASSERT_EQ(controller().isFavorited(), c.previousFavoured);
        run(controller().queryContent(QStringLiteral("ручка")));
        settle();
        ASSERT_EQ(controller().isFavorited(), c.tappedFavoured);

        zt::StandInFault held{.hold = true, .times = 1};
        if (c.refuse)
            held.body = refused;
        backend.setFault(c.heldPath, held);
        auto tapped = zt::start([](DictionaryController &dictionary) -> QCoro::Task<bool> {
            auto toggling = dictionary.toggleFavorite();
            co_await toggling;
            co_return true;
        }(controller()));
        // The tap has to be waiting for its answer before going back, otherwise it could finish
        // while ручка is still shown.
        ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }));
        controller().goBackToPreviousQuery();
        settle();
        ASSERT_EQ(shownQuery(), QStringLiteral("карандаш"));

        backend.releaseHeld();
        ASSERT_TRUE(zt::runUntil([&] { return tapped->done; }));
        settle();
        EXPECT_EQ(controller().isFavorited(), c.previousFavoured);
        EXPECT_FALSE(controller().isTogglingFavorite());

        // Forward again, ручка shows what became of its own favourite.
        controller().goForwardToNextQuery();
        settle();
        // For example, a marked ручка is unmarked after a removal done, but still marked after a
        // refused one.
        EXPECT_EQ(controller().isFavorited(), c.refuse ? c.tappedFavoured : !c.tappedFavoured);
    }
}

// The learner taps the empty heart of an entry and, while the favourite categories are on their
// way, goes back to the previous entry or opens a word's look-up sheet: the picker does not open
// over the entry now shown nor over the sheet, and nothing is saved. With nothing done meanwhile,
// the picker comes.
TEST_F(DictionaryControllerTest, LateCategoriesOpenNoPickerOverAnotherEntry)
{
    FavoriteWordService::registerOnce();
    FavoriteWordService &service = FavoriteWordService::to();
    installWordLookup();
    // The picker and the look-up sheet are shown in the overlay, so it must be attached before a
    // case can open either.
    ASSERT_TRUE(attachOverlay());
    hit(QStringLiteral("карандаш"), 4242, QStringLiteral("铅笔"), QStringLiteral("noun"));
    hit(QStringLiteral("ручка"), 4243, QStringLiteral("笔"), QStringLiteral("noun"));
    struct Case
    {
        const char *meanwhile;
        bool goBack;
        bool lookUp;
    };
    const Case cases[] = {
        {"went back to the previous entry", true, false},
        {"opened a word's look-up sheet", false, true},
        {"nothing", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.meanwhile);
        drive(service.unfavoriteWordByWordId(DictionaryFavoriteManager::wordType, QStringLiteral("4243")));
        // The service must forget what it has loaded, so that the tap asks for the categories
        // again; without that request the wait for a held answer would fail.
        service.clearAll();
        run(controller().queryContent(QStringLiteral("карандаш")));
        run(controller().queryContent(QStringLiteral("ручка")));
        settle();
        ASSERT_FALSE(controller().isFavorited());
        // Counted just before the tap, so the check at the end concerns this tap alone.
        const int saves = requestsTo(FavoriteWordApi::favoritePath);
        backend.setFault(FavoriteWordApi::categoriesPath, zt::StandInFault{.hold = true, .times = 1});
        auto tapped = zt::start([](DictionaryController &dictionary) -> QCoro::Task<bool> {
            auto toggling = dictionary.toggleFavorite();
            co_await toggling;
            co_return true;
        }(controller()));
        ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }));
        if (c.goBack) {
            controller().goBackToPreviousQuery();
            settle();
            ASSERT_EQ(shownQuery(), QStringLiteral("карандаш"));
        }
        if (c.lookUp) {
            WordQueryOpener::instance().open(QStringLiteral("карандаш"));
            settle();
            ASSERT_EQ(wordQueryBottomSheetManager().openSheetCount(), 1);
        }
        backend.releaseHeld();
        // Two endings are possible: the task finishes without a picker, or the picker opens and
        // the task waits for a choice.
        ASSERT_TRUE(zt::runUntil([&] { return tapped->done || FavoriteCategorySelector::isShowing(); }));
        settle();
        const bool pickerExpected = !c.goBack && !c.lookUp;
        EXPECT_EQ(FavoriteCategorySelector::isShowing(), pickerExpected);
        // In the case with nothing done meanwhile the task is waiting for the picker, so it is
        // cancelled here or the wait below would not end. Cancelling saves nothing, so the save
        // count holds for all three cases.
        if (FavoriteCategorySelector::isShowing())
            QMetaObject::invokeMethod(AppOverlay::topEntry()->property("selector").value<QObject *>(), "cancel");
        ASSERT_TRUE(zt::runUntil([&] { return tapped->done; }));
        settle();
        EXPECT_FALSE(FavoriteCategorySelector::isShowing());
        EXPECT_EQ(requestsTo(FavoriteWordApi::favoritePath), saves);
        EXPECT_FALSE(controller().isTogglingFavorite());
        // Closes the sheets so that the next case does not start with one open over its entry.
        for (QQuickItem *sheet : wordQueryBottomSheetManager().openSheets())
            AppOverlay::remove(sheet);
        settle();
    }
}

} // namespace

#include "dictionary_controller_test.moc"
