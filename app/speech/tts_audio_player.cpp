/*
 * Plays speech through one audio device or, on request, a platform voice, and turns their events
 * into observable state. A play method ends the running playback, installs a fresh completion
 * waiter and then starts the sound, in that order, so that the stop event of the old playback
 * settles the old waiter and not the new one. Events of device and voice meet in _onTtsStarted,
 * _onTtsPaused and _onTtsCompleted, the last of which deletes the temporary file and completes the
 * waiter. A generation counter, raised by stop() among others, turns away audio requested for a
 * playback since superseded. onInit must run first, since it creates the device.
 */
#include "tts_audio_player.h"

#include "base/http_utils.h"
#include "utils/log_utils.h"

#include "error_text.h"
#include "folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QUrlQuery>

namespace {
const QString kTag = QStringLiteral("TtsAudioPlayer");
using zf::nowMs;

// Deletes a temporary audio file of this player: a user's downloaded recording or a stream.
void deleteTempFile(const QString &path)
{
    // An empty path stands for no file, so callers may pass on whatever _currentTempFile held. A
    // file that is already gone is no error and is not logged.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    // The prefix given by playUserAudioUrl chooses the wording of the log; the deletion is the
    // same for both kinds.
    const bool userAudio = QFileInfo(path).fileName().startsWith(QLatin1String("user_"));
    QFile file(path);
    if (file.remove())
        LogUtils::printLog(kTag, (userAudio ? QStringLiteral("[用户音频] 临时文件已删除: ") : QStringLiteral("临时文件已清理: ")) + path);
    else
        LogUtils::printLog(kTag, (userAudio ? QStringLiteral("[用户音频] 删除临时文件失败: ") : QStringLiteral("清理临时文件失败: "))
                                    + file.errorString());
}
} // namespace

// Keeps the maker and builds nothing yet. _audioPlayer is null until onInit and again after
// onClose, which is why the playback methods test it before use.
TtsAudioPlayer::TtsAudioPlayer(DeviceMaker device) : m_deviceMaker(std::move(device)) {}

TtsAudioPlayer::~TtsAudioPlayer()
{
    // The device is a member and is destroyed before the QObject base drops its connections.
    // Without this, a signal sent during its teardown would run a handler on a half-destroyed
    // player.
    for (const auto &connection : std::as_const(_subscriptions))
        disconnect(connection);
}

QString TtsAudioPlayer::tempFolderPath()
{
    const QString temporary = zf::Folders::temporary();
    // An empty answer is passed on instead of becoming "/tts_temp" at the root of the file system;
    // _ensureTempDirectory and _sweepTempDirectory both test for it.
    return temporary.isEmpty() ? QString() : temporary + QStringLiteral("/tts_temp");
}

// The sweep belongs at the start, before this player has written a file: it deletes by name
// pattern and does not spare _currentTempFile.
void TtsAudioPlayer::onInit()
{
    _initAudioPlayer();
    _sweepTempDirectory();
}

void TtsAudioPlayer::_initAudioPlayer()
{
    // A maker that is set must answer a device, because the result is used at once without a null
    // check.
    _audioPlayer = m_deviceMaker ? m_deviceMaker() : std::make_unique<QtPlaybackDevice>();
    _audioPlayer->setVolume(1.0);
    _setupAudioPlayerHandlers();
}

