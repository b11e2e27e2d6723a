#pragma once

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// What the dictionary page, its search bar and its history page decide: which view fills the
// content area, which source tabs exist and how they are numbered, the part-of-speech colours of
// the hit lists, the suggestion rows, the history rows with their relative times, and the help
// content.
class DictionaryPageRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int suggestionRowLimit READ suggestionRowLimit CONSTANT)
    Q_PROPERTY(QString supportEmail READ supportEmail CONSTANT)

public:
    using QObject::QObject;
    static DictionaryPageRules *create(QQmlEngine *, QJSEngine *) { return new DictionaryPageRules; }

    static constexpr int maxSuggestionRows = 5;
    static int suggestionRowLimit() { return maxSuggestionRows; }
    static constexpr int historyStepMinutes = 5;

    // The state the content area is chosen from.
    struct PageState
    {
        bool largeScreen = false;
        bool showingSuggestions = false;
        bool showWelcome = false;
        bool qianyiXTab = false;
        bool bkrsTab = false;
        bool searching = false;
        bool hasEntry = false;
        int selectedTab = 0;
    };

    // "empty", "welcome", "loading", "noResult", "entry", "qianyiX" or "bkrs".
    static QString contentView(const PageState &state);
    // Whether the narrow layout shows its tab bar above the content.
    static bool showsTabBar(const PageState &state);
    // Whether the wide layout shows the source switcher in its top band.
    static bool showsSourceSwitcher(bool largeScreen, bool qianyiXTab, bool bkrsTab);
    Q_INVOKABLE static QString contentView(bool largeScreen, bool showingSuggestions, bool showWelcome,
                                           bool qianyiXTab, bool bkrsTab, bool searching, bool hasEntry,
                                           int selectedTab);
    Q_INVOKABLE static bool showsTabBar(bool largeScreen, bool showingSuggestions, bool showWelcome,
                                        bool qianyiXTab, bool bkrsTab, bool searching, bool hasEntry);
    // The existing source tabs in index order, each {index, label}; labels of a small or a large
    // screen.
    Q_INVOKABLE static QVariantList sourceTabs(bool qianyiXTab, bool bkrsTab, bool largeScreen);
    // The tab index of the BKRS web dictionary (1 or 2), -1 while its tab is off.
    static int bkrsTabIndex(bool qianyiXTab, bool bkrsTab);

    // The colour of a part-of-speech tag; the tag's background and border take it at 15 % and
    // 30 % opacity.
    Q_INVOKABLE static QColor partOfSpeechColor(const QString &partOfSpeech);

    // The rows of the suggestion list: the first five hits, each the hit's map plus {number,
    // isSpell, title, subtitle}.
    Q_INVOKABLE static QVariantList suggestionRows(const QVariantList &hits);

    // Relative time of a history entry: "刚刚", "N分钟前", "N小时前", "N天前".
    static QString formatTimestamp(const QDateTime &timestamp, const QDateTime &now);
    // The shown history: one row per word that matches the filter (case ignored, Cyrillic
    // included), in history order, each {word, translation, position, timeText}; `position` is
    // the word's place in the whole history.
    static QVariantList historyItems(const QStringList &history, const QString &filter, const QDateTime &now);
    Q_INVOKABLE static QVariantList historyItems(const QStringList &history, const QString &filter);

    // The help page's sections in order, each {title, icon, items: [{question, answer}]}.
    Q_INVOKABLE static QVariantList helpSections();
    static QString supportEmail();
};
