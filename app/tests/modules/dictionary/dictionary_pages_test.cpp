// The dictionary page, its search bar and hit list, the web-dictionary tab, and the history and
// help pages: their rules, and the real pages loaded offscreen against the stand-in backend.
#include "screenshots.h"
#include "large_text.h"
#include "dictionary_controller_fixture.h"
#include "modules/dictionary/managers/dictionary_favorite_manager.h"
#include "modules/favorites/favorite_word_api.h"
#include "modules/favorites/favorite_word_service.h"
#include "modules/word_widgets/favorite_category_selector.h"
#include "widgets/app_overlay.h"

#include "config/app_routes.h"
#include "global/services/theme_service.h"
#include "utils/screen_utils.h"
#include "modules/dictionary/views/page/dictionary_page_navigator.h"
#include "modules/dictionary/views/page/dictionary_page_rules.h"
#include "modules/dictionary/views/page/qianyix_web_view_state.h"
#include "modules/dictionary/views/result/result_pronunciation.h"

#include "developer_log.h"
#include "in_reach.h"
#include "widgets/web_view_tab_state.h"
#include "page_harness.h"
#include "speech_stack.h"
#include "router.h"

#include <QQuickItem>
#include <QTcpServer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Rules = DictionaryPageRules;

// ---- rules

TEST(DictionaryPageRulesTest, ContentAreaFollowsTheStateInBothLayouts)
{
    // One row of the table: the first seven flags are passed to contentView() and showsTabBar() in
    // the order they are declared, so reordering the fields silently changes what each row means.
    // `view` and `tabBar` are the expected answers of the two rules.
    struct Case
    {
        // `large` is the wide layout, `qianyiX` and `bkrs` say which web tabs are switched on, and
        // `entry` says whether a dictionary entry is loaded.
        bool large, suggestions, welcome, qianyiX, bkrs, searching, entry;
        int tab;
        const char *view;
        bool tabBar;
    };
    // To read a row: {false, false, false, true, true, false, true, 1, "qianyiX", true} is a
    // narrow window with no suggestion list and no start view, both web tabs on, no search
    // running, an entry loaded and tab 1 chosen. The content is then the first web dictionary,
    // under a tab bar.
    const Case cases[] = {
        // The open suggestion list empties the content whatever else holds.
        {false, true, true, true, true, false, true, 1, "empty", false},
        {true, true, false, true, true, false, true, 2, "empty", false},
        {false, false, true, true, true, true, false, 0, "welcome", false},
        {true, false, true, false, false, false, true, 0, "welcome", false},
        // Web tabs off: the own dictionary, no tab bar.
        {false, false, false, false, false, true, false, 0, "loading", false},
        {false, false, false, false, false, false, false, 0, "noResult", false},
        {false, false, false, false, false, false, true, 0, "entry", false},
        // Web tabs on, narrow: no entry and no search is the no-result view without a tab bar,
        // also with a web tab selected.
        {false, false, false, true, true, false, false, 1, "noResult", false},
        {false, false, false, true, true, true, false, 0, "loading", true},
        {false, false, false, true, true, false, true, 0, "entry", true},
        {false, false, false, true, true, false, true, 1, "qianyiX", true},
        {false, false, false, true, true, false, true, 2, "bkrs", true},
        {false, false, false, false, true, false, true, 1, "bkrs", true},
        // Wide: the tab content directly, never a tab bar.
        {true, false, false, true, true, false, false, 0, "noResult", false},
        {true, false, false, true, true, false, false, 1, "qianyiX", false},
        {true, false, false, true, false, true, false, 0, "loading", false},
        {true, false, false, false, true, false, false, 1, "bkrs", false},
        {true, false, false, true, true, false, true, 2, "bkrs", false},
        // BKRS chosen at 2, then the QianyiX tab switched off: any index past it is BKRS.
        {false, false, false, false, true, false, true, 2, "bkrs", true},
        {true, false, false, false, true, false, true, 2, "bkrs", false},
        // A selected web tab that is switched off shows the own dictionary.
        {true, false, false, false, false, false, true, 2, "entry", false},
        {false, false, false, true, false, false, true, 2, "entry", true},
    };
    for (const auto &c : cases) {
        // Without the trace a failing row would only report two strings; with it the message
        // spells out the whole state that led there.
        SCOPED_TRACE(::testing::Message() << "large " << c.large << " suggestions " << c.suggestions << " welcome "
                                          << c.welcome << " tabs " << c.qianyiX << c.bkrs << " searching " << c.searching
                                          << " entry " << c.entry << " tab " << c.tab);
        EXPECT_EQ(Rules::contentView(c.large, c.suggestions, c.welcome, c.qianyiX, c.bkrs, c.searching, c.entry, c.tab),
                  QString::fromLatin1(c.view));
        // The tab bar rule takes no tab index: whether the bar shows depends on the layout, the
        // switches and whether there is an entry or a search, not on which tab is selected. Rows
        // that differ only in `tab` must therefore agree on `tabBar`.
        EXPECT_EQ(Rules::showsTabBar(c.large, c.suggestions, c.welcome, c.qianyiX, c.bkrs, c.searching, c.entry), c.tabBar);
    }
}

// Flattens the maps to "index:label" strings, so one list comparison checks the number, the text
// and the order of the tabs together. A map without an "index" would read as 0 and show up as a
// second "0:" entry.
QStringList tabLabels(const QVariantList &tabs)
{
    QStringList out;
    for (const QVariant &tab : tabs)
        out << QString::number(tab.toMap().value("index").toInt()) + u':' + tab.toMap().value("label").toString();
    return out;
}

// The three arguments are the two web switches and the wide layout. With the first web dictionary
// off, BKRS moves up from index 2 to 1 and leaves no gap. The wide layout shortens the label from
// "BKRS词典" to "BKRS".
TEST(DictionaryPageRulesTest, SourceTabsAreNumberedConsecutively)
{
    EXPECT_EQ(tabLabels(Rules::sourceTabs(false, false, false)), QStringList{"0:Zorkamo"});
    EXPECT_EQ(tabLabels(Rules::sourceTabs(false, true, false)), (QStringList{"0:Zorkamo", "1:BKRS词典"}));
    EXPECT_EQ(tabLabels(Rules::sourceTabs(true, false, true)), (QStringList{"0:Zorkamo", "1:千亿词霸"}));
    EXPECT_EQ(tabLabels(Rules::sourceTabs(true, true, false)), (QStringList{"0:Zorkamo", "1:千亿词霸", "2:BKRS词典"}));
    EXPECT_EQ(tabLabels(Rules::sourceTabs(true, true, true)), (QStringList{"0:Zorkamo", "1:千亿词霸", "2:BKRS"}));
    // The switcher needs both the wide layout and at least one web tab: wide with none on, and
    // narrow with both on, each hide it.
    EXPECT_FALSE(Rules::showsSourceSwitcher(true, false, false));
    EXPECT_FALSE(Rules::showsSourceSwitcher(false, true, true));
    EXPECT_TRUE(Rules::showsSourceSwitcher(true, false, true));
}

// Chinese names and Latin abbreviations share one colour per word class. "adv." contains "v.", so
// a rule that looked for the verb's abbreviation first would paint adverbs red; the table holds
// them to orange. An empty text and a class without a colour of its own, such as the numeral, come
// out grey.
TEST(DictionaryPageRulesTest, PartOfSpeechColours)
{
    // QColor ignores the alpha bits of a plain RGB number and makes the colour opaque, so these
    // six-digit values compare equal to the opaque colours the rule returns.
    const QColor green(0x4CAF50), red(0xF44336), orange(0xFF9800), blue(0x2196F3), grey(0x9E9E9E);
    const struct
    {
        const char *text;
        QColor colour;
    } cases[] = {{"名词", green}, {"动词", red},  {"形容词", blue}, {"副词", orange}, {"adv.", orange},
                 {"adj.", blue},  {"n.", green},  {"v.", red},      {"Noun", green},  {"", grey},
                 {"数词", grey}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Rules::partOfSpeechColor(QString::fromUtf8(c.text)), c.colour);
    }
}

// Builds a hit with just the keys the suggestion rules read. Tests that need more, such as a part
// of speech or a pronunciation, insert those keys into the returned map.
QVariantMap hitMap(const QString &title, const QString &subtitle, bool spell = false)
{
    return {{"displayTitle", title}, {"displaySubtitle", subtitle}, {"isSpellSuggestion", spell}};
}

