#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QStandardPaths>

#include "study_settings_fixture.h"
#include "speech_stack.h"

#include "global/services/font_size_service.h"
#include "global/services/haptic_feedback_service.h"
#include "global/services/theme_service.h"
#include "speech/tts_preload_manager.h"
#include "modules/alphabet/alphabet_controller.h"
#include "modules/alphabet/alphabet_settings_state.h"
#include "widgets/file_dialog_folder.h"
#include "modules/quest/data/quest_data_manager.h"
#include "palette_names.h"
#include "modules/study_settings/custom_color_picker.h"
#include "modules/study_settings/study_settings_palette.h"
#include "modules/study_settings/study_settings_tiles.h"
#include "utils/file_utils.h"

#include "folders.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>

using namespace std::chrono_literals;

namespace {

class StudySettingsTilesTest : public zt::StudySettingsTest
{
};

TEST_F(StudySettingsTilesTest, FontTileShowsTheTruncatedPercentage)
{
    auto *fonts = zf::Container::instance().put(std::make_unique<FontSizeService>());
    AppearanceTiles looks;
    for (const auto &[scale, percent] : std::vector<std::pair<double, const char *>>{
             {0.75, "(75%)"}, {1.0, "(100%)"}, {1.6, "(160%)"}, {1.239, "(123%)"}}) {
        zt::awaitVoid(fonts->setFontSizeValue(scale));
        EXPECT_TRUE(looks.fontLine().startsWith(QStringLiteral("当前：") + fonts->stepLabel())) << scale;
        EXPECT_TRUE(looks.fontLine().endsWith(QLatin1String(percent))) << looks.fontLine().toStdString();
    }
}

TEST_F(StudySettingsTilesTest, SwitchingHapticsOnGivesOneMediumImpact)
{
    auto device = std::make_unique<RecordingHapticDevice>();
    RecordingHapticDevice *events = device.get();
    auto *haptics = zf::Container::instance().put(std::make_unique<HapticFeedbackService>(std::move(device)));
    AppearanceTiles looks;
    ASSERT_TRUE(looks.hapticEnabled());
    looks.toggleHaptic();
    EXPECT_FALSE(haptics->enabled());
    EXPECT_TRUE(events->events.isEmpty());
    looks.toggleHaptic();
    EXPECT_TRUE(looks.hapticEnabled());
    EXPECT_EQ(events->events, QStringList{"medium"});
}

// Without an alphabet controller the choice goes straight to the preferences and shows at once;
// with one, through it.
TEST_F(StudySettingsTilesTest, AlphabetChoiceWithAndWithoutController)
{
    {
        AlphabetTileState tile;
        EXPECT_EQ(tile.pronunciationType(), QStringLiteral("human"));
        EXPECT_EQ(tile.handwritingFont(), QStringLiteral("MarckScript"));
        tile.choosePronunciationType(QStringLiteral("machine"));
        tile.chooseHandwritingFont(QStringLiteral("GreatVibes"));
        EXPECT_EQ(tile.pronunciationType(), QStringLiteral("machine"));
        settle();
        EXPECT_EQ(sp->getString(QStringLiteral("alphabet_pronunciation_type")), QStringLiteral("machine"));
        EXPECT_EQ(sp->getString(QStringLiteral("alphabet_handwriting_font")), QStringLiteral("GreatVibes"));
    }
    auto *alphabet = zf::Container::instance().put(std::make_unique<AlphabetController>());
    AlphabetTileState tile;
    tile.choosePronunciationType(QStringLiteral("human"));
    EXPECT_EQ(alphabet->pronunciationType(), QStringLiteral("human"));
    EXPECT_EQ(tile.pronunciationType(), QStringLiteral("human"));
    // A value the controller takes by another way shows on the card too.
    QSignalSpy typeShown(&tile, &AlphabetTileState::pronunciationTypeChanged);
    QSignalSpy fontShown(&tile, &AlphabetTileState::handwritingFontChanged);
    alphabet->setPronunciationType(QStringLiteral("machine"));
    alphabet->setHandwritingFont(QStringLiteral("GreatVibes"));
    EXPECT_EQ(typeShown.count(), 1);
    EXPECT_EQ(fontShown.count(), 1);
    EXPECT_EQ(tile.handwritingFont(), QStringLiteral("GreatVibes"));
}

TEST_F(StudySettingsTilesTest, GoalSnapsToMultiplesOfFiveWithinRange)
{
    struct Case
    {
        double value;
        int maxGoal;
        int goal;
    };
    for (const Case &c : {Case{22.4, 400, 20}, Case{22.5, 400, 25}, Case{2, 400, 5}, Case{401, 400, 400},
                          Case{397.4, 400, 395}, Case{397.5, 400, 400}, Case{60, 50, 50}}) {
        EXPECT_EQ(SettingsTileRules::snapGoal(c.value, c.maxGoal), c.goal) << c.value << " of " << c.maxGoal;
    }
    EXPECT_EQ(SettingsTileRules::goalDivisions(400), 79);
    LearningGoalSettingsState host;
    EXPECT_EQ(host.goal(), 20);
    host.changeGoal(35);
    settle();
    EXPECT_EQ(sp->getInt(QStringLiteral("daily_learning_goal")), 35);
    // The study store's own "dailyGoal" is left alone.
    EXPECT_FALSE(sp->containsKey(key(fixtureUserId, "dailyGoal")));
}

// The scheme names and toasts; the background choices and the default option's mark.
TEST_F(StudySettingsTilesTest, SchemesAndBackgrounds)
{
    AppearanceTiles looks;
    for (const auto &[scheme, name] : std::vector<std::pair<const char *, const char *>>{
             {"purple", "紫色"}, {"violet", "violet"}, {"slate", "slate"}, {"custom", "自定义"}, {"navy", "海军蓝"}})
        EXPECT_EQ(SettingsTileRules::schemeDisplayName(QLatin1String(scheme)), QString::fromUtf8(name));
    looks.chooseScheme(QStringLiteral("violet"));
    EXPECT_EQ(looks.currentSchemeLine(), QStringLiteral("当前：violet"));
    EXPECT_TRUE(toasts.contains(QStringLiteral("success:已切换为violet主题")));

    ASSERT_EQ(SettingsTileRules::backgrounds().size(), 4);
    const QVariantMap first = SettingsTileRules::backgrounds().first().toMap();
    EXPECT_TRUE(looks.defaultBackgroundSelected());
    looks.chooseAssetBackground(first.value(QStringLiteral("assetPath")).toString(), first.value(QStringLiteral("name")).toString());
    EXPECT_FALSE(looks.defaultBackgroundSelected());
    EXPECT_TRUE(looks.canClearBackground());
    EXPECT_FALSE(looks.showsFilePreview());
    looks.clearBackground();
    EXPECT_TRUE(looks.defaultBackgroundSelected());
    EXPECT_FALSE(looks.canClearBackground());
}

// The background picker opens in the user's pictures before anything was picked in this run (the
// home folder without one), afterwards where the last file came from.
TEST_F(StudySettingsTilesTest, BackgroundPickerOpensInThePicturesThenTheLastFolder)
{
    FileDialogFolder::forget();
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString expected = QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
    EXPECT_EQ(SettingsTileRules::backgroundPickerFolder(), QUrl::fromLocalFile(expected));
    const QString png = folders.root() + QStringLiteral("/picked.png");
    ASSERT_TRUE(QImage(4, 4, QImage::Format_RGB32).save(png));
    FileDialogFolder folder;
    folder.remember(QUrl::fromLocalFile(png));
    EXPECT_EQ(SettingsTileRules::backgroundPickerFolder(), QUrl::fromLocalFile(folders.root()));
    FileDialogFolder::forget();
}

// A picked PNG is kept as a JPEG ".jpg" of at most 1920 x 1080 in the documents' "backgrounds"
// folder and becomes the background; a file that is no picture is refused and changes nothing.
TEST_F(StudySettingsTilesTest, PickedBackgroundIsCopiedAsJpg)
{
    const QString png = folders.root() + QStringLiteral("/picked.png");
    QImage picture(3000, 1000, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(png));
    const QString notes = folders.root() + QStringLiteral("/notes.txt");
    QFile text(notes);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("no picture");
    text.close();

    EXPECT_FALSE(SettingsTileRules::useBackgroundFile(QUrl::fromLocalFile(notes)).isEmpty());
    EXPECT_EQ(theme->backgroundImageType(), QStringLiteral("none"));
    EXPECT_TRUE(toasts.last().startsWith(QStringLiteral("error:选择图片失败: ")));

    EXPECT_EQ(SettingsTileRules::useBackgroundFile(QUrl::fromLocalFile(png)), QString());
    const QString stored = theme->customBackgroundImagePath();
    EXPECT_TRUE(stored.startsWith(zf::Folders::documents() + QStringLiteral("/backgrounds/custom_background_")));
    EXPECT_TRUE(stored.endsWith(QStringLiteral(".jpg")));
    EXPECT_TRUE(QFileInfo(stored).isFile());
    QImageReader copy(stored);
    EXPECT_EQ(copy.format(), QByteArray("jpeg"));
    EXPECT_EQ(copy.size(), QSize(1920, 640));
    EXPECT_EQ(theme->backgroundImageType(), QStringLiteral("file"));
    AppearanceTiles looks;
    EXPECT_TRUE(looks.showsFilePreview());
    EXPECT_EQ(toasts.last(), QStringLiteral("success:背景图片设置成功"));
}

TEST_F(StudySettingsTilesTest, SpeechSelectorTexts)
{
    EXPECT_EQ(HybridTtsSettingsState::offlineModelSubtitle(QStringLiteral("zh"), {}, QStringLiteral("alt")), QStringLiteral("中文模型：备用"));
    EXPECT_EQ(HybridTtsSettingsState::offlineModelSubtitle(QStringLiteral("zh"), {}, QStringLiteral("x")), QStringLiteral("中文模型：默认"));
    EXPECT_EQ(HybridTtsSettingsState::offlineModelSubtitle(QStringLiteral("ru"), QStringLiteral("dmitri"), {}),
              QStringLiteral("俄语模型：dmitri"));
    EXPECT_EQ(HybridTtsSettingsState::offlineModelSubtitle(QStringLiteral("ru"), QStringLiteral("other"), {}),
              QStringLiteral("俄语模型：irina（默认）"));
    EXPECT_EQ(HybridTtsSettingsState::offlineModelSubtitle(QStringLiteral("de"), {}, {}), QStringLiteral("当前语言不支持切换"));
    EXPECT_EQ(SettingsTileRules::percentText(12.5), QStringLiteral("13%"));
    EXPECT_EQ(SettingsTileRules::percentText(80), QStringLiteral("80%"));
    EXPECT_EQ(HybridTtsSettingsState::voiceNamesOf(QStringLiteral("qwenTts"), QStringLiteral("ru")).size(), 17);
    EXPECT_TRUE(HybridTtsSettingsState::voiceNamesOf(QStringLiteral("sherpaOnnx"), QStringLiteral("ru")).isEmpty());
    // The voice tables are the speech service's lists of the language, in its order and named by
    // the section; a language the service lists nothing for offers no voice.
    const struct
    {
        const char *engine;
        const char *language;
        int count;
        const char *firstId;
        const char *firstName;
        const char *lastId;
        const char *lastName;
    } tables[] = {
        {"edgeTts", "ru", 2, "ru-RU-SvetlanaNeural", "俄语女声 (Svetlana)", "ru-RU-DmitryNeural", "俄语男声 (Dmitry)"},
        {"edgeTtsV2", "zh", 2, "zh-CN-XiaoxiaoNeural", "中文女声 (晓晓)", "zh-CN-YunxiNeural", "中文男声 (云希)"},
        {"qwenTts", "zh", 17, "Cherry", "芊悦 (Cherry)", "Eric", "四川-程川 (Eric)"},
        {"system", "ru", 1, "ru-RU-voice", "俄语系统语音", "ru-RU-voice", "俄语系统语音"},
        {"edgeTts", "de", 0, "", "", "", ""},
        {"qwenTts", "de", 0, "", "", "", ""},
        {"system", "de", 0, "", "", "", ""},
    };
    for (const auto &t : tables) {
        SCOPED_TRACE(testing::Message() << t.engine << " " << t.language);
        const QVariantList table = HybridTtsSettingsState::voiceNamesOf(QString::fromLatin1(t.engine), QString::fromLatin1(t.language));
        ASSERT_EQ(table.size(), t.count);
        if (t.count == 0)
            continue;
        EXPECT_EQ(table.first().toMap().value(u"id"_qs).toString(), QString::fromUtf8(t.firstId));
        EXPECT_EQ(table.first().toMap().value(u"name"_qs).toString(), QString::fromUtf8(t.firstName));
        EXPECT_EQ(table.last().toMap().value(u"id"_qs).toString(), QString::fromUtf8(t.lastId));
        EXPECT_EQ(table.last().toMap().value(u"name"_qs).toString(), QString::fromUtf8(t.lastName));
    }

    // With the speech service: an unknown voice becomes the engine's first; the sliders save in
    // the service's units.
    HybridTtsService *speech = startSpeech();
    HybridTtsSettingsState host;
    host.chooseEngine(QStringLiteral("edgeTtsV2"));
    host.chooseLanguage(QStringLiteral("zh"));
    EXPECT_EQ(host.voice(), QStringLiteral("zh-CN-XiaoxiaoNeural"));
    EXPECT_EQ(host.voiceText(), QStringLiteral("中文女声 (晓晓)"));
    host.setParameter(QStringLiteral("rate"), 75);
    host.setParameter(QStringLiteral("volume"), 60);
    settle();
    EXPECT_DOUBLE_EQ(speech->rate(), 0.5);
    EXPECT_DOUBLE_EQ(speech->volume(), 0.6);
    EXPECT_EQ(speech->voice(), QStringLiteral("zh-CN-XiaoxiaoNeural"));
}

// The sample stopped and asked again in the other language while the first one's audio is still
// on its way: the first one's answer, for a sample the stop took over, leaves the button the stop
// of the sample still being fetched.
TEST_F(StudySettingsTilesTest, ASampleStoppedAndPlayedAgainKeepsItsStopUntilItPlays)
{
    zt::SpeechStack speech;
    ASSERT_TRUE(speech.install(*sp));
    HybridTtsSettingsState host;
    host.chooseEngine(QStringLiteral("edgeTtsV2"));
    host.chooseLanguage(QStringLiteral("ru"));
    speech.voice.setFault(zt::EdgeTtsV2ProxyPaths::generate, zt::holdFault());
    host.playTest();
    ASSERT_TRUE(zt::runUntil([&] { return speech.voice.heldCount() == 1; }));
    ASSERT_TRUE(host.isTestPlaying());
    host.stopTest();
    settle();
    ASSERT_FALSE(host.isTestPlaying());

    host.chooseLanguage(QStringLiteral("zh"));
    host.playTest();
    ASSERT_TRUE(zt::runUntil([&] {
        settle(std::chrono::milliseconds(20));
        return speech.voice.heldCount() == 2;
    }));
    ASSERT_TRUE(speech.voice.releaseFirstHeld());
    settle(300ms);
    EXPECT_TRUE(host.isTestPlaying()) << "the second sample is still being fetched";
    EXPECT_FALSE(speech.playing());

    speech.voice.clearFaults();
    speech.voice.releaseHeld();
    ASSERT_TRUE(zt::runUntil([&] {
        settle(std::chrono::milliseconds(20));
        return speech.playing();
    }));
    EXPECT_EQ(speech.synthesized().last(), HybridTtsSettingsState::testText(QStringLiteral("zh")));
}

// The twelve steps: skipped ones (not registered) and failing ones do not count; the preferences,
// the log and the secrets stay, only the "cache" subfolder is emptied.
TEST_F(StudySettingsTilesTest, CacheClearingCountsTheStepsThatWentThrough)
{
    startSpeech();
    zf::Container::instance().put(std::make_unique<TtsPreloadManager>());
    StudySettingsController *store = startStore();
    settle();

    const QString cache = FileUtils::getCacheDirectory();
    QDir().mkpath(cache + QStringLiteral("/pictures"));
    QFile cached(cache + QStringLiteral("/pictures/a.png"));
    ASSERT_TRUE(cached.open(QIODevice::WriteOnly));
    cached.write("x");
    cached.close();
    const QString support = FileUtils::getAppDirectory();
    zt::await(sp->setBool(QStringLiteral("greetingBannerEnabled"), false));
    const QString preferences = support + QStringLiteral("/preferences.json");
    ASSERT_TRUE(QFileInfo(preferences).isFile());
    // A log file of an earlier run in the log folder.
    QDir().mkpath(support + QStringLiteral("/log"));
    const QString log = support + QStringLiteral("/log/earlier.log");
    QFile earlier(log);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("a line");
    earlier.close();

    // Skipped: favourites and stress (neither registered). The quest catalogue's list goes and
    // comes back with the same levels.
    const QList<QuestLevelModel *> levels = QuestDataManager::instance().getAllLevels();
    EXPECT_EQ(drive(store->clearAppCache()), 10);
    EXPECT_EQ(toasts.last(), QStringLiteral("success:缓存清理完成 (10/12)"));
    EXPECT_EQ(QuestDataManager::instance().getAllLevels(), levels);
    settle();
    EXPECT_FALSE(QFileInfo::exists(cache + QStringLiteral("/pictures")));
    EXPECT_TRUE(QFileInfo(cache).isDir());
    EXPECT_TRUE(QFileInfo(preferences).isFile());
    EXPECT_TRUE(QFileInfo(log).isFile());
    EXPECT_FALSE(sp->getBool(QStringLiteral("greetingBannerEnabled"), true));

    // A failing step is caught, and the later ones still run.
    ToastUtils::resetForTest();
    store->cacheSteps[3].run = []() -> QCoro::Task<void> {
        throw std::runtime_error("statistics busy");
        co_return;
    };
    EXPECT_EQ(drive(store->clearAppCache()), 9);
    EXPECT_EQ(toasts.last(), QStringLiteral("success:缓存清理完成 (9/12)"));
}

// "立即清除" confirmed again while the clearing runs (the card opens its sheet again meanwhile):
// the steps run once, with one snackbar; once done, the next confirmation clears again.
TEST_F(StudySettingsTilesTest, ClearingConfirmedAgainWhileItRunsClearsOnce)
{
    StudySettingsController *store = startStore();
    settle();
    int runs = 0;
    store->cacheSteps = {CacheClearingStep{{}, [&runs]() -> QCoro::Task<void> {
                                               ++runs;
                                               co_await zf::delay(std::chrono::seconds(1));
                                           },
                                           QString(), QString()}};
    QSignalSpy cleared(store, &StudySettingsController::cacheCleared);
    store->startClearAppCache();
    settle(200ms);
    store->startClearAppCache();
    settle(2s);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(cleared.count(), 1);

    store->startClearAppCache();
    settle(2s);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(cleared.count(), 2);
}

} // namespace

