/*
 * Turns plain page state and lists into what the dictionary views show; apart from the clock and
 * the API settings, results depend only on the arguments. The PageState functions hold the layout
 * rules, and their longer overloads pack separate arguments into a PageState, so both forms agree.
 * The indices given out by sourceTabs() are the ones tabContent() reads back from selectedTab, so
 * numbering must change in both places together.
 */
#include "dictionary_page_rules.h"

#include "base/api/api.h"

#include "clock.h"

#include <QVariantMap>

namespace {

// Searching wins over a present entry, so the former entry gives way to "loading" while a new
// search runs.
QString ownView(bool searching, bool hasEntry)
{
    if (searching)
        return QStringLiteral("loading");
    return hasEntry ? QStringLiteral("entry") : QStringLiteral("noResult");
}

// The selected tab's content: 1 is QianyiX while its tab is on, any other web index BKRS (BKRS
// chosen at 2 stays in front when the QianyiX tab is switched off). An index whose web tab was
// switched off meanwhile shows the own dictionary.
QString tabContent(const DictionaryPageRules::PageState &s)
{
    // With both web tabs on, 1 is QianyiX and 2 falls through to BKRS; with BKRS alone, 1 falls
    // through to it too, which matches bkrsTabIndex().
    if (s.selectedTab == 1 && s.qianyiXTab)
        return QStringLiteral("qianyiX");
    if (s.selectedTab != 0 && s.bkrsTab)
        return QStringLiteral("bkrs");
    return ownView(s.searching, s.hasEntry);
}

QVariantMap tab(int index, const QString &label)
{
    return {{QStringLiteral("index"), index}, {QStringLiteral("label"), label}};
}

QVariantMap helpItem(const QString &question, const QString &answer)
{
    return {{QStringLiteral("question"), question}, {QStringLiteral("answer"), answer}};
}

QVariantMap helpSection(const QString &title, const QString &icon, const QVariantList &items)
{
    return {{QStringLiteral("title"), title}, {QStringLiteral("icon"), icon}, {QStringLiteral("items"), items}};
}

} // namespace

QString DictionaryPageRules::contentView(const PageState &s)
{
    // The order of the checks is the rule: suggestions hide the welcome view, and both hide any
    // result or web tab.
    if (s.showingSuggestions)
        return QStringLiteral("empty");
    if (s.showWelcome)
        return QStringLiteral("welcome");
    // A wide screen goes straight to the selected tab, so a web dictionary can show there even
    // when the own dictionary has no entry.
    if (s.largeScreen)
        return tabContent(s);
    if (!s.qianyiXTab && !s.bkrsTab)
        return ownView(s.searching, s.hasEntry);
    // On a narrow screen a finished search without an entry gives "noResult" whichever tab is
    // selected. showsTabBar() hides the bar in the same case, so the two conditions belong
    // together.
    if (!s.hasEntry && !s.searching)
        return QStringLiteral("noResult");
    return tabContent(s);
}

bool DictionaryPageRules::showsTabBar(const PageState &s)
{
    return !s.largeScreen && !s.showingSuggestions && !s.showWelcome && (s.qianyiXTab || s.bkrsTab)
           && (s.hasEntry || s.searching);
}

bool DictionaryPageRules::showsSourceSwitcher(bool largeScreen, bool qianyiXTab, bool bkrsTab)
{
    return largeScreen && (qianyiXTab || bkrsTab);
}

QString DictionaryPageRules::contentView(bool largeScreen, bool showingSuggestions, bool showWelcome, bool qianyiXTab,
                                         bool bkrsTab, bool searching, bool hasEntry, int selectedTab)
{
    // The values fill PageState by position. A changed member order would still compile, since
    // most are bool, but would mix up the flags.
    return contentView(PageState{largeScreen, showingSuggestions, showWelcome, qianyiXTab, bkrsTab, searching, hasEntry,
                                 selectedTab});
}

bool DictionaryPageRules::showsTabBar(bool largeScreen, bool showingSuggestions, bool showWelcome, bool qianyiXTab,
                                      bool bkrsTab, bool searching, bool hasEntry)
{
    // showsTabBar() does not read selectedTab, so 0 merely fills the last member.
    return showsTabBar(PageState{largeScreen, showingSuggestions, showWelcome, qianyiXTab, bkrsTab, searching, hasEntry, 0});
}