// Six hits go in and five rows come out, numbered from 1 while the list counts from 0: hit 0
// carries number 1 and hit 5 is dropped.
TEST(DictionaryPageRulesTest, SuggestionRowsAreTheFirstFiveNumberedAndSpellRowsSaySo)
{
    QVariantList hits;
    for (int i = 0; i < 6; ++i)
        hits << hitMap(QStringLiteral("слово%1").arg(i), QStringLiteral("词%1").arg(i));
    const QVariantList rows = Rules::suggestionRows(hits);
    ASSERT_EQ(rows.size(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(rows[i].toMap()["number"].toInt(), i + 1);
        EXPECT_EQ(rows[i].toMap()["title"].toString(), QStringLiteral("слово%1").arg(i));
        EXPECT_EQ(rows[i].toMap()["subtitle"].toString(), QStringLiteral("词%1").arg(i));
    }
    // The hit comes in with the subtitle "拼写建议", yet the row must offer "点击查询该单词": for a spelling
    // suggestion the rule replaces the hit's own subtitle by the invitation to tap.
    const QVariantList spell = Rules::suggestionRows({hitMap(QStringLiteral("книга"), QStringLiteral("拼写建议"), true)});
    ASSERT_EQ(spell.size(), 1);
    EXPECT_TRUE(spell[0].toMap()["isSpell"].toBool());
    EXPECT_EQ(spell[0].toMap()["subtitle"].toString(), QStringLiteral("点击查询该单词"));
}

// The cases sit on both sides of each change of unit. 59 seconds is still "just now" and 60 is one
// minute; 3599 seconds is 59 whole minutes and 3600 one hour; 23 * 3600 + 3599 = 86399 seconds is
// 23 hours and one second more is a day. Remainders are dropped, not rounded.
TEST(DictionaryPageRulesTest, RelativeTimes)
{
    // The present is passed in as a fixed value, so the result does not depend on the clock of the
    // machine running the test.
    const QDateTime now(QDate(2026, 12, 15), QTime(12, 0));
    const struct
    {
        qint64 secondsAgo;
        const char *text;
    } cases[] = {{0, "刚刚"},          {59, "刚刚"},         {60, "1分钟前"},       {45 * 60, "45分钟前"},
                 {3599, "59分钟前"},   {3600, "1小时前"},   {23 * 3600 + 3599, "23小时前"}, {86400, "1天前"},
                 {3 * 86400 + 5, "3天前"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.secondsAgo);
        EXPECT_EQ(Rules::formatTimestamp(now.addSecs(-c.secondsAgo), now), QString::fromUtf8(c.text));
    }
}

// Writes each row as "word@position time". The position is the word's place in the whole history,
// which differs from its place in the list as soon as a filter is on.
QStringList wordsAndTimes(const QVariantList &rows)
{
    QStringList out;
    for (const QVariant &row : rows)
        out << row.toMap()["word"].toString() + u'@' + QString::number(row.toMap()["position"].toInt()) + u' '
                   + row.toMap()["timeText"].toString();
    return out;
}

// The time text is derived from the position, five minutes for each step: position 0 reads "刚刚"
// and position 3 reads "15分钟前". Under the filter "КНИ" the second row is still "Книжка@2 10分钟前",
// so both values come from the unfiltered history. A later delete relies on that position to
// remove the right word.
TEST(DictionaryPageRulesTest, HistoryRowsFilterIgnoringCaseAndKeepTheirPositions)
{
    const QDateTime now(QDate(2026, 12, 15), QTime(12, 0));
    // "книга" and "Книжка" both match "КНИ" although the case differs in both directions, while
    // "кино" shares letters but not the sequence and must stay out.
    const QStringList history{"книга", "дом", "Книжка", "你好", "кино"};
    EXPECT_EQ(wordsAndTimes(Rules::historyItems(history, QString(), now)),
              (QStringList{"книга@0 刚刚", "дом@1 5分钟前", "Книжка@2 10分钟前", "你好@3 15分钟前", "кино@4 20分钟前"}));
    EXPECT_EQ(wordsAndTimes(Rules::historyItems(history, QStringLiteral("КНИ"), now)),
              (QStringList{"книга@0 刚刚", "Книжка@2 10分钟前"}));
    EXPECT_EQ(wordsAndTimes(Rules::historyItems(history, QStringLiteral("你"), now)), QStringList{"你好@3 15分钟前"});
    EXPECT_TRUE(Rules::historyItems(history, QStringLiteral("xyz"), now).isEmpty());
}

TEST(DictionaryPageRulesTest, HelpSectionsInOrderWithTheSupportAddress)
{
    const QVariantList sections = Rules::helpSections();
    QStringList titles;
    // The items are counted over all four sections, so a question lost from any of them is noticed
    // even though only the titles are compared by name.
    int items = 0;
    for (const QVariant &section : sections) {
        titles << section.toMap()["title"].toString();
        items += section.toMap()["items"].toList().size();
    }
    EXPECT_EQ(titles, (QStringList{"如何使用词典", "功能介绍", "常见问题", "联系支持"}));
    EXPECT_EQ(items, 11);
    // The address inside the answer is read from the same settings the page uses, so a changed
    // support address needs no change here. What is held fixed is the sentence around it.
    const QVariantMap feedback = sections[3].toMap()["items"].toList()[0].toMap();
    EXPECT_EQ(feedback["answer"].toString(), QStringLiteral("您可以通过应用内的反馈功能、人工客服或发送邮件到 ")
                                                 + Api::settings().supportEmail + QStringLiteral(" 联系我们。"));
}

// ---- the web tab's rules, with a stand-in for the embedded view

class WebViewStateTest : public DictionaryTest
{
protected:
    // Moves the test clock and then lets the event loop run, since a due timer only acts once
    // events are processed. Called with no argument it adds no time but still lets through work
    // put off to the next turn, which is how the deferred load starts.
    void advance(std::chrono::milliseconds by = std::chrono::milliseconds(0))
    {
        time.advance(by);
        zt::processEvents();
    }
    // A plain QObject takes the place of the embedded browser. Setting "url" on it creates a
    // dynamic property, so the tests can read back which address the state handed over, or that it
    // handed over none.
    QObject view;
    // Both queries are the word "книга" in percent-encoded UTF-8, two bytes for each letter. The
    // two addresses lead to different outcomes on failure: the first is reported to the learner
    // and the second is not.
    QString qianyiX = QStringLiteral("https://search.qianyix.example/index.php?q=%D0%BA%D0%BD%D0%B8%D0%B3%D0%B0");
    QString bkrs = QStringLiteral("https://bkrs.example/slovo.php?ch=%D0%BA%D0%BD%D0%B8%D0%B3%D0%B0");
};

// The load is put off until there is a view and a turn of the event loop has passed. Two addresses
// set before that lead to a single load of the last one, so the first is never requested.
TEST_F(WebViewStateTest, NothingLoadsBeforeTheViewAndOnlyAChangedAddressReloads)
{
    QianyiXWebViewState state;
    state.setUrl(qianyiX);
    state.setUrl(bkrs);
    advance();
    EXPECT_EQ(state.loadCount(), 0);
    // Loading is already true before any view exists, so the page can show its progress display
    // from the start instead of an empty area.
    EXPECT_TRUE(state.loading());
    EXPECT_EQ(state.progress(), 0);

    state.attachView(&view);
    EXPECT_EQ(state.loadCount(), 0) << "the load waits for the frame";
    advance();
    EXPECT_EQ(state.loadCount(), 1);
    EXPECT_EQ(view.property("url").toUrl(), QUrl(bkrs));

    // Progress alone does not end the load; the success report does. After it, setting the same
    // address again must leave the finished page as it is.
    state.loadProgressed(60);
    state.loadSucceeded();
    EXPECT_FALSE(state.loading());
    state.setUrl(bkrs);
    advance();
    EXPECT_EQ(state.loadCount(), 1) << "an unchanged address does nothing";
    EXPECT_FALSE(state.loading());

    // A different address turns the loading state back on and the progress to 0 at once, before
    // the deferred load has run. The load count rises only after the next turn of the event loop.
    state.setUrl(qianyiX);
    EXPECT_TRUE(state.loading());
    EXPECT_EQ(state.progress(), 0);
    advance();
    EXPECT_EQ(state.loadCount(), 2);
    EXPECT_EQ(view.property("url").toUrl(), QUrl(qianyiX));
}

// The load is already scheduled when the state is disposed, and the address has no scheme, so it
// would be refused with a message if the load still ran. An empty message list shows that disposal
// cancels the pending work along with its report.
TEST_F(WebViewStateTest, ARemovedViewLoadsNothingAndReportsNothing)
{
    QianyiXWebViewState state;
    state.setUrl(QStringLiteral("no-scheme/index.php"));
    state.attachView(&view);
    state.dispose();
    advance(std::chrono::seconds(20));
    EXPECT_EQ(state.loadCount(), 0);
    // The dynamic property is created by the first write, so an invalid value means that no
    // address ever reached the view.
    EXPECT_FALSE(view.property("url").isValid());
    EXPECT_TRUE(toastMessages().isEmpty());
}

TEST_F(WebViewStateTest, FailedLoadsToastExceptForBkrs)
{
    // Pairs each way of failing with what the learner sees: the message depends on whether the
    // address is a BKRS one, not on whether the view or the address check found the fault.
    struct Case
    {
        QString url;
        bool viaView; // the view reports the failure; otherwise the address itself is refused
        bool toast;
    };
    const Case cases[] = {
        {qianyiX, true, true},
        {bkrs, true, false},
        {QStringLiteral("search.qianyix.com/index.php?q=a"), false, true},
        {QStringLiteral("file:///etc/passwd"), false, true},
        {QStringLiteral("javascript:alert(1)"), false, true},
        {QStringLiteral("bkrs.info/slovo.php?ch=a"), false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        // The recorded messages and the state of the message helper are both reset, so a message
        // raised for one address can neither be counted for the next nor influence whether that
        // one appears.
        toasts->clear();
        ToastUtils::resetForTest();
        // The log capture, the view and the state are made anew for each case. The count of one
        // failure line below therefore covers this address alone.
        zt::DeveloperLog developer;
        QObject target;
        QianyiXWebViewState state;
        state.setUrl(c.url);
        state.attachView(&target);
        advance();
        EXPECT_EQ(state.loadCount(), c.viaView ? 1 : 0) << "only http and https reach the view";
        // For the refused addresses the failure has already happened inside the advance() above.
        // Only an address that was handed to the view needs the view's own error report to fail.
        if (c.viaView)
            state.loadFailed(QStringLiteral("net::ERR_CONNECTION_REFUSED"));
        EXPECT_FALSE(state.loading());
        EXPECT_EQ(toastMessages(), c.toast ? QStringList{QianyiXWebViewState::failureToast} : QStringList{});
        // Every failure, quiet or not, is logged as an error with its stack record.
        const QStringList failures = developer.lines().filter(QStringLiteral("加载 URL 失败: "));
        ASSERT_EQ(failures.size(), 1) << developer.lines().join(u'\n').toStdString();
        EXPECT_TRUE(failures.first().contains(QStringLiteral("QianyiXWebViewWidget"))) << failures.first().toStdString();
    }
}

// The first wait ends one second before the limit. The new address then starts a fresh wait, so
// two seconds later, one second past the first load's limit, there is still no message. Only a
// full limit after the second load does the failure come.
TEST_F(WebViewStateTest, ALoadThatTakesTooLongCountsAsFailed)
{
    QianyiXWebViewState state;
    // On a timeout the view may still be busy, so the state has to ask for the load to be stopped.
    // The spy checks that this request is made exactly once, although two loads were started.
    QSignalSpy stops(&state, &QianyiXWebViewState::stopRequested);
    state.setUrl(qianyiX);
    state.attachView(&view);
    advance();
    advance(QianyiXWebViewState::loadingTimeout - std::chrono::seconds(1));
    EXPECT_TRUE(toastMessages().isEmpty());
    // A new address restarts the wait.
    state.setUrl(qianyiX + QStringLiteral("x"));
    advance();
    advance(std::chrono::seconds(2));
    EXPECT_TRUE(toastMessages().isEmpty());
    advance(QianyiXWebViewState::loadingTimeout);
    EXPECT_EQ(stops.size(), 1);
    EXPECT_FALSE(state.loading());
    EXPECT_EQ(toastMessages(), QStringList{QianyiXWebViewState::failureToast});
}

// ---- the pages

class DictionaryPageTest : public DictionaryTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first and the settings replaced afterwards, before a page is
        // opened, so the page finds the replaced settings from its first frame.
        DictionaryTest::SetUp();
        // The settings object is handed over to the container; `settings` is only a borrowed
        // pointer through which the tests flip the two switches, and must not be deleted here.
        settings = static_cast<FakeStudySettings *>(
            zf::Container::instance().put<DictionaryStudySettings>(std::make_unique<FakeStudySettings>()));
        // All three web addresses lead to the local backend, so opening a web tab makes requests
        // the test can answer, count or break, and nothing depends on the public sites.
        Api::settings().qianyixSearchBaseUrl = backend.baseUrl();
        Api::settings().qianyixHomeUrl = backend.baseUrl() + u'/';
        Api::settings().bkrsBaseUrl = backend.baseUrl();
    }

    // The page in a window of `size` with `words` looked up one after another (the newest first
    // in the history) and the history list open.
    QQuickItem *openHistoryOf(const QStringList &words, QSize size, qint64 firstId)
    {
        // The web tabs are off, so the look-ups involve the own dictionary only. The ids run up
        // from `firstId`, giving each word an entry of its own: with 30 and ten words they are 30
        // to 39.
        setWebTabs(false, false);
        openPage(size);
        for (int i = 0; i < words.size(); ++i) {
            hit(words[i], firstId + i, QStringLiteral("词"), QStringLiteral("名词"));
            run(controller().queryContent(words[i]));
        }
        settle();
        tap(find("historyButton"));
        return findShown("historyList");
    }

    // A drag of 180 px up, from just above the bottom of `list`, as a learner scrolls it down.
    void dragUp(QQuickItem *list)
    {
        pages().dragUp(list, 180, 10);
        settle();
        pages().render();
    }

    // Sets the switches on the settings and then announces the change through the controller,
    // which makes an open page read them again. The test about settings changed elsewhere must not
    // use this helper, because there the signal has to come from the settings themselves.
    void setWebTabs(bool qianyiX, bool bkrs)
    {
        settings->qianyiX = qianyiX;
        settings->bkrs = bkrs;
        emit controller().changed();
        pages().render();
    }

    // The window gets its size before the route opens, so the first layout is already the intended
    // one. A page that fails to load is reported with EXPECT because ASSERT cannot be used in a
    // function that returns a value; callers may thus receive null.
    QQuickItem *openPage(QSize size = QSize(420, 760))
    {
        resizeTo(size);
        QQuickItem *page = openRoute(Routes::dictionary);
        EXPECT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
        settle();
        pages().render();
        return page;
    }

    // The order matters: the screen helper first learns which window to measure, then the window
    // changes, and only then is the helper told that its measurements are out of date. The tests
    // also call this with a page open, to move it between the narrow and the wide layout.
    void resizeTo(QSize size)
    {
        ScreenUtils::_instance().setWindow(&pages().window());
        pages().resize(size);
        ScreenUtils::_instance().didChangeMetrics();
        pages().render();
    }

    // Items of the page and of its popups.
    QQuickItem *findShown(const QString &name) { return zt::findItem(pages().window().contentItem(), name); }
    // Reads the whole window rather than the page, so that texts inside popups, such as the
    // question before clearing the history, are included.
    QStringList windowTexts() { return zt::shownTexts(pages().window().contentItem()); }

    bool shown(const QString &name) { return zt::isShown(find(name)); }

    // Which of the content views is on screen.
    QString shownView()
    {
        // All visible views are joined instead of returning the first one found. An empty content
        // area gives "", and two views showing at once give something like "entryView,webTab",
        // which fails a comparison with either name.
        QStringList on;
        for (const char *name : {"welcomeView", "loadingView", "noResultView", "entryView", "webTab"})
            if (shown(QString::fromLatin1(name)))
                on << QString::fromLatin1(name);
        return on.join(u',');
    }

    // Goes through the controller and not through the field, so it checks what the page makes of a
    // search. Tests about typing set the field and call the bar's `changed` signal themselves.
    void searchFor(const QString &text)
    {
        controller().updateSearchQuery(text);
        run(controller().searchDictionary());
        settle();
        pages().render();
    }

    // Sends a real mouse click to the middle of the item in window coordinates, so an item that is
    // covered or out of the window does not get it. The null check leaves only this function; the
    // calling test goes on after the recorded failure.
    void tap(QQuickItem *item)
    {
        ASSERT_NE(item, nullptr);
        const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, centre);
        pages().render();
    }

    QStringList shownTexts(const QString &under) { return zt::shownTexts(find(under)); }

    FakeStudySettings *settings = nullptr;
};

