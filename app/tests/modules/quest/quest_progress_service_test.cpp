#include <gtest/gtest.h>

#include "base/sp_service.h"
#include "harness.h"
#include "modules/quest/services/quest_progress_service.h"

#include "container.h"
#include "preferences_store.h"

// The quest progress store over a real preferences store in a temporary folder: what it loads,
// what each operation records and writes, and how it survives bad stored values.
namespace {

const QString kUnlocked = QString::fromLatin1(QuestProgressService::unlockedKey);
const QString kCompleted = QString::fromLatin1(QuestProgressService::completedKey);
const QString kProgress = QString::fromLatin1(QuestProgressService::progressKey);
const QString kCorrupt = QString::fromLatin1(QuestProgressService::corruptProgressKey);

QStringList levels(int from, int to)
{
    QStringList ids;
    for (int n = from; n <= to; ++n)
        ids << QStringLiteral("level_%1").arg(n);
    return ids;
}

class QuestProgressTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        time.clock.setNow(QDateTime(QDate(2025, 3, 7), QTime(9, 5, 0, 120)));
        zf::Container::instance().reset();
        zf::PreferencesStore::resetShared();
        startStore();
    }
    void TearDown() override
    {
        settle();
        zf::Container::instance().reset();
        zf::PreferencesStore::resetShared();
    }
    void startStore()
    {
        auto store = std::make_unique<SpService>();
        zt::await(store->init());
        sp = zf::Container::instance().put<SpService>(std::move(store));
    }
    // A new run: every service dropped, the stored file read again, the progress service
    // registered (and so loaded) as the map does it.
    QuestProgressService *restart()
    {
        settle();
        zf::Container::instance().reset();
        zf::PreferencesStore::resetShared();
        startStore();
        return QuestProgressService::ensureRegistered();
    }
    void settle()
    {
        for (int i = 0; i < 5; ++i)
            zt::processEvents();
    }
    void store(const QString &key, const QString &value)
    {
        zt::await(sp->setString(key, value));
    }

    zt::FakeTime time;
    zt::TempFolders folders;
    SpService *sp = nullptr;
};

TEST_F(QuestProgressTest, FirstStartUnlocksLevel1Only)
{
    QuestProgressService *service = QuestProgressService::ensureRegistered();
    EXPECT_EQ(service, QuestProgressService::ensureRegistered());
    EXPECT_EQ(service, QuestProgressService::to());
    EXPECT_EQ(service->unlockedLevels(), QStringList{QStringLiteral("level_1")});
    EXPECT_TRUE(service->completedLevels().isEmpty());
    EXPECT_TRUE(service->progressLevelIds().isEmpty());
    settle();
    EXPECT_EQ(sp->getList(kUnlocked), QStringList{QStringLiteral("level_1")});
    EXPECT_FALSE(sp->containsKey(kCompleted));
    EXPECT_FALSE(sp->containsKey(kProgress));
}

TEST_F(QuestProgressTest, OpeningTwiceMakesOneRecordAndCountsAsCompleted)
{
    QuestProgressService *service = QuestProgressService::ensureRegistered();
    service->markLevelAsVisited(QStringLiteral("level_3"));
    settle();
    const QString written = sp->getString(kProgress);
    service->markLevelAsVisited(QStringLiteral("level_3"));
    EXPECT_EQ(service->completedLevels(), QStringList{QStringLiteral("level_3")});
    EXPECT_EQ(service->progressLevelIds(), QStringList{QStringLiteral("level_3")});
    const auto record = service->getLevelProgress(QStringLiteral("level_3"));
    ASSERT_TRUE(record);
    EXPECT_FALSE(record->isCompleted);
    EXPECT_EQ(record->attempts, 0);
    EXPECT_FALSE(record->completedAt.isValid());
    settle();
    EXPECT_EQ(sp->getString(kProgress), written);
    EXPECT_EQ(written, QStringLiteral(R"({"level_3":{"levelId":"level_3","isCompleted":false,"score":0,"correctCount":0,)"
                                      R"("totalCount":0,"completedAt":null,"attempts":0}})"));
}

