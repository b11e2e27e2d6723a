/*
 * Keeps a pager of station pages in step with the radio controller's current station, in both
 * directions. A swipe that comes to rest selects the station of its page, while a station change
 * from elsewhere goes through `follow`, which asks the pager to move. The shown page index is what
 * both paths share: it is updated before the station is selected or the move is sent, so the echo
 * from the other side finds nothing left to do. Taps during a swipe are only recorded, and
 * `swipedTo` applies them. The controller is held by a QPointer and may become null, so methods
 * that read it check first.
 */
#include "radio_detail_page_state.h"

#include "base/controller/assign_if_changed.h"

#include "modules/radio/widgets/radio_category_helper.h"
#include "modules/radio/widgets/radio_palette.h"

#include "design/design_tokens.h"

#include <algorithm>
#include <utility>

RadioDetailPageState::RadioDetailPageState(QObject *parent) : QObject(parent) {}

void RadioDetailPageState::setController(RadioController *controller)
{
    if (controller == m_controller)
        return;
    // The connections run from the old controller to this object, which outlives the switch; left
    // in place, the old one would go on moving the pager.
    for (const QMetaObject::Connection &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_controller = controller;
    // Taps recorded during a swipe belonged to the old controller's stations and must not be
    // applied to the new list.
    m_swiping = false;
    m_pendingStep = 0;
    m_pendingFavorite = false;
    // The page opens at the current station, without a move.
    m_shownPage = 0;
    // `stationIndex` gives -1 for a current station that is not listed; `max` turns that into page
    // 0.
    if (m_controller && m_controller->currentStation())
        m_shownPage = std::max(0, m_controller->stationIndex(m_controller->currentStation()->id));
    if (m_controller) {
        m_connections << connect(m_controller, &RadioController::currentStationChanged, this, [this] {
            emit currentChanged();
            // `isFavorite` is about the current station, so its answer can change with the station
            // although the favourites did not.
            emit favoriteChanged();
            follow();
        });
        // The controller reports the filtered list's changes too: only a change of the list itself
        // gives the pager a new model.
        m_connections << connect(m_controller, &RadioController::stationsViewChanged, this, [this] {
            // Compares ids in order, so a reordering counts as a change too, while a new search or
            // category leaves them equal.
            const QStringList ids = stationIds();
            if (ids == m_ids)
                return;
            m_ids = ids;
            emit stationsChanged();
            // `hasPlayer` depends on the station count but notifies through `currentChanged`, so a
            // list that fills or empties has to emit it as well.
            emit currentChanged();
            follow();
        });
        m_connections << connect(m_controller, &RadioController::favoritesChanged, this, &RadioDetailPageState::favoriteChanged);
        m_connections << connect(m_controller, &RadioController::playbackStateChanged, this, &RadioDetailPageState::playbackChanged);
        if (RadioSleepTimerService *timer = m_controller->sleepTimer()) {
            m_connections << connect(timer, &RadioSleepTimerService::remainingSecondsChanged, this, &RadioDetailPageState::timerChanged);
            m_connections << connect(timer, &RadioSleepTimerService::isActiveChanged, this, &RadioDetailPageState::timerChanged);
        }
    }
    // The starting point for the comparison above; without it the first filter change would look
    // like a new list.
    m_ids = stationIds();
    emit controllerChanged();
    emit stationsChanged();
    emit shownPageChanged();
    emit currentChanged();
    emit favoriteChanged();
    emit playbackChanged();
    emit timerChanged();
}

QAbstractItemModel *RadioDetailPageState::stations() const
{
    return m_controller ? m_controller->stationList()->allStations() : nullptr;
}

QStringList RadioDetailPageState::stationIds() const
{
    QStringList ids;
    if (m_controller)
        for (const RadioStation &station : m_controller->stations())
            ids << station.id;
    return ids;
}

bool RadioDetailPageState::hasPlayer() const
{
    return m_controller && m_controller->stationCount() > 0 && m_controller->hasCurrentStation();
}

QVariantMap RadioDetailPageState::current() const
{
    return m_controller ? m_controller->currentStationView() : QVariantMap();
}

QColor RadioDetailPageState::currentColor() const
{
    return categoryColor(current().value(QStringLiteral("category")).toString());
}

bool RadioDetailPageState::isFavorite() const
{
    return m_controller && m_controller->currentStation() && m_controller->isFavorite(*m_controller->currentStation());
}

bool RadioDetailPageState::timerActive() const
{
    const RadioSleepTimerService *timer = sleepTimer();
    return timer && timer->isActive();
}

QString RadioDetailPageState::remainingTime() const
{
    const RadioSleepTimerService *timer = sleepTimer();
    return timer ? timer->formattedRemainingTime() : QString();
}

void RadioDetailPageState::setShownPage(int page)
{
    assignIfChanged(this, m_shownPage, page, &RadioDetailPageState::shownPageChanged);
}

void RadioDetailPageState::follow()
{
    if (!m_controller || !m_controller->currentStation())
        return;
    const int index = m_controller->stationIndex(m_controller->currentStation()->id);
    // After a swipe the shown page is already the new station's, so the resulting
    // `currentStationChanged` ends here and sends no move.
    if (index < 0 || index == m_shownPage)
        return;
    // Set before the pager moves: when it reports its arrival on `index`, `swipedTo` finds the
    // page already shown and selects nothing.
    setShownPage(index);
    QMetaObject::invokeMethod(this, [this, index] { emit moveTo(index); }, Qt::QueuedConnection);
}

void RadioDetailPageState::swipeStarted() { m_swiping = true; }

void RadioDetailPageState::swipedTo(int page)
{
    m_swiping = false;
    // Both are taken and cleared before any return, so a tap can't carry over into the next swipe.
    const int step = std::exchange(m_pendingStep, 0);
    const bool favorite = std::exchange(m_pendingFavorite, false);
    if (!m_controller)
        return;
    const int count = m_controller->stationCount();
    // The heart tapped meanwhile is for the station of the page the learner saw arrive.
    if (favorite && page >= 0 && page < count)
        m_controller->toggleFavorite(m_controller->stations().at(page));
    if (step != 0 && page >= 0 && page < count) {
        // The learner saw this page arrive when tapping: the step counts from it. A step back to
        // the station that plays (the swipe itself selected nothing) only takes the pager back.
        setShownPage(page);
        // Wraps at both ends; the second modulo is needed because C++ keeps the sign of a negative
        // remainder. With 5 stations, page 4 and step 1 give 0; page 0 and step -2 give -2, then
        // 3. `page < count` above ensures `count` is not zero.
        const int target = ((page + step) % count + count) % count;
        const std::optional<RadioStation> &current = m_controller->currentStation();
        // Station 2 plays, the learner swipes to page 3 and taps previous: the target is 2 again.
        // `follow` moves back only because the shown page was set to 3 just before.
        if (current && m_controller->stationIndex(current->id) == target)
            follow();
        else
            select(target);
        return;
    }
    if (page == m_shownPage)
        return;
    // Must precede the selection, whose `currentStationChanged` would otherwise make `follow` send
    // a move to the page already reached.
    setShownPage(page);
    if (page >= 0 && page < count)
        m_controller->selectStation(m_controller->stations().at(page));
}

void RadioDetailPageState::requestSettle()
{
    if (m_settlePending)
        return;
    m_settlePending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the signal, so a request made while `settle` is handled queues
            // another round.
            m_settlePending = false;
            emit settle();
        },
        Qt::QueuedConnection);
}

