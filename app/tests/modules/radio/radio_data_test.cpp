// The radio's authored data: the built-in stations, the whitelist and the filter tables.
#include "russian_spelling.h"

#include "modules/radio/data/radio_directory_tables.h"
#include "modules/radio/data/russian_radio_stations.h"
#include "modules/radio/services/radio_browser_api_service.h"
#include "modules/radio/widgets/radio_palette.h"
#include "palette_names.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>
#include <QUrl>

namespace {

namespace T = RadioDirectoryTables;

// Flattens stations into two entries each, name then description, in list order. The 35 built-in
// and 18 whitelist stations together give 106 texts. Ids and stream URLs are left out, so the
// language checks don't see them.
QStringList texts(const QList<RadioStation> &stations)
{
    QStringList out;
    for (const RadioStation &station : stations)
        out << station.name << station.description;
    return out;
}

// A plain, case-sensitive substring search, so callers lower-case a URL before passing it in. A
// fragment may match anywhere in the text, not just in the host. An empty list gives false, but an
// empty fragment would match every text.
bool containsAny(const QString &text, const QStringList &fragments)
{
    for (const QString &fragment : fragments)
        if (text.contains(fragment))
            return true;
    return false;
}

} // namespace

TEST(RadioStationData, CountsIdsAndStreams)
{
    const QList<RadioStation> builtIn = RussianRadioStations::getAllStations();
    const QList<RadioStation> whitelist = T::whitelist();
    // The sizes are asserted before anything else because the checks further down go by position;
    // a wrong count ends the test here.
    ASSERT_EQ(builtIn.size(), 35);
    ASSERT_EQ(whitelist.size(), 18);

    QSet<QString> ids;
    QSet<QString> streams;
    // One pair of sets covers both lists, so an id or stream shared between a built-in and a
    // whitelist station fails just like a repeat within one list.
    for (const RadioStation &station : builtIn + whitelist) {
        EXPECT_FALSE(ids.contains(station.id)) << station.id.toStdString();
        EXPECT_FALSE(streams.contains(station.streamUrl)) << station.streamUrl.toStdString();
        ids.insert(station.id);
        streams.insert(station.streamUrl);
        // Strict mode refuses malformed text that Qt's default tolerant parsing would repair. The
        // host is tested as well, since a relative URL without one can still be valid.
        const QUrl url(station.streamUrl, QUrl::StrictMode);
        EXPECT_TRUE(url.isValid() && !url.host().isEmpty()) << station.streamUrl.toStdString();
        EXPECT_TRUE(station.streamUrl.startsWith(QLatin1String("http://")) || station.streamUrl.startsWith(QLatin1String("https://")));
        EXPECT_FALSE(station.name.isEmpty());
        EXPECT_FALSE(station.isFavorite);
        EXPECT_FALSE(station.iconUrl.has_value());
    }
    for (const RadioStation &station : builtIn) {
        EXPECT_TRUE(station.id.startsWith(QLatin1String("builtin_"))) << station.id.toStdString();
        EXPECT_FALSE(station.description.isEmpty()) << station.id.toStdString();
    }
    for (int i = 0; i < whitelist.size(); ++i) {
        // Order matters here: indices 0 to 12 must be whitelist_1 to whitelist_13, and indices 13
        // to 17 must be local_1 to local_5 (13 - 12 = 1). Inserting a station in the middle shifts
        // every later id.
        const QString expected = i < 13 ? QStringLiteral("whitelist_%1").arg(i + 1) : QStringLiteral("local_%1").arg(i - 12);
        EXPECT_EQ(whitelist[i].id, expected);
        EXPECT_EQ(whitelist[i].category, RadioCategory::music);
        if (i < 13) {
            EXPECT_EQ(whitelist[i].name, QStringLiteral("Russian Radio Stream %1").arg(i + 1));
            EXPECT_TRUE(whitelist[i].description.startsWith(QStringLiteral("俄语电台 - ")));
            EXPECT_TRUE(whitelist[i].description.endsWith(QStringLiteral(" CDN")));
            EXPECT_TRUE(whitelist[i].streamUrl.startsWith(QLatin1String("https://")));
        }
    }
}

