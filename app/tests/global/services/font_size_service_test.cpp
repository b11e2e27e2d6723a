/*
 * Follows the font size and haptic settings from a change to the stored preference and the log
 * line. Calling restart and then creating a new service shows what is loaded from the store, and
 * settle lets pending saves finish before the store is read. The last test makes saving fail and
 * expects the setting to hold while the log reports the failure.
 */
#include "service_fixture.h"

#include "global/services/font_size_service.h"
#include "global/services/haptic_feedback_service.h"

#include "folders.h"

#include <QDir>
#include <QFile>

#include <cmath>
#include <functional>
#include <limits>

using namespace std::chrono_literals;

namespace {

TEST(FontSizeScaleTest, NearestStepEarlierOnTies)
{
    // 1.075, 1.25, 1.475 and 0.825 lie halfway between two steps and go to the smaller one: 1.25
    // gives large, not extraLarge. 5.0 is beyond the top and takes the last step; a NaN has no
    // nearest step and gives standard.
    const QList<std::pair<double, FontSizeScale::Value>> cases{
        {1.2, FontSizeScale::large},       {1.3, FontSizeScale::extraLarge}, {0.8, FontSizeScale::extraSmall},
        {1.075, FontSizeScale::standard},  {1.25, FontSizeScale::large},     {1.475, FontSizeScale::extraLarge},
        {0.825, FontSizeScale::extraSmall}, {5.0, FontSizeScale::huge},      {std::nan(""), FontSizeScale::standard},
    };
    for (const auto &[value, step] : cases)
        EXPECT_EQ(FontSizeScale::fromScale(value), step) << value;
}

class FontSizeServiceTest : public ServiceFixture
{
protected:
    // The container owns the service; the tests only borrow the pointer.
    FontSizeService *start()
    {
        return zf::Container::instance().put<FontSizeService>(std::make_unique<FontSizeService>());
    }
};

TEST_F(FontSizeServiceTest, LoadingClampsAndWritesBack)
{
    struct Case
    {
        // none: the key is absent from the store
        std::optional<double> stored;
        double scale;
        FontSizeScale::Value step;
    };
    // 2.0 and 0.5 are pulled to the ends of the range, 1.6 and 0.75. 1.2 is inside and stays 1.2,
    // so a scale is not rounded to its step.
    const QList<Case> cases{{std::nullopt, 1.0, FontSizeScale::standard},
                            {2.0, 1.6, FontSizeScale::huge},
                            {0.5, 0.75, FontSizeScale::extraSmall},
                            {1.2, 1.2, FontSizeScale::large}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored.value_or(-1));
        zt::await(sp->clear());
        if (c.stored)
            zt::await(sp->setDouble(FontSizeService::key, *c.stored));
        restart();
        FontSizeService *service = start();
        settle();
        EXPECT_DOUBLE_EQ(service->scale(), c.scale);
        EXPECT_EQ(service->step(), c.step);
        // The corrected value is written back, and an absent key ends up as 1.0. The fallback of
        // -1 lies outside the range, so a missing entry cannot pass for a stored one.
        EXPECT_DOUBLE_EQ(sp->getDouble(FontSizeService::key, -1), c.scale);
    }
}

TEST_F(FontSizeServiceTest, SettingClampsStoresAndNamesTheStep)
{
    FontSizeService *service = start();
    zt::awaitVoid(service->setFontSizeValue(3.0));
    EXPECT_DOUBLE_EQ(service->scale(), 1.6);
    EXPECT_EQ(service->currentText(), "当前：非常大 (160%)");
    zt::awaitVoid(service->setFontSizeValue(1.15));
    EXPECT_EQ(service->currentText(), "当前：大 (115%)");
    EXPECT_DOUBLE_EQ(sp->getDouble(FontSizeService::key, -1), 1.15);
    // A value that is not a number never reaches the store.
    zt::awaitVoid(service->setFontSizeValue(std::numeric_limits<double>::quiet_NaN()));
    // The fallback is 1.0, not the 1.15 set before, and it is stored as well.
    EXPECT_DOUBLE_EQ(service->scale(), 1.0);
    EXPECT_DOUBLE_EQ(sp->getDouble(FontSizeService::key, -1), 1.0);
}

// The log names the step and the scale, a whole scale with its ".0".
TEST_F(FontSizeServiceTest, TheLogLineNamesTheStepAndTheScale)
{
    FontSizeService *service = start();
    const QList<std::pair<double, QString>> cases{{1.0, "设置字体大小: 标准 (1.0x)"},
                                                  {2.0, "设置字体大小: 非常大 (1.6x)"},
                                                  {0.9, "设置字体大小: 小 (0.9x)"}};
    for (const auto &[value, line] : cases) {
        SCOPED_TRACE(value);
        // One millisecond past the log's burst window, so that this line is not held back because
        // of the previous case.
        time.advance(std::chrono::milliseconds(LogUtils::burstWindowMs + 1));
        zt::awaitVoid(service->setFontSizeValue(value));
        LogWriteUtils::getIns().flush();
        QFile file(LogWriteUtils::getIns().logFilePath);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains(line));
    }
}

