/*
 * Builds the station list in stages and keeps two Qt models over it: the rows that pass the
 * filters and the unfiltered rows. load() puts in the built-in stations, then a coroutine adds
 * those of the directory or the whitelist through appendNewStations(). Additions arrive as row
 * insertions where possible, while a changed filter resets the filtered rows. Both models hold
 * their own copies, so a change to m_stations shows in them only after stationsChanged() or
 * stationsAppended(). Once close() has run, a directory answer still on its way is dropped.
 */
#include "radio_station_list.h"

#include "base/controller/while_alive.h"

#include "modules/radio/data/russian_radio_stations.h"
#include "modules/radio/services/radio_browser_api_service.h"

#include "base/controller/assign_if_changed.h"
#include "base/sp_service.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "container.h"
#include "error_text.h"

#include <QPointer>
#include <QSet>

using namespace std::chrono_literals;

namespace {

void log(const QString &message, LogLevel level = LogLevel::debug)
{
    LogUtils::printLog(QStringLiteral("RadioController"), message, QString(), level);
}

// A caught failure, logged with its stack.
void logFailure(const QString &message) { LogUtils::printErrorStack(message, QString(), QStringLiteral("RadioController")); }

// Null when the container has no preferences; the favourites then live in memory only, as both
// callers skip the storage.
SpService *favoritePrefs() { return zf::Container::instance().tryFind<SpService>(); }

} // namespace

// The unfiltered model is a child object of this list, so Qt deletes it together with the list.
RadioStationList::RadioStationList(QObject *parent) : QAbstractListModel(parent), m_all(new RadioAllStations(this)) {}

void RadioStationList::load()
{
    try {
        // The built-in stations must be in place before the directory load starts, since
        // appendNewStations() compares against them and adds behind them.
        m_stations = RussianRadioStations::getAllStations();
        stationsChanged();
        // The task is not awaited: the coroutine runs up to its first wait and load() goes on. Its
        // exceptions stay in the task and don't reach this catch, so it handles a failed search
        // itself.
        _loadStationsFromApi();
    } catch (...) {
        logFailure(QStringLiteral("加载电台列表失败: ") + zf::errorText(std::current_exception()));
        ToastUtils::showError(QStringLiteral("加载电台列表失败"));
    }
    _loadFavorites();
    _initApiService();
}

void RadioStationList::close()
{
    // The flag is set for good. The directory load tests it after its wait, and
    // setLoadingStations() tests it before it writes or emits.
    m_closed = true;
    m_apiRetry.cancel();
}

// ---- the model -----------------------------------------------------------------------------

int RadioStationList::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant RadioStationList::data(const QModelIndex &index, int role) const
{
    // A view may ask with an index from before a reset; a row out of range gets an invalid
    // QVariant instead of reading past the list.
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return {};
    return stationData(m_rows.at(index.row()), role);
}

QHash<int, QByteArray> RadioStationList::roleNames() const { return stationRoleNames(); }

QVariant RadioStationList::stationData(const RadioStation &station, int role)
{
    switch (role) {
    case stationRole:
        return stationView(station);
    case stationIdRole:
        return station.id;
    case nameRole:
        return station.name;
    case descriptionRole:
        return station.description;
    case streamUrlRole:
        return station.streamUrl;
    case categoryRole:
        // This is the name tapCategory() compares with, whereas the label below is a separate
        // text.
        return radioCategoryName(station.category);
    case categoryLabelRole:
        return radioCategoryLabel(station.category);
    case iconUrlRole:
        // A station without an icon gives an empty string, so the role holds a string in either
        // case.
        return station.iconUrl.value_or(QString());
    default:
        // Roles outside the enum, such as Qt::DisplayRole, have no value here.
        return {};
    }
}

QHash<int, QByteArray> RadioStationList::stationRoleNames()
{
    // These are the names QML delegates bind to. The id is called stationId as a role but plain id
    // in the map of stationView().
    return {{stationRole, "station"},     {stationIdRole, "stationId"},         {nameRole, "name"},
            {descriptionRole, "description"}, {streamUrlRole, "streamUrl"}, {categoryRole, "category"},
            {categoryLabelRole, "categoryLabel"}, {iconUrlRole, "iconUrl"}};
}