void TtsAudioPlayer::_setupAudioPlayerHandlers()
{
    // Dropping the old connections first keeps a repeated call from running the handlers twice per
    // signal.
    for (const auto &connection : std::as_const(_subscriptions))
        disconnect(connection);
    _subscriptions.clear();
    TtsPlaybackDevice *device = _audioPlayer.get();
    _subscriptions << connect(device, &TtsPlaybackDevice::stateChanged, this, [this](TtsPlaybackDevice::State state) {
        if (_isDisposed)
            return;
        switch (state) {
        case TtsPlaybackDevice::State::playing:
            _onTtsStarted();
            break;
        case TtsPlaybackDevice::State::paused:
            _onTtsPaused();
            break;
        // A stop on request and the natural end are treated alike: either one resets the state,
        // deletes the temporary file and releases the waiter.
        case TtsPlaybackDevice::State::stopped:
        case TtsPlaybackDevice::State::completed:
            _onTtsCompleted();
            break;
        }
    });
    _subscriptions << connect(device, &TtsPlaybackDevice::durationChanged, this, [this](qint64 ms) {
        if (!_isDisposed)
            duration.setValue(ms);
    });
    _subscriptions << connect(device, &TtsPlaybackDevice::positionChanged, this, [this](qint64 ms) {
        if (!_isDisposed)
            position.setValue(ms);
    });
}

void TtsAudioPlayer::onClose()
{
    // Set before anything is torn down, so that the handlers and playWithPlatformVoice refuse from
    // here on.
    _isDisposed = true;
    for (const auto &connection : std::as_const(_subscriptions))
        disconnect(connection);
    _subscriptions.clear();
    for (const auto &connection : std::as_const(_voiceSubscriptions))
        disconnect(connection);
    _voiceSubscriptions.clear();
    // Stopped before the file is deleted, since the device may still be reading it and some
    // platforms refuse to delete an open file. The connections are already gone, so this stop does
    // not reach _onTtsCompleted and the file has to be released here.
    if (_audioPlayer)
        _audioPlayer->stop();
    _releaseTempFile();
    _audioPlayer.reset();
}

void TtsAudioPlayer::_onTtsStarted()
{
    if (_isDisposed)
        return;
    isPlaying.setValue(true);
    isPaused.setValue(false);
    ttsState.setValue(TtsState::playing);
    // The play methods install a waiter beforehand, and that one is kept. One is created here for
    // a start reported when none is left, so that waitForCompletion has something to wait on.
    if (!_completionCompleter)
        _completionCompleter.emplace();
    LogUtils::printLog(kTag, QStringLiteral("[性能追踪] TTS实际开始播放 - 时间戳: ") + QString::number(nowMs()));
}

void TtsAudioPlayer::_onTtsPaused()
{
    if (_isDisposed)
        return;
    isPlaying.setValue(false);
    isPaused.setValue(true);
    ttsState.setValue(TtsState::paused);
    LogUtils::printLog(kTag, QStringLiteral("TTS暂停"));
}

// Reached from the device's stop and completion events, from the voice's finished signal and
// directly from stop(), so it may run twice for one playback. The second run then finds neither a
// temporary file nor a waiter and writes the same state again.
void TtsAudioPlayer::_onTtsCompleted()
{
    if (_isDisposed)
        return;
    isPlaying.setValue(false);
    isPaused.setValue(false);
    ttsState.setValue(TtsState::stopped);
    _releaseTempFile();
    if (_completionCompleter) {
        // The waiter is taken out and the member cleared before complete(). If code released by it
        // starts another playback, the waiter installed for that one is not cleared here by
        // mistake.
        tts::TtsCompleter<bool> waiter = *_completionCompleter;
        _completionCompleter.reset();
        waiter.complete(true);
    }
    LogUtils::printLog(kTag, QStringLiteral("TTS播放完成"));
}

// Device and voice are ended differently. The device keeps its connections, so its stop event can
// complete the old waiter and delete the old file. The voice is disconnected before it is stopped,
// so a finished signal it sends cannot end the playback that follows.
void TtsAudioPlayer::_endCurrentPlayback()
{
    // The playback that runs ends first: its stop event belongs to it, not to the next waiter.
    if (_audioPlayer && (isPlaying.value() || isPaused.value())) {
        // A failure to stop is logged and dropped, as it must not keep the next sound from
        // starting.
        try {
            _audioPlayer->stop();
        } catch (...) {
            LogUtils::printLog(kTag, QStringLiteral("停止播放时出错（忽略）: ") + zf::errorText(std::current_exception()));
        }
    }
    for (const auto &connection : std::as_const(_voiceSubscriptions))
        disconnect(connection);
    _voiceSubscriptions.clear();
    if (_platformVoice)
        std::exchange(_platformVoice, nullptr)->stop();
}

