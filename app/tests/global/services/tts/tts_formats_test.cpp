// The pure rules of speech: language detection, request formats, voice tables, cache keys.
#include "speech/hybrid_tts_service.h"
#include "speech/tts_cache_manager.h"
#include "speech/tts_downloaders/edge_tts_v2_downloader.h"
#include "speech/tts_engine_factory.h"
#include "speech/tts_handlers/tts_handlers_manager.h"
#include "speech/tts_platform_voice.h"
#include "models/tts_synthesis_request.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Pins the static conversion rules behind speech with tables of inputs and exact outputs, without
// a network, clock or service object. Text goes through language detection, then a language and
// voice preference choose a voice, and rate, volume and pitch become the texts or numbers an
// engine takes. The two neural-voice proxies differ in both scale and fallback, so their
// expectations must not be merged. Cache keys and JSON are compared as whole strings, so a change
// in formatting fails here.
TEST(TtsFormats, LanguageDetection)
{
    // One script alone decides the language, while a mix of both gives none; Latin letters and
    // digits decide nothing. The two escaped characters are the ends of the Chinese range, both
    // inclusive.
    const struct
    {
        const char *text;
        std::optional<QString> expected;
    } cases[] = {
        {"你好", QStringLiteral("zh")},
        {"Привет", QStringLiteral("ru")},
        {"ёж", QStringLiteral("ru")},
        {"Привет 你好", std::nullopt},
        {"hello 123", std::nullopt},
        {"", std::nullopt},
        {"ЁЛКА", QStringLiteral("ru")},
        {"\xe4\xb8\x80", QStringLiteral("zh")},  // U+4E00
        {"\xe9\xbf\xbf", QStringLiteral("zh")},  // U+9FFF
        {"\xe3\x80\x82", std::nullopt},          // U+3002, a full stop, is no Chinese character
    };
    for (const auto &c : cases)
        EXPECT_EQ(HybridTtsService::detectLanguage(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(TtsFormats, NeuralVoiceTexts)
{
    // The percentage is the rate times 200, held within 100 either way: 0.3 gives +60%, while 0.9
    // would give 180 and stops at +100%. Zero keeps its plus sign.
    const struct
    {
        double rate;
        const char *text;
    } rates[] = {{0, "+0%"}, {0.3, "+60%"}, {0.9, "+100%"}, {-0.2, "-40%"}, {0.25, "+50%"}, {-0.5, "-100%"}};
    for (const auto &r : rates)
        EXPECT_EQ(TtsEngineFactory::_convertRateToEdgeFormat(r.rate), QLatin1String(r.text)) << r.rate;

    // Volume is (value - 1) * 100 percent and pitch (value - 1) * 50 Hz, so 0.8 gives -20% and
    // -10Hz. Both must round, not truncate: 1.2 - 1 is slightly below 0.2 in binary and would
    // otherwise come out as +19%.
    const struct
    {
        double value;
        const char *volume;
        const char *pitch;
    } factors[] = {{0.8, "-20%", "-10Hz"}, {1.0, "+0%", "+0Hz"}, {1.2, "+20%", "+10Hz"}, {0.9, "-10%", "-5Hz"},
                   {1.01, "+1%", "+1Hz"}};
    for (const auto &f : factors) {
        EXPECT_EQ(TtsEngineFactory::_convertVolumeToEdgeFormat(f.value), QLatin1String(f.volume)) << f.value;
        EXPECT_EQ(TtsEngineFactory::_convertPitchToEdgeFormat(f.value), QLatin1String(f.pitch)) << f.value;
    }
}

TEST(TtsFormats, SecondProxyRateAndLongRussianText)
{
    // 50 characters still count as short; the slower reading of Russian starts at 51.
    const QString short50 = QString(50, QChar(u'д'));
    const QString long51 = QString(51, QChar(u'д'));
    // Here the percentage is the rate times 100, capped at +50%. A rate of -0.4, or one as near as
    // -0.395, counts as no choice and gives +0%, as does NaN, while -0.38 stays -38%. Long Russian
    // text turns that +0% into -30%, but a real choice such as 0.1 is kept.
    const struct
    {
        double rate;
        QString text;
        const char *language;
        const char *expected;
    } cases[] = {
        {-0.4, QStringLiteral("да"), "ru", "+0%"},
        {-0.395, QStringLiteral("да"), "ru", "+0%"},
        {-0.38, QStringLiteral("да"), "ru", "-38%"},
        {0.8, QStringLiteral("да"), "ru", "+50%"},
        {std::numeric_limits<double>::quiet_NaN(), QStringLiteral("да"), "ru", "+0%"},
        {0, short50, "ru", "+0%"},
        {0, long51, "ru", "-30%"},
        {0, long51, "ru-RU", "-30%"},
        {-0.4, long51, "ru", "-30%"},
        {0.1, long51, "ru", "+10%"},
        {0, long51, "zh", "+0%"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(EdgeTtsV2Downloader::_rateText(c.text, QLatin1String(c.language), c.rate), QLatin1String(c.expected))
            << c.rate << " " << c.text.size() << " " << c.language;
}

TEST(TtsFormats, TextLimitOfTheSecondProxy)
{
    EXPECT_TRUE(EdgeTtsV2Downloader::_prepareRequest(QString(5000, u'a'), QStringLiteral("ru"), {}, 0));
    // One character over the limit yields no request at all, not a shortened text.
    EXPECT_FALSE(EdgeTtsV2Downloader::_prepareRequest(QString(5001, u'a'), QStringLiteral("ru"), {}, 0));
    const auto body = EdgeTtsV2Downloader::_prepareRequest(QStringLiteral("да"), QStringLiteral("ru"), {}, 0);
    ASSERT_TRUE(body);
    // The comparison covers field order and unescaped Cyrillic as well as the defaults: an empty
    // voice becomes the language's standard one.
    EXPECT_EQ(body->dump(), R"({"text":"да","voice":"ru-RU-SvetlanaNeural","rate":"+0%","volume":"+0%","pitch":"+0Hz"})");
}

TEST(TtsFormats, VoiceTables)
{
    const auto none = std::optional<QString>();
    // Given a voice of another language, the first proxy picks the one that 男声 would give for the
    // requested language, while the second falls back to its default. The first knows only bare
    // codes such as `ru`; the second also takes `ru-RU`. An unsupported language gives no voice.
    const struct
    {
        const char *language;
        const char *voice;
        std::optional<QString> edge;
        std::optional<QString> edgeV2;
    } neural[] = {
        {"ru", "zh-CN-YunxiNeural", QStringLiteral("ru-RU-DmitryNeural"), QStringLiteral("ru-RU-SvetlanaNeural")},
        {"ru", "", QStringLiteral("ru-RU-SvetlanaNeural"), QStringLiteral("ru-RU-SvetlanaNeural")},
        {"ru", "男声", QStringLiteral("ru-RU-DmitryNeural"), QStringLiteral("ru-RU-DmitryNeural")},
        {"en", "ru-RU-DmitryNeural", none, none},
        {"ru-RU", "ru-RU-DmitryNeural", none, QStringLiteral("ru-RU-DmitryNeural")},
        {"zh", "ru-RU-DmitryNeural", QStringLiteral("zh-CN-YunxiNeural"), QStringLiteral("zh-CN-XiaoxiaoNeural")},
        {"zh", "男声", QStringLiteral("zh-CN-YunxiNeural"), QStringLiteral("zh-CN-YunxiNeural")},
        {"zh-CN", "", none, QStringLiteral("zh-CN-XiaoxiaoNeural")},
    };
    for (const auto &v : neural) {
        const QString language = QLatin1String(v.language);
        // 男声 is not Latin-1, so the voice has to be decoded as UTF-8; the language codes are plain
        // ASCII.
        const QString voice = QString::fromUtf8(v.voice);
        EXPECT_EQ(TtsEngineFactory::getEdgeTtsVoice(language, voice), v.edge) << v.language << " " << v.voice;
        EXPECT_EQ(EdgeTtsV2Downloader::getVoice(language, voice), v.edgeV2) << v.language << " " << v.voice;
    }

    // Unlike the neural tables, this one always answers here: an unknown voice, or a known voice
    // with an unsupported language, becomes Katerina.
    const struct
    {
        const char *language;
        const char *voice;
        const char *expected;
    } cloud[] = {{"ru", "Ethan", "Ethan"}, {"ru", "ru-RU-SvetlanaNeural", "Katerina"}, {"fr", "Ethan", "Katerina"},
                 {"zh", "Eric", "Eric"}};
    for (const auto &c : cloud)
        EXPECT_EQ(TtsEngineFactory::getQwenVoice(QLatin1String(c.language), QLatin1String(c.voice)),
                  QLatin1String(c.expected));
    EXPECT_EQ(TtsEngineFactory::getAvailableQwenTtsVoices().value(QStringLiteral("zh")).size(), 17);
    EXPECT_EQ(TtsEngineFactory::_mapLangToQwenLanguageType(QStringLiteral("ru")), QStringLiteral("Russian"));
    // Only the bare code is mapped; a code with a region falls to Auto.
    EXPECT_EQ(TtsEngineFactory::_mapLangToQwenLanguageType(QStringLiteral("ru-RU")), QStringLiteral("Auto"));
}

TEST(TtsFormats, CacheKey)
{
    // Audio files are named by these keys, so any change to how a key is built would leave files
    // already on disk unreachable. The fixed values catch that, with a negative rate and Cyrillic
    // text among them.
    EXPECT_EQ(TtsCacheManager::generateCacheKey(QStringLiteral("abc"), QStringLiteral("ru"), QStringLiteral("v"), 0),
              QStringLiteral("455a49aba9e1cc98c4bdfbc25fe2740f"));
    EXPECT_EQ(TtsCacheManager::generateCacheKey(QStringLiteral("abc"), QStringLiteral("ru"), QStringLiteral("v"), -0.3),
              QStringLiteral("a94dfa02c4b01351201ba8bbe308a530"));
    EXPECT_EQ(TtsCacheManager::generateCacheKey(QStringLiteral("Привет"), QStringLiteral("ru"),
                                                QStringLiteral("ru-RU-SvetlanaNeural"), 0.25),
              QStringLiteral("9dcae5e9050d3fce311abd40f47f22e5"));
    EXPECT_NE(TtsCacheManager::generateCacheKey(QStringLiteral("abc"), QStringLiteral("ru"), QStringLiteral("v"), 0.1),
              TtsCacheManager::generateCacheKey(QStringLiteral("abc"), QStringLiteral("ru"), QStringLiteral("v"), 0));
    EXPECT_EQ(TtsCacheManager::_decimalText(0.1), QStringLiteral("0.1"));
    // Whole numbers keep one decimal place.
    EXPECT_EQ(TtsCacheManager::_decimalText(-2), QStringLiteral("-2.0"));
}

TEST(TtsFormats, PlatformVoiceRanges)
{
    // `systemRate` is (speed - 1) + rate, held within 0.5 either way, and `qtRate` doubles it to
    // fill Qt's range of -1 to 1. Speed 1.5 with rate 0.2 gives 0.7, cut to 0.5 and then 1.0;
    // speed 0.8 with rate -0.1 gives -0.3 and then -0.6.
    const struct
    {
        double speed, rate, systemRate, qtRate;
    } rates[] = {{1, 0, 0, 0}, {1.5, 0.2, 0.5, 1.0}, {0.8, -0.1, -0.3, -0.6}, {0.2, 0, -0.5, -1.0}};
    for (const auto &r : rates) {
        EXPECT_NEAR(TtsHandlersManager::systemRate(r.speed, r.rate), r.systemRate, 1e-9);
        EXPECT_NEAR(TtsPlatformVoice::qtRate(TtsHandlersManager::systemRate(r.speed, r.rate)), r.qtRate, 1e-9);
    }
    EXPECT_DOUBLE_EQ(TtsPlatformVoice::qtPitch(1.0), 0.0);
    EXPECT_DOUBLE_EQ(TtsPlatformVoice::qtPitch(1.25), 0.5);
    // Pitch is (value - 1) * 2, so 3.0 would give 4 and is capped at 1. Volume passes through
    // unchanged up to its cap of 1.
    EXPECT_DOUBLE_EQ(TtsPlatformVoice::qtPitch(3.0), 1.0);
    EXPECT_DOUBLE_EQ(TtsPlatformVoice::qtVolume(0.8), 0.8);
    EXPECT_DOUBLE_EQ(TtsPlatformVoice::qtVolume(1.5), 1.0);
}

TEST(TtsFormats, SynthesisRecords)
{
    TtsSynthesisRequest request{QStringLiteral("да"), QStringLiteral("Katerina"), QStringLiteral("Russian")};
    // `forceRegenerate` was not set above, yet it is written out as false.
    EXPECT_EQ(request.toJson().dump(), R"({"text":"да","voice":"Katerina","languageType":"Russian","forceRegenerate":false})");
    const auto reply = TtsSynthesisResponse::fromJson(Json::parse(R"({"audioUrl":"http://a/b.wav","fromCache":true,"duration":1.5})"));
    EXPECT_EQ(reply.audioUrl, QStringLiteral("http://a/b.wav"));
    EXPECT_EQ(reply.fromCache, true);
    // A duration sent as text ends in an exception, not in a partly filled record.
    EXPECT_THROW(TtsSynthesisResponse::fromJson(Json::parse(R"({"audioUrl":"x","duration":"long"})")), DecodeError);
}

} // namespace
