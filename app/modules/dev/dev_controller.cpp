/*
 * Drives the developer page: log files, server choice, speech tests, forced holidays, visual
 * effects, milestone dialogs and image upload. The request and trigger methods are the synchronous
 * entry points; those with waiting work start a coroutine through launch. Coroutines that write
 * members after a wait go through whileAlive or whileCurrent and stop when the answer is empty.
 * Page state changes by setting the member first and then emitting its signal, and two of these
 * signals also refill list models. Opening the page depends on the developer gate having been
 * accepted.
 */
#include "dev_controller.h"

#include "global/services/user_manager.h"

#include "dev_style.h"

#include "dev_pages.h"

#include "base/api/api.h"
#include "base/controller/controller_of.h"
#include "base/http_utils.h"
#include "base/log_mask.h"
#include "config/app_routes.h"
#include "base/image_utils.h"
#include "global/services/haptic_feedback_service.h"
#include "global/services/holiday_egg_service.h"
#include "global/services/sherpa_model_archive.h"
#include "speech/hybrid_tts_service.h"
#include "base/sp_service.h"
#include "speech/tts_types.h"
#include "modules/settings/about/about_settings.h"
#include "modules/share/share_poster_service.h"
#include "modules/mine/utils/milestone_dialog_queue.h"
#include "modules/share/share_utils.h"
#include "utils/file_utils.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"
#include "widgets/app_overlay.h"
#include "widgets/dancing_bear.h"
#include "widgets/effect_utils.h"
#include "widgets/holiday_banner.h"

#include "clock.h"
#include "container.h"
#include "engine.h"
#include "error_text.h"
#include "router.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QNetworkInterface>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QUrl>

#include <algorithm>
#include <stdexcept>
#include <chrono>

namespace {

// The clock's pause as a task, for whileAlive.
QCoro::Task<void> pauseFor(std::chrono::milliseconds pause)
{
    co_await zf::delay(pause);
}

void log(const QString &message) { LogUtils::printLog(DevController::tag, message); }

// The speech service once its start has found the engine factory; before that (or when start
// failed) its engine and system-speech values cannot be read.
HybridTtsService *speechService()
{
    auto *tts = zf::Container::instance().tryFind<HybridTtsService>();
    return tts && tts->hasEngineFactory() ? tts : nullptr;
}

// The chips of the forced test holiday: the label (also the holiday's name) and its colour's name
// in the palette; the first removes the forced holiday.
struct HolidayChip
{
    QString label;
    QString color;
};
// The position in this list is the chip's index on the page: holidayChips() hands out the labels
// in this order and selectHolidayChip() looks the index up here, with 0 meaning no forced holiday.
const QList<HolidayChip> &chips()
{
    static const QList<HolidayChip> all{{QStringLiteral("无"), QString()},
                                        {QStringLiteral("情人节"), QStringLiteral("holidayValentine")},
                                        {QStringLiteral("春节"), QStringLiteral("holidaySpringFestival")},
                                        {QStringLiteral("愚人节"), QStringLiteral("holidayFools")},
                                        {QStringLiteral("圣诞节"), QStringLiteral("holidayChristmas")},
                                        {QStringLiteral("跨年"), QStringLiteral("holidayNewYear")}};
    return all;
}

// A palette colour as the ARGB number the milestones and holidays keep.
quint32 argb(const QString &name) { return DevStyle::color(name).rgba(); }

// Taken from the default address, which switchHost() does not touch; it writes baseUrl only, so
// production can still be chosen after a switch.
QString productionUrl() { return Api::settings().defaultBaseUrl; }

// Whether `path` names a file directly inside the log folder.
bool isLogFile(const QString &path)
{
    // With no log folder known, no path can qualify, so the answer is false before anything is
    // compared.
    const QString folder = LogWriteUtils::getIns().logDirPath;
    if (folder.isEmpty() || path.isEmpty())
        return false;
    const QFileInfo file(path);
    // The parent folders are compared in canonical form, with links and ".." resolved:
    // "sub/../a.log" inside the log folder counts, "sub/a.log" does not. Canonical paths of
    // missing folders are empty and would match each other; isFile() rules that out for the parent
    // first.
    return file.isFile() && QFileInfo(file.absolutePath()).canonicalFilePath() == QFileInfo(folder).canonicalFilePath();
}

// Offers the copy on the share sheet and logs what the sheet answered, or why it could not offer it.
QCoro::Task<void> shareLogCopy(QString copy)
{
    QString answer;
    try {
        auto opened = ShareUtils::shareSheet().open(
            ShareRequest{QStringLiteral("这是一个日志文件"), QStringLiteral("分享日志文件"), {copy}, QStringLiteral("text/plain")});
        // Awaited inside the try, so an error while the sheet is open is logged like one raised on
        // opening it.
        answer = co_await std::move(opened);
    } catch (...) {
        log(QStringLiteral("shareLogFile error ") + zf::errorText(std::current_exception()));
        co_return;
    }
    log(QStringLiteral("shareLogFile result ") + answer);
}

class DeveloperGate : public zf::Middleware
{
public:
    QCoro::Task<std::optional<QString>> redirect(const QString &) override
    {
        // nullopt lets the navigation go on; a route name sends it there instead, here to the
        // not-found page.
        if (DeveloperAccessGate::instance().wasAccepted())
            co_return std::nullopt;
        LogUtils::printLog(DevController::tag, QStringLiteral("开发者页面未解锁，已拒绝打开"));
        co_return Routes::notFound;
    }
};

} // namespace

