// The translation and text-check stand-ins: the table's look-ups sentence by sentence, the cache,
// refusals naming the sentence, the answers' delay; the real check with hunspell and the grammar
// table; and the authored data itself (counts, correct Russian, Ukrainian and Polish, every
// learner error found and every correct sentence clean).
#include <gtest/gtest.h>

#include "backend_data.h"
#include "endpoint_registry.h"
#include "harness.h"
#include "russian_spelling.h"
#include "stand_in_backend.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSet>

#include <memory>

namespace {

using namespace std::chrono_literals;

// These paths are used for the requests and also as the keys of setReplyDelay() and replyDelay(),
// so both uses have to name the same text.
const QString kTranslate = QStringLiteral("/api/ai/translate");
const QString kCheck = QStringLiteral("/api/text-check/check");

// The HTTP status is kept beside the envelope because refusals here show in both: a 400 and a code
// in the body. The status is 0 when no HTTP response arrived.
struct ToolAnswer
{
    int status = 0;
    QJsonObject body;
};

class LanguageToolsEndpointsTest : public ::testing::Test
{
protected:
    // Delays are set to zero after the endpoints are added, so that a delay that comes with them
    // is overridden. A backend left alone reports at least 500 ms for translations, which each
    // translate() call would otherwise wait out.
    void SetUp() override
    {
        ASSERT_TRUE(backend.start());
        zt::addEndpoints(backend, QStringLiteral("translate"));
        zt::addEndpoints(backend, QStringLiteral("text_check"));
        backend.setReplyDelay(kTranslate, 0ms);
        backend.setReplyDelay(kCheck, 0ms);
    }

    // Sends no session header; these two routes answer without one. A 400 also finishes the reply
    // and leaves its body readable, so refusals come back through the same path as answers.
    ToolAnswer post(const QString &path, const QJsonObject &body)
    {
        QNetworkRequest request(QUrl(backend.baseUrl() + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        std::unique_ptr<QNetworkReply> reply(m_network.post(request, QJsonDocument(body).toJson()));
        zt::runUntil([&] { return reply->isFinished(); });
        return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), QJsonDocument::fromJson(reply->readAll()).object()};
    }
    ToolAnswer translate(const QString &text, const QString &from, const QString &to)
    {
        return post(kTranslate, {{"sourceText", text}, {"sourceLanguage", from}, {"targetLanguage", to}});
    }
    // For texts that are expected to be accepted; a refusal is tested through post(). It uses
    // EXPECT because ASSERT cannot stand in a function that returns a value, so after a failure
    // the caller still goes on, with whatever data there is.
    QJsonObject check(const QString &text)
    {
        const ToolAnswer answer = post(kCheck, {{"russianText", text}});
        EXPECT_EQ(answer.status, 200);
        EXPECT_TRUE(answer.body.value("success").toBool());
        return answer.body.value("data").toObject();
    }

