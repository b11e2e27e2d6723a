// MorphologyService against canned replies of the language-analysis host: where each call goes,
// which reply shapes decode, the smart analysis's toasts and pronoun enrichment, and the noun
// declension's fallback to the pronoun table.
#include "dictionary_service_fixture.h"

#include "modules/dictionary/data/pronoun_declension_data.h"
#include "modules/dictionary/services/morphology_service.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Each test puts a canned reply under a path, calls the service, and checks the decoded result,
// the toasts and, in some tests, the query the backend recorded. The reply has to be in place
// before the call, because a call sends its request as it is driven. The helpers below fix the
// language to "ru" and unwrap the outer layer of drive's result.
class MorphologyServiceTest : public DictionaryClientsTest
{
protected:
    // Defaults to a successful JSON reply, so a test names only what departs from that. A later
    // call for the same path sets the reply for the next round, which the table loops below rely
    // on.
    void replyGet(const QString &path, const QByteArray &body, int status = 200,
                  const QByteArray &contentType = "application/json")
    {
        reply(QStringLiteral("GET"), path, body, status, contentType);
    }
    // There are two layers of optional here. The outer one comes from drive and is empty if the
    // task gave no value, in which case value() throws and the test fails. The inner one is the
    // service's own answer and is handed back for the test to judge.
    std::optional<SmartAnalysisResult> smart(const QString &word)
    {
        return drive(service.smartAnalysis(word, QStringLiteral("ru"))).value();
    }
    // Leaving out pos is a case of its own, not the same as an empty string: the request then
    // carries no pos item at all, as the fallback test checks.
    std::optional<DeclensionResult> declension(const QString &word, std::optional<QString> pos = std::nullopt)
    {
        return drive(service.declension(word, QStringLiteral("ru"), pos)).value();
    }

    // As a member of the derived class it is constructed after the fixture base and destroyed
    // before it, so the base's parts exist for its whole life.
    MorphologyService service;
};

// Every operation asks the language-analysis host with the word as given; a reply object decodes
// (also when it came as plain text), anything else gives none.
TEST_F(MorphologyServiceTest, OperationsAndReplyShapes)
{
    // The operations return different result types, so each row reduces its call to a bool and one
    // loop can run them all.
    struct Operation
    {
        const char *name;
        QString path;
        std::function<bool()> call; // answers whether a result came
    };
    // The leading space is part of the test: the query must carry it, so trimming the word before
    // sending would fail the comparison below.
    const QString word = QStringLiteral(" делать");
    // The language is "uk" and not the "ru" used elsewhere, so a request that ignored the argument
    // would be noticed. The lambdas hold word by reference and are run only inside this test.
    const Operation operations[] = {
        {"root aspect", MorphologyService::rootAspectAnalysisPath,
         [this, &word] { return drive(service.rootAspectAnalysis(word, QStringLiteral("uk")))->has_value(); }},
        {"conjugation", MorphologyService::verbConjugationPath,
         [this, &word] { return drive(service.verbConjugation(word, QStringLiteral("uk")))->has_value(); }},
        {"adjective", MorphologyService::adjectiveDeclensionPath,
         [this, &word] { return drive(service.adjectiveDeclension(word, QStringLiteral("uk")))->has_value(); }},
        {"spell check", MorphologyService::spellCheckPath,
         [this, &word] { return drive(service.spellCheck(word, QStringLiteral("uk")))->has_value(); }},
        {"comprehensive", MorphologyService::comprehensiveChangesPath,
         [this, &word] { return drive(service.comprehensiveChanges(word))->has_value(); }},
    };
    // One canned reply, with result saying whether an operation should get a value out of it.
    struct Shape
    {
        const char *name;
        QByteArray body;
        int status;
        QByteArray contentType;
        bool result;
    };
    // The server error row has the same body as the first row, which decodes, so the status alone
    // makes it fail. The wrong type row is a proper JSON object whose field values have unexpected
    // types, which must give none and not a half-filled result.
    const Shape shapes[] = {
        {"object", R"({"input": "делать"})", 200, "application/json", true},
        {"object as plain text", R"({"input": "делать"})", 200, "text/plain", true},
        {"list", R"([{"input": "делать"}])", 200, "application/json", false},
        {"empty body", "", 200, "application/json", false},
        {"text that is no JSON", "<html>oops</html>", 200, "text/html", false},
        {"wrong type", R"({"input": 5, "is_known": "yes"})", 200, "application/json", false},
        {"server error", R"({"input": "делать"})", 500, "application/json", false},
    };
    // Runs every operation against every shape, 5 x 7 = 35 rounds. The trace names both, since a
    // failed expectation alone would not tell which pair it was.
    for (const Operation &operation : operations) {
        for (const Shape &shape : shapes) {
            SCOPED_TRACE(std::string(operation.name) + " / " + shape.name);
            replyGet(operation.path, shape.body, shape.status, shape.contentType);
            EXPECT_EQ(operation.call(), shape.result);
            // The request is checked for failing shapes too, as what is sent does not depend on
            // what comes back. The assertion guards the dereferences after it.
            const auto request = backend.lastFor(operation.path);
            ASSERT_TRUE(request);
            // FullyDecoded turns the percent escapes back into the space and the Cyrillic letters,
            // so the value can be compared with the original word.
            EXPECT_EQ(request->query.queryItemValue(QStringLiteral("word"), QUrl::FullyDecoded), word);
            // comprehensiveChanges takes no language argument, and its request is expected to say
            // "ru" by itself.
            const bool comprehensive = operation.path == MorphologyService::comprehensiveChangesPath;
            EXPECT_EQ(request->query.queryItemValue(QStringLiteral("language")),
                      comprehensive ? QStringLiteral("ru") : QStringLiteral("uk"));
        }
    }
    // Checked once after all rounds: these operations fail silently, unlike the smart analysis.
    EXPECT_TRUE(toastMessages().isEmpty());
}

