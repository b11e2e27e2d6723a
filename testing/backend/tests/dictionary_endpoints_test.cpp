#include <gtest/gtest.h>

#include "build_paths.h"
#include "dictionary_standins.h"
#include "dictionary_test_printing.h"
#include "endpoint_registry.h"
#include "harness.h"
#include "stand_in_backend.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <memory>

namespace {

// What one call brought back: the status (0 when the connection failed) and the JSON body.
struct Answer
{
    int status = 0;
    // A null document when the reply was not JSON. object() is then empty and data() is undefined,
    // so chained look-ups end in empty strings, zeros and false, and a test fails on a comparison
    // rather than on a parse.
    QJsonDocument body;

    // Returned as const so that [] on the temporary picks the read-only overload, which yields a
    // QJsonValue; the other overload would give a reference into an object about to vanish.
    const QJsonObject object() const { return body.object(); }
    // Undefined when the envelope has no "data" at all, which is distinct from an explicit null;
    // the case-relation test depends on that difference.
    QJsonValue data() const { return body.object().value(QStringLiteral("data")); }
};

// Takes ownership of the reply and waits for it, which turns Qt's asynchronous request into a
// plain call. Status and body are both copied out before the reply is deleted on return.
Answer finish(QNetworkReply *sent)
{
    std::unique_ptr<QNetworkReply> reply(sent);
    zt::runUntil([&] { return reply->isFinished(); });
    // Without an HTTP response the attribute is an invalid QVariant, and toInt() makes 0 of it.
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), QJsonDocument::fromJson(reply->readAll())};
}

// Blocking JSON calls over one network manager. The base URL is passed with each call, so the same
// object can talk to both hosts and to the separately started program.
class Calls
{
public:
    Answer post(const QString &baseUrl, const QString &path, const QJsonObject &body)
    {
        QNetworkRequest request(QUrl(baseUrl + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        return finish(m_network.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact)));
    }
    Answer get(const QString &baseUrl, const QString &path, const QList<QPair<QString, QString>> &query)
    {
        QUrl url(baseUrl + path);
        QUrlQuery items;
        // Values are percent-encoded before they are added because QUrlQuery takes its items as
        // already encoded: a raw % would be read as the start of an escape. A Cyrillic к travels
        // as %D0%BA.
        for (const auto &[key, value] : query)
            items.addQueryItem(key, QString::fromUtf8(QUrl::toPercentEncoding(value)));
        url.setQuery(items);
        return finish(m_network.get(QNetworkRequest(url)));
    }

private:
    // Has to outlive the replies it creates, which holds because finish() deletes each one before
    // post() or get() returns.
    QNetworkAccessManager m_network;
};

// The backend's dictionary routes and the language-analysis host, both over the real data.
class DictionaryStandInsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, so no test runs against a host
        // that is not listening.
        ASSERT_TRUE(backend.start());
        ASSERT_TRUE(analysis.start());
        // The two hosts get separate sets of routes. EachHostAnswersOnlyItsOwnRoutes relies on
        // neither being registered on the other.
        zt::addEndpoints(backend, QStringLiteral("dictionary"));
        // The analysis host answers from the very lexicon object the tests read their expectations
        // from.
        zt::addLanguageAnalysisEndpoints(analysis, lexicon);
        ASSERT_FALSE(lexicon->entries().empty()) << "the dictionary data is missing";
    }

    // Posts a search and returns its hits. It expects code 2000 even when nothing is found, so a
    // refused search has to be posted directly, as ASearchWithoutKeywordIsRefused does. Data that
    // is not an array comes back as an empty list.
    QJsonArray search(const QString &keyword, bool chinese = false)
    {
        const Answer answer = calls.post(backend.baseUrl(), QStringLiteral("/api/dictionary/search"),
                                         {{"keyword", keyword}, {"chinese", chinese}});
        EXPECT_EQ(answer.object().value(QStringLiteral("code")).toInt(), 2000) << keyword.toStdString();
        return answer.data().toArray();
    }
    // Asks one /api/morph route about a word, with the language fixed to Russian; further query
    // items such as pos go in more. Unlike search() it checks nothing, since some callers expect
    // 404.
    Answer morph(const QString &name, const QString &word, const QList<QPair<QString, QString>> &more = {})
    {
        QList<QPair<QString, QString>> query{{"word", word}, {"language", "ru"}};
        return calls.get(analysis.baseUrl(), QStringLiteral("/api/morph/") + name, query + more);
    }
    // Finds an authored entry by its headword. The reference points into the lexicon and stays
    // good for the whole test, because the fixture holds the shared pointer.
    const zt::LexiconEntry &entry(const QString &lemma)
    {
        const zt::LexiconEntry *found = lexicon->byLemma(lemma);
        // Fatal assertions only work in functions returning void, so a missing headword is thrown
        // instead; GoogleTest reports the exception as a failure of the running test.
        if (!found)
            throw std::runtime_error("no entry " + lemma.toStdString());
        return *found;
    }
    // Collects one field from each hit, in the order of the hits. A hit without the field adds an
    // empty string, so the list is as long as the array.
    static QStringList words(const QJsonArray &hits, const QString &key = QStringLiteral("queryWord"))
    {
        QStringList list;
        for (const QJsonValue &hit : hits)
            list << hit[key].toString();
        return list;
    }

    // Declared first and so destroyed last: the network calls go first, then the two hosts, and
    // only then the data they answer from.
    std::shared_ptr<const zt::DictionaryLexicon> lexicon = zt::DictionaryLexicon::shared();
    zt::StandInBackend backend;
    zt::StandInBackend analysis;
    Calls calls;
};

