#pragma once

#include "base/api/check_in_api.h"
#include "base/model/variant_list_model.h"
#include "services/user_statistics/leaderboard_service.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QJSEngine;
class QQmlEngine;

// The me tab's cards decide here what they show; their QML files only lay it out.

// The badge beside the rank: an arrow and the size of the move, or nothing.
struct RankChangeIndicator
{
    bool shown = false;
    bool up = false;
    quint32 color = 0; // ARGB
    QString text;
};

// The card "学习统计". Given the profile's figures (a map with "wordsLearned" and
// "wordsToReview"; empty for zeros), the user's rank when there is one and the change of that
// rank, it answers the figures in order: learned, review, days and, with a rank, the ranking.
// The day count is read from the statistics service each time the figures are given again.
class LearningStatisticsCardState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap statistics READ statistics WRITE setStatistics NOTIFY statisticsChanged)
    Q_PROPERTY(bool hasRanking READ hasRanking WRITE setHasRanking NOTIFY hasRankingChanged)
    Q_PROPERTY(int rank READ rank WRITE setRank NOTIFY rankChanged)
    // The rank change (earlier rank minus current); undefined or null when there is none.
    Q_PROPERTY(QVariant rankChange READ rankChange WRITE setRankChange NOTIFY rankChangeChanged)
    Q_PROPERTY(QColor primary READ primary WRITE setPrimary NOTIFY primaryChanged)
    // A row per figure with the roles key, label, icon, color and value (the text shown).
    Q_PROPERTY(QAbstractItemModel *figures READ figureRows CONSTANT)
    Q_PROPERTY(QColor rankColor READ rankColor NOTIFY rankColorChanged)
    // The badge beside the rank, all four from the rank change.
    Q_PROPERTY(bool indicatorShown READ indicatorShown NOTIFY indicatorChanged)
    Q_PROPERTY(bool indicatorUp READ indicatorUp NOTIFY indicatorChanged)
    Q_PROPERTY(QColor indicatorColor READ indicatorColor NOTIFY indicatorChanged)
    Q_PROPERTY(QString indicatorText READ indicatorText NOTIFY indicatorChanged)

public:
    explicit LearningStatisticsCardState(QObject *parent = nullptr);

    // Gold, silver and bronze for 1 to 3, the primary colour for any other rank up to 10 (0 and
    // below included), blue to 50, orange above.
    static QColor _getRankColor(int rank, const QColor &primary);
    // Nothing without a change or for a change of 0.
    static RankChangeIndicator _buildRankChangeIndicator(const std::optional<RankChange> &change);
    // The streak the statistics service holds from its last fetch; 0 when it holds none.
    static int continuousLearningDays();

    QVariantMap statistics() const { return m_statistics; }
    void setStatistics(const QVariantMap &statistics);
    bool hasRanking() const { return m_hasRanking; }
    void setHasRanking(bool on);
    int rank() const { return m_rank; }
    void setRank(int rank);
    QVariant rankChange() const;
    void setRankChange(const QVariant &change);
    QColor primary() const { return m_primary; }
    void setPrimary(const QColor &primary);

    // The figures' rows as the model holds them.
    QVariantList figures() const;
    QAbstractItemModel *figureRows() { return &m_figureRows; }
    QColor rankColor() const { return _getRankColor(m_rank, m_primary); }
    RankChangeIndicator indicator() const { return _buildRankChangeIndicator(m_change); }
    bool indicatorShown() const { return indicator().shown; }
    bool indicatorUp() const { return indicator().up; }
    QColor indicatorColor() const { return QColor::fromRgba(indicator().color); }
    QString indicatorText() const { return indicator().text; }

signals:
    void statisticsChanged();
    void hasRankingChanged();
    void rankChanged();
    void rankChangeChanged();
    void primaryChanged();
    void rankColorChanged();
    void indicatorChanged();

private:
    QVariantMap m_statistics;
    bool m_hasRanking = false;
    int m_rank = 0;
    std::optional<RankChange> m_change;
    QColor m_primary;
    VariantListModel m_figureRows{{"key", "label", "icon", "color", "value"}};

    // The rows again from the values (and the day count the service now holds).
    void refreshFigures() { m_figureRows.setRows(figures()); }
};

// The check-in entry inside the user card: the activity's name and description, or the
// standing texts when the status has none.
class CheckInPromotionCardState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The status as the me tab holds it (its JSON form).
    Q_PROPERTY(QVariantMap activityStatus READ activityStatus WRITE setActivityStatus NOTIFY activityStatusChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QString description READ description NOTIFY descriptionChanged)

public:
    static inline const QString defaultTitle = QStringLiteral("365天学习挑战");
    static inline const QString participatingText = QStringLiteral("已坚持打卡，离返现又近了一步");
    static inline const QString inviteText = QStringLiteral("坚持打卡赢全额返现");

    explicit CheckInPromotionCardState(QObject *parent = nullptr);

    static QString titleOf(const ActivityStatus &status);
    static QString descriptionOf(const ActivityStatus &status);

    QVariantMap activityStatus() const { return m_map; }
    void setActivityStatus(const QVariantMap &status);
    QString title() const { return titleOf(m_status); }
    QString description() const { return descriptionOf(m_status); }

    // "/check-in" with {"activityStatus": the status}.
    Q_INVOKABLE void open() const;

signals:
    void activityStatusChanged();
    void titleChanged();
    void descriptionChanged();

private:
    QVariantMap m_map;
    ActivityStatus m_status;
};