// On a short window (a phone held sideways, a low desktop window) a web dictionary's page that
// cannot load shows its error view under the search bar and the source tabs: 重试 comes into reach
// with a drag, the page opened at that size or made short while the error shows, and takes its tap.
TEST_F(DictionaryPageTest, OnAShortWindowTheWebTabsRetryComesIntoReach)
{
    hit(QStringLiteral("книга"), 11, QStringLiteral("书"), QStringLiteral("名词"));
    // The connection is dropped for up to 1000 requests rather than once, so that loads in all
    // four runs fail, including the ones started by a retry.
    backend.setFault(QStringLiteral("/index.php"), zt::StandInFault{.dropConnection = true, .times = 1000});
    const auto settleDrag = [&] { settle(); pages().render(); };
    for (const QSize size : {QSize(760, 360), QSize(400, 300)}) {
        // Each size is tried twice: opened short, and opened tall and shortened while the error is
        // on screen. The second way checks that an error view already laid out adapts to the
        // smaller height.
        for (const bool whileOpen : {false, true}) {
            SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << (whileOpen ? ", made short while open" : ""));
            setWebTabs(true, false);
            openPage(whileOpen ? QSize(420, 760) : size);
            searchFor(QStringLiteral("книга"));
            tap(zt::findShownItem(pages().window().contentItem(), QStringLiteral("sourceTab_1")));
            // The page's load starts a moment after the tab shows; one that hangs times out.
            time.advance(std::chrono::milliseconds(1));
            // Looked up anew on each call, because the error view is not on screen until the load
            // has failed.
            const auto errorView = [&] { return zt::findShownItem(pages().window().contentItem(), QStringLiteral("webLoadError")); };
            // The web engine works in real time, so its failure is waited for with a real limit of
            // 20 seconds. If it has not come by then, the test clock is moved past the page's own
            // time limit, which turns the hanging load into a failed one.
            if (!zt::runUntil([&] { return errorView() != nullptr; }, std::chrono::seconds(20)))
                time.advance(WebViewTabState::loadingTimeout + std::chrono::seconds(1));
            QQuickItem *view = nullptr;
            ASSERT_TRUE(zt::runUntil([&] { return (view = errorView()) != nullptr; }, std::chrono::seconds(5)));
            if (whileOpen)
                resizeTo(size);
            settle();
            pages().render();
            // The tab's state hangs on the web view, a relative of the error view, so the way
            // there is up to the common parent and down again. It is needed to see whether the
            // retry starts a load.
            auto *tab = qobject_cast<WebViewTabState *>(qvariant_cast<QObject *>(
                zt::findItem(view->parentItem(), QStringLiteral("webView"))->property("tabState")));
            ASSERT_NE(tab, nullptr);
            QQuickItem *retry = zt::findShownItem(view, QStringLiteral("webRetry"));
            ASSERT_NE(retry, nullptr);
            EXPECT_TRUE(zt::dragIntoSight(pages(), view, retry, settleDrag)) << "重试 comes into reach";
            // The spy is created after the drag and right before the tap, so that a load counted
            // by it can only have begun from here on.
            QSignalSpy loads(tab, &WebViewTabState::loadRequested);
            tap(retry);
            // Either sign is enough: the request signal, or the state already being in its loading
            // phase when it is looked at.
            EXPECT_TRUE(zt::runUntil([&] { return loads.size() > 0 || tab->loading(); }, std::chrono::seconds(2))) << "重试 takes its tap";
            // Closes the page so that the next run opens a new one and does not inherit the failed
            // tab.
            zf::Router::instance().back();
            settle();
        }
    }
}

// Walks one open page through its states in the order a learner meets them: start view, entry, web
// tabs, suggestion list. Each step builds on the one before, so the tab checks need the entry
// loaded above them.
TEST_F(DictionaryPageTest, ContentAreaAndTabsOnAPhone)
{
    hit(QStringLiteral("книга"), 11, QStringLiteral("书"), QStringLiteral("名词"));
    setWebTabs(false, false);
    openPage();
    EXPECT_EQ(shownView(), "welcomeView");
    EXPECT_TRUE(pages().visibleTexts().contains(QStringLiteral("每日小贴士")));
    EXPECT_TRUE(pages().visibleTexts().contains(controller().currentDailyTip()));
    EXPECT_TRUE(pages().visibleTexts().contains(QStringLiteral("俄语词典")));
    EXPECT_FALSE(shown("previousQueryButton"));
    EXPECT_FALSE(shown("nextQueryButton"));
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("dictionary-welcome-phone-light.png"))));
    // The theme is toggled for the dark picture and toggled back after it. The later pictures and
    // the lightness comparison of the selected tab are thus made in the theme the test began with.
    theme->toggleTheme();
    pages().render();
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("dictionary-welcome-phone-dark.png"))));
    theme->toggleTheme();
    pages().render();

    searchFor(QStringLiteral("книга"));
    ASSERT_TRUE(controller().hasDictionaryData());
    EXPECT_EQ(shownView(), "entryView");
    EXPECT_FALSE(shown("sourceTabBar"));
    EXPECT_FALSE(shown("previousQueryButton")) << "after the first look-up neither shows";
    // The searching box the dictionary shows is padded 16 across and 14 up and down.
    EXPECT_EQ(find("loadingView")->property("horizontalPadding").toReal(), 16);
    EXPECT_EQ(find("loadingView")->property("verticalPadding").toReal(), 14);

    setWebTabs(false, true);
    ASSERT_TRUE(shown("sourceTabBar"));
    EXPECT_EQ(shownTexts("sourceTabBar"), (QStringList{"Zorkamo", "BKRS词典"}));
    setWebTabs(true, true);
    EXPECT_EQ(shownTexts("sourceTabBar"), (QStringList{"Zorkamo", "千亿词霸", "BKRS词典"}));
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("dictionary-entry-tabs-phone.png"))));
    // With both web dictionaries on, index 2 is BKRS. The checks compare the web tab's address
    // with the controller's, so they show that the page passes the address on, whatever host it
    // has.
    tap(find("sourceTab_2"));
    EXPECT_EQ(controller().selectedTabIndex(), 2);
    EXPECT_EQ(shownView(), "webTab");
    EXPECT_EQ(find("webTab")->property("url").toString(), controller().getBkrsUrl());
    tap(find("sourceTab_1"));
    EXPECT_EQ(find("webTab")->property("url").toString(), controller().getQianyiXUrl());
    tap(find("sourceTab_0"));
    EXPECT_EQ(shownView(), "entryView");
    time.advance(std::chrono::milliseconds(300)); // the selection's fade
    {
        // The selected tab's fill lightens from its top left corner to its bottom right one (a
        // gradient laid along the diagonal) over a soft shadow.
        QQuickItem *tab = find("sourceTab_0");
        ASSERT_NE(tab, nullptr);
        const QImage shot = pages().window().grabWindow();
        // A grabbed image has device pixels while item positions are in window units. The ratio of
        // the widths converts between them: on a display with two pixels per unit, an 840 pixel
        // image of a 420 wide window gives 2.
        const qreal scale = shot.width() / qreal(pages().window().width());
        const QPointF origin = tab->mapToScene(QPointF(0, 0));
        // Takes a point as fractions of the tab's size and returns the pixel there. For a tab 100
        // wide starting at x = 20 with scale 2, fx = 0.15 reads column (20 + 15) * 2 = 70.
        const auto at = [&](qreal fx, qreal fy) {
            return shot.pixelColor(int((origin.x() + fx * tab->width()) * scale), int((origin.y() + fy * tab->height()) * scale));
        };
        // Both points are kept in from the edges, away from the corners and towards the opposite
        // ends of the diagonal.
        const QColor topLeft = at(0.15, 0.3), bottomRight = at(0.85, 0.7);
        EXPECT_GT(bottomRight.lightnessF(), topLeft.lightnessF() + 0.02) << topLeft.name().toStdString() << " " << bottomRight.name().toStdString();
        QQuickItem *fill = tab->findChild<QQuickItem *>(QStringLiteral("selectedFill"));
        ASSERT_NE(fill, nullptr);
        const QList<QQuickItem *> parts = fill->findChildren<QQuickItem *>();
        // The parts are found by class name among all descendants, so the check does not depend on
        // how deep the shadow is nested. Being present is not enough: it must be visible and have
        // a blur above 0.
        EXPECT_TRUE(std::any_of(parts.begin(), parts.end(), [](QQuickItem *part) {
            return part->inherits("SurfaceShadow") && part->isVisible() && part->property("blur").toReal() > 0;
        }));
        EXPECT_TRUE(std::any_of(parts.begin(), parts.end(), [](QQuickItem *part) {
            return part->inherits("GradientSurface") && part->property("colors").toList().size() == 2;
        }));
    }

    // The suggestion list empties the content area.
    QList<QByteArray> items;
    // Three hits instead of one: a search with a single hit opened the entry above, while several
    // lead to the suggestion list.
    for (int i = 0; i < 3; ++i)
        items << hitJson(QStringLiteral("дом%1").arg(i), 20 + i, QStringLiteral("房子%1").arg(i), QString());
    hits(QStringLiteral("дом"), items);
    searchFor(QStringLiteral("дом"));
    ASSERT_TRUE(controller().showingSearchResults());
    EXPECT_EQ(shownView(), "");
    // The content area is also disabled, not just emptied, so that taps meant for the list do not
    // act on what lies behind it.
    EXPECT_FALSE(find("contentArea")->isEnabled());
    EXPECT_TRUE(shown("suggestionList"));
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

