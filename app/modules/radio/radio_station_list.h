#pragma once

#include "modules/radio/models/radio_station.h"

#include "clock.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <optional>

class RadioBrowserApiService;

// Every listed station in order, whatever the filters: the full-screen player's pages. Its rows
// carry the roles of RadioStationList; a change of the stations resets them.
class RadioAllStations : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the station list")

public:
    explicit RadioAllStations(QObject *parent = nullptr) : QAbstractListModel(parent) {}

    void setStations(const QList<RadioStation> &stations);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<RadioStation> m_rows;
};

// The radio's stations: the built-in ones first, then those of the station directory (or of its
// whitelist when the directory fails or answers nothing), each stream address once; the search and
// category filters; and the favourites, kept by id in the preferences.
//
// As a list model its rows are the stations that pass the filters, each with the role `station`
// (stationView) and one role per field of it.
class RadioStationList : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the radio controller")

public:
    enum Role { stationRole = Qt::UserRole + 1, stationIdRole, nameRole, descriptionRole, streamUrlRole, categoryRole, categoryLabelRole, iconUrlRole };

    static inline const QString favoritesKey = QStringLiteral("radio_favorite_stations");

    explicit RadioStationList(QObject *parent = nullptr);

    // The built-in stations, then the directory's in the background; the stored favourites.
    void load();
    // No state changes after this.
    void close();

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    // A station's value for a role, and the roles' names, of both station models.
    static QVariant stationData(const RadioStation &station, int role);
    static QHash<int, QByteArray> stationRoleNames();
    // Every station, unfiltered, as a list model.
    RadioAllStations *allStations() const { return m_all; }

    bool isLoadingApiStations() const { return m_isLoadingApiStations; }
    bool apiStationsLoaded() const { return m_apiStationsLoaded; }
    const QList<RadioStation> &stations() const { return m_stations; }
    QStringList favoriteStationIds() const { return m_favoriteStationIds; }
    QString searchQuery() const { return m_searchQuery; }
    std::optional<RadioCategory> selectedCategory() const { return m_selectedCategory; }
    QString selectedCategoryName() const;
    // The first directory load is running and no station would show meanwhile.
    bool waitsForFirstLoad() const;
    RadioBrowserApiService *apiService() const { return _apiService; }

    QList<RadioStation> getFilteredStations() const;
    QList<RadioStation> getFavoriteStations() const;
    QVariantList filteredStationsView() const;
    QVariantList allStationsView() const;
    QVariantList favoriteStationsView() const;
    // The place of the station `id` in the station list; -1 when it is not listed.
    int stationIndex(const QString &id) const;
    // The listed station of `id`.
    std::optional<RadioStation> find(const QString &id) const;

    void setSearchQuery(const QString &query);
    void setCategory(std::optional<RadioCategory> category);
    // A chip's tap: its category's name, empty for all stations.
    void tapCategory(const QString &name);
    QCoro::Task<void> refreshApiStations();
    bool isFavorite(const RadioStation &station) const { return m_favoriteStationIds.contains(station.id); }
    void toggleFavorite(const RadioStation &station);

    // One station for QML: id, name, description, streamUrl, category, categoryLabel, iconUrl.
    static QVariantMap stationView(const RadioStation &station);

signals:
    void loadingStationsChanged();
    void stationsViewChanged();
    void favoritesChanged();
    void searchQueryChanged();
    void selectedCategoryChanged();
    // What the content section shows may have changed with the list.
    void contentStateChanged();

private:
    void setLoadingStations(bool loading, bool loaded);
    void stationsChanged();
    // Stations were appended to the list: the rows that pass the filters are inserted at the end.
    void stationsAppended();
    // The rows follow the stations and the filters: a reset, then stationsViewChanged.
    void viewChanged();
    void _loadFavorites();
    void _initApiService();
    QCoro::Task<void> _loadStationsFromApi();
    void _loadWhitelistStations();
    // Appends the stations whose stream address is not listed yet, in order; answers how many.
    int appendNewStations(const QList<RadioStation> &stations);

    QList<RadioStation> m_stations;
    // The rows: the stations that passed the filters at the last change.
    QList<RadioStation> m_rows;
    RadioAllStations *m_all;
    QString m_searchQuery;
    std::optional<RadioCategory> m_selectedCategory;
    QStringList m_favoriteStationIds;
    bool m_isLoadingApiStations = false;
    bool m_apiStationsLoaded = false;
    RadioBrowserApiService *_apiService = nullptr;
    zf::TimerHandle m_apiRetry;
    bool m_closed = false;
};
