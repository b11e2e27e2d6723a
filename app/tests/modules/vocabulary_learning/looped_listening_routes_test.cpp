// The two routes' looped listening keep what they always differed in: the flash cards hold the
// repeats to 1 .. 10 and the speed to 0.5 .. 2.0, the favourites take them as given, and each
// says its own texts when there is nothing to play.
#include "../../global/services/service_fixture.h"

#include "modules/favorites/favorite_words_brainwash_service.h"
#include "modules/vocabulary_learning/flashcard_learning/services/flashcard_brainwash_service.h"

#include "utils/toast_utils.h"

#include <gtest/gtest.h>

namespace {

class LoopedListeningRoutesTest : public ToastRecordingServiceFixture
{
};

} // namespace

TEST_F(LoopedListeningRoutesTest, OnlyTheFlashCardsHoldTheSettingsToTheirRanges)
{
    struct Case
    {
        int repeats;
        double speed;
        int favouriteRepeats;
        double favouriteSpeed;
        int cardRepeats;
        double cardSpeed;
    };
    const Case cases[] = {{0, 0.25, 0, 0.25, 1, 0.5}, {20, 3.0, 20, 3.0, 10, 2.0}, {5, 1.25, 5, 1.25, 5, 1.25}};
    for (const Case &c : cases) {
        FavoriteWordsBrainwashService favourites;
        FlashcardBrainwashService cards;
        favourites.setRepeatCount(c.repeats);
        favourites.setPlaybackSpeed(c.speed);
        cards.setBrainwashRepeatCount(c.repeats);
        cards.setBrainwashPlaybackSpeed(c.speed);
        EXPECT_EQ(favourites.repeatCount(), c.favouriteRepeats) << c.repeats;
        EXPECT_DOUBLE_EQ(favourites.playbackSpeed(), c.favouriteSpeed) << c.speed;
        EXPECT_EQ(cards.brainwashRepeatCount(), c.cardRepeats) << c.repeats;
        EXPECT_DOUBLE_EQ(cards.brainwashPlaybackSpeed(), c.cardSpeed) << c.speed;
    }
}

TEST_F(LoopedListeningRoutesTest, EachRouteSaysItsOwnTextsWhenThereIsNothingToPlay)
{
    FavoriteWordsBrainwashService favourites;
    FlashcardBrainwashService cards;
    favourites.startBrainwash({}, {});
    cards.startBrainwash({}, false, {});
    EXPECT_FALSE(favourites.isBrainwashMode());
    EXPECT_FALSE(cards.isBrainwashMode());

    FavoriteWordResponse silentWord;
    silentWord.id = 7;
    FlashcardData silentCard;
    silentCard.id = QStringLiteral("7");
    silentCard.word = QStringLiteral("дом");
    favourites.startBrainwash({silentWord}, {});
    cards.startBrainwash({silentCard}, true, {});
    EXPECT_TRUE(favourites.isBrainwashMode());
    EXPECT_TRUE(cards.isBrainwashMode()) << "a sentence card without a sentence or translation is silent";
    EXPECT_EQ(toasts(), (QStringList{"没有可用的收藏单词", "没有可用的单词", "没有可用的收藏单词进行洗脑训练", "没有可用的单词进行洗脑训练"}));
}