TEST_F(DictionaryPageTest, ContentAreaAndSwitcherOnADesktop)
{
    hit(QStringLiteral("книга"), 11, QStringLiteral("书"), QStringLiteral("名词"));
    setWebTabs(false, false);
    openPage(QSize(1400, 900));
    EXPECT_EQ(shownView(), "welcomeView");
    EXPECT_FALSE(shown("sourceSwitcher"));
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("dictionary-welcome-desktop-light.png"))));
    theme->toggleTheme();
    pages().render();
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("dictionary-welcome-desktop-dark.png"))));
    theme->toggleTheme();
    pages().render();

    // No answer was prepared for this word, so the search ends without an entry. That is the state
    // in which the wide and the narrow layout differ once a web tab is chosen.
    searchFor(QStringLiteral("нет"));
    EXPECT_EQ(shownView(), "noResultView");
    setWebTabs(true, true);
    ASSERT_TRUE(shown("sourceSwitcher"));
    EXPECT_FALSE(shown("sourceTabBar")) << "the wide layout has no tab bar";
    EXPECT_EQ(shownTexts("sourceSwitcher"), (QStringList{"Zorkamo", "千亿词霸", "BKRS"}));
    tap(find("sourcePill_1"));
    EXPECT_EQ(shownView(), "webTab") << "no entry: the wide layout still shows the selected web tab";

    // The web tab stays selected through the next search, and its address follows the new query in
    // percent-encoded form.
    searchFor(QStringLiteral("книга"));
    EXPECT_EQ(find("webTab")->property("url").toString(), controller().getQianyiXUrl());
    EXPECT_TRUE(controller().getQianyiXUrl().contains(QStringLiteral("%D0%BA%D0%BD%D0%B8%D0%B3%D0%B0")));
    tap(find("sourcePill_0"));
    EXPECT_EQ(shownView(), "entryView");
    QList<QByteArray> items;
    for (int i = 0; i < 3; ++i)
        items << hitJson(QStringLiteral("дом%1").arg(i), 20 + i, QStringLiteral("房子%1").arg(i), QStringLiteral("名词"));
    hits(QStringLiteral("дом"), items);
    searchFor(QStringLiteral("дом"));
    EXPECT_TRUE(shown("suggestionList"));
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("dictionary-search-desktop.png"))));
    // The list opened for the picture would keep the content area empty, so it is closed and the
    // entry loaded again before the window shrinks.
    controller().hideSuggestions();
    searchFor(QStringLiteral("книга"));

    // Switching to a small window keeps the state and changes only the layout.
    resizeTo(QSize(420, 760));
    EXPECT_EQ(shownView(), "entryView");
    EXPECT_TRUE(shown("sourceTabBar"));
    EXPECT_FALSE(shown("sourceSwitcher"));
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// The web-dictionary switches are changed on the study settings page while the dictionary stays
// open (it is a home tab): the open page follows the settings' own change, in both layouts.
TEST_F(DictionaryPageTest, TheSourceTabsFollowTheSettingsChangedElsewhere)
{
    // `tabs` names the item that holds the tabs in this layout, a bar or a switcher, and `large`
    // decides which kind of button is tapped in it.
    struct Layout
    {
        const char *name;
        QSize size;
        const char *tabs;
        QString bkrsLabel;
        bool large;
    };
    const Layout layouts[] = {
        {"phone", QSize(420, 760), "sourceTabBar", QStringLiteral("BKRS词典"), false},
        {"desktop", QSize(1400, 900), "sourceSwitcher", QStringLiteral("BKRS"), true},
    };
    hit(QStringLiteral("книга"), 11, QStringLiteral("书"), QStringLiteral("名词"));
    setWebTabs(true, true);
    openPage();
    searchFor(QStringLiteral("книга"));
    // The same page stays open for both layouts; it is resized, not opened again, so the second
    // round also checks that the wide layout follows the settings after the switch.
    for (const Layout &layout : layouts) {
        SCOPED_TRACE(layout.name);
        resizeTo(layout.size);
        // Emits the settings' own signal and leaves the controller's alone. If the page listened
        // to the controller only, nothing would change here.
        const auto change = [&](bool qianyiX, bool bkrs) {
            settings->qianyiX = qianyiX;
            settings->bkrs = bkrs;
            emit settings->changed();
            pages().render();
        };
        // Turns both dictionaries back on, since the previous layout ended with both off.
        change(true, true);
        ASSERT_TRUE(shown(QString::fromLatin1(layout.tabs)));
        EXPECT_EQ(shownTexts(QString::fromLatin1(layout.tabs)), (QStringList{"Zorkamo", "千亿词霸", layout.bkrsLabel}));
        // BKRS chosen, then the QianyiX tab switched off: BKRS stays in front.
        tap(find(layout.large ? "sourcePill_2" : "sourceTab_2"));
        ASSERT_EQ(shownView(), "webTab");
        // BKRS was chosen at index 2 and is now listed at 1. The choice must still mean BKRS
        // instead of pointing at nothing, which would drop the learner back to the own dictionary.
        change(false, true);
        EXPECT_EQ(shownTexts(QString::fromLatin1(layout.tabs)), (QStringList{"Zorkamo", layout.bkrsLabel}));
        EXPECT_EQ(shownView(), "webTab");
        EXPECT_EQ(find("webTab")->property("url").toString(), controller().getBkrsUrl());
        change(false, false);
        EXPECT_FALSE(shown(QString::fromLatin1(layout.tabs)));
        EXPECT_EQ(shownView(), "entryView");
    }
}

// A word or example spoken from the entry ends with the page: leaving it silences the speech.
TEST_F(DictionaryPageTest, LeavingThePageEndsTheWordStillSpoken)
{
    zt::SpeechStack speech;
    ASSERT_TRUE(speech.install(*sp));
    // The page below must exist before the dictionary is opened over it; otherwise going back
    // would have no place to lead to.
    ASSERT_NE(openRoute(Routes::about), nullptr) << "a page to go back to";
    ASSERT_NE(openPage(), nullptr);
    ResultPronunciation::play(QStringLiteral("книга"));
    // Speech starts only after some time has passed on the test clock, so each poll moves it by 10
    // ms until playback is reported. Leaving earlier would prove nothing, because no word would be
    // sounding yet.
    ASSERT_TRUE(zt::runUntil([&] {
        time.advance(std::chrono::milliseconds(10));
        return speech.playing();
    }));
    zf::Router::instance().back();
    pages().render();
    settle();
    EXPECT_EQ(zf::Router::instance().currentRoute(), Routes::about);
    EXPECT_TRUE(zt::runUntil([&] { return !speech.playing(); })) << "the word does not play on over the page below";
}

// Another page opens the dictionary for a word each time the learner asks for it: a second
// opening for the same word shows that word again, not what was searched in between.
TEST_F(DictionaryPageTest, EachOpeningForAWordShowsThatWord)
{
    hit(QStringLiteral("книга"), 11, QStringLiteral("书"), QStringLiteral("名词"));
    hit(QStringLiteral("дом"), 12, QStringLiteral("房子"), QStringLiteral("名词"));
    setWebTabs(false, false);
    resizeTo(QSize(420, 760));
    ASSERT_NE(openRoute(Routes::about), nullptr) << "the page that opens the dictionary";
    // The same argument map is used for both openings. The second one must therefore be recognised
    // as a new opening, not skipped because its word equals the last one.
    const QVariantMap forBook{{QStringLiteral("searchWord"), QStringLiteral("книга")}};
    // A failed ASSERT inside the lambda ends only the lambda, so the checks after each call are
    // what stops the test if the page did not come up.
    const auto openFor = [&] {
        ASSERT_NE(openRoute(Routes::dictionary, forBook), nullptr) << pages().errors().join(u'\n').toStdString();
        settle();
        pages().render();
    };

    openFor();
    ASSERT_TRUE(controller().hasDictionaryData());
    EXPECT_EQ(controller().dictionaryData()->russianWord(), QStringLiteral("книга"));
    // Redrawn frames of the same opening do not look the word up again.
    searchFor(QStringLiteral("дом"));
    settle();
    pages().render();
    // The page is still open with "книга" as its argument, and rendering has run since the search.
    // If the argument were applied on each redraw, the entry would have jumped back to that word.
    EXPECT_EQ(controller().dictionaryData()->russianWord(), QStringLiteral("дом"));
    zf::Router::instance().back();
    settle();
    pages().render();
    ASSERT_EQ(zf::Router::instance().currentRoute(), Routes::about);

    openFor();
    EXPECT_EQ(shownView(), "entryView");
    EXPECT_EQ(controller().dictionaryData()->russianWord(), QStringLiteral("книга"));
    EXPECT_EQ(controller().searchQuery(), QStringLiteral("книга"));
}

