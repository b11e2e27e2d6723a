#pragma once

#include "base/bean/statistics_beans.h"
#include "base/controller/base_controller.h"
#include "base/model/variant_list_model.h"
#include "widgets/statistics_card_rows.h"
#include "widgets/statistics_metrics.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <memory>
#include <chrono>
#include <optional>

namespace zf {
class Binding;
}

// The learning statistics page's state: its three tabs (the statistics, the leaderboard and the
// invitation ranking), each loaded through its process-wide service with a loading flag, an
// error flag and a user-facing text (a failed load keeps older data). The statistics reload when
// learning ends ("learning_completed", set back to false 500 ms later), on sign-in and when the
// user record changes; sign-out empties the three tabs and drops the services' memory caches.
class LearningStatisticsController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(int currentTabIndex READ currentTabIndex NOTIFY currentTabIndexChanged)
    Q_PROPERTY(bool hasStatistics READ hasStatistics NOTIFY statisticsChanged)
    // The statistics as their JSON keys give them; empty without statistics.
    Q_PROPERTY(QVariantMap statistics READ statisticsView NOTIFY statisticsChanged)
    // The seven days for the chart, [{date, wordCount, durationMinutes, hasLearned}].
    Q_PROPERTY(QVariantList recentSevenDays READ recentSevenDaysView NOTIFY statisticsChanged)
    // The achievement badges, roles id, title, description, iconName, achieved, color, lightColor
    // and valueText.
    Q_PROPERTY(QAbstractItemModel *achievements READ achievementsModel CONSTANT)
    // Every figure of the statistics cards as the cards show them (statistics_cards::cardsView).
    Q_PROPERTY(QVariantMap cards READ cardsView NOTIFY statisticsChanged)
    // The lists of `cards` the cards repeat, as list models.
    Q_PROPERTY(StatisticsCardRows *cardRows READ cardRows CONSTANT)
    // The milestone card's groups, roles title and items ([milestoneItemView]), the groups without
    // items left out; taken with each change of the statistics.
    Q_PROPERTY(QAbstractItemModel *milestoneGroups READ milestoneGroupsModel CONSTANT)
    // "loading", "error", "empty" or "content".
    Q_PROPERTY(QString tabState READ tabState NOTIFY tabStateChanged)
    Q_PROPERTY(QString learningAchievementLevel READ learningAchievementLevel NOTIFY statisticsChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY statisticsStateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY statisticsStateChanged)
    Q_PROPERTY(bool isLoadingLeaderboard READ isLoadingLeaderboard NOTIFY leaderboardChanged)
    Q_PROPERTY(bool hasLeaderboardError READ hasLeaderboardError NOTIFY leaderboardChanged)
    Q_PROPERTY(QString leaderboardErrorMessage READ leaderboardErrorMessage NOTIFY leaderboardChanged)
    Q_PROPERTY(int leaderboardCount READ leaderboardCount NOTIFY leaderboardChanged)
    Q_PROPERTY(bool isLoadingInviteRanking READ isLoadingInviteRanking NOTIFY inviteRankingChanged)
    Q_PROPERTY(bool hasInviteRankingError READ hasInviteRankingError NOTIFY inviteRankingChanged)
    Q_PROPERTY(QString inviteRankingErrorMessage READ inviteRankingErrorMessage NOTIFY inviteRankingChanged)
    Q_PROPERTY(int inviteRankingCount READ inviteRankingCount NOTIFY inviteRankingChanged)
    // The leaderboard tab: {hasBoard, podium, rows, me (the pinned card's entry, or null), pinned,
    // isLoadingMore, hasMore, loadedCount}; entries as ranking_layouts::leaderboardEntryView.
    Q_PROPERTY(QVariantMap leaderboardView READ leaderboardView NOTIFY leaderboardChanged)
    // The leaderboard's entries below the podium (leaderboardView's rows), a role per field of
    // ranking_layouts::leaderboardEntryView.
    Q_PROPERTY(QAbstractItemModel *leaderboardRows READ leaderboardRowModel CONSTANT)
    // The invitation tab: {podium, rows, me (or null), type, timeRange}; entries as
    // ranking_layouts::inviteEntryView.
    Q_PROPERTY(QVariantMap inviteRankingView READ inviteRankingView NOTIFY inviteRankingChanged)
    // The invitation ranking's entries below the podium (inviteRankingView's rows), a role per
    // field of ranking_layouts::inviteEntryView.
    Q_PROPERTY(QAbstractItemModel *inviteRankingRows READ inviteRankingRowModel CONSTANT)
    // The refresh action is busy while the selected tab loads; share shows on tab 0 with statistics.
    Q_PROPERTY(bool refreshBusy READ refreshBusy NOTIFY busyChanged)
    Q_PROPERTY(bool canShare READ canShare NOTIFY busyChanged)

