/*
 * Turns the values QML sets on the me tab's cards into the texts, colours and rows they show.
 * Setters store a value, emit the signals of what is derived from it and, where a list model feeds
 * the view, replace its rows. The statistics card also reads a day count from a shared service; no
 * signal of that service is connected here, so a new count shows only when the rows are next
 * rebuilt. Colours are read by name from one shared palette, apart from most dark greys, which are
 * white at an opacity.
 */
#include "mine_cards.h"

#include "base/api/json_input.h"
#include "base/controller/assign_if_changed.h"
#include "config/app_routes.h"
#include "design/palette.h"
#include "global/services/theme_service.h"
#include "services/user_statistics/learning_statistics_service.h"

#include "container.h"
#include "router.h"

#include <QJsonDocument>

#include <algorithm>

namespace {

// The map keys have to match the role names given to m_figureRows. The label is decoded as UTF-8
// because the callers pass Chinese literals.
QVariantMap figure(const char *key, const char *label, const char *icon, const QColor &color, const QString &value)
{
    return {{QStringLiteral("key"), QString::fromLatin1(key)},
            {QStringLiteral("label"), QString::fromUtf8(label)},
            {QStringLiteral("icon"), QString::fromUtf8(icon)},
            {QStringLiteral("color"), color},
            {QStringLiteral("value"), value}};
}

// The cards' colours in the me tab's palette.
const Palette &cardPalette()
{
    static const Palette &palette = Palette::shared(QStringLiteral(":/mine/palette.json"));
    return palette;
}

// A name used here belongs in MineCardsStyle::colorNames() too, which is kept by hand.
QColor card(const char *name, bool dark = false) { return cardPalette().color(QLatin1String(name), dark); }

// A missing key or a value that is no number converts to 0, so an empty statistics map shows
// zeros.
int nonNegative(const QVariant &value) { return std::max(0, value.toInt()); }

// Text of blanks only counts as absent. The trimming serves this test alone; callers show the text
// as it came.
bool given(const std::optional<QString> &text) { return text && !text->trimmed().isEmpty(); }

} // namespace

// ---- The statistics card -----------------------------------------------------------------------

LearningStatisticsCardState::LearningStatisticsCardState(QObject *parent)
    : QObject(parent), m_primary(card("statisticsPrimary"))
{
    // The model starts without rows, so they are filled here, before any setter has run.
    refreshFigures();
}

QColor LearningStatisticsCardState::_getRankColor(int rank, const QColor &primary)
{
    // The exact ranks come first because 1 to 3 would also pass the `<= 10` test. Rank 10 still
    // gets the primary colour, 11 and 50 the middle one, 51 the lower one.
    if (rank == 1)
        return card("rankGold");
    if (rank == 2)
        return card("rankSilver");
    if (rank == 3)
        return card("rankBronze");
    if (rank <= 10)
        return primary;
    if (rank <= 50)
        return card("rankMiddle");
    return card("rankLower");
}

RankChangeIndicator LearningStatisticsCardState::_buildRankChangeIndicator(const std::optional<RankChange> &change)
{
    if (!change || change->change == 0)
        return {};
    // The colour is packed as ARGB, which indicatorColor() unpacks with fromRgba. The direction is
    // carried by `up` and the colour, the text being the size of the move.
    return {.shown = true,
            .up = change->isUp(),
            .color = card(change->isUp() ? "rankMovedUp" : "rankMovedDown").rgba(),
            .text = QString::number(change->absoluteChange())};
}

int LearningStatisticsCardState::continuousLearningDays()
{
    // A negative held count shows as 0, the same as no held statistics.
    const std::optional<LearningStatisticsDto> held = LearningStatisticsService::instance().cachedStatistics();
    return held ? std::max(0, held->continuousLearningDays) : 0;
}

void LearningStatisticsCardState::setStatistics(const QVariantMap &statistics)
{
    // The figures always change: the day count is read again whenever the host gives them.
    assignIfChanged(this, m_statistics, statistics, &LearningStatisticsCardState::statisticsChanged);
    // Unlike in the other setters this does not depend on whether the value changed, so giving an
    // equal map still picks up a new day count.
    refreshFigures();
}

void LearningStatisticsCardState::setHasRanking(bool on)
{
    if (assignIfChanged(this, m_hasRanking, on, &LearningStatisticsCardState::hasRankingChanged))
        refreshFigures();
}

void LearningStatisticsCardState::setRank(int rank)
{
    if (!assignIfChanged(this, m_rank, rank, &LearningStatisticsCardState::rankChanged))
        return;
    // rankColor is computed and has a signal of its own, so it must be emitted by hand. It is also
    // sent when the colour stays the same, as from rank 12 to 13.
    emit rankColorChanged();
    refreshFigures();
}

// An invalid QVariant reaches QML as undefined, which keeps "no change known" apart from a change
// of 0.
QVariant LearningStatisticsCardState::rankChange() const { return m_change ? QVariant(m_change->change) : QVariant(); }