// Two searches leave the stack at its newest end, so only the way back is offered; one step back
// reaches the oldest end and only the way forward remains. A button without a target is hidden.
TEST_F(DictionaryPageTest, PreviousAndNextFollowTheLookUpStack)
{
    hit(QStringLiteral("книга"), 11, QStringLiteral("书"), QStringLiteral("名词"));
    hit(QStringLiteral("дом"), 12, QStringLiteral("房子"), QStringLiteral("名词"));
    setWebTabs(false, false);
    openPage();
    searchFor(QStringLiteral("книга"));
    searchFor(QStringLiteral("дом"));
    EXPECT_TRUE(shown("previousQueryButton"));
    EXPECT_FALSE(shown("nextQueryButton"));
    tap(find("previousQueryButton"));
    settle();
    pages().render();
    EXPECT_EQ(controller().searchQuery(), QStringLiteral("книга"));
    EXPECT_FALSE(shown("previousQueryButton"));
    EXPECT_TRUE(shown("nextQueryButton"));
    // The query set by the step reaches the field through `initialText`, so this shows that the
    // bar follows the stack as well as the controller.
    EXPECT_EQ(find("dictionarySearchBar")->property("initialText").toString(), QStringLiteral("книга"));
    tap(find("nextQueryButton"));
    settle();
    pages().render();
    EXPECT_EQ(controller().searchQuery(), QStringLiteral("дом"));
    EXPECT_TRUE(shown("previousQueryButton"));
    EXPECT_FALSE(shown("nextQueryButton"));
}

// The previous or next look-up chosen while a search is still on its way ends that search: the
// chosen entry shows at once, and the late answer neither replaces it nor joins the history.
TEST_F(DictionaryPageTest, PreviousOrNextDuringASearchLeavesNoLateEntry)
{
    // Both rows expect "дом", reached from opposite sides. The first goes back from "окно" to
    // "дом". The second starts there, goes back once to "книга", and its next is "дом" again. The
    // rows depend on this order and cannot be swapped.
    struct Case
    {
        const char *name;
        bool backFirst;        // go back once before the search, so that next has somewhere to go
        const char *button;
        QString shownAfter;
    };
    const Case cases[] = {
        {"previous", false, "previousQueryButton", QStringLiteral("дом")},
        {"next", true, "nextQueryButton", QStringLiteral("дом")},
    };
    hit(QStringLiteral("книга"), 11, QStringLiteral("书"), QStringLiteral("名词"));
    hit(QStringLiteral("дом"), 12, QStringLiteral("房子"), QStringLiteral("名词"));
    hit(QStringLiteral("стол"), 13, QStringLiteral("桌子"), QStringLiteral("名词"));
    hit(QStringLiteral("окно"), 14, QStringLiteral("窗户"), QStringLiteral("名词"));
    setWebTabs(false, false);
    openPage();
    searchFor(QStringLiteral("книга"));
    searchFor(QStringLiteral("дом"));
    searchFor(QStringLiteral("окно"));
    // Taken once before the loop: moving through the stack does not add to the history either, so
    // the same list must hold after each case.
    const QStringList historyBefore = controller().searchHistory();
    auto *field = find("dictionarySearchBar")->property("field").value<QQuickItem *>();
    ASSERT_NE(field, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.backFirst) {
            tap(find("previousQueryButton"));
            settle();
            pages().render();
        }
        // The search answer is held back for one request, which keeps the page in its loading
        // state for as long as the test wants.
        backend.setFault(QStringLiteral("/api/dictionary/search"), zt::StandInFault{.hold = true, .times = 1});
        // Typing is imitated in two steps: the text is put into the field, and the bar's `changed`
        // signal is called by hand so that the page learns of it.
        field->setProperty("text", QStringLiteral("стол"));
        QMetaObject::invokeMethod(find("dictionarySearchBar"), "changed", Q_ARG(QString, QStringLiteral("стол")));
        tap(zt::findItem(find("dictionarySearchBar"), QStringLiteral("searchButton")));
        // Waits until the request has reached the backend. Tapping before that could end a search
        // that was not yet on its way, and the late answer would not be tested.
        ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }));
        pages().render();
        ASSERT_EQ(shownView(), "loadingView");

        tap(find(c.button));
        settle();
        pages().render();
        EXPECT_EQ(shownView(), "entryView") << "the chosen entry shows at once";
        EXPECT_FALSE(controller().isSearching());
        EXPECT_EQ(controller().searchQuery(), c.shownAfter);

        // Now the answer for "стол" arrives after the learner has moved on. It must not touch the
        // entry, the query, the text in the field or the history.
        backend.releaseHeld();
        settle();
        pages().render();
        EXPECT_EQ(shownView(), "entryView");
        ASSERT_TRUE(controller().hasDictionaryData());
        EXPECT_EQ(controller().dictionaryData()->russianWord(), c.shownAfter);
        EXPECT_EQ(controller().searchQuery(), c.shownAfter);
        EXPECT_EQ(field->property("text").toString(), c.shownAfter);
        EXPECT_EQ(controller().searchHistory(), historyBefore) << controller().searchHistory().join(u'|').toStdString();
    }
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// The field emptied (its clear button, or every letter taken back) while a search is on its way
// gives that search up: the page shows at once what it showed before it, the earlier entry or
// the start view, and the late answer neither shows nor joins the history. A Russian word without
// hits is still on its way while its spelling is checked: emptying the field then gives the
// suggestions up, and with nothing left on display the start view comes back.
TEST_F(DictionaryPageTest, ClearingTheFieldDuringASearchLeavesNoLateEntry)
{
    // The rows vary what was shown before, how the field is emptied and which request is still
    // open at that moment.
    struct Case
    {
        const char *name;
        bool earlierEntry; // a word looked up before the search
        bool byClearButton;
        bool spellingChecked; // the search finds nothing and its spelling check is held
        const char *shownAfter;
    };
    // Each row without an earlier entry starts on the start view: the page opens on it, and the
    // row before it leaves it there.
    const Case cases[] = {
        {"the clear button over the start view", false, true, false, "welcomeView"},
        {"the clear button over an entry", true, true, false, "entryView"},
        {"every letter taken back over an entry", true, false, false, "entryView"},
        {"every letter taken back while the spelling is checked", true, false, true, "welcomeView"},
        {"the clear button while the spelling is checked", false, true, true, "welcomeView"},
    };
    hit(QStringLiteral("книга"), 11, QStringLiteral("书"), QStringLiteral("名词"));
    hit(QStringLiteral("стол"), 13, QStringLiteral("桌子"), QStringLiteral("名词"));
    // The spelling check for the mistyped word offers one correction. Without this answer a
    // released check would have nothing to show, and the test could not tell a dropped suggestion
    // from a missing one.
    morph(QStringLiteral("spell-check"), QStringLiteral("кнмга"),
          R"({"word":"кнмга","is_correct":false,"suggestions":["книга"]})");
    setWebTabs(false, false);
    openPage();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.earlierEntry)
            searchFor(QStringLiteral("книга"));
        ASSERT_EQ(shownView(), c.earlierEntry ? "entryView" : "welcomeView");
        // Both values are taken after the optional earlier look-up, so its history entry and any
        // message it caused are not blamed on the abandoned search.
        const QStringList historyBefore = controller().searchHistory();
        const qsizetype toastsBefore = toastMessages().size();
        auto *bar = find("dictionarySearchBar");
        auto *field = bar->property("field").value<QQuickItem *>();
        ASSERT_NE(field, nullptr);

        const QString word = c.spellingChecked ? QStringLiteral("кнмга") : QStringLiteral("стол");
        // Picks the request to hold. For the mistyped word the search itself is allowed to finish
        // without hits, and the spelling check that follows it is the one kept waiting.
        const QString held = c.spellingChecked ? QLatin1String(morphPrefix) + QStringLiteral("spell-check")
                                               : QStringLiteral("/api/dictionary/search");
        backend.setFault(held, zt::StandInFault{.hold = true, .times = 1});
        field->setProperty("text", word);
        QMetaObject::invokeMethod(bar, "changed", Q_ARG(QString, word));
        tap(zt::findItem(bar, QStringLiteral("searchButton")));
        ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }));
        pages().render();
        // While the spelling is checked the search has already ended empty, so the page shows the
        // no-result view instead of the loading view.
        ASSERT_EQ(shownView(), c.spellingChecked ? "noResultView" : "loadingView");

        if (c.byClearButton) {
            tap(zt::findItem(bar, QStringLiteral("clearButton")));
        } else {
            field->setProperty("text", QString());
            QMetaObject::invokeMethod(bar, "changed", Q_ARG(QString, QString()));
        }
        settle();
        pages().render();
        EXPECT_EQ(shownView(), c.shownAfter) << "what the page showed before the search, at once";
        EXPECT_FALSE(controller().isSearching());

        backend.releaseHeld();
        settle();
        pages().render();
        EXPECT_EQ(shownView(), c.shownAfter) << "the late answer shows nothing";
        EXPECT_FALSE(shown("suggestionList"));
        EXPECT_FALSE(controller().showingSearchResults());
        EXPECT_EQ(toastMessages().mid(toastsBefore), QStringList()) << "the word given up is not reported on";
        EXPECT_TRUE(field->property("text").toString().isEmpty());
        EXPECT_TRUE(controller().searchQuery().isEmpty());
        // Only an interrupted search leaves the earlier entry in place. Where the search had
        // already come back empty, that entry was gone before the field was cleared, which is why
        // such a row expects the start view.
        if (c.earlierEntry && !c.spellingChecked) {
            ASSERT_TRUE(controller().hasDictionaryData());
            EXPECT_EQ(controller().dictionaryData()->russianWord(), QStringLiteral("книга"));
        }
        EXPECT_EQ(controller().searchHistory(), historyBefore) << controller().searchHistory().join(u'|').toStdString();
    }
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