TEST_F(MorphologyServiceTest, SpellCheckReadsKnownFlagAndSuggestions)
{
    struct Case
    {
        QByteArray body;
        bool isKnown;
        QStringList suggestions;
    };
    // In the second row the list mixes forms: the plain "кот", the object with "word" and the one
    // with "suggestion" are read in order, while the number 3 and the object with neither key are
    // dropped, leaving three. In the third row suggestions is a string and not a list, which gives
    // an empty list but still a result.
    const Case cases[] = {
        {R"({"input": "кот", "is_known": true, "suggestions": []})", true, {}},
        {R"({"input": "кит", "is_known": false, "suggestions": ["кот", {"word": "код"}, {"suggestion": "кит"}, 3, {"x": 1}]})",
         false, {"кот", "код", "кит"}},
        {R"({"is_known": false, "suggestions": "кот"})", false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        replyGet(MorphologyService::spellCheckPath, c.body);
        const SpellCheckResult result = drive(service.spellCheck(QStringLiteral("кит"), QStringLiteral("ru")))->value();
        EXPECT_EQ(result.isKnown, c.isKnown);
        EXPECT_EQ(result.suggestions, c.suggestions);
    }
}

// A smart analysis the host cannot answer gives none with a toast; one that does not decode
// gives the connection toast.
TEST_F(MorphologyServiceTest, SmartAnalysisFailuresShowToasts)
{
    // A reply and the one toast it must lead to.
    struct Case
    {
        const char *name;
        QByteArray body;
        int status;
        QString toast;
    };
    // The first three rows yield no object to decode and share one toast. The last is an object,
    // but its confidence is text where a number belongs, so it fails later, in decoding, and shows
    // the other toast.
    const Case cases[] = {
        {"server error", R"({"error": "x"})", 500, MorphologyService::unavailableToast},
        {"empty body", "", 200, MorphologyService::unavailableToast},
        {"list body", "[]", 200, MorphologyService::unavailableToast},
        {"wrong type", R"({"confidence": "high"})", 200, MorphologyService::connectionToast},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The check below compares the whole list of toasts, so one left over from the round
        // before would fail it.
        clearToasts();
        replyGet(MorphologyService::smartAnalysisPath, c.body, c.status);
        EXPECT_FALSE(smart(QStringLiteral("кот")));
        EXPECT_EQ(toastMessages(), QStringList{c.toast});
    }

    // A host that is not there fails like any failed request.
    clearToasts();
    // Kept at the end of the test, since requests made after this go to the closed port and no
    // longer reach the canned replies.
    Api::settings().languageAnalysisBaseUrl = zt::StandInBackend::closedPortUrl();
    EXPECT_FALSE(smart(QStringLiteral("кот")));
    EXPECT_EQ(toastMessages(), QStringList{MorphologyService::unavailableToast});
}

// A pronoun without a noun declension takes the pronoun table's one; everything else stays.
TEST_F(MorphologyServiceTest, PronounAnalysisIsCompletedFromTheTable)
{
    // The reply has comprehensive_changes but no noun_declension in it, which is the gap the
    // service fills.
    const QByteArray pronoun = R"({"input": "меня", "primary_pos": "NPRO", "confidence": 0.9, "is_known": true,
        "analysis": {"normal_forms": {"normal_forms": ["я"]}, "comprehensive_changes": {"pos": "NPRO"}}})";
    replyGet(MorphologyService::smartAnalysisPath, pronoun);
    // Decoded straight from the same bytes without the service, so it shows the result before any
    // enrichment.
    const SmartAnalysisResult plain = SmartAnalysisResult::fromJson(Json::parse(pronoun.toStdString()));

    // The capital letter and the trailing space must not stop the lookup of "меня". The word asked
    // for decides, not the reply's input: the later call with "некто" gets this same reply, with
    // "меня" as its input, and stays unchanged.
    const SmartAnalysisResult enriched = smart(QStringLiteral("Меня ")).value();
    EXPECT_EQ(enriched.analysis.comprehensiveChanges.nounDeclension, PronounDeclensionData::getDeclension(QStringLiteral("меня")));
    // Clearing the one added field in a copy and comparing the whole value shows that no other
    // field was altered.
    SmartAnalysisResult rest = enriched;
    rest.analysis.comprehensiveChanges.nounDeclension.reset();
    EXPECT_EQ(rest, plain);

    // Not in the table: unchanged.
    EXPECT_EQ(smart(QStringLiteral("некто")), plain);

    struct Case
    {
        const char *name;
        QByteArray body;
    };
    // Both rows ask for "меня", which the table has, so only the reply can hold the enrichment
    // back. In the first the part of speech is not NPRO. In the second a declension is present,
    // and it is kept even though its list of cells is empty.
    const Case unchanged[] = {
        {"a noun", R"({"primary_pos": "NOUN", "analysis": {}})"},
        {"a declension of its own",
         R"({"primary_pos": "NPRO", "analysis": {"comprehensive_changes": {"noun_declension": {"input": "меня", "cells": []}}}})"},
    };
    for (const Case &c : unchanged) {
        SCOPED_TRACE(c.name);
        replyGet(MorphologyService::smartAnalysisPath, c.body);
        EXPECT_EQ(smart(QStringLiteral("меня")), SmartAnalysisResult::fromJson(Json::parse(c.body.toStdString())));
    }
}