// Stations joining at the end (the directory's or the whitelist's) are inserted there: a pager
// or list over these rows stays on the page the learner is at, a drag under way included. Any
// other change resets the rows.
void RadioAllStations::setStations(const QList<RadioStation> &stations)
{
    // Rows count as grown when the old ids form a prefix of the new list. With rows a, b, the list
    // a, b, c inserts row 2, while a, c, b differs at row 1 and resets.
    bool grows = stations.size() >= m_rows.size();
    for (qsizetype i = 0; grows && i < m_rows.size(); ++i)
        grows = stations.at(i).id == m_rows.at(i).id;
    if (!grows) {
        beginResetModel();
        m_rows = stations;
        endResetModel();
        return;
    }
    const qsizetype first = m_rows.size();
    for (qsizetype i = 0; i < first; ++i) {
        if (m_rows.at(i) == stations.at(i))
            continue;
        // The id is the same but another field changed, so the row is replaced in place.
        // dataChanged without a role list tells views to read every role again.
        m_rows[i] = stations.at(i);
        emit dataChanged(index(int(i)), index(int(i)));
    }
    if (stations.size() > first) {
        beginInsertRows(QModelIndex(), int(first), int(stations.size() - 1));
        // The assignment has to sit between the begin and end calls, as views expect rowCount() to
        // change only there.
        m_rows = stations;
        endInsertRows();
    }
}

int RadioAllStations::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant RadioAllStations::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return {};
    return RadioStationList::stationData(m_rows.at(index.row()), role);
}

QHash<int, QByteArray> RadioAllStations::roleNames() const { return RadioStationList::stationRoleNames(); }

void RadioStationList::viewChanged()
{
    beginResetModel();
    m_rows = getFilteredStations();
    endResetModel();
    emit stationsViewChanged();
}

// ---- state ---------------------------------------------------------------------------------

void RadioStationList::setLoadingStations(bool loading, bool loaded)
{
    // Nothing is emitted when both flags already have these values.
    if (m_closed || (loading == m_isLoadingApiStations && loaded == m_apiStationsLoaded))
        return;
    // Both flags are written before either signal goes out, so a handler that calls
    // waitsForFirstLoad() never sees one new and one old value.
    m_isLoadingApiStations = loading;
    m_apiStationsLoaded = loaded;
    emit loadingStationsChanged();
    emit contentStateChanged();
}

void RadioStationList::stationsChanged()
{
    // The unfiltered model is updated first, so handlers of stationsViewChanged find both models
    // in step.
    m_all->setStations(m_stations);
    viewChanged();
    emit favoritesChanged();
    emit contentStateChanged();
}

// Stations added at the end (the directory's or the whitelist's) pass the filters at the end of
// the rows too: they are inserted there, so a list the learner is reading stays where it was
// scrolled. Anything else resets the rows.
void RadioStationList::stationsAppended()
{
    m_all->setStations(m_stations);
    QList<RadioStation> rows = getFilteredStations();
    bool grows = rows.size() >= m_rows.size();
    // The stream address is compared besides the id, so a row whose address changed leads to a
    // reset rather than passing as unchanged.
    for (qsizetype i = 0; grows && i < m_rows.size(); ++i)
        grows = rows.at(i).id == m_rows.at(i).id && rows.at(i).streamUrl == m_rows.at(i).streamUrl;
    if (!grows) {
        viewChanged();
    } else {
        const qsizetype first = m_rows.size();
        // With rows a and a new station b that passes the filters, row 1 is inserted. If the
        // filters hold b back, the sizes are equal and no insertion is announced.
        if (rows.size() > first) {
            beginInsertRows(QModelIndex(), int(first), int(rows.size() - 1));
            m_rows = std::move(rows);
            endInsertRows();
        } else {
            m_rows = std::move(rows);
        }
        emit stationsViewChanged();
    }
    emit favoritesChanged();
    emit contentStateChanged();
}

QString RadioStationList::selectedCategoryName() const
{
    return m_selectedCategory ? radioCategoryName(*m_selectedCategory) : QString();
}

// The first directory load holds the page only while there is nothing to show: the built-in
// stations are there from the start, so the list shows at once and the directory's stations join it
// when they come (a directory that takes seconds to answer, or several mirrors to find one, does
// not keep the list from the listener meanwhile).
bool RadioStationList::waitsForFirstLoad() const
{
    // The filtered list is asked, not m_stations: a search that matches nothing during the first
    // load also answers true.
    return m_isLoadingApiStations && !m_apiStationsLoaded && getFilteredStations().isEmpty();
}

// ---- loading -------------------------------------------------------------------------------

