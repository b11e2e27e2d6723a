#include "app.h"

#include "utils/first_frame.h"
#include "widgets/app_background_state.h"
#include "global/services/announcement_service.h"
#include "global/services/auth_service.h"
#include "global/services/data_service.h"
#include "global/services/deep_link_service.h"
#include "global/services/font_size_service.h"
#include "global/services/learning_tips_service.h"
#include "base/sp_service.h"
#include "global/services/theme_service.h"
#include "global/services/user_manager.h"
#include "current_user_record.h"
#include "modules/app_pages/app_pages.h"
#include "modules/feature_module.h"
#include "root_pages.h"
#include "config/app_routes.h"
#include "translations/app_translations.h"
#include "translations/qt_translations.h"
#include "utils/app_fonts.h"
#include "utils/log_utils.h"
#include "utils/screen_utils.h"

#include "clock.h"
#include "error_text.h"
#include "container.h"
#include "engine.h"
#include "reactive.h"
#include "router.h"
#include "translations.h"
#include "fatal_signal_record.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImageReader>
#include <QStyleHints>
#include <QMouseEvent>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMetaMethod>
#include <QQuickView>
#include <QQuickWindow>
#include <QThreadPool>

#include <algorithm>
#include <memory>

Q_LOGGING_CATEGORY(lcApp, "zorkamo.app", QtWarningMsg)

QLocale App::getLanguage()
{
    const auto *sp = zf::Container::instance().tryFind<SpService>();
    const QString stored = sp ? sp->getString(QStringLiteral("locale")) : QString();
    if (stored == QLatin1String("en"))
        return QLocale(QLocale::English);
    if (stored == QLatin1String("cn"))
        return QLocale(QLocale::Chinese, QLocale::China);
    return QLocale::system();
}

void App::configure()
{
    auto &translations = zf::Translations::instance();
    translations.setKeys(AppTranslations::keys());
    translations.setFallbackLocale(QLocale(QLocale::English));
    translations.setLocale(getLanguage());
    // Qt's own dialogs and menus in the program's language: Chinese unless English was chosen.
    const auto *sp = zf::Container::instance().tryFind<SpService>();
    const bool english = sp && sp->getString(QStringLiteral("locale")) == QLatin1String("en");
    QtTranslations::install(english ? QLocale(QLocale::English) : QLocale(QLocale::Chinese, QLocale::China));

    // Application-level services of the root; a second build keeps the first ones.
    auto &container = zf::Container::instance();
    container.put<DataService>(std::make_unique<DataService>());
    container.put<LearningTipsService>(std::make_unique<LearningTipsService>());
    container.put<AnnouncementService>(std::make_unique<AnnouncementService>());
    // The feature modules' start-up steps (the word look-up sheet, ...).
    for (const FeatureSteps &steps : FeatureModule::orderedSteps()) {
        if (steps.startUp)
            steps.startUp();
    }

    auto &router = zf::Router::instance();
    // The start-up benchmark reads this line (QT_LOGGING_RULES="zorkamo.app.info=true").
    qCInfo(lcApp) << "routes:" << AppPages::pages().size();
    router.setRoutes(AppPages::pages());
    router.setUnknownRoute(AppPages::unknownRoute());
    router.setInitialRoute(Routes::splash);
    router.onRouting([](const zf::RoutingState &state) {
        LogUtils::localLogWriter(QStringLiteral("GOING TO ROUTE %1").arg(state.current));
        if (!DeepLinkService::isDeepLink(state.current))
            return;
        const QString link = state.current;
        LogUtils::printLog(QStringLiteral("App"), QStringLiteral("检测到深度链接路由: ") + link);
        // After the route change has finished.
        zf::Clock::instance().microtask([link] {
            auto *service = zf::Container::instance().tryFind<DeepLinkService>();
            if (!service)
                return;
            [](DeepLinkService *service, QString link) -> QCoro::Task<void> {
                try {
                    co_await service->handleDeepLink(link);
                } catch (...) {
                    LogUtils::printLog(QStringLiteral("App"),
                                       QStringLiteral("处理深度链接失败: ") + zf::errorText(std::current_exception()));
                }
            }(service, link);
        });
    });
}

namespace {

struct SignedInUserFollower : QObject
{
    using QObject::QObject;
    zf::Worker worker;
    zf::Worker loginWorker;
};

} // namespace

