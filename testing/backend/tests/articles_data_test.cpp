// The stand-in's articles (data/articles/articles.json), read raw: every record in the wire shape
// the reading tab decodes, the texts in the sizes their level promises, one Chinese translation
// for every Russian paragraph, and the Russian and Chinese themselves held to the spelling tools.
#include <gtest/gtest.h>

#include "russian_spelling.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <optional>

namespace {

const QString kArticles = QStringLiteral(":/backend-data/articles/articles.json");

const QStringList kCategories{QStringLiteral("news"), QStringLiteral("story"), QStringLiteral("culture"), QStringLiteral("life")};

// What each level promises: words (pieces between runs of white space) and paragraphs.
struct LevelSize
{
    const char *level;
    int minWords, maxWords, minParagraphs, maxParagraphs;
};
const QList<LevelSize> kLevels{
    {"beginner", 80, 150, 3, 5},
    {"intermediate", 150, 300, 4, 7},
    {"advanced", 300, 500, 5, 9},
};

// Right Russian that hunspell's ru_RU word list lacks: the people and places of the stories and
// articles, two letters quoted as letters, and current words of the language.
const QSet<QString> kKnownToUsNotToHunspell{
    // names of people, characters and pets
    QStringLiteral("Барсик"), QStringLiteral("Васнецова"), QStringLiteral("Ермолаева"), QStringLiteral("Ефросинья"),
    QStringLiteral("Зигфрид"), QStringLiteral("Карамазовы"), QStringLiteral("Ларионова"), QStringLiteral("Левитан"),
    QStringLiteral("Лина"), QStringLiteral("Лукин"), QStringLiteral("Одетте"), QStringLiteral("Одетту"),
    QStringLiteral("Одиллию"), QStringLiteral("Олину"), QStringLiteral("Онегин"), QStringLiteral("Раскольникова"),
    QStringLiteral("Саврасова"), QStringLiteral("Салтане"), QStringLiteral("Третьяков"), QStringLiteral("Третьякову"),
    QStringLiteral("Чэнь"),
    // places and institutions
    QStringLiteral("ГУМ"), QStringLiteral("Алтайск"), QStringLiteral("Городец"), QStringLiteral("Кукобой"),
    QStringLiteral("Макарьев"), QStringLiteral("Новослободская"), QStringLiteral("Петергоф"), QStringLiteral("Семёнове"),
    QStringLiteral("Сергиев"), QStringLiteral("Третьяковская"), QStringLiteral("Третьяковской"),
    // a letter spoken of («р») and an initial in a signature («А. Л.»)
    QStringLiteral("р"), QStringLiteral("Л"),
    // the folk craft, a dish, a bun, a sports term, talk of remote work, group chats
    QStringLiteral("Хохлома"), QStringLiteral("хохлома"), QStringLiteral("хохломы"), QStringLiteral("хохлому"),
    QStringLiteral("хохломская"), QStringLiteral("хохломской"), QStringLiteral("хачапури"), QStringLiteral("пампушки"),
    QStringLiteral("овертайме"), QStringLiteral("удалёнка"), QStringLiteral("чаты"),
};

// Forms spelled with е that are never right in modern print: hunspell takes both е and ё, so a
// lost ё in one of these common words would pass the spelling check unseen.
const QStringList kWordsThatNeedYo{
    QStringLiteral("еще"), QStringLiteral("ее"), QStringLiteral("нее"), QStringLiteral("идет"),
    QStringLiteral("пошел"), QStringLiteral("пришел"), QStringLiteral("нашел"), QStringLiteral("ушел"), QStringLiteral("шел"),
    QStringLiteral("ребенок"), QStringLiteral("ребенка"), QStringLiteral("елка"), QStringLiteral("елку"),
    QStringLiteral("черный"), QStringLiteral("черного"), QStringLiteral("желтый"), QStringLiteral("желтые"),
    QStringLiteral("зеленый"), QStringLiteral("зеленая"), QStringLiteral("теплый"), QStringLiteral("теплая"),
    QStringLiteral("темный"), QStringLiteral("тяжелый"), QStringLiteral("тяжелые"), QStringLiteral("береза"),
    QStringLiteral("березы"), QStringLiteral("мед"), QStringLiteral("медом"), QStringLiteral("счет"), QStringLiteral("лед"),
    QStringLiteral("живет"), QStringLiteral("живете"), QStringLiteral("придет"), QStringLiteral("учеба"),
    QStringLiteral("учебу"), QStringLiteral("самолет"), QStringLiteral("самолета"),
};

struct Article
{
    QJsonObject json;
    QStringList paragraphs;   // the content split at blank lines
    // The "paragraphs" list decoded, once or twice; none when the record carries none or when it
    // does not decode (`decodeProblem` then says why).
    std::optional<QJsonArray> listed;
    bool encodedTwice = false;
    QString decodeProblem;

