// The dictionary clients against the stand-ins over the authored dictionary data: the backend's
// search and the language-analysis host on an address of its own, as scripts/run serves them.
#include "dictionary_service_fixture.h"

#include "dictionary_standins.h"

#include "modules/dictionary/services/dictionary_service.h"
#include "modules/dictionary/services/morphology_service.h"

#include <gtest/gtest.h>

namespace {

class DictionaryEndToEndTest : public DictionaryClientsTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs before the analysis address is written to the settings, and that
        // address is read only once the host has started. A failed start ends set-up here and the
        // test body is not run.
        DictionaryClientsTest::SetUp();
        ASSERT_TRUE(analysis.start());
        zt::addLanguageAnalysisEndpoints(analysis);
        Api::settings().languageAnalysisBaseUrl = analysis.baseUrl();
    }

    QList<SearchResultItem> search(const QString &text)
    {
        // A search that yields no value becomes an empty list, so it shows up as a failed size
        // check in the test.
        return drive(DictionaryService::_instance().searchDictionaryList(text)).value_or(QList<SearchResultItem>());
    }
    std::optional<DictionaryData> lookUp(const QString &word)
    {
        // `drive` adds an outer optional to the service's own. `value_or` flattens the two, so a
        // call without a result and a word without an entry both read as `nullopt`.
        return drive(DictionaryService::_instance().queryDictionaryByWord(word)).value_or(std::nullopt);
    }

    zt::StandInBackend analysis;
};

// A form found by search opens its headword's entry straight from the hit, and the morphology of
// that entry comes from the language-analysis host with the authored table.
TEST_F(DictionaryEndToEndTest, AFormOpensItsHeadwordWithItsDeclension)
{
    const QList<SearchResultItem> hits = search(QStringLiteral("книги"));
    ASSERT_EQ(hits.size(), 1);
    EXPECT_EQ(hits.first().queryWord, QStringLiteral("книга"));
    // Counted after the search above, so an equal count after `lookUp` proves that opening the
    // entry sent no second search.
    const int searches = backend.countFor(DictionaryService::searchPath);
    const std::optional<DictionaryData> entry = lookUp(hits.first().queryWord);
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(backend.countFor(DictionaryService::searchPath), searches) << "the hit's detailed content is used";
    EXPECT_EQ(entry->translation, QStringLiteral("书；书籍"));
    EXPECT_EQ(entry->russianWord(), QStringLiteral("книга"));
    ASSERT_TRUE(entry->usage.has_value());
    EXPECT_EQ(entry->usage->examples.size(), 2);

    MorphologyService morphology;
    const std::optional<SmartAnalysisResult> analysed = drive(morphology.smartAnalysis(entry->russianWord(), QStringLiteral("ru"))).value_or(std::nullopt);
    ASSERT_TRUE(analysed.has_value());
    EXPECT_EQ(analysed->primaryPos, QStringLiteral("NOUN"));
    // A reference into `analysed`, which has to stay alive until the comparison at the end of the
    // test.
    const std::optional<DeclensionResult> &declension = analysed->analysis.comprehensiveChanges.nounDeclension;
    ASSERT_TRUE(declension.has_value());
    QStringList forms;
    for (const DeclensionCell &cell : declension->cells)
        forms << cell.form;
    // Six singular cells come first, then six plural ones. Repeated forms are kept: книги stands
    // for the genitive singular and for the nominative and accusative plural, so a list without
    // duplicates would fail.
    EXPECT_EQ(forms, (QStringList{"книга", "книги", "книге", "книгу", "книгой", "книге", "книги", "книг", "книгам", "книги",
                                  "книгами", "книгах"}));
    // The pair of counts shows the routing: the analysis went once to its own host and not at all
    // to the backend.
    EXPECT_EQ(analysis.countFor(MorphologyService::smartAnalysisPath), 1);
    EXPECT_EQ(backend.countFor(MorphologyService::smartAnalysisPath), 0);

    // Asked with the inflected книги instead of the headword, this must still give the cells found
    // for книга.
    const std::optional<DeclensionResult> declined = drive(morphology.declension(QStringLiteral("книги"), QStringLiteral("ru"))).value_or(std::nullopt);
    ASSERT_TRUE(declined.has_value());
    EXPECT_EQ(declined->cells, declension->cells);
}

TEST_F(DictionaryEndToEndTest, FormsFindTheirHeadwords)
{
    // Both pairs are irregular: друзьями changes the stem of друг, and шёл shares no stem with
    // идти, so cutting off endings would not find these headwords.
    const struct
    {
        const char *form;
        const char *lemma;
    } cases[] = {{"друзьями", "друг"}, {"шёл", "идти"}};
    for (const auto &c : cases) {
        const QList<SearchResultItem> hits = search(QString::fromUtf8(c.form));
        // Stops the test before `first()` is called on an empty list.
        ASSERT_EQ(hits.size(), 1) << c.form;
        EXPECT_EQ(hits.first().queryWord, QString::fromUtf8(c.lemma)) << c.form;
        const std::optional<DictionaryData> entry = lookUp(hits.first().queryWord);
        ASSERT_TRUE(entry.has_value()) << c.form;
        EXPECT_EQ(entry->originalForm, QString::fromUtf8(c.lemma)) << c.form;
    }
}

TEST_F(DictionaryEndToEndTest, AChineseTermFindsSeveralRussianWords)
{
    const QList<SearchResultItem> hits = search(QStringLiteral("书"));
    // At least two hits are needed for the last one to differ from the first in the look-up below.
    ASSERT_GE(hits.size(), 2);
    QStringList titles;
    for (const SearchResultItem &hit : hits) {
        EXPECT_TRUE(hit.isChinese);
        EXPECT_TRUE(hit.displaySubtitle().contains(QStringLiteral("书")));
        titles << hit.displayTitle();
    }
    EXPECT_EQ(titles.first(), QStringLiteral("книга"));
    // `removeDuplicates` returns how many strings it took out, so 0 means that no two hits share a
    // title.
    EXPECT_EQ(titles.removeDuplicates(), 0);
    // Opening a hit by its term gives that hit's entry.
    const std::optional<DictionaryData> entry = lookUp(hits.last().queryWord);
    ASSERT_TRUE(entry.has_value());
    // The last hit is used because a look-up that simply took the first match for its term would
    // return книга and fail here.
    EXPECT_EQ(entry->russianWord(), hits.last().displayTitle());
}

} // namespace