TEST_F(DictionaryStandInsTest, ARussianSearchFindsTheHeadwordFromAnyOfItsForms)
{
    // The spellings cover an irregular plural (друзьями), a past tense unlike its infinitive
    // (шёл), ё typed as е (шел), and capitals (КНИГИ).
    const struct
    {
        const char *keyword;
        const char *lemma;
    } cases[] = {
        {"друзьями", "друг"}, {"шёл", "идти"},  {"шел", "идти"},     {"КНИГИ", "книга"},
        {"Друг", "друг"},     {"книга", "книга"}, {"прочитала", "прочитать"},
        // A form wins over the headwords it begins (словарь).
        {"слов", "слово"},
    };
    for (const auto &c : cases) {
        const QJsonArray hits = search(QString::fromUtf8(c.keyword));
        // Fatal because the next line takes the first hit, which an empty array does not have.
        ASSERT_FALSE(hits.isEmpty()) << c.keyword;
        const QJsonObject first = hits.first().toObject();
        EXPECT_EQ(first[QStringLiteral("queryWord")].toString(), QString::fromUtf8(c.lemma)) << c.keyword;
        EXPECT_EQ(first[QStringLiteral("originalForm")].toString(), QString::fromUtf8(c.lemma)) << c.keyword;
        EXPECT_EQ(first[QStringLiteral("id")].toInteger(), entry(QString::fromUtf8(c.lemma)).id) << c.keyword;
        EXPECT_EQ(first[QStringLiteral("translation")].toString(), entry(QString::fromUtf8(c.lemma)).text("translation"));
        // A known form brings its headword alone, no partial hits beside it.
        EXPECT_EQ(words(hits), QStringList{QString::fromUtf8(c.lemma)}) << c.keyword;
    }
    // Neither a form nor the beginning of a headword. It is still a successful answer, with code
    // 2000 and no hits.
    EXPECT_TRUE(search(QStringLiteral("щщщщ")).isEmpty());
}

TEST_F(DictionaryStandInsTest, APrefixGivesThePartialHitsOfEveryHeadwordItBegins)
{
    // The bounds keep the data and the matching in proportion: библиот must give exactly one hit,
    // кни between two and five. For поз the upper bound is practically open, so a long list is
    // acceptable. Prefixes must be lower case here, since only the headwords are lowered before
    // comparing.
    const struct
    {
        const char *prefix;
        int least;
        int most;
    } cases[] = {{"библиот", 1, 1}, {"чита", 1, 1}, {"кни", 2, 5}, {"хоро", 2, 5}, {"поз", 5, 1000}};
    for (const auto &c : cases) {
        const QString prefix = QString::fromUtf8(c.prefix);
        const QStringList found = words(search(prefix));
        EXPECT_GE(found.size(), c.least) << c.prefix;
        EXPECT_LE(found.size(), c.most) << c.prefix;
        for (const QString &word : found)
            EXPECT_TRUE(word.toLower().startsWith(prefix)) << c.prefix << " gave " << word.toStdString();
        // The other direction: after checking that each hit begins with the prefix, this checks
        // that no such headword is missing. A route that cut its list short would fail here.
        for (const zt::LexiconEntry &e : lexicon->entries()) {
            if (e.lemma.toLower().startsWith(prefix)) {
                EXPECT_TRUE(found.contains(e.lemma)) << c.prefix << " misses " << e.lemma.toStdString();
            }
        }
    }
}

TEST_F(DictionaryStandInsTest, AChineseSearchFindsEveryTranslationHoldingTheTerm)
{
    const QJsonArray hits = search(QStringLiteral("书"), true);
    // Guarantees a first and a last hit for the look-ups below.
    ASSERT_GE(hits.size(), 2);
    // The entry with the sense itself leads, and its headword is the term.
    EXPECT_EQ(hits.first()[QStringLiteral("russian")].toString(), QStringLiteral("книга"));
    EXPECT_EQ(hits.first()[QStringLiteral("queryWord")].toString(), QStringLiteral("书"));
    for (const QJsonValue &hit : hits) {
        const QString russian = hit[QStringLiteral("russian")].toString();
        EXPECT_TRUE(hit[QStringLiteral("queryWord")].toString().contains(QStringLiteral("书"))) << russian.toStdString();
        // The term of a hit has to be one whole sense, not a piece of one. For a translation such
        // as 书；书籍 the senses are 书 and 书籍, and the full text with its separator would not be
        // accepted.
        EXPECT_TRUE(entry(russian).text("translation").split(u'；').contains(hit[QStringLiteral("queryWord")].toString()))
            << russian.toStdString();
    }
    // Counts entries, not senses: an entry with the character in two of its senses adds 1, so the
    // route must give one hit per entry.
    int expected = 0;
    for (const zt::LexiconEntry &e : lexicon->entries())
        expected += e.text("translation").contains(QStringLiteral("书")) ? 1 : 0;
    EXPECT_EQ(hits.size(), expected);

    // The term of a hit finds that hit again, as the client's second look-up does.
    const QString term = hits.last()[QStringLiteral("queryWord")].toString();
    // Only the first hit is checked, so an exact sense must come before the longer senses that
    // merely contain the term.
    EXPECT_EQ(search(term, true).first()[QStringLiteral("queryWord")].toString(), term);
}

TEST_F(DictionaryStandInsTest, EveryPopularWordIsFound)
{
    // Includes a phrase with a space (до свидания) and an inflected form (друзьями), neither of
    // which a look-up of single headwords would cover.
    for (const char *word : {"привет", "спасибо", "здравствуйте", "до свидания", "извините", "пожалуйста", "хорошо",
                             "медведь", "любовь", "друзьями"})
        EXPECT_FALSE(search(QString::fromUtf8(word)).isEmpty()) << word;
}

