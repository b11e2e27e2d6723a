// The article page's follow-reading.
#include "reading_detail_follow_reading.h"

#include "reading_detail_read_aloud.h"

#include "base/controller/base_controller.h"

#include "modules/follow_reading/follow_reading_api.h"
#include "modules/follow_reading/follow_reading_dialog.h"
#include "modules/follow_reading/follow_reading_playback.h"

#include "speech/tts_audio_player.h"
#include "speech_plugin_client/flutter_plugin_tonvex.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "container.h"

#include <QPointer>
#include <QScopeGuard>

#include <exception>

namespace {

// Rethrows the held exception, since its type can only be found by catching it. A std::exception
// gives its what() read as UTF-8; a null pointer or a thrown value of another type falls through
// to the generic text at the end.
QString failureText(std::exception_ptr failure)
{
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
    }
    return QStringLiteral("未知错误");
}

// Awaits the save of a follow-reading record; a failure is logged also once the page is gone (the
// score stays shown, only the record was not kept).
QCoro::Task<void> savedRecord(QCoro::Task<ApiResponse<Json>> saving)
{
    try {
        co_await std::move(saving);
    } catch (...) {
        LogUtils::printLog(ReadingFollowReading::tag, QStringLiteral("保存跟读记录失败: ") + failureText(std::current_exception()));
    }
}

} // namespace

// The owner is also the QObject parent, so this object is destroyed with it; the dialog's button
// handlers start their work through the owner's launch().
ReadingFollowReading::ReadingFollowReading(BaseController *owner, ReadingReadAloud *readAloud)
    : QObject(owner), m_owner(owner), m_readAloud(readAloud)
{
}

// Asks the engine for its status first: if it is already initialized only the flag is set,
// otherwise initEngine runs and its success callback sets the flag. Until then startRecording
// refuses to begin.
QCoro::Task<void> ReadingFollowReading::_initFollowReadingSDK()
{
    try {
        FlutterPluginTonvex &plugin = FlutterPluginTonvex::instance();
        const auto answer = co_await whileAlive(this, plugin.getEngineStatus());
        // No answer means this object went away during the wait, so no member may be touched from
        // here on.
        if (!answer)
            co_return;
        if (*answer == TnvxEngineStatus::INITIALIZED) {
            isSdkInitialized.setValue(true);
            co_return;
        }
        TnvxEngineSetting setting;
        OnInitEngineListener listener;
        // The engine's answer comes on its own callback, which may find the page gone.
        listener.onInitEngineSuccess = [self = QPointer<ReadingFollowReading>(this)] {
            if (self)
                self->isSdkInitialized.setValue(true);
        };
        listener.onInitEngineFailed = [] { LogUtils::printLog(tag, QStringLiteral("SDK初始化失败")); };
        auto init = plugin.initEngine(setting, std::move(listener));
        // Awaited without whileAlive because nothing after it uses a member; the catch block needs
        // only the static tag.
        co_await init;
    } catch (...) {
        LogUtils::printLog(tag, QStringLiteral("初始化SDK失败: ") + failureText(std::current_exception()));
    }
}

QCoro::Task<void> ReadingFollowReading::startFollowReading(int index, QString text)
{
    Q_UNUSED(index);
    // The dialog's buttons call back while it is open, which the page may not outlast.
    const QPointer<ReadingFollowReading> self(this);
    try {
        // Kept beyond this call: startRecording sends it to the engine as the reference text and
        // the saved record carries it. _cleanupRecording resets it.
        _refText = text;
        FollowReadingDialogInputs inputs;
        inputs.text = text;
        inputs.onStartRecording = [self] {
            if (self)
                self->m_owner->launch(self->startRecording(), QStringLiteral("启动评测失败: "), false);
        };
        inputs.onStopRecording = [self] {
            if (self)
                self->m_owner->launch(self->stopRecording(), QStringLiteral("停止评测失败: "), false);
        };
        inputs.onPlayRecording = [self] {
            if (self)
                self->m_owner->launch(self->playRecording(), QStringLiteral("播放录音失败: "), false);
        };
        inputs.onPlayText = [self, text] {
            if (self)
                self->m_owner->launch(self->m_readAloud->readParagraph(text), QStringLiteral("段落朗读失败: "), false);
        };
        // The dialog gets pointers to the live observables, not copies, so values set while
        // recording, stopping and scoring reach it without another call.
        inputs.isRecording = &isRecording;
        inputs.recordingDuration = &recordingDuration;
        inputs.recordingPath = &recordingPath;
        inputs.followReadingResult = &followReadingResult;
        inputs.isEvaluating = &isEvaluating;
        inputs.isBusy = &m_engineBusy;
        // The wait lasts until the dialog is closed, and the clean-up then ends whatever recording
        // it left behind. If this object is gone by then, the clean-up is skipped.
        if (co_await whileAlive(this, FollowReadingDialog::show(std::move(inputs))))
            co_await _cleanupRecording();
    } catch (...) {
        LogUtils::printLog(tag, QStringLiteral("打开跟读对话框失败: ") + failureText(std::current_exception()));
        ToastUtils::showError(QStringLiteral("打开跟读对话框失败"));
    }
}