DevSettings &DevSettings::settings()
{
    // The environment variable is read when the factory builds the settings, so changing it later
    // has no effect on an instance already made. An unset or empty variable keeps the default test
    // address.
    return zf::Container::instance().service<DevSettings>([] {
        auto settings = std::make_unique<DevSettings>();
        if (const QString named = qEnvironmentVariable(testServerVariable); !named.isEmpty())
            settings->testServerUrl = named;
        return settings;
    });
}

DevController::DevController(QObject *parent) : BaseController(parent)
{
    // The models follow their signals, so code that changes the log list or the speech state only
    // has to emit and must not fill the models itself.
    connect(this, &DevController::logFilesChanged, this, [this] { m_logFilesModel.setRows(logFiles()); });
    connect(this, &DevController::ttsChanged, this, [this] { m_ttsStatusLinesModel.setRows(ttsStatusLines()); });
    // No signal has been emitted yet at this point, so the first status lines are filled in by
    // hand.
    m_ttsStatusLinesModel.setRows(ttsStatusLines());
    connect(&UserManager::_instance().userInfo, &zf::ObservableObject::valueChanged, this, &DevController::userAvatarChanged);
}

QString DevController::userAvatar() const { return UserManager::_instance().getAvatar(); }

void DevController::onInit()
{
    BaseController::onInit();
    launch(getFileLogList(), QStringLiteral("读取日志列表失败: "), false);
    launch(loadVersionInfo(), QStringLiteral("读取版本信息失败: "), false);
    const QString current = Api::settings().baseUrl;
    // The order is test server, then production, as switchHost() indexes them. Both flags are
    // false when the current address is neither of the two.
    m_hostSelection = {current == DevSettings::settings().testServerUrl, current == productionUrl()};
    emit hostChanged();
    // The service is looked up without being required; if it is absent, the page simply gets no
    // holiday updates. Both signals lead to the one holidayChanged, since the getters read the
    // service's current values each time.
    if (auto *holidays = zf::Container::instance().tryFind<HolidayEggService>()) {
        subscriptions.push_back(connect(holidays, &HolidayEggService::currentHolidayChanged, this, &DevController::holidayChanged));
        subscriptions.push_back(connect(holidays, &HolidayEggService::isDebugModeChanged, this, &DevController::holidayChanged));
    }
    if (auto *tts = speechService()) {
        // The engine and the availability of system speech are watched because both appear in the
        // status lines; either change refreshes them through ttsChanged.
        workers << zf::ever<TtsEngineType>(tts->currentEngine().bindable(), [this](const TtsEngineType &) { emit ttsChanged(); });
        workers << zf::ever<bool>(tts->isSystemTtsAvailable().bindable(), [this](const bool &) { emit ttsChanged(); });
    }
    // The speech service may have come since the controller was made.
    m_ttsStatusLinesModel.setRows(ttsStatusLines());
}

QCoro::Task<void> DevController::loadVersionInfo()
{
    m_versionName = Api::settings().package.versionName;
    m_buildNumber = Api::settings().package.buildNumber;
    emit versionChanged();
    co_return;
}

QString DevController::sceneGraph()
{
    // A note set by the host wins; the graphics API is asked only when there is none.
    if (const QString note = zf::sceneGraphNote(); !note.isEmpty())
        return note;
    // No host chose (the tests' windows): what Qt Quick was told to use.
    return QQuickWindow::graphicsApi() == QSGRendererInterface::Software ? QStringLiteral("Qt Quick software renderer")
                                                                         : QStringLiteral("OpenGL");
}

QCoro::Task<void> DevController::getFileLogList()
{
    QFileInfoList files;
    try {
        auto call = LogWriteUtils::getIns().getLogFileList();
        auto listed = co_await whileAlive(std::move(call));
        // Empty when the wait was cut short, so the coroutine leaves without touching a member.
        if (!listed)
            co_return;
        files = std::move(*listed);
    } catch (...) {
        // A failed listing counts as an empty one: the code below still runs and the page is still
        // notified.
        files.clear();
    }
    std::stable_sort(files.begin(), files.end(), [](const QFileInfo &a, const QFileInfo &b) {
        // The file system's change time, as the log writer keeps the newest entries by.
        return a.metadataChangeTime().toMSecsSinceEpoch() > b.metadataChangeTime().toMSecsSinceEpoch();
    });
    for (const QFileInfo &file : files)
        m_logFileList << file.absoluteFilePath();
    emit logFilesChanged();
}

QVariantList DevController::logFiles() const
{
    QVariantList list;
    for (const QString &path : m_logFileList)
        list.append(QVariantMap{{QStringLiteral("name"), QFileInfo(path).fileName()}, {QStringLiteral("path"), path}});
    return list;
}

QCoro::Task<void> DevController::clearLogCache()
{
    showLoading();
    LogWriteUtils::getIns().clearLogFileList();
    // Cleared before the signal, because the handler rebuilds the model from this list and would
    // otherwise show the deleted files again.
    m_logFileList.clear();
    emit logFilesChanged();
    hideLoading();
    co_return;
}

