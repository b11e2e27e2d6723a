// The built-in content of the day's quote and the holiday greetings: the quote table's shape and
// mix, the text bounds, the greeting table's keys, form and fixed texts, and the Russian spelling
// of both files (hunspell's ru_RU dictionary).

#include <gtest/gtest.h>

#include "../../base/build_paths.h"
#include "russian_spelling.h"

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <map>

namespace {

// The copy the application uses: a resource of that name wherever the build placed it, else the
// file in the source tree.
QString dataFile(const QString &name)
{
    // Takes the first resource whose path ends in "/" and the name. The slash matters: without it
    // a file such as old_daily_quotes.json would match daily_quotes.json.
    QDirIterator it(QStringLiteral(":/"), QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(QLatin1Char('/') + name))
            return path;
    }
    // Whether this file exists is not checked here; readJson reports it when opening fails.
    return QString::fromUtf8(zorkamoAppSourceDir()) + QStringLiteral("/global/data/") + name;
}

// Problems are recorded as test failures and not thrown. The caller goes on with an empty
// document, so its loops run over nothing and its size checks fail as well.
QJsonDocument readJson(const QString &name)
{
    QFile file(dataFile(name));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot open " << file.fileName().toStdString();
        return {};
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << name.toStdString() << ": " << error.errorString().toStdString();
    return doc;
}

// QString::size() counts UTF-16 units, so an emoji such as 🎉 would count as 2; here it counts as
// 1. The length bounds below are meant in these units.
qsizetype codePoints(const QString &text)
{
    return text.toUcs4().size();
}

std::string str(const QString &text)
{
    return text.toStdString();
}

struct Quote
{
    QString author;
    QString russian;
    QString chinese;
    QString group;
};

QList<Quote> loadQuotes()
{
    QList<Quote> quotes;
    const QJsonArray rows = readJson(QStringLiteral("daily_quotes.json")).array();
    for (const QJsonValue &row : rows) {
        // A missing or non-text field becomes an empty string and is not reported here. The tests
        // below catch it: they refuse a blank author, an empty translation, a Russian text under 8
        // code points and a group outside the known four.
        const QJsonObject o = row.toObject();
        quotes.append({o.value(QLatin1String("author")).toString(), o.value(QLatin1String("russian")).toString(),
            o.value(QLatin1String("chinese")).toString(), o.value(QLatin1String("group")).toString()});
    }
    return quotes;
}

// Every greeting text: "fixed/<key>" or "lunar/<name>" to its greeting followed by its alternatives.
QMap<QString, QStringList> loadGreetings()
{
    // QMap keeps its keys sorted, which the comparison of key lists in the test of the tables
    // relies on.
    QMap<QString, QStringList> texts;
    const QJsonObject root = readJson(QStringLiteral("holiday_greetings.json")).object();
    // The section name goes into the key, so a day and a lunar festival cannot overwrite each
    // other. Other sections of the file are not read.
    for (const QString &section : {QStringLiteral("fixed"), QStringLiteral("lunar")}) {
        const QJsonObject table = root.value(section).toObject();
        for (auto it = table.begin(); it != table.end(); ++it) {
            const QJsonObject entry = it.value().toObject();
            // Position 0 belongs to the greeting even when it is missing, in which case it holds
            // an empty string. So size() - 1 is the number of alternatives and mid(1) gives them
            // alone.
            QStringList list{entry.value(QLatin1String("greeting")).toString()};
            for (const QJsonValue &alternative : entry.value(QLatin1String("alternatives")).toArray())
                list.append(alternative.toString());
            texts.insert(section + QLatin1Char('/') + it.key(), list);
        }
    }
    return texts;
}