// The noun declension falls back to the pronoun table when the host cannot answer and the part of
// speech allows a pronoun.
TEST_F(MorphologyServiceTest, DeclensionFallsBackToThePronounTable)
{
    // An empty pos means the argument is not given, and an empty normalForm means no declension is
    // expected.
    struct Case
    {
        const char *name;
        QString word;
        std::optional<QString> pos;
        QByteArray body;
        int status;
        std::optional<QString> normalForm;
    };
    // "тебя" comes back as "ты" only from the table, as none of its replies contains that form.
    // The table is open to an absent pos and to NPRO; with NOUN the same word and the same error
    // give none. "стол" with no pos may be looked up but is not a pronoun, so it gives none as
    // well.
    const Case cases[] = {
        {"server answers", QStringLiteral("стол"), QStringLiteral("NOUN"), R"({"normal_form": "стол", "cells": [{"form": "стола"}]})", 200, QStringLiteral("стол")},
        {"error, no pos", QStringLiteral("тебя"), std::nullopt, "{}", 500, QStringLiteral("ты")},
        {"empty body, NPRO", QStringLiteral("тебя"), QStringLiteral("NPRO"), "", 200, QStringLiteral("ты")},
        {"list body", QStringLiteral("тебя"), std::nullopt, "[]", 200, QStringLiteral("ты")},
        {"undecodable body", QStringLiteral("тебя"), std::nullopt, R"({"cells": "x"})", 200, QStringLiteral("ты")},
        {"error, other pos", QStringLiteral("тебя"), QStringLiteral("NOUN"), "{}", 500, std::nullopt},
        {"error, not a pronoun", QStringLiteral("стол"), std::nullopt, "{}", 500, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        replyGet(MorphologyService::declensionPath, c.body, c.status);
        const std::optional<DeclensionResult> result = declension(c.word, c.pos);
        // Maps a missing result to a missing normal form, so one comparison covers both outcomes.
        EXPECT_EQ(result ? std::optional(result->normalForm) : std::nullopt, c.normalForm);
        const auto request = backend.lastFor(MorphologyService::declensionPath);
        // Without a pos the item must be absent from the query, not sent empty.
        EXPECT_EQ(request->query.hasQueryItem(QStringLiteral("pos")), c.pos.has_value());
        if (c.pos) {
            EXPECT_EQ(request->query.queryItemValue(QStringLiteral("pos")), *c.pos);
        }
    }

    // The fallback must also work when no host answers at all. This stays last because the canned
    // replies are out of reach afterwards.
    Api::settings().languageAnalysisBaseUrl = zt::StandInBackend::closedPortUrl();
    EXPECT_EQ(declension(QStringLiteral("тебя"))->normalForm, QStringLiteral("ты"));
}

// A failure of any kind, also one that is no std::exception, gives none (the smart analysis with
// its connection toast) and the declension the pronoun table's answer; nothing reaches the caller.
TEST_F(MorphologyServiceTest, AnyFailureGivesNone)
{
    // Set before any call, so that the requests of all the operations below fail this way.
    failRequestsWithANonStandardError();
    const QString word = QStringLiteral("тебя");
    const QString ru = QStringLiteral("ru");
    // Each wrapper is a coroutine that turns its result into a bool, giving all rows one type. The
    // captures live in the lambda object and not in the coroutine's frame, so the lambdas must
    // outlive their tasks; the array keeps them until the test ends.
    const std::pair<const char *, std::function<QCoro::Task<bool>()>> operations[] = {
        {"smart analysis", [&]() -> QCoro::Task<bool> { co_return (co_await service.smartAnalysis(word, ru)).has_value(); }},
        {"root and aspect", [&]() -> QCoro::Task<bool> { co_return (co_await service.rootAspectAnalysis(word, ru)).has_value(); }},
        {"conjugation", [&]() -> QCoro::Task<bool> { co_return (co_await service.verbConjugation(word, ru)).has_value(); }},
        {"adjective", [&]() -> QCoro::Task<bool> { co_return (co_await service.adjectiveDeclension(word, ru)).has_value(); }},
        {"spell check", [&]() -> QCoro::Task<bool> { co_return (co_await service.spellCheck(word, ru)).has_value(); }},
        {"combined", [&]() -> QCoro::Task<bool> { co_return (co_await service.comprehensiveChanges(word)).has_value(); }},
    };
    for (const auto &[name, operation] : operations) {
        SCOPED_TRACE(name);
        QString error;
        // An empty answered means the task itself failed, with the reason in error, whereas false
        // means it finished and gave none. Only the second is accepted.
        const std::optional<bool> answered = drive(operation(), &error);
        ASSERT_TRUE(answered) << error.toStdString();
        EXPECT_FALSE(*answered);
    }
    // One toast after six operations: the smart analysis showed it and the other five stayed
    // silent.
    EXPECT_EQ(toastMessages(), QStringList{MorphologyService::connectionToast});

    QString error;
    // The first assertion checks that the task finished, the second that it gave a declension.
    // Each guards the dereference that follows.
    const auto fallback = drive(service.declension(word, ru), &error);
    ASSERT_TRUE(fallback) << error.toStdString();
    ASSERT_TRUE(*fallback);
    EXPECT_EQ((*fallback)->normalForm, QStringLiteral("ты"));
}

// scripts/run names its stand-in through the environment; an address that is no http(s) one is
// ignored, and the backend address is not touched by it.
TEST_F(MorphologyServiceTest, LanguageAnalysisAddressFromTheEnvironment)
{
    // The variable belongs to the whole process, so its value is kept here and put back at the
    // end.
    const QByteArray saved = qgetenv(Api::languageAnalysisUrlVariable);
    struct Case
    {
        QByteArray value;
        QString address;
    };
    // The first row also shows that the trailing slash is dropped. The other two, a wrong scheme
    // and an empty value, leave the default address in place.
    const Case cases[] = {
        {"http://127.0.0.1:8123/", QStringLiteral("http://127.0.0.1:8123")},
        {"ftp://127.0.0.1", QStringLiteral("https://nlp.zorkamo.com")},
        {"", QStringLiteral("https://nlp.zorkamo.com")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        // A fresh object for each row, so an address accepted in one row cannot pass for the
        // default in the next.
        Api settings;
        qputenv(Api::languageAnalysisUrlVariable, c.value);
        const QString backendBefore = settings.baseUrl;
        settings.applyEnvironment();
        EXPECT_EQ(settings.languageAnalysisBaseUrl, c.address);
        // Compared only when the backend's own variable is empty, since a value set there by the
        // surrounding environment could change the address too.
        if (qEnvironmentVariableIsEmpty(Api::backendUrlVariable)) {
            EXPECT_EQ(settings.baseUrl, backendBefore);
        }
    }
    // qgetenv gives a null array for a variable that is not set, so null leads to removing it and
    // not to setting it empty.
    if (saved.isNull())
        qunsetenv(Api::languageAnalysisUrlVariable);
    else
        qputenv(Api::languageAnalysisUrlVariable, saved);
}

// One stand-in host takes the place of both outside web dictionaries; without it they keep their
// own addresses.
TEST_F(MorphologyServiceTest, WebDictionaryAddressFromTheEnvironment)
{
    // Kept for the restore at the end, as the blocks below overwrite the variable twice.
    const QByteArray saved = qgetenv(Api::webDictionaryUrlVariable);
    {
        Api settings;
        // One value fills all three address fields, again without its trailing slash.
        qputenv(Api::webDictionaryUrlVariable, "http://127.0.0.1:8124/");
        settings.applyEnvironment();
        EXPECT_EQ(settings.qianyixSearchBaseUrl, QStringLiteral("http://127.0.0.1:8124"));
        EXPECT_EQ(settings.qianyixHomeUrl, QStringLiteral("http://127.0.0.1:8124"));
        EXPECT_EQ(settings.bkrsBaseUrl, QStringLiteral("http://127.0.0.1:8124"));
    }
    {
        Api settings;
        qputenv(Api::webDictionaryUrlVariable, "");
        settings.applyEnvironment();
        EXPECT_EQ(settings.qianyixSearchBaseUrl, QStringLiteral("https://search.qianyix.com"));
        EXPECT_EQ(settings.bkrsBaseUrl, QStringLiteral("https://bkrs.info"));
    }
    // Put back so that tests running later in the same process do not see the value set here.
    if (saved.isNull())
        qunsetenv(Api::webDictionaryUrlVariable);
    else
        qputenv(Api::webDictionaryUrlVariable, saved);
}

// A reply nested 300,000 deep, whether the client refused it as JSON or never read it as JSON,
// is a reply that is no JSON: each operation gives its failure result and the program goes on.
TEST_F(MorphologyServiceTest, DeeplyNestedReplyIsAFailureNotACrash)
{
    // The brackets are balanced and the object is closed, so the text is well formed and its depth
    // is the only thing that sets it apart.
    const QByteArray deep = R"({"input": "тебя", "analysis": )" + QByteArray(300000, '[') + QByteArray(300000, ']') + "}";
    // The two content types take the reply along the two routes named above, and the outcome must
    // be the same on both.
    for (const QByteArray &contentType : {QByteArray("application/json"), QByteArray("text/plain")}) {
        SCOPED_TRACE(contentType.toStdString());
        const QString paths[] = {MorphologyService::smartAnalysisPath,     MorphologyService::rootAspectAnalysisPath,
                                 MorphologyService::verbConjugationPath,   MorphologyService::adjectiveDeclensionPath,
                                 MorphologyService::spellCheckPath,        MorphologyService::comprehensiveChangesPath,
                                 MorphologyService::declensionPath};
        for (const QString &path : paths)
            replyGet(path, deep, 200, contentType);
        // Needed for the second content type, which would otherwise still see the toast of the
        // first round.
        clearToasts();
        EXPECT_FALSE(smart(QStringLiteral("тебя")));
        // Checked right after the smart analysis, before the other calls. The toast is the one for
        // a reply that does not decode, not the one for an empty or list body.
        EXPECT_EQ(toastMessages(), QStringList{MorphologyService::connectionToast});
        EXPECT_FALSE(drive(service.rootAspectAnalysis(QStringLiteral("тебя"), QStringLiteral("ru"))).value());
        EXPECT_FALSE(drive(service.verbConjugation(QStringLiteral("тебя"), QStringLiteral("ru"))).value());
        EXPECT_FALSE(drive(service.adjectiveDeclension(QStringLiteral("тебя"), QStringLiteral("ru"))).value());
        EXPECT_FALSE(drive(service.spellCheck(QStringLiteral("тебя"), QStringLiteral("ru"))).value());
        EXPECT_FALSE(drive(service.comprehensiveChanges(QStringLiteral("тебя"))).value());
        // The noun declension falls back to the pronoun table as for any failure.
        EXPECT_EQ(declension(QStringLiteral("тебя"))->normalForm, QStringLiteral("ты"));
    }
}

} // namespace