void TtsAudioPlayer::_installWaiter()
{
    // An earlier waiter is replaced without being completed.
    position.setValue(0);
    duration.setValue(0);
    _completionCompleter.emplace();
}

void TtsAudioPlayer::_releaseTempFile()
{
    // The member is emptied before the deletion, so the path is given up even if the file cannot
    // be removed; the sweep of a later start can then pick it up.
    deleteTempFile(std::exchange(_currentTempFile, QString()));
}

QString TtsAudioPlayer::_ensureTempDirectory()
{
    try {
        // The remembered path is checked again on each call, because the folder lies in temporary
        // storage and can vanish while the program runs. If it is gone, the path is worked out and
        // the folder created anew.
        if (_tempDirPath) {
            if (QDir(*_tempDirPath).exists())
                return *_tempDirPath;
            LogUtils::printLog(kTag, QStringLiteral("[目录修复] 缓存的临时目录已被清理: ") + *_tempDirPath);
            _tempDirPath.reset();
        }
        const QString path = tempFolderPath();
        if (path.isEmpty())
            throw std::runtime_error("无法创建临时目录");
        if (!QDir(path).exists()) {
            LogUtils::printLog(kTag, QStringLiteral("[目录修复] 临时目录不存在，重新创建: ") + path);
            // The answer of mkpath is not used; whether the folder exists afterwards decides.
            QDir().mkpath(path);
            if (!QDir(path).exists()) {
                LogUtils::printLog(kTag, QStringLiteral(" [严重] 临时目录创建失败: ") + path);
                throw std::runtime_error("无法创建临时目录");
            }
            LogUtils::printLog(kTag, QStringLiteral(" [目录修复] 临时目录创建成功: ") + path);
        }
        _tempDirPath = path;
        return path;
    } catch (...) {
        LogUtils::printErrorStack(QStringLiteral("确保临时目录存在失败: ") + zf::errorText(std::current_exception()), QString(),
                                  QStringLiteral("TtsAudioPlayer._ensureTempDirectory"));
        // Logged here and passed on: playAudioStream and playUserAudioUrl call this inside their
        // own try blocks and turn the failure into false.
        throw;
    }
}

void TtsAudioPlayer::_sweepTempDirectory()
{
    const QString path = tempFolderPath();
    if (path.isEmpty() || !QDir(path).exists())
        return;
    // The patterns mirror the names given by playAudioStream and playUserAudioUrl, for example
    // stream_1700000000000.mp3 or user_1700000000000000_1.m4a. A prefix or suffix changed there
    // must be changed here too, or leftovers stay on the disk. Files with other names are left
    // alone.
    const QStringList leftovers =
        QDir(path).entryList({QStringLiteral("stream_*.mp3"), QStringLiteral("user_*.m4a")}, QDir::Files);
    for (const QString &name : leftovers)
        QFile::remove(path + u'/' + name);
    if (!leftovers.isEmpty())
        LogUtils::printLog(kTag, QStringLiteral("清理遗留临时文件: ") + QString::number(leftovers.size()) + QStringLiteral(" 个"));
}