TEST_F(DictionaryStandInsTest, ASearchWithoutKeywordIsRefused)
{
    // A missing keyword and a blank one differ: without the field the call is refused with success
    // false, while two spaces give a normal answer with no hits, which search() confirms by
    // expecting code 2000.
    const Answer answer = calls.post(backend.baseUrl(), QStringLiteral("/api/dictionary/search"), {{"chinese", false}});
    EXPECT_FALSE(answer.object().value(QStringLiteral("success")).toBool());
    EXPECT_TRUE(search(QStringLiteral("  ")).isEmpty());
}

// The detailed entry comes as the entry's content mode says, and carries the authored parts.
TEST_F(DictionaryStandInsTest, TheDetailedEntryFollowsTheEntrysContentMode)
{
    QSet<QString> modesSeen;
    bool detailSeen = false;
    bool sentenceSeen = false;
    for (const zt::LexiconEntry &e : lexicon->entries()) {
        const QString mode = e.json.value(QStringLiteral("content")).toString(QStringLiteral("object"));
        // Checks a sample instead of the whole dictionary: an entry is looked up when its mode is
        // new, or while no authored detail or no sentence has been checked yet. The two flags are
        // set only at the end of the loop, so an entry whose content is missing or empty does not
        // count towards them and the search for a fuller one goes on.
        const bool wanted = !modesSeen.contains(mode) || (!detailSeen && e.json.contains("detail"))
                         || (!sentenceSeen && e.isSentence());
        if (!wanted)
            continue;
        QJsonObject found;
        // Picks the hit by id, so the check does not depend on where the entry stands among the
        // hits.
        for (const QJsonValue &hit : search(e.lemma))
            if (hit[QStringLiteral("id")].toInteger() == e.id)
                found = hit.toObject();
        ASSERT_FALSE(found.isEmpty()) << e.lemma.toStdString();
        EXPECT_EQ(found[QStringLiteral("pronunciation")].toString(), e.text("transcription"));
        modesSeen.insert(mode);
        const QJsonValue content = found.value(QStringLiteral("contentJson"));
        // In this mode the key itself is left out. In the empty mode below the key is there and
        // holds a string, so the client meets both cases.
        if (mode == QStringLiteral("missing")) {
            EXPECT_TRUE(content.isUndefined()) << e.lemma.toStdString();
            continue;
        }
        if (mode == QStringLiteral("empty")) {
            EXPECT_EQ(content, QJsonValue(QString())) << e.lemma.toStdString();
            continue;
        }
        // Only the text mode sends the content as a string of serialized JSON; the object mode
        // must send a real object. Both are brought to one object on the next line and then
        // checked alike.
        ASSERT_EQ(mode == QStringLiteral("text"), content.isString()) << e.lemma.toStdString();
        const QJsonObject detailed = content.isString() ? QJsonDocument::fromJson(content.toString().toUtf8()).object() : content.toObject();
        ASSERT_FALSE(detailed.isEmpty()) << e.lemma.toStdString();

        EXPECT_EQ(detailed["type"].toString(), e.isSentence() ? "sentence" : "word");
        EXPECT_EQ(detailed["original_form"].toString(), e.lemma);
        const QString transcription = detailed["pronunciation"]["transcription"].toString();
        // Exactly one pair of brackets is wanted: [stol] passes and [[stol]] does not. A Chinese
        // syllable count must not have leaked into the transcription either.
        EXPECT_TRUE(transcription.startsWith(u'[') && !transcription.contains("[[") && !transcription.contains("个音节"))
            << transcription.toStdString();
        EXPECT_EQ(detailed["grammar"]["part_of_speech"].toString(), e.text("partOfSpeech"));
        EXPECT_EQ(detailed["usage"]["examples"].toArray(), e.json.value("examples").toArray());
        const QJsonObject detail = e.json.value("detail").toObject();
        // toArray() turns an absent key into an empty array, so an entry without authored
        // expressions matches both a missing and an empty list.
        EXPECT_EQ(detailed["usage"]["expressions"].toArray(), detail.value("expressions").toArray());
        EXPECT_EQ(detailed["related_words"]["word_family"].toArray(), detail.value("word_family").toArray());
        // Here absence does matter: an undefined value does not equal null, so the reply has to
        // carry the key with an explicit null when nothing is authored. The same holds for
        // sentence_analysis.
        EXPECT_EQ(detailed["ai_explanation"], detail.contains("ai_explanation") ? detail["ai_explanation"] : QJsonValue(QJsonValue::Null));
        EXPECT_EQ(detailed["sentence_analysis"],
                  e.isSentence() ? e.json.value("sentenceAnalysis") : QJsonValue(QJsonValue::Null));
        detailSeen = detailSeen || !detail.isEmpty();
        sentenceSeen = sentenceSeen || e.isSentence();
    }
    // The sets must be equal, so the data needs at least one entry in each of the four modes, and
    // an entry with a fifth mode would fail as well.
    EXPECT_EQ(modesSeen, (QSet<QString>{"object", "text", "empty", "missing"}));
    EXPECT_TRUE(detailSeen);
    EXPECT_TRUE(sentenceSeen);
}