    zt::StandInBackend backend;

private:
    QNetworkAccessManager m_network;
};

// Each entry holds one sentence in several languages: zh and ru, in some entries uk and pl as
// well, and a topic.
QJsonArray pairs() { return zt::BackendData::json(QStringLiteral("translate/pairs.json")).toArray(); }
// Each entry holds a wrong sentence, the faulty fragment in it, its replacement, the correct
// sentence, a category and an explanation in Chinese.
QJsonArray learnerErrors() { return zt::BackendData::json(QStringLiteral("text_check/errors.json")).toArray(); }

TEST_F(LanguageToolsEndpointsTest, TranslatesSentenceBySentenceFromTheTable)
{
    // The order of these first calls matters. The first fills the cache, the same call again is
    // served from it, and a different target language misses it, so the target is part of the
    // cache key.
    const ToolAnswer hello = translate(QStringLiteral("你好，朋友！"), "zh", "ru");
    ASSERT_EQ(hello.status, 200);
    const QJsonObject data = hello.body.value("data").toObject();
    EXPECT_EQ(data.value("translatedText").toString(), QStringLiteral("Привет, друг!"));
    EXPECT_FALSE(data.value("fromCache").toBool());
    EXPECT_EQ(data.value("sourceLanguage").toString(), QStringLiteral("zh"));
    EXPECT_TRUE(translate(QStringLiteral("你好，朋友！"), "zh", "ru").body.value("data").toObject().value("fromCache").toBool());
    EXPECT_FALSE(translate(QStringLiteral("你好，朋友！"), "zh", "uk").body.value("data").toObject().value("fromCache").toBool())
        << "another pair is another entry";

    // Two sentences, blanks and a missing ё do not matter; Russian back to Chinese joins without a blank.
    EXPECT_EQ(translate(QStringLiteral("你好！  你好，朋友！"), "zh", "ru").body.value("data").toObject().value("translatedText").toString(),
              QStringLiteral("Привет! Привет, друг!"));
    // The source starts in lower case and has three blanks after the comma, yet it finds the entry
    // for "Привет, друг!": the look-up ignores both differences, and the answer is the table's own
    // text.
    EXPECT_EQ(translate(QStringLiteral("привет,   друг! Привет!"), "ru", "zh").body.value("data").toObject().value("translatedText").toString(),
              QStringLiteral("你好，朋友！你好！"));
    // Neither side is Chinese or Russian, so the look-up also works between the two languages that
    // not every entry has.
    EXPECT_EQ(translate(QStringLiteral("Привіт, друже!"), "uk", "pl").body.value("data").toObject().value("translatedText").toString(),
              QStringLiteral("Cześć, przyjacielu!"));

    // A sentence the table lacks is named in a 400 envelope.
    const ToolAnswer missing = translate(QStringLiteral("你好！这句话不在表里。"), "zh", "ru");
    EXPECT_EQ(missing.status, 400);
    EXPECT_FALSE(missing.body.value("success").toBool());
    EXPECT_EQ(missing.body.value("code").toInt(), 4001);
    EXPECT_TRUE(missing.body.value("message").toString().contains(QStringLiteral("这句话不在表里。")));
    // Pairs without Ukrainian cannot be asked in Ukrainian; other languages are refused.
    EXPECT_EQ(translate(QStringLiteral("我每天学习俄语。"), "zh", "uk").body.value("code").toInt(), 4001);
    // Two different codes: 4001 for a sentence without a translation in the asked language, 4002
    // for a language that is not offered at all.
    EXPECT_EQ(translate(QStringLiteral("你好！"), "zh", "cs").body.value("code").toInt(), 4002);
    EXPECT_EQ(post(kTranslate, {{"sourceText", "你好！"}}).status, 400);

    // The table is the process's, the cache each backend's own: a fresh one has translated nothing.
    zt::StandInBackend fresh;
    // A second backend next to the fixture's. post() is tied to the fixture's address, so the
    // request is built by hand, and the delay has to be set to zero again for this one.
    ASSERT_TRUE(fresh.start());
    zt::addEndpoints(fresh, QStringLiteral("translate"));
    fresh.setReplyDelay(kTranslate, 0ms);
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(fresh.baseUrl() + kTranslate));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    std::unique_ptr<QNetworkReply> reply(
        network.post(request, QByteArrayLiteral(R"({"sourceText":"你好，朋友！","sourceLanguage":"zh","targetLanguage":"ru"})")));
    zt::runUntil([&] { return reply->isFinished(); });
    const QJsonObject again = QJsonDocument::fromJson(reply->readAll()).object().value("data").toObject();
    EXPECT_EQ(again.value("translatedText").toString(), QStringLiteral("Привет, друг!"));
    // This sentence was already translated by the fixture's backend above, so true here would mean
    // that the two share a cache.
    EXPECT_FALSE(again.value("fromCache").toBool());
}