QCoro::Task<void> ReadingFollowReading::startRecording()
{
    if (!isSdkInitialized.value()) {
        ToastUtils::showError(QStringLiteral("SDK未初始化，请稍后再试"));
        co_return;
    }
    // A second tap while the speech stops or the engine starts: the engine would be started twice.
    if (m_starting || isRecording.value())
        co_return;
    // Set before the first wait, so a tap that arrives while this coroutine is suspended is turned
    // away by the check above.
    m_starting = true;
    followEngineWait();
    // _cleanupRecording raises m_dialogRun, so a changed number after a wait tells that the dialog
    // this call belongs to has closed.
    const quint64 run = m_dialogRun;
    // Runs on every way out, failures included. Example: this call holds run 3, the dialog closes
    // (run 4) and a new dialog starts recording; when the old call ends, 3 != 4 and the new
    // start's flag stays set.
    const auto started = qScopeGuard([self = QPointer<ReadingFollowReading>(this), run] {
        if (self && self->m_dialogRun == run) {
            self->m_starting = false;
            self->followEngineWait();
        }
    });
    // Stops the read-aloud before recording begins. whileAlive is tested first, so m_dialogRun is
    // read only if this object still exists.
    if (m_readAloud->isPlaying() && (!co_await whileAlive(this, m_readAloud->stopAudio()) || run != m_dialogRun))
        co_return;
    // The ticket ties the score callback to this recording; a later begin or the clean-up's drop
    // makes it stale.
    const LatestRequest::Ticket recording = m_recordings.begin();
    followReadingResult.setValue(std::nullopt);
    // A new recording replaces the last one's file.
    recordingPath.setValue(QString());
    // Stays true past the end of the recording, until the score is handled, the start or stop
    // fails, or the dialog closes.
    isEvaluating.setValue(true);
    isRecording.setValue(true);
    recordingDuration.setValue(0);
    _recordingTimer.cancel();
    _recordingTicks = 0;
    _recordingTimer = zf::Clock::instance().periodic(std::chrono::seconds(1), this, [this] {
        recordingDuration.setValue(++_recordingTicks);
    });
    try {
        TnvxRecordSetting setting;
        setting.request = nlohmann::ordered_json::object();
        (*setting.request)["refText"] = _refText.value_or(QString()).toStdString();
        (*setting.request)["coreType"] = coreType.toStdString();
        OnRecordListener listener;
        // The score comes on the engine's callback, which may find the page gone.
        listener.onScore = [self = QPointer<ReadingFollowReading>(this), recording](const QString &result) {
            if (!self || !self->m_recordings.isCurrent(recording)) {
                LogUtils::printLog(tag, QStringLiteral("忽略已失效的评测结果"));
                return;
            }
            // A QCoro task starts running at the call and goes on when its handle is discarded, so
            // the score is handled without awaiting here.
            self->_handleFollowReadingResult(result, recording);
        };
        co_await whileAlive(this, FlutterPluginTonvex::instance().start(setting, std::move(listener)));
        LogUtils::printLog(tag, QStringLiteral("开始跟读评测"));
    } catch (...) {
        LogUtils::printLog(tag, QStringLiteral("启动评测失败: ") + failureText(std::current_exception()));
        ToastUtils::showError(QStringLiteral("启动评测失败"));
        // With a stale ticket the ticker and flags belong to a newer recording or were already
        // reset, and are left alone.
        if (m_recordings.isCurrent(recording)) {
            // The ticker goes too: left running it would count seconds of a recording that
            // never began.
            _recordingTimer.cancel();
            isRecording.setValue(false);
            isEvaluating.setValue(false);
        }
    }
}