TEST_F(DictionaryStandInsTest, TheInflectionsOfAnEntryMixLabelledAndPlainForms)
{
    // A noun, a verb and an adjective, so that forms from both kinds of table take part.
    for (const char *lemma : {"книга", "читать", "новый"}) {
        const zt::LexiconEntry &e = entry(QString::fromUtf8(lemma));
        const QJsonArray hits = search(e.lemma);
        QJsonValue content = hits.first()[QStringLiteral("contentJson")];
        // The content may arrive as serialized text, depending on the entry's mode, and is parsed
        // first so the look-ups below work for either.
        if (content.isString())
            content = QJsonDocument::fromJson(content.toString().toUtf8()).object();
        const QJsonArray inflections = content["grammar"]["inflections"].toArray();
        ASSERT_EQ(inflections.size(), 3) << lemma;
        QStringList authored;
        // Both tables are read without asking for the part of speech; the one a word lacks adds
        // nothing.
        for (const QJsonArray &cells : {e.declension(), e.conjugation()})
            for (const QJsonValue &cell : cells)
                authored << cell["form"].toString();
        for (const QJsonValue &item : inflections) {
            const QString form = item.isObject() ? item["form"].toString() : item.toString();
            EXPECT_TRUE(authored.contains(form)) << lemma << ": " << form.toStdString();
        }
        // Of the three inflections the first must be an object with a label under "case" and the
        // last a bare string. The middle one may be either, as long as its form is an authored
        // one.
        EXPECT_TRUE(inflections[0].isObject() && !inflections[0]["case"].toString().isEmpty()) << lemma;
        EXPECT_TRUE(inflections[2].isString()) << lemma;
    }
}

// The relations as the client reads them, whichever of the accepted shapes carried them.
QJsonArray relationsRead(const QJsonValue &data)
{
    QJsonArray list = data.isArray() ? data.toArray() : QJsonArray();
    // Relations may be the data itself or sit under one of two keys. If both keys hold arrays,
    // "relations" wins because it is tried last. Null data gives an empty list.
    for (const char *key : {"caseRelations", "relations"})
        if (data.isObject() && data[QLatin1String(key)].isArray())
            list = data[QLatin1String(key)].toArray();
    QJsonArray read;
    for (const QJsonValue &value : list) {
        QJsonArray examples;
        for (const QJsonValue &example : value["examples"].toArray())
            examples.append(QJsonObject{
                {"russian", example["russian"].isString() ? example["russian"] : example["russianExample"]},
                {"chinese", example["chinese"].isString() ? example["chinese"] : example["chineseTranslation"]}});
        read.append(QJsonObject{{"caseDescription", value["caseDescription"]}, {"meaning", value["meaning"]}, {"examples", examples}});
    }
    return read;
}

TEST_F(DictionaryStandInsTest, CaseRelationsAreTheVerbsGovernmentAndNullForOtherWords)
{
    int verbs = 0;
    for (const zt::LexiconEntry &e : lexicon->entries()) {
        const bool governs = e.json.contains(QStringLiteral("caseRelations"));
        // книга is the one entry without relations that is asked about; other such entries are
        // skipped to save requests.
        if (!governs && e.lemma != QStringLiteral("книга"))
            continue;
        // The headword is sent with a space on both sides, so an answer also shows that the route
        // trims its input.
        const Answer answer = calls.post(backend.baseUrl(), QStringLiteral("/api/ai/case-relation"), {{"russianWord", u' ' + e.lemma + u' '}});
        EXPECT_EQ(answer.object()["code"].toInt(), 2000);
        if (!governs) {
            // True for an explicit null only. A reply that dropped "data" would be undefined and
            // fail.
            EXPECT_TRUE(answer.data().isNull()) << e.lemma.toStdString();
            continue;
        }
        ++verbs;
        // Rebuilt from the same three fields that relationsRead() keeps, so further authored
        // fields do not break the comparison.
        QJsonArray authored;
        for (const QJsonValue &relation : e.json.value("caseRelations").toArray())
            authored.append(QJsonObject{{"caseDescription", relation["caseDescription"]},
                                        {"meaning", relation["meaning"]},
                                        {"examples", relation["examples"]}});
        EXPECT_EQ(relationsRead(answer.data()), authored) << e.lemma.toStdString();
    }
    // Without this the test would pass on data that has no relations at all.
    EXPECT_GT(verbs, 0);
    const Answer empty = calls.post(backend.baseUrl(), QStringLiteral("/api/ai/case-relation"), {{"russianWord", " "}});
    EXPECT_FALSE(empty.object()["success"].toBool());
}

// Every headword of the dictionary is known to the language-analysis host (три, a numeral, as
// much as книга): its smart analysis names it among the normal forms, its combined look-up
// answers, and a word with a table gets it from the endpoint of its kind and from /api/analyze.
TEST_F(DictionaryStandInsTest, EveryHeadwordIsAnalysed)
{
    // Failures are gathered and reported in one message at the end, so a single run names each
    // headword that fails and the route it failed on.
    QStringList failures;
    const auto failed = [&](const zt::LexiconEntry &e, const char *what) { failures << e.lemma + u' ' + QLatin1String(what); };
    for (const zt::LexiconEntry &e : lexicon->entries()) {
        const Answer smart = morph(QStringLiteral("smart-analysis"), e.lemma);
        // The name occurs twice on purpose: the outer normal_forms is a section of the analysis,
        // the inner one the list inside it.
        const QJsonArray normalForms = smart.object()[QStringLiteral("analysis")][QStringLiteral("normal_forms")][QStringLiteral("normal_forms")].toArray();
        if (smart.status != 200 || !smart.object()[QStringLiteral("is_known")].toBool() || !normalForms.contains(e.lemma))
            failed(e, "smart-analysis");
        if (morph(QStringLiteral("comprehensive-changes"), e.lemma).status != 200)
            failed(e, "comprehensive-changes");
        if (e.isVerb() && morph(QStringLiteral("verb-conjugation"), e.lemma).status != 200)
            failed(e, "verb-conjugation");
        // Words without a declension, verbs among them when they have none, are done here; the
        // table routes below would have nothing to return for them.
        if (e.declension().isEmpty())
            continue;
        // Adjectives have a route of their own. For a noun such as книга the loop makes four
        // requests: smart analysis, combined look-up, declension and /api/analyze.
        const bool adjective = e.pos == QStringLiteral("ADJF");
        if (morph(adjective ? QStringLiteral("adjective-declension") : QStringLiteral("declension"), e.lemma).status != 200)
            failed(e, adjective ? "adjective-declension" : "declension");
        const Answer analysed = calls.post(analysis.baseUrl(), QStringLiteral("/api/analyze"), {{"word", e.lemma}});
        if (!analysed.object()[QStringLiteral("success")].toBool())
            failed(e, "analyze");
    }
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QStringLiteral(", ")).toStdString();
    // Guards against a shortened dictionary, with which the loop would pass too easily. With the
    // minimum of 1501 entries at least 3002 requests have been made by now.
    EXPECT_GT(lexicon->entries().size(), 1500u);
}

