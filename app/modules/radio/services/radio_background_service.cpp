#include "radio_background_service.h"

#include "base/controller/while_alive.h"
#include "global/services/app_audio_service.h"
#include "global/services/audio_notification_style.h"
#include "utils/log_utils.h"

#include "error_text.h"
#include "folders.h"
#include "keep_awake.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QUrl>

#include <exception>

namespace {

void log(const QString &message, LogLevel level = LogLevel::debug)
{
    LogUtils::printLog(RadioBackgroundService::tag, message, QString(), level);
}

} // namespace

MediaItem RadioBackgroundService::buildMediaItem(const RadioStation &station, const std::optional<QString> &artUri)
{
    const QString label = radioCategoryLabel(station.category);
    MediaItem item;
    item.id = QStringLiteral("radio-") + station.id;
    item.title = AudioNotificationStyle::formatMediaTitle(station.name);
    item.album = QStringLiteral("Zorkamo电台");
    item.artist = AudioNotificationStyle::addEmojiToArtist(
        station.description.isEmpty() ? QStringLiteral("俄语电台") : station.description, AudioType::radio);
    item.artUri = artUri.value_or(QString());
    item.playable = true;
    item.displayTitle = station.name;
    item.displaySubtitle = label;
    item.displayDescription = AudioNotificationStyle::buildRadioDescription(label, station.description, station.name);
    return item;
}

QCoro::Task<void> RadioBackgroundService::_ensureInitialized()
{
    if (AppAudioService::handler())
        co_return;
    try {
        if (!co_await whileAlive(this, AppAudioService::ensureInitialized()))
            co_return;
        _ensureArtworkPrepared();
        log(QStringLiteral("音频服务初始化完成（复用共享实例）"));
    } catch (...) {
        LogUtils::printErrorStack(QStringLiteral("初始化音频服务失败: ") + zf::errorText(std::current_exception()), QString(), tag);
    }
}

void RadioBackgroundService::_ensureArtworkPrepared()
{
    if (_artUri)
        return;
    QFile asset(artAsset);
    const QString documents = zf::Folders::documents();
    if (!asset.open(QIODevice::ReadOnly) || documents.isEmpty()) {
        log(QStringLiteral("准备封面图片失败: ") + (documents.isEmpty() ? QStringLiteral("文档目录不可用") : asset.errorString()));
        return;
    }
    const QByteArray bytes = asset.readAll();
    const QString path = QDir(documents).filePath(artFileName);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size() || !out.flush()) {
        log(QStringLiteral("准备封面图片失败: ") + out.errorString());
        return;
    }
    _artUri = QUrl::fromLocalFile(path).toString();
}

QCoro::Task<void> RadioBackgroundService::startBackgroundPlayback(RadioStation station)
{
    try {
        if (!co_await whileAlive(this, _ensureInitialized()))
            co_return;
        ForegroundAudioHandler *handler = AppAudioService::handler();
        if (!handler) {
            log(QStringLiteral("音频处理器未初始化，仅启用息屏播放"));
            zf::KeepAwake::instance().enable();
            co_return;
        }
        zf::KeepAwake::instance().enable();
        const MediaItem item = buildMediaItem(station, _artUri);
        handler->publishQueue({item});
        handler->publishItem(item);
        // The desktop's media keys come on their own callback, which may find the radio gone.
        AppAudioService::setControlTarget([self = QPointer<RadioBackgroundService>(this)](MediaControl control) {
            if (self && self->controls)
                self->controls(control);
        });
        log(QStringLiteral("后台播放已启动: ") + station.name + QStringLiteral("（带通知栏）"));
    } catch (...) {
        LogUtils::printErrorStack(QStringLiteral("启动后台播放失败: ") + zf::errorText(std::current_exception()), QString(), tag);
        try {
            zf::KeepAwake::instance().enable();
        } catch (...) {
        }
    }
}

void RadioBackgroundService::updateMediaItem(const RadioStation &station)
{
    ForegroundAudioHandler *handler = AppAudioService::handler();
    if (!handler)
        return;
    try {
        const MediaItem item = buildMediaItem(station, _artUri);
        handler->publishQueue({item});
        handler->publishItem(item);
        log(QStringLiteral("媒体信息已更新: ") + station.name);
    } catch (...) {
        log(QStringLiteral("更新媒体信息失败: ") + zf::errorText(std::current_exception()));
    }
}

void RadioBackgroundService::updatePlaybackState(bool playing)
{
    log(QStringLiteral("播放状态: ") + (playing ? QStringLiteral("播放中") : QStringLiteral("已暂停")) + QStringLiteral("（由音频播放器控制）"));
}

QCoro::Task<void> RadioBackgroundService::stopBackgroundPlayback()
{
    try {
        log(QStringLiteral("停止后台播放"));
        AppAudioService::setControlTarget(nullptr);
        if (ForegroundAudioHandler *handler = AppAudioService::handler()) {
            try {
                co_await handler->stop();
            } catch (...) {
                log(QStringLiteral("停止音频服务失败: ") + zf::errorText(std::current_exception()));
            }
        }
        zf::KeepAwake::instance().disable();
        log(QStringLiteral("已禁用息屏播放"));
        log(QStringLiteral("后台播放已停止"));
    } catch (...) {
        LogUtils::printErrorStack(QStringLiteral("停止后台播放失败: ") + zf::errorText(std::current_exception()), QString(), tag);
    }
}

void RadioBackgroundService::onClose() { stopBackgroundPlayback(); }
