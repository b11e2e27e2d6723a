/*
 * Keeps the look in a few members, derives the scheme colours from the scheme name and the custom
 * colour list, and builds a ThemeData from them. onInit loads the stored settings, emits the
 * change signals and starts watching the desktop; onReady builds the theme again. Later changes
 * update the members, emit and write to the preferences store, and changes of scheme or brightness
 * also rebuild the theme. The store is looked up at each use and may be absent, so changes then
 * last only as long as the service. Desktop changes count only while the system is followed.
 */
#include "theme_service.h"

#include "base/controller/assign_if_changed.h"
#include "base/controller/while_alive.h"

#include "base/sp_service.h"
#include "utils/app_fonts.h"
#include "utils/log_utils.h"

#include "qml_singleton.h"
#include "error_text.h"

#include <QDBusConnection>
#include <QEvent>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QPalette>
#include <QQmlEngine>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {
// Keys in the preferences store: renaming one leaves the value saved under the old name unread.
const QString kFollow = QStringLiteral("followSystemTheme");
const QString kDark = QStringLiteral("isDarkMode");
const QString kScheme = QStringLiteral("themeColorScheme");
const QString kPrimary = QStringLiteral("customPrimaryColor");
const QString kSecondary = QStringLiteral("customSecondaryColor");
const QString kTertiary = QStringLiteral("customTertiaryColor");
const QString kBgType = QStringLiteral("backgroundImageType");
const QString kBgUse = QStringLiteral("useCustomBackground");
const QString kBgPath = QStringLiteral("customBackgroundImagePath");
const QString kCustom = QStringLiteral("custom");
const QString kIndigo = QStringLiteral("indigo");

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kPortalSettings = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kColorScheme = QStringLiteral("color-scheme");

// The pointer leads into the static table, so it stays valid after the call. Null means an unknown
// name, and "custom" is one of those because it has no row.
const ThemeService::Scheme *findScheme(const QString &name)
{
    for (const auto &scheme : ThemeService::schemes())
        if (scheme.name == name)
            return &scheme;
    return nullptr;
}

// The fallback is dereferenced unchecked, so the "purple" row must stay in the table. "custom"
// ends here too when the custom list is empty.
const ThemeService::Scheme &schemeOrPurple(const QString &name)
{
    if (const auto *scheme = findScheme(name))
        return *scheme;
    return *findScheme(QStringLiteral("purple"));
}

// The colour on the hue-saturation-lightness form, saturation and lightness scaled and clamped,
// hue and alpha kept, and back, all in doubles: QColor's own HSL keeps 16-bit components and
// hundredths of a degree, which rounds a channel near a half to the other side.
QColor hslScaled(const QColor &color, double saturationFactor, double lightnessFactor)
{
    const double r = color.red() / 255.0, g = color.green() / 255.0, b = color.blue() / 255.0;
    const double max = std::max({r, g, b}), min = std::min({r, g, b});
    const double delta = max - min;
    double hue = 0;
    if (delta > 0) {
        if (max == r)
            hue = 60 * std::fmod((g - b) / delta, 6.0);
        else if (max == g)
            hue = 60 * ((b - r) / delta + 2);
        else
            hue = 60 * ((r - g) / delta + 4);
        // fmod keeps the sign of its first argument, so a red with more blue than green comes out
        // negative. For (255, 0, 51) the hue is 60 * -0.2 = -12, which becomes 348.
        if (hue < 0)
            hue += 360;
    }
    // The delta test below also guards the division: its divisor is zero only at lightness 0 or 1,
    // where max equals min.
    double lightness = (max + min) / 2;
    // A grey (black and white included) has no saturation.
    double saturation = delta > 0 ? std::clamp(delta / (1 - std::abs(2 * lightness - 1)), 0.0, 1.0) : 0.0;
    saturation = std::clamp(saturation * saturationFactor, 0.0, 1.0);
    // Light colours can end up white: lightness 0.9 times 1.2 clamps to 1, which makes chroma 0
    // and match 1, so each channel is 255.
    lightness = std::clamp(lightness * lightnessFactor, 0.0, 1.0);

    // Chroma is the spread between the strongest and weakest channel, and match lifts all three to
    // the wanted lightness. Pure red with factors 0.7 and 1.1 has saturation 0.7 and lightness
    // 0.55, so chroma is 0.63, second 0 and match 0.235. That gives (221, 60, 60).
    const double chroma = (1 - std::abs(2 * lightness - 1)) * saturation;
    const double sector = hue / 60;
    const double second = chroma * (1 - std::abs(std::fmod(sector, 2.0) - 1));
    const double match = lightness - chroma / 2;
    double red = 0, green = 0, blue = 0;
    if (sector < 1)
        red = chroma, green = second;
    else if (sector < 2)
        red = second, green = chroma;
    else if (sector < 3)
        green = chroma, blue = second;
    else if (sector < 4)
        green = second, blue = chroma;
    else if (sector < 5)
        red = second, blue = chroma;
    else
        red = chroma, blue = second;
    const auto channel = [match](double value) { return int(std::lround((value + match) * 255)); };
    return QColor(channel(red), channel(green), channel(blue), color.alpha());
}

