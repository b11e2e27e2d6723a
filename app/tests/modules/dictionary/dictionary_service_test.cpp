// DictionaryService against canned search and case-relation replies: the list search and its hit
// cache, the choice of entry in a network look-up, the adaptation of hits and the case relations.
#include "dictionary_service_fixture.h"

#include "modules/dictionary/services/dictionary_service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A hit as the search reply writes it; `content` is the raw "contentJson" member (left out when
// empty).
std::string hit(const std::string &headword, const std::string &translation, const std::string &content = R"({"etymology": "e"})")
{
    std::string json = R"({"id": 1, "queryWord": ")" + headword + R"(", "translation": ")" + translation + R"(")";
    if (!content.empty())
        json += R"(, "contentJson": )" + content;
    return json + "}";
}

QByteArray listReply(const std::vector<std::string> &hits)
{
    std::string json = R"({"success": true, "code": 2000, "message": "ok", "data": [)";
    for (size_t i = 0; i < hits.size(); ++i)
        json += (i ? "," : "") + hits[i];
    return QByteArray::fromStdString(json + "]}");
}

class DictionaryServiceTest : public DictionaryClientsTest
{
protected:
    DictionaryService &service() { return DictionaryService::_instance(); }
    void replySearch(const QByteArray &body, int status = 200)
    {
        reply(QStringLiteral("POST"), DictionaryService::searchPath, body, status);
    }
    int searches() const { return backend.countFor(DictionaryService::searchPath); }
    QList<SearchResultItem> search(const QString &text) { return drive(service().searchDictionaryList(text)).value(); }
    std::optional<DictionaryData> lookUp(const QString &word) { return drive(service().queryDictionaryByWord(word)).value(); }
};

// The request carries the trimmed text and the Chinese test of the text as typed; the hits come
// back in reply order, each marked with that test.
TEST_F(DictionaryServiceTest, ListSearchSendsTrimmedKeywordAndKeepsReplyOrder)
{
    struct Case
    {
        QString text;
        QString keyword;
        bool chinese;
        std::vector<std::string> headwords;
    };
    const Case cases[] = {
        {QStringLiteral(" книга "), QStringLiteral("книга"), false, {"книга"}},
        {QStringLiteral("书 "), QStringLiteral("书"), true, {"书", "书本", "书店"}},
        {QStringLiteral("дом"), QStringLiteral("дом"), false, {"дом", "домик", "домой", "дома", "домашний", "домовой"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        std::vector<std::string> hits;
        for (const std::string &headword : c.headwords)
            hits.push_back(hit(headword, "t-" + headword));
        replySearch(listReply(hits));

        const QList<SearchResultItem> items = search(c.text);
        EXPECT_EQ(lastBody(DictionaryService::searchPath),
                  QJsonObject({{"keyword", c.keyword}, {"chinese", c.chinese}}));
        ASSERT_EQ(items.size(), qsizetype(c.headwords.size()));
        for (qsizetype i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].queryWord.toStdString(), c.headwords[size_t(i)]);
            EXPECT_EQ(items[i].isChinese, c.chinese);
        }
        // Every hit of the last search opens without a request.
        const int before = searches();
        EXPECT_EQ(lookUp(QString::fromStdString(c.headwords.back()))->translation.toStdString(),
                  "t-" + c.headwords.back());
        EXPECT_EQ(searches(), before);
    }
}