TEST_F(DictionaryPageTest, SearchBarListsFiveOfSixHitsAndSpellSuggestions)
{
    QList<QByteArray> items;
    for (int i = 0; i < 6; ++i)
        items << hitJson(QStringLiteral("книга%1").arg(i), 100 + i, QStringLiteral("书%1").arg(i), QString());
    hits(QStringLiteral("кни"), items);
    // The answer for the word tapped below; choosing a suggestion looks that word up and ends in
    // its entry.
    hit(QStringLiteral("книга2"), 102, QStringLiteral("书2"), QString());
    setWebTabs(false, false);
    openPage();
    searchFor(QStringLiteral("кни"));
    ASSERT_TRUE(shown("suggestionList"));
    // The first text in a row is its number. Asking for row 5 as well shows that the sixth hit has
    // no visible row, not merely that five others exist.
    QStringList badges;
    for (int i = 0; i < 6; ++i)
        if (QQuickItem *row = find(QStringLiteral("suggestionRow_%1").arg(i)); row && zt::isShown(row))
            badges << zt::shownTexts(row).first();
    EXPECT_EQ(badges, (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_TRUE(shownTexts("suggestionRow_0").contains(QStringLiteral("书0")));
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("dictionary-search-phone.png"))));

    tap(find("suggestionRow_2"));
    settle();
    pages().render();
    EXPECT_FALSE(shown("suggestionList"));
    EXPECT_EQ(controller().dictionaryData()->russianWord(), QStringLiteral("книга2"));

    // No hit: the spelling suggestions fill the same list.
    morph(QStringLiteral("spell-check"), QStringLiteral("кнмга"),
          R"({"word":"кнмга","is_correct":false,"suggestions":["книга"]})");
    searchFor(QStringLiteral("кнмга"));
    // The list is checked only if the suggestions came. If they did not, the other branch fails
    // the test and prints the messages shown, which say more than a missing row would.
    if (controller().showingSearchResults()) {
        ASSERT_TRUE(shown("suggestionRow_0"));
        const QStringList texts = shownTexts("suggestionRow_0");
        EXPECT_TRUE(texts.contains(QStringLiteral("拼写建议")));
        EXPECT_TRUE(texts.contains(QStringLiteral("点击查询该单词")));
        tap(find("closeSuggestions"));
        EXPECT_FALSE(shown("suggestionList"));
        EXPECT_TRUE(controller().searchResults().isEmpty()) << "the close symbol empties the hits";
    } else {
        ADD_FAILURE() << "no spelling suggestions: " << toastMessages().join(u'|').toStdString();
    }
}

// On a window where five rows do not fit, a list scrolled down by hand and then left shows the next
// search's hits from the first row, however it was left.
TEST_F(DictionaryPageTest, EverySearchShowsItsSuggestionsFromTheFirstRow)
{
    // Two sets of six hits with different words and ids, so the first title after the next search
    // tells which set is on display.
    QList<QByteArray> books, houses;
    for (int i = 0; i < 6; ++i) {
        books << hitJson(QStringLiteral("книга%1").arg(i), 100 + i, QStringLiteral("书%1").arg(i), QString());
        houses << hitJson(QStringLiteral("дом%1").arg(i), 200 + i, QStringLiteral("房子%1").arg(i), QString());
    }
    hits(QStringLiteral("кни"), books);
    hits(QStringLiteral("до"), houses);
    hit(QStringLiteral("книга0"), 100, QStringLiteral("书0"), QString());
    hit(QStringLiteral("дом0"), 200, QStringLiteral("房子0"), QString());
    hit(QStringLiteral("дом3"), 203, QStringLiteral("房子3"), QString());
    setWebTabs(false, false);
    openPage(QSize(420, 600));

    // The check on `contentY` guards the test itself: on a window where all rows fit, nothing
    // would scroll and the later comparison would pass without meaning anything.
    const auto dragListUp = [&] {
        QQuickItem *rows = find("suggestionRows");
        ASSERT_NE(rows, nullptr);
        dragUp(rows);
        ASSERT_GT(rows->property("contentY").toDouble(), 0.0) << "the rows do not scroll at this size";
    };
    // The next search is sometimes for other hits and sometimes for the same ones. With the same
    // hits the list's content is equal to the earlier one, so the return to the top cannot rest on
    // the rows having changed.
    const struct
    {
        const char *leftBy;
        const char *first;
        const char *tapped; // an item tapped to leave the list, or none
        const char *next;
        const char *nextFirstTitle;
    } ways[] = {
        {"a new search", "кни", nullptr, "до", "дом0"},
        {"the close symbol", "кни", "closeSuggestions", "кни", "книга0"},
        {"a chosen hit", "до", "suggestionRow_3", "до", "дом0"},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.leftBy);
        searchFor(QString::fromUtf8(way.first));
        ASSERT_TRUE(shown("suggestionList"));
        dragListUp();
        if (way.tapped) {
            tap(find(QString::fromLatin1(way.tapped)));
            settle();
            ASSERT_FALSE(shown("suggestionList"));
        }
        searchFor(QString::fromUtf8(way.next));
        ASSERT_TRUE(shown("suggestionList"));
        QQuickItem *rows = find("suggestionRows");
        QQuickItem *firstRow = find("suggestionRow_0");
        ASSERT_NE(firstRow, nullptr);
        // The row's position is measured relative to the list: 0 is its top edge and a negative
        // value is scrolled away. Half a pixel is allowed for rounding.
        EXPECT_GE(firstRow->mapToItem(rows, QPointF(0, 0)).y(), -0.5) << "the first row is scrolled out of sight";
        // Text 0 of a row is its number and text 1 its title. value() gives an empty string if the
        // row has fewer texts, so the comparison fails without reading out of range.
        EXPECT_EQ(zt::shownTexts(firstRow).value(1), QString::fromUtf8(way.nextFirstTitle));
    }
}

// A look-up sheet drives the same controller, but the page's start view keeps an empty field: the
// sheet's word is not the page's query until the page itself searches. The entry the sheet loaded
// stays current behind the start view.
TEST_F(DictionaryPageTest, TheStartViewKeepsAnEmptyFieldAfterASheetsLookUp)
{
    hit(QStringLiteral("книга"), 11, QStringLiteral("书"), QStringLiteral("名词"));
    hit(QStringLiteral("дом"), 12, QStringLiteral("房子"), QStringLiteral("名词"));
    setWebTabs(false, false);
    openPage();
    auto *field = find("dictionarySearchBar")->property("field").value<QQuickItem *>();
    ASSERT_NE(field, nullptr);
    // Read through a function each time, since the text changes several times while the field item
    // stays the same.
    const auto fieldText = [&] { return field->property("text").toString(); };

    controller().lookUp(QStringLiteral("книга"));
    settle();
    pages().render();
    ASSERT_TRUE(controller().hasDictionaryData());
    EXPECT_EQ(controller().searchQuery(), QStringLiteral("книга")) << "the sheet reads the controller's query";
    EXPECT_EQ(shownView(), "welcomeView");
    EXPECT_EQ(fieldText(), QString());

    // Searching from the empty field asks for a word rather than searching the sheet's.
    toasts->clear();
    // The controller still holds the sheet's word, yet the field on the start view is empty. The
    // search must go by the field, so it asks for input; it also leaves the start view, and the
    // entry loaded earlier comes into sight.
    run(controller().searchDictionary());
    settle();
    pages().render();
    EXPECT_TRUE(toastMessages().contains(QStringLiteral("请输入查询内容"))) << toastMessages().join(u'|').toStdString();
    EXPECT_EQ(shownView(), "entryView") << "the sheet's entry stays current";
    EXPECT_EQ(fieldText(), QStringLiteral("книга")) << "past the start view the field shows the entry's query";

    // Past the start view a sheet's word is the page's query, as before.
    controller().lookUp(QStringLiteral("дом"));
    settle();
    pages().render();
    EXPECT_EQ(fieldText(), QStringLiteral("дом"));
}

TEST_F(DictionaryPageTest, HistoryFilterDeleteUnderAFilterAndReQueryFromTheWelcomeView)
{
    hit(QStringLiteral("книга"), 11, QStringLiteral("书"), QStringLiteral("名词"));
    hit(QStringLiteral("дом"), 12, QStringLiteral("房子"), QStringLiteral("名词"));
    hit(QStringLiteral("книжка"), 13, QStringLiteral("小书"), QStringLiteral("名词"));
    setWebTabs(false, false);
    openPage();
    // Looks the words up one by one without the search field, which fills the history but keeps
    // the start view. The last word, "книжка", ends up first.
    for (const char *word : {"книга", "дом", "книжка"})
        run(controller().queryContent(QString::fromUtf8(word)));
    settle();
    ASSERT_EQ(controller().searchHistory(), (QStringList{"книжка", "дом", "книга"}));
    ASSERT_TRUE(controller().showWelcome()) << "look-ups by word keep the welcome view";

    tap(find("historyButton"));
    ASSERT_NE(find("dictionaryHistoryPage"), nullptr);
    pages().render();
    EXPECT_TRUE(pages().visibleTexts().contains(QStringLiteral("刚刚")));
    // Three words give the positions 0, 1 and 2, so the oldest reads 2 * 5 = 10 minutes.
    EXPECT_TRUE(pages().visibleTexts().contains(QStringLiteral("10分钟前")));
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("dictionary-history-phone.png"))));

    QQuickItem *historyPage = find("dictionaryHistoryPage");
    historyPage->setProperty("filterText", QStringLiteral("КНИ"));
    pages().render();
    QStringList words;
    for (int i = 0; i < 3; ++i)
        if (QQuickItem *row = find(QStringLiteral("historyRow_%1").arg(i)); row && zt::isShown(row))
            words << zt::shownTexts(row).filter(QRegularExpression(QStringLiteral("^[а-я]+$"))).join(u',');
    EXPECT_EQ(words, (QStringList{"книжка", "книга"}));

    // The second shown row is the third word of the whole history.
    tap(find("deleteButton_1"));
    settle();
    pages().render();
    EXPECT_EQ(controller().searchHistory(), (QStringList{"книжка", "дом"}));
    EXPECT_TRUE(toastMessages().contains(QStringLiteral("历史记录已删除")));

    tap(find("reQueryButton_0"));
    settle();
    pages().render();
    // Choosing a word closes the history page and, unlike the look-ups above, leaves the start
    // view, so the learner lands on the entry.
    EXPECT_EQ(find("dictionaryHistoryPage"), nullptr);
    EXPECT_EQ(controller().searchQuery(), QStringLiteral("книжка"));
    EXPECT_FALSE(controller().showWelcome());
    EXPECT_EQ(controller().dictionaryData()->russianWord(), QStringLiteral("книжка"));
    EXPECT_EQ(shownView(), "entryView");
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// Ten words in a phone window that shows about four: a delete further down takes its row out
// where it stands, so the list stays at the rows the learner was looking at, and the word that
// followed the deleted one moves up under the finger.
TEST_F(DictionaryPageTest, ADeleteInAScrolledHistoryKeepsTheListWhereItWas)
{
    QQuickItem *list = openHistoryOf({"книга", "дом", "стол", "окно", "вода", "город", "время", "школа", "улица", "работа"},
                                     QSize(420, 500), 30);
    ASSERT_NE(list, nullptr);
    // Puts row 5 at the top of the list, so that row 6 with its delete button is in view and there
    // are rows both above and below it.
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, 5), Q_ARG(int, 1 /* ListView.Beginning */));
    pages().render();
    const qreal scrolled = list->property("contentY").toReal();
    ASSERT_GT(scrolled, 0) << "ten rows fill more than the window";
    // The newest word is first: row 6 is the fourth word searched.
    QQuickItem *button = findShown("deleteButton_6");
    ASSERT_NE(button, nullptr);
    const QPointF centre(button->width() / 2, button->height() / 2);
    // The position on screen is noted before the delete. Afterwards the button of the new row 6
    // must be at the same point, so a second tap without moving the finger hits the next word.
    const QPoint finger = button->mapToScene(centre).toPoint();
    ASSERT_TRUE(QRect(QPoint(), pages().window().size()).contains(finger)) << finger.y();
    tap(button);
    settle();
    pages().render();
    EXPECT_FALSE(controller().searchHistory().contains(QStringLiteral("окно")));
    EXPECT_EQ(controller().searchHistory().size(), 9);
    EXPECT_DOUBLE_EQ(list->property("contentY").toReal(), scrolled) << "the list went back to its top";
    // Row r shows word 9 - r of the list above. Row 6 was word 3, "окно"; once that is gone, word
    // 2, "стол", takes its place. Its time is 6 * 5 = 30 minutes, as it now stands at position 6.
    QQuickItem *under = zt::findItem(find("historyRow_6"), QStringLiteral("historyWord"));
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(under->property("text").toString(), QStringLiteral("стол"));
    EXPECT_EQ(zt::findItem(find("historyRow_6"), QStringLiteral("historyTime"))->property("text").toString(),
              QStringLiteral("30分钟前"));
    EXPECT_EQ(find("deleteButton_6")->mapToScene(centre).toPoint(), finger);
}