// The portal answers Read with a variant that itself wraps the value (older portals nest twice).
std::optional<uint> portalColorScheme()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return std::nullopt;
    QDBusMessage call = QDBusMessage::createMethodCall(kPortalService, kPortalPath, kPortalSettings, QStringLiteral("Read"));
    call << kAppearance << kColorScheme;
    // Blocks the calling thread for at most 500 ms. A timeout or a missing portal comes back as an
    // error message, not a reply, and so as no value.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 500);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    QVariant value = reply.arguments().first();
    // Peels off up to three variant layers and stops at the first plain value, so both nesting
    // depths are read alike.
    for (int depth = 0; depth < 3 && value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>(); ++depth)
        value = value.value<QDBusVariant>().variant();
    bool ok = false;
    const uint scheme = value.toUInt(&ok);
    return ok ? std::optional(scheme) : std::nullopt;
}
} // namespace

bool desktopPrefersDark()
{
    // Any value other than 1 or 2 falls through to the palette, just as a missing answer does.
    if (const auto scheme = portalColorScheme()) {
        if (*scheme == 1)
            return true;
        if (*scheme == 2)
            return false;
    }
    // The palette belongs to the GUI application. With a plain QCoreApplication, or no application
    // at all, the answer is light.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    return QGuiApplication::palette().color(QPalette::Window).lightnessF() < 0.5;
}

// An empty probe is replaced here, so the rest of the class calls m_probe without checking it.
ThemeService::ThemeService(BrightnessProbe probe, QObject *parent)
    : QObject(parent), m_probe(probe ? std::move(probe) : BrightnessProbe(desktopPrefersDark))
{
}

ThemeService::~ThemeService() = default;

ThemeService *ThemeService::to()
{
    return zf::Container::instance().find<ThemeService>();
}

ThemeService *ThemeService::create(QQmlEngine *, QJSEngine *) { return zf::qmlSingleton<ThemeService>(); }

// Built once on first use; callers keep references and pointers into it. Two rows are relied on by
// name: "purple" as the colour fallback and "indigo" as the scheme chosen when loading finds no
// usable one.
const QList<ThemeService::Scheme> &ThemeService::schemes()
{
    static const QList<Scheme> table{
        {QStringLiteral("indigo"), 0xFF6366F1, 0xFF818CF8, 0xFFC7D2FE},
        {QStringLiteral("violet"), 0xFF8B5CF6, 0xFFA78BFA, 0xFFDDD6FE},
        {QStringLiteral("emerald"), 0xFF10B981, 0xFF34D399, 0xFFD1FAE5},
        {QStringLiteral("blue"), 0xFF3B82F6, 0xFF60A5FA, 0xFFDBEAFE},
        {QStringLiteral("rose"), 0xFFF43F5E, 0xFFFB7185, 0xFFFFE4E6},
        {QStringLiteral("amber"), 0xFFF59E0B, 0xFFFBBF24, 0xFFFEF3C7},
        {QStringLiteral("slate"), 0xFF475569, 0xFF64748B, 0xFFE2E8F0},
        {QStringLiteral("purple"), 0xFF6849DD, 0xFF8A74C4, 0xFFE0D7FF},
        {QStringLiteral("teal"), 0xFF0D9488, 0xFF2DD4BF, 0xFFCCFBF1},
        {QStringLiteral("orange"), 0xFFF97316, 0xFFFB923C, 0xFFFFEDD5},
        {QStringLiteral("cyan"), 0xFF0891B2, 0xFF22D3EE, 0xFFCFFAFE},
    };
    return table;
}