// The translations wait half a second and more before they answer, as a real service would; the
// other paths of the program answer at once.
TEST_F(LanguageToolsEndpointsTest, AnswersWaitAsARealServiceWould)
{
    // A backend of its own, because SetUp has already set the fixture's delays to zero.
    zt::StandInBackend program;
    ASSERT_TRUE(program.start());
    zt::addEndpoints(program, QStringLiteral("translate"));
    // The configured delay is read rather than measured, so the test does not depend on how fast
    // the machine is.
    EXPECT_GE(program.replyDelay(kTranslate), 500ms);
    EXPECT_EQ(program.replyDelay(QStringLiteral("/api/auth/userInfo")), 0ms);
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(program.baseUrl() + kTranslate));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    std::unique_ptr<QNetworkReply> reply(
        network.post(request, QByteArrayLiteral(R"({"sourceText":"你好！","sourceLanguage":"zh","targetLanguage":"ru"})")));
    // A limit of 60 seconds leaves room for the delay. The ASSERT stops the test if the reply is
    // still open then, before its status is read.
    ASSERT_TRUE(zt::runUntil([&] { return reply->isFinished(); }, 60s));
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
}

TEST_F(LanguageToolsEndpointsTest, ChecksGrammarAndSpelling)
{
    // One grammar error and no spelling error: each word exists, only the verb does not fit its
    // object.
    const QJsonObject hint = check(QStringLiteral("Я учусь русский язык каждый день."));
    const QJsonArray grammar = hint.value("grammarErrors").toArray();
    ASSERT_EQ(grammar.size(), 1);
    const QJsonObject error = grammar.first().toObject();
    EXPECT_EQ(error.value("errorText").toString(), QStringLiteral("учусь русский язык"));
    EXPECT_EQ(error.value("correction").toString(), QStringLiteral("изучаю русский язык"));
    // Counted from 0 in the whole text: "Я" is 0, the blank 1, and the fragment starts at 2.
    EXPECT_EQ(error.value("position").toInt(), 2);
    EXPECT_EQ(error.value("errorType").toString(), QStringLiteral("grammar"));
    EXPECT_FALSE(error.value("description").toString().isEmpty());
    EXPECT_TRUE(hint.value("spellingErrors").toArray().isEmpty());
    EXPECT_EQ(hint.value("correctedText").toString(), QStringLiteral("Я изучаю русский язык каждый день."));
    EXPECT_EQ(hint.value("grammarScore").toDouble(), 80);
    EXPECT_EQ(hint.value("spellingScore").toDouble(), 100);
    // Between the two part scores but nearer to grammar: 88 is what 0.6 × 80 + 0.4 × 100 gives.
    EXPECT_EQ(hint.value("overallScore").toDouble(), 88);
    EXPECT_TRUE(hint.value("overallComment").toString().startsWith(QStringLiteral("共发现 1 处问题")));
    EXPECT_EQ(hint.value("suggestions").toArray().size(), 1);

    // An unknown word: its UTF-16 offset (an emoji before it counts two) and hunspell's first
    // suggestion; a Latin word is not checked.
    const QString text = QStringLiteral("😀 Превет, Moscow!");
    const QJsonObject typo = check(text);
    const QJsonArray spelling = typo.value("spellingErrors").toArray();
    ASSERT_EQ(spelling.size(), 1);
    const QJsonObject word = spelling.first().toObject();
    EXPECT_EQ(word.value("errorText").toString(), QStringLiteral("Превет"));
    EXPECT_EQ(word.value("position").toInt(), 3);
    EXPECT_EQ(word.value("errorType").toString(), QStringLiteral("spelling"));
    // The suggestion depends on the installed dictionary, so it only has to be non-empty; the
    // corrected text is then built from whatever was suggested.
    EXPECT_FALSE(word.value("correction").toString().isEmpty());
    EXPECT_EQ(typo.value("correctedText").toString(), text.left(3) + word.value("correction").toString() + QStringLiteral(", Moscow!"));
    // One wrong word out of two gives 50, so "Moscow" counts towards the total although it is not
    // checked.
    EXPECT_NEAR(typo.value("spellingScore").toDouble(), 50, 0.01) << "one of two words";

    const QJsonObject clean = check(QStringLiteral("Я изучаю русский язык каждый день."));
    EXPECT_TRUE(clean.value("grammarErrors").toArray().isEmpty());
    EXPECT_EQ(clean.value("overallScore").toDouble(), 100);
    EXPECT_TRUE(clean.value("suggestions").toArray().isEmpty());
    EXPECT_FALSE(clean.value("overallComment").toString().isEmpty());

    // Two blanks count as no text. Sent through post(), since check() would report the 400 as a
    // failure.
    const ToolAnswer empty = post(kCheck, {{"russianText", "  "}});
    EXPECT_EQ(empty.status, 400);
    EXPECT_EQ(empty.body.value("code").toInt(), 4000);
}