// A history scrolled down by hand under one filter shows the next filter's words from the first
// row, also when the next filter keeps as many words as the last one.
TEST_F(DictionaryPageTest, EveryHistoryFilterShowsItsWordsFromTheFirstRow)
{
    // The words alternate between ones containing "ка" and ones containing "ло", five of each and
    // none with both. Each filter therefore keeps the same number of rows, so a list that returned
    // to its top only when the count changed would fail here.
    QQuickItem *list = openHistoryOf({"карта", "лошадь", "каша", "лотос", "касса", "слово", "канал", "голос", "карман", "молоко"},
                                     QSize(420, 420), 50);
    QQuickItem *bar = findShown("historyFilter");
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(list, nullptr);
    QQuickItem *field = bar->property("field").value<QQuickItem *>();
    ASSERT_NE(field, nullptr);
    // Sets the text and calls the bar's signal, the same path a typed filter takes.
    const auto filter = [&](const QString &text) {
        field->setProperty("text", text);
        QMetaObject::invokeMethod(bar, "changed", Q_ARG(QString, text));
        pages().render();
    };

    const struct
    {
        const char *first;
        const char *next;
        const char *nextFirstWord; // the newest word the next filter keeps
    } filters[] = {
        {"ка", "ло", "молоко"},
        {"ло", "ка", "карман"},
    };
    for (const auto &each : filters) {
        SCOPED_TRACE(each.next);
        filter(QString::fromUtf8(each.first));
        dragUp(list);
        // The start of a list view's content is `originY`, which need not be 0 after its rows have
        // changed, so the distance scrolled is measured from there.
        ASSERT_GT(list->property("contentY").toDouble(), list->property("originY").toDouble() + 10)
            << "the rows do not scroll at this size";

        filter(QString::fromUtf8(each.next));
        QQuickItem *first = zt::findItem(find("historyRow_0"), QStringLiteral("historyWord"));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->property("text").toString(), QString::fromUtf8(each.nextFirstWord));
        EXPECT_GE(first->mapToItem(list, QPointF(0, 0)).y(), 0.0) << "the first row is scrolled out of sight";
    }
}

// Covers the path through the confirmation window first, then the same operations once the store
// can no longer be written.
TEST_F(DictionaryPageTest, ClearingHistoryAndAFailedStoreWrite)
{
    setWebTabs(false, false);
    openPage();
    tap(find("historyButton"));
    ASSERT_NE(find("dictionaryHistoryPage"), nullptr);
    EXPECT_TRUE(shown("emptyHistory"));
    EXPECT_TRUE(shown("clearHistoryButton")) << "offered also when empty";
    tap(find("clearHistoryButton"));
    EXPECT_TRUE(windowTexts().contains(QStringLiteral("确定要清空所有查询历史记录吗？此操作不可恢复。")));
    // The confirmation lives in a popup outside the page, so it is looked for in the whole window.
    tap(findShown("confirmClearButton"));
    settle();
    EXPECT_TRUE(toastMessages().contains(QStringLiteral("历史记录已清空")));

    hit(QStringLiteral("книга"), 11, QStringLiteral("书"), QStringLiteral("名词"));
    run(controller().queryContent(QStringLiteral("книга")));
    settle();
    pages().render();
    EXPECT_FALSE(shown("emptyHistory"));
    tap(find("clearHistoryButton"));
    tap(findShown("cancelClearButton"));
    EXPECT_FALSE(zt::isShown(findShown("cancelClearButton")));
    EXPECT_EQ(controller().searchHistory(), QStringList{"книга"});

    // From here on saving fails. Both operations must report false and show the failure message
    // rather than claim that the history was changed.
    breakPreferencesStore();
    toasts->clear();
    ToastUtils::resetForTest();
    // value_or(true) makes a task that delivers no result count as a failure of this check, so a
    // hanging delete cannot pass for a refused one.
    EXPECT_FALSE(drive(DictionaryPageNavigator::_deleteHistoryItem(&controller(), 0)).value_or(true));
    EXPECT_EQ(toastMessages(), QStringList{DictionaryPageNavigator::saveFailedToast});
    // The second operation shows the same message text, so the record is emptied first; otherwise
    // the message of the delete could be taken for that of the clearing.
    toasts->clear();
    ToastUtils::resetForTest();
    EXPECT_FALSE(drive(DictionaryPageNavigator::_clearHistory(&controller())).value_or(true));
    EXPECT_EQ(toastMessages(), QStringList{DictionaryPageNavigator::saveFailedToast});
}

TEST_F(DictionaryPageTest, HelpSectionsStartCollapsedAndOpenIndependently)
{
    hit(QStringLiteral("книга"), 11, QStringLiteral("书"), QStringLiteral("名词"));
    hit(QStringLiteral("читать"), 12, QStringLiteral("读"), QStringLiteral("动词"));
    setWebTabs(false, false);
    openPage(QSize(1400, 900));
    run(controller().queryContent(QStringLiteral("книга")));
    run(controller().queryContent(QStringLiteral("читать")));
    settle();
    tap(find("historyButton"));
    ASSERT_NE(find("dictionaryHistoryPage"), nullptr);
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("dictionary-history-desktop.png"))));
    // Leaves the history without choosing a word. The checks after it make sure that opening and
    // closing the list does not end the start view.
    zf::Router::instance().back();
    settle();
    pages().render();
    EXPECT_EQ(find("dictionaryHistoryPage"), nullptr);
    EXPECT_TRUE(controller().showWelcome()) << "leaving without a word changes nothing";
    tap(find("helpButton"));
    ASSERT_NE(find("dictionaryHelpPage"), nullptr);
    pages().render();
    EXPECT_TRUE(pages().visibleTexts().contains(QStringLiteral("词典使用帮助")));
    // The question is in the first section, so its absence shows that the sections begin closed.
    EXPECT_FALSE(pages().visibleTexts().contains(QStringLiteral("如何查询俄语单词？")));
    // Opens the first and the last section. Both questions must then be visible together, which
    // would fail if opening one closed the other, and a question from a section left closed stays
    // hidden.
    tap(find("helpSectionHeader_0"));
    tap(find("helpSectionHeader_3"));
    const QStringList texts = pages().visibleTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("如何查询俄语单词？")));
    EXPECT_TRUE(texts.contains(QStringLiteral("如何提出建议？")));
    EXPECT_FALSE(texts.contains(QStringLiteral("什么是高精度翻译？")));
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("dictionary-help-desktop.png"))));
}

// The full hit list of the look-up sheet: every hit, its header, its tags and the chosen index.
TEST_F(DictionaryPageTest, HitListShowsEveryHitAndReportsTheChosenOne)
{
    QVariantList hits;
    for (int i = 0; i < 6; ++i) {
        // Only hit 0 has a part of speech and only hit 1 a pronunciation; the others carry null
        // values. Hit 2 can thus show that a null leaves no empty tag behind.
        QVariantMap hit = hitMap(QStringLiteral("слово%1").arg(i), QStringLiteral("词%1").arg(i));
        hit.insert("partOfSpeech", i == 0 ? QVariant(QStringLiteral("名词")) : QVariant());
        hit.insert("pronunciation", i == 1 ? QVariant(QStringLiteral("[ˈslovə]")) : QVariant());
        hits << hit;
    }
    // The list is loaded on its own with no hits, to see the empty state first. The height of 1200
    // leaves room for all six cards, and `chosen` starts at -1, which is no valid index, so that a
    // report of any card can be told from none.
    QQuickItem *list = loadSnippet("import Zorkamo.Dictionary\n"
                                   "SearchResultsListWidget { property int chosen: -1; width: 420; height: 1200;"
                                   " hits: []; query: \"сло\"; onHitChosen: index => chosen = index }");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(zt::isShown(find("emptyHits")));
    EXPECT_TRUE(pages().visibleTexts().contains(QStringLiteral("未找到相关词汇")));

    list->setProperty("hits", hits);
    pages().render();
    EXPECT_FALSE(zt::isShown(find("emptyHits")));
    EXPECT_EQ(find("hitCount")->property("text").toString(), QStringLiteral("找到 6 个相关词汇"));
    EXPECT_TRUE(zt::shownIconNames(find("hitCount")->parentItem()).contains(QStringLiteral("search")));
    EXPECT_EQ(find("hitQuery")->property("text").toString(), QStringLiteral("\"сло\""));
    int cards = 0;
    for (int i = 0; i < 6; ++i)
        cards += zt::isShown(find(QStringLiteral("hitCard_%1").arg(i))) ? 1 : 0;
    EXPECT_EQ(cards, 6) << "the full list is not cut to five";
    EXPECT_TRUE(zt::shownTexts(find("hitCard_0")).contains(QStringLiteral("名词")));
    EXPECT_TRUE(zt::shownTexts(find("hitCard_1")).contains(QStringLiteral("[ˈslovə]")));
    // The complete text list of a card without extras: number, word, meaning and chevron.
    // Comparing the whole list also catches an empty tag that contains would miss.
    EXPECT_EQ(zt::shownTexts(find("hitCard_2")), (QStringList{"3", "слово2", "词2", "›"})) << "no tag, no pronunciation";
    // The card shows the number 5 but reports 4: the index counts from 0 and can be used directly
    // on `hits`.
    tap(find("hitCard_4"));
    EXPECT_EQ(list->property("chosen").toInt(), 4);
}

