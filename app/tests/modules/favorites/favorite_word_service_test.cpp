// FavoriteWordService against the stand-in backend: the status cache, the reply rules of each
// operation, removal by word, counts, categories and the change of user.
#include "favorites_fixture.h"

#include "modules/dictionary/dictionary_binding.h"
#include "modules/favorites/favorite_words_controller.h"
#include "modules/vocabulary/vocabulary_binding.h"

#include <gtest/gtest.h>

#include <QJsonArray>

using namespace std::chrono_literals;

namespace {

const QString kType = QStringLiteral("russian_word");

class FavoriteWordServiceTest : public FavoritesTest
{
protected:
    std::optional<FavoriteCategoryResponse> categoryNamed(const QString &name)
    {
        for (const auto &category : service().favoriteCategories())
            if (category.categoryName == name)
                return category;
        return std::nullopt;
    }
    void loadCategories() { drive(service().getFavoriteCategories(true)); }
};

// A cached answer serves for 29 minutes without a request; at 30 minutes it is asked again.
TEST_F(FavoriteWordServiceTest, StatusCacheLastsLessThanThirtyMinutes)
{
    EXPECT_EQ(drive(service().isWordFavorited(kType, QStringLiteral("rw-101"))), true);
    EXPECT_EQ(requestsTo(FavoriteWordApi::checkPath), 1);
    EXPECT_EQ(service().getCachedFavoriteStatus(kType, QStringLiteral("rw-101")), true);

    time.advance(29min);
    EXPECT_EQ(drive(service().isWordFavorited(kType, QStringLiteral("rw-101"))), true);
    EXPECT_EQ(requestsTo(FavoriteWordApi::checkPath), 1);

    time.advance(1min);
    EXPECT_FALSE(service().getCachedFavoriteStatus(kType, QStringLiteral("rw-101")).has_value());
    EXPECT_EQ(drive(service().isWordFavorited(kType, QStringLiteral("rw-101"))), true);
    EXPECT_EQ(requestsTo(FavoriteWordApi::checkPath), 2);
}

// The shapes a check reply may take, and what each one caches.
TEST_F(FavoriteWordServiceTest, CheckReadsEveryBodyShape)
{
    struct Case
    {
        QByteArray body;
        int status;
        bool answer;
        std::optional<bool> cached;
    };
    const Case cases[] = {
        {R"("TRUE")", 200, true, true},
        {R"("yes")", 200, false, false},
        {R"(true)", 200, true, true},
        {R"({"success":true,"data":{"other":1}})", 200, false, false},
        {R"({"success":true,"data":{"favorited":true}})", 200, true, true},
        {R"({"success":true,"data":true})", 200, true, true},
        {R"({"success":true})", 200, false, false},
        {R"({"success":false,"message":"服务器错误"})", 500, false, std::nullopt},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        const QString id = QStringLiteral("rw-9%1").arg(n++);
        replyWith(FavoriteWordApi::checkPath, c.body, c.status);
        EXPECT_EQ(drive(service().isWordFavorited(kType, id)), c.answer);
        EXPECT_EQ(service().getCachedFavoriteStatus(kType, id), c.cached);
    }
}

// Success rules of adding: "success" decides when present, otherwise "code"; "已被收藏" counts as
// a favourite without touching any count.
TEST_F(FavoriteWordServiceTest, FavoriteSuccessRules)
{
    loadCategories();
    const qint64 daily = categoryNamed(QStringLiteral("日常用语"))->id;
    const int before = categoryNamed(QStringLiteral("日常用语"))->wordCount;
    struct Case
    {
        QByteArray body;
        bool result;
        int countChange;
    };
    const Case cases[] = {
        {R"({"code":2000})", true, 1},
        {R"({"success":false,"code":2000,"message":"失败"})", false, 0},
        {R"({"code":5000,"message":"服务器错误"})", false, 0},
        {R"({"success":false,"code":4009,"message":"该单词已被收藏"})", true, 0},
        {R"("ok")", true, 1},
    };
    int n = 0;
    int expectedCount = before;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        const QString id = QStringLiteral("rw-8%1").arg(n++);
        replyWith(FavoriteWordApi::favoritePath, c.body);
        EXPECT_EQ(drive(service().favoriteWord(daily, id, kType)), c.result);
        expectedCount += c.countChange;
        EXPECT_EQ(categoryNamed(QStringLiteral("日常用语"))->wordCount, expectedCount);
        EXPECT_EQ(service().getCachedFavoriteStatus(kType, id), c.result ? std::optional<bool>(true) : std::nullopt);
    }
    // The same object passes the plain success test of the other operations.
    EXPECT_TRUE(FavoriteWordService::passesSuccessTest(Json::parse(R"({"success":false,"code":2000})")));
    EXPECT_FALSE(FavoriteWordService::passesSuccessTest(Json::parse(R"({"success":false,"code":5000})")));
}