QStringList ThemeService::colorSchemeNames()
{
    QStringList names;
    for (const auto &scheme : schemes())
        names << scheme.name;
    return names;
}

QColor ThemeService::getColorSchemePrimary(const QString &name)
{
    // "custom" has no row, so the running service answers with the primary colour of the scheme in
    // use. Other unknown names give purple.
    if (name == kCustom)
        return to()->primaryColor();
    return QColor::fromRgba(schemeOrPurple(name).primary);
}

QList<BackgroundImageInfo> ThemeService::availableBackgroundImages()
{
    // The id is also part of the file name: "nature" leads to
    // lib/assets/beijing/nature_compressed.jpg. Changing an id therefore needs a picture of the
    // matching name.
    auto info = [](const char *id, const char *name) {
        const QString i = QString::fromLatin1(id);
        return BackgroundImageInfo{i, QString::fromUtf8(name), QStringLiteral("lib/assets/beijing/") + i + QStringLiteral("_compressed.jpg")};
    };
    return {info("nature", "自然风景"), info("city", "城市风光"), info("architecture", "建筑景观"), info("art", "艺术风格")};
}

QString ThemeService::customBackgroundImagePath() const
{
    // Both a null and a zero-length path come out as a null QString, so callers can test with
    // isNull.
    return m_customBackgroundImagePath.isEmpty() ? QString() : m_customBackgroundImagePath;
}

QColor ThemeService::primaryColor() const
{
    // The custom list is either empty or holds at least three colours, as both places that fill it
    // see to that. The size checks in the three getters thus catch the empty list, which falls
    // back to purple.
    if (m_themeColorScheme == kCustom && !m_customColorScheme.isEmpty())
        return m_customColorScheme[0];
    return QColor::fromRgba(schemeOrPurple(m_themeColorScheme).primary);
}

QColor ThemeService::secondaryColor() const
{
    if (m_themeColorScheme == kCustom && m_customColorScheme.size() >= 2)
        return m_customColorScheme[1];
    return QColor::fromRgba(schemeOrPurple(m_themeColorScheme).secondary);
}

QColor ThemeService::tertiaryColor() const
{
    if (m_themeColorScheme == kCustom && m_customColorScheme.size() >= 3)
        return m_customColorScheme[2];
    return QColor::fromRgba(schemeOrPurple(m_themeColorScheme).tertiary);
}

QColor ThemeService::_generateSecondaryColor(const QColor &color)
{
    return hslScaled(color, 0.7, 1.1);
}

QColor ThemeService::_generateTertiaryColor(const QColor &color)
{
    // Paler and lighter than the secondary colour: pure red gives saturation 0.5 and lightness
    // 0.6, which is (204, 102, 102).
    return hslScaled(color, 0.5, 1.2);
}

SpService *ThemeService::sp() const
{
    // Null when no store is registered, so callers check the result before writing.
    return zf::Container::instance().tryFind<SpService>();
}

// Leaves m_currentTheme alone; each caller runs applyThemeMode afterwards to rebuild it.
void ThemeService::setDark(bool dark)
{
    assignIfChanged(this, m_isDarkMode, dark, &ThemeService::isDarkModeChanged);
}