TEST(DailyQuoteContentTest, TableHasTheRowsAndTheAuthorMix)
{
    const QList<Quote> quotes = loadQuotes();
    ASSERT_EQ(quotes.size(), 173);

    QHash<QString, int> perAuthor;
    // A set per author, so an author filed under one group has exactly one element however many
    // quotes there are.
    QHash<QString, QSet<QString>> groupsOfAuthor;
    for (const Quote &q : quotes) {
        EXPECT_FALSE(q.author.trimmed().isEmpty());
        ++perAuthor[q.author];
        groupsOfAuthor[q.author].insert(q.group);
    }
    EXPECT_EQ(perAuthor.size(), 113);
    // Turns the counts round: how many authors have one quote, two quotes and so on. The expected
    // numbers fit the totals: 75 + 18 + 18 + 2 = 113 authors and 75 + 36 + 54 + 8 = 173 quotes.
    // Adding or removing a row means changing several of these figures together.
    std::map<int, int> authorsWithCount;
    for (int count : std::as_const(perAuthor))
        ++authorsWithCount[count];
    EXPECT_EQ(authorsWithCount, (std::map<int, int>{{1, 75}, {2, 18}, {3, 18}, {4, 2}}));
    for (auto it = groupsOfAuthor.cbegin(); it != groupsOfAuthor.cend(); ++it)
        EXPECT_EQ(it.value().size(), 1) << str(it.key()) << " is filed under more than one group";

    // group -> (authors, quotes)
    const std::map<QString, std::pair<int, int>> expected{
        {QStringLiteral("russian"), {38, 75}},
        {QStringLiteral("world"), {59, 74}},
        {QStringLiteral("chinese"), {11, 16}},
        {QStringLiteral("communist"), {5, 8}},
    };
    // The groups add up to the same totals: 38 + 59 + 11 + 5 = 113 authors and 75 + 74 + 16 + 8 =
    // 173 quotes. This works only because no author is in two groups; such an author would be
    // counted twice.
    for (const auto &[group, counts] : expected) {
        QSet<QString> authors;
        int rows = 0;
        for (const Quote &q : quotes)
            if (q.group == group) {
                authors.insert(q.author);
                ++rows;
            }
        EXPECT_EQ(authors.size(), counts.first) << str(group);
        EXPECT_EQ(rows, counts.second) << str(group);
    }
    // The counts alone would show that a row is missing from its group; this names the row and the
    // group it carries.
    for (const Quote &q : quotes)
        EXPECT_TRUE(expected.count(q.group)) << "unknown group \"" << str(q.group) << "\" for " << str(q.russian);
}

TEST(DailyQuoteContentTest, GroupsStandWhereTheTableOrderPutsThem)
{
    const QList<Quote> quotes = loadQuotes();
    // An assertion that ends the test, since the fixed indexes below would run past the end of a
    // shorter table.
    ASSERT_EQ(quotes.size(), 173);
    for (int i = 0; i < 56; ++i)
        EXPECT_EQ(quotes[i].group, QStringLiteral("russian")) << "row " << i + 1;
    EXPECT_NE(quotes[56].group, QStringLiteral("russian")) << "the opening run of Russian authors is rows 1 to 56";
    // Indexes count from 0 and the messages from 1: these are rows 166 to 173, the last eight. The
    // total of 8 checked next shows that no other row has this group.
    for (int i = 165; i < 173; ++i)
        EXPECT_EQ(quotes[i].group, QStringLiteral("communist")) << "row " << i + 1;
    const auto communist = std::count_if(quotes.cbegin(), quotes.cend(),
        [](const Quote &q) { return q.group == QStringLiteral("communist"); });
    EXPECT_EQ(communist, 8);
    // A second run of Russian authors after the opening one.
    bool secondRun = false;
    // A run begins where a Russian row follows a row of another group. Index 56 is known not to be
    // Russian, so starting at 57 leaves the opening run out. Of the 75 Russian quotes 56 stand in
    // that run, which leaves 19 for later.
    for (int i = 57; i < 165; ++i)
        secondRun = secondRun || (quotes[i].group == QStringLiteral("russian") && quotes[i - 1].group != quotes[i].group);
    EXPECT_TRUE(secondRun);

    // An author's quotes mostly stand together; a few authors stand in two places.
    QHash<QString, QList<int>> rowsOf;
    // Rows are added in rising order, so first() and last() are the smallest and the largest index
    // of an author.
    for (int i = 0; i < quotes.size(); ++i)
        rowsOf[quotes[i].author].append(i);
    int split = 0;
    // Rows 3, 4, 5 span 5 - 3 + 1 = 3 places for 3 quotes and stand together. Rows 3, 4, 9 span 7
    // places for 3 quotes, so the comparison is true and adds 1.
    for (const QList<int> &rows : std::as_const(rowsOf))
        split += rows.last() - rows.first() + 1 != rows.size();
    EXPECT_GE(split, 1);
    EXPECT_LE(split, 5);
}

