// The station directory client: the playability filter, the record reading and the mirror
// rotation, against six mirrors served by a stand-in on a port of its own.
#include "feature_test.h"

#include "modules/radio/services/radio_browser_api_service.h"

#include "base/api/api.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

Json record(const char *url, const char *extra = "{}")
{
    Json json = Json::parse(extra);
    json["name"] = "Station";
    json["url_resolved"] = url;
    return json;
}

struct FilterCase
{
    const char *what;
    Json record;
    bool playable;
    int rule;
};

} // namespace

TEST(RadioPlayabilityFilter, EachRuleDecidesInItsTurn)
{
    const std::vector<FilterCase> cases{
        {"no address at all", Json::parse(R"({"name":"x"})"), false, 1},
        {"empty resolved, judged by url", Json::parse(R"({"name":"x","url_resolved":"","url":"https://zeno.fm/a"})"), true, 6},
        {"Russian-registered, any case", record("https://zeno.fm/a", R"({"countrycode":"ru"})"), false, 2},
        {"state broadcaster host", record("https://icecast.vgtrk.example/mayak"), false, 3},
        {"Belarus host with its port", record("http://stream.tvr.by:8000/live"), false, 3},
        {".ru/ even on an allowed host", record("http://nashe1.nashe.ru/nashe.mp3"), false, 3},
        {"numeric host before the port rule", record("http://10.1.2.3:8000/live"), false, 4},
        {"trusted CDN on an untolerated port", record("https://stream.zeno.fm:8000/a"), false, 5},
        {"tolerated port on a tolerated host", record("https://pub0201.hostingradio.ru:8000/a.mp3"), true, 6},
        {"trusted CDN", record("https://c7.radioboss.fm/stream/9"), true, 6},
        {"blocked CDN", record("https://live.streamguys1.com/x"), false, 7},
        {"signed CDN with a token", record("https://stream.radiojar.com/x?token=abc"), false, 8},
        {"signed CDN without a query", record("https://stream.radiojar.com/x"), true, 9},
        {"signed CDN with an unrelated query", record("https://stream.radiojar.com/x?q=1"), true, 9},
        {"no .ru anywhere", record("https://radio.example.de/live"), true, 9},
        {"allowed Russian host with a port", record("http://stream.radiodacha.ru:8888/aac"), true, 10},
        {"other .ru host with a port", record("http://stream.unknown.ru:7000/x"), false, 11},
    };
    for (const FilterCase &c : cases) {
        const RadioPlayabilityVerdict verdict = RadioBrowserApiService::_isPlayableStation(c.record);
        EXPECT_EQ(verdict.playable, c.playable) << c.what;
        EXPECT_EQ(verdict.rule, c.rule) << c.what;
        EXPECT_EQ(verdict.reason.isEmpty(), c.playable || c.rule == 1) << c.what;
    }
}

TEST(RadioStationParsing, RecordsBecomeStations)
{
    const auto parse = [](const char *json, const char *fallback = "rb_fallback") {
        return RadioBrowserApiService::_parseStationFromJson(Json::parse(json), QString::fromLatin1(fallback));
    };
    const auto full = parse(R"({"url_resolved":"https://a/s","url":"https://b/s","name":"Радио","tags":"News,Talk",
                                "stationuuid":"u1","changeuuid":"c1","favicon":"https://a/i.png"})");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->id, QStringLiteral("rb_u1"));
    EXPECT_EQ(full->streamUrl, QStringLiteral("https://a/s"));
    EXPECT_EQ(full->category, RadioCategory::news);
    EXPECT_EQ(full->description, QStringLiteral("News,Talk"));
    EXPECT_EQ(full->iconUrl, QStringLiteral("https://a/i.png"));

    const auto bare = parse(R"({"url":"https://b/s","genre":"Rock"})");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->id, QStringLiteral("rb_fallback"));
    EXPECT_EQ(bare->name, QStringLiteral("未知电台"));
    EXPECT_EQ(bare->category, RadioCategory::music);
    EXPECT_EQ(bare->description, QStringLiteral("Rock"));
    EXPECT_FALSE(bare->iconUrl);
    EXPECT_EQ(parse(R"({"url":"https://b/s","changeuuid":"c9"})")->id, QStringLiteral("rb_c9"));

    struct Category
    {
        const char *json;
        RadioCategory category;
    };
    for (const Category &c : {Category{R"({"url":"u","tags":"pop"})", RadioCategory::other},
                              Category{R"({"url":"u","genre":"pop"})", RadioCategory::music},
                              Category{R"({"url":"u","tags":"talk show"})", RadioCategory::talk},
                              Category{R"({"url":"u","genre":"classical"})", RadioCategory::culture},
                              Category{R"({"url":"u","tags":"sports"})", RadioCategory::sports},
                              Category{R"({"url":"u","tags":""})", RadioCategory::other}})
        EXPECT_EQ(parse(c.json)->category, c.category) << c.json;

    EXPECT_FALSE(parse(R"({"url":""})"));
    // A member of the wrong type loses the record, not the answer.
    EXPECT_FALSE(parse(R"({"url":"https://b/s","name":5})"));
}

class RadioDirectoryTest : public zt::FeatureTest
{
protected:
    void SetUp() override
    {
        zt::FeatureTest::SetUp();
        ASSERT_TRUE(directory.start());
        QStringList mirrors;
        for (int i = 1; i <= 6; ++i)
            mirrors << directory.baseUrl() + QStringLiteral("/m%1").arg(i);
        Api::settings().radioDirectoryMirrors = mirrors;
        Api::settings().connectivityProbeHost = QStringLiteral("localhost");
        service = std::make_unique<RadioBrowserApiService>();
        service->onInit();
    }

    static QString searchPath(int mirror) { return QStringLiteral("/m%1/json/stations/search").arg(mirror); }

    void answer(int mirror, const QByteArray &body, int status = 200)
    {
        directory.replaceRoute(QStringLiteral("GET"), searchPath(mirror),
                           [body, status](const zt::RecordedRequest &) { return zt::StandInReply::json(body, status); });
    }

    static QByteArray playable(int count, int firstIndex = 0)
    {
        QJsonArray records;
        for (int i = firstIndex; i < firstIndex + count; ++i)
            records.append(QJsonObject{{"name", QStringLiteral("S%1").arg(i)},
                                       {"url_resolved", QStringLiteral("https://radio%1.example.de/live").arg(i)},
                                       {"stationuuid", QStringLiteral("uuid-%1").arg(i)},
                                       {"tags", "music"}});
        return QJsonDocument(records).toJson(QJsonDocument::Compact);
    }

    int searches() const
    {
        int n = 0;
        for (int i = 1; i <= 6; ++i)
            n += directory.countFor(searchPath(i));
        return n;
    }

    zt::StandInBackend directory;
    std::unique_ptr<RadioBrowserApiService> service;
};

TEST_F(RadioDirectoryTest, KeepsTheFirstHundredPlayableInDirectoryOrder)
{
    answer(1, playable(300));
    const QList<RadioStation> stations = drive(service->searchRussianStations()).value_or(QList<RadioStation>{});
    ASSERT_EQ(stations.size(), 100);
    EXPECT_EQ(stations.first().id, QStringLiteral("rb_uuid-0"));
    EXPECT_EQ(stations.last().id, QStringLiteral("rb_uuid-99"));

    // Exactly the search path, only the directory's own headers.
    const auto request = directory.lastFor(searchPath(1));
    ASSERT_TRUE(request);
    EXPECT_EQ(request->query.toString(QUrl::FullyDecoded),
              QStringLiteral("language=russian&countrycode!=RU&codec=mp3&limit=200&offset=0&order=clickcount&reverse=true"));
    EXPECT_EQ(request->header("User-Agent"), RadioBrowserApiService::userAgent);
    EXPECT_EQ(request->header("Accept"), QStringLiteral("application/json"));
    // Only those: no identity, session, device or signature header, and nothing of the app's
    // language, place, package or clock either (all of these go to our own services only).
    for (const char *identity : {"session-token", "uuid", "userid", "device-name", "device-model", "platform-system-version",
                                 "build-signature-hash", "app-id", "latitude", "longitude", "language", "platform-system",
                                 "package-name", "version-name", "build-number", "apkModeIsRelease", "installer-store",
                                 "request-timestamp", "timezone", "x-http-utils-only-write-logging"})
        EXPECT_FALSE(request->hasHeader(QString::fromLatin1(identity))) << identity << " " << request->header(QString::fromLatin1(identity)).toStdString();
    EXPECT_TRUE(service->triedServerIndices().isEmpty());
}

// Only http and https stations are listed: a record whose address would have the player open a
// file, a device, a descriptor or another protocol is filtered, whatever else it says.
TEST_F(RadioDirectoryTest, OnlyHttpAndHttpsStationsAreListed)
{
    const QStringList refused = {"file:///etc/passwd", "udp://239.0.0.1:1234", "fd://0", "rtsp://cam.example.de/live",
                                 "v4l2:///dev/video0", "javascript:alert(1)", "FILE:///tmp/fifo", "https:///no-host"};
    QJsonArray records;
    int n = 0;
    for (const QString &url : refused)
        records.append(QJsonObject{{"name", QStringLiteral("bad%1").arg(n)}, {"url_resolved", url},
                                   {"stationuuid", QStringLiteral("bad-%1").arg(n++)}});
    // A bad resolved address is judged, not the submitted one behind it.
    records.append(QJsonObject{{"name", "bad-resolved"}, {"url_resolved", "file:///x"}, {"url", "https://ok.example.de/a"},
                               {"stationuuid", "bad-resolved"}});
    records.append(QJsonObject{{"name", "https"}, {"url_resolved", "HTTPS://ok.example.de/live"}, {"stationuuid", "ok-1"}});
    records.append(QJsonObject{{"name", "http"}, {"url", "http://ok.example.de/live"}, {"stationuuid", "ok-2"}});
    answer(1, QJsonDocument(records).toJson(QJsonDocument::Compact));
    const QList<RadioStation> stations = drive(service->searchRussianStations()).value_or(QList<RadioStation>{});
    QStringList ids;
    for (const RadioStation &station : stations)
        ids << station.id;
    EXPECT_EQ(ids, (QStringList{QStringLiteral("rb_ok-1"), QStringLiteral("rb_ok-2")}));
}

TEST_F(RadioDirectoryTest, FilteredAndBrokenRecordsCostOnlyThemselves)
{
    answer(1, R"([{"name":"ru","url_resolved":"https://a.example.de/x","countrycode":"RU","stationuuid":"a"},
                 7,
                 {"name":"ok","url_resolved":"https://b.example.de/x","stationuuid":"b"},
                 {"name":5,"url_resolved":"https://c.example.de/x","stationuuid":"c"},
                 {"url_resolved":"https://d.example.de/x"},
                 {"url_resolved":"https://e.example.de/x"}])");
    const QList<RadioStation> stations = drive(service->searchRussianStations()).value_or(QList<RadioStation>{});
    ASSERT_EQ(stations.size(), 3);
    EXPECT_EQ(stations[0].id, QStringLiteral("rb_b"));
    // Two records without uuids in one answer get ids of their own.
    EXPECT_TRUE(stations[1].id.startsWith(QLatin1String("rb_")));
    EXPECT_NE(stations[1].id, stations[2].id);
    EXPECT_EQ(stations[1].name, QStringLiteral("未知电台"));
}

TEST_F(RadioDirectoryTest, FailingMirrorsAreEachLeftInTurnThenTheListIsEmpty)
{
    // 500, a non-array, a body that does not decode and three without a route (404).
    answer(1, "{}", 500);
    answer(2, R"({"not":"an array"})");
    answer(3, "[", 200);
    const QList<RadioStation> stations = drive(service->searchRussianStations()).value_or(QList<RadioStation>{{}});
    EXPECT_TRUE(stations.isEmpty());
    // The 500 is asked twice more by the client (inside the mirror's ten seconds); an answer that
    // does not read and a missing resource are not asked again.
    EXPECT_EQ(directory.countFor(searchPath(1)), 3);
    for (int mirror = 2; mirror <= 6; ++mirror)
        EXPECT_EQ(directory.countFor(searchPath(mirror)), 1) << mirror;
    EXPECT_EQ(service->currentServer(), RadioBrowserApiService::servers().last());
    EXPECT_TRUE(service->triedServerIndices().isEmpty());

    // The next search starts at the mirror tried last, then goes through the others in order.
    directory.clearRequests();
    answer(1, "{}", 404);
    answer(2, playable(2));
    const QList<RadioStation> again = drive(service->searchRussianStations()).value_or(QList<RadioStation>{});
    EXPECT_EQ(again.size(), 2);
    ASSERT_EQ(directory.requests().size(), 3);
    EXPECT_EQ(directory.requests()[0].path, searchPath(6));
    EXPECT_EQ(directory.requests()[1].path, searchPath(1));
    EXPECT_EQ(directory.requests()[2].path, searchPath(2));
    EXPECT_EQ(service->currentServer(), RadioBrowserApiService::servers().at(1));
}

// A mirror that fails for a moment (a passing 503, a dropped connection) is asked again before the
// search moves on: its stations are the ones listed, and it stays the mirror in use.
TEST_F(RadioDirectoryTest, AMirrorFailingOnceIsAskedAgainBeforeTheNext)
{
    zt::StandInFault unavailable;
    unavailable.status = 503;
    unavailable.times = 1;
    zt::StandInFault dropped;
    dropped.dropConnection = true;
    dropped.times = 1;
    for (const auto &[what, fault] : {std::pair{"503", unavailable}, std::pair{"dropped", dropped}}) {
        answer(1, playable(3));
        directory.setFault(searchPath(1), fault);
        answer(2, playable(2, 50));
        service->onInit();
        const QList<RadioStation> stations = drive(service->searchRussianStations()).value_or(QList<RadioStation>{});
        EXPECT_EQ(stations.size(), 3) << what;
        EXPECT_EQ(directory.countFor(searchPath(1)), 2) << what;
        EXPECT_EQ(directory.countFor(searchPath(2)), 0) << what;
        EXPECT_EQ(service->currentServer(), RadioBrowserApiService::servers().first()) << what;
        directory.clearRequests();
    }
}

TEST_F(RadioDirectoryTest, AMirrorHeldPastTenSecondsIsLeftForTheNext)
{
    answer(1, playable(5));
    zt::StandInFault hold;
    hold.hold = true;
    directory.setFault(searchPath(1), hold);
    answer(2, playable(4));
    const QList<RadioStation> stations = drive(service->searchRussianStations()).value_or(QList<RadioStation>{});
    EXPECT_EQ(stations.size(), 4);
    EXPECT_EQ(service->currentServer(), RadioBrowserApiService::servers().at(1));
    directory.releaseHeld();
}

TEST_F(RadioDirectoryTest, ClickIsReportedWithTheUserAgentOnly)
{
    directory.addRoute(QStringLiteral("GET"), QStringLiteral("/m1/json/url/uuid-7"),
                       [](const zt::RecordedRequest &) { return zt::StandInReply::json("{}"); });
    driveVoid(service->recordStationClick(QStringLiteral("uuid-7")));
    const auto request = directory.lastFor(QStringLiteral("/m1/json/url/uuid-7"));
    ASSERT_TRUE(request);
    EXPECT_EQ(request->header("User-Agent"), RadioBrowserApiService::userAgent);
    EXPECT_FALSE(request->hasHeader(QStringLiteral("session-token")));
    EXPECT_FALSE(request->hasHeader(QStringLiteral("uuid")));
    // A uuid of the directory's is one path segment, whatever it holds: it reaches no other path
    // of the mirror and adds no query.
    const qsizetype before = directory.requests().size();
    directory.addRoute(QStringLiteral("GET"), QStringLiteral("/m1/json/stations/search"),
                       [](const zt::RecordedRequest &) { return zt::StandInReply::json("[]"); });
    driveVoid(service->recordStationClick(QStringLiteral("../stations/search?limit=1#x")));
    ASSERT_EQ(directory.requests().size(), before + 1);
    const zt::RecordedRequest &odd = directory.requests().last();
    EXPECT_TRUE(odd.path.startsWith(QLatin1String("/m1/json/url/"))) << odd.path.toStdString();
    EXPECT_TRUE(odd.query.isEmpty()) << odd.query.toString().toStdString();
    // A failing click ends quietly.
    Api::settings().radioDirectoryMirrors = {zt::StandInBackend::closedPortUrl()};
    RadioBrowserApiService closed;
    closed.onInit();
    driveVoid(closed.recordStationClick(QStringLiteral("x")));
}

TEST_F(RadioDirectoryTest, WhitelistIsAFreshListEachTime)
{
    QList<RadioStation> first = service->getPlayableStationWhitelist();
    first.clear();
    EXPECT_EQ(service->getPlayableStationWhitelist().size(), 18);
}