// A walk on the stand-in: a second favourite of the same word is "已被收藏"; removing by word
// right after adding goes the look-up way (adding stores no favourite id); counts never go
// below 0.
TEST_F(FavoriteWordServiceTest, AddThenRemoveByWord)
{
    loadCategories();
    const auto exam = *categoryNamed(QStringLiteral("考试必备"));
    EXPECT_EQ(exam.wordCount, 7);
    EXPECT_EQ(drive(service().favoriteWord(exam.id, QStringLiteral("rw-201"), kType, QStringLiteral("猫"))), true);
    EXPECT_EQ(lastBodyTo(FavoriteWordApi::favoritePath).value(QStringLiteral("notes")).toString(), QStringLiteral("猫"));
    EXPECT_EQ(drive(service().favoriteWord(exam.id, QStringLiteral("rw-201"), kType)), true) << "已被收藏";
    EXPECT_EQ(categoryNamed(QStringLiteral("考试必备"))->wordCount, 8);
    EXPECT_FALSE(service()._favoriteIdCache.contains(FavoriteWordService::wordKey(kType, QStringLiteral("rw-201"))));

    EXPECT_EQ(drive(service().unfavoriteWordByWordId(kType, QStringLiteral("rw-201"))), true);
    EXPECT_EQ(requestsTo(FavoriteWordApi::listPath), 1);
    EXPECT_EQ(service().getCachedFavoriteStatus(kType, QStringLiteral("rw-201")), false);
    EXPECT_EQ(categoryNamed(QStringLiteral("考试必备"))->wordCount, 7);
    EXPECT_EQ(drive(service().isWordFavorited(kType, QStringLiteral("rw-201"))), false);
    // Gone already: nothing found, nothing counted.
    EXPECT_EQ(drive(service().unfavoriteWordByWordId(kType, QStringLiteral("rw-201"))), false);
    EXPECT_EQ(categoryNamed(QStringLiteral("考试必备"))->wordCount, 7);

    // The backend's word count may be stale: subtracting from 0 stays at 0.
    replyWith(FavoriteWordApi::categoriesPath,
              R"({"success":true,"code":2000,"data":[{"id":3,"categoryName":"考试必备","wordCount":0}]})");
    loadCategories();
    backend.clearFaults();
    EXPECT_EQ(drive(service().unfavoriteWordByWordId(kType, QStringLiteral("rw-131"))), true);
    EXPECT_EQ(categoryNamed(QStringLiteral("考试必备"))->wordCount, 0);
}