class HapticTest : public ServiceFixture
{
protected:
    HapticFeedbackService *start()
    {
        return zf::Container::instance().put<HapticFeedbackService>(std::make_unique<HapticFeedbackService>());
    }
    // The cast is unchecked and relies on the fixture having installed a RecordingHapticDevice.
    // The list is returned by reference so that a test can clear it.
    static QStringList &events(HapticFeedbackService *s) { return static_cast<RecordingHapticDevice &>(s->device()).events; }
};

TEST_F(HapticTest, SwitchGatesEverySignal)
{
    HapticFeedbackService *haptic = start();
    EXPECT_TRUE(haptic->enabled());
    haptic->toggleHaptic();
    EXPECT_TRUE(events(haptic).isEmpty()); // switching off gives no signal
    haptic->lightImpact();
    haptic->mediumImpact();
    zt::awaitVoid(haptic->sustainedSuccessVibration());
    EXPECT_TRUE(events(haptic).isEmpty());

    haptic->toggleHaptic();
    // Switching on confirms itself with a single medium signal.
    EXPECT_EQ(events(haptic), QStringList{"medium"});
    settle();
    // The fallback is false, so only a stored true can pass.
    EXPECT_TRUE(sp->getBool(HapticFeedbackService::key, false));

    haptic->toggleHaptic();
    settle();
    restart();
    // A service with nothing stored starts enabled, as seen above, so the off state can only come
    // from the store.
    EXPECT_FALSE(start()->enabled());
}

TEST_F(HapticTest, SustainedTrainAndEarlyStop)
{
    HapticFeedbackService *haptic = start();
    auto train = haptic->sustainedSuccessVibration();
    // With signals 45 ms apart, the spacing the second train below relies on, the last of 35 comes
    // after 34 × 45 = 1530 ms, inside these 2 s.
    time.advance(2s);
    EXPECT_EQ(events(haptic).size(), 35);
    EXPECT_EQ(events(haptic).count("medium"), 9);
    EXPECT_EQ(events(haptic)[1], "selection");

    events(haptic).clear();
    auto second = haptic->sustainedSuccessVibration();
    time.advance(45ms * 3);
    haptic->toggleHaptic();
    time.advance(2s);
    // One signal at the start and one after each of the three 45 ms steps make 4. The switch-off
    // adds none, and neither do the 2 s after it.
    EXPECT_EQ(events(haptic).size(), 4);
}

// A setting whose save fails stays set for this run, and the log says the save failed instead of
// reporting it as done.
using SavingTest = ServiceFixture;

TEST_F(SavingTest, AFailedSaveIsLoggedAsAFailure)
{
    auto *font = zf::Container::instance().put<FontSizeService>(std::make_unique<FontSizeService>());
    auto *haptic = zf::Container::instance().put<HapticFeedbackService>(std::make_unique<HapticFeedbackService>());
    // Loading writes the font size back, so that save has to finish before the file is replaced
    // below.
    settle();
    // The preferences file turned into a folder: every later save fails.
    const QString path = zf::Folders::support() + QStringLiteral("/preferences.json");
    // The file has to go first, because mkpath cannot create a folder where a file stands. The
    // entry inside keeps the new folder from being removed as an empty one.
    QFile::remove(path);
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/blocked")));
    // This run's log file, in this test's folders, and no filter left from an earlier test's clock.
    LogWriteUtils::getIns().logFilePath.clear();
    LogUtils::resetFilters();

    // Gives an empty text when the log cannot be opened, which then fails the check for the
    // failure line.
    auto logText = [] {
        LogWriteUtils::getIns().flush();
        QFile file(LogWriteUtils::getIns().logFilePath);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    struct Case
    {
        const char *name;
        std::function<void()> change;
        std::function<bool()> stillSet;
        QString failure;
        QString success;
    };
    // The haptic switch starts on, so one toggle turns it off; hence "false" in its success line.
    const QList<Case> cases{
        {"font size", [&] { zt::awaitVoid(font->setFontSizeValue(1.2)); }, [&] { return font->scale() == 1.2; },
         "设置字体大小失败: ", "设置字体大小: 大 (1.2x)"},
        {"haptic switch", [&] { haptic->toggleHaptic(); }, [&] { return !haptic->enabled(); }, "保存震动设置失败: ",
         "保存震动设置: false"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        time.advance(std::chrono::milliseconds(LogUtils::burstWindowMs + 1));
        c.change();
        settle();
        EXPECT_TRUE(c.stillSet());
        const QString log = logText();
        EXPECT_TRUE(log.contains(c.failure)) << log.right(400).toStdString();
        // The log grows from case to case, but the cases have different texts, so an earlier line
        // cannot be taken for this one's.
        EXPECT_FALSE(log.contains(c.success));
    }
}

} // namespace