QVariantList DictionaryPageRules::sourceTabs(bool qianyiXTab, bool bkrsTab, bool largeScreen)
{
    // The own dictionary is there whatever the flags say, so the list is never empty and index 0
    // never moves.
    QVariantList tabs{tab(0, QStringLiteral("Zorkamo"))};
    if (qianyiXTab)
        tabs.append(tab(1, QStringLiteral("千亿词霸")));
    if (bkrsTab)
        tabs.append(tab(bkrsTabIndex(qianyiXTab, bkrsTab), largeScreen ? QStringLiteral("BKRS") : QStringLiteral("BKRS词典")));
    return tabs;
}

int DictionaryPageRules::bkrsTabIndex(bool qianyiXTab, bool bkrsTab)
{
    if (!bkrsTab)
        return -1;
    // BKRS moves up when QianyiX is off: both on gives the indices 0, 1, 2, BKRS alone gives 0, 1.
    return qianyiXTab ? 2 : 1;
}

QColor DictionaryPageRules::partOfSpeechColor(const QString &partOfSpeech)
{
    static const QColor green(0x4C, 0xAF, 0x50);
    static const QColor red(0xF4, 0x43, 0x36);
    static const QColor orange(0xFF, 0x98, 0x00);
    static const QColor blue(0x21, 0x96, 0xF3);
    static const QColor grey(0x9E, 0x9E, 0x9E);
    const QString lower = partOfSpeech.toLower();
    // The first match wins, so the order of these tests matters as much as their patterns.
    if (partOfSpeech.contains(QStringLiteral("名词")) || lower.contains(u'n'))
        return green;
    if (partOfSpeech.contains(QStringLiteral("动词")))
        return red;
    // "adv" has to be tested before the bare "v" below, or "adv." would come out red instead of
    // orange.
    if (lower.contains(QStringLiteral("adv")))
        return orange;
    if (lower.contains(u'v'))
        return red;
    // A tag such as "adj." gets this far because it holds neither an "n" nor a "v".
    if (partOfSpeech.contains(QStringLiteral("形容词")) || lower.contains(QStringLiteral("adj")))
        return blue;
    if (partOfSpeech.contains(QStringLiteral("副词")))
        return orange;
    // A tag that matches nothing, an empty one included, is grey.
    return grey;
}

QVariantList DictionaryPageRules::suggestionRows(const QVariantList &hits)
{
    QVariantList rows;
    // Seven hits give five rows, two hits give two, and no hits give an empty list.
    for (int i = 0; i < hits.size() && i < maxSuggestionRows; ++i) {
        // The row starts as a copy of the hit's map, so the hit's other keys stay readable; the
        // inserts below replace keys of the same name.
        QVariantMap row = hits.at(i).toMap();
        const bool spell = row.value(QStringLiteral("isSpellSuggestion")).toBool();
        // "index" is the hit's place in the list from 0, "number" the same place counted from 1.
        row.insert(QStringLiteral("index"), i);
        row.insert(QStringLiteral("number"), i + 1);
        row.insert(QStringLiteral("isSpell"), spell);
        row.insert(QStringLiteral("title"), row.value(QStringLiteral("displayTitle")));
        // A spelling suggestion shows a fixed prompt to look the word up in place of the hit's own
        // subtitle.
        row.insert(QStringLiteral("subtitle"),
                   spell ? QStringLiteral("点击查询该单词") : row.value(QStringLiteral("displaySubtitle")).toString());
        rows.append(row);
    }
    return rows;
}

QString DictionaryPageRules::formatTimestamp(const QDateTime &timestamp, const QDateTime &now)
{
    // Whole units are cut off, not rounded: 59 seconds is still "刚刚", 119 minutes is "1小时前" and
    // 1440 minutes is "1天前". A timestamp in the future gives a value below 1 and also reads "刚刚".
    const qint64 minutes = timestamp.secsTo(now) / 60;
    if (minutes < 1)
        return QStringLiteral("刚刚");
    if (minutes < 60)
        return QString::number(minutes) + QStringLiteral("分钟前");
    if (minutes < 24 * 60)
        return QString::number(minutes / 60) + QStringLiteral("小时前");
    return QString::number(minutes / (24 * 60)) + QStringLiteral("天前");
}