void App::followSignedInUser(QObject *owner)
{
    // A record kept from an earlier session (its token gone, as after a restart without a
    // keychain) is no signed-in user: the avatars show the placeholder until someone signs in.
    const auto push = [] {
        const auto *auth = zf::Container::instance().tryFind<AuthService>();
        const UserInfoBean user = auth && auth->isLoggedIn.value() ? UserManager::_instance().userInfo.value() : UserInfoBean();
        auto &record = CurrentUserRecord::instance();
        record.setRecord(user.userId.value_or(QString()), user.nickname.value_or(QString()), user.avatar.value_or(QString()));
        record.setUuid(UserManager::_instance().getUuid());
    };
    auto &users = UserManager::_instance();
    push();
    auto *follower = new SignedInUserFollower(owner);
    follower->worker = zf::ever<UserInfoBean>(users.userInfo.bindable(), [push](const UserInfoBean &) { push(); });
    if (auto *auth = zf::Container::instance().tryFind<AuthService>())
        follower->loginWorker = zf::ever<bool>(auth->isLoggedIn.bindable(), [push](const bool &) { push(); });
}

void App::run(zf::Engine *engine)
{
    configure();
    if (!engine || !engine->view())
        return;
    followSignedInUser(engine->view());
    QQuickView *view = engine->view();
    // The bundled fonts, loaded on a worker meanwhile (AppMain), are taken before the first frame:
    // a new font makes the window drop every font it holds at its next frame and lay out its text
    // again, which costs nothing while it holds no text. The window hears of the change now, so
    // that the first frame is the one that does it.
    AppFonts::registerBundled();
    QCoreApplication::sendPostedEvents(view, QEvent::MetaCall);
    // A light first frame: the page colour alone. The root's content and the first route are made
    // once it is on screen.
    auto *theme = zf::Container::instance().tryFind<ThemeService>();
    const auto pageColour = [theme] {
        return theme ? (theme->isDarkMode() ? theme->_buildDarkTheme() : theme->_buildLightTheme()).scaffoldBackground
                     : QColor(Qt::white);
    };
    view->setColor(pageColour());
    // The window's own colour shows wherever no page paints (a resize, a page's bare corners): it
    // follows the mode and the scheme as the pages do.
    if (theme) {
        const auto follow = [view, pageColour] { view->setColor(pageColour()); };
        QObject::connect(theme, &ThemeService::isDarkModeChanged, view, follow);
        QObject::connect(theme, &ThemeService::themeApplied, view, follow);
    }
    view->setInitialProperties({{QStringLiteral("started"), false}});
    view->setSource(RootPages::App);
    // The first look-up of the image formats, which the first page's pictures make, loads every
    // image-format plugin: a worker does it meanwhile, once the root's own imports are loaded.
    QThreadPool::globalInstance()->start([] {
        zf::FatalSignalRecord::coverThread();
        QImageReader::supportedImageFormats();
    });
    ScreenUtils::_instance().setWindow(view);
    // Once, after the first frame; a window that draws none (never exposed) starts anyway.
    struct Start
    {
        bool done = false;
        QMetaObject::Connection firstFrame;
        zf::TimerHandle fallback;
    };
    auto start = std::make_shared<Start>();
    const auto begin = [view, start] {
        if (start->done)
            return;
        start->done = true;
        QObject::disconnect(start->firstFrame);
        if (start->fallback.isActive())
            start->fallback.cancel();
        // The first page's background (the window's size, the theme's colours) is painted on a
        // worker while the root's content and the first page are made.
        AppBackgroundState::paintAhead(view->size(), view->effectiveDevicePixelRatio());
        if (QQuickItem *root = view->rootObject())
            root->setProperty("started", true);
        zf::Router::instance().start();
        // The start-up benchmark reads this line too: the first frame with the first page. The
        // work that waits for the first frame (the deferred services, the speech library) starts
        // once that frame is on screen, or after the fallback when none comes.
        auto pageFrame = std::make_shared<QMetaObject::Connection>();
        *pageFrame = QObject::connect(
            view, &QQuickWindow::frameSwapped, view,
            [pageFrame] {
                if (!*pageFrame)
                    return;
                QObject::disconnect(*pageFrame);
                *pageFrame = {};
                qCInfo(lcApp) << "first page shown";
                FirstFrame::markShown();
            },
            Qt::QueuedConnection);
        zf::Clock::instance().singleShot(firstFrameFallback, view, [] { FirstFrame::markShown(); });
        // With the report lines on, each route's first frame as well ("page shown: /home"),
        // which the page benchmark reads.
        if (lcApp().isInfoEnabled()) {
            auto shownRoute = std::make_shared<QString>(zf::Router::instance().currentRoute());
            QObject::connect(&zf::Router::instance(), &zf::Router::routeChanged, view,
                             [shownRoute] { *shownRoute = zf::Router::instance().currentRoute(); });
            QObject::connect(
                view, &QQuickWindow::frameSwapped, view,
                [shownRoute] {
                    if (shownRoute->isEmpty())
                        return;
                    qCInfo(lcApp).noquote() << "page shown:" << *shownRoute;
                    shownRoute->clear();
                },
                Qt::QueuedConnection);
        }
    };
    start->firstFrame = QObject::connect(view, &QQuickWindow::frameSwapped, view, begin, Qt::QueuedConnection);
    start->fallback = zf::Clock::instance().singleShot(firstFrameFallback, view, begin);
}