void LearningStatisticsCardState::setRankChange(const QVariant &change)
{
    std::optional<RankChange> next;
    // Undefined arrives as an invalid variant and null as a null one; both leave `next` empty. A 0
    // is kept as a value, though the badge stays hidden for it.
    if (change.isValid() && !change.isNull())
        next = RankChange{change.toInt()};
    // Equal means both empty or both holding the same number. Testing has_value() first and then
    // `!next` keeps the dereferences away from an empty optional.
    if (next.has_value() == m_change.has_value() && (!next || next->change == m_change->change))
        return;
    m_change = next;
    emit rankChangeChanged();
    // One signal serves the four indicator properties. The figure rows hold nothing of the change,
    // so they are not rebuilt.
    emit indicatorChanged();
}

void LearningStatisticsCardState::setPrimary(const QColor &primary)
{
    if (!assignIfChanged(this, m_primary, primary, &LearningStatisticsCardState::primaryChanged))
        return;
    // The primary colour is also the rank colour for ranks such as 4 to 10, so the ranking row has
    // to be rebuilt with it.
    emit rankColorChanged();
    refreshFigures();
}

QVariantList LearningStatisticsCardState::figures() const
{
    QVariantList list{
        figure("learned", "已学", "menu_book", card("statisticsLearned"),
               QString::number(nonNegative(m_statistics.value(QStringLiteral("wordsLearned"))))),
        figure("review", "复习", "refresh", card("statisticsReview"),
               QString::number(nonNegative(m_statistics.value(QStringLiteral("wordsToReview"))))),
        figure("days", "天数", "local_fire_department", card("statisticsDays"), QString::number(continuousLearningDays())),
    };
    // The ranking goes last, so the first three figures keep their places whether or not it is
    // there.
    if (m_hasRanking)
        list.append(figure("ranking", "排名", "emoji_events", rankColor(), QString::number(m_rank)));
    return list;
}

// ---- The check-in entry ------------------------------------------------------------------------

CheckInPromotionCardState::CheckInPromotionCardState(QObject *parent) : QObject(parent) {}

QString CheckInPromotionCardState::titleOf(const ActivityStatus &status)
{
    return given(status.activityName) ? *status.activityName : defaultTitle;
}

QString CheckInPromotionCardState::descriptionOf(const ActivityStatus &status)
{
    // The activity's own description wins; only without one does taking part decide between the
    // two standing texts.
    if (given(status.description))
        return *status.description;
    return status.hasParticipating ? participatingText : inviteText;
}

void CheckInPromotionCardState::setActivityStatus(const QVariantMap &status)
{
    // The map is kept exactly as given because open() passes it on, including entries that
    // ActivityStatus does not read.
    m_map = status;
    const QByteArray text = QJsonDocument::fromVariant(status).toJson(QJsonDocument::Compact);
    // ActivityStatus is read from Json, so the map goes through JSON text. `text` must stay a
    // named local here: the view points into its buffer without copying it.
    const std::optional<Json> json = JsonInput::parse(std::string_view(text.constData(), size_t(text.size())));
    // title() and description() are computed from m_status, so the old texts must be taken before
    // it is replaced. Taken later, they would equal the new ones and neither signal would be sent.
    const QString title = this->title();
    const QString description = this->description();
    // A status that does not parse gives a default one, so nothing of the previous activity stays
    // on the card.
    m_status = json ? ActivityStatus::fromJson(*json) : ActivityStatus{};
    emit activityStatusChanged();
    if (this->title() != title)
        emit titleChanged();
    if (this->description() != description)
        emit descriptionChanged();
}

void CheckInPromotionCardState::open() const
{
    zf::Router::instance().to(Routes::checkIn, QVariantMap{{QStringLiteral("activityStatus"), m_map}});
}

// ---- The bell ----------------------------------------------------------------------------------

MessageNotificationButtonState::MessageNotificationButtonState(QObject *parent) : QObject(parent) {}

bool MessageNotificationButtonState::themeServiceRegistered() { return zf::Container::instance().isRegistered<ThemeService>(); }

QString MessageNotificationButtonState::badgeTextFor(int count)
{
    // 99 shows as "99" and 100 as "99+". Counts of 0 or less also give digits, but showsBadge is
    // false for them.
    return count < 100 ? QString::number(count) : QStringLiteral("99+");
}

QString MessageNotificationButtonState::tooltipFor(int count)
{
    // The tooltip gives the exact number where the badge is capped: 150 is spelled out here while
    // the badge reads "99+".
    return count < 1 ? QStringLiteral("站内信") : QStringLiteral("您有") + QString::number(count) + QStringLiteral("条未读消息");
}

void MessageNotificationButtonState::setUnreadCount(int count)
{
    assignIfChanged(this, m_count, count, &MessageNotificationButtonState::unreadCountChanged);
}

// ---- The feature grid --------------------------------------------------------------------------

FeatureServicesGridState::FeatureServicesGridState(QObject *parent) : QObject(parent) {}