// The yearly order refers to rows by index, so a row that moves changes the day on which its quote
// appears.
TEST(DailyQuoteContentTest, GivenRowsStandInPlace)
{
    const QList<Quote> quotes = loadQuotes();
    ASSERT_GE(quotes.size(), 11);
    EXPECT_EQ(str(quotes[0].russian), "Сильные люди всегда просты.");
    EXPECT_EQ(str(quotes[0].chinese), "强者总是简单朴实的。");
    EXPECT_EQ(str(quotes[0].author), "Лев Толстой");
    EXPECT_EQ(str(quotes[10].russian), "Краткость — сестра таланта.");
    EXPECT_EQ(str(quotes[10].chinese), "简洁是天才的姐妹。");
    EXPECT_EQ(str(quotes[10].author), "Антон Чехов");
}

TEST(DailyQuoteContentTest, TextsKeepTheirBoundsAndAreDistinct)
{
    // Ё and ё lie outside the ranges А-Я and а-я in Unicode and have to be named separately.
    static const QRegularExpression cyrillic(QStringLiteral("[А-Яа-яЁё]"));
    static const QRegularExpression han(QStringLiteral("\\p{Han}"));
    // Matches only a hyphen with white space on both sides; the one inside a word like "из-за"
    // passes.
    static const QRegularExpression hyphenAsDash(QStringLiteral("\\s-\\s"));
    QSet<QString> russian, chinese;
    for (const Quote &q : loadQuotes()) {
        const std::string row = str(q.russian);
        // In code points, blanks and punctuation included: "Краткость — сестра таланта." has 27.
        EXPECT_GE(codePoints(q.russian), 8) << row;
        EXPECT_LE(codePoints(q.russian), 109) << row;
        EXPECT_TRUE(q.russian.contains(cyrillic)) << row;
        EXPECT_FALSE(q.russian.contains(hyphenAsDash)) << "a hyphen where a dash belongs: " << row;
        EXPECT_FALSE(q.russian.contains(QLatin1Char('"'))) << "straight quotes instead of «»: " << row;
        EXPECT_EQ(q.russian, q.russian.trimmed()) << row;
        EXPECT_FALSE(q.chinese.isEmpty()) << row;
        EXPECT_LE(codePoints(q.chinese), 29) << str(q.chinese);
        EXPECT_TRUE(q.chinese.contains(han)) << str(q.chinese);
        // Looked up before the insertion below; the other way round each text would find itself.
        EXPECT_FALSE(russian.contains(q.russian)) << "repeated quote: " << row;
        EXPECT_FALSE(chinese.contains(q.chinese)) << "repeated translation: " << str(q.chinese);
        russian.insert(q.russian);
        chinese.insert(q.chinese);
    }
}

TEST(HolidayGreetingContentTest, TablesHoldTheKeysAndAlternativeCounts)
{
    const QMap<QString, QStringList> texts = loadGreetings();
    // key -> number of alternatives
    const QMap<QString, int> expected{
        {QStringLiteral("fixed/1-1"), 5}, {QStringLiteral("fixed/2-14"), 5}, {QStringLiteral("fixed/3-8"), 5},
        {QStringLiteral("fixed/4-1"), 0}, {QStringLiteral("fixed/5-1"), 0}, {QStringLiteral("fixed/6-1"), 0},
        {QStringLiteral("fixed/9-10"), 0}, {QStringLiteral("fixed/10-1"), 0}, {QStringLiteral("fixed/12-24"), 0},
        {QStringLiteral("fixed/12-25"), 5}, {QStringLiteral("fixed/1-7"), 5}, {QStringLiteral("fixed/4-23"), 0},
        {QStringLiteral("fixed/9-8"), 0}, {QStringLiteral("fixed/3-14"), 0}, {QStringLiteral("fixed/5-20"), 5},
        {QStringLiteral("fixed/11-11"), 0},
        {QStringLiteral("lunar/小年"), 5}, {QStringLiteral("lunar/除夕"), 5}, {QStringLiteral("lunar/春节"), 5},
        {QStringLiteral("lunar/端午节"), 0}, {QStringLiteral("lunar/七夕节"), 5}, {QStringLiteral("lunar/中秋节"), 0},
        {QStringLiteral("lunar/重阳节"), 0},
    };
    // Both maps sort their keys, so the order in the file or in the list above does not matter,
    // and a missing key shows up as well as an extra one. Fixed days are written month-day without
    // leading zeros: 7 January is "1-7".
    EXPECT_EQ(texts.keys(), expected.keys());
    // The greeting itself is not counted. A key absent from the file gives an empty list and
    // therefore -1, which matches no expected number.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_EQ(texts.value(it.key()).size() - 1, it.value()) << str(it.key());
}