// Removing by word pages on past the first 100 favourites until the record turns up.
TEST_F(FavoriteWordServiceTest, RemoveByWordBeyondTheFirstHundred)
{
    QList<int> pagesAsked;
    backend.replaceRoute(QStringLiteral("POST"), FavoriteWordApi::listPath, [&](const zt::RecordedRequest &request) {
        const QJsonObject body = QJsonDocument::fromJson(request.body).object();
        const int current = body.value(QStringLiteral("current")).toInt();
        pagesAsked << current;
        QJsonArray records;
        for (int i = 0; i < 100 && (current - 1) * 100 + i < 150; ++i) {
            const int n = (current - 1) * 100 + i;
            records.append(QJsonObject{{QStringLiteral("id"), 7000 + n}, {QStringLiteral("categoryId"), 1},
                                       {QStringLiteral("wordId"), QStringLiteral("w%1").arg(n)}});
        }
        const QJsonObject data{{QStringLiteral("current"), current}, {QStringLiteral("size"), 100},
                               {QStringLiteral("total"), 150}, {QStringLiteral("pages"), 2}, {QStringLiteral("records"), records}};
        return zt::StandInReply::json(QJsonDocument(QJsonObject{{QStringLiteral("success"), true}, {QStringLiteral("code"), 2000},
                                                                {QStringLiteral("data"), data}})
                                          .toJson());
    });
    backend.replaceRoute(QStringLiteral("POST"), FavoriteWordApi::unfavoritePath, [](const zt::RecordedRequest &) {
        return zt::StandInReply::json(R"({"success":true,"code":2000})");
    });
    EXPECT_EQ(drive(service().unfavoriteWordByWordId(kType, QStringLiteral("w140"))), true);
    EXPECT_EQ(pagesAsked, (QList<int>{1, 2}));
    EXPECT_EQ(lastBodyTo(FavoriteWordApi::unfavoritePath).value(QStringLiteral("favoriteId")).toInt(), 7140);
    // A word on no page: both pages read, then false.
    pagesAsked.clear();
    EXPECT_EQ(drive(service().unfavoriteWordByWordId(kType, QStringLiteral("w999"))), false);
    EXPECT_EQ(pagesAsked, (QList<int>{1, 2}));
}

// Paging: a failed envelope or a malformed record gives none; a server error is retried and
// then gives none, without an error escaping.
TEST_F(FavoriteWordServiceTest, PageFailuresGiveNone)
{
    const auto page = drive(service().getFavoriteWordsPage(std::nullopt, 3, 20));
    ASSERT_TRUE(page && *page);
    EXPECT_EQ((*page)->current, 3);
    EXPECT_EQ((*page)->pages, 3);
    EXPECT_EQ((*page)->total, 45);
    EXPECT_EQ((*page)->records.size(), 5);
    EXPECT_EQ(lastBodyTo(FavoriteWordApi::listPath).keys(), (QStringList{"current", "size"}));

    for (const QByteArray &body : {QByteArray(R"({"success":false,"code":5000,"message":"失败"})"), QByteArray(R"({"success":true})"),
                                   QByteArray(R"({"success":true,"data":[]})"), QByteArray(R"({"success":true,"data":{}})"),
                                   QByteArray(R"({"success":true,"data":{"records":[{"wordId":5}]}})"), QByteArray(R"([1])")}) {
        SCOPED_TRACE(body.toStdString());
        replyWith(FavoriteWordApi::listPath, body);
        const auto none = drive(service().getFavoriteWordsPage(1, 1, 20));
        ASSERT_TRUE(none);
        EXPECT_FALSE(none->has_value());
    }
    replyWith(FavoriteWordApi::listPath, R"({"message":"服务器错误"})", 500);
    const auto failed = drive(service().getFavoriteWordsPage(1, 1, 20));
    ASSERT_TRUE(failed);
    EXPECT_FALSE(failed->has_value());
}

// Categories: a "code" 5000 list leaves the list empty and the next call asks again; the
// recount replaces the counts by the totals of one-word pages; create appends; a text reply to
// a deletion is success; the default category cannot be deleted.
TEST_F(FavoriteWordServiceTest, CategoryListCountsCreateAndDelete)
{
    replyWith(FavoriteWordApi::categoriesPath, R"({"success":false,"code":5000,"message":"失败"})");
    EXPECT_TRUE(drive(service().getFavoriteCategories())->isEmpty());
    backend.clearFaults();
    EXPECT_EQ(drive(service().getFavoriteCategories())->size(), 3);
    EXPECT_EQ(requestsTo(FavoriteWordApi::categoriesPath), 2);
    EXPECT_EQ(drive(service().getFavoriteCategories())->size(), 3);
    EXPECT_EQ(requestsTo(FavoriteWordApi::categoriesPath), 2) << "served from memory";

    replyWith(FavoriteWordApi::categoriesPath,
              R"({"success":true,"code":2000,"data":[{"id":1,"categoryName":"默认收藏","isDefault":true,"wordCount":99},
                  {"id":2,"categoryName":"日常用语","wordCount":99},{"id":3,"categoryName":"考试必备","wordCount":99}]})");
    const auto counted = drive(service().getFavoriteCategories(true, true));
    backend.clearFaults();
    ASSERT_TRUE(counted);
    QList<int> counts;
    for (const auto &category : *counted)
        counts << category.wordCount;
    EXPECT_EQ(counts, (QList<int>{20, 18, 7}));

    const auto created = drive(service().createFavoriteCategory(QStringLiteral("旅行"), std::nullopt));
    ASSERT_TRUE(created && *created);
    EXPECT_EQ((*created)->categoryName, QStringLiteral("旅行"));
    EXPECT_FALSE(lastBodyTo(FavoriteWordApi::createCategoryPath).contains(QStringLiteral("description")));
    EXPECT_EQ(service().favoriteCategories().size(), 4);
    const auto taken = drive(service().createFavoriteCategory(QStringLiteral("旅行"), QStringLiteral("重复")));
    EXPECT_FALSE(taken->has_value());

    EXPECT_EQ(drive(service().deleteFavoriteCategory(1)), false) << "默认分类不能删除";
    EXPECT_EQ(service().favoriteCategories().size(), 4);
    replyWith(FavoriteWordApi::deleteCategoryPath, R"("deleted")");
    EXPECT_EQ(drive(service().deleteFavoriteCategory((*created)->id)), true);
    EXPECT_EQ(service().favoriteCategories().size(), 3);
}