TEST_F(DictionaryStandInsTest, SmartAnalysisReadsAnyFormWithTheLemmasTablesAsAuthored)
{
    const Answer answer = morph(QStringLiteral("smart-analysis"), QStringLiteral("книги"));
    ASSERT_EQ(answer.status, 200);
    const QJsonObject reply = answer.object();
    EXPECT_TRUE(reply["is_known"].toBool());
    EXPECT_EQ(reply["primary_pos"].toString(), "NOUN");
    const QJsonObject analysis = reply["analysis"].toObject();
    const QJsonArray tags = analysis["pos_tagging"]["pos_tags"].toArray();
    // книги: genitive singular, nominative and accusative plural.
    QSet<QString> cases;
    for (const QJsonValue &tag : tags) {
        EXPECT_EQ(tag["pos"].toString(), "NOUN");
        EXPECT_EQ(tag["normal_form"].toString(), "книга");
        for (const QJsonValue &grammeme : tag["grammemes"].toArray())
            cases.insert(grammeme.toString());
    }
    EXPECT_EQ(tags.size(), 3);
    EXPECT_TRUE(cases.contains("gent") && cases.contains("nomn") && cases.contains("accs") && cases.contains("femn"));
    EXPECT_EQ(analysis["normal_forms"]["normal_forms"].toArray(), QJsonArray{"книга"});

    const zt::LexiconEntry &book = entry(QStringLiteral("книга"));
    QJsonArray forms;
    for (const QJsonValue &cell : book.declension())
        forms.append(cell["form"]);
    QJsonArray lexemeForms;
    for (const QJsonValue &form : analysis["stem_lexeme"]["lexemes"][0]["lexeme_forms"].toArray())
        lexemeForms.append(form["word"]);
    // The arrays must agree in order and length, so a form that fills two cells has to be listed
    // twice.
    EXPECT_EQ(lexemeForms, forms);
    EXPECT_EQ(analysis["comprehensive_changes"]["noun_declension"]["cells"].toArray(), book.declension());
    // The combined block carries only the tables the word has, so a noun's reply has no verb key.
    EXPECT_FALSE(analysis["comprehensive_changes"].toObject().contains("verb_conjugation"));
    EXPECT_TRUE(analysis["spell_check"]["suggestions"].toArray().isEmpty());

    const QJsonObject walked = morph(QStringLiteral("smart-analysis"), QStringLiteral("шёл")).object();
    EXPECT_EQ(walked["primary_pos"].toString(), "VERB");
    EXPECT_EQ(walked["analysis"]["comprehensive_changes"]["verb_conjugation"]["cells"].toArray(), entry("идти").conjugation());
    EXPECT_EQ(walked["analysis"]["comprehensive_changes"]["verb_conjugation"]["aspect"].toString(), "impf");

    // One wrong final letter, п for и. The word is unknown, yet the analysis still offers the
    // nearby form.
    const QJsonObject unknown = morph(QStringLiteral("smart-analysis"), QStringLiteral("книгп")).object();
    EXPECT_FALSE(unknown["is_known"].toBool());
    EXPECT_TRUE(unknown["analysis"]["spell_check"]["suggestions"].toArray().contains(QJsonValue("книги")));
}

// A comparative or superlative is read as a form of its adjective, tagged COMP or Supr, and the
// adjective's table leaves the degrees out (a superlative's nominative would replace the positive).
TEST_F(DictionaryStandInsTest, DegreesAreFormsOfTheAdjectiveButNotCellsOfItsTable)
{
    const QJsonObject better = morph(QStringLiteral("smart-analysis"), QStringLiteral("лучше")).object();
    ASSERT_TRUE(better["is_known"].toBool());
    const QJsonArray tags = better["analysis"]["pos_tagging"]["pos_tags"].toArray();
    // The reading is searched for instead of taken from the front, since лучше may also be read as
    // a form of another word.
    const auto reading = std::find_if(tags.begin(), tags.end(), [](const QJsonValue &t) { return t["normal_form"] == QStringLiteral("хороший"); });
    // Fatal, because the iterator is dereferenced next.
    ASSERT_NE(reading, tags.end());
    EXPECT_EQ(reading->toObject()["pos"].toString(), QStringLiteral("COMP"));

    const QJsonObject best = morph(QStringLiteral("smart-analysis"), QStringLiteral("лучший")).object();
    const QJsonArray bestTags = best["analysis"]["pos_tagging"]["pos_tags"].toArray();
    const bool superlative = std::any_of(bestTags.begin(), bestTags.end(), [](const QJsonValue &t) {
        return t["normal_form"] == QStringLiteral("хороший") && t["grammemes"].toArray().contains(QStringLiteral("Supr"));
    });
    EXPECT_TRUE(superlative);

    // Asking with the comparative has to lead to the table of хороший, whose cells are then all of
    // the positive degree.
    const QJsonArray cells = morph(QStringLiteral("adjective-declension"), QStringLiteral("лучше")).object()["cells"].toArray();
    ASSERT_FALSE(cells.isEmpty());
    for (const QJsonValue &cell : cells)
        EXPECT_FALSE(cell.toObject().contains(QStringLiteral("degree"))) << cell["form"].toString().toStdString();
    // Takes the first masculine nominative. If superlatives were among the cells, лучший could
    // stand here as well and displace хороший in a table with one place for each case.
    const auto nominative = std::find_if(cells.begin(), cells.end(), [](const QJsonValue &c) {
        return c["case"] == QStringLiteral("nomn") && c["gender"] == QStringLiteral("masc");
    });
    ASSERT_NE(nominative, cells.end());
    EXPECT_EQ(nominative->toObject()["form"].toString(), QStringLiteral("хороший"));
}