QVariantList FeatureServicesGridState::_buildOptimizedGrid(const QVariantList &services)
{
    QVariantList rows;
    // Five entries give two rows, the second with one entry and three nulls; an empty list gives
    // no rows.
    for (qsizetype start = 0; start < services.size(); start += columns) {
        QVariantList row;
        for (int i = 0; i < columns; ++i)
            row.append(start + i < services.size() ? services.at(start + i) : QVariant::fromValue(nullptr));
        // The explicit QVariant keeps the row as one element. Appending the list itself would
        // choose the overload that joins lists and flatten the grid.
        rows.append(QVariant(row));
    }
    return rows;
}

void FeatureServicesGridState::setServices(const QVariantList &services)
{
    m_services = services;
    QVariantList rows;
    // The model takes maps keyed by role, so each row is wrapped under "cells".
    for (const QVariant &cells : _buildOptimizedGrid(m_services))
        rows.append(QVariantMap{{QStringLiteral("cells"), cells}});
    m_rows.setRows(rows);
    emit servicesChanged();
}

// ---- The placeholders --------------------------------------------------------------------------

MineSkeletonWidgets::MineSkeletonWidgets(QObject *parent) : QObject(parent) {}

QColor MineSkeletonWidgets::baseColor(bool dark) { return card("skeletonBase", dark); }

QColor MineSkeletonWidgets::highlightColor(bool dark) { return card("skeletonHighlight", dark); }

QColor MineSkeletonWidgets::panelColor(bool dark) { return card("skeletonPanel", dark); }

// ---- The shared colours ------------------------------------------------------------------------

namespace {
// `opacity` runs from 0 to 1; 0.08 is an alpha of about 20 out of 255.
QColor whiteAt(double opacity)
{
    QColor c(Qt::white);
    c.setAlphaF(float(opacity));
    return c;
}
} // namespace

MineCardsStyle::MineCardsStyle(QObject *parent) : QObject(parent) {}

// The dark look's greys are white at an opacity, over whatever is below.
QColor MineCardsStyle::panel(bool dark) { return card("cardPanel", dark); }
// Where whiteAt gives the dark look, the palette is asked only for the light colour. panel,
// dialogPanel and dialogText pass the flag on, so the palette decides both looks there.
QColor MineCardsStyle::panelBorder(bool dark) { return dark ? whiteAt(0.08) : card("cardPanelBorder"); }
QColor MineCardsStyle::labelGrey(bool dark) { return dark ? whiteAt(0.6) : card("labelGrey"); }
QColor MineCardsStyle::divider(bool dark) { return dark ? whiteAt(0.12) : card("divider"); }
QColor MineCardsStyle::tileTitle(bool dark) { return dark ? whiteAt(0.75) : card("tileTitle"); }
QColor MineCardsStyle::checkInPanel(bool dark, bool onDarkBackground)
{
    // The host's background outranks the theme: on a dark background the veil is 0.1 in either
    // mode, and only otherwise does dark mode give 0.06.
    if (onDarkBackground)
        return whiteAt(0.1);
    return dark ? whiteAt(0.06) : card("checkInPanel");
}
QColor MineCardsStyle::dialogPanel(bool dark) { return card("dialogPanel", dark); }
QColor MineCardsStyle::dialogText(bool dark) { return card("dialogText", dark); }
QColor MineCardsStyle::dialogGrey(bool dark) { return dark ? whiteAt(0.65) : card("dialogGrey"); }
QColor MineCardsStyle::themeBorder(bool dark) { return dark ? whiteAt(0.2) : card("themeBorder"); }
// This colour and the four after it take no dark flag, which lets them be CONSTANT properties.
QColor MineCardsStyle::danger() { return card("danger"); }
QColor MineCardsStyle::orange() { return card("orange"); }
QColor MineCardsStyle::lightOrange() { return card("lightOrange"); }
QColor MineCardsStyle::profileStreak() { return card("profileStreak"); }
QColor MineCardsStyle::profileDanger() { return card("profileDanger"); }

const QStringList &MineCardsStyle::colorNames()
{
    static const QStringList names{
        QStringLiteral("statisticsLearned"), QStringLiteral("statisticsReview"), QStringLiteral("statisticsDays"),
        QStringLiteral("statisticsPrimary"), QStringLiteral("rankGold"),         QStringLiteral("rankSilver"),
        QStringLiteral("rankBronze"),        QStringLiteral("rankMiddle"),       QStringLiteral("rankLower"),
        QStringLiteral("rankMovedUp"),       QStringLiteral("rankMovedDown"),    QStringLiteral("danger"),
        QStringLiteral("orange"),            QStringLiteral("lightOrange"),      QStringLiteral("profileStreak"),
        QStringLiteral("profileDanger"),     QStringLiteral("skeletonBase"),
        QStringLiteral("skeletonHighlight"), QStringLiteral("skeletonPanel"),    QStringLiteral("cardPanel"),
        QStringLiteral("cardPanelBorder"),   QStringLiteral("labelGrey"),        QStringLiteral("divider"),
        QStringLiteral("tileTitle"),         QStringLiteral("checkInPanel"),     QStringLiteral("dialogPanel"),
        QStringLiteral("dialogText"),        QStringLiteral("dialogGrey"),       QStringLiteral("themeBorder")};
    return names;
}