// The bell of the me tab's bar: the badge and the tooltip for the unread count.
class MessageNotificationButtonState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The badge and the tooltip follow the count: they change with unreadCountChanged.
    Q_PROPERTY(int unreadCount READ unreadCount WRITE setUnreadCount NOTIFY unreadCountChanged)
    Q_PROPERTY(bool showsBadge READ showsBadge NOTIFY unreadCountChanged)
    Q_PROPERTY(QString badgeText READ badgeText NOTIFY unreadCountChanged)
    Q_PROPERTY(bool circularBadge READ circularBadge NOTIFY unreadCountChanged)
    Q_PROPERTY(QString tooltip READ tooltip NOTIFY unreadCountChanged)
    // Whether the theme service is there to tell dark from light (else the ambient palette does).
    Q_PROPERTY(bool themeServiceRegistered READ themeServiceRegistered CONSTANT)

public:
    explicit MessageNotificationButtonState(QObject *parent = nullptr);

    static bool themeServiceRegistered();

    static bool showsBadgeFor(int count) { return count > 0; }
    // The digits below 100, else "99+".
    static QString badgeTextFor(int count);
    // A single character gives a circle, anything longer a pill.
    static bool circularBadgeFor(int count) { return badgeTextFor(count).size() == 1; }
    static QString tooltipFor(int count);

    int unreadCount() const { return m_count; }
    void setUnreadCount(int count);
    bool showsBadge() const { return showsBadgeFor(m_count); }
    QString badgeText() const { return badgeTextFor(m_count); }
    bool circularBadge() const { return circularBadgeFor(m_count); }
    QString tooltip() const { return tooltipFor(m_count); }

signals:
    void unreadCountChanged();

private:
    int m_count = 0;
};

// The feature grid: the entries in rows of four, a short last row padded with empty cells so
// its tiles keep the columns of the rows above.
class FeatureServicesGridState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // [{id, title, icon, color}]
    Q_PROPERTY(QVariantList services READ services WRITE setServices NOTIFY servicesChanged)
    // Rows of four cells, each row with the role cells: a cell is an entry or null.
    Q_PROPERTY(QAbstractItemModel *rows READ rowModel CONSTANT)

public:
    static constexpr int columns = 4;

    explicit FeatureServicesGridState(QObject *parent = nullptr);

    static QVariantList _buildOptimizedGrid(const QVariantList &services);

    QVariantList services() const { return m_services; }
    void setServices(const QVariantList &services);
    QVariantList rows() const { return _buildOptimizedGrid(m_services); }
    QAbstractItemModel *rowModel() { return &m_rows; }

signals:
    void servicesChanged();

private:
    QVariantList m_services;
    VariantListModel m_rows{{"cells"}};
};

// The placeholders of the me tab while its first data loads: their shimmer colours for the
// theme and the list operation their rows are built with.
class MineSkeletonWidgets : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit MineSkeletonWidgets(QObject *parent = nullptr);
    static MineSkeletonWidgets *create(QQmlEngine *, QJSEngine *) { return new MineSkeletonWidgets; }

    // The list itself with fewer than two items, else a new one with `gap` between each two
    // neighbours.
    template<typename T>
    static QList<T> intersperse(const QList<T> &items, const T &gap)
    {
        if (items.size() < 2)
            return items;
        QList<T> out;
        out.reserve(items.size() * 2 - 1);
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (i > 0)
                out.append(gap);
            out.append(items.at(i));
        }
        return out;
    }
    Q_INVOKABLE static QVariantList intersperseItems(const QVariantList &items, const QVariant &gap) { return intersperse(items, gap); }

    Q_INVOKABLE static QColor baseColor(bool dark);
    Q_INVOKABLE static QColor highlightColor(bool dark);
    Q_INVOKABLE static QColor panelColor(bool dark);
};

// The colours the me tab's cards share beyond the theme's, by the dark-mode flag.
class MineCardsStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor danger READ danger CONSTANT)
    Q_PROPERTY(QColor orange READ orange CONSTANT)
    Q_PROPERTY(QColor lightOrange READ lightOrange CONSTANT)
    // The profile editor's streak figure and its account-deletion entry.
    Q_PROPERTY(QColor profileStreak READ profileStreak CONSTANT)
    Q_PROPERTY(QColor profileDanger READ profileDanger CONSTANT)

public:
    explicit MineCardsStyle(QObject *parent = nullptr);
    static MineCardsStyle *create(QQmlEngine *, QJSEngine *) { return new MineCardsStyle; }

    // The cards' frosted panel and its edge.
    Q_INVOKABLE static QColor panel(bool dark);
    Q_INVOKABLE static QColor panelBorder(bool dark);
    // Labels, dividers and tile titles in grey.
    Q_INVOKABLE static QColor labelGrey(bool dark);
    Q_INVOKABLE static QColor divider(bool dark);
    Q_INVOKABLE static QColor tileTitle(bool dark);
    // The check-in entry's panel: a faint veil on a dark host, else light grey.
    Q_INVOKABLE static QColor checkInPanel(bool dark, bool onDarkBackground);
    // The milestone dialog: its fill, text, grey text and the theme's border colour.
    Q_INVOKABLE static QColor dialogPanel(bool dark);
    Q_INVOKABLE static QColor dialogText(bool dark);
    Q_INVOKABLE static QColor dialogGrey(bool dark);
    Q_INVOKABLE static QColor themeBorder(bool dark);

    static QColor danger();
    static QColor orange();
    static QColor lightOrange();
    static QColor profileStreak();
    static QColor profileDanger();

    // The names the cards read from the me tab's palette.
    static const QStringList &colorNames();
};