// Runs the authored data through the real check in both directions: each wrong sentence has to
// give exactly its own error, and each correct one, the Russian side of the translation table
// included, none. The second half catches a grammar entry that is too broad and also hits good
// sentences.
TEST_F(LanguageToolsEndpointsTest, EveryLearnerErrorIsFoundAndEveryCorrectSentenceIsClean)
{
    QStringList correct;
    for (const QJsonValue &value : learnerErrors()) {
        const QJsonObject entry = value.toObject();
        const QString wrong = entry.value("wrong").toString();
        SCOPED_TRACE(wrong.toStdString());
        const QJsonObject data = check(wrong);
        const QJsonArray grammar = data.value("grammarErrors").toArray();
        // An ASSERT because first() below needs an entry. A failure ends the whole test, with the
        // trace naming the sentence.
        ASSERT_EQ(grammar.size(), 1);
        EXPECT_EQ(grammar.first().toObject().value("errorText").toString(), entry.value("fragment").toString());
        // indexOf() gives the first occurrence, so a fragment that also stands earlier in its
        // sentence would not match the reported position.
        EXPECT_EQ(grammar.first().toObject().value("position").toInt(), wrong.indexOf(entry.value("fragment").toString()));
        EXPECT_TRUE(data.value("spellingErrors").toArray().isEmpty());
        EXPECT_EQ(data.value("correctedText").toString(), entry.value("correct").toString());
        correct << entry.value("correct").toString();
    }
    for (const QJsonValue &value : pairs())
        correct << value.toObject().value("ru").toString();
    for (const QString &sentence : correct) {
        SCOPED_TRACE(sentence.toStdString());
        const QJsonObject data = check(sentence);
        EXPECT_TRUE(data.value("grammarErrors").toArray().isEmpty());
        EXPECT_TRUE(data.value("spellingErrors").toArray().isEmpty());
    }
}

// Checks the data files alone, with no backend. The counts are lower limits, so entries can be
// added freely, while the set of topics has to match exactly.
TEST(LanguageToolsDataTest, CountsKindsAndTheExamplesThePagesUse)
{
    const QJsonArray table = pairs();
    EXPECT_GE(table.size(), 150);
    int multilingual = 0;
    QSet<QString> topics;
    // Language to the sentences met so far. A sentence may stand only once for each language,
    // since the look-up goes by sentence and a second entry would leave two translations to choose
    // from.
    QHash<QString, QSet<QString>> seen;
    static const QRegularExpression cjk(QStringLiteral("[\\x{4E00}-\\x{9FFF}]"));
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    for (const QJsonValue &value : table) {
        const QJsonObject pair = value.toObject();
        if (pair.contains("uk") && pair.contains("pl"))
            ++multilingual;
        topics << pair.value("topic").toString();
        for (const QString language : {QStringLiteral("zh"), QStringLiteral("ru"), QStringLiteral("uk"), QStringLiteral("pl")}) {
            // Skips the languages an entry does not have, so that they are not counted as repeated
            // empty sentences.
            if (!pair.contains(language))
                continue;
            const QString text = pair.value(language).toString();
            EXPECT_FALSE(seen[language].contains(text)) << "twice: " << text.toStdString();
            seen[language] << text;
        }
        EXPECT_TRUE(pair.value("zh").toString().contains(cjk));
        EXPECT_FALSE(pair.value("ru").toString().contains(latin)) << pair.value("ru").toString().toStdString();
    }
    // Only entries with both uk and pl are counted; one of the two is not enough.
    EXPECT_GE(multilingual, 20);
    EXPECT_EQ(topics, (QSet<QString>{"daily", "study", "travel", "examples"}));
    EXPECT_TRUE(seen["ru"].contains(QStringLiteral("Привет, друг!")));

    const QJsonArray errors = learnerErrors();
    EXPECT_GE(errors.size(), 40);
    QSet<QString> categories;
    // Set once the sentence that the grammar test relies on has been found in the table.
    bool hint = false;
    for (const QJsonValue &value : errors) {
        const QJsonObject entry = value.toObject();
        categories << entry.value("category").toString();
        hint = hint || entry.value("wrong").toString() == QStringLiteral("Я учусь русский язык каждый день.");
        QString fixed = entry.value("wrong").toString();
        // Replaces each occurrence of the fragment. For "Я учусь русский язык каждый день." the
        // fragment "учусь русский язык" becomes "изучаю русский язык", which has to give the
        // correct sentence to the letter.
        fixed.replace(entry.value("fragment").toString(), entry.value("replacement").toString());
        EXPECT_EQ(fixed, entry.value("correct").toString());
        EXPECT_TRUE(entry.value("explanation").toString().contains(cjk));
    }
    EXPECT_TRUE(hint);
    // These categories have to be present; others may stand beside them, unlike the topics above.
    for (const char *category : {"preposition_case", "uchit_izuchat", "agreement", "nravitsya", "numerals"})
        EXPECT_TRUE(categories.contains(QString::fromUtf8(category))) << category;
}