AppTextScale::AppTextScale(QQuickItem *parent) : QQuickItem(parent)
{
    if (auto *fonts = zf::Container::instance().tryFind<FontSizeService>()) {
        m_scale = fonts->scale();
        connect(fonts, &FontSizeService::scaleChanged, this, [this, fonts] { setScale(fonts->scale()); });
    }
}

AppTextScale::~AppTextScale()
{
    // Before the sets go: the watched items' signals must not reach them.
    for (QQuickItem *item : std::as_const(m_watched))
        disconnect(item, nullptr, this, nullptr);
}

QFont AppTextScale::scaled(const QFont &base, double scale)
{
    QFont font = base;
    if (base.pixelSize() > 0)
        font.setPixelSize(std::max(1, qRound(base.pixelSize() * scale)));
    else if (base.pointSizeF() > 0)
        font.setPointSizeF(base.pointSizeF() * scale);
    return font;
}

bool AppTextScale::isTextItem(const QQuickItem *item)
{
    for (const QMetaObject *mo = item->metaObject(); mo; mo = mo->superClass()) {
        const char *name = mo->className();
        if (!qstrcmp(name, "QQuickText") || !qstrcmp(name, "QQuickTextInput") || !qstrcmp(name, "QQuickTextEdit"))
            return true;
    }
    return false;
}

void AppTextScale::setScale(double scale)
{
    if (qFuzzyCompare(m_scale, scale))
        return;
    m_scale = scale;
    // In any order: a text bound to its parent's font is settled by apply() whichever comes first.
    const QList<QQuickItem *> texts = m_texts.keys();
    for (QQuickItem *item : texts)
        if (m_texts.contains(item))
            apply(item);
    emit textScaleChanged();
}

void AppTextScale::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickItem::itemChange(change, data);
    if (change == ItemSceneChange && data.window)
        watch(data.window->contentItem());
}

void AppTextScale::watch(QQuickItem *item)
{
    if (!item || item == this || m_watched.contains(item))
        return;
    m_watched.insert(item);
    connect(item, &QObject::destroyed, this, [this, item] {
        m_watched.remove(item);
        m_texts.remove(item);
    });
    connect(item, &QQuickItem::childrenChanged, this, [this, item] {
        for (QQuickItem *child : item->childItems())
            watch(child);
    });
    if (isTextItem(item)) {
        const QMetaObject *mo = item->metaObject();
        const QMetaMethod notify = mo->property(mo->indexOfProperty("font")).notifySignal();
        const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("textFontChanged()"));
        connect(item, notify, this, slot);
        apply(item);
    }
    for (QQuickItem *child : item->childItems())
        watch(child);
}

void AppTextScale::textFontChanged()
{
    if (auto *item = qobject_cast<QQuickItem *>(sender()))
        apply(item);
}

