#pragma once

#include "modules/radio/models/radio_station.h"
#include "modules/radio/radio_controller.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// What the full-screen player shows and does, for the controller of "/radio" (looked up by the
// route; none when the radio page is not open): the station pages, the shown page of the pager,
// the current station's controls and the sleep timer's badge.
//
// Only a page the learner swiped to selects its station (`swipedTo`). When the current station
// changes otherwise (next, previous, a switch from elsewhere) the state asks the pager to move
// there (`moveTo`) and that move selects nothing: selecting the current station again would pause
// or restart it, and every page passed on the way would be a switch of its own.
class RadioDetailPageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(RadioController *controller READ controller WRITE setController NOTIFY controllerChanged)
    // Every station, one page each (RadioAllStations' rows); null without a controller.
    Q_PROPERTY(QAbstractItemModel *stations READ stations NOTIFY stationsChanged)
    Q_PROPERTY(int shownPage READ shownPage NOTIFY shownPageChanged)
    // Stations listed and one current: the player; otherwise only "暂无电台".
    Q_PROPERTY(bool hasPlayer READ hasPlayer NOTIFY currentChanged)
    Q_PROPERTY(QVariantMap current READ current NOTIFY currentChanged)
    Q_PROPERTY(QString currentId READ currentId NOTIFY currentChanged)
    Q_PROPERTY(QColor currentColor READ currentColor NOTIFY currentChanged)
    Q_PROPERTY(bool isFavorite READ isFavorite NOTIFY favoriteChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY playbackChanged)
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY playbackChanged)
    Q_PROPERTY(bool timerActive READ timerActive NOTIFY timerChanged)
    Q_PROPERTY(QString remainingTime READ remainingTime NOTIFY timerChanged)
    Q_PROPERTY(RadioSleepTimerService *sleepTimer READ sleepTimer NOTIFY controllerChanged)
    Q_PROPERTY(int pagerMoveMs READ pagerMoveMs CONSTANT)
    Q_PROPERTY(int backgroundFadeMs READ backgroundFadeMs CONSTANT)
    Q_PROPERTY(QString iconFamily READ iconFamily CONSTANT)

public:
    static constexpr int pagerMoveMs_ = 500;
    static constexpr int backgroundFadeMs_ = 1000;

    explicit RadioDetailPageState(QObject *parent = nullptr);

    RadioController *controller() const { return m_controller; }
    void setController(RadioController *controller);

    QAbstractItemModel *stations() const;
    int shownPage() const { return m_shownPage; }
    bool hasPlayer() const;
    QVariantMap current() const;
    QString currentId() const { return m_controller ? m_controller->currentStationId() : QString(); }
    QColor currentColor() const;
    bool isFavorite() const;
    bool isLoading() const { return m_controller && m_controller->isRadioLoading(); }
    bool isPlaying() const { return m_controller && m_controller->isPlaying(); }
    bool timerActive() const;
    QString remainingTime() const;
    RadioSleepTimerService *sleepTimer() const { return m_controller ? m_controller->sleepTimer() : nullptr; }
    int pagerMoveMs() const { return pagerMoveMs_; }
    int backgroundFadeMs() const { return backgroundFadeMs_; }
    QString iconFamily() const { return QStringLiteral("Material Icons"); }

    // The learner took the pager (a drag or its glide): until it comes to rest, next, previous
    // and the heart wait for the page it rests on.
    Q_INVOKABLE void swipeStarted();
    // The learner's swipe came to rest on `page`: a page other than the shown one selects its
    // station; next or previous tapped meanwhile count from that page.
    Q_INVOKABLE void swipedTo(int page);
    // The station after the current one, the first after the last (or when the current one is
    // not listed).
    Q_INVOKABLE void next();
    // The station before the current one, the last before the first (or when the current one is
    // not listed).
    Q_INVOKABLE void previous();
    // The pager was laid out anew (a new width, model or visibility): `settle` follows from the
    // event loop, once for any number of requests, when its pages have their new size.
    Q_INVOKABLE void requestSettle();
    // The play button of the current station.
    Q_INVOKABLE void playPause();
    // The heart: the current station in or out of the favourites.
    Q_INVOKABLE void toggleFavorite();

    // The category's colour from the module's palette; other is the theme's primary colour.
    Q_INVOKABLE static QColor categoryColor(const QString &category);
    // The Material icon of a station page by its category.
    Q_INVOKABLE static QString categoryIcon(const QString &category);
    // The background behind the gradient, and the gradient's end.
    Q_INVOKABLE static QColor baseColor();
    // Black and white at `opacity`, for the shades over the dark page.
    Q_INVOKABLE static QColor black(double opacity);
    Q_INVOKABLE static QColor white(double opacity);

signals:
    void controllerChanged();
    void stationsChanged();
    void shownPageChanged();
    void currentChanged();
    void favoriteChanged();
    void playbackChanged();
    void timerChanged();
    // The pager is to move to `page` (animated, selecting nothing). Sent from the event loop once
    // the change that caused it has been laid out.
    void moveTo(int page);
    // The pager is to rest on the shown page again (without a move).
    void settle();

private:
    void follow();
    void select(int index);
    void setShownPage(int page);
    QStringList stationIds() const;

    QPointer<RadioController> m_controller;
    int m_shownPage = 0;
    bool m_settlePending = false;
    // A swipe is under way; steps of next (+1) and previous (-1) tapped meanwhile.
    bool m_swiping = false;
    int m_pendingStep = 0;
    // The heart was tapped (an odd number of times) during that swipe.
    bool m_pendingFavorite = false;
    QStringList m_ids;
    QList<QMetaObject::Connection> m_connections;
};