void ThemeService::onInit()
{
    SpService *store = sp();
    // Without a store the member defaults stand, no signal is emitted, and the first theme is
    // built in onReady.
    if (!store)
        return;
    try {
        m_followSystem = store->getBool(kFollow, true);
        // While the system is followed the stored dark flag is ignored and the desktop is asked
        // afresh at each start.
        m_isDarkMode = m_followSystem ? m_probe() : store->getBool(kDark, false);

        QString scheme = kIndigo;
        // A missing key reads as indigo, while a failed read becomes an empty name. That name
        // matches no row, so the branch below also writes indigo back to the store.
        try {
            scheme = store->getString(kScheme, kIndigo);
        } catch (const SpError &) {
            scheme = QString();
        }
        if (scheme == kCustom || findScheme(scheme)) {
            m_themeColorScheme = scheme;
        } else {
            m_themeColorScheme = kIndigo;
            store->setString(kScheme, kIndigo);
        }

        // "custom" was accepted above by name alone. The colours have to be loaded before this
        // check, which falls back to indigo when they are incomplete.
        loadCustomScheme();
        if (m_themeColorScheme == kCustom && m_customColorScheme.isEmpty()) {
            m_themeColorScheme = kIndigo;
            store->setString(kScheme, kIndigo);
        }

        // An SpError here costs only the one value. The getBool calls have no such guard, so an
        // error there skips the rest of the loading.
        auto readString = [&](const QString &key, const QString &fallback) {
            try {
                return store->getString(key, fallback);
            } catch (const SpError &) {
                return fallback;
            }
        };
        m_backgroundImageType = readString(kBgType, QStringLiteral("none"));
        m_useCustomBackground = store->getBool(kBgUse, false);
        m_customBackgroundImagePath = readString(kBgPath, QString());
    } catch (...) {
        // Values read before the error stay in place and the others keep their defaults; the theme
        // is still built and announced.
        LogUtils::printLog(QStringLiteral("ThemeService"), QStringLiteral("加载主题设置失败: ") + zf::errorText(std::current_exception()));
    }
    // The signals go out only after all members are loaded and the theme is built, so a slot that
    // reads any property sees the complete state.
    m_currentTheme = m_isDarkMode ? _buildDarkTheme() : _buildLightTheme();
    emit isDarkModeChanged();
    emit followSystemChanged();
    emit themeColorSchemeChanged();
    emit colorsChanged();
    emit backgroundChanged();
    watchDesktop();
}

// Relies on onInit having found a store, hence no null check.
void ThemeService::loadCustomScheme()
{
    SpService *store = sp();
    auto read = [&](const QString &key) -> qint64 {
        try {
            return store->getInt(key, -1);
        } catch (const SpError &) {
            return -1;
        }
    };
    // -1 can mark a missing colour because colours are stored as unsigned 32-bit values widened to
    // 64 bits. Opaque white, 0xFFFFFFFF, is stored as 4294967295 and stays distinct from -1.
    const qint64 p = read(kPrimary), s = read(kSecondary), t = read(kTertiary);
    m_customColorScheme.clear();
    // All three or none: a partly stored scheme leaves the list empty.
    if (p != -1 && s != -1 && t != -1)
        m_customColorScheme = {QColor::fromRgba(QRgb(p)), QColor::fromRgba(QRgb(s)), QColor::fromRgba(QRgb(t))};
}

void ThemeService::watchDesktop()
{
    // The portal announces a changed colour scheme; a palette change covers desktops without one.
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The slot takes no arguments, so a change of any portal setting asks the probe again, not
    // just one of the colour scheme.
    if (bus.isConnected())
        bus.connect(kPortalService, kPortalPath, kPortalSettings, QStringLiteral("SettingChanged"), this,
                    SLOT(didChangePlatformBrightness()));
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        app->installEventFilter(this);
}

bool ThemeService::eventFilter(QObject *watched, QEvent *event)
{
    // A filter on the application object also receives events meant for other objects, hence the
    // check on watched.
    if (watched == QCoreApplication::instance() && event->type() == QEvent::ApplicationPaletteChange)
        didChangePlatformBrightness();
    // The event is only observed; the base class returns false, so it goes on to its receiver.
    return QObject::eventFilter(watched, event);
}

void ThemeService::onReady()
{
    applyThemeMode();
}

void ThemeService::applyThemeMode()
{
    m_currentTheme = m_isDarkMode ? _buildDarkTheme() : _buildLightTheme();
}

void ThemeService::applyTheme()
{
    // Rebuild first, then emit, so a slot that calls currentTheme gets the new data.
    applyThemeMode();
    emit colorsChanged();
    emit themeApplied();
}