void AppTextScale::apply(QQuickItem *item)
{
    const QFont current = item->property("font").value<QFont>();
    const auto known = m_texts.find(item);
    Text text = known != m_texts.end() ? *known : Text{current, QFont()};
    if (known == m_texts.end() || current != text.applied) {
        // New size from the page, unless it is the scaled font of the text parent it is bound to.
        // A change that leaves the size as applied (a weight, family or style binding that ran
        // again writes it into the scaled font) keeps the page's own size: taking the scaled size
        // as the new base would scale it once more with every such change.
        const bool sameSize = known != m_texts.end() && current.pixelSize() == text.applied.pixelSize()
                              && qFuzzyCompare(current.pointSizeF(), text.applied.pointSizeF());
        const QFont pageSize = text.base;
        text.base = current;
        if (sameSize) {
            if (pageSize.pixelSize() > 0)
                text.base.setPixelSize(pageSize.pixelSize());
            else if (pageSize.pointSizeF() > 0)
                text.base.setPointSizeF(pageSize.pointSizeF());
        }
        for (QQuickItem *up = item->parentItem(); up; up = up->parentItem()) {
            const auto parent = m_texts.constFind(up);
            if (parent == m_texts.cend())
                continue;
            if (parent->applied == current)
                text.base = parent->base;
            break;
        }
    }
    // An icon's glyph keeps its size: it sits in a square laid out for that size, and drawn larger
    // it would run out of the square into the text beside it.
    text.applied = scaled(text.base, text.base.family() == QLatin1String("Material Icons") ? 1.0 : m_scale);
    m_texts.insert(item, text);
    if (text.applied != current)
        item->setProperty("font", text.applied);
}

AppFocusTaps::AppFocusTaps(QQuickItem *parent) : QQuickItem(parent) {}

AppFocusTaps::~AppFocusTaps()
{
    if (m_window)
        m_window->removeEventFilter(this);
}

void AppFocusTaps::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickItem::itemChange(change, data);
    if (change != ItemSceneChange)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = data.window;
    m_press.reset();
    if (m_window)
        m_window->installEventFilter(this);
}

bool AppFocusTaps::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return false;
    if (event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton)
            m_press = mouse->scenePosition();
    } else if (event->type() == QEvent::MouseButtonRelease && m_press) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QPointF at = mouse->scenePosition();
        const bool tap = (at - *m_press).manhattanLength() < QGuiApplication::styleHints()->startDragDistance();
        m_press.reset();
        // Once the release has reached the list and the controls.
        if (tap && mouse->button() == Qt::LeftButton)
            QMetaObject::invokeMethod(this, [this, at] { tapped(at); }, Qt::QueuedConnection);
    }
    return false;
}

QQuickItem *AppFocusTaps::pressTaker(QQuickItem *item, QPointF scenePoint)
{
    if (!item || !item->isVisible() || !item->isEnabled())
        return nullptr;
    const QPointF local = item->mapFromScene(scenePoint);
    if (item->clip() && !item->contains(local))
        return nullptr;
    QList<QQuickItem *> children = item->childItems();
    std::stable_sort(children.begin(), children.end(), [](QQuickItem *a, QQuickItem *b) { return a->z() < b->z(); });
    for (auto child = children.crbegin(); child != children.crend(); ++child) {
        if (QQuickItem *taker = pressTaker(*child, scenePoint))
            return taker;
    }
    if ((item->acceptedMouseButtons() & Qt::LeftButton) && item->contains(local))
        return item;
    return nullptr;
}

void AppFocusTaps::tapped(QPointF scenePoint)
{
    if (!m_window)
        return;
    QQuickItem *focused = m_window->activeFocusItem();
    if (!focused || focused->metaObject()->indexOfProperty("cursorPosition") < 0
        || focused->metaObject()->indexOfProperty("selectedText") < 0)
        return;
    // Only in the root's own content: a popup's field keeps its keys to the popup.
    QQuickItem *root = parentItem();
    if (!root || !root->isAncestorOf(focused) || focused->contains(focused->mapFromScene(scenePoint)))
        return;
    QQuickItem *taker = pressTaker(m_window->contentItem(), scenePoint);
    if (!taker || !taker->inherits("QQuickFlickable") || !root->isAncestorOf(taker))
        return;
    QQuickItem *holder = focused->parentItem();
    while (holder && holder != root && !holder->property("keepsKeyboard").toBool())
        holder = holder->parentItem();
    (holder ? holder : root)->forceActiveFocus(Qt::MouseFocusReason);
}