// A long word with a long meaning on a phone, at the normal and at the largest text size: every
// text and the chevron of a suggestion row stay inside the row (the rows never run into each other),
// and so does everything of a card of the full hit list inside its card.
TEST_F(DictionaryPageTest, LongHitsStayInsideTheirRowsAndCardsAtEveryTextSize)
{
    const QString word = QStringLiteral("достопримечательность");
    const QString meaning = QStringLiteral("名胜古迹；值得一看的地方；风景名胜");
    QList<QByteArray> items;
    QVariantList listed;
    for (int i = 0; i < 3; ++i) {
        items << hitJson(word + QString::number(i), 300 + i, meaning, QStringLiteral("名词"));
        QVariantMap hit = hitMap(word + QString::number(i), meaning);
        hit.insert("partOfSpeech", QStringLiteral("名词"));
        hit.insert("pronunciation", QStringLiteral("[dəstəprʲɪmʲɪˈtɕætʲɪlʲnəsʲtʲ]"));
        listed << hit;
    }
    hits(QStringLiteral("достоп"), items);
    hit(word + u'0', 300, meaning, QStringLiteral("名词"));
    setWebTabs(false, false);
    // Converts an item's own box into scene coordinates, so that items at different depths can be
    // compared.
    const auto sceneBox = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    // The shown items under `box` (texts and their boxes) that reach out of `box`'s outline.
    const auto outside = [&](QQuickItem *box) {
        QStringList out;
        // The outline is widened by half a pixel on each side, so that rounding of positions is
        // not taken for overflow.
        const QRectF outline = sceneBox(box).adjusted(-0.5, -0.5, 0.5, 0.5);
        // A std::function, because the walk calls itself and a lambda stored in `auto` could not
        // name itself in its own body.
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            for (QQuickItem *child : item->childItems()) {
                // An invisible or fully transparent item is skipped together with everything below
                // it, since none of it can be seen to overflow.
                if (!child->isVisible() || child->opacity() <= 0)
                    continue;
                if (child->inherits("QQuickText")) {
                    // The item's box alone is not enough, because text can be painted beyond it.
                    // An item 100 wide whose text needs 140 has a `contentWidth` of 140, and the
                    // united box shows the overflow.
                    const QRectF drawn = sceneBox(child).united(
                        child->mapRectToScene(QRectF(0, 0, child->property("contentWidth").toReal(), child->property("contentHeight").toReal())));
                    if (!outline.contains(drawn))
                        out << child->property("text").toString();
                }
                walk(child);
            }
        };
        walk(box);
        return out;
    };
    const double scales[] = {1.0, 1.6};
    const QSize sizes[] = {QSize(320, 640), QSize(360, 760)};
    openPage(sizes[0]);
    for (const double scale : scales) {
        for (const QSize size : sizes) {
            SCOPED_TRACE(testing::Message() << size.width() << " px at " << scale);
            ASSERT_TRUE(zt::setTextScale(pages(), scale));
            resizeTo(size);
            // Closes the list left from the previous size, so the rows are shown anew at the
            // current width and text size.
            controller().hideSuggestions();
            searchFor(QStringLiteral("достоп"));
            ASSERT_TRUE(shown("suggestionList"));
            for (int i = 0; i < 3; ++i) {
                QQuickItem *row = find(QStringLiteral("suggestionRow_%1").arg(i));
                ASSERT_TRUE(row && zt::isShown(row)) << "row " << i;
                EXPECT_EQ(outside(row), QStringList()) << "row " << i;
            }
        }
    }
    for (const double scale : scales) {
        for (const QSize size : sizes) {
            SCOPED_TRACE(testing::Message() << size.width() << " px at " << scale);
            ASSERT_TRUE(zt::setTextScale(pages(), scale));
            resizeTo(size);
            QQuickItem *list = loadSnippet("import Zorkamo.Dictionary\n"
                                           "SearchResultsListWidget { width: parent ? parent.width : 320; height: 1200;"
                                           " hits: []; query: \"достоп\" }");
            ASSERT_NE(list, nullptr);
            // The width is set from outside as well, so the cards have the tested width whatever
            // parent the snippet is given.
            list->setWidth(size.width());
            list->setProperty("hits", listed);
            pages().render();
            for (int i = 0; i < 3; ++i) {
                QQuickItem *card = find(QStringLiteral("hitCard_%1").arg(i));
                ASSERT_TRUE(card && zt::isShown(card)) << "card " << i;
                EXPECT_EQ(outside(card), QStringList()) << "card " << i;
            }
        }
    }
    // Puts the text size back to normal, so that the large scale does not carry over to what runs
    // next.
    ASSERT_TRUE(zt::setTextScale(pages(), 1.0));
}

// ---- the web tab on Qt WebEngine

// On the home shell the learner taps the empty heart of the dictionary tab's entry and, while the
// favourite categories are on their way, chooses another tab: the picker does not open over the tab
// now shown, and nothing is saved. Staying on the dictionary tab, the picker comes.
TEST_F(DictionaryPageTest, LateCategoriesOpenNoPickerOverAnotherHomeTab)
{
    FavoriteWordService::registerOnce();
    FavoriteWordService &service = FavoriteWordService::to();
    resizeTo(QSize(420, 760));
    ASSERT_NE(openRoute(Routes::home), nullptr) << pages().errors().join(u'\n').toStdString();
    // The category picker opens in the overlay, so without an attached one it could not appear in
    // any case and the test would pass for the wrong reason.
    ASSERT_TRUE(attachOverlay());
    setWebTabs(false, false);
    settle();
    hit(QStringLiteral("ручка"), 4243, QStringLiteral("笔"), QStringLiteral("noun"));
    // The two rows with another tab expect no picker. The row without one is the counter-check: it
    // shows that the picker does come when the learner stays.
    struct Case
    {
        const char *meanwhile;
        const char *otherTab; // the bar item chosen while the categories load, if any
    };
    const Case cases[] = {
        {"chose the home feed tab", "bottomItem_0"},
        {"chose the word-book tab", "bottomItem_2"},
        {"nothing", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.meanwhile);
        // Brings the word back to an empty heart and drops what the service remembers, so each
        // case has to ask for the categories again. The word's id is the 4243 of the hit above.
        // The result is not checked, as the word may not have been a favourite at all.
        drive(service.unfavoriteWordByWordId(DictionaryFavoriteManager::wordType, QStringLiteral("4243")));
        service.clearAll();
        tap(find(QStringLiteral("bottomItem_3")));
        settle();
        searchFor(QStringLiteral("ручка"));
        ASSERT_FALSE(controller().isFavorited());
        // The requests to this path are counted after the clean-up and the look-up, so only a save
        // made by the tap on the heart could raise the number.
        const int saves = requestsTo(FavoriteWordApi::favoritePath);
        backend.setFault(FavoriteWordApi::categoriesPath, zt::StandInFault{.hold = true, .times = 1});
        ASSERT_TRUE(zt::isShown(find(QStringLiteral("favoriteButton"))));
        ASSERT_FALSE(controller().isCheckingFavorite());
        ASSERT_TRUE(pages().tap(find(QStringLiteral("favoriteButton"))));
        // The other tab is chosen only once the request for the categories has arrived and is
        // held; that is the moment the test is about.
        ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }));
        if (c.otherTab) {
            tap(find(QString::fromLatin1(c.otherTab)));
            settle();
            ASSERT_FALSE(zt::isShown(find(QStringLiteral("favoriteButton"))));
        }
        backend.releaseHeld();
        // The outcome is not used here: where no picker is expected, the half second simply runs
        // out. The check below compares the state with what the case asks for.
        zt::runUntil([&] { return FavoriteCategorySelector::isShowing(); }, std::chrono::milliseconds(500));
        settle();
        EXPECT_EQ(FavoriteCategorySelector::isShowing(), c.otherTab == nullptr);
        // An opened picker is cancelled without a choice, so the count of saves must be unchanged
        // in this case too, and the next case starts with nothing on the overlay.
        if (FavoriteCategorySelector::isShowing())
            QMetaObject::invokeMethod(AppOverlay::topEntry()->property("selector").value<QObject *>(), "cancel");
        settle();
        EXPECT_FALSE(FavoriteCategorySelector::isShowing());
        EXPECT_EQ(requestsTo(FavoriteWordApi::favoritePath), saves);
        // The controller must have finished the toggle even though no picker appeared or no
        // category was chosen; otherwise the heart would stay busy.
        EXPECT_FALSE(controller().isTogglingFavorite());
    }
}

// Runs the real widget with the web engine, where WebViewStateTest only exercises the state behind
// it. Load results come from actual connections to the local machine.
class WebTabTest : public DictionaryTest
{
protected:
    // Returns the state object inside the widget, or null if the snippet did not load or has no
    // such child, so callers check it before waiting.
    QianyiXWebViewState *load(const QString &url)
    {
        QQuickItem *item = loadSnippet("import Zorkamo.Dictionary\nQianyiXWebViewWidget { url: \"" + url.toUtf8() + "\" }");
        if (!item)
            return nullptr;
        return item->findChild<QianyiXWebViewState *>();
    }
    // Runs the event loop (real time for the web engine) until the load settles.
    void waitForLoad(QianyiXWebViewState *state)
    {
        // The load is deferred on the test clock, which does not move by itself. The 1 ms step
        // lets it start; after that the engine works in real time.
        time.advance(std::chrono::milliseconds(1));
        // Ends when loading stops or after 20 seconds. The result is dropped, so a test has to
        // check afterwards what became of the load.
        zt::runUntil([state] { return !state->loading(); }, std::chrono::seconds(20));
    }
    // Lets the system pick a free port, notes its number and closes it again as the server goes
    // out of scope. A connection to it is then refused quickly, which gives a genuine load failure
    // without a wait for the time limit.
    static QString closedPort()
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost);
        return QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort());
    }
};

TEST_F(WebTabTest, LoopbackPagesLoadAndOnlyFailedQianyiXLoadsToast)
{
    QianyiXWebViewState *state = load(backend.baseUrl() + QStringLiteral("/index.php?q=%D0%BA%D0%BD%D0%B8%D0%B3%D0%B0"));
    ASSERT_NE(state, nullptr) << pages().errors().join(u'\n').toStdString();
    waitForLoad(state);
    EXPECT_FALSE(state->loading());
    EXPECT_EQ(state->progress(), 100);
    EXPECT_TRUE(toastMessages().isEmpty());
    // One request for one address: attaching the view and setting the address must not each start
    // a load.
    EXPECT_EQ(backend.countFor(QStringLiteral("/index.php")), 1);

    const QString dead = closedPort();
    state = load(dead + QStringLiteral("/index.php?q=a"));
    ASSERT_NE(state, nullptr);
    waitForLoad(state);
    EXPECT_EQ(toastMessages(), QStringList{QianyiXWebViewState::failureToast});

    // Emptied so that the message from the first failing page is not counted for the quiet one.
    toasts->clear();
    ToastUtils::resetForTest();
    // The host and port are the same as for the address that did raise a message, so the path
    // alone makes this one count as BKRS.
    state = load(dead + QStringLiteral("/bkrs/slovo.php?ch=a"));
    ASSERT_NE(state, nullptr);
    waitForLoad(state);
    EXPECT_FALSE(state->loading());
    EXPECT_TRUE(toastMessages().isEmpty()) << "a failing BKRS address is only logged";
}

} // namespace