// A failed search looks like one without hits and leaves the cache alone; a reply with a "data"
// list, even an empty one, replaces it. Unusable elements are left out.
TEST_F(DictionaryServiceTest, ListSearchFailuresAndTheCache)
{
    struct Case
    {
        const char *name;
        QByteArray body;
        int status;
        std::vector<std::string> items;
        bool cacheKept;
    };
    const Case cases[] = {
        {"server error", R"({"success": false})", 500, {}, true},
        {"success false", R"({"success": false, "message": "服务繁忙", "data": []})", 200, {}, true},
        {"data null", R"({"success": true, "data": null})", 200, {}, true},
        {"data not a list", R"({"success": true, "data": {"results": []}})", 200, {}, true},
        {"body not an object", R"([1, 2])", 200, {}, true},
        {"empty data list", R"({"success": true, "data": []})", 200, {}, false},
        {"unusable elements", R"({"data": ["x", {"queryWord": 5}, {"queryWord": "кот", "translation": "猫"}, {"queryWord": "пёс", "id": "7"}]})",
         200, {"кот"}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        replySearch(listReply({hit("дом", "房子")}));
        search(QStringLiteral("дом"));
        ASSERT_TRUE(service()._searchCache.contains("дом"));

        replySearch(c.body, c.status);
        const QList<SearchResultItem> items = search(QStringLiteral("дом"));
        std::vector<std::string> headwords;
        for (const SearchResultItem &item : items)
            headwords.push_back(item.queryWord.toStdString());
        EXPECT_EQ(headwords, c.items);
        EXPECT_EQ(service()._searchCache.contains("дом"), c.cacheKept);
    }
}

// Two hits with one headword both show, but the cache keeps the later one.
TEST_F(DictionaryServiceTest, LaterHitWithSameHeadwordWinsTheCache)
{
    replySearch(listReply({hit("ключ", "钥匙"), hit("ключ", "泉")}));
    EXPECT_EQ(search(QStringLiteral("ключ")).size(), 2);
    EXPECT_EQ(lookUp(QStringLiteral("ключ"))->translation, QStringLiteral("泉"));
    EXPECT_EQ(searches(), 1);
}

// Whether a cached hit serves the look-up depends on its detailed content.
TEST_F(DictionaryServiceTest, CachedHitNeedsDetailedContent)
{
    struct Case
    {
        const char *name;
        std::string hit;
        bool fromCache;
    };
    const Case cases[] = {
        {"content missing", hit("слово", "词", ""), false},
        {"content null", hit("слово", "词", "null"), false},
        {"content empty text", hit("слово", "词", R"("")"), false},
        {"content empty object", hit("слово", "词", "{}"), false},
        {"content object", hit("слово", "词", R"({"translation": "单词"})"), true},
        {"content as JSON text", hit("слово", "词", R"("{\"translation\": \"单词\"}")"), true},
        {"content text that is no JSON", hit("слово", "词", R"("not json")"), true},
        {"no translation", R"({"queryWord": "слово", "contentJson": {"translation": "单词"}})", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        replySearch(listReply({c.hit}));
        search(QStringLiteral("слово"));
        const int before = searches();
        const std::optional<DictionaryData> entry = lookUp(QStringLiteral("слово"));
        EXPECT_EQ(searches() == before, c.fromCache);
        if (c.fromCache) {
            ASSERT_TRUE(entry.has_value());
        }
    }

    // Content that is no JSON gives an entry of the flat keys alone.
    replySearch(listReply({hit("слово", "词", R"("not json")")}));
    search(QStringLiteral("слово"));
    const DictionaryData entry = lookUp(QStringLiteral("слово")).value();
    EXPECT_EQ(entry.type, QStringLiteral("word"));
    EXPECT_EQ(entry.translation, QStringLiteral("词"));
    EXPECT_FALSE(entry.aiExplanation || entry.sentenceAnalysis);
    EXPECT_EQ(entry.usage, Usage{});
    EXPECT_EQ(entry.relatedWords, RelatedWords{});
}

// The network look-up takes the exact match, else the last partial match, else the first other
// hit; the exact test uses the word as passed, the request the trimmed word.
TEST_F(DictionaryServiceTest, NetworkLookUpChoosesTheMatch)
{
    struct Case
    {
        const char *name;
        QString word;
        QByteArray reply;
        std::optional<QString> translation;
        int status = 200;
    };
    const Case cases[] = {
        {"exact match stops the scan", QStringLiteral("дом"),
         listReply({hit("домик", "p1"), hit("дом", "exact"), hit("домой", "p2")}), QStringLiteral("exact")},
        {"last partial match", QStringLiteral("дом"),
         listReply({hit("домик", "p1"), hit("лес", "o1"), hit("домой", "p2")}), QStringLiteral("p2")},
        {"first other hit", QStringLiteral("дом"), listReply({hit("лес", "o1"), hit("кот", "o2")}), QStringLiteral("o1")},
        {"blanks defeat the exact test", QStringLiteral(" дом"),
         listReply({hit("кот", "o1"), hit("дом", "exact")}), QStringLiteral("o1")},
        {"unadaptable hits are skipped", QStringLiteral("дом"),
         listReply({R"({"queryWord": "дом"})", R"({"queryWord": "дом", "translation": 3})", hit("кот", "o1")}),
         QStringLiteral("o1")},
        {"nothing adapts", QStringLiteral("дом"), listReply({R"({"queryWord": "дом"})"}), std::nullopt},
        {"no hits", QStringLiteral("дом"), listReply({}), std::nullopt},
        {"server error", QStringLiteral("дом"), R"({"success": false})", std::nullopt, 500},
        {"results object in the envelope", QStringLiteral("дом"),
         R"({"success": true, "code": 2000, "data": {"results": [{"query": "дом", "translation": "fallback"}], "total_count": 1}})",
         QStringLiteral("fallback")},
        {"results object with another code", QStringLiteral("дом"),
         R"({"success": true, "code": 200, "data": {"results": [{"query": "дом", "translation": "fallback"}]}})", std::nullopt},
        {"results object without results", QStringLiteral("дом"),
         R"({"success": true, "code": 2000, "data": {"results": []}})", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        replySearch(c.reply, c.status);
        const std::optional<DictionaryData> entry = lookUp(c.word);
        EXPECT_EQ(entry ? std::optional(entry->translation) : std::nullopt, c.translation);
        EXPECT_EQ(lastBody(DictionaryService::searchPath).value("keyword").toString(), QStringLiteral("дом"));
    }
}

TEST_F(DictionaryServiceTest, AdaptationPrefersDetailedContentOverFlatKeys)
{
    const Json detailed = Json::parse(R"json({
        "id": 9, "queryWord": "книги", "translation": "书(复)", "partOfSpeech": "n", "originalForm": "книга",
        "pronunciation": "[[ˈknʲiɡʲɪ]]", "russian": "книги",
        "contentJson": {
            "type": "word", "original_form": "книга", "translation": "书",
            "pronunciation": {"transcription": "[ˈknʲiɡə]"},
            "grammar": {"gender": "femn", "inflections": ["книги", {"case": "gent", "form": "книги"},
                                                         {"form": "книгу"}, {"case": "", "form": "книгой"}, 5, null, ""]},
            "usage": {"examples": [{"russian": "Где книга?", "chinese": "书在哪？"}, "stray"], "contexts": "none"},
            "related_words": {"synonyms": ["том"]},
            "ai_explanation": {"detailed_meaning": "meaning"},
            "sentence_analysis": {"structure": "s"}
        }})json");
    const DictionaryData entry = DictionaryService::_adaptApiDataToModel(detailed).value();
    EXPECT_EQ(entry.id, 9);
    EXPECT_EQ(entry.query, QStringLiteral("книги"));
    EXPECT_EQ(entry.originalForm, QStringLiteral("книга"));
    EXPECT_EQ(entry.translation, QStringLiteral("书"));
    EXPECT_EQ(entry.russian, QStringLiteral("книги"));
    EXPECT_EQ(entry.pronunciation.transcription, QStringLiteral("[ˈknʲiɡə]"));
    EXPECT_EQ(entry.grammar.partOfSpeech, QStringLiteral("n"));
    EXPECT_EQ(entry.grammar.gender, QStringLiteral("femn"));
    EXPECT_EQ(entry.grammar.inflections, QStringList({"книги", "gent：книги", "книгу", "книгой", "5"}));
    EXPECT_EQ(entry.usage->examples, QList<Example>({{"Где книга?", "书在哪？"}, {}}));
    EXPECT_TRUE(entry.usage->contexts.isEmpty());
    EXPECT_EQ(entry.relatedWords->synonyms, QStringList({"том"}));
    EXPECT_TRUE(entry.relatedWords->antonyms.isEmpty());
    EXPECT_EQ(entry.aiExplanation->detailedMeaning, QStringLiteral("meaning"));
    EXPECT_EQ(entry.sentenceAnalysis->structure, QStringLiteral("s"));
    EXPECT_FALSE(entry.tables);

    // Flat keys alone: the dictionary form falls back to the headword, the type to "word".
    const DictionaryData flat =
        DictionaryService::_adaptApiDataToModel(Json::parse(R"({"queryWord": "да", "translation": "是"})")).value();
    EXPECT_EQ(flat.type, QStringLiteral("word"));
    EXPECT_EQ(flat.originalForm, QStringLiteral("да"));
    EXPECT_FALSE(flat.russian || flat.grammar.partOfSpeech || flat.aiExplanation || flat.sentenceAnalysis);

    // A nested part or a flat key of another type fails the whole hit.
    for (const char *bad : {R"({"queryWord": "да", "translation": "是", "contentJson": {"grammar": "x"}})",
                            R"({"queryWord": "да", "translation": "是", "contentJson": {"etymology": 1}})",
                            R"({"queryWord": "да", "translation": "是", "id": 1.5})", R"("да")"})
        EXPECT_FALSE(DictionaryService::_adaptApiDataToModel(Json::parse(bad))) << bad;
    // A content text that decodes to no object only loses the detail.
    const auto listContent = DictionaryService::_adaptApiDataToModel(
        Json::parse(R"({"queryWord": "да", "translation": "是", "contentJson": "[1]"})"));
    ASSERT_TRUE(listContent);
    EXPECT_FALSE(listContent->aiExplanation);
}

TEST_F(DictionaryServiceTest, FlatTranscriptionIsCleanedUp)
{
    const std::pair<const char *, const char *> cases[] = {
        {"[[ˈdom]]", "[ˈdom]"},
        {"[[prʲɪˈvʲet]] 第2个音节", "[prʲɪˈvʲet]"},
        {"第12个音节 [mʲɪr]", "[mʲɪr]"},
        {"[a] 第个音节", "[a] 第个音节"},
        {"", ""},
    };
    for (const auto &[sent, shown] : cases) {
        Json hitJson = Json::parse(R"({"queryWord": "x", "translation": "y"})");
        hitJson["pronunciation"] = sent;
        EXPECT_EQ(DictionaryService::_adaptApiDataToModel(hitJson)->pronunciation.transcription, QString::fromUtf8(shown))
            << sent;
    }
}

// A failure of any kind, also one that is no std::exception, ends as no hits, no entry and no
// relations; nothing reaches the caller.
TEST_F(DictionaryServiceTest, AnyFailureGivesNoResult)
{
    replySearch(listReply({hit("дом", "房子", "")}));
    search(QStringLiteral("дом"));
    failRequestsWithANonStandardError();
    QString error;
    const auto items = drive(service().searchDictionaryList(QStringLiteral("кот")), &error);
    ASSERT_TRUE(items) << error.toStdString();
    EXPECT_TRUE(items->isEmpty());
    // The cached hit has no detailed content, so the look-up goes to the network and fails there.
    const auto entry = drive(service().queryDictionaryByWord(QStringLiteral("дом")), &error);
    ASSERT_TRUE(entry) << error.toStdString();
    EXPECT_FALSE(*entry);
    const auto relations = drive(service().queryCaseRelation(QStringLiteral("смотреть")), &error);
    ASSERT_TRUE(relations) << error.toStdString();
    EXPECT_FALSE(*relations);
}

TEST_F(DictionaryServiceTest, CaseRelationEnvelopes)
{
    struct Case
    {
        const char *name;
        QByteArray body;
        int status;
        std::optional<int> relations; // none: no result
    };
    const Case cases[] = {
        {"relations", R"({"success": true, "code": 2000, "data": {"caseRelations": [{"caseDescription": "+ 四格", "meaning": "看"}]}})", 200, 1},
        {"bare list", R"({"success": true, "code": 2000, "data": [{"meaning": "a"}, {"meaning": "b"}]})", 200, 2},
        {"no data: no verb", R"({"success": true, "code": 2000, "data": null})", 200, 0},
        {"other code", R"({"success": true, "code": 200, "data": []})", 200, std::nullopt},
        {"success false", R"({"success": false, "code": 2000, "data": []})", 200, std::nullopt},
        {"success missing", R"({"code": 2000, "data": []})", 200, std::nullopt},
        {"data that does not decode", R"({"success": true, "code": 2000, "data": {"relations": "x"}})", 200, std::nullopt},
        {"code as text", R"({"success": true, "code": "2000", "data": []})", 200, std::nullopt},
        {"server error", R"({"success": true, "code": 2000, "data": []})", 500, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        reply(QStringLiteral("POST"), DictionaryService::caseRelationPath, c.body, c.status);
        const std::optional<CaseRelationResult> result =
            drive(DictionaryService::_instance().queryCaseRelation(QStringLiteral(" смотреть "))).value();
        EXPECT_EQ(result ? std::optional<int>(int(result->caseRelations.size())) : std::nullopt, c.relations);
        EXPECT_EQ(lastBody(DictionaryService::caseRelationPath), QJsonObject({{"russianWord", "смотреть"}}));
    }

    backend.clearRequests();
    EXPECT_FALSE(drive(DictionaryService::_instance().queryCaseRelation(QStringLiteral("  "))).value());
    EXPECT_EQ(backend.countFor(DictionaryService::caseRelationPath), 0);
}

// Content nested 300,000 deep, as a text inside the hit or inline in the reply, is read within the
// client's nesting bound: the text gives an entry of the flat keys alone, the inline form a reply
// that is no JSON, so nothing at all. Neither ends the program.
TEST_F(DictionaryServiceTest, DeeplyNestedContentFailsWithoutACrash)
{
    const std::string deep = std::string(300000, '[') + std::string(300000, ']');
    replySearch(listReply({hit("слово", "词", '"' + deep + '"')}));
    ASSERT_EQ(search(QStringLiteral("слово")).size(), 1);
    const int before = searches();
    const std::optional<DictionaryData> cached = lookUp(QStringLiteral("слово"));
    ASSERT_TRUE(cached);
    EXPECT_EQ(searches(), before) << "taken from the cache";
    // Through the network look-up as well.
    service()._searchCache = Json::object();
    const std::optional<DictionaryData> fetched = lookUp(QStringLiteral("слово"));
    ASSERT_TRUE(fetched);
    EXPECT_EQ(searches(), before + 1);
    for (const DictionaryData &entry : {*cached, *fetched}) {
        EXPECT_EQ(entry.type, QStringLiteral("word"));
        EXPECT_EQ(entry.translation, QStringLiteral("词"));
        EXPECT_EQ(entry.usage, Usage{});
        EXPECT_FALSE(entry.etymology);
    }

    replySearch(listReply({hit("слово", "词", deep)}));
    EXPECT_TRUE(search(QStringLiteral("слово")).isEmpty());
    service()._searchCache = Json::object();
    EXPECT_FALSE(lookUp(QStringLiteral("слово")));
}

} // namespace
