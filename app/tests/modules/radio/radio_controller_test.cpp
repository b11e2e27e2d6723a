// The radio controller's stations, filters, favourites and region decision.
#include "radio_fixture.h"

#include "modules/radio/data/russian_radio_stations.h"

#include "base/sp_service.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

QStringList ids(const QList<RadioStation> &stations)
{
    QStringList out;
    for (const RadioStation &s : stations)
        out << s.id;
    return out;
}

} // namespace

TEST_F(RadioTest, BuiltInStationsAtOnceThenTheDirectorysNewAddresses)
{
    const QString builtInUrl = RussianRadioStations::getAllStations().at(3).streamUrl;
    answerDirectory(directoryRecords({QStringLiteral("https://new1.example.de/a"), builtInUrl, QStringLiteral("https://new2.example.de/b")}));
    zt::StandInFault slow;
    slow.hold = true;
    hosts.setFault(QStringLiteral("/m1/json/stations/search"), slow);

    controller = std::make_unique<RadioController>();
    controller->onInit();
    EXPECT_EQ(controller->stations().size(), 35);
    settle([this] { return hosts.heldCount() > 0; });
    EXPECT_TRUE(controller->isLoadingApiStations());
    hosts.releaseHeld();
    settle([this] { return controller->apiStationsLoaded(); });
    ASSERT_EQ(controller->stations().size(), 37);
    EXPECT_EQ(controller->stations().at(35).id, QStringLiteral("rb_d0"));
    EXPECT_EQ(controller->stations().at(36).id, QStringLiteral("rb_d2"));

    // A refresh adds only new addresses and never removes one.
    hosts.clearFaults();
    answerDirectory(directoryRecords({QStringLiteral("https://new3.example.de/c")}));
    driveVoid(controller->refreshApiStations());
    ASSERT_EQ(controller->stations().size(), 38);
    EXPECT_EQ(controller->stations().last().streamUrl, QStringLiteral("https://new3.example.de/c"));
    EXPECT_TRUE(controller->apiStationsLoaded());
}

// A refresh while the directory load runs starts no second search: it only clears the loaded
// flag, which the running load sets again when it ends, and the stations come in once.
TEST_F(RadioTest, ARefreshDuringALoadSearchesOnce)
{
    answerDirectory(directoryRecords({QStringLiteral("https://new1.example.de/a"), QStringLiteral("https://new2.example.de/b")}));
    zt::StandInFault slow;
    slow.hold = true;
    hosts.setFault(QStringLiteral("/m1/json/stations/search"), slow);
    controller = std::make_unique<RadioController>();
    controller->onInit();
    settle([this] { return hosts.heldCount() > 0; });
    for (int i = 0; i < 2; ++i)
        driveVoid(controller->refreshApiStations());
    EXPECT_TRUE(controller->isLoadingApiStations());
    EXPECT_FALSE(controller->apiStationsLoaded());
    hosts.releaseHeld();
    settle([this] { return controller->apiStationsLoaded(); });
    EXPECT_FALSE(controller->isLoadingApiStations());
    EXPECT_EQ(controller->stations().size(), 37);
    EXPECT_EQ(hosts.countFor(QStringLiteral("/m1/json/stations/search")), 1);
}

TEST_F(RadioTest, AnEmptyDirectoryBringsTheWhitelist)
{
    RadioController &radio = start();
    EXPECT_EQ(radio.stations().size(), 35 + 18);
    EXPECT_TRUE(radio.apiStationsLoaded());
    EXPECT_EQ(radio.stations().at(35).id, QStringLiteral("whitelist_1"));
    EXPECT_EQ(radio.contentState(), QStringLiteral("list"));
}

TEST_F(RadioTest, SearchAndCategoryFilterTogether)
{
    RadioController &radio = start();
    radio.setSearchQuery(QStringLiteral("EUROPA"));
    EXPECT_EQ(ids(radio.getFilteredStations()), (QStringList{"builtin_europaplus_spb", "builtin_europaplus"}));
    // Descriptions count too, and case does not matter.
    radio.setSearchQuery(QStringLiteral("香颂"));
    EXPECT_EQ(ids(radio.getFilteredStations()), (QStringList{"builtin_chanson", "local_5"}));
    // No trimming: a leading space matches only where a space stands.
    radio.setSearchQuery(QStringLiteral(" fm"));
    for (const RadioStation &s : radio.getFilteredStations())
        EXPECT_TRUE((s.name + u'|' + s.description).toLower().contains(QStringLiteral(" fm"))) << s.id.toStdString();
    radio.setSearchQuery(QStringLiteral("radio"));
    radio.tapCategory(QStringLiteral("talk"));
    EXPECT_TRUE(radio.getFilteredStations().isEmpty());
    EXPECT_EQ(radio.contentState(), QStringLiteral("empty"));
    radio.setSearchQuery(QString());
    EXPECT_EQ(ids(radio.getFilteredStations()), (QStringList{"builtin_humor_bsk"}));
    // Tapping the selected chip again shows every station.
    radio.tapCategory(QStringLiteral("talk"));
    EXPECT_FALSE(radio.selectedCategory());
    EXPECT_EQ(radio.getFilteredStations().size(), radio.stations().size());
}