TEST(HolidayGreetingContentTest, EveryTextOpensWithAnEmojiAndABlank)
{
    static const QRegularExpression han(QStringLiteral("\\p{Han}"));
    // Shared by all keys, so a text may not be repeated under another holiday either.
    QSet<QString> seen;
    const QMap<QString, QStringList> texts = loadGreetings();
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        for (const QString &text : it.value()) {
            const std::string where = str(it.key()) + ": " + str(text);
            // As code points an emoji outside the basic plane is one element and can be compared
            // with a number; in a QString it would be two surrogates.
            const QList<uint> points = text.toUcs4();
            // -1 when there is no blank and 0 when the text starts with one; the assertion below
            // refuses both.
            const qsizetype blank = points.indexOf(uint(' '));
            ASSERT_GT(blank, 0) << where;
            bool pictograph = false;
            // An emoji can consist of several code points, for instance a sign and a variation
            // selector, so everything before the blank is examined. No part may be a letter or
            // digit, and at least one has to be U+2000 or higher: a lone "!" passes the first rule
            // and fails the second.
            for (qsizetype i = 0; i < blank; ++i) {
                EXPECT_FALSE(QChar::isLetterOrNumber(points[i])) << where;
                pictograph = pictograph || points[i] >= 0x2000;
            }
            EXPECT_TRUE(pictograph) << where;
            // Guards the read of the next element when the blank is the last character.
            ASSERT_LT(blank + 1, points.size()) << where;
            // Exactly one blank separates the emoji from the wish.
            EXPECT_FALSE(QChar::isSpace(points[blank + 1])) << where;
            EXPECT_TRUE(text.contains(han)) << "no Chinese wish: " << where;
            EXPECT_FALSE(seen.contains(text)) << "repeated text: " << where;
            seen.insert(text);
        }
}

TEST(HolidayGreetingContentTest, QuotedTextsStandVerbatim)
{
    const QMap<QString, QStringList> texts = loadGreetings();
    const QList<std::pair<QString, QString>> greetings{
        {QStringLiteral("fixed/1-1"),
            QStringLiteral("🎉 新年快乐！愿这一年，俄语成为你心中最温暖的陪伴，每一个单词都如繁星般照亮你的梦想之路！")},
        {QStringLiteral("fixed/2-14"),
            QStringLiteral("💕 С днём святого Валентина! 情人节快乐！愿你与俄语的每一次相遇，都如初恋般美好而浪漫！")},
        {QStringLiteral("fixed/4-1"),
            QStringLiteral("😄 愚人节快乐！虽然今天适合开玩笑，但对俄语的热爱可是认真的！让我们用微笑和坚持，给学习之路增添一抹欢乐！")},
        {QStringLiteral("fixed/5-20"),
            QStringLiteral("💕 520快乐！在这个充满爱意的日子，愿你对俄语的热爱如初恋般炽热，每一个单词都是给自己最温柔的告白！")},
        {QStringLiteral("lunar/春节"),
            QStringLiteral("🧧 С праздником весны! 春节快乐！在这个辞旧迎新的喜庆时刻，愿你的俄语学习如春风拂面，温暖而美好！")},
        {QStringLiteral("lunar/重阳节"),
            QStringLiteral("🍂 重阳节快乐！登高望远，秋高气爽。愿你的俄语学习如登高般步步攀升，每一步都豁然开朗！")},
    };
    // value() gives an empty list for an unknown key and an empty string for a missing element, so
    // an absent greeting is reported as a difference instead of reading out of range.
    for (const auto &[key, greeting] : greetings)
        EXPECT_EQ(str(texts.value(key).value(0)), str(greeting)) << str(key);

    const QStringList springFestival{
        QStringLiteral("🧧 春节快乐！愿你的俄语学习之路如新春烟火般绚烂，每一步都充满惊喜与温暖！"),
        QStringLiteral("🎊 新春佳节，阖家团圆。愿你在俄语的世界里收获满满的幸福与成长！"),
        QStringLiteral("🎉 春节快乐！愿每一个俄语单词都如春节祝福般，为你带来好运与喜悦！"),
        QStringLiteral("🎁 愿你的俄语学习如春节般喜庆而温馨，每一个进步都值得庆祝！"),
        QStringLiteral("🌟 春节快乐！愿你在俄语学习的道路上如春回大地，蓬勃而美好！"),
    };
    // Compared as a list, so the order of the alternatives counts as well as their wording.
    EXPECT_EQ(texts.value(QStringLiteral("lunar/春节")).mid(1), springFestival);
}

