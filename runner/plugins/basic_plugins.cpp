#include "channel_plugin.h"
#include "plugins.h"
#include "url_handlers.h"

#include "fatal_signal_record.h"
#include "folders.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <unistd.h>

namespace host {

namespace {

QVariantMap argumentMap(const zf::MethodCall &call) { return call.arguments.toMap(); }

// Addresses the system may open: web pages and mail only, never local files or programs.
bool launchable(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")
                             || scheme == QLatin1String("mailto"));
}

QCoro::Task<zf::MethodResult> urlLauncher(zf::MethodCall call)
{
    const QUrl url(argumentMap(call).value(QStringLiteral("url")).toString());
    // Only an address the desktop has a program for: the caller then tells the learner to open it by hand.
    if (call.method == QLatin1String("canLaunch"))
        co_return zf::MethodResult::success(launchable(url) && schemeHandlerRegistered(url.scheme().toLower()));
    if (call.method == QLatin1String("launch")) {
        if (!launchable(url))
            co_return zf::MethodResult::error(QStringLiteral("INVALID_URL"), QStringLiteral("Cannot open %1").arg(url.toString()));
        co_return zf::MethodResult::success(QDesktopServices::openUrl(url));
    }
    co_return zf::MethodResult::notImplemented();
}

// The desktop grants microphone, storage and notifications without asking at run time.
QCoro::Task<zf::MethodResult> permissions(zf::MethodCall call)
{
    if (call.method == QLatin1String("check") || call.method == QLatin1String("request"))
        co_return zf::MethodResult::success(QStringLiteral("granted"));
    co_return zf::MethodResult::notImplemented();
}

QString crashRecordPath() { return zf::Folders::support() + QStringLiteral("/crash_reports.jsonl"); }

// Crash reporting core: initialisation takes the project options and has a fatal signal leave a
// record too; records go to a file of the support folder, one JSON object per line.
QCoro::Task<zf::MethodResult> crashReportingCore(zf::MethodCall call)
{
    if (call.method == QLatin1String("initializeCore")) {
        zf::FatalSignalRecord::install(crashRecordPath(), QCoreApplication::applicationVersion());
        co_return zf::MethodResult::success(true);
    }
    if (call.method == QLatin1String("recordError")) {
        const QVariantMap args = argumentMap(call);
        QJsonObject record{
            {QStringLiteral("time"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
            {QStringLiteral("message"), args.value(QStringLiteral("message")).toString()},
            {QStringLiteral("stack"), args.value(QStringLiteral("stack")).toString()},
            {QStringLiteral("fatal"), args.value(QStringLiteral("fatal")).toBool()},
        };
        // Opened as the fatal-signal record opens it: a link, a FIFO or a device at the record's
        // place is refused, and the open never waits.
        const int fd = zf::FatalSignalRecord::openRecordFile(QFile::encodeName(crashRecordPath()).constData());
        if (fd < 0)
            co_return zf::MethodResult::error(QStringLiteral("WRITE_FAILED"),
                                              QStringLiteral("the crash record is not a regular file that can be opened"));
        QFile file;
        if (!file.open(fd, QIODevice::Append | QIODevice::Text, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            co_return zf::MethodResult::error(QStringLiteral("WRITE_FAILED"), file.errorString());
        }
        const QByteArray line = QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n';
        if (file.write(line) != line.size() || !file.flush())
            co_return zf::MethodResult::error(QStringLiteral("WRITE_FAILED"), file.errorString());
        co_return zf::MethodResult::success(true);
    }
    co_return zf::MethodResult::notImplemented();
}

} // namespace

void registerAudioPlayerPlugin(zf::PluginRegistrar *r) { new ChannelPlugin(r, kAudioPlayerChannel, ChannelPlugin::notImplemented); }
void registerFileSelectorPlugin(zf::PluginRegistrar *r) { new ChannelPlugin(r, kFileSelectorChannel, ChannelPlugin::notImplemented); }
void registerCrashReportingCorePlugin(zf::PluginRegistrar *r) { new ChannelPlugin(r, kCrashReportingCoreChannel, crashReportingCore); }
void registerStreamAudioPlayerPlugin(zf::PluginRegistrar *r) { new ChannelPlugin(r, kStreamAudioPlayerChannel, ChannelPlugin::notImplemented); }
void registerPermissionsPlugin(zf::PluginRegistrar *r) { new ChannelPlugin(r, kPermissionsChannel, permissions); }
void registerRecorderPlugin(zf::PluginRegistrar *r) { new ChannelPlugin(r, kRecorderChannel, ChannelPlugin::notImplemented); }
void registerSharePlugin(zf::PluginRegistrar *r) { new ChannelPlugin(r, kShareChannel, ChannelPlugin::notImplemented); }
void registerUrlLauncherPlugin(zf::PluginRegistrar *r) { new ChannelPlugin(r, kUrlLauncherChannel, urlLauncher); }

} // namespace host