    QString text(const char *key) const { return json.value(QLatin1String(key)).toString(); }
    std::string id() const { return text("articleId").toStdString(); }
    qsizetype words() const { return text("content").split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).size(); }
    // The Chinese of each paragraph: from the list when there is one, else from "contentTranslation".
    QStringList translations() const
    {
        if (!listed)
            return text("contentTranslation").split(QStringLiteral("\n\n"));
        QStringList list;
        for (const QJsonValue &item : *listed)
            list << item.toObject().value(QStringLiteral("translation")).toString();
        return list;
    }
};

struct Articles
{
    QList<Article> all;
    QString unreadable;

    static const Articles &get()
    {
        static const Articles articles = [] {
            Articles read;
            QFile file(kArticles);
            QJsonParseError error{};
            const QJsonDocument document = file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll(), &error) : QJsonDocument();
            if (!document.isArray()) {
                read.unreadable = kArticles + QStringLiteral(": ") + (file.exists() ? error.errorString() : QStringLiteral("missing"));
                return read;
            }
            for (const QJsonValue &value : document.array()) {
                Article a;
                a.json = value.toObject();
                a.paragraphs = a.text("content").split(QStringLiteral("\n\n"));
                const QJsonValue listed = a.json.value(QStringLiteral("paragraphs"));
                if (listed.isString()) {
                    QJsonDocument inner = QJsonDocument::fromJson(listed.toString().toUtf8());
                    if (inner.isNull()) {
                        // The JSON text of a JSON string that holds the list.
                        const QJsonDocument wrapped = QJsonDocument::fromJson("[" + listed.toString().toUtf8() + "]");
                        if (wrapped.isArray() && wrapped.array().first().isString()) {
                            inner = QJsonDocument::fromJson(wrapped.array().first().toString().toUtf8());
                            a.encodedTwice = true;
                        }
                    }
                    if (inner.isArray())
                        a.listed = inner.array();
                    else
                        a.decodeProblem = QStringLiteral("\"paragraphs\" decodes to no list");
                } else if (!listed.isNull()) {
                    a.decodeProblem = QStringLiteral("\"paragraphs\" is neither a text nor null");
                }
                read.all << a;
            }
            return read;
        }();
        return articles;
    }
};

class ArticlesDataTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(data.unreadable.isEmpty()) << data.unreadable.toStdString(); }
    const Articles &data = Articles::get();
};

bool isText(const QJsonValue &value) { return value.isString() && !value.toString().trimmed().isEmpty(); }

bool hasCjk(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF; });
}

TEST_F(ArticlesDataTest, EveryRecordHasTheWireKeysWithTheirTypes)
{
    static const QRegularExpression idPattern(QStringLiteral("^a\\d{3}$"));
    static const QSet<QString> keys{
        QStringLiteral("articleId"), QStringLiteral("title"), QStringLiteral("titleTranslation"), QStringLiteral("content"),
        QStringLiteral("category"), QStringLiteral("level"), QStringLiteral("status"), QStringLiteral("paragraphs"),
        QStringLiteral("contentTranslation"), QStringLiteral("author"), QStringLiteral("createdAt"), QStringLiteral("updatedAt")};
    QSet<QString> ids;
    for (const Article &a : data.all) {
        const QStringList present = a.json.keys();
        EXPECT_EQ(QSet<QString>(present.begin(), present.end()), keys) << a.id();
        EXPECT_TRUE(idPattern.match(a.text("articleId")).hasMatch()) << a.id();
        EXPECT_FALSE(ids.contains(a.text("articleId"))) << a.id() << " twice";
        ids.insert(a.text("articleId"));
        for (const char *key : {"title", "titleTranslation", "content"})
            EXPECT_TRUE(isText(a.json.value(QLatin1String(key)))) << a.id() << " " << key;
        EXPECT_TRUE(kCategories.contains(a.text("category"))) << a.id();
        EXPECT_TRUE(std::any_of(kLevels.begin(), kLevels.end(), [&](const LevelSize &l) { return a.text("level") == QLatin1String(l.level); }))
            << a.id();
        EXPECT_EQ(a.text("status"), QStringLiteral("published")) << a.id();
        const QJsonValue author = a.json.value(QStringLiteral("author"));
        EXPECT_TRUE(author.isNull() || isText(author)) << a.id() << " author";
        EXPECT_TRUE(a.decodeProblem.isEmpty()) << a.id() << ": " << a.decodeProblem.toStdString();
        // The joined translation may be left out only where the list carries the Chinese.
        const QJsonValue joined = a.json.value(QStringLiteral("contentTranslation"));
        EXPECT_TRUE(isText(joined) || (joined.isNull() && a.listed)) << a.id() << " has no Chinese at all";
    }
}