void RadioDetailPageState::select(int index)
{
    if (m_controller && index >= 0 && index < m_controller->stationCount())
        m_controller->selectStation(m_controller->stations().at(index));
}

void RadioDetailPageState::next()
{
    if (m_swiping) {
        ++m_pendingStep;
        return;
    }
    if (!m_controller || m_controller->stationCount() == 0)
        return;
    const int index = m_controller->currentStation() ? m_controller->stationIndex(m_controller->currentStation()->id) : -1;
    // An index of -1 (no current station, or one not listed) and the last index both lead to 0.
    select(index >= 0 && index < m_controller->stationCount() - 1 ? index + 1 : 0);
}

void RadioDetailPageState::previous()
{
    if (m_swiping) {
        --m_pendingStep;
        return;
    }
    if (!m_controller || m_controller->stationCount() == 0)
        return;
    const int index = m_controller->currentStation() ? m_controller->stationIndex(m_controller->currentStation()->id) : -1;
    // `index > 0` fails for the first station and for -1 alike, so both go to the last one.
    select(index > 0 ? index - 1 : m_controller->stationCount() - 1);
}

void RadioDetailPageState::playPause()
{
    if (m_controller && m_controller->currentStation())
        m_controller->togglePlayPause();
}

void RadioDetailPageState::toggleFavorite()
{
    if (m_swiping) {
        // Two taps during one swipe cancel each other out.
        m_pendingFavorite = !m_pendingFavorite;
        return;
    }
    if (m_controller && m_controller->currentStation())
        m_controller->toggleFavorite(*m_controller->currentStation());
}

QColor RadioDetailPageState::categoryColor(const QString &category)
{
    // A name that `fromName` does not know is treated as `other`; a category without a palette
    // name gets the theme's primary colour.
    const std::optional<QString> name =
        radio_palette::categoryName(RadioCategoryHelper::fromName(category).value_or(RadioCategory::other), QStringLiteral("Page"));
    return name ? radio_palette::color(*name) : DesignTokens::primary();
}

QColor RadioDetailPageState::baseColor() { return radio_palette::color(QStringLiteral("pageBase")); }

QColor RadioDetailPageState::black(double opacity)
{
    QColor shade = radio_palette::color(QStringLiteral("shadeBlack"));
    shade.setAlphaF(float(opacity));
    return shade;
}

QColor RadioDetailPageState::white(double opacity)
{
    QColor shade = radio_palette::color(QStringLiteral("shadeWhite"));
    shade.setAlphaF(float(opacity));
    return shade;
}

QString RadioDetailPageState::categoryIcon(const QString &category)
{
    switch (RadioCategoryHelper::fromName(category).value_or(RadioCategory::other)) {
    case RadioCategory::news:
        return QStringLiteral("newspaper");
    case RadioCategory::music:
        return QStringLiteral("music_note");
    case RadioCategory::talk:
        return QStringLiteral("mic");
    case RadioCategory::culture:
        return QStringLiteral("museum");
    case RadioCategory::sports:
        return QStringLiteral("sports_soccer");
    case RadioCategory::other:
        // Listed instead of a `default`, so the compiler can warn when a new category has no icon
        // here.
        break;
    }
    return QStringLiteral("radio");
}