void DevController::requestClearLogCache() { launch(clearLogCache(), QStringLiteral("清除日志失败: ")); }

QString DevController::baseUrl() const { return Api::settings().baseUrl; }

QVariantList DevController::hostSelection() const
{
    QVariantList list;
    for (bool flag : m_hostSelection)
        list << flag;
    return list;
}

// Accepts https for any host, and plain http only for "localhost" or a loopback address.
// Everything else is refused: other schemes, a missing host, text that strict parsing rejects, and
// addresses carrying a user name or password, even with https.
bool DevController::isAllowedBaseUrl(const QString &url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.host().isEmpty() || !parsed.userInfo().isEmpty())
        return false;
    const QString scheme = parsed.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    const QString host = parsed.host().toLower();
    return host == QLatin1String("localhost") || QHostAddress(host).isLoopback();
}

bool DevController::switchHost(int index)
{
    // The index comes from the page, so it is checked against the list before it is used to write
    // a flag.
    if (index < 0 || index >= m_hostSelection.size())
        return false;
    const QString target = index == 1 ? productionUrl() : DevSettings::settings().testServerUrl;
    if (!isAllowedBaseUrl(target)) {
        // The refused address goes to the log through the masking helper. Nothing has been changed
        // yet, so the previous server stays selected.
        log(QStringLiteral("拒绝切换到不安全的地址: ") + LogMask::maskedUrl(QUrl(target)));
        ToastUtils::showError(QStringLiteral("只能切换到 https 地址或本机的 http 地址"));
        return false;
    }
    // Starting from all false and setting one flag leaves exactly one button selected, also when
    // neither was before.
    QList<bool> flags(m_hostSelection.size(), false);
    flags[index] = true;
    m_hostSelection = flags;
    Api::settings().baseUrl = target;
    // Observers are told after the new address is stored, so one that reads the settings in its
    // callback already finds it there.
    DataObserveManager::_instance().notifyAllApiObservers(Api::settings().baseUrl);
    emit hostChanged();
    return true;
}

// Joins the IPv4 addresses as name, colon, address and slash: an interface eth0 with addresses A
// and B gives "eth0:A/eth0:B/". IPv6 and loopback entries are skipped, and with nothing left the
// text is empty, which getLocalIpv4() replaces by its own wording.
QString DevController::describeIpv4(const InterfaceAddresses &interfaces)
{
    QString text;
    for (const auto &[name, addresses] : interfaces) {
        for (const QHostAddress &address : addresses) {
            if (address.protocol() != QAbstractSocket::IPv4Protocol || address.isLoopback())
                continue;
            const QString value = address.toString();
            if (!value.isEmpty())
                text += name + u':' + value + u'/';
        }
    }
    return text;
}

DevController::InterfaceAddresses DevController::machineInterfaces()
{
    InterfaceAddresses interfaces;
    for (const QNetworkInterface &interface : QNetworkInterface::allInterfaces()) {
        QList<QHostAddress> addresses;
        // Link-local addresses are dropped here already; loopback ones stay in until
        // describeIpv4() sorts them out. An interface without addresses is still listed, with an
        // empty list.
        for (const QNetworkAddressEntry &entry : interface.addressEntries())
            if (!entry.ip().isLinkLocal())
                addresses << entry.ip();
        interfaces.append({interface.name(), addresses});
    }
    return interfaces;
}

QString DevController::getLocalIpv4()
{
    try {
        const QString text = describeIpv4(listInterfaces());
        const QString shown = text.isEmpty() ? noIpv4 : text;
        // The signal goes out only when the text differs, so asking repeatedly on an unchanged
        // network does not make the page update each time.
        if (shown != m_localIpv4) {
            m_localIpv4 = shown;
            emit localIpv4Changed();
        }
        return shown;
    } catch (...) {
        // A failure is only returned to the caller; the member keeps the last text that could be
        // read.
        return ipv4Failed;
    }
}