TEST_F(ArticlesDataTest, SixArticlesStandInEveryCategoryAndLevel)
{
    QHash<QString, int> cells;
    for (const Article &a : data.all)
        ++cells[a.text("category") + u'/' + a.text("level")];
    for (const QString &category : kCategories)
        for (const LevelSize &level : kLevels)
            EXPECT_EQ(cells.value(category + u'/' + QLatin1String(level.level)), 6) << category.toStdString() << "/" << level.level;
    EXPECT_EQ(data.all.size(), 72);
}

TEST_F(ArticlesDataTest, EveryTextIsAsLongAsItsLevelPromises)
{
    for (const LevelSize &level : kLevels)
        for (const Article &a : data.all) {
            if (a.text("level") != QLatin1String(level.level))
                continue;
            EXPECT_GE(a.words(), level.minWords) << a.id();
            EXPECT_LE(a.words(), level.maxWords) << a.id();
            EXPECT_GE(a.paragraphs.size(), level.minParagraphs) << a.id();
            EXPECT_LE(a.paragraphs.size(), level.maxParagraphs) << a.id();
            for (const QString &paragraph : a.paragraphs)
                EXPECT_TRUE(!paragraph.trimmed().isEmpty() && paragraph == paragraph.trimmed()) << a.id() << ": an empty or padded paragraph";
        }
}

TEST_F(ArticlesDataTest, EveryParagraphHasOneChineseTranslation)
{
    for (const Article &a : data.all) {
        const QStringList translations = a.translations();
        ASSERT_EQ(translations.size(), a.paragraphs.size()) << a.id();
        for (qsizetype i = 0; i < translations.size(); ++i)
            EXPECT_TRUE(hasCjk(translations.at(i)) && translations.at(i) == translations.at(i).trimmed()) << a.id() << " paragraph " << i + 1;
        if (!a.listed)
            continue;
        // The list repeats the content paragraph by paragraph, and the joined translation, where
        // both are sent, says the same as the list.
        for (qsizetype i = 0; i < a.listed->size(); ++i)
            EXPECT_EQ(a.listed->at(i).toObject().value(QStringLiteral("text")).toString().toStdString(), a.paragraphs.at(i).toStdString())
                << a.id() << " paragraph " << i + 1;
        if (isText(a.json.value(QStringLiteral("contentTranslation"))))
            EXPECT_EQ(a.text("contentTranslation").toStdString(), translations.join(QStringLiteral("\n\n")).toStdString()) << a.id();
    }
}

// The client reads the list sent once, sent twice, or not at all; the data holds each kind.
TEST_F(ArticlesDataTest, TheParagraphListComesOnceTwiceAndNotAtAll)
{
    const auto count = [this](auto pick) { return std::count_if(data.all.begin(), data.all.end(), pick); };
    EXPECT_GT(count([](const Article &a) { return a.listed && !a.encodedTwice; }), 0);
    EXPECT_GT(count([](const Article &a) { return a.listed && a.encodedTwice; }), 0);
    EXPECT_GT(count([](const Article &a) { return !a.listed; }), 0);
}

TEST_F(ArticlesDataTest, DatesAreUtcAndSpreadOverTheLast400Days)
{
    const QDateTime end(QDate(2026, 12, 1), QTime(0, 0), Qt::UTC);
    const QDateTime start = end.addDays(-400);
    QDateTime first = end, last = start;
    for (const Article &a : data.all) {
        const QDateTime created = QDateTime::fromString(a.text("createdAt"), Qt::ISODate);
        const QDateTime updated = QDateTime::fromString(a.text("updatedAt"), Qt::ISODate);
        ASSERT_TRUE(created.isValid() && updated.isValid()) << a.id();
        EXPECT_TRUE(a.text("createdAt").endsWith(u'Z') && a.text("updatedAt").endsWith(u'Z')) << a.id();
        EXPECT_TRUE(created >= start && created < end) << a.id() << " " << a.text("createdAt").toStdString();
        EXPECT_LE(created, updated) << a.id();
        EXPECT_LT(updated, end) << a.id();
        first = std::min(first, created);
        last = std::max(last, created);
    }
    // Spread, not bunched: the list's newest-first order and the cards' ages show it.
    EXPECT_GT(first.daysTo(last), 300);
}