TEST(StudySettingsPalette, TheFileHoldsEveryNameTheModuleAsksForAndNoOther)
{
    EXPECT_TRUE(zt::paletteHoldsExactly(QStringLiteral(":/study_settings/palette.json"), StudySettingsPalette::colorNames()));
}

// The colour picker offers the same swatches in the same order, and starts from the same purple
// when no theme is there, as when they were written into its code.
TEST(StudySettingsPalette, ThePickersColoursKeepTheirValuesAndOrder)
{
    const QList<QRgb> swatches{0xFFF44336, 0xFFE91E63, 0xFF9C27B0, 0xFF673AB7, 0xFF3F51B5, 0xFF2196F3, 0xFF03A9F4, 0xFF00BCD4,
                               0xFF009688, 0xFF4CAF50, 0xFF8BC34A, 0xFFCDDC39, 0xFFFFC107, 0xFFFF9800, 0xFFFF5722, 0xFF795548,
                               0xFF9E9E9E, 0xFF607D8B, 0xFF6849DD, 0xFF3262C7, 0xFF9BE34F, 0xFFEF2F5A, 0xFFE79641};
    EXPECT_EQ(ColorPickerRules::presetValues(), swatches);
    const QVariantList offered = ColorPickerRules::presets();
    ASSERT_EQ(offered.size(), swatches.size());
    for (qsizetype i = 0; i < swatches.size(); ++i)
        EXPECT_EQ(offered.at(i).value<QColor>().rgba(), swatches.at(i)) << "swatch " << i + 1;
    for (const bool dark : {false, true})
        EXPECT_EQ(StudySettingsPalette::color(QStringLiteral("pickerFallbackPrimary"), dark).rgba(), 0xFF6849DDu);
}