TEST(RadioStationData, StreamFormsThatDecideThePlayer)
{
    const QList<RadioStation> builtIn = RussianRadioStations::getAllStations();
    // Stations 3, 5 and 6 are AAC+ (".aacp"), 7 is plain http, 1 an HLS playlist; the rest https.
    EXPECT_TRUE(builtIn[0].streamUrl.endsWith(QLatin1String(".m3u8")));
    // Indices are one below the station numbers above, so 2, 4 and 5 are stations 3, 5 and 6. They
    // must pass the https loop below too.
    for (int i : {2, 4, 5})
        EXPECT_TRUE(builtIn[i].streamUrl.endsWith(QLatin1String(".aacp"))) << i;
    EXPECT_TRUE(builtIn[6].streamUrl.startsWith(QLatin1String("http://")));
    for (int i = 0; i < builtIn.size(); ++i)
        if (i != 6)
            EXPECT_TRUE(builtIn[i].streamUrl.startsWith(QLatin1String("https://"))) << i;
    // Categories are pinned by position, so adding or moving a built-in station means updating
    // these indices.
    EXPECT_EQ(builtIn[0].category, RadioCategory::news);
    EXPECT_EQ(builtIn[26].category, RadioCategory::news);
    EXPECT_EQ(builtIn[34].category, RadioCategory::talk);
    for (int i : {19, 20, 21})
        EXPECT_EQ(builtIn[i].category, RadioCategory::culture) << i;
}

TEST(RadioStationData, ChineseIsSimplifiedAndRussianIsSpelledRight)
{
    const QStringList all = texts(RussianRadioStations::getAllStations()) + texts(T::whitelist());
    // Simplified text comes back from the conversion unchanged, so any difference points to a
    // traditional character.
    const zt::Conversion conversion = zt::simplifiedByOpenCc(all);
    // Skipping leaves the test at once, so without the converter the Russian checks below don't
    // run either.
    if (!conversion.unavailable.isEmpty())
        GTEST_SKIP() << conversion.unavailable.toStdString();
    ASSERT_EQ(conversion.converted.size(), all.size());
    for (int i = 0; i < all.size(); ++i)
        EXPECT_EQ(conversion.converted[i], all[i]) << "traditional characters in " << all[i].toStdString();

    // A set, so a word used by several stations is looked up once.
    QSet<QString> russian;
    static const QRegularExpression cyrillicWord(QStringLiteral("[\\x{0400}-\\x{04FF}]+"));
    for (const QString &text : all) {
        EXPECT_TRUE(zt::mixedScriptWords(text).isEmpty()) << text.toStdString();
        // The pattern captures unbroken runs of Cyrillic letters. A Latin letter inside a word
        // would split it into two pieces, which is why mixed scripts are checked on the whole text
        // first.
        for (auto it = cyrillicWord.globalMatch(text); it.hasNext();)
            russian.insert(it.next().captured());
    }
    // Without this, a pattern that matched nothing would let the spelling check pass with no words
    // to judge.
    ASSERT_FALSE(russian.isEmpty());
    const zt::SpellingCheck spelling = zt::checkRussianSpelling(russian);
    if (!spelling.unavailable.isEmpty())
        GTEST_SKIP() << spelling.unavailable.toStdString();
    EXPECT_TRUE(spelling.unknown.isEmpty()) << spelling.unknown.join(u' ').toStdString();
}

