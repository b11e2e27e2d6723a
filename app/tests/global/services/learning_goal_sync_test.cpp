#include <gtest/gtest.h>

#include "feature_test.h"
#include "global/services/learning_goal_service.h"
#include "global/services/learning_record_sync_service.h"
#include "base/sp_service.h"

#include <QJsonDocument>

using namespace std::chrono_literals;

namespace {

class LearningGoalSyncTest : public zt::FeatureTest
{
protected:
    bool save(QStringList ids, QList<bool> correct)
    {
        LearningRecordSyncService service;
        // Driven on the fake clock: the client's retries of a failed post take no real time.
        const auto saved = drive(service.saveLearningRecord(QStringLiteral("wb-1"), std::move(correct), true,
                                                            QStringLiteral("flashcard"), std::move(ids)));
        // An empty result means the save did not finish; that fails the test here, so it cannot
        // pass for a plain refusal.
        EXPECT_TRUE(saved);
        return saved.value_or(false);
    }
};

} // namespace

TEST_F(LearningGoalSyncTest, GoalIsAMultipleOfFiveFromFiveToFourHundred)
{
    EXPECT_EQ(LearningGoalService::getDailyGoal(), 20);
    const struct
    {
        int goal;
        bool accepted;
    } cases[] = {{5, true}, {400, true}, {35, true}, {0, false}, {4, false}, {401, false}, {405, false}, {23, false}, {-5, false}};
    // Follows the last accepted goal: after 5, 400 and 35 the six refused values must leave 35 in
    // place. 0 and 405 are multiples of five outside the range, 23 is inside it but no multiple.
    int stored = 20;
    for (const auto &c : cases) {
        EXPECT_EQ(zt::await(LearningGoalService::setDailyGoal(c.goal)), std::optional(c.accepted)) << c.goal;
        if (c.accepted)
            stored = c.goal;
        EXPECT_EQ(LearningGoalService::getDailyGoal(), stored) << c.goal;
    }
    EXPECT_EQ(zt::await(LearningGoalService::getMaxGoal()), std::optional(400));
}

TEST_F(LearningGoalSyncTest, RecordsAreSentUnchangedAndOnlyDataTrueCounts)
{
    // With nothing to send the answer is false and no request goes out.
    EXPECT_FALSE(save({}, {}));
    EXPECT_EQ(backend.countFor(VocabularyApi::updateRecordsPath), 0);

    EXPECT_TRUE(save({QStringLiteral("w2"), QStringLiteral("w1")}, {false, true}));
    // Compared as text, so key order counts too, and the words keep the caller's order w2, w1 with
    // their results in step.
    EXPECT_EQ(backend.lastFor(VocabularyApi::updateRecordsPath)->body,
              R"({"wordbookId":"wb-1","learningMode":"flashcard","wordIds":["w2","w1"],"correctList":[false,true],"review":true})");

    // Data false, no data, no envelope, a reply that is no envelope at all and a dropped
    // connection: each a refusal, none an error reaching the caller.
    const struct
    {
        const char *name;
        zt::StandInFault fault;
    } refusals[] = {
        {"data false", {.body = QByteArray(R"({"success":true,"code":2000,"message":"ok","data":false})")}},
        {"no data", {.body = QByteArray(R"({"success":true,"code":2000,"message":"ok"})")}},
        {"empty body", {.body = QByteArray()}},
        {"gateway page", {.status = 502, .body = QByteArray("<html>Bad Gateway</html>")}},
        {"dropped connection", {.dropConnection = true}},
    };
    for (const auto &c : refusals) {
        backend.setFault(VocabularyApi::updateRecordsPath, c.fault);
        EXPECT_FALSE(save({QStringLiteral("w1")}, {true})) << c.name;
        backend.clearFaults();
    }
}