// Masks in two passes, the general patterns first and then the named fields. In the second pass
// the first group keeps name and separator, so "userid=42&x=1" turns into "userid=***&x=1". The
// lookahead skips values that already begin with three asterisks.
QString DevController::maskedLog(const QString &text)
{
    // Header lines ("session-token: …", "userid=…") and JSON members whose names are secret.
    static const QRegularExpression header(
        QStringLiteral(R"(((?:session[-_]?token|userid|user-id|authorization|cookie|password|secret|api[-_]?key|access[-_]?key)\s*[:=]\s*)(?!\*\*\*)([^\s,;}&"']+))"),
        QRegularExpression::CaseInsensitiveOption);
    QString out = LogMask::maskByPattern(text);
    out.replace(header, QStringLiteral("\\1***"));
    return out;
}

// Gives nullopt both when the file cannot be opened and when its bytes are not valid UTF-8. An
// empty file is a success and gives an empty text.
std::optional<QString> DevController::readUtf8(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// The text "null" stands for a path outside the log folder as well as for an unreadable file;
// shareLogFile() compares against exactly this word, so the two must change together.
QString DevController::readLog(const QString &path) const
{
    if (!isLogFile(path))
        return QStringLiteral("null");
    const std::optional<QString> text = readUtf8(path);
    return text ? maskedLog(*text) : QStringLiteral("null");
}

QCoro::Task<std::optional<QString>> DevController::readUtf8InWorker(QString path)
{
    // The lambda holds its own copy of the path, so the worker does not reach into this
    // coroutine's frame.
    co_return co_await sherpa::runInWorker<std::optional<QString>>([path] { return readUtf8(path); });
}

void DevController::loadLog(const QString &path) { launch(_loadLog(path), QStringLiteral("loadLog exception: "), false); }

// Loads one log for the log page. The text is emptied and the loading flag set before the read
// starts, so the page does not show the previous file meanwhile. A path that fails the folder
// check goes straight to the end and shows "null".
QCoro::Task<void> DevController::_loadLog(QString path)
{
    const LatestRequest::Ticket read = m_logReads.begin();
    m_loadingLog = true;
    m_logText.clear();
    emit logTextChanged();
    QString text = QStringLiteral("null");
    // The folder check reads the log writer's settings, which belong to this thread.
    if (isLogFile(path)) {
        // Two levels tell two cases apart: the outer one is empty when a newer read has taken
        // over, the inner one when the file could not be read.
        std::optional<std::optional<QString>> answer;
        try {
            answer = co_await whileCurrent(m_logReads, read, readLogFile(path));
        } catch (...) {
            log(QStringLiteral("loadLog exception: ") + zf::errorText(std::current_exception()));
            // Fills the outer level with an empty inner one, so an exception counts as an
            // unreadable file and the page leaves its loading state.
            answer = std::optional<QString>();
        }
        // The members now belong to the newer read, so the loading flag is left as it is; that
        // read will clear it.
        if (!answer)
            co_return;
        if (*answer)
            text = maskedLog(**answer);
    }
    m_logText = text;
    // The flag is cleared before the signal, because logTextChanged announces the text and the end
    // of loading together.
    m_loadingLog = false;
    emit logTextChanged();
}

void DevController::jumpToLogPage(const QString &path)
{
    zf::PageRequest request;
    request.page = DevPages::DevLogPage;
    // The log page gets this same controller type, so it works with the state that loadLog()
    // writes.
    request.controller = controllerOf<DevController>();
    request.arguments = QVariantMap{{QStringLiteral("filePath"), path}};
    zf::Router::instance().toPage(std::move(request));
}

void DevController::shareLogFile(const QString &path)
{
    try {
        // This read runs on the calling thread, unlike loadLog(), and already returns masked text.
        const QString text = readLog(path);
        if (text == QStringLiteral("null")) {
            log(QStringLiteral("shareLogFile exception: 无法读取日志文件"));
            return;
        }
        // What leaves the machine is the masked copy, never the file itself.
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation) + QStringLiteral("/zorkamo-shared-logs");
        QDir().mkpath(folder);
        const QString copy = folder + u'/' + QFileInfo(path).fileName();
        // QSaveFile writes to a temporary file and puts it in place on commit, so a failed write
        // does not leave half a copy under the final name. The conditions run in order, and commit
        // is reached only after opening and writing worked.
        QSaveFile out(copy);
        if (!out.open(QIODevice::WriteOnly) || out.write(text.toUtf8()) < 0 || !out.commit()) {
            log(QStringLiteral("shareLogFile exception: 无法写入副本"));
            return;
        }
        launch(shareLogCopy(copy), QStringLiteral("shareLogFile error "), false);
    } catch (...) {
        log(QStringLiteral("shareLogFile exception: ") + zf::errorText(std::current_exception()));
    }
}

void DevController::clearSpData()
{
    // If the storage service is not registered, the request does nothing.
    if (auto *sp = zf::Container::instance().tryFind<SpService>())
        launch(sp->clear(), QStringLiteral("清除本地存储失败: "), false);
}

void DevController::jumpToTestInputPage()
{
    zf::PageRequest request;
    request.page = DevPages::TestInputPage;
    zf::Router::instance().toPage(std::move(request));
}

void DevController::jumpToTtsTestPage()
{
    zf::PageRequest request;
    request.page = DevPages::TtsTestPage;
    request.controller = controllerOf<DevController>();
    zf::Router::instance().toPage(std::move(request));
}

// Adds to the text shown so far, while setTtsResult() replaces it. Both emit ttsChanged, which
// refreshes the status lines as well.
void DevController::appendTts(const QString &text) { setTtsResult(m_ttsTestResult + text); }

void DevController::setTtsResult(const QString &text)
{
    m_ttsTestResult = text;
    emit ttsChanged();
}

// Checks system speech, then the Edge connection, then Russian and Chinese playback. Each later
// step is nested in the success of the one before, so a failed connection ends the test without
// trying to speak. Unavailable system speech is only reported and stops nothing.
QCoro::Task<void> DevController::testTtsService()
{
    // Set before the first text is written, so the signal sent with that text already shows the
    // test as running.
    m_isTestingTts = true;
    setTtsResult(QStringLiteral("开始测试混合TTS服务..."));
    try {
        auto *tts = speechService();
        // Thrown rather than returned, so the missing service takes the same way as other errors:
        // the text is shown and the testing flag is cleared below.
        if (!tts)
            throw std::runtime_error("混合TTS服务未初始化");
        setTtsResult(QStringLiteral("检查系统TTS可用性..."));
        const bool system = tts->isSystemTtsAvailable().value();
        setTtsResult(system ? QStringLiteral("系统TTS可用") : QStringLiteral(" 系统TTS不可用，将使用Edge TTS"));
        appendTts(QStringLiteral("\n测试Edge TTS连接..."));
        auto connection = tts->testEdgeTtsConnection();
        auto answer = co_await whileAlive(std::move(connection));
        if (!answer)
            co_return;
        // A reference into the first answer, reused for the later steps; it stays valid because
        // that answer lives until the end of the block.
        bool &ok = *answer;
        if (!ok) {
            appendTts(QStringLiteral("\nEdge TTS连接失败"));
        } else {
            appendTts(QStringLiteral("\nEdge TTS连接成功"));
            appendTts(QStringLiteral("\n测试俄语播放..."));
            auto russian = tts->speak(QStringLiteral("Привет"), QStringLiteral("ru"));
            auto answer2 = co_await whileAlive(std::move(russian));
            if (!answer2)
                co_return;
            ok = *answer2;
            if (!ok) {
                appendTts(QStringLiteral("\n俄语播放失败"));
            } else {
                appendTts(QStringLiteral("\n俄语播放成功"));
                // Two seconds pass between starting the Russian sample and the Chinese one, and
                // again before the closing summary.
                auto pause = pauseFor(std::chrono::seconds(2));
                if (!co_await whileAlive(std::move(pause)))
                    co_return;
                appendTts(QStringLiteral("\n测试中文播放..."));
                auto chinese = tts->speak(QStringLiteral("你好"), QStringLiteral("zh"));
                auto answer3 = co_await whileAlive(std::move(chinese));
                if (!answer3)
                    co_return;
                ok = *answer3;
                if (!ok) {
                    appendTts(QStringLiteral("\n中文播放失败"));
                } else {
                    appendTts(QStringLiteral("\n中文播放成功"));
                    auto second = pauseFor(std::chrono::seconds(2));
                    if (!co_await whileAlive(std::move(second)))
                        co_return;
                    appendTts(QStringLiteral("\n🎉 混合TTS服务测试完成！"));
                    appendTts(QStringLiteral("\n🔧 当前引擎: ") + tts::engineText(tts->currentEngine().value()));
                    appendTts(QStringLiteral("\n🌐 系统TTS: ") + (system ? QStringLiteral("可用") : QStringLiteral("不可用")));
                    appendTts(QStringLiteral("\n☁️ Edge TTS: 可用"));
                }
            }
        }
    } catch (...) {
        const QString text = QStringLiteral("混合TTS测试异常: ") + zf::errorText(std::current_exception());
        // Replaces the progress text instead of adding to it, so after an exception only the error
        // is left on the page.
        setTtsResult(text);
        LogUtils::printErrorStack(text, QString(), QStringLiteral("DevController.testTtsService"));
    }
    // Success, a failed step and an exception all arrive here, so the page can start another test.
    // Only the returns after an empty answer skip it, and those must not write members.
    m_isTestingTts = false;
    emit ttsChanged();
}

QCoro::Task<void> DevController::playTtsAudio(QString text, QString language)
{
    try {
        auto *tts = speechService();
        if (!tts)
            throw std::runtime_error("混合TTS服务未初始化");
        auto call = tts->speak(text, language);
        // Awaited directly, without whileAlive: after the wait only the local text and the toasts
        // are used. Code added below that touches a member would need the guarded form.
        const bool ok = co_await call;
        if (ok)
            ToastUtils::showInfo(QStringLiteral("开始播放: ") + text);
        else
            ToastUtils::showError(QStringLiteral("播放失败: ") + text);
    } catch (...) {
        ToastUtils::showError(QStringLiteral("播放异常: ") + zf::errorText(std::current_exception()));
    }
}

QCoro::Task<void> DevController::clearAudioCache()
{
    QString result;
    try {
        auto *tts = speechService();
        if (!tts)
            throw std::runtime_error("混合TTS服务未初始化");
        auto call = tts->clearCache();
        if (!co_await whileAlive(std::move(call)))
            co_return;
        // Set only once the clearing has finished; an exception puts its own text into the same
        // variable, so the page gets one result either way.
        result = QStringLiteral("混合TTS缓存已清理");
    } catch (...) {
        result = QStringLiteral("操作失败: ") + zf::errorText(std::current_exception());
    }
    setTtsResult(result);
}

// The key "error" appears only when the speech service is not ready, and ttsStatusLines() uses its
// presence to choose between its two forms. The hit rate is a fixed 1.0, not a measurement.
QVariantMap DevController::getAudioCacheStats() const
{
    auto *tts = speechService();
    if (!tts)
        return {{QStringLiteral("error"), QStringLiteral("混合TTS服务未初始化")}};
    return {{QStringLiteral("note"), QStringLiteral("混合TTS服务")},
            {QStringLiteral("hitRate"), 1.0},
            {QStringLiteral("systemTtsAvailable"), tts->isSystemTtsAvailable().value()},
            {QStringLiteral("currentEngine"), tts::engineText(tts->currentEngine().value())}};
}

QVariantList DevController::ttsStatusLines() const
{
    const QVariantMap stats = getAudioCacheStats();
    const auto line = [](const QString &text, bool error = false) {
        return QVariantMap{{QStringLiteral("text"), text}, {QStringLiteral("error"), error}};
    };
    // An unavailable service gives a single line flagged as an error; otherwise four plain lines
    // follow, the last of them a fixed text.
    if (stats.contains(QStringLiteral("error")))
        return {line(QStringLiteral("状态: ") + stats.value(QStringLiteral("error")).toString(), true)};
    return {line(QStringLiteral("服务类型: ") + stats.value(QStringLiteral("note"), QStringLiteral("混合TTS")).toString()),
            line(QStringLiteral("系统TTS: ")
                 + (stats.value(QStringLiteral("systemTtsAvailable")).toBool() ? QStringLiteral("可用") : QStringLiteral("不可用"))),
            line(QStringLiteral("当前引擎: ") + stats.value(QStringLiteral("currentEngine"), QStringLiteral("未知")).toString()),
            line(QStringLiteral("缓存管理: 自动管理"))};
}

void DevController::requestTtsTest() { launch(testTtsService(), QStringLiteral("混合TTS测试异常: "), false); }

void DevController::requestPlay(const QString &text, const QString &language)
{
    launch(playTtsAudio(text, language), QStringLiteral("播放异常: "), false);
}

void DevController::requestClearAudioCache() { launch(clearAudioCache(), QStringLiteral("操作失败: "), false); }

bool DevController::holidayDebugMode() const
{
    auto *holidays = zf::Container::instance().tryFind<HolidayEggService>();
    return holidays && holidays->isDebugMode();
}

QString DevController::currentHolidayName() const
{
    auto *holidays = zf::Container::instance().tryFind<HolidayEggService>();
    // Without a service or a holiday the name is "无", the same as the first chip's label. That
    // lets selectHolidayChip() recognise the first chip as already selected by comparing names.
    if (!holidays || !holidays->currentHoliday())
        return QStringLiteral("无");
    return holidays->currentHoliday()->name;
}

QStringList DevController::holidayChips() const
{
    QStringList labels;
    for (const HolidayChip &chip : chips())
        labels << chip.label;
    return labels;
}

void DevController::setHolidayDebugMode(bool on)
{
    if (auto *holidays = zf::Container::instance().tryFind<HolidayEggService>())
        holidays->setDebugMode(on);
}

void DevController::selectHolidayChip(int index)
{
    auto *holidays = zf::Container::instance().tryFind<HolidayEggService>();
    // The range checks stand before the lookup, as at() needs a valid index. The last condition
    // makes tapping the chip of the holiday already in force do nothing, whether it was forced or
    // not.
    if (!holidays || index < 0 || index >= chips().size() || chips().at(index).label == currentHolidayName())
        return;
    if (index == 0) {
        // Removing the override is its own case, because the first chip has no colour name to
        // build a holiday from.
        holidays->setOverrideHoliday(std::nullopt);
        return;
    }
    const HolidayChip &chip = chips().at(index);
    // Apart from name and colour the forced holiday is the same for all chips: a sample greeting,
    // three seconds on display and no effect of its own.
    holidays->setOverrideHoliday(HolidayInfo{.name = chip.label,
                                             .greeting = QStringLiteral("测试节日祝福语"),
                                             .emoji = QStringLiteral("🎉"),
                                             .color = argb(chip.color),
                                             .displayDuration = std::chrono::milliseconds(3000),
                                             .effectType = HolidayEffectType::none,
                                             .alternativeGreetings = {}});
}

// Common frame of the trigger methods. The overlay is checked first where the effect needs it,
// then the effect runs, and its toast appears only if nothing was thrown. An exception is logged
// with the caller's failure text and shown as a toast; an empty toast text means success is
// silent.
void DevController::runEffect(const QString &toast, const QString &failure, bool needsOverlay, const std::function<void()> &effect)
{
    try {
        if (needsOverlay && !AppOverlay::root()) {
            ToastUtils::showError(QStringLiteral("无法获取上下文"));
            return;
        }
        effect();
        if (!toast.isEmpty())
            ToastUtils::showInfo(toast);
    } catch (...) {
        const QString error = zf::errorText(std::current_exception());
        log(failure + error);
        ToastUtils::showError(QStringLiteral("触发失败: ") + error);
    }
}

void DevController::triggerFireworks()
{
    runEffect(QStringLiteral("🎆 烟花彩蛋已触发"), QStringLiteral("触发烟花失败: "), true, [] { FireworksUtils::showFireworks(); });
}

void DevController::triggerHeartRain()
{
    runEffect(QStringLiteral("💕 爱心雨彩蛋已触发"), QStringLiteral("触发爱心雨失败: "), true, [] { HeartRainUtils::showHeartRain(); });
}

void DevController::triggerSnowRain()
{
    runEffect(QStringLiteral("❄️ 雪花雨彩蛋已触发"), QStringLiteral("触发雪花雨失败: "), true, [] { SnowRainUtils::showSnowRain(); });
}

void DevController::triggerDancingBear()
{
    // The only visual effect here that does not ask for the overlay check.
    runEffect(QStringLiteral("🐻 跳舞狗熊彩蛋已触发"), QStringLiteral("触发跳舞狗熊失败: "), false, [] { DancingBearEasterEgg::show(); });
}

void DevController::triggerHolidayBanner()
{
    runEffect(QStringLiteral("🎉 节日横幅已触发"), QStringLiteral("触发节日横幅失败: "), true, [] { HolidayBannerUtils::showHolidayBanner(); });
}

void DevController::triggerCheckInSuccessHaptic()
{
    runEffect(QString(), QStringLiteral("触发持续震动失败: "), false, [this] {
        // Without the haptic service nothing happens and nothing is reported. The vibration runs
        // as its own task, so an error in it is handled by launch and not by the catch in
        // runEffect(); hence the failure text is given twice.
        if (HapticFeedbackService *haptics = HapticFeedbackService::to())
            launch(haptics->sustainedSuccessVibration(), QStringLiteral("触发持续震动失败: "), false);
    });
}

void DevController::triggerCheckInConfetti()
{
    runEffect(QStringLiteral("🎉 彩带效果已触发"), QStringLiteral("触发彩带效果失败: "), true, [] {
        // The root can be used without a check because runEffect() was told that the overlay is
        // needed and has tested it just before.
        QPointer<QQuickItem> layer = AppOverlay::root()->insert(DevPages::DevConfettiLayer);
        // A layer that did not load is turned into an exception, so runEffect() reports the
        // failure instead of showing the success toast.
        if (!layer)
            throw std::runtime_error("彩带效果没有加载");
        zf::Clock::instance().singleShot(confettiDuration, layer.data(), [layer] {
            // The layer may have been destroyed before the time is up; the QPointer is then null
            // and there is nothing left to remove.
            if (layer)
                AppOverlay::remove(layer.data());
        });
    });
}

// The position matters: the first entry is for the single dialog, the rest for the queue test. The
// first two differ only in their id.
QList<LearningMilestone> DevController::testMilestones()
{
    return {
        {QStringLiteral("test_single"), MilestoneType::continuousDays, 7, QStringLiteral("七日坚持"), QStringLiteral("连续学习7天"),
         QStringLiteral("local_fire_department"), argb(QStringLiteral("milestoneDays")), argb(QStringLiteral("milestoneDaysSecond"))},
        {QStringLiteral("test_1"), MilestoneType::continuousDays, 7, QStringLiteral("七日坚持"), QStringLiteral("连续学习7天"),
         QStringLiteral("local_fire_department"), argb(QStringLiteral("milestoneDays")), argb(QStringLiteral("milestoneDaysSecond"))},
        {QStringLiteral("test_2"), MilestoneType::totalWords, 100, QStringLiteral("百词达人"), QStringLiteral("累计学习100个单词"),
         QStringLiteral("library_books"), argb(QStringLiteral("milestoneWords")), argb(QStringLiteral("milestoneWordsSecond"))},
        {QStringLiteral("test_3"), MilestoneType::masteryRate, 80, QStringLiteral("掌握高手"), QStringLiteral("单词掌握率达到80%"),
         QStringLiteral("star"), argb(QStringLiteral("milestoneMastery")), argb(QStringLiteral("milestoneMasterySecond"))},
    };
}

QCoro::Task<void> DevController::testSingleMilestoneDialog()
{
    try {
        // The temporary list lives until the whole co_await expression is finished, so its first
        // element stays valid while the dialog is being awaited.
        co_await MilestoneUnlockDialog::show(testMilestones().front(),
                                             [] { ToastUtils::showSuccess(QStringLiteral("测试分享完成")); });
    } catch (...) {
        const QString error = zf::errorText(std::current_exception());
        log(QStringLiteral("测试成就弹窗失败: ") + error);
        ToastUtils::showError(QStringLiteral("测试失败: ") + error);
    }
}

void DevController::requestSingleMilestoneDialog() { launch(testSingleMilestoneDialog(), QStringLiteral("测试成就弹窗失败: "), false); }

void DevController::testMultipleMilestoneDialogs()
{
    try {
        // Skips the entry meant for the single dialog, which leaves three, and the toast reports
        // that number.
        const QList<LearningMilestone> milestones = testMilestones().mid(1);
        MilestoneDialogQueue::instance().addMilestones(milestones);
        ToastUtils::showInfo(QStringLiteral("已添加 %1 个测试成就到队列").arg(milestones.size()));
    } catch (...) {
        const QString error = zf::errorText(std::current_exception());
        log(QStringLiteral("测试多个成就弹窗失败: ") + error);
        ToastUtils::showError(QStringLiteral("测试失败: ") + error);
    }
}

void DevController::clearMilestoneQueue()
{
    try {
        MilestoneDialogQueue::instance().clear();
        ToastUtils::showSuccess(QStringLiteral("成就弹窗队列已清空"));
    } catch (...) {
        const QString error = zf::errorText(std::current_exception());
        log(QStringLiteral("清空队列失败: ") + error);
        ToastUtils::showError(QStringLiteral("清空失败: ") + error);
    }
}

void DevController::onImagePicked(const QUrl &file)
{
    if (!file.isLocalFile() || file.toLocalFile().isEmpty())
        return; // cancelled, or not a file of this machine
    const QString path = file.toLocalFile();
    // Name and path of the chosen picture are stored together; startUploadImg() passes this record
    // along even when it sends the compressed file instead.
    m_pickedImage = PickedFile{QFileInfo(path).fileName(), path};
    LogUtils::printLog(QStringLiteral("onImageButtonPressed"), QStringLiteral("path: ") + path);
    emit pickedImageChanged();
}

// Prefers a compressed copy if it is below 3 MB and smaller than the original. Otherwise the
// original goes out if it is below 1.5 MB, and anything larger is refused. A 5 MB picture
// compressed to 0.8 MB is sent compressed; one of 1 MB that grows to 1.2 MB is sent as it was; one
// of 2 MB whose compression fails is refused.
QCoro::Task<ImgUrlBean> DevController::startUploadImg()
{
    constexpr double mb = 1024.0 * 1024.0;
    // A copy, because another picture may be chosen while compression is awaited; size, file and
    // record then still belong to the same picture.
    const PickedFile picked = m_pickedImage;
    const QFileInfo source(picked.path);
    // Also catches a picture that was deleted or moved after it had been chosen.
    if (picked.path.isEmpty() || !source.isFile()) {
        ToastUtils::showWarning(QStringLiteral("请先点击头像选择图片"));
        co_return ImgUrlBean::failed();
    }
    const double original = double(source.size()) / mb;
    QString target;
    bool compressed = false;
    try {
        target = co_await FileUtils::getCompressFilePath(picked.path);
        compressed = co_await ImageUtils::compressImg(picked.path, target);
    } catch (...) {
        // A failed compression is only logged: the flag stays false and the size check on the
        // original below decides.
        log(QStringLiteral("压缩图片失败: ") + zf::errorText(std::current_exception()));
    }
    if (compressed) {
        const double size = double(QFileInfo(target).size()) / mb;
        if (size < 3 && size < original) {
            LogUtils::printLog(QStringLiteral("完善信息页"), QStringLiteral("上传图片 ") + QString::number(size, 'g', QLocale::FloatingPointShortest) + QStringLiteral(" MB"));
            co_return co_await FileUploadUtils::uploadFile(target, picked);
        }
    }
    if (original >= 1.5) {
        ToastUtils::getIns().show();
        co_return ImgUrlBean::failed();
    }
    co_return co_await FileUploadUtils::uploadFile(picked.path, picked);
}

void DevController::requestUpload()
{
    // One upload at a time: a tap again while the picture is on its way would send it again.
    if (m_isUploadingImage)
        return;
    // Set before the task is launched, so a second tap finds it on. Both callbacks clear it again;
    // if either did not, later uploads would be turned away for as long as the controller lives.
    m_isUploadingImage = true;
    launch(
        startUploadImg(), [this] { m_isUploadingImage = false; }, QStringLiteral("上传图片失败: "), false,
        [this] { m_isUploadingImage = false; });
}

void DevController::openCheckIn() { zf::Router::instance().to(Routes::checkIn); }

void DevController::openCheckInPosterPage()
{
    try {
        log(QStringLiteral("打开打卡海报页面"));
        zf::Router::instance().to(Routes::checkIn);
    } catch (...) {
        const QString error = zf::errorText(std::current_exception());
        log(QStringLiteral("打开打卡海报页面失败: ") + error);
        ToastUtils::showError(QStringLiteral("打开失败: ") + error);
    }
}

QCoro::Task<void> DevController::testCheckInPoster()
{
    try {
        log(QStringLiteral("开始测试打卡海报生成"));
        ToastUtils::showInfo(QStringLiteral("正在生成打卡海报..."));
        // The three figures are fixed sample values, so the poster can be tried without any
        // learning data. After the wait only logs and toasts follow, no members.
        auto call = SharePosterService::shareDailyCheckInPoster(7, 50, 30);
        co_await call;
        log(QStringLiteral("打卡海报生成成功"));
    } catch (...) {
        const QString error = zf::errorText(std::current_exception());
        log(QStringLiteral("测试打卡海报失败: ") + error);
        ToastUtils::showError(QStringLiteral("生成海报失败: ") + error);
    }
}

void DevController::requestCheckInPoster() { launch(testCheckInPoster(), QStringLiteral("生成海报失败: "), false); }

std::shared_ptr<zf::Binding> devBinding()
{
    return zf::makeBinding([] {
        // Registers a factory only: the controller is created when it is first asked for, not when
        // the binding runs.
        zf::Container::instance().lazyPut<DevController>([] { return std::make_unique<DevController>(); }, QString(), true);
    });
}

std::shared_ptr<zf::Middleware> developerGate() { return std::make_shared<DeveloperGate>(); }

bool DevPageWithBinding::open()
{
    // The gate is asked here directly, since the page request built below names no middleware that
    // would do it. A refusal is logged and returned as false, and nothing is opened.
    if (!DeveloperAccessGate::instance().wasAccepted()) {
        log(QStringLiteral("开发者页面未解锁，已拒绝打开"));
        return false;
    }
    zf::PageRequest request;
    request.page = DevPages::DevPage;
    request.bindings = {zf::makeBinding([] {
        auto &container = zf::Container::instance();
        // A controller that is already registered is kept with its state; otherwise one is created
        // at once, unlike in devBinding().
        if (!container.isRegistered<DevController>())
            container.put<DevController>(std::make_unique<DevController>());
    })};
    request.controller = controllerOf<DevController>();
    request.name = QStringLiteral("/DevPageWithBinding");
    zf::Router::instance().toPage(std::move(request));
    return true;
}