TEST_F(QuestProgressTest, PassingCountsAttemptsUnlocksTheNextIdAndPersists)
{
    QuestProgressService *service = QuestProgressService::ensureRegistered();
    service->completeLevel(QStringLiteral("level_21"), 88, 7, 8);
    service->markLevelAsVisited(QStringLiteral("level_1"));
    EXPECT_EQ(service->getLevelProgress(QStringLiteral("level_21"))->attempts, 1);
    EXPECT_EQ(service->unlockedLevels(), (QStringList{QStringLiteral("level_1"), QStringLiteral("level_22")}));
    settle();
    EXPECT_EQ(sp->getString(kProgress),
              QStringLiteral(R"({"level_21":{"levelId":"level_21","isCompleted":true,"score":88,"correctCount":7,)"
                             R"("totalCount":8,"completedAt":"2025-03-07T09:05:00.120","attempts":1},)"
                             R"("level_1":{"levelId":"level_1","isCompleted":false,"score":0,"correctCount":0,)"
                             R"("totalCount":0,"completedAt":null,"attempts":0}})"));

    // The second pass replaces the record: its own numbers and time, one more attempt. Passing a
    // level that was only opened gives attempts 1.
    time.clock.setNow(QDateTime(QDate(2025, 3, 8), QTime(10, 0)));
    service->completeLevel(QStringLiteral("level_21"), 100, 8, 8);
    service->completeLevel(QStringLiteral("level_1"), 67, 10, 15);
    auto second = service->getLevelProgress(QStringLiteral("level_21"));
    EXPECT_EQ(second->attempts, 2);
    EXPECT_EQ(second->score, 100);
    EXPECT_EQ(second->correctCount, 8);
    EXPECT_EQ(second->completedAt, QDateTime(QDate(2025, 3, 8), QTime(10, 0)));
    EXPECT_EQ(service->getLevelProgress(QStringLiteral("level_1"))->attempts, 1);
    EXPECT_EQ(service->completedLevels(), (QStringList{QStringLiteral("level_21"), QStringLiteral("level_1")}));
    EXPECT_EQ(service->unlockedLevels(),
              (QStringList{QStringLiteral("level_1"), QStringLiteral("level_22"), QStringLiteral("level_2")}));

    QuestProgressService *next = restart();
    EXPECT_EQ(next->unlockedLevels(),
              (QStringList{QStringLiteral("level_1"), QStringLiteral("level_22"), QStringLiteral("level_2")}));
    EXPECT_EQ(next->completedLevels(), (QStringList{QStringLiteral("level_21"), QStringLiteral("level_1")}));
    EXPECT_EQ(next->getLevelProgress(QStringLiteral("level_21")), second);
    EXPECT_EQ(next->progressLevelIds(), (QStringList{QStringLiteral("level_21"), QStringLiteral("level_1")}));
}

TEST_F(QuestProgressTest, NextLevelIdFollowsTheFirstNumber)
{
    EXPECT_EQ(QuestProgressService::nextLevelId(QStringLiteral("level_21")), QStringLiteral("level_22"));
    EXPECT_EQ(QuestProgressService::nextLevelId(QStringLiteral("level_35")), QStringLiteral("level_36"));
    EXPECT_EQ(QuestProgressService::nextLevelId(QStringLiteral("my_level_4_b")), QStringLiteral("level_5"));
    EXPECT_EQ(QuestProgressService::nextLevelId(QStringLiteral("intro")), std::nullopt);

    QuestProgressService *service = QuestProgressService::ensureRegistered();
    service->completeLevel(QStringLiteral("level_35"), 75, 6, 8);
    EXPECT_TRUE(service->isLevelUnlocked(QStringLiteral("level_36")));
    service->completeLevel(QStringLiteral("bonus"), 100, 1, 1);
    EXPECT_EQ(service->unlockedLevels().size(), 2);
}

TEST_F(QuestProgressTest, ResetThenUnlockAllGivesLevels1To30)
{
    QuestProgressService *service = QuestProgressService::ensureRegistered();
    service->completeLevel(QStringLiteral("level_5"), 80, 20, 25);
    service->unlockLevel(QStringLiteral("level_33"));
    service->resetAllProgress();
    EXPECT_EQ(service->unlockedLevels(), QStringList{QStringLiteral("level_1")});
    EXPECT_TRUE(service->completedLevels().isEmpty());
    EXPECT_TRUE(service->progressLevelIds().isEmpty());
    settle();
    EXPECT_EQ(sp->getString(kProgress), QStringLiteral("{}"));
    EXPECT_TRUE(sp->getList(kCompleted).isEmpty());

    service->unlockAllLevels();
    EXPECT_EQ(service->unlockedLevels(), levels(1, 30));
    settle();
    EXPECT_EQ(sp->getList(kUnlocked), levels(1, 30));
}