QVariantList DictionaryPageRules::historyItems(const QStringList &history, const QString &filter, const QDateTime &now)
{
    // Lowered once for all rows; an empty filter lets every word through.
    const QString needle = filter.toLower();
    QVariantList rows;
    for (int i = 0; i < history.size(); ++i) {
        const QString &word = history.at(i);
        const QString translation; // the history keeps words only
        if (!needle.isEmpty() && !word.toLower().contains(needle) && !translation.toLower().contains(needle))
            continue;
        // The time comes from the word's place, five minutes per step: entry 0 reads "刚刚", entry 3
        // "15分钟前" and entry 12 "1小时前". The index is that of the unfiltered list, so filtering
        // changes neither the time nor the position, which
        // DictionaryPageNavigator::deleteHistoryItem() needs to hit the right word.
        const QDateTime timestamp = now.addSecs(-qint64(i) * historyStepMinutes * 60);
        rows.append(QVariantMap{{QStringLiteral("word"), word},
                                {QStringLiteral("translation"), translation},
                                {QStringLiteral("position"), i},
                                {QStringLiteral("timeText"), formatTimestamp(timestamp, now)}});
    }
    return rows;
}

QVariantList DictionaryPageRules::historyItems(const QStringList &history, const QString &filter)
{
    return historyItems(history, filter, zf::Clock::instance().now());
}

QString DictionaryPageRules::supportEmail() { return Api::settings().supportEmail; }

QVariantList DictionaryPageRules::helpSections()
{
    // The list is built anew on each call, with the support address read from the API settings at
    // that moment.
    return {
        helpSection(QStringLiteral("如何使用词典"), QStringLiteral("help"),
                    {helpItem(QStringLiteral("如何查询俄语单词？"),
                              QStringLiteral("在搜索框中输入俄语单词、短语或句子，点击搜索按钮即可获得翻译结果。")),
                     helpItem(QStringLiteral("支持哪些查询方式？"),
                              QStringLiteral("支持俄语单词、短语、句子查询，也支持中文反向查询俄语。")),
                     helpItem(QStringLiteral("如何查看发音？"),
                              QStringLiteral("在查询结果中点击发音按钮，即可听到标准的俄语发音。"))}),
        helpSection(QStringLiteral("功能介绍"), QStringLiteral("featured"),
                    {helpItem(QStringLiteral("什么是高精度翻译？"),
                              QStringLiteral("高精度翻译采用先进的翻译技术，提供更准确、更自然的翻译结果。")),
                     helpItem(QStringLiteral("如何收藏单词？"),
                              QStringLiteral("在查询结果中点击心形图标，即可将单词添加到收藏夹。")),
                     helpItem(QStringLiteral("如何查看查询历史？"),
                              QStringLiteral("点击AppBar右侧的历史记录按钮，可以查看所有查询历史。"))}),
        helpSection(QStringLiteral("常见问题"), QStringLiteral("qa"),
                    {helpItem(QStringLiteral("为什么有些单词查不到？"),
                              QStringLiteral("可能是单词拼写错误或该单词不在词典数据库中，请检查拼写或尝试其他表达方式。")),
                     helpItem(QStringLiteral("如何提高查询准确率？"),
                              QStringLiteral("建议使用标准俄语拼写，避免使用缩写或非标准表达。")),
                     helpItem(QStringLiteral("支持离线查询吗？"),
                              QStringLiteral("目前需要网络连接才能进行查询，离线功能正在开发中。"))}),
        helpSection(QStringLiteral("联系支持"), QStringLiteral("support"),
                    {helpItem(QStringLiteral("如何反馈问题？"),
                              QStringLiteral("您可以通过应用内的反馈功能、人工客服或发送邮件到 ") + supportEmail()
                                  + QStringLiteral(" 联系我们。")),
                     helpItem(QStringLiteral("如何提出建议？"),
                              QStringLiteral("欢迎通过反馈功能提出您的建议，我们会认真考虑每一条建议。"))}),
    };
}