// The list page's model: its rows are the filtered stations, in order, and follow each filter
// change; every row carries the station's view and its fields as roles.
TEST_F(RadioTest, TheStationListModelShowsTheFilteredStations)
{
    RadioController &radio = start();
    RadioStationList *list = radio.stationList();
    const QHash<int, QByteArray> roles = list->roleNames();
    const auto role = [&](const QByteArray &name) { return roles.key(name, -1); };
    const auto rowIds = [&] {
        QStringList out;
        for (int row = 0; row < list->rowCount(); ++row)
            out << list->data(list->index(row), role("stationId")).toString();
        return out;
    };
    EXPECT_EQ(rowIds(), ids(radio.stations()));

    QSignalSpy resets(list, &QAbstractItemModel::modelReset);
    radio.setSearchQuery(QStringLiteral("EUROPA"));
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(rowIds(), (QStringList{"builtin_europaplus_spb", "builtin_europaplus"}));
    const RadioStation first = radio.getFilteredStations().first();
    const QModelIndex top = list->index(0);
    EXPECT_EQ(list->data(top, role("station")).toMap(), RadioController::stationView(first));
    EXPECT_EQ(list->data(top, role("name")).toString(), first.name);
    EXPECT_EQ(list->data(top, role("category")).toString(), radioCategoryName(first.category));
    EXPECT_EQ(list->data(top, role("categoryLabel")).toString(), radioCategoryLabel(first.category));
    EXPECT_FALSE(list->data(list->index(list->rowCount()), role("name")).isValid());

    // The same query again changes nothing.
    radio.setSearchQuery(QStringLiteral("EUROPA"));
    EXPECT_EQ(resets.count(), 1);
    radio.setSearchQuery(QStringLiteral("radio"));
    radio.tapCategory(QStringLiteral("talk"));
    EXPECT_EQ(list->rowCount(), 0);
    radio.setSearchQuery(QString());
    EXPECT_EQ(rowIds(), (QStringList{"builtin_humor_bsk"}));
}

TEST_F(RadioTest, FavouritesAreKeptAcrossControllers)
{
    RadioController &radio = start();
    const RadioStation chanson = radio.stations().at(3);
    const RadioStation gone = station(QStringLiteral("rb_gone"), QStringLiteral("https://gone.example.de/x"));
    radio.toggleFavorite(chanson);
    radio.toggleFavorite(gone);
    EXPECT_TRUE(radio.isFavorite(chanson));
    EXPECT_TRUE(radio.stations().at(3).isFavorite);
    // Only listed favourites are shown.
    EXPECT_EQ(ids(radio.getFavoriteStations()), (QStringList{"builtin_chanson"}));
    settle([this] { return sp->getList(RadioController::favoritesKey).size() == 2; });
    EXPECT_EQ(sp->getList(RadioController::favoritesKey), (QStringList{"builtin_chanson", "rb_gone"}));
    // Un-favouriting a station that is no longer listed still removes its id.
    radio.toggleFavorite(gone);
    EXPECT_EQ(radio.favoriteStationIds(), (QStringList{"builtin_chanson"}));
    // (The toast centre folds the repeated "已收藏".)
    EXPECT_EQ(toastMessages().first(), QStringLiteral("已收藏"));
    EXPECT_EQ(toastMessages().last(), QStringLiteral("已取消收藏"));
    settle([this] { return sp->getList(RadioController::favoritesKey).size() == 1; });

    controller->onClose();
    RadioController &again = start();
    EXPECT_EQ(again.favoriteStationIds(), (QStringList{"builtin_chanson"}));
    EXPECT_TRUE(again.isFavorite(again.stations().at(3)));
}

