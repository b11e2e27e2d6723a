#pragma once

#include "base/controller/base_controller.h"
#include "base/model/variant_list_model.h"
#include "modules/home/feeds/feeds_controller.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace zf {
class Binding;
}

// The home shell's controller: which of the five tabs is shown, the entrance of the bottom bar,
// the press-twice exit, and the opening tasks of the home page that belong to no single tab.
class HomeController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by its route's binding")
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(bool navBarVisible READ navBarVisible NOTIFY navBarVisibleChanged)
    // [{label, icon (qrc address), route}], in tab order.
    // The five tabs, each with the roles label, icon and route.
    Q_PROPERTY(QAbstractItemModel *tabs READ tabRows CONSTANT)
    // The feeds tab's controller of the run.
    Q_PROPERTY(FeedsController *feeds READ feeds CONSTANT)

public:
    enum class LifecycleState { resumed, inactive, hidden, paused, detached };

    static constexpr int tabCount = 5;
    static constexpr auto exitWindow = std::chrono::seconds(2);
    static constexpr auto navBarDelay = std::chrono::milliseconds(10);
    static constexpr auto posterDelay = std::chrono::seconds(1);
    static constexpr auto posterAfterLoginDelay = std::chrono::milliseconds(1500);
    static constexpr auto posterShowDelay = std::chrono::milliseconds(300);
    static constexpr auto heartRainDelay = std::chrono::seconds(3);
    static constexpr auto holidayDelay = std::chrono::milliseconds(1500);
    static constexpr auto effectDelay = std::chrono::milliseconds(500);
    static constexpr auto pendingLinkClearDelay = std::chrono::milliseconds(500);
    static inline const QString morningGreeting =
        QStringLiteral("早安！💕 在这个特别的5:20时刻，愿你的每一天都充满爱与温暖，俄语学习之路也如晨曦般美好！");
    static inline const QString exitHint = QStringLiteral("再按一次退出应用");

    explicit HomeController(QObject *parent = nullptr);

    void onInit() override;
    void onReady() override;
    void onClose() override;

    int currentIndex() const { return m_currentIndex; }
    FeedsController *feeds() const;
    bool navBarVisible() const { return m_navBarVisible; }
    static QVariantList tabs();
    QAbstractItemModel *tabRows() { return &m_tabRows; }
    static const QStringList &tabRoutes();
    static const QStringList &tabLabels();
    static QString tabIconAsset(int index);
    std::optional<QString> lastUserId() const { return m_lastUserId; }

    // The page of tab `index` (1 to 4), which the shell loads by its address the first time the
    // tab shows, so that opening the shell compiles none of the hidden tabs' pages; the first
    // tab's feed is made in place (an empty address).
    Q_INVOKABLE QUrl tabPage(int index) const;
    // From the bars and the feeds tab: selects the tab and gives a medium haptic; an index
    // outside 0-4 changes nothing.
    Q_INVOKABLE void changeTabIndex(int index);
    // The same without the haptic.
    Q_INVOKABLE void setCurrentTabIndex(int index);
    // Selects the tab of `route` ("/home/vocabulary"); an unknown route changes nothing.
    Q_INVOKABLE void setCurrentTabRoute(const QString &route);
    // Back: the first press shows the exit hint, a second one within 2 s closes the application.
    Q_INVOKABLE void handleBackPress();

    void didChangeAppLifecycleState(LifecycleState state);

    // How the application is closed (the platform's pop); tests replace it.
    std::function<void()> closeApplication;
    // The marketing-poster check; tests replace it to count the checks.
    std::function<void()> checkMarketingPoster;

    // The marketing-poster check itself: the signed-in user, the silent update check, then the
    // poster service. Touches nothing of the controller.
    static QCoro::Task<void> _runMarketingPosterCheck();

signals:
    void currentIndexChanged();
    void navBarVisibleChanged();

private:
    VariantListModel m_tabRows{{"label", "icon", "route"}};
    void setIndex(int index);
    void _setupLoginListener();
    void _scheduleMarketingPosterCheck(std::chrono::milliseconds delay);
    void _scheduleHeartRainCheck();
    void _scheduleHolidayCheck();
    static void _checkHoliday();
    void _handlePendingDeepLink();
    QCoro::Task<void> _updateBadgeInBackground();

    int m_currentIndex = 0;
    bool m_navBarVisible = false;
    std::optional<QString> m_lastUserId;
    std::optional<QDateTime> m_lastBackPressTime;
};

// Registers the home controller in the route's scope; the tab controllers join as their
// features arrive.
std::shared_ptr<zf::Binding> homeBinding();