// Collects the sentences by dictionary, spell-checks each set, and then looks in the Russian ones
// for common words written with е in place of ё. That last look splits the text at everything that
// is not a letter and compares whole words, so a short word such as "ее" is not found inside a
// longer one.
TEST(LanguageToolsDataTest, RussianUkrainianAndPolishAreSpelledRight)
{
    QHash<QString, QSet<QString>> texts; // dictionary -> sentences
    for (const QJsonValue &value : pairs()) {
        const QJsonObject pair = value.toObject();
        texts["ru_RU"] << pair.value("ru").toString();
        if (pair.contains("uk"))
            texts["uk_UA"] << pair.value("uk").toString();
        if (pair.contains("pl"))
            texts["pl_PL"] << pair.value("pl").toString();
    }
    // Only the corrected sentences are added; the wrong ones hold mistakes on purpose.
    for (const QJsonValue &value : learnerErrors())
        texts["ru_RU"] << value.toObject().value("correct").toString();
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        const zt::SpellingCheck check = zt::checkSpelling(it.key(), it.value());
        // A dictionary that cannot be used skips the test instead of failing it. The skip returns
        // at once, so the dictionaries still to come and the look for ё are left out too.
        if (!check.unavailable.isEmpty())
            GTEST_SKIP() << check.unavailable.toStdString();
        EXPECT_TRUE(check.unknown.isEmpty()) << check.unknown.join(u' ').toStdString();
    }
    // ё where it is pronounced: the common words hunspell also takes without it.
    for (const QString &sentence : texts["ru_RU"])
        for (const QString word : {QStringLiteral("еще"), QStringLiteral("идет"), QStringLiteral("ее"), QStringLiteral("черный"),
                                   QStringLiteral("самолет"), QStringLiteral("живет"), QStringLiteral("пошел")})
            EXPECT_FALSE(sentence.toLower().split(QRegularExpression(QStringLiteral("[^\\p{L}]+"))).contains(word))
                << sentence.toStdString();
}

// Converts the text to simplified characters and expects it back unchanged: a traditional
// character would be replaced and show up as a difference. Both the translations and the
// explanations of the learner errors are covered.
TEST(LanguageToolsDataTest, ChineseIsSimplified)
{
    QStringList lines;
    for (const QJsonValue &value : pairs())
        lines << value.toObject().value("zh").toString();
    for (const QJsonValue &value : learnerErrors())
        lines << value.toObject().value("explanation").toString();
    const zt::Conversion conversion = zt::simplifiedByOpenCc(lines);
    if (!conversion.unavailable.isEmpty())
        GTEST_SKIP() << conversion.unavailable.toStdString();
    // The lines are compared by index below, so the counts have to agree first, or at(i) could run
    // past the end.
    ASSERT_EQ(conversion.converted.size(), lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        EXPECT_EQ(conversion.converted.at(i).toStdString(), lines.at(i).toStdString());
}

} // namespace