TEST_F(DictionaryStandInsTest, RootAndAspectNameTheAspectPartner)
{
    // One form from each side of the pair, so the partner link is followed in both directions.
    for (const char *form : {"читаю", "прочитал"}) {
        const QJsonObject reply = morph(QStringLiteral("root-aspect-analysis"), QString::fromUtf8(form)).object();
        ASSERT_TRUE(reply["is_known"].toBool()) << form;
        const QJsonObject reading = reply["root_analysis"][0].toObject();
        const zt::LexiconEntry &verb = entry(reading["normal_form"].toString());
        // The partner must be a headword of its own; entry() throws if the authored name leads
        // nowhere.
        const zt::LexiconEntry &partner = entry(verb.text("partner"));
        EXPECT_EQ(reading["root"].toString(), verb.text("root")) << form;
        EXPECT_EQ(reading["stem"].toString(), verb.text("stem")) << form;
        EXPECT_EQ(reading["aspect"].toString(), verb.text("aspect")) << form;
        EXPECT_EQ(reading["aspect_pair"]["word"].toString(), partner.lemma) << form;
        EXPECT_EQ(reading["aspect_pair"]["aspect"].toString(), partner.text("aspect")) << form;
        // Checks the data as much as the route: partners that shared an aspect would not be a
        // pair.
        EXPECT_NE(partner.text("aspect"), verb.text("aspect")) << form;
    }
    const QJsonObject noun = morph(QStringLiteral("root-aspect-analysis"), QStringLiteral("книгу")).object();
    // A noun may still be given a root, but the pair is left out instead of being sent empty.
    EXPECT_FALSE(noun["root_analysis"][0].toObject().contains("aspect_pair"));
}

// Each inflection route answers with the authored cells of the entry the form belongs to, or
// 404 when the word has no such table.
TEST_F(DictionaryStandInsTest, InflectionRoutesAnswerTheAuthoredCellsOrNotFound)
{
    // The declension route also serves adjectives when no pos is given, as новому shows. With a
    // pos it must hold to it: книгу asked for as ADJF is not found, although the same word without
    // a pos is.
    const struct
    {
        const char *route;
        const char *word;
        const char *pos; // "" : no pos in the query
        const char *lemma; // "" : not found
        const char *cells;
    } cases[] = {
        {"verb-conjugation", "прочитала", "", "прочитать", "conjugation"},
        {"verb-conjugation", "книгу", "", "", ""},
        {"adjective-declension", "новая", "", "новый", "declension"},
        {"adjective-declension", "книгу", "", "", ""},
        {"declension", "книгу", "", "книга", "declension"},
        {"declension", "книгу", "NOUN", "книга", "declension"},
        {"declension", "книгу", "ADJF", "", ""},
        {"declension", "новому", "", "новый", "declension"},
        {"comprehensive-changes", "друзьями", "", "друг", ""},
        {"comprehensive-changes", "щщщщ", "", "", ""},
    };
    for (const auto &c : cases) {
        QList<QPair<QString, QString>> more;
        // Sent only where the row names one, so the other rows test how the route chooses by
        // itself.
        if (*c.pos)
            more.append({QStringLiteral("pos"), QString::fromUtf8(c.pos)});
        const Answer answer = morph(QString::fromUtf8(c.route), QString::fromUtf8(c.word), more);
        const std::string label = std::string(c.route) + " " + c.word + " " + c.pos;
        if (!*c.lemma) {
            EXPECT_EQ(answer.status, 404) << label;
            continue;
        }
        ASSERT_EQ(answer.status, 200) << label;
        EXPECT_EQ(answer.object()["input"].toString(), QString::fromUtf8(c.word)) << label;
        EXPECT_EQ(answer.object()["normal_form"].toString(), QString::fromUtf8(c.lemma)) << label;
        // The combined look-up has no cells at the top level. Its noun table sits under
        // noun_declension and is compared after the loop.
        if (*c.cells) {
            // The table's cells as authored, less the adjective's comparative and superlatives.
            QJsonArray expected;
            for (const QJsonValue &cell : entry(QString::fromUtf8(c.lemma)).json.value(QLatin1String(c.cells)).toArray())
                if (!cell.toObject().contains(QStringLiteral("degree")))
                    expected.append(cell);
            EXPECT_EQ(answer.object()["cells"].toArray(), expected) << label;
        }
    }
    EXPECT_EQ(morph(QStringLiteral("comprehensive-changes"), QStringLiteral("друзьями")).object()["noun_declension"]["cells"].toArray(),
              entry("друг").declension());
    // Leaving out the language or the word is a bad request, 400, and must not be confused with
    // the 404 for a word without a table.
    EXPECT_EQ(calls.get(analysis.baseUrl(), QStringLiteral("/api/morph/declension"), {{"word", "книга"}}).status, 400);
    EXPECT_EQ(calls.get(analysis.baseUrl(), QStringLiteral("/api/morph/declension"), {{"language", "ru"}}).status, 400);
}