TEST_F(RadioTest, FrequencyLabelFollowsThePosition)
{
    const std::vector<std::pair<int, const char *>> cases{{0, "88.0 MHz"}, {1, "88.7 MHz"}, {2, "89.4 MHz"},
                                                           {10, "95.0 MHz"}, {28, "107.6 MHz"}, {29, "88.3 MHz"}};
    for (const auto &[position, label] : cases)
        EXPECT_EQ(RadioController::frequencyLabel(position), QString::fromLatin1(label)) << position;
}

// ---- region --------------------------------------------------------------------------------

TEST_F(RadioTest, TheNightWindowSkipsTheCheck)
{
    struct Case
    {
        QTime at;
        bool probes;
    };
    for (const Case &c : {Case{QTime(20, 59), true}, Case{QTime(21, 0), false}, Case{QTime(8, 59), false}, Case{QTime(9, 0), true}}) {
        EXPECT_EQ(RadioController::_isInNightTimeWindow(QDateTime(QDate(2026, 12, 17), c.at)), !c.probes) << c.at.toString().toStdString();
        sp->remove(RadioController::checkResultKey);
        sp->remove(RadioController::checkTimeKey);
        hosts.clearRequests();
        time.clock.setNow(QDateTime(QDate(2026, 12, 17), c.at));
        RadioController &radio = start();
        EXPECT_EQ(hosts.countFor(QStringLiteral("/generate_204")), c.probes ? 1 : 0) << c.at.toString().toStdString();
        EXPECT_FALSE(radio.isChinaMainland());
        EXPECT_EQ(sp->containsKey(RadioController::checkTimeKey), c.probes);
        controller->onClose();
        controller.reset();
    }
}

TEST_F(RadioTest, ACachedAnswerLastsTwentyFourHoursToTheMicrosecond)
{
    const QDateTime now = time.clock.now();
    struct Case
    {
        QString stored;
        bool probes;
    };
    const QString exact = RadioController::checkTimeText(now.addDays(-1));
    QString older = RadioController::checkTimeText(now.addDays(-1).addMSecs(-1));
    older.replace(older.size() - 3, 3, QStringLiteral("999")); // one microsecond before the bound
    for (const Case &c : {Case{exact, false}, Case{older, true}, Case{QStringLiteral("not a date"), true}}) {
        zt::await(sp->setBool(RadioController::checkResultKey, true));
        zt::await(sp->setString(RadioController::checkTimeKey, c.stored));
        hosts.clearRequests();
        RadioController &radio = start();
        EXPECT_EQ(hosts.countFor(QStringLiteral("/generate_204")), c.probes ? 1 : 0) << c.stored.toStdString();
        // The cached answer restricts; a new probe (answered) allows and is stored.
        EXPECT_EQ(radio.isChinaMainland(), !c.probes) << c.stored.toStdString();
        if (c.probes)
            EXPECT_FALSE(sp->getBool(RadioController::checkResultKey, true));
        controller->onClose();
        controller.reset();
    }
}

TEST_F(RadioTest, AnyAnswerMeansAbroadAndNoConnectionMeansMainland)
{
    hosts.replaceRoute(QStringLiteral("GET"), QStringLiteral("/generate_204"),
                   [](const zt::RecordedRequest &) { return zt::StandInReply::json("{}", 404); });
    EXPECT_FALSE(start().isChinaMainland());
    EXPECT_EQ(hosts.lastFor(QStringLiteral("/generate_204"))->header("User-Agent"), QStringLiteral("Mozilla/5.0 (compatible; DididedOza/1.0)"));
    controller->onClose();
    controller.reset();

    sp->remove(RadioController::checkTimeKey);
    Api::settings().radioProbeBaseUrl = zt::StandInBackend::closedPortUrl();
    RadioController &restricted = start();
    EXPECT_TRUE(restricted.isChinaMainland());
    EXPECT_EQ(restricted.contentState(), QStringLiteral("restricted"));
    EXPECT_TRUE(restricted.isBlocked());
    settle([this] { return sp->containsKey(RadioController::checkTimeKey); });
    EXPECT_TRUE(sp->getBool(RadioController::checkResultKey, false));

    // The hidden unlock lifts the restriction for this controller only.
    QStringList snackbars;
    QObject::connect(&restricted, &RadioController::snackbar, [&](const QString &title, const QString &) { snackbars << title; });
    restricted.enableAdvancedMode();
    EXPECT_FALSE(restricted.isChinaMainland());
    EXPECT_EQ(snackbars, QStringList{"高级模式"});
    EXPECT_TRUE(sp->getBool(RadioController::checkResultKey, false));
    controller->onClose();
    EXPECT_TRUE(start().isChinaMainland());
}