// Gives "stopped" only when the engine answered within the same dialog run; a refused, failed or
// outdated stop gives nullopt.
QCoro::Task<std::optional<QString>> ReadingFollowReading::stopRecording()
{
    // Cancelled ahead of the check, so the seconds stop counting at the tap, although isRecording
    // falls only with the engine's answer.
    _recordingTimer.cancel();
    // A second tap while the engine's stop is on its way sends no second stop.
    if (!isRecording.value() || m_stopping)
        co_return std::nullopt;
    m_stopping = true;
    followEngineWait();
    const quint64 run = m_dialogRun;
    const auto stopped = qScopeGuard([self = QPointer<ReadingFollowReading>(this), run] {
        if (self && self->m_dialogRun == run) {
            self->m_stopping = false;
            self->followEngineWait();
        }
    });
    try {
        const auto answer = co_await whileAlive(this, FlutterPluginTonvex::instance().stop());
        // The dialog closed meanwhile: a recording under way now is the next dialog's.
        if (!answer || run != m_dialogRun)
            co_return std::nullopt;
        isRecording.setValue(false);
        // The file the engine recorded into, offered for playback once the recording ended.
        recordingPath.setValue(follow_reading_playback::recordingPathOf(*answer));
        LogUtils::printLog(tag, QStringLiteral("停止评测"));
        co_return QStringLiteral("stopped");
    } catch (...) {
        LogUtils::printLog(tag, QStringLiteral("停止评测失败: ") + failureText(std::current_exception()));
        // A failure that belongs to a closed dialog is only logged: no toast, and the next
        // dialog's flags stay untouched.
        if (run != m_dialogRun)
            co_return std::nullopt;
        ToastUtils::showError(QStringLiteral("停止评测失败"));
        isRecording.setValue(false);
        isEvaluating.setValue(false);
        co_return std::nullopt;
    }
}

QCoro::Task<void> ReadingFollowReading::_handleFollowReadingResult(QString json, LatestRequest::Ticket recording)
{
    const FollowReadingResult result = FollowReadingResult::fromScoreJson(json);
    if (result.hasError) {
        // The log names the failure itself; the dialog's text carries its own prefix.
        static const QString shownPrefix = QStringLiteral("解析结果失败: ");
        QString failure = result.errorMessage.value_or(QString());
        if (failure.startsWith(shownPrefix))
            failure.remove(0, shownPrefix.size());
        LogUtils::printLog(tag, QStringLiteral("处理评测结果失败: ") + failure);
    }
    // Published before the save, so the score shows while the record is still being sent; a failed
    // result is published too.
    followReadingResult.setValue(result);
    const std::optional<QString> refText = _refText;
    if (!result.hasError && result.overall && refText) {
        auto saving = FollowReadingApi::_instance().saveRecord(*refText, *result.overall, result.pronunciation,
                                                               result.fluency, result.completeness, result.prosody,
                                                               learningMode);
        const lifetime::Current stillThisRecording{&m_recordings, recording};
        // If the recording was replaced or the dialog closed during the save, this ends without a
        // toast and leaves isEvaluating to whoever set it since.
        if (!co_await lifetime::awaitedWhile(QPointer<QObject>(this), stillThisRecording, savedRecord(std::move(saving))))
            co_return;
        // Also reached when the save failed, because savedRecord swallows the exception.
        ToastUtils::showSuccess(QStringLiteral("评测完成，得分: ") + FollowReadingBand::wholeScore(*result.overall));
    }
    if (m_recordings.isCurrent(recording))
        isEvaluating.setValue(false);
}

QCoro::Task<void> ReadingFollowReading::playRecording()
{
    return follow_reading_playback::playRecording(recordingPath.value(), tag);
}

QCoro::Task<void> ReadingFollowReading::_cleanupRecording()
{
    // Everything of the recording ends here at once: a score that comes later is not this
    // recording's any more and is dropped.
    const bool wasRecording = isRecording.value();
    m_recordings.drop();
    ++m_dialogRun;
    // Cleared here because the scope guards of pending calls see another run number and no longer
    // do it.
    m_starting = false;
    m_stopping = false;
    followEngineWait();
    _recordingTimer.cancel();
    isRecording.setValue(false);
    recordingDuration.setValue(0);
    recordingPath.setValue(QString());
    _refText.reset();
    followReadingResult.setValue(std::nullopt);
    isEvaluating.setValue(false);
    if (!wasRecording)
        co_return;
    try {
        auto stopping = FlutterPluginTonvex::instance().stop();
        co_await std::move(stopping);
    } catch (...) {
        LogUtils::printLog(tag, QStringLiteral("清理录音资源失败: ") + failureText(std::current_exception()));
    }
}

// Must be called after each change to m_starting or m_stopping; the dialog's busy state does not
// follow them by itself.
void ReadingFollowReading::followEngineWait() { m_engineBusy.setValue(m_starting || m_stopping); }
