#pragma once

#include "base/api/announcement_api.h"
#include "base/controller/base_controller.h"
#include "base/model/variant_list_model.h"
#include "modules/home/banner_model.h"
#include "modules/home/home_api.h"
#include "widgets/announcement_data.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace zf {
class Binding;
}

// The greeting card of the feeds tab: a Russian greeting, a Chinese motto and a small tag.
struct WelcomeData
{
    QString title;
    QString subtitle;
    QString tag;

    bool operator==(const WelcomeData &) const = default;
};

// What changes on the feeds tab while the application runs: the greeting shown when there is no
// banner, the home banners, the four latest announcements and the easter eggs of the logo. Lives
// for the run: banners and announcements load once.
class FeedsController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by the home route's bindings")
    // [{id, title, imageUrl, linkUrl}] for the carousel.
    Q_PROPERTY(QVariantList banners READ bannersView NOTIFY bannersChanged)
    Q_PROPERTY(bool isLoadingBanners READ isLoadingBanners NOTIFY bannersChanged)
    // The greeting card: the Russian greeting, the motto and the tag.
    Q_PROPERTY(QString welcomeTitle READ welcomeTitle NOTIFY welcomeDataChanged)
    Q_PROPERTY(QString welcomeSubtitle READ welcomeSubtitle NOTIFY welcomeDataChanged)
    Q_PROPERTY(QString welcomeTag READ welcomeTag NOTIFY welcomeDataChanged)
    // At most four rows, with the roles announcementId, title and summary.
    Q_PROPERTY(QAbstractItemModel *announcements READ announcementRows CONSTANT)
    Q_PROPERTY(bool isLoadingAnnouncements READ isLoadingAnnouncements NOTIFY announcementsChanged)
    Q_PROPERTY(bool hasAnnouncements READ hasAnnouncements NOTIFY announcementsChanged)

public:
    enum class Effect { heartRain, snowRain, fireworks, dancingBear };

    static constexpr int announcementCount = 4;
    static constexpr auto announcementDebounce = std::chrono::milliseconds(500);
    static constexpr auto singleTapWindow = std::chrono::milliseconds(300);
    static constexpr auto rapidTapWindow = std::chrono::seconds(1);
    static constexpr auto logoTapGap = std::chrono::seconds(2);
    static constexpr int logoTapsForBear = 5;
    static inline const QString announcementsKey = QStringLiteral("announcements_feeds");
    static const WelcomeData initialWelcome;
    static const std::array<const char *, 16> mottos;

    explicit FeedsController(QObject *parent = nullptr);

    void onReady() override;
    void onClose() override;

    const QList<BannerModel> &banners() const { return m_banners; }
    QVariantList bannersView() const;
    bool isLoadingBanners() const { return m_isLoadingBanners; }
    const WelcomeData &welcomeData() const { return m_welcomeData; }
    QString welcomeTitle() const { return m_welcomeData.title; }
    QString welcomeSubtitle() const { return m_welcomeData.subtitle; }
    QString welcomeTag() const { return m_welcomeData.tag; }
    const QList<AnnouncementData> &announcements() const { return m_announcements; }
    QVariantList announcementsView() const;
    // The announcements' list has a row to show (read from the announcements themselves: a binding
    // hears announcementsChanged before the list's rows follow it).
    bool hasAnnouncements() const { return !m_announcements.isEmpty(); }
    QAbstractItemModel *announcementRows() { return &m_announcementRows; }
    bool isLoadingAnnouncements() const { return m_isLoadingAnnouncements; }
    bool announcementsLoaded() const { return m_announcementsLoaded; }

    // The greeting of a local hour.
    static QString greetingFor(int hour);
    // The one-line summary of a text, stripped of Markdown when `markdown` is set.
    static QString _buildPlainSummary(const QString &text, bool markdown);

    Q_INVOKABLE void updateWelcomeMessage();
    QCoro::Task<void> loadBanners();
    QCoro::Task<void> loadAnnouncements();
    Q_INVOKABLE void handleLogoTap();
    // The avatar of the app bar: the me tab.
    Q_INVOKABLE void openMeTab();
    Q_INVOKABLE void openAnnouncements();
    Q_INVOKABLE void openAnnouncement(const QString &id);
    // Today's quote {author, russian, chinese}; registers the quote service when none is.
    Q_INVOKABLE QVariantMap todayQuote() const;
    // The page's log line each time it lays its arrangement out.
    Q_INVOKABLE void logPageBuild() const;
    // Speaks the quote's Russian text (not waited for).
    Q_INVOKABLE void speakQuote(const QString &russian);
    // The tab goes out of sight: a quote still spoken ends with it. Any other speech, started
    // since by another page, plays on.
    Q_INVOKABLE void leaveTab();

    // Runs an effect; tests replace it to record what the taps started.
    std::function<void(Effect)> showEffect;

signals:
    void bannersChanged();
    void welcomeDataChanged();
    void announcementsChanged();

private:
    QCoro::Task<bool> _loadAnnouncements();
    void _runEffect(Effect effect);

    AnnouncementApi m_announcementApi;
    HomeApi m_homeApi;
    QList<BannerModel> m_banners;
    bool m_isLoadingBanners = false;
    WelcomeData m_welcomeData = initialWelcome;
    QList<AnnouncementData> m_announcements;
    bool m_isLoadingAnnouncements = false;
    bool m_announcementsLoaded = false;

    int logoTapCount = 0;
    std::optional<QDateTime> lastLogoTapTime;
    std::optional<QDateTime> pendingTapTime;
    zf::TimerHandle singleTapTimer;
    int rapidTapCount = 0;
    std::optional<QDateTime> lastRapidTapTime;
    bool m_closed = false;
    QString m_spokenQuote;
    // The rows the page shows, following m_announcements.
    VariantListModel m_announcementRows{{"announcementId", "title", "summary"}};
};

// Registers the one feeds controller of the run (a second registration keeps the first).
std::shared_ptr<zf::Binding> feedsBinding();