// A missing or empty file is turned down before the running playback is touched, so a bad path
// does not silence what is being heard. The file stays the caller's: it is not recorded as
// _currentTempFile here, so the end of playback does not delete it.
QCoro::Task<bool> TtsAudioPlayer::playAudio(QString path)
{
    LogUtils::printLog(kTag, QStringLiteral("开始播放音频: ") + path);
    const QFileInfo info(path);
    if (!info.isFile()) {
        LogUtils::printLog(kTag, QStringLiteral("文件不存在: ") + path);
        co_return false;
    }
    if (info.size() == 0) {
        LogUtils::printLog(kTag, QStringLiteral("文件大小为0: ") + path);
        co_return false;
    }
    if (!_audioPlayer)
        co_return false;
    try {
        const qint64 started = nowMs();
        _endCurrentPlayback();
        // The stop event may have done this already; the call covers a file whose playback ended
        // without one.
        _releaseTempFile();
        _installWaiter();
        // Answers whether playback began, not merely that it was asked for: a file that does not
        // start is no success, and the facade then tries the next engine.
        bool ok = co_await _audioPlayer->play(path);
        if (!ok) {
            // Started once more; the device opens a local file through its file:// address.
            LogUtils::printLog(kTag, QStringLiteral("播放启动失败，重试一次: ") + path);
            // The failed start may have reported a stop, which ended the waiter.
            _installWaiter();
            ok = co_await _audioPlayer->play(path);
        }
        if (!ok) {
            LogUtils::printLog(kTag, QStringLiteral("播放音频失败: 无法开始播放 ") + path);
            co_return false;
        }
        LogUtils::printLog(kTag, QStringLiteral("[性能追踪] 播放启动耗时: ") + QString::number(nowMs() - started) + QStringLiteral("ms"));
        co_return true;
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("播放音频失败: ") + zf::errorText(std::current_exception()));
    }
    co_return false;
}

// Drops the outcome of playAudio, so a failed start shows in the log but not to the caller.
QCoro::Task<void> TtsAudioPlayer::playAudioFile(QString path) { co_await playAudio(path); }

// Takes over the file at path. On false it has been deleted; on true it belongs to the current
// playback through _currentTempFile. If play() throws, neither has happened, and playAudioStream
// removes the file.
QCoro::Task<bool> TtsAudioPlayer::_playTempFile(QString path)
{
    if (!_audioPlayer) {
        QFile::remove(path);
        co_return false;
    }
    _endCurrentPlayback();
    _releaseTempFile();
    // Only once the file is written: a stream that never gets this far leaves no waiter behind,
    // which a caller would otherwise wait on until its time-out.
    _installWaiter();
    if (!co_await _audioPlayer->play(path)) {
        QFile::remove(path);
        co_return false;
    }
    // Kept until its playback ends or stops: a long text still plays from it.
    _currentTempFile = path;
    co_return true;
}