TEST_F(DictionaryStandInsTest, ATableShowsTheStandardFormWhereACellHasASecond)
{
    // A table keeps the last form it meets for a case and number.
    for (const char *word : {"учитель", "дверь"}) {
        QHash<QString, QString> shown;
        // insert() overwrites, so for each case and number the last cell in the reply remains, as
        // in the client's table. If a variant came after the standard form it would replace it,
        // and the comparison below would fail.
        for (const QJsonValue &cell : morph(QStringLiteral("declension"), QString::fromUtf8(word)).object()["cells"].toArray())
            shown.insert(cell["case"].toString() + u'/' + cell["number"].toString(), cell["form"].toString());
        for (const QJsonValue &cell : entry(QString::fromUtf8(word)).declension())
            if (!cell["variant"].toBool())
                EXPECT_EQ(shown.value(cell["case"].toString() + u'/' + cell["number"].toString()), cell["form"].toString()) << word;
    }
}

TEST_F(DictionaryStandInsTest, SpellCheckSuggestsKnownFormsNearTheWord)
{
    const QJsonObject known = morph(QStringLiteral("spell-check"), QStringLiteral("Книгу")).object();
    EXPECT_TRUE(known["is_known"].toBool());
    EXPECT_TRUE(known["suggestions"].toArray().isEmpty());

    // Each is one edit away from a real form: a replaced letter (книгп, друзъями) or a missing
    // last one (читаеш).
    for (const char *typo : {"книгп", "друзъями", "читаеш"}) {
        const QJsonObject reply = morph(QStringLiteral("spell-check"), QString::fromUtf8(typo)).object();
        EXPECT_FALSE(reply["is_known"].toBool()) << typo;
        const QJsonArray suggestions = reply["suggestions"].toArray();
        ASSERT_FALSE(suggestions.isEmpty()) << typo;
        EXPECT_LE(suggestions.size(), 5);
        // A suggestion has to be a form the lexicon can read, so a merely similar string is not
        // enough.
        for (const QJsonValue &suggestion : suggestions)
            EXPECT_FALSE(lexicon->readings(suggestion.toString()).isEmpty()) << typo << ": " << suggestion.toString().toStdString();
    }
    EXPECT_TRUE(morph(QStringLiteral("spell-check"), QStringLiteral("жжжжжжжж")).object()["suggestions"].toArray().isEmpty());
}

TEST_F(DictionaryStandInsTest, AnalyzeGivesTheSixCasesOfTheFormsNumberAndGender)
{
    const auto analyze = [&](const QString &word) {
        return calls.post(analysis.baseUrl(), QStringLiteral("/api/analyze"), {{"word", word}});
    };
    const Answer book = analyze(QStringLiteral("книгу"));
    ASSERT_EQ(book.status, 200);
    EXPECT_TRUE(book.object()["success"].toBool());
    EXPECT_EQ(book.data()["normal_form"].toString(), "книга");
    EXPECT_EQ(book.data()["number"].toString(), "sing");
    EXPECT_EQ(book.data()["gender"].toString(), "femn");
    // Compared as a whole object, so exactly these six cases must be present. They are the
    // singular ones because книгу is singular.
    EXPECT_EQ(book.data()["cases"].toObject(),
              (QJsonObject{{"nominative", "книга"}, {"genitive", "книги"}, {"dative", "книге"}, {"accusative", "книгу"},
                           {"instrumental", "книгой"}, {"prepositional", "книге"}}));
    // The number comes from the form that was asked about: друзьями is plural, so its nominative
    // is друзья and not друг.
    const Answer friends = analyze(QStringLiteral("друзьями"));
    EXPECT_EQ(friends.data()["number"].toString(), "plur");
    EXPECT_EQ(friends.data()["cases"]["nominative"].toString(), "друзья");
    const Answer adjective = analyze(QStringLiteral("новая"));
    EXPECT_EQ(adjective.data()["gender"].toString(), "femn");
    EXPECT_EQ(adjective.data()["cases"]["accusative"].toString(), "новую");

    // Words without a table here fail, so the client falls back on its own pronoun table.
    for (const char *word : {"читать", "щщщщ"}) {
        // The client needs more than the status here: the body must say success false and carry a
        // message.
        const Answer missing = analyze(QString::fromUtf8(word));
        EXPECT_EQ(missing.status, 404) << word;
        EXPECT_FALSE(missing.object()["success"].toBool()) << word;
        EXPECT_FALSE(missing.object()["error"]["message"].toString().isEmpty()) << word;
    }
    // A pronoun without a table of its own is not found, unless another word's table spells it
    // (всё, the neuter of весь).
    for (const zt::LexiconEntry &e : lexicon->entries()) {
        if (e.pos != QStringLiteral("NPRO"))
            continue;
        const Answer answer = analyze(e.lemma);
        // A pronoun with its own table must be answered; only those without one reach the checks
        // below.
        if (!e.declension().isEmpty()) {
            EXPECT_EQ(answer.status, 200) << e.lemma.toStdString();
            continue;
        }
        // The owner matters only when the answer is 200. It must then be a different headword that
        // does have a table, since the pronoun itself has none.
        const zt::LexiconEntry *owner = lexicon->byLemma(answer.data()["normal_form"].toString());
        if (answer.status == 200) {
            ASSERT_NE(owner, nullptr) << e.lemma.toStdString();
            EXPECT_NE(owner->lemma, e.lemma);
            EXPECT_FALSE(owner->declension().isEmpty()) << e.lemma.toStdString();
        } else {
            EXPECT_EQ(answer.status, 404) << e.lemma.toStdString();
        }
    }
    EXPECT_EQ(analyze(QStringLiteral("я")).status, 404) << "я has no table here";
}