void ThemeService::didChangePlatformBrightness()
{
    if (!m_followSystem)
        return;
    // The probed value is not stored, since onInit probes again while the system is followed.
    setDark(m_probe());
    applyThemeMode();
}

void ThemeService::setFollowSystem(bool value)
{
    if (m_followSystem != value) {
        m_followSystem = value;
        emit followSystemChanged();
    }
    // Written even when the value is unchanged; only the signal depends on a change.
    if (SpService *store = sp())
        store->setBool(kFollow, value);
    // Switching on adopts the desktop's look at once instead of waiting for its next change.
    // Switching off keeps the present look.
    if (value) {
        setDark(m_probe());
        applyThemeMode();
    }
}

void ThemeService::toggleTheme()
{
    // A choice by hand ends the following; otherwise the next desktop change would override it.
    if (m_followSystem) {
        m_followSystem = false;
        emit followSystemChanged();
    }
    setDark(!m_isDarkMode);
    if (SpService *store = sp()) {
        // Both keys are needed, because onInit reads the dark flag only when following is off. The
        // flag was flipped above, so the new value is the one stored.
        store->setBool(kFollow, false);
        store->setBool(kDark, m_isDarkMode);
    }
    applyThemeMode();
}

void ThemeService::setThemeColorScheme(const QString &name)
{
    // A QCoro task starts at once and runs on after the returned object is dropped, so the caller
    // does not wait for the write.
    applyThemeColorScheme(name);
}

// The name is taken by value so that the coroutine keeps its own copy while it is suspended; a
// reference could dangle by then.
QCoro::Task<void> ThemeService::applyThemeColorScheme(QString name)
{
    if (name != kCustom && !findScheme(name))
        co_return;
    m_themeColorScheme = name;
    // The colour getters already answer for the new scheme here, so views can change before the
    // write ends. currentTheme follows only with applyTheme below.
    emit themeColorSchemeChanged();
    emit colorsChanged();
    // The service may go away during the wait. On a false answer the coroutine ends without
    // touching its members again.
    if (SpService *store = sp(); store && !co_await whileAlive(this, store->setString(kScheme, name)))
        co_return;
    applyTheme();
}

void ThemeService::setCustomColorScheme(QList<QColor> colors)
{
    applyCustomColorScheme(std::move(colors));
}

QCoro::Task<void> ThemeService::applyCustomColorScheme(QList<QColor> colors)
{
    if (colors.isEmpty())
        co_return;
    // With one or two colours only the first counts, and the others are generated from it. Pure
    // red alone becomes (255, 0, 0), (221, 60, 60), (204, 102, 102). Of more than three, all stay
    // in the list but only the first three are stored.
    if (colors.size() < 3) {
        const QColor first = colors.first();
        colors = {first, _generateSecondaryColor(first), _generateTertiaryColor(first)};
    }
    m_customColorScheme = colors;
    SpService *store = sp();
    if (store) {
        // The colours are written ahead of the scheme name, since onInit gives up "custom" when
        // one of them is missing.
        store->setInt(kPrimary, qint64(colors[0].rgba()));
        store->setInt(kSecondary, qint64(colors[1].rgba()));
        store->setInt(kTertiary, qint64(colors[2].rgba()));
    }
    // Set after the list, so the getters do not meet "custom" with no colours and answer purple.
    m_themeColorScheme = kCustom;
    emit themeColorSchemeChanged();
    emit colorsChanged();
    if (store && !co_await whileAlive(this, store->setString(kScheme, kCustom)))
        co_return;
    applyTheme();
}

void ThemeService::setBackground(const QString &type, bool use, const QString &path)
{
    // The three members share one signal, so all are set before it is emitted; a slot then sees
    // type, flag and path that belong together.
    m_backgroundImageType = type;
    m_useCustomBackground = use;
    m_customBackgroundImagePath = path;
    emit backgroundChanged();
    if (SpService *store = sp()) {
        store->setString(kBgType, type);
        store->setBool(kBgUse, use);
        store->setString(kBgPath, path);
    }
}