QCoro::Task<bool> TtsAudioPlayer::playAudioStream(QByteArray bytes, qint64 generation)
{
    const qint64 started = nowMs();
    // Older requests are refused, the current generation plays, and a newer one is adopted. With
    // _playGeneration at 5, a stream numbered 4 is refused and 5 is accepted; one numbered 7
    // raises the counter to 7, after which 6 is refused. The number is adopted even if the data is
    // then rejected below.
    if (generation < _playGeneration) {
        LogUtils::printLog(kTag, QStringLiteral("❌ 播放代次过期（generation: %1 < _playGeneration: %2），拒绝播放以避免播放错误音频")
                                    .arg(generation)
                                    .arg(_playGeneration));
        co_return false;
    }
    if (generation > _playGeneration) {
        LogUtils::printLog(kTag, QStringLiteral("更新播放代次: %1 -> %2").arg(_playGeneration).arg(generation));
        _playGeneration = generation;
    }
    if (bytes.isEmpty()) {
        LogUtils::printLog(kTag, QStringLiteral("音频流数据为空"));
        co_return false;
    }
    // With the limit of 100, a stream of 99 bytes is refused and one of 100 goes on. Like the
    // checks above, this comes before the running playback is touched.
    if (bytes.size() < minStreamBytes) {
        LogUtils::printLog(kTag, QStringLiteral("音频流大小异常: ") + QString::number(bytes.size()) + QStringLiteral(" 字节"));
        co_return false;
    }
    QString path;
    try {
        path = _ensureTempDirectory() + QStringLiteral("/stream_") + QString::number(nowMs()) + QStringLiteral(".mp3");
        // Two streams within one millisecond get distinct files.
        for (int n = 1; QFileInfo::exists(path); ++n)
            path = _ensureTempDirectory() + QStringLiteral("/stream_") + QString::number(nowMs()) + u'_'
                + QString::number(n) + QStringLiteral(".mp3");
        QFile file(path);
        // write() may merely fill the buffer of QFile, so flush() is checked as well: a full disk
        // can show up there. A partly written file is removed before the error is raised.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
            file.close();
            QFile::remove(path);
            throw std::runtime_error(("cannot write " + path).toStdString());
        }
        file.close();
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("[严重] 写入临时文件失败: ") + zf::errorText(std::current_exception()));
        co_return false;
    }
    if (!QFileInfo::exists(path)) {
        LogUtils::printLog(kTag, QStringLiteral(" [严重] 临时文件创建失败: ") + path);
        co_return false;
    }
    // A differing size is reported, but playback is still tried.
    if (QFileInfo(path).size() != bytes.size())
        LogUtils::printLog(kTag, QStringLiteral(" [警告] 文件大小不匹配: 预期 %1 字节, 实际 %2 字节")
                                    .arg(bytes.size())
                                    .arg(QFileInfo(path).size()));
    std::exception_ptr failure;
    try {
        const bool ok = co_await _playTempFile(path);
        if (!ok) {
            LogUtils::printLog(kTag, QStringLiteral("播放音频流异常: 无法开始播放 (总耗时: ") + QString::number(nowMs() - started)
                                        + QStringLiteral("ms)"));
            co_return false;
        }
        LogUtils::printLog(kTag, QStringLiteral("[性能追踪] playAudioStream() 耗时: ") + QString::number(nowMs() - started)
                                    + QStringLiteral("ms"));
        co_return true;
    } catch (...) {
        failure = std::current_exception();
    }
    // After an exception the file has no owner yet, so it is removed here unless the current
    // playback has recorded it.
    if (path != _currentTempFile)
        QFile::remove(path);
    LogUtils::printErrorStack(QStringLiteral("播放音频流异常: ") + zf::errorText(failure) + QStringLiteral(" (总耗时: ")
                                  + QString::number(nowMs() - started) + QStringLiteral("ms)"),
                              QString(), QStringLiteral("TtsAudioPlayer.playAudioStream"));
    co_return false;
}