void RadioStationList::_loadFavorites()
{
    try {
        // Without preferences the ids stay as they are, but the signal is still emitted.
        if (SpService *sp = favoritePrefs())
            m_favoriteStationIds = sp->getList(favoritesKey);
        emit favoritesChanged();
    } catch (...) {
        log(QStringLiteral("加载收藏列表失败: ") + zf::errorText(std::current_exception()));
    }
}

void RadioStationList::_initApiService()
{
    try {
        // The service may not be there yet. One second later a single further try is made, which
        // close() cancels; it sets the pointer only and starts no load.
        _apiService = RadioBrowserApiService::to();
        if (_apiService)
            return;
        // The timer is the list's: it never fires once the list is gone.
        m_apiRetry = zf::Clock::instance().singleShot(1s, this, [this] {
            // A load or a whitelist fallback may have found the service in the meantime.
            if (!_apiService)
                _apiService = RadioBrowserApiService::to();
        });
    } catch (...) {
        log(QStringLiteral("初始化API服务失败: ") + zf::errorText(std::current_exception()));
    }
}

QCoro::Task<void> RadioStationList::_loadStationsFromApi()
{
    // One load runs at a time, and a finished one is not repeated until refreshApiStations()
    // clears the loaded flag.
    if (m_apiStationsLoaded || m_isLoadingApiStations)
        co_return;
    if (!_apiService)
        _apiService = RadioBrowserApiService::to();
    if (!_apiService) {
        _loadWhitelistStations();
        co_return;
    }
    setLoadingStations(true, m_apiStationsLoaded);
    log(QStringLiteral("开始从API加载俄语电台..."));
    bool failed = false;
    QList<RadioStation> found;
    try {
        // An empty result means this list is gone, so the coroutine returns without touching a
        // member.
        auto answer = co_await whileAlive(this, _apiService->searchRussianStations());
        if (!answer)
            co_return;
        found = std::move(*answer);
    } catch (...) {
        failed = true;
        logFailure(QStringLiteral("从API加载电台失败: ") + zf::errorText(std::current_exception()));
    }
    // The list can be closed yet still alive while the search runs, which the wait above doesn't
    // tell.
    if (m_closed)
        co_return;
    if (failed) {
        log(QStringLiteral("API加载失败，使用白名单作为备选"));
        _loadWhitelistStations();
        // The loaded flag keeps its value here, so after a failed first load it stays false and a
        // later call asks the directory again.
        setLoadingStations(false, m_apiStationsLoaded);
        co_return;
    }
    if (!found.isEmpty()) {
        if (const int added = appendNewStations(found); added > 0)
            log(QStringLiteral("从API成功加载 %1 个可播放电台").arg(added));
    } else {
        log(QStringLiteral("API未返回任何可播放电台，使用白名单作为备选"));
        _loadWhitelistStations();
    }
    // An empty answer counts as loaded too. The flags change after the stations were appended, so
    // handlers of the loading signal see the full list.
    setLoadingStations(false, true);
}

int RadioStationList::appendNewStations(const QList<RadioStation> &stations)
{
    QSet<QString> listed;
    for (const RadioStation &station : m_stations)
        listed.insert(station.streamUrl);
    int added = 0;
    for (const RadioStation &station : stations) {
        if (listed.contains(station.streamUrl))
            continue;
        // Marking the address at once also drops repeats within the incoming list: with A listed,
        // the input A, B, B appends B once and returns 1.
        listed.insert(station.streamUrl);
        m_stations.append(station);
        ++added;
    }
    // When nothing is new, the models stay untouched and no signal is emitted.
    if (added > 0)
        stationsAppended();
    return added;
}

void RadioStationList::_loadWhitelistStations()
{
    if (!_apiService)
        _apiService = RadioBrowserApiService::to();
    if (!_apiService) {
        log(QStringLiteral("API服务未初始化，无法加载白名单"));
        return;
    }
    try {
        if (const int added = appendNewStations(_apiService->getPlayableStationWhitelist()); added > 0)
            log(QStringLiteral("从白名单加载 %1 个可播放电台").arg(added));
    } catch (...) {
        log(QStringLiteral("加载白名单电台失败: ") + zf::errorText(std::current_exception()));
    }
}

QCoro::Task<void> RadioStationList::refreshApiStations()
{
    // Clearing the loaded flag lets the load pass its first check. If a load is already running,
    // the call below returns at once and that load goes on to set the flag.
    setLoadingStations(m_isLoadingApiStations, false);
    co_await _loadStationsFromApi();
}

// ---- filters and favourites ----------------------------------------------------------------

