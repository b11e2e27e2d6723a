// The walkman's records: the settings as stored, the word as written, the queue of spoken items
// and the poll that follows the media session.
#include "walkman_fixture.h"

#include "modules/walkman/managers/walkman_index_sync_manager.h"
#include "modules/walkman/managers/walkman_queue_builder.h"
#include "modules/walkman/models/walkman_models.h"

#include "base/sp_service.h"

using namespace std::chrono_literals;

namespace {

// Adds nothing to WalkmanTest. The name gives these tests a suite of their own, while the store,
// the fake clock and the toasts still come from the fixture.
class WalkmanModelsTest : public WalkmanTest
{
};

// An item without a "text" key yields an empty string, so it shows up as an extra entry in a
// comparison instead of vanishing from it.
QStringList texts(const QList<WalkmanQueueItem> &items)
{
    QStringList out;
    for (const WalkmanQueueItem &item : items)
        out << item.value(QStringLiteral("text")).toString();
    return out;
}

} // namespace

TEST_F(WalkmanModelsTest, StoredSettingsReadByTheirRules)
{
    struct Case
    {
        const char *stored;
        WalkmanConfig expected;
    };
    // Each expected value changes one field of a default WalkmanConfig, so the first two cases
    // also check that keys absent from the stored text keep their defaults.
    WalkmanConfig three;
    three.repeatCount = 3;
    WalkmanConfig one;
    one.playbackSpeed = 1.0;
    const std::vector<Case> cases{
        {R"({"repeatCount": 3})", three},
        {R"({"playbackSpeed": 1})", one},
        // A wrong type anywhere leaves the whole stored text unread.
        {R"({"repeatCount": "3", "skipExamples": true})", defaultWalkmanConfig},
        {R"({"repeatCount": null})", defaultWalkmanConfig},
        {"not json", defaultWalkmanConfig},
        {"", defaultWalkmanConfig},
    };
    for (const Case &c : cases) {
        // The write is awaited because the manager made next reads the same key. Each round
        // overwrites that key and uses a new manager, so no case sees the settings of the one
        // before.
        zt::await(sp->setString(WalkmanConfigManager::configKey, QString::fromUtf8(c.stored)));
        WalkmanConfigManager manager;
        manager.loadConfig();
        EXPECT_EQ(manager.value(), c.expected) << c.stored;
    }
    // A key that is absent is a different case from the empty string stored above; both end in the
    // defaults.
    zt::await(sp->remove(WalkmanConfigManager::configKey));
    WalkmanConfigManager missing;
    missing.loadConfig();
    EXPECT_EQ(missing.value(), defaultWalkmanConfig);
    // "playbackSpeed": 1 is an integer on the wire and a real number after reading.
    EXPECT_TRUE(WalkmanConfig::fromJson(Json::parse(R"({"playbackSpeed": 1})")).toJson()["playbackSpeed"].is_number_float());
    // Comparing the dumped text pins what a comparison of values would let through: the order of
    // the keys, and playbackSpeed written as 1.0 while the counts stay 1.
    EXPECT_EQ(WalkmanConfig{}.toJson().dump(), R"({"repeatCount":1,"showWordInfo":true,"autoPlayNext":true,)"
                                               R"("playbackSpeed":1.0,"wordInterval":1,"spellLettersEnabled":false,)"
                                               R"("skipExamples":false,"onlyPlayWord":false})");
}

TEST_F(WalkmanModelsTest, AChangeIsStoredAtOnceWithItsTypesAndToasted)
{
    WalkmanConfigManager manager;
    manager.updateConfig(defaultWalkmanConfig.copyWith({.repeatCount = 4, .playbackSpeed = 1.25}));
    settle();
    const Json stored = Json::parse(sp->getString(WalkmanConfigManager::configKey).toStdString());
    // The type is checked apart from the value because a JSON 4.0 also compares equal to 4.
    EXPECT_TRUE(stored["repeatCount"].is_number_integer());
    EXPECT_EQ(stored["repeatCount"], 4);
    EXPECT_DOUBLE_EQ(stored["playbackSpeed"].get<double>(), 1.25);
    EXPECT_TRUE(stored["wordInterval"].is_number_integer());
    EXPECT_TRUE(toasts.contains(QStringLiteral("success:设置已保存")));
    // The second manager shares only the store with the first, so the 4 it reads must come from
    // the stored text.
    WalkmanConfigManager again;
    again.loadConfig();
    EXPECT_EQ(again.value().repeatCount, 4);
}