// A deleted category takes its favourites along: stars of its words no longer read as
// favourites, and the backend agrees.
TEST_F(FavoriteWordServiceTest, DeletedCategoryForgetsItsWords)
{
    loadCategories();
    EXPECT_EQ(drive(service().isWordFavorited(kType, QStringLiteral("rw-131"))), true);
    EXPECT_EQ(drive(service().deleteFavoriteCategory(3)), true);
    EXPECT_FALSE(service().getCachedFavoriteStatus(kType, QStringLiteral("rw-131")).has_value());
    EXPECT_EQ(drive(service().isWordFavorited(kType, QStringLiteral("rw-131"))), false);
    EXPECT_EQ(drive(service().isWordFavorited(kType, QStringLiteral("rw-101"))), true);
}

// Another user signing in sees none of the last one's stars, ids or categories.
TEST_F(FavoriteWordServiceTest, UserSwitchEmptiesTheCaches)
{
    loadCategories();
    EXPECT_EQ(drive(service().isWordFavorited(kType, QStringLiteral("rw-101"))), true);
    ASSERT_EQ(service().favoriteCategories().size(), 3);
    UserManager::_instance().updateLoginUserInfo(UserInfoBean{.userId = QStringLiteral("20001")});
    zt::processEvents();
    EXPECT_TRUE(service().favoriteCategories().isEmpty());
    EXPECT_FALSE(service().getCachedFavoriteStatus(kType, QStringLiteral("rw-101")).has_value());
    // The same user's record refreshed keeps them.
    loadCategories();
    UserManager::_instance().updateLoginUserInfo(UserInfoBean{.userId = QStringLiteral("20001"), .nickname = QStringLiteral("熊")});
    EXPECT_EQ(service().favoriteCategories().size(), 3);
}

// Whichever binding registers the service first (the dictionary's or the word-book tab's, both
// of the home route, or the favourites route), it stays for the process: the scope of that route
// closing takes neither the service nor its client along.
TEST_F(FavoriteWordServiceTest, TheFirstRegistrationOutlivesItsRoute)
{
    auto &container = zf::Container::instance();
    const struct
    {
        const char *name;
        std::shared_ptr<zf::Binding> binding;
    } cases[] = {
        {"dictionary", dictionaryBinding()},
        {"word books", vocabularyBinding()},
        {"favourites", std::make_shared<FavoritesBinding>()},
    };
    for (const auto &c : cases) {
        container.remove<FavoriteWordService>(QString(), true);
        container.remove<FavoriteWordApi>(QString(), true);
        const zf::Container::ScopeId scope = container.newScope();
        {
            zf::Container::ScopeGuard guard(container, scope);
            c.binding->dependencies();
        }
        FavoriteWordService *made = container.tryFind<FavoriteWordService>();
        ASSERT_NE(made, nullptr) << c.name;
        container.closeScope(scope);
        EXPECT_EQ(container.tryFind<FavoriteWordService>(), made) << c.name;
        EXPECT_TRUE(container.isRegistered<FavoriteWordApi>()) << c.name;
    }
}

} // namespace