QList<RadioStation> RadioStationList::getFilteredStations() const
{
    QList<RadioStation> result;
    // An empty query matches every station; otherwise the name or the description must contain it,
    // whatever the case. Results keep the order of m_stations, which the prefix check in
    // stationsAppended() relies on.
    const QString query = m_searchQuery.toLower();
    for (const RadioStation &station : m_stations) {
        if (!query.isEmpty() && !station.name.toLower().contains(query) && !station.description.toLower().contains(query))
            continue;
        if (m_selectedCategory && station.category != *m_selectedCategory)
            continue;
        result.append(station);
    }
    return result;
}

QList<RadioStation> RadioStationList::getFavoriteStations() const
{
    QList<RadioStation> result;
    // The order is that of the station list, not of the marking. A stored id whose station is not
    // listed is skipped here but stays among the ids.
    for (const RadioStation &station : m_stations)
        if (m_favoriteStationIds.contains(station.id))
            result.append(station);
    return result;
}

QVariantMap RadioStationList::stationView(const RadioStation &station)
{
    return {{"id", station.id},
            {"name", station.name},
            {"description", station.description},
            {"streamUrl", station.streamUrl},
            {"category", radioCategoryName(station.category)},
            {"categoryLabel", radioCategoryLabel(station.category)},
            {"iconUrl", station.iconUrl.value_or(QString())}};
}

namespace {

QVariantList viewsOf(const QList<RadioStation> &stations)
{
    QVariantList out;
    for (const RadioStation &station : stations)
        out << RadioStationList::stationView(station);
    return out;
}

} // namespace

QVariantList RadioStationList::filteredStationsView() const { return viewsOf(getFilteredStations()); }
QVariantList RadioStationList::allStationsView() const { return viewsOf(m_stations); }
QVariantList RadioStationList::favoriteStationsView() const { return viewsOf(getFavoriteStations()); }

// The index counts in m_stations, so it fits the rows of the unfiltered model and not those of
// this one when a filter is set.
int RadioStationList::stationIndex(const QString &id) const
{
    for (qsizetype i = 0; i < m_stations.size(); ++i)
        if (m_stations.at(i).id == id)
            return int(i);
    return -1;
}

std::optional<RadioStation> RadioStationList::find(const QString &id) const
{
    for (const RadioStation &station : m_stations)
        if (station.id == id)
            return station;
    return std::nullopt;
}

void RadioStationList::setSearchQuery(const QString &query)
{
    // An unchanged query ends here, which spares the rows a reset.
    if (!assignIfChanged(this, m_searchQuery, query, &RadioStationList::searchQueryChanged))
        return;
    viewChanged();
    emit contentStateChanged();
}

void RadioStationList::setCategory(std::optional<RadioCategory> category)
{
    if (!assignIfChanged(this, m_selectedCategory, category, &RadioStationList::selectedCategoryChanged))
        return;
    viewChanged();
    emit contentStateChanged();
}

void RadioStationList::tapCategory(const QString &name)
{
    // A name that fits no category, the empty one included, leaves this unset, and setCategory()
    // then removes the filter.
    std::optional<RadioCategory> category;
    for (RadioCategory candidate : allRadioCategories())
        if (radioCategoryName(candidate) == name)
            category = candidate;
    // A selected chip tapped again shows every station.
    setCategory(category == m_selectedCategory ? std::nullopt : category);
}

void RadioStationList::toggleFavorite(const RadioStation &station)
{
    // Taken before the ids change, since the flag copy and the toast below depend on the earlier
    // state.
    const bool removing = m_favoriteStationIds.contains(station.id);
    if (removing)
        m_favoriteStationIds.removeAll(station.id);
    else
        m_favoriteStationIds.append(station.id);
    for (RadioStation &listed : m_stations)
        if (listed.id == station.id)
            listed = station.copyWith(!removing);
    ToastUtils::showSuccess(removing ? QStringLiteral("已取消收藏") : QStringLiteral("已收藏"));
    emit favoritesChanged();
    if (SpService *sp = favoritePrefs()) {
        // The write is passed as a parameter, which the coroutine frame keeps, and the lambda
        // captures nothing, so the wait can outlast both the lambda object and this call. A failed
        // write is logged and the change in memory stands.
        [](QCoro::Task<bool> write) -> QCoro::Task<void> {
            try {
                if (!co_await std::move(write))
                    log(QStringLiteral("保存收藏列表失败: 写入未完成"));
            } catch (...) {
                log(QStringLiteral("保存收藏列表失败: ") + zf::errorText(std::current_exception()));
            }
        }(sp->setList(favoritesKey, m_favoriteStationIds));
    }
}
