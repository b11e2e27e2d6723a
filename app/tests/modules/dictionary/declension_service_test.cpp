// DeclensionService against canned "/api/analyze" replies, and the pronoun table it falls back to.
#include "dictionary_service_fixture.h"

#include "modules/dictionary/data/pronoun_declension_data.h"
#include "modules/dictionary/services/declension_service.h"

#include <gtest/gtest.h>

#include <QSet>

#include <utility>

namespace {

// The six forms of one noun, keyed by case name, spliced into several bodies below. Nominative and
// accusative are both "стол", so an analysis that dropped repeated forms would come out one short.
const QByteArray kStolCases =
    R"({"nominative": "стол", "genitive": "стола", "dative": "столу", "accusative": "стол", "instrumental": "столом", "prepositional": "столе"})";

// Each test first cans a reply, then runs analyze(), then looks at three things: the returned
// analysis or error text, the word that was sent, and the toasts shown.
class DeclensionServiceTest : public DictionaryClientsTest
{
protected:
    // The defaults describe a successful JSON reply, so a test names a status or content type only
    // when that is what it varies.
    void replyAnalyze(const QByteArray &body, int status = 200, const QByteArray &contentType = "application/json")
    {
        reply(QStringLiteral("POST"), DeclensionService::analyzePath, body, status, contentType);
    }
    // The analysis, or none with the failure's text in `error`.
    std::optional<AnalysisData> analyze(const QString &word, QString *error)
    {
        return drive(DeclensionService::_instance().analyze(word), error);
    }
    QString sentWord() const { return lastBody(DeclensionService::analyzePath).value("word").toString(); }
};

// A rejected input must leave no trace on the backend: the request count tells a word refused
// before sending from one refused by the reply.
TEST_F(DeclensionServiceTest, InputIsSanitisedAndChecked)
{
    struct Case
    {
        QString input;
        QString sent;  // empty: nothing is sent
        QString error; // empty: the analysis succeeds
    };
    // Marks inside a word vanish without splitting it ("д’о́м" sends "дом"), while a comma or
    // space ends it ("дом, дома" sends "дом"). Latin text is passed over, so "hello мир" sends
    // "мир" and "hello" alone counts as empty. Inner hyphens and capitals survive. The last two
    // rows sit on either side of the length limit: 50 letters are sent, 51 are refused.
    const Case cases[] = {
        {QStringLiteral("при\u0301вет!"), QStringLiteral("привет"), {}},
        {QStringLiteral("дом, дома"), QStringLiteral("дом"), {}},
        {QStringLiteral(" «Ёлка» "), QStringLiteral("Ёлка"), {}},
        {QStringLiteral("(кто-то)"), QStringLiteral("кто-то"), {}},
        {QStringLiteral("hello мир"), QStringLiteral("мир"), {}},
        {QStringLiteral("д’о́м"), QStringLiteral("дом"), {}},
        {QStringLiteral("hello"), {}, QStringLiteral("Exception: 单词不能为空")},
        {QStringLiteral("?!"), {}, QStringLiteral("Exception: 单词不能为空")},
        {QString(50, QChar(u'а')), QString(50, QChar(u'а')), {}},
        {QString(51, QChar(u'а')), {}, QStringLiteral("Exception: 单词长度不能超过50个字符")},
    };
    // One reply serves all rows. Its empty "cases" object still decodes, so whether a row succeeds
    // depends on its input alone.
    replyAnalyze(R"({"success": true, "data": {"normal_form": "x", "cases": {}}})");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        // Without this the count below would add up the requests of earlier rows instead of being
        // 0 or 1 for this one.
        backend.clearRequests();
        QString error;
        const auto result = analyze(c.input, &error);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(result.has_value(), c.error.isEmpty());
        EXPECT_EQ(backend.countFor(DeclensionService::analyzePath), c.sent.isEmpty() ? 0 : 1);
        if (!c.sent.isEmpty()) {
            EXPECT_EQ(sentWord(), c.sent);
        }
    }
    // A failed check shows nothing.
    EXPECT_TRUE(toastMessages().isEmpty());
}