TEST_F(QuestProgressTest, StoredRecordWithoutAttemptsCountsAsOnePass)
{
    zt::await(sp->setList(kUnlocked, {QStringLiteral("level_1"), QStringLiteral("level_8")}));
    zt::await(sp->setList(kCompleted, {QStringLiteral("level_7")}));
    store(kProgress, QStringLiteral(R"({"level_7":{"levelId":"level_7","isCompleted":true,"score":80,)"
                                    R"("correctCount":20,"totalCount":25,"completedAt":"2025-03-01T08:00:00.000"}})"));
    QuestProgressService *service = restart();
    EXPECT_EQ(service->unlockedLevels(), (QStringList{QStringLiteral("level_1"), QStringLiteral("level_8")}));
    EXPECT_EQ(service->getLevelProgress(QStringLiteral("level_7"))->attempts, 1);
    service->completeLevel(QStringLiteral("level_7"), 90, 23, 25);
    EXPECT_EQ(service->getLevelProgress(QStringLiteral("level_7"))->attempts, 2);
}

// Bad stored values: what can be read is kept, the unreadable text is set aside before anything
// overwrites it, and nothing else is written at load.
TEST_F(QuestProgressTest, CorruptProgressKeepsTheReadableRecords)
{
    zt::await(sp->setList(kUnlocked, {QStringLiteral("level_1"), QStringLiteral("level_2")}));
    const QString stored = QStringLiteral(
        R"({"level_1":{"levelId":"level_1","isCompleted":true,"score":90,"correctCount":14,"totalCount":15,"completedAt":null,"attempts":1},)"
        R"("level_2":{"levelId":"level_2","isCompleted":true,"score":"high","correctCount":14,"totalCount":15},)"
        R"("level_3":{"levelId":"level_3","isCompleted":false,"score":0,"correctCount":0,"totalCount":0,"completedAt":null,"attempts":0},)"
        R"("level_4":7})");
    store(kProgress, stored);
    QuestProgressService *service = restart();
    EXPECT_EQ(service->progressLevelIds(), (QStringList{QStringLiteral("level_1"), QStringLiteral("level_3")}));
    EXPECT_EQ(service->getLevelProgress(QStringLiteral("level_1"))->score, 90);
    settle();
    EXPECT_EQ(sp->getString(kProgress), stored);
    EXPECT_EQ(sp->getString(kCorrupt), stored);

    // The next change writes the state in memory over the stored text.
    service->markLevelAsVisited(QStringLiteral("level_5"));
    settle();
    const QuestJson written = QuestJson::parse(sp->getString(kProgress).toStdString());
    std::vector<std::string> keys;
    for (auto it = written.begin(); it != written.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"level_1", "level_3", "level_5"}));
}

TEST_F(QuestProgressTest, BadValuesOfEachKeyAreSurvived)
{
    struct Case
    {
        const char *name;
        std::function<void(QuestProgressTest &)> prepare;
        QStringList unlocked;
        QStringList completed;
        qsizetype records;
    };
    const QString record = QStringLiteral(R"({"level_2":{"levelId":"level_2","isCompleted":true,"score":70,)"
                                          R"("correctCount":7,"totalCount":10,"completedAt":null,"attempts":1}})");
    const QList<Case> cases{
        {"progressNotJson",
         [](QuestProgressTest &t) {
             zt::await(t.sp->setList(kCompleted, {QStringLiteral("level_2")}));
             t.store(kProgress, QStringLiteral("{not json"));
         },
         {QStringLiteral("level_1")}, {QStringLiteral("level_2")}, 0},
        {"progressArray", [](QuestProgressTest &t) { t.store(kProgress, QStringLiteral("[1,2]")); },
         {QStringLiteral("level_1")}, {}, 0},
        {"unlockedIsText",
         [record](QuestProgressTest &t) {
             t.store(kUnlocked, QStringLiteral("level_9"));
             zt::await(t.sp->setList(kCompleted, {QStringLiteral("level_2")}));
             t.store(kProgress, record);
         },
         {QStringLiteral("level_1")}, {QStringLiteral("level_2")}, 1},
        {"completedIsText",
         [record](QuestProgressTest &t) {
             t.store(kCompleted, QStringLiteral("level_2"));
             t.store(kProgress, record);
         },
         {QStringLiteral("level_1")}, {}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        zt::await(sp->clear());
        c.prepare(*this);
        QuestProgressService *service = restart();
        ASSERT_TRUE(service);
        EXPECT_EQ(service->unlockedLevels(), c.unlocked);
        EXPECT_EQ(service->completedLevels(), c.completed);
        EXPECT_EQ(service->progressLevelIds().size(), c.records);
        // A change afterwards works and writes a readable state.
        service->completeLevel(QStringLiteral("level_1"), 100, 15, 15);
        settle();
        EXPECT_TRUE(service->isLevelUnlocked(QStringLiteral("level_2")));
        EXPECT_EQ(sp->getList(kUnlocked), service->unlockedLevels());
        EXPECT_TRUE(QuestJson::parse(sp->getString(kProgress).toStdString()).contains("level_1"));
    }
}

} // namespace