QCoro::Task<bool> TtsAudioPlayer::playUserAudioUrl(QString url)
{
    std::exception_ptr failure;
    try {
        LogUtils::printLog(kTag, QStringLiteral("[用户音频] 开始播放用户上传音频: ") + url);
        const QUrl address(url);
        const QString scheme = address.scheme().toLower();
        // A host and http or https are required, so local files and other schemes are refused
        // before a request is made.
        if (address.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
            LogUtils::printLog(kTag, QStringLiteral("[用户音频] 下载音频失败"));
            co_return false;
        }
        RequestOptions options;
        // The recording is fetched as it is stored, without transfer compression.
        options.identityEncoding = true;
        // The address is split into the base, path and query that getBytes takes. port() answers
        // -1 if the address names no port, and then nothing is appended; a port of 8080 appends
        // ":8080".
        options.baseUrl = scheme + QStringLiteral("://") + address.host(QUrl::FullyEncoded)
            + (address.port() != -1 ? u':' + QString::number(address.port()) : QString());
        // The map holds one value per name: if a name occurs twice in the query, the later value
        // remains.
        QVariantMap query;
        for (const auto &[name, value] : QUrlQuery(address).queryItems(QUrl::FullyDecoded))
            query.insert(name, value);
        const QString path = address.path(QUrl::FullyEncoded).isEmpty() ? QStringLiteral("/") : address.path(QUrl::FullyEncoded);
        // A stop while the recording is fetched (its page left, another sound begun) ends it unplayed.
        const qint64 generation = _playGeneration;
        const HttpResponse<QByteArray> response = co_await httpUtils().getBytes(path, options, query, userAudioTimeout);
        // While the request was awaited, stop(), incrementGeneration() or a newer stream may have
        // run, and each of them changes the counter. One such change is enough to drop the
        // recording before a file is written.
        if (generation != _playGeneration) {
            LogUtils::printLog(kTag, QStringLiteral("[用户音频] 下载期间已停止，不再播放"));
            co_return false;
        }
        // A status other than 200 counts as a failure, even with data. The code may also be
        // absent, in which case the log shows the status message instead.
        if (response.statusCode != 200 || !response.data) {
            if (!response.statusCode)
                LogUtils::printLog(kTag, QStringLiteral("[用户音频] 下载异常: ") + response.statusMessage);
            else
                LogUtils::printLog(kTag, QStringLiteral("[用户音频] 下载失败，状态码: ") + QString::number(*response.statusCode));
            LogUtils::printLog(kTag, QStringLiteral("[用户音频] 下载音频失败"));
            co_return false;
        }
        // Milliseconds scaled by 1000, so 1700000000000 becomes 1700000000000000. The last three
        // digits are always zero, and two recordings in one millisecond get the same stamp; the
        // loop below then tells them apart by a suffix: _1, _2 and so on.
        const QString stamp = QString::number(zf::Clock::instance().now().toMSecsSinceEpoch() * 1000);
        QString file = _ensureTempDirectory() + QStringLiteral("/user_") + stamp + QStringLiteral(".m4a");
        // Two recordings within one millisecond get distinct files: the later would otherwise
        // overwrite the earlier's file, which is deleted when the earlier playback ends.
        for (int n = 1; QFileInfo::exists(file); ++n)
            file = _ensureTempDirectory() + QStringLiteral("/user_") + stamp + u'_' + QString::number(n) + QStringLiteral(".m4a");
        if (response.data->isEmpty()) {
            // Nothing to play: no file is left behind.
            LogUtils::printLog(kTag, QStringLiteral("文件大小为0: ") + file);
            co_return false;
        }
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(*response.data) != response.data->size() || !out.flush()) {
            out.close();
            QFile::remove(file);
            throw std::runtime_error(("cannot write " + file).toStdString());
        }
        out.close();
        LogUtils::printLog(kTag, QStringLiteral("[用户音频] 音频已缓存至本地: ") + file + QStringLiteral(", 大小: ")
                                    + QString::number(response.data->size()) + QStringLiteral(" 字节"));
        // playAudio releases the previous temporary file, so the new one is recorded only after it
        // returns; recorded earlier, it would be deleted before it plays. playAudio does not
        // delete a file it could not start, so that is done here.
        const bool played = co_await playAudio(file);
        if (!played) {
            deleteTempFile(file);
            co_return false;
        }
        // Kept until its playback ends or stops: a long recording still plays from it.
        _currentTempFile = file;
        co_return true;
    } catch (...) {
        failure = std::current_exception();
    }
    LogUtils::printErrorStack(QStringLiteral("用户音频播放失败: ") + zf::errorText(failure), QString(),
                              QStringLiteral("TtsAudioPlayer.playUserAudioUrl"));
    co_return false;
}

QCoro::Task<bool> TtsAudioPlayer::playWithPlatformVoice(TtsPlatformVoice *voice, TtsPlatformVoice::Utterance utterance)
{
    if (!voice || _isDisposed)
        co_return false;
    _endCurrentPlayback();
    // The voice is not owned. The QPointer turns null if it is destroyed, so stop(), pause() and
    // resume() can test it.
    _platformVoice = voice;
    // Connected before speak(), so that an event sent while it is awaited is not lost. The voice
    // then drives the same handlers as the device.
    _voiceSubscriptions << connect(voice, &TtsPlatformVoice::finished, this, [this] { _onTtsCompleted(); });
    _voiceSubscriptions << connect(voice, &TtsPlatformVoice::paused, this, [this] { _onTtsPaused(); });
    _voiceSubscriptions << connect(voice, &TtsPlatformVoice::resumed, this, [this] { _onTtsStarted(); });
    _installWaiter();
    if (!co_await voice->speak(utterance))
        co_return false;
    // No signal for the beginning of speech is connected, so the started state is published here
    // once speak() has succeeded.
    _onTtsStarted();
    co_return true;
}