// Allowed words hunspell's dictionary lacks, one a line; '#' starts a comment.
QSet<QString> allowedWords()
{
    QSet<QString> words;
    QFile file(QString::fromUtf8(zorkamoAppSourceDir())
               + QStringLiteral("/tests/global/services/greeting_content_words.txt"));
    // The test goes on after a failure here, with an empty set of words.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << str(file.fileName());
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        // Keeps what stands before the first "#": a line "слово # имя" gives "слово", and a line
        // that is only a comment gives an empty word, which is left out.
        const QString word = line.section(QLatin1Char('#'), 0, 0).trimmed();
        if (!word.isEmpty())
            words.insert(word);
    }
    return words;
}

TEST(ContentSpellingTest, RussianWordsAreSpeltCorrectly)
{
    // Quotes and greetings are checked, but not the names of the authors.
    QStringList texts;
    for (const Quote &q : loadQuotes())
        texts.append(q.russian);
    for (const QStringList &list : loadGreetings())
        texts.append(list);
    // Without any text there would be no words to look up, and the test could pass without having
    // checked anything.
    ASSERT_FALSE(texts.isEmpty());

    // Only the Cyrillic words: the Chinese and the emoji mean nothing to the Russian dictionary.
    static const QRegularExpression word(QStringLiteral("[А-Яа-яЁё]+(?:-[А-Яа-яЁё]+)*"));
    // A set, so a word used in many texts is looked up once. The pattern keeps hyphenated words
    // whole: "кто-то" is one entry, not two.
    QSet<QString> words;
    for (const QString &text : std::as_const(texts))
        for (auto match = word.globalMatch(text); match.hasNext();)
            words.insert(match.next().captured());
    const QSet<QString> allowed = allowedWords();
    const zt::SpellingCheck check = zt::checkRussianSpelling(words);
    // Where the spelling check cannot run, the test is skipped, not failed, and the check of the
    // allow-list below does not run either.
    if (!check.unavailable.isEmpty())
        GTEST_SKIP() << check.unavailable.toStdString();
    QStringList misspelt;
    // The comparison is exact, so a capitalised form at the start of a sentence needs its own
    // entry in the allow-list.
    for (const QString &w : check.unknown)
        if (!allowed.contains(w))
            misspelt.append(w);
    EXPECT_TRUE(misspelt.isEmpty()) << "misspelt: " << str(misspelt.join(QStringLiteral(", ")));
    // The allow-list stays honest: each entry is still needed.
    for (const QString &w : allowed)
        EXPECT_TRUE(words.contains(w)) << "allow-list entry no longer used: " << str(w);
}

// No Russian word of the quotes and greetings mixes Latin letters into Cyrillic, and every stress
// mark is the combining acute on a vowel.
TEST(ContentSpellingTest, RussianTypographyIsClean)
{
    QStringList texts;
    // The authors are included here, unlike in the spelling test.
    for (const Quote &q : loadQuotes())
        texts << q.russian << q.author;
    for (const QStringList &list : loadGreetings())
        texts << list;
    // Joined with line breaks, so that the last word of one text and the first of the next do not
    // run together into one word.
    const QString text = texts.join(QLatin1Char('\n'));
    // A Latin "o" inside a Cyrillic word looks the same on screen, yet it makes a different word
    // for searching and comparing.
    EXPECT_EQ(zt::mixedScriptWords(text), QStringList());
    EXPECT_EQ(zt::misplacedStressMarks(text), QStringList());
}

} // namespace