void ThemeService::setAssetBackgroundImage(const QString &path)
{
    // An empty path means no picture, so it resets the type and the flag too instead of storing
    // "asset" without a path.
    if (path.isEmpty())
        clearCustomBackgroundImage();
    else
        setBackground(QStringLiteral("asset"), true, path);
}

void ThemeService::setCustomBackgroundImage(const QString &path)
{
    if (path.isEmpty())
        clearCustomBackgroundImage();
    else
        setBackground(QStringLiteral("file"), true, path);
}

void ThemeService::clearCustomBackgroundImage()
{
    setBackground(QStringLiteral("none"), false, QString());
}

namespace {
QStringList chineseFontFallback() { return AppFonts::chineseFamilies(); }

// The metrics both themes share; the colours are those of `t`, set before.
void setMetrics(ThemeData &t)
{
    // Reads t.text at each call, so the builders must fill in the text, app bar and primary
    // colours before they call setMetrics. bodyMedium is built without it because it takes the
    // secondary text colour.
    const auto style = [&t](int size, int weight, double letterSpacing = 0, double lineHeight = 0) {
        return ThemeTextStyle{size, weight, letterSpacing, lineHeight, t.text};
    };
    t.appBarTitle = ThemeTextStyle{18, 700, -0.5, 0, t.appBarForeground};
    t.buttonBackground = t.primary;
    t.buttonForeground = Qt::white;
    t.buttonText = ThemeTextStyle{16, 600, 0.5, 0, Qt::white};
    t.displayLarge = style(32, 800, -1.0);
    t.headlineMedium = style(24, 700, -0.5);
    t.titleLarge = style(18, 600);
    t.bodyLarge = style(16, 400, 0, 1.5);
    t.bodyMedium = ThemeTextStyle{14, 400, 0, 1.5, t.secondaryText};
    t.labelLarge = style(14, 600);
}
} // namespace

ThemeData ThemeService::_buildLightTheme() const
{
    ThemeData t;
    t.dark = false;
    // Only primary and secondary follow the colour scheme; the neutral colours below are fixed for
    // the light look.
    t.primary = primaryColor();
    t.secondary = secondaryColor();
    t.surface = Qt::white;
    t.onSurface = QColor::fromRgba(0xFF1E293B);
    t.error = QColor::fromRgba(0xFFEF4444);
    t.scaffoldBackground = QColor::fromRgba(0xFFF8FAFC);
    t.card = Qt::white;
    t.divider = QColor::fromRgba(0xFFE2E8F0);
    t.appBarForeground = QColor::fromRgba(0xFF1E293B);
    t.text = QColor::fromRgba(0xFF1E293B);
    t.secondaryText = QColor::fromRgba(0xFF64748B);
    t.cardBorder = QColor::fromRgba(0xFFF1F5F9);
    t.fontFamilies = chineseFontFallback();
    setMetrics(t);
    return t;
}

ThemeData ThemeService::_buildDarkTheme() const
{
    ThemeData t;
    t.dark = true;
    t.primary = primaryColor();
    t.secondary = secondaryColor();
    t.surface = QColor::fromRgba(0xFF1E293B);
    t.onSurface = QColor::fromRgba(0xFFF8FAFC);
    t.error = QColor::fromRgba(0xFFEF4444);
    t.scaffoldBackground = QColor::fromRgba(0xFF0F172A);
    t.card = QColor::fromRgba(0xFF1E293B);
    // Translucent white lets the surface below show through. Over the card, whose red channel is
    // 30, it gives 30 * 0.9 + 255 * 0.1 = 52.5.
    QColor divider(Qt::white);
    divider.setAlphaF(0.1f);
    t.divider = divider;
    t.appBarForeground = QColor::fromRgba(0xFFF8FAFC);
    t.text = QColor::fromRgba(0xFFF8FAFC);
    t.secondaryText = QColor::fromRgba(0xFF94A3B8);
    QColor border(Qt::white);
    border.setAlphaF(0.05f);
    t.cardBorder = border;
    t.fontFamilies = chineseFontFallback();
    // Comes last because it copies colours set above into the text and button styles; a colour
    // changed afterwards would not reach them.
    setMetrics(t);
    return t;
}