QCoro::Task<void> TtsAudioPlayer::stop()
{
    // Puts streams requested earlier and a recording still being fetched out of date. With the
    // counter at 5, stop() makes it 6, and a stream that arrives with 5 is refused.
    ++_playGeneration;
    try {
        if (_audioPlayer)
            _audioPlayer->stop();
        if (_platformVoice)
            _platformVoice->stop();
        // Called directly too, since an idle device need not report a stop and the waiter must be
        // released all the same.
        _onTtsCompleted();
        LogUtils::printLog(kTag, QStringLiteral("显式停止：重置进度并完成等待，清空当前播放文本"));
        duration.setValue(0);
        position.setValue(0);
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("停止播放失败: ") + zf::errorText(std::current_exception()));
    }
    co_return;
}

// Pause, resume and the rate never fail towards the caller: a failure of the device is logged
// and the speech state stays as it was.
QCoro::Task<void> TtsAudioPlayer::pause()
{
    try {
        if (_audioPlayer)
            _audioPlayer->pause();
        if (_platformVoice)
            _platformVoice->pause();
        // The state is set without waiting for the device's or voice's event; if that arrives as
        // well, it writes the same values.
        _onTtsPaused();
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("暂停播放失败: ") + zf::errorText(std::current_exception()));
    }
    co_return;
}

QCoro::Task<void> TtsAudioPlayer::resume()
{
    try {
        if (_audioPlayer)
            _audioPlayer->resume();
        if (_platformVoice)
            _platformVoice->resume();
        // The waiter from before the pause is kept, so a caller in waitForCompletion goes on
        // waiting across pause and resume, within its time-out.
        _onTtsStarted();
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("继续播放失败: ") + zf::errorText(std::current_exception()));
    }
    co_return;
}

QCoro::Task<void> TtsAudioPlayer::setPlaybackRate(double rate)
{
    try {
        // Reaches the audio device alone; a platform voice is not addressed.
        if (_audioPlayer)
            _audioPlayer->setPlaybackRate(rate);
        LogUtils::printLog(kTag, QStringLiteral("设置播放速度: ") + QString::number(rate));
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("设置播放速度失败: ") + zf::errorText(std::current_exception()));
    }
    co_return;
}

QCoro::Task<bool> TtsAudioPlayer::waitForCompletion(std::chrono::milliseconds timeout)
{
    // No waiter means that there is no playback to wait for, which counts as completed.
    if (!_completionCompleter)
        co_return true;
    // A copy, because _onTtsCompleted clears the member while this call is suspended. The answer
    // is false on a time-out and true otherwise, whether the sound ran to its end or was stopped.
    const tts::TtsCompleter<bool> waiter = *_completionCompleter;
    co_return (co_await waiter.waitFor(timeout)).has_value();
}

qint64 TtsAudioPlayer::incrementGeneration()
{
    // Streams carrying an earlier number are refused from here on, and a recording being fetched
    // is dropped when its download returns.
    ++_playGeneration;
    LogUtils::printLog(kTag, QStringLiteral("递增播放代次: ") + QString::number(_playGeneration));
    return _playGeneration;
}

void TtsAudioPlayer::setCurrentPlayingText(const std::optional<QString> &text)
{
    // No playback method here reads this text. Passing none clears it, and the log then shows an
    // empty text.
    _currentPlayingText = text;
    LogUtils::printLog(kTag, QStringLiteral("设置当前播放文本: ") + text.value_or(QString()));
}