// The tables that admit stations agree with the whitelist's own hosts, and a whitelist stream,
// read as a directory record, passes the filter wherever its host is tabled.
TEST(RadioStationData, FilterTablesAgreeWithTheWhitelist)
{
    ASSERT_EQ(T::blockedHosts().size(), 11);
    EXPECT_EQ(T::blockedHosts().last(), QStringLiteral(".ru/"));
    ASSERT_EQ(T::toleratedPortHosts().size(), 4);
    ASSERT_EQ(T::trustedCdns().size(), 6);
    ASSERT_EQ(T::blockedCdns().size(), 2);
    ASSERT_EQ(T::signedCdns().size(), 2);
    ASSERT_EQ(T::allowedRussianHosts().size(), 6);

    const QList<RadioStation> whitelist = T::whitelist();
    for (int i = 0; i < whitelist.size(); ++i) {
        const QString url = whitelist[i].streamUrl.toLower();
        const int number = i + 1;
        // Numbers count from 1, as in the ids. Comparing for equality works both ways: a fragment
        // broad enough to catch station 6 or a local one fails, as does a missing one.
        const bool trusted = (number >= 1 && number <= 5) || (number >= 7 && number <= 13);
        EXPECT_EQ(containsAny(url, T::trustedCdns()), trusted) << number;
        const bool tolerated = number <= 3 || number == 11 || number == 12 || number == 14 || number == 16;
        EXPECT_EQ(containsAny(url, T::toleratedPortHosts()), tolerated) << number;
        const bool allowedRussian = number <= 3 || number >= 14;
        EXPECT_EQ(containsAny(url, T::allowedRussianHosts()), allowedRussian) << number;
        EXPECT_EQ(containsAny(url, T::signedCdns()), number == 6) << number;
        EXPECT_FALSE(containsAny(url, T::blockedCdns())) << number;
    }
    // Every trusted, tolerated and allowed fragment names a whitelist host.
    for (const QStringList *table : {&T::trustedCdns(), &T::toleratedPortHosts(), &T::allowedRussianHosts()})
        for (const QString &fragment : *table) {
            // The loop above can't notice a fragment that matches nothing, because another entry
            // of the same table may satisfy it.
            bool used = false;
            for (const RadioStation &station : whitelist)
                used = used || station.streamUrl.toLower().contains(fragment);
            EXPECT_TRUE(used) << fragment.toStdString();
        }
}

TEST(RadioStation, ValueOperations)
{
    QList<RadioStation> first = RussianRadioStations::getAllStations();
    const QList<RadioStation> second = RussianRadioStations::getAllStations();
    EXPECT_EQ(first, second);
    first[0] = first[0].copyWith(true);
    EXPECT_FALSE(second[0].isFavorite);
    EXPECT_TRUE(first[0].isFavorite);
    // With the flag put back, the copy must equal the original, so copyWith(true) may change no
    // other compared field.
    RadioStation unchanged = first[0];
    unchanged.isFavorite = false;
    EXPECT_EQ(unchanged, second[0]);

    for (const RadioStation &station : second)
        for (const char *prefix : {"rb_", "whitelist_", "local_"})
            EXPECT_FALSE(station.id.startsWith(QLatin1String(prefix)));

    const RadioStation directory{"rb_x", "Name", "https://a.example/s", "", std::nullopt, RadioCategory::sports, false};
    const Json json = directory.toJson();
    // Comparing the whole dump fixes the key order, keeps a missing icon as an explicit null and
    // writes the category as the bare "sports", unlike the prefixed form radioCategoryText
    // returns.
    EXPECT_EQ(json.dump(), R"({"id":"rb_x","name":"Name","streamUrl":"https://a.example/s","description":"","iconUrl":null,"category":"sports","isFavorite":false})");
    EXPECT_EQ(radioCategoryText(RadioCategory::news), QStringLiteral("RadioCategory.news"));
    EXPECT_EQ(radioPlaybackStateText(RadioPlaybackState::paused), QStringLiteral("RadioPlaybackState.paused"));
}

TEST(RadioPalette, TheFileHoldsEveryNameTheModuleAsksForAndNoOther)
{
    // The ":/" path is a Qt resource, so the palette has to be built into the test binary.
    EXPECT_TRUE(zt::paletteHoldsExactly(QStringLiteral(":/radio/palette.json"), radio_palette::names()));
}