TEST_F(WalkmanModelsTest, CopyWithKeepsTheHiddenWordCard)
{
    // showWordInfo is set against its default of true, and the copy below names every setting
    // except this one. A copyWith that started from the defaults would turn it back to true.
    WalkmanConfig hidden;
    hidden.showWordInfo = false;
    const WalkmanConfig changed = hidden.copyWith({.repeatCount = 5, .autoPlayNext = false, .playbackSpeed = 2.0, .wordInterval = 0,
                                                   .spellLettersEnabled = true, .skipExamples = true, .onlyPlayWord = true});
    EXPECT_FALSE(changed.showWordInfo);
    EXPECT_EQ(changed.repeatCount, 5);
    EXPECT_TRUE(changed.onlyPlayWord);
    EXPECT_EQ(hidden.copyWith({}).repeatCount, 1);
}

TEST_F(WalkmanModelsTest, AWordIsWrittenWithEveryKeyInOrder)
{
    // The two empty arguments make walkmanWord leave the example and its translation unset, which
    // is why "examples" is expected as null further down and not as an empty string.
    WalkmanWord word = walkmanWord(QStringLiteral("1"), QStringLiteral("дом"), QStringLiteral("房子"), {}, {});
    const Json json = word.toJson();
    // Collected into a vector, so the comparison fails on a changed order as well as on a missing
    // or additional key.
    std::vector<std::string> keys;
    for (const auto &item : json.items())
        keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"wordId", "word", "translation", "pronunciation", "partOfSpeech", "difficulty",
                                              "examples", "exampleTranslation", "tags", "imageUrl", "learningMode", "wordbookId",
                                              "wordbookTitle", "memoryStage", "nextReviewDate", "isMastered", "firstLearnedAt",
                                              "lastLearnedAt"}));
    EXPECT_EQ(json["memoryStage"], 0);
    EXPECT_EQ(json["isMastered"], false);
    EXPECT_EQ(json["tags"], Json::array());
    EXPECT_TRUE(json["nextReviewDate"].is_null() && json["firstLearnedAt"].is_null() && json["lastLearnedAt"].is_null());
    EXPECT_TRUE(json["examples"].is_null());
}

TEST_F(WalkmanModelsTest, TheQueueCoversEveryWordOnceFromTheStartWord)
{
    const QList<WalkmanWord> words{walkmanWord("a", "A", "甲", "Ea", "例甲"), walkmanWord("b", "B", "乙", "Eb", "例乙"),
                                   walkmanWord("c", "C", "丙", "Ec", "例丙")};
    // Three words with four texts each, read twice, make 24 items. The passes of one word stand
    // together, and after the last word the queue wraps round: from start 1 the order is b b c c a
    // a.
    WalkmanConfig twice;
    twice.repeatCount = 2;
    const QueueBuildResult queue = WalkmanQueueBuilder::buildForegroundTtsQueue(twice, 1, words);
    EXPECT_EQ(texts(queue.items), QStringList({"B", "乙", "Eb", "例乙", "B", "乙", "Eb", "例乙", "C", "丙", "Ec", "例丙", "C", "丙",
                                               "Ec", "例丙", "A", "甲", "Ea", "例甲", "A", "甲", "Ea", "例甲"}));
    // One id for each word in playing order, however often the word is repeated in the items.
    EXPECT_EQ(queue.wordIds, QStringList({"b", "c", "a"}));
    // "wordIndex" is the word's place in the list passed in, held as a string, and not its place
    // in the queue: the first item already carries "1" because the queue starts at word 1.
    EXPECT_EQ(queue.items.first(), (WalkmanQueueItem{{"text", "B"}, {"language", "ru"}, {"wordIndex", "1"}, {"wordId", "b"}}));
    EXPECT_EQ(queue.items[1].value("language").toString(), "zh");

    // A start beyond the list starts at word 0; a repeat count of 0 reads once.
    WalkmanConfig none;
    // With the count of 0 read as one pass, three words of four texts give the 12 items expected
    // below.
    none.repeatCount = 0;
    const QueueBuildResult beyond = WalkmanQueueBuilder::buildForegroundTtsQueue(none, 7, words);
    EXPECT_EQ(beyond.wordIds, QStringList({"a", "b", "c"}));
    EXPECT_EQ(beyond.items.size(), 12);
    EXPECT_TRUE(WalkmanQueueBuilder::buildForegroundTtsQueue(none, 0, {}).items.isEmpty());
}