public:
    static inline const QString tag = QStringLiteral("LearningStatisticsController");
    static constexpr int pageSize = 20;
    static constexpr int maxEntries = 100;
    static constexpr int preloadDistance = 5;
    // From the milestone check (500 ms after a load) to the first unlock dialog.
    static constexpr std::chrono::milliseconds milestoneDialogDelay{1000};
    static inline const QString defaultRankingType = QStringLiteral("registration");
    static inline const QString defaultTimeRange = QStringLiteral("last-30-days");

    LearningStatisticsController();

    void onInit() override;
    void onReady() override;
    void onClose() override;

    // Selects the tab the page opens on ({"initialTab": 1} or 2) and starts its load.
    void applyArguments(const QVariant &arguments);

    int currentTabIndex() const { return m_currentTab; }
    const std::optional<LearningStatisticsDto> &statistics() const { return m_statistics; }
    bool hasStatistics() const { return m_statistics.has_value(); }
    QVariantMap statisticsView() const;
    QVariantList recentSevenDaysView() const;
    QVariantList achievementsView() const;
    const QList<LearningAchievement> &achievements() const { return m_achievements; }
    QVariantMap cardsView() const { return statistics_cards::cardsView(m_statistics); }
    QVariantList milestoneGroups() const;
    QAbstractItemModel *achievementsModel() { return &m_achievementRows; }
    StatisticsCardRows *cardRows() { return &m_cardRows; }
    QAbstractItemModel *milestoneGroupsModel() { return &m_milestoneRows; }
    // A milestone item's look from its flags: {coloured, checkMark, trailing ("lock", "share" or
    // ""), tappable}.
    static QVariantMap milestoneItemLook(bool reached, bool unlocked, bool shared);
    QString tabState() const { return statistics_cards::tabState(isLoading(), m_hasError, m_statistics.has_value()); }

    // The cards' derived figures, from the statistics of the moment.
    GoalProgressMetrics goalProgress() const { return statistics_metrics::goalProgress(m_statistics); }
    GrowthMetrics growthMetrics() const { return statistics_metrics::growthMetrics(m_statistics); }
    QList<WeakWordItem> weakWordSamples() const { return statistics_metrics::weakWordSamples(m_statistics); }
    double masteryRate() const { return statistics_metrics::masteryRate(m_statistics); }
    QString mostActiveTimeSlot() const { return statistics_metrics::mostActiveTimeSlot(m_statistics); }
    DurationBuckets durationBuckets() const { return statistics_metrics::durationBuckets(m_statistics); }
    int totalLearningDays() const { return statistics_metrics::totalLearningDays(m_statistics); }
    static double _calcPercent(double value, double target) { return statistics_metrics::calcPercent(value, target); }
    QString formatLearningDuration(int minutes) const;
    std::array<int, 4> getTimeSlotColor(const QString &label) const;
    QString learningAchievementLevel() const;
    static QString achievementLevelOf(std::optional<int> totalLearnedWords);
    bool hasError() const { return m_hasError; }
    QString errorMessage() const { return m_errorMessage; }

    const std::optional<LeaderboardResponseDto> &leaderboard() const { return m_leaderboard; }
    bool isLoadingLeaderboard() const { return m_loadingLeaderboard; }
    bool hasLeaderboardError() const { return m_hasLeaderboardError; }
    QString leaderboardErrorMessage() const { return m_leaderboardErrorMessage; }
    int leaderboardCount() const { return m_leaderboard ? int(m_leaderboard->topUsers.size()) : 0; }
    int currentPage() const { return m_currentPage; }
    bool hasMore() const { return m_hasMore; }
    bool isLoadingMore() const { return m_loadingMore; }

    const QList<InviteRankingDto> &inviteRankings() const { return m_inviteRankings; }
    bool isLoadingInviteRanking() const { return m_loadingInviteRanking; }
    bool hasInviteRankingError() const { return m_hasInviteRankingError; }
    QString inviteRankingErrorMessage() const { return m_inviteRankingErrorMessage; }
    int inviteRankingCount() const { return int(m_inviteRankings.size()); }
    QString inviteRankingType() const { return m_rankingType; }
    std::optional<QString> inviteRankingTimeRange() const { return m_timeRange; }

    QVariantMap leaderboardView() const;
    QVariantMap inviteRankingView() const;
    QAbstractItemModel *leaderboardRowModel() { return &m_leaderboardRows; }
    QAbstractItemModel *inviteRankingRowModel() { return &m_inviteRankingRows; }

    bool refreshBusy() const;
    bool canShare() const { return m_currentTab == 0 && m_statistics.has_value(); }

    QCoro::Task<void> loadStatistics();
    QCoro::Task<void> loadLeaderboard(bool forceRefresh = false);
    QCoro::Task<void> loadMoreLeaderboard();
    QCoro::Task<void> loadInviteRanking(bool forceRefresh = false, std::optional<QString> type = std::nullopt);
    QCoro::Task<void> refresh();
    QCoro::Task<void> share();

    // A row of the leaderboard at `index` is being built: the next page loads once the row is
    // within the last five loaded.
    Q_INVOKABLE void checkPreload(int index);
    Q_INVOKABLE void switchTab(int index);
    Q_INVOKABLE void refreshData();
    Q_INVOKABLE void shareLearningStatistics();
    Q_INVOKABLE void retryStatistics();
    // The tabs' "重试": a reload past the services' caches.
    Q_INVOKABLE void retryLeaderboard();
    Q_INVOKABLE void retryInviteRanking();
    Q_INVOKABLE void switchInviteRankingType(const QString &type);
    Q_INVOKABLE void switchInviteRankingTimeRange();
    // "/learning-record", with {"filter": "review"} when `reviewOnly`.
    Q_INVOKABLE void openLearningRecord(bool reviewOnly);
    Q_INVOKABLE void openMyAudio();
    // Today's card: the daily check-in poster with this load's figures.
    Q_INVOKABLE void shareDailyCheckIn();
    QCoro::Task<void> _shareDailyCheckIn(LearningStatisticsDto statistics);
    // The milestone card: shares an unlocked milestone that was not shared yet.
    // A tap again while a milestone's share runs is ignored: the poster service would refuse its
    // poster, and the milestone be marked shared with "分享成功！" before the sheet was even shown.
    Q_INVOKABLE void shareMilestone(const QString &milestoneId);
    QCoro::Task<void> _handleShareMilestone(QString milestoneId);
    Q_INVOKABLE void goBack();