// Russian words as the spelling check sees them; hyphenated words stay whole, so that hunspell
// judges "Горно-Алтайск" or "из-за" by their parts itself.
QSet<QString> russianWords(const QList<Article> &articles)
{
    static const QRegularExpression token(QStringLiteral("[а-яёА-ЯЁ]+(?:-[а-яёА-ЯЁ]+)*"));
    QSet<QString> words;
    for (const Article &a : articles)
        for (const QString &text : {a.text("title"), a.text("content")})
            for (auto it = token.globalMatch(text); it.hasNext();)
                words.insert(it.next().captured());
    return words;
}

TEST_F(ArticlesDataTest, EveryRussianWordIsSpelledRight)
{
    const QSet<QString> words = russianWords(data.all);
    ASSERT_FALSE(words.isEmpty());
    const zt::SpellingCheck check = zt::checkRussianSpelling(words, kKnownToUsNotToHunspell);
    if (!check.unavailable.isEmpty())
        GTEST_SKIP() << check.unavailable.toStdString();
    EXPECT_TRUE(check.unknown.isEmpty()) << check.unknown.join(u' ').toStdString();
}

// A Latin letter typed inside a Russian word splits it into pieces hunspell may accept.
TEST_F(ArticlesDataTest, NoRussianWordMixesInLatinLetters)
{
    for (const Article &a : data.all)
        for (const QString &text : {a.text("title"), a.text("content")}) {
            const QStringList mixed = zt::mixedScriptWords(text);
            EXPECT_TRUE(mixed.isEmpty()) << a.id() << ": " << mixed.join(u' ').toStdString();
        }
}

TEST_F(ArticlesDataTest, CommonWordsKeepTheirYo)
{
    static const QRegularExpression word(QStringLiteral("[а-яёА-ЯЁ]+"));
    for (const Article &a : data.all)
        for (const QString &text : {a.text("title"), a.text("content")})
            for (auto it = word.globalMatch(text); it.hasNext();) {
                const QString found = it.next().captured();
                EXPECT_FALSE(kWordsThatNeedYo.contains(found.toLower())) << a.id() << ": " << found.toStdString();
            }
}

TEST_F(ArticlesDataTest, OpenCcLeavesEveryChineseTextAsItIs)
{
    QList<QPair<std::string, QString>> texts;
    for (const Article &a : data.all) {
        texts.append({a.id() + " title", a.text("titleTranslation")});
        const QStringList translations = a.translations();
        for (qsizetype i = 0; i < translations.size(); ++i)
            texts.append({a.id() + " paragraph " + std::to_string(i + 1), translations.at(i)});
    }
    QStringList lines;
    for (const auto &[where, text] : texts) {
        EXPECT_FALSE(text.contains(u'\n')) << where;
        lines << QString(text).replace(u'\n', u' ');
    }
    const zt::Conversion conversion = zt::simplifiedByOpenCc(lines);
    if (!conversion.unavailable.isEmpty())
        GTEST_SKIP() << conversion.unavailable.toStdString();
    ASSERT_EQ(conversion.converted.size(), lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        EXPECT_EQ(conversion.converted.at(i).toStdString(), lines.at(i).toStdString()) << texts.at(i).first;
}

// The search walks for "Москва" and for a Chinese word: both find several articles, in titles,
// texts and translations, in more than one category.
TEST_F(ArticlesDataTest, MoscowIsFoundInRussianAndInChinese)
{
    QSet<QString> russian, chinese;
    for (const Article &a : data.all) {
        if ((a.text("title") + a.text("content")).contains(QStringLiteral("москв"), Qt::CaseInsensitive))
            russian.insert(a.text("category"));
        if ((a.text("titleTranslation") + a.translations().join(QString())).contains(QStringLiteral("莫斯科")))
            chinese.insert(a.text("category"));
    }
    EXPECT_GE(russian.size(), 2);
    EXPECT_GE(chinese.size(), 2);
}

} // namespace