TEST_F(WalkmanModelsTest, TheItemsOfOneWordFollowTheSettings)
{
    struct Case
    {
        // Laid over the default settings, so a row names just what differs from them.
        WalkmanConfig::Changes changes;
        WalkmanWord word;
        QStringList expected;
    };
    // The hyphen and the digit are there for the spelling case: the word is spoken as "ёж-2" but
    // spelled "ё ж", as only its Cyrillic letters are kept.
    const WalkmanWord full = walkmanWord("1", "ёж-2", "刺猬", "Ёж спит.", "刺猬在睡觉。");
    // onlyPlayWord drops the word's translation but keeps the example together with the example's
    // translation; skipExamples drops both of those and keeps the word's translation.
    const std::vector<Case> cases{
        {{.onlyPlayWord = true}, full, {"ёж-2", "Ёж спит.", "刺猬在睡觉。"}},
        {{.skipExamples = true}, full, {"ёж-2", "刺猬"}},
        {{.spellLettersEnabled = true}, full, {"ёж-2", "ё ж", "刺猬", "Ёж спит.", "刺猬在睡觉。"}},
        {{.spellLettersEnabled = true}, walkmanWord("2", "Привет!", "", "", ""), {"Привет!", "П р и в е т"}},
        // Latin letters only: no spelling item.
        {{.spellLettersEnabled = true}, walkmanWord("3", "OK", "", "", ""), {"OK"}},
        // An empty translation and no example: one item a pass.
        {{}, walkmanWord("4", "да", "", "", ""), {"да"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(texts(WalkmanQueueBuilder::_buildWordItems(defaultWalkmanConfig.copyWith(c.changes), c.word, 0)), c.expected)
            << c.word.word.toStdString();
}

TEST_F(WalkmanModelsTest, ThePollFollowsTheSessionAndHoldsAfterAManualSwitch)
{
    // The container owns the service and the test keeps a plain pointer to drive it. The sync
    // manager is not handed the service as an argument.
    auto *service = zf::Container::instance().put(std::make_unique<AppAudioService>());
    QList<int> synced;
    QList<bool> playing;
    const QList<WalkmanWord> words = walkmanWords(3);
    // The written return type matters: without it the lambda would return a copy of the list. The
    // list and the two logs are declared before the manager, so they outlive it.
    WalkmanIndexSyncManager sync({.getWords = [&words]() -> const QList<WalkmanWord> & { return words; },
                                  .onWordIndexChanged = [&](int index) { synced << index; },
                                  .onPlayingStateChanged = [&](bool flag) { playing << flag; },
                                  .onRotationChanged = {}});
    // Four items a word from start word 1: queue positions 0 to 3 belong to word 1, 4 to 7 to word
    // 2, and 8 to 11 to word 0. The positions set below rely on this layout.
    QList<WalkmanQueueItem> items = WalkmanQueueBuilder::buildForegroundTtsQueue(defaultWalkmanConfig, 1, words).items;
    items[4].remove(QStringLiteral("wordIndex")); // the first item of word 2
    sync.subscribeToService(items);
    EXPECT_EQ(sync.queueToWordIndex().mid(0, 5), QList<int>({1, 1, 1, 1, -1}));

    service->isPlaying.setValue(true);
    advance(200ms);
    // Several 50 ms steps pass, yet the log holds a single entry: an unchanged state is not
    // reported again.
    EXPECT_EQ(playing, QList<bool>({true}));
    EXPECT_EQ(synced, QList<int>({1}));

    // An item without its word maps to -1 and leaves the word alone.
    service->currentQueueIndex.setValue(4);
    advance(200ms);
    EXPECT_EQ(synced, QList<int>({1}));

    // Within 500 ms of a manual switch the poll holds; afterwards it follows again.
    sync.markManualSwitching();
    // Position 8 is the first item of word 0. At 400 ms the guard still holds the change back; the
    // next 200 ms bring the total to 600 ms, past the guard, and 0 is reported.
    service->currentQueueIndex.setValue(8);
    advance(400ms);
    EXPECT_EQ(synced, QList<int>({1}));
    advance(200ms);
    EXPECT_EQ(synced, QList<int>({1, 0}));

    // The position one past the queue's end (the session has spoken everything) maps to nothing.
    service->currentQueueIndex.setValue(int(items.size()));
    // The stop is still reported although the position, 12 in a queue whose last is 11, belongs to
    // no word.
    service->isPlaying.setValue(false);
    advance(200ms);
    EXPECT_EQ(synced, QList<int>({1, 0}));
    EXPECT_EQ(playing, QList<bool>({true, false}));

    sync.unsubscribe();
    // Position 0 maps to word 1 while the last word reported was 0, so a poll still running would
    // add a 1 to the log.
    service->currentQueueIndex.setValue(0);
    advance(400ms);
    EXPECT_EQ(synced, QList<int>({1, 0}));

    // A stop within the guard leaves no guard behind: the next queue is followed from its first poll.
    sync.subscribeToService(items);
    sync.markManualSwitching();
    sync.unsubscribe();
    sync.subscribeToService(items);
    service->currentQueueIndex.setValue(8);
    advance(200ms);
    // The clock stands still between the two subscriptions and the position is still 0, so the two
    // 1s come from the subscribe calls themselves, the second one repeating a word already
    // reported. The last 0 is position 8, seen within 200 ms; a guard left over from
    // markManualSwitching would have held it back for 500 ms.
    EXPECT_EQ(synced, QList<int>({1, 0, 1, 1, 0}));
    sync.unsubscribe();
}