signals:
    void currentTabIndexChanged();
    void statisticsChanged();
    void statisticsStateChanged();
    void leaderboardChanged();
    void inviteRankingChanged();
    void busyChanged();
    void tabStateChanged();

private:
    void startStatistics();
    void startLeaderboard(bool forceRefresh);
    void startInviteRanking(bool forceRefresh);
    void onLoginChanged(bool signedIn);
    void onUserInfoChanged();
    void _listenToLearningEvents();
    static void _checkMilestonesAfterLoad(const LearningStatisticsDto &statistics);
    // Refreshes the rows the page repeats, then tells statisticsChanged.
    void _showStatistics();
    // The same for the leaderboard and for the invitation ranking.
    void _showLeaderboard();
    void _showInviteRanking();
    void _clearStatistics();
    void _clearLeaderboard();
    void _clearInviteRanking();
    void setStatisticsLoading(bool loading);

    int m_currentTab = 0;
    bool m_argumentsApplied = false;
    bool m_initialising = false;
    bool m_sharingMilestone = false;
    std::optional<LearningStatisticsDto> m_statistics;
    QList<LearningAchievement> m_achievements;
    VariantListModel m_achievementRows{{"id", "title", "description", "iconName", "achieved", "color", "lightColor", "valueText"}};
    VariantListModel m_milestoneRows{{"title", "items", "order"}};
    StatisticsCardRows m_cardRows;
    VariantListModel m_leaderboardRows{{"userid", "nickname", "avatar", "rank", "totalWordsLearned", "continuousLearningDays",
                                        "scoreText", "podiumCaption", "baseCaption", "streakText", "wordsText", "isCurrentUser",
                                        "isMe", "isSelf", "rankColor", "topThree"}};
    VariantListModel m_inviteRankingRows{{"inviterUserId", "nickname", "avatar", "inviteCount", "podiumCaption", "baseCaption", "rank", "isMe"}};
    bool m_hasError = false;
    QString m_errorMessage;

    std::optional<LeaderboardResponseDto> m_leaderboard;
    bool m_loadingLeaderboard = false;
    bool m_hasLeaderboardError = false;
    QString m_leaderboardErrorMessage;
    int m_currentPage = 1;
    bool m_hasMore = true;
    bool m_loadingMore = false;
    // Counts the board's reloads: a further page asked for before the latest one is dropped.
    int m_leaderboardReloads = 0;

    QList<InviteRankingDto> m_inviteRankings;
    bool m_loadingInviteRanking = false;
    bool m_hasInviteRankingError = false;
    QString m_inviteRankingErrorMessage;
    QString m_rankingType = defaultRankingType;
    std::optional<QString> m_timeRange = defaultTimeRange;
};

// Registers the controller lazily; the page's first lookup builds it.
std::shared_ptr<zf::Binding> learningStatisticsBinding();