TEST_F(DictionaryStandInsTest, EachHostAnswersOnlyItsOwnRoutes)
{
    const struct
    {
        bool toBackend;
        const char *method;
        const char *path;
    } wrong[] = {
        {true, "GET", "/api/morph/smart-analysis"},  {true, "GET", "/api/morph/spell-check"}, {true, "POST", "/api/analyze"},
        {false, "POST", "/api/dictionary/search"}, {false, "POST", "/api/ai/case-relation"},
    };
    for (const auto &c : wrong) {
        const QString base = c.toBackend ? backend.baseUrl() : analysis.baseUrl();
        // The bodies and queries carry the fields the routes ask for, so a 404 here means the
        // route is absent and not that a parameter was missing.
        const Answer answer = QByteArray(c.method) == "GET"
                                  ? calls.get(base, QString::fromUtf8(c.path), {{"word", "книга"}, {"language", "ru"}})
                                  : calls.post(base, QString::fromUtf8(c.path), {{"word", "книга"}, {"keyword", "книга"}, {"russianWord", "читать"}});
        EXPECT_EQ(answer.status, 404) << c.path;
        // The refusal is not JSON, unlike the 404 of a known route such as /api/analyze, which
        // carries an error object.
        EXPECT_TRUE(answer.body.isNull()) << c.path;
    }
}

// The loader over a folder of its own: what cannot be used is left out and reported.
TEST(DictionaryLexiconTest, MissingFilesAreAbsentAndBrokenEntriesAreLeftOut)
{
    QTemporaryDir folder;
    // The file is closed when the lambda returns, so its text is on disk before the loader reads
    // the folder.
    auto write = [&](const QString &name, const QByteArray &text) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    const QByteArray good = R"({"id": 10001, "lemma": "стол", "pos": "NOUN", "tags": ["inan", "masc"], "partOfSpeech": "名词",
        "translation": "桌子", "transcription": "[stol]", "examples": [],
        "declension": [{"case": "nomn", "number": "sing", "form": "стол"}, {"case": "gent", "number": "sing", "form": "стола"}]})";
    // Five elements, of which only the first can be used: then come an id given as a string, a
    // lemma that repeats стол apart from its capital, a declension cell without a form, and a bare
    // number.
    write(QStringLiteral("nouns-masculine.json"),
          "[" + good + R"(, {"id": "10002", "lemma": "дом"}, {"id": 10003, "lemma": "Стол", "pos": "NOUN", "tags": [],
              "partOfSpeech": "名词", "translation": "桌", "examples": []},
              {"id": 10004, "lemma": "кот", "pos": "NOUN", "tags": [], "partOfSpeech": "名词", "translation": "猫",
               "examples": [], "declension": [{"case": "nomn"}]}, 7])");
    // Not valid JSON, so the file as a whole yields one problem and no entries.
    write(QStringLiteral("adjectives.json"), "[{");
    const auto lexicon = zt::DictionaryLexicon::load(folder.path());
    ASSERT_EQ(lexicon->entries().size(), 1u);
    EXPECT_EQ(lexicon->entry(0).lemma, QStringLiteral("стол"));
    // стола comes from the genitive cell, which shows that forms are indexed along with the
    // headword.
    EXPECT_EQ(lexicon->readings(QStringLiteral("стола")).size(), 1);
    const QStringList problems = lexicon->problems();
    // Four rejected elements and one unreadable file make five. The other files absent from the
    // folder add nothing, so a missing file is not a problem in itself.
    ASSERT_EQ(problems.size(), 5) << problems.join(u'\n').toStdString();
    EXPECT_TRUE(problems[0].contains(QStringLiteral("id is not an integer")));
    EXPECT_TRUE(problems[1].contains(QStringLiteral("taken")));
    EXPECT_TRUE(problems[2].contains(QStringLiteral("declension cell 0 has no form")));
    // Problems come in the order of reading, the nouns file before the adjectives. Number 3, for
    // the bare 7, is left unchecked.
    EXPECT_TRUE(problems[4].startsWith(QStringLiteral("adjectives.json")));
}

// The program serves the language-analysis host on a port of its own.
TEST(DictionaryProgramTest, TheProgramServesBothHostsOnTheirOwnPorts)
{
    QTemporaryDir folder;
    // Declared after the folder and so destroyed before it: should an assertion end the test
    // early, QProcess kills the program before its database and port files are removed.
    QProcess program;
    program.setProgram(QString::fromUtf8(zorkamoBackendProgram()));
    program.setArguments({"--database", folder.filePath("backend.sqlite"), "--port-file", folder.filePath("port"),
                          "--analysis-port-file", folder.filePath("analysis-port")});
    program.start();
    // Reads a port file, giving an empty result while the program has not yet written it. That
    // lets the wait below poll it without treating a missing file as an error.
    const auto port = [&](const QString &name) {
        QFile file(folder.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
    };
    // Waits for both ports, because the two files need not appear together.
    ASSERT_TRUE(zt::runUntil([&] { return !port("port").isEmpty() && !port("analysis-port").isEmpty(); }));
    const QString backendUrl = QStringLiteral("http://127.0.0.1:") + QString::fromLatin1(port("port"));
    const QString analysisUrl = QStringLiteral("http://127.0.0.1:") + QString::fromLatin1(port("analysis-port"));
    ASSERT_NE(backendUrl, analysisUrl);

    Calls calls;
    // An inflected form finds its headword, so the program has really loaded the dictionary and
    // not just opened a port.
    EXPECT_EQ(calls.post(backendUrl, "/api/dictionary/search", {{"keyword", "шёл"}, {"chinese", false}}).data()[0]["queryWord"].toString(),
              "идти");
    EXPECT_TRUE(calls.get(analysisUrl, "/api/morph/spell-check", {{"word", "идти"}, {"language", "ru"}}).object()["is_known"].toBool());
    // The same request that succeeded on the analysis port is unknown on the backend's.
    EXPECT_EQ(calls.get(backendUrl, "/api/morph/spell-check", {{"word", "идти"}, {"language", "ru"}}).status, 404);
    program.terminate();
    // The program must end by itself within ten seconds of being asked to; otherwise the wait
    // returns false and the test fails.
    EXPECT_TRUE(program.waitForFinished(10000));
}

} // namespace
