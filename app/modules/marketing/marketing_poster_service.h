#pragma once

#include "marketing_poster_api.h"

#include "container.h"
#include "reactive.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

// The marketing poster of the run: the last valid poster fetched, whether one may be shown now
// (switched on, nothing loading or showing, not yet shown this local day, a valid poster), the
// day's mark and the click. Lives for the process once registered.
class MarketingPosterService : public QObject, public zf::Lifecycle
{
    Q_OBJECT
public:
    static inline const QString enabledKey = QStringLiteral("marketingPosterEnabled");
    static inline const QString lastShownKey = QStringLiteral("lastPosterShownTime");

    explicit MarketingPosterService(QObject *parent = nullptr);
    static MarketingPosterService *to();

    void onInit() override {}

    bool isPosterEnabled() const;
    // Answers whether the preference was stored.
    QCoro::Task<bool> setPosterEnabled(bool enabled);

    QCoro::Task<std::optional<MarketingPosterModel>> fetchLatestPoster();
    bool shouldShowPoster();
    void resetShowingState();
    QCoro::Task<void> markPosterShowing();
    void markPosterClosed();
    // Reports the click (its outcome changes nothing), then follows the link: a web address in the
    // in-app web page under the poster's title, any other link through openLink (nothing without it).
    QCoro::Task<void> handlePosterClick(MarketingPosterModel poster);

    // Whether a dialog stands on the screen: a queued dialog or an open poster. Tests replace it.
    static inline std::function<bool()> isDialogOpen;
    // Opens a poster's link that is no web address; the home shell installs the banner links'
    // rules, which open only the pages a banner may lead to.
    static inline std::function<void(const QString &link, const QString &title)> openLink;

    qint64 _getLastShownTime() const;
    QCoro::Task<void> _saveLastShownTime();
    bool _isInCooldownPeriod() const;

    zf::Observable<std::optional<MarketingPosterModel>> currentPoster{std::nullopt};
    zf::Observable<bool> isLoading{false};
    zf::Observable<bool> isShowingPoster{false};

private:
    bool dialogOpen() const;

    MarketingPosterApi m_api;
};