TEST_F(DeclensionServiceTest, ReplyShapesOfASuccessfulStatus)
{
    struct Case
    {
        const char *name;
        QByteArray body;
        // Optional, because an empty text is a real expectation here: a server message of "" is
        // passed on as it is and gives the error "Exception: " with nothing after it.
        std::optional<QString> error; // none: the analysis of стол comes back
    };
    // The fields may sit under "data" or at the top level, and "success" may be absent from the
    // flat form. An explicit false wins even when usable cases come with it, as "flat failure"
    // shows. The default text stands in where the reply offers no message at all.
    const Case cases[] = {
        {"standard", R"({"success": true, "data": {"normal_form": "стол", "pos": "NOUN", "gender": "masc", "number": "sing", "original": null, "cases": )" + kStolCases + "}}", {}},
        {"flat", R"({"word": "стол", "normal_form": "стол", "pos": "NOUN", "gender": "masc", "number": "sing", "cases": )" + kStolCases + "}", {}},
        {"flat with success", R"({"success": true, "normal_form": "стол", "pos": "NOUN", "gender": "masc", "number": "sing", "cases": )" + kStolCases + "}", {}},
        {"standard failure with message", R"({"success": false, "error": {"message": "服务繁忙", "code": "E1"}})", QStringLiteral("服务繁忙")},
        {"standard failure with empty message", R"({"success": false, "data": null, "error": {"message": ""}})", QString()},
        {"standard without data", R"({"success": true, "data": null})", QStringLiteral("变格查询失败")},
        {"flat failure", R"({"success": false, "cases": )" + kStolCases + "}", QStringLiteral("变格查询失败")},
        {"unknown shape", R"({"result": 1})", QStringLiteral("变格查询失败")},
        {"empty body", "", QStringLiteral("变格查询失败（响应为空）")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clearToasts();
        replyAnalyze(c.body);
        QString error;
        const auto result = analyze(QStringLiteral("стол"), &error);
        // Tests whether an error is expected, not whether its text is empty; the row with the
        // empty message belongs in the else branch.
        if (!c.error) {
            ASSERT_TRUE(result) << error.toStdString();
            // All three successful shapes must give this same value, with the forms in the order
            // nominative, genitive, dative, accusative, instrumental, prepositional.
            EXPECT_EQ(*result, (AnalysisData{"стол", "NOUN", {"стол", "стола", "столу", "стол", "столом", "столе"}, "masc", "sing"}));
            EXPECT_TRUE(toastMessages().isEmpty());
        } else {
            EXPECT_FALSE(result);
            EXPECT_EQ(error, QStringLiteral("Exception: ") + *c.error);
            // The toast puts its own prefix before the complete error text, so "服务繁忙" shows as
            // "变格查询异常: Exception: 服务繁忙".
            EXPECT_EQ(toastMessages(), QStringList{QStringLiteral("变格查询异常: Exception: ") + *c.error});
        }
    }

    // A reply that does not decode fails with the decoding failure.
    clearToasts();
    // "cases" is missing altogether, which fails, unlike the empty object accepted in the input
    // test. The wording of the failure is left open; only its repetition in the toast is checked.
    replyAnalyze(R"({"success": true, "data": {"normal_form": "стол"}})");
    QString error;
    EXPECT_FALSE(analyze(QStringLiteral("стол"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(toastMessages(), QStringList{QStringLiteral("变格查询异常: ") + error});
}

// Error statuses: a pronoun is answered from the table, any other word fails with the error
// body's message or the status.
TEST_F(DeclensionServiceTest, ErrorStatusesAndThePronounTable)
{
    struct Case
    {
        const char *name;
        QString word;
        QByteArray body;
        int status;
        QByteArray contentType;
        QString error; // empty: the table's analysis
    };
    // The status appears in the text only when the body holds no error object: HTML, a list, or an
    // "error" that is a plain string. An error object without a message gives the bare default
    // text, even with status 503.
    const Case cases[] = {
        {"pronoun, server error", QStringLiteral("его"), "<html>error</html>", 500, "text/html", {}},
        {"HTML body", QStringLiteral("стол"), "<html>error</html>", 500, "text/html", QStringLiteral("变格查询失败（HTTP 500）")},
        {"error message", QStringLiteral("стол"), R"({"error": {"message": "词库维护中"}})", 500, "application/json", QStringLiteral("词库维护中")},
        {"error without message", QStringLiteral("стол"), R"({"error": {"code": null}})", 503, "application/json", QStringLiteral("变格查询失败")},
        {"error not an object", QStringLiteral("стол"), R"({"error": "bad"})", 400, "application/json", QStringLiteral("变格查询失败（HTTP 400）")},
        {"list body", QStringLiteral("стол"), R"([1])", 500, "application/json", QStringLiteral("变格查询失败（HTTP 500）")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clearToasts();
        replyAnalyze(c.body, c.status, c.contentType);
        QString error;
        const auto result = analyze(c.word, &error);
        if (c.error.isEmpty()) {
            ASSERT_TRUE(result) << error.toStdString();
            EXPECT_EQ(result->normalForm, QStringLiteral("он"));
            EXPECT_TRUE(toastMessages().isEmpty());
        } else {
            EXPECT_EQ(error, QStringLiteral("Exception: ") + c.error);
            EXPECT_EQ(toastMessages(), QStringList{QStringLiteral("变格查询异常: Exception: ") + c.error});
        }
    }

    // A host that is not there: no status at all.
    Api::settings().languageAnalysisBaseUrl = zt::StandInBackend::closedPortUrl();
    QString error;
    // The capital letter does not hinder the table lookup. For "стол", which the table lacks, the
    // text has "null" where the status number would stand.
    EXPECT_EQ(analyze(QStringLiteral("Тебя"), &error)->normalForm, QStringLiteral("ты"));
    EXPECT_FALSE(analyze(QStringLiteral("стол"), &error));
    EXPECT_EQ(error, QStringLiteral("Exception: 变格查询失败（HTTP null）"));
}

// A failure that is no std::exception is handled like any other: the pronoun table answers for a
// word it knows, otherwise the toast shows and the failure reaches the caller.
TEST_F(DeclensionServiceTest, AnyFailureFallsBackToThePronounTable)
{
    failRequestsWithANonStandardError();
    QString error;
    const auto known = analyze(QStringLiteral("его"), &error);
    ASSERT_TRUE(known) << error.toStdString();
    EXPECT_EQ(known->normalForm, QStringLiteral("он"));
    EXPECT_TRUE(toastMessages().isEmpty());

    // The same failure is still in force, so only the word decides between an answer and a toast.
    EXPECT_FALSE(analyze(QStringLiteral("стол"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(toastMessages(), QStringList{QStringLiteral("变格查询异常: unknown error")});
}

// A host that never answers: the call gives up after 10 seconds, unless the table knows the word.
TEST_F(DeclensionServiceTest, StalledHostTimesOut)
{
    // The held reply would decode successfully if it arrived, so the failure below can come only
    // from the waiting.
    replyAnalyze(R"({"success": true, "data": {"cases": {}}})");
    backend.setFault(DeclensionService::analyzePath, zt::StandInFault{.hold = true});

    const QDateTime start = zf::Clock::instance().now();
    QString error;
    EXPECT_FALSE(analyze(QStringLiteral("стол"), &error));
    const qint64 waited = start.msecsTo(zf::Clock::instance().now());
    // Both instants are read from zf::Clock. The lower bound catches giving up early, the upper
    // one leaves a second of slack.
    EXPECT_GE(waited, 10000);
    EXPECT_LT(waited, 11000);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(toastMessages(), QStringList{QStringLiteral("变格查询异常: ") + error});

    clearToasts();
    // The hold still applies to this second call, so the answer has to come from the table.
    EXPECT_EQ(analyze(QStringLiteral("нас"), &error)->normalForm, QStringLiteral("мы"));
    EXPECT_TRUE(toastMessages().isEmpty());
}

TEST_F(DeclensionServiceTest, LogTextsAreTruncated)
{
    // Exactly 500 characters pass unchanged. A longer text keeps its first 500 and gains its full
    // length, so 1200 characters end in "...(1200)".
    EXPECT_EQ(DeclensionService::_truncate(QString(500, u'x')), QString(500, u'x'));
    EXPECT_EQ(DeclensionService::_truncate(QString(1200, u'x')), QString(500, u'x') + QStringLiteral("...(1200)"));
}

TEST(PronounDeclensionData, LooksUpFormsOfEveryParadigm)
{
    struct Case
    {
        const char *word;
        const char *normalForm; // nullptr: not in the table
    };
    // Each form leads to a single paradigm: "всего" gives "весь" but "всё" gives itself, and
    // "другом" and "другим" part ways. A listed pronoun need not have all its forms as keys:
    // "самый" is found, "самым" is not.
    const Case cases[] = {
        {"Меня", "я"},      {" мной ", "я"},   {"им", "они"},        {"его", "он"},       {"нём", "он"},
        {"оно", "оно"},     {"её", "она"},     {"всего", "весь"},    {"всё", "всё"},      {"другом", "друг друга"},
        {"другим", "другой"}, {"самого", "сам"}, {"самый", "самый"}, {"кому-нибудь", "кто-нибудь"},
        {"самым", nullptr}, {"стол", nullptr}, {"", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.word);
        const auto result = PronounDeclensionData::getDeclension(QString::fromUtf8(c.word));
        ASSERT_EQ(result.has_value(), c.normalForm != nullptr);
        if (result) {
            EXPECT_EQ(result->normalForm, QString::fromUtf8(c.normalForm));
            // The input comes back in the form used for the lookup, so " мной " returns as "мной"
            // and "Меня" as "меня".
            EXPECT_EQ(result->input, QString::fromUtf8(c.word).trimmed().toLower());
            EXPECT_EQ(result->pos, QStringLiteral("NPRO"));
        }
    }

    // Every key is one of the forms of its paradigm, in the six cases in order.
    const auto &table = PronounDeclensionData::_pronounDeclensions();
    QSet<QString> normalForms;
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        QStringList forms;
        QStringList tags;
        for (const DeclensionCell &cell : it->cells) {
            forms << cell.form;
            // A cell without a case becomes an empty tag, which then fails the comparison of the
            // whole list below.
            tags << cell.grammaticalCase.value_or(QString());
            // This holds for plural pronouns too, such as the paradigm of "они".
            EXPECT_EQ(cell.number, QStringLiteral("sing"));
            EXPECT_FALSE(cell.gender);
        }
        EXPECT_EQ(tags, QStringList({"nomn", "gent", "datv", "accs", "ablt", "loct"}));
        EXPECT_TRUE(forms.contains(it.key()));
        normalForms.insert(it->normalForm);
    }
    // Both totals are pinned. A new form of a known paradigm changes the first only; a new
    // paradigm changes both.
    EXPECT_EQ(table.size(), 148);
    EXPECT_EQ(normalForms.size(), 34);

    // The negative pronouns split round a preposition: ни о ком, ни о чём (there is no ником).
    for (const auto &[word, prepositional] : {std::pair{"никто", "ни о ком"}, std::pair{"ничто", "ни о чём"}}) {
        const auto result = PronounDeclensionData::getDeclension(QString::fromUtf8(word));
        ASSERT_TRUE(result) << word;
        // Stops here on a wrong size, since last() must not be called on an empty list.
        ASSERT_EQ(result->cells.size(), 6) << word;
        EXPECT_EQ(result->cells.last().grammaticalCase, QStringLiteral("loct"));
        EXPECT_EQ(result->cells.last().form, QString::fromUtf8(prepositional)) << word;
    }
    EXPECT_FALSE(PronounDeclensionData::getDeclension(QStringLiteral("ником")));
    EXPECT_FALSE(PronounDeclensionData::getDeclension(QStringLiteral("ничём")));
}

TEST(PronounDeclensionData, AnalysisOfReflexivePronoun)
{
    const AnalysisData analysis = PronounDeclensionData::getAnalysisData(QStringLiteral("себя")).value();
    // The reflexive pronoun has no nominative, so "-" holds its place and keeps the other five
    // forms in position. The gender, which the table's cells leave unset, comes out as an empty
    // string.
    EXPECT_EQ(analysis, (AnalysisData{"себя", "NPRO", {"-", "себя", "себе", "себя", "собой", "себе"}, "", "sing"}));
    EXPECT_FALSE(PronounDeclensionData::getAnalysisData(QStringLiteral("самым")));
}

} // namespace
