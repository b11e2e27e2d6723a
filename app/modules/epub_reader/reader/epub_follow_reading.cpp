// The reader's follow-reading of a selection.
#include "epub_follow_reading.h"

#include "base/controller/while_alive.h"

#include "modules/epub_reader/reader/epub_page_text.h"

#include "base/controller/base_controller.h"
#include "modules/follow_reading/follow_reading_api.h"
#include "modules/follow_reading/follow_reading_dialog.h"
#include "modules/follow_reading/follow_reading_playback.h"
#include "speech/hybrid_tts_service.h"
#include "speech_plugin_client/flutter_plugin_tonvex.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "error_text.h"

#include <QPointer>
#include <QScopeGuard>

#include <cmath>
#include <stdexcept>

namespace {

void log(const QString &message) { LogUtils::printLog(EpubFollowReading::tag, message); }
QString followReadingFailure() { return zf::errorText(std::current_exception()); }

// Keeps a follow-reading score with the backend; gives the failure's text when the save failed.
// (A reply without a body is an answer, not a failure: it is not examined.)
QCoro::Task<std::optional<QString>> saveFollowReadingRecord(QString refText, FollowReadingResult result)
{
    try {
        auto saving = FollowReadingApi::_instance().saveRecord(refText, *result.overall, result.pronunciation,
                                                               result.fluency, result.completeness, result.prosody,
                                                               EpubFollowReading::learningMode);
        co_await saving;
    } catch (...) {
        co_return followReadingFailure();
    }
    co_return std::nullopt;
}

} // namespace

EpubFollowReading::EpubFollowReading(BaseController *owner, Reader reader)
    : QObject(owner), m_owner(owner), m_reader(std::move(reader))
{
}

QCoro::Task<void> EpubFollowReading::_initFollowReadingSDK()
{
    try {
        FlutterPluginTonvex &plugin = FlutterPluginTonvex::instance();
        const auto status = co_await whileAlive(this, plugin.getEngineStatus());
        if (!status)
            co_return;
        if (*status == TnvxEngineStatus::INITIALIZED) {
            m_isSdkInitialized.setValue(true);
            co_return;
        }
        TnvxEngineSetting setting;
        OnInitEngineListener listener;
        // The engine's answer comes on its own callback, which may find the reader gone.
        listener.onInitEngineSuccess = [self = QPointer<EpubFollowReading>(this)] {
            if (self) {
                self->m_isSdkInitialized.setValue(true);
                log(QStringLiteral("跟读SDK初始化成功"));
            }
        };
        listener.onInitEngineFailed = [] { log(QStringLiteral("跟读SDK初始化失败")); };
        co_await plugin.initEngine(setting, listener);
    } catch (...) {
        log(QStringLiteral("初始化跟读SDK失败: ") + followReadingFailure());
    }
}

QCoro::Task<void> EpubFollowReading::openDialog(QString text)
{
    // The dialog's buttons call back while it is open, which the reader may not outlast.
    QPointer<EpubFollowReading> self(this);
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        ToastUtils::showWarning(QStringLiteral("请先选择要跟读的文本"));
        co_return;
    }
    m_refText = trimmed;
    // A score that came after the last dialog had closed belongs to no passage: the new dialog
    // starts without it.
    m_followReadingResult.setValue(std::nullopt);
    m_isEvaluating.setValue(false);
    bool alive = true;
    try {
        FollowReadingDialogInputs inputs;
        inputs.text = trimmed;
        inputs.onStartRecording = [self] {
            if (self)
                self->m_owner->launch(self->startRecording(), QString(), false);
        };
        inputs.onStopRecording = [self] {
            if (self)
                self->m_owner->launch(self->stopRecording(), QString(), false);
        };
        inputs.onPlayRecording = [self] {
            if (self)
                self->m_owner->launch(self->playRecording(), QString(), false);
        };
        inputs.onPlayText = [self, trimmed] {
            if (self)
                self->m_owner->launch(self->playOriginal(trimmed), QString(), false);
        };
        inputs.isRecording = &m_isRecording;
        inputs.recordingDuration = &m_recordingDuration;
        inputs.recordingPath = &m_recordingPath;
        inputs.followReadingResult = &m_followReadingResult;
        inputs.isEvaluating = &m_isEvaluating;
        inputs.isBusy = &m_engineBusy;
        alive = co_await whileAlive(this, FollowReadingDialog::show(std::move(inputs)));
    } catch (...) {
        log(QStringLiteral("打开跟读对话框失败: ") + followReadingFailure());
        ToastUtils::showError(QStringLiteral("打开跟读功能失败"));
    }
    if (alive)
        co_await _cleanupFollowReading();
}

QCoro::Task<void> EpubFollowReading::playOriginal(QString text)
{
    try {
        HybridTtsService *tts = m_reader.speechService();
        if (!tts)
            throw std::runtime_error("语音服务不可用");
        co_await tts->speak(text, EpubPageText::_detectLanguage(text));
    } catch (...) {
        log(QStringLiteral("播放原文失败: ") + followReadingFailure());
        ToastUtils::showError(QStringLiteral("播放原文失败"));
    }
}

QCoro::Task<void> EpubFollowReading::startRecording()
{
    if (!m_isSdkInitialized.value()) {
        ToastUtils::showError(QStringLiteral("SDK未初始化，请稍后再试"));
        co_return;
    }
    // A second tap while the speech stops or the engine starts: the engine would be started twice.
    if (m_starting || m_isRecording.value())
        co_return;
    m_starting = true;
    followEngineWait();
    const quint64 run = m_dialogRun;
    const auto started = qScopeGuard([self = QPointer<EpubFollowReading>(this), run] {
        if (self && self->m_dialogRun == run) {
            self->m_starting = false;
            self->followEngineWait();
        }
    });
    try {
        if (m_reader.speaks()) {
            HybridTtsService *tts = m_reader.speechService();
            if (tts && (!co_await whileAlive(this, tts->stop()) || run != m_dialogRun))
                co_return;
            m_reader.speechEnded();
        }
        m_followReadingResult.setValue(std::nullopt);
        // A new recording replaces the last one's file.
        m_recordingPath.setValue(QString());
        m_isEvaluating.setValue(true);
        m_isRecording.setValue(true);
        m_recordingDuration.setValue(0);
        m_recordingTimer.cancel();
        m_recordingTicks = 0;
        m_recordingTimer = zf::Clock::instance().periodic(std::chrono::seconds(1), this, [this] {
            m_recordingDuration.setValue(++m_recordingTicks);
        });
        TnvxRecordSetting setting;
        setting.request = nlohmann::ordered_json{{"refText", m_refText.value_or(QString()).toStdString()},
                                                 {"coreType", coreType.toStdString()}};
        OnRecordListener listener;
        // The score comes on the engine's callback, which may find the reader gone.
        listener.onScore = [self = QPointer<EpubFollowReading>(this), run](const QString &result) {
            if (self && self->m_dialogRun == run)
                self->handleResult(result);
        };
        co_await whileAlive(this, FlutterPluginTonvex::instance().start(setting, listener));
        log(QStringLiteral("开始跟读评测"));
    } catch (...) {
        log(QStringLiteral("启动跟读评测失败: ") + followReadingFailure());
        if (run == m_dialogRun) {
            ToastUtils::showError(QStringLiteral("启动评测失败"));
            m_isRecording.setValue(false);
            m_isEvaluating.setValue(false);
        }
    }
}

QCoro::Task<std::optional<QString>> EpubFollowReading::stopRecording()
{
    m_recordingTimer.cancel();
    m_recordingTimer = {};
    // A second tap while the engine's stop is on its way sends no second stop.
    if (!m_isRecording.value() || m_stopping)
        co_return std::nullopt;
    m_stopping = true;
    followEngineWait();
    const quint64 run = m_dialogRun;
    const auto stopped = qScopeGuard([self = QPointer<EpubFollowReading>(this), run] {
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
        m_isRecording.setValue(false);
        // The file the engine recorded into, offered for playback once the recording ended.
        m_recordingPath.setValue(follow_reading_playback::recordingPathOf(*answer));
        log(QStringLiteral("停止跟读评测"));
        co_return QStringLiteral("stopped");
    } catch (...) {
        log(QStringLiteral("停止跟读评测失败: ") + followReadingFailure());
        if (run == m_dialogRun) {
            ToastUtils::showError(QStringLiteral("停止评测失败"));
            m_isRecording.setValue(false);
            m_isEvaluating.setValue(false);
        }
    }
    co_return std::nullopt;
}

QCoro::Task<void> EpubFollowReading::playRecording()
{
    return follow_reading_playback::playRecording(m_recordingPath.value(), tag);
}

void EpubFollowReading::handleResult(const QString &resultJson)
{
    const FollowReadingResult result = FollowReadingResult::fromScoreJson(resultJson);
    m_followReadingResult.setValue(result);
    m_isEvaluating.setValue(false);
    if (result.hasError) {
        // The shown message leads with "解析结果失败: "; the log names the failure itself.
        static const QString shownLead = QStringLiteral("解析结果失败: ");
        const QString message = result.errorMessage.value_or(QString());
        log(QStringLiteral("处理跟读评测结果失败: ") + (message.startsWith(shownLead) ? message.mid(shownLead.size()) : message));
        return;
    }
    if (!result.overall || !m_refText)
        return;
    const qint64 score = qint64(std::trunc(*result.overall));
    const quint64 run = m_dialogRun;
    m_owner->launch(
        saveFollowReadingRecord(*m_refText, result),
        [self = QPointer<EpubFollowReading>(this), result, score, run](const std::optional<QString> &failure) {
            if (!failure) {
                ToastUtils::showSuccess(QStringLiteral("评测完成，得分: %1").arg(score));
                return;
            }
            // A failed save fails the score: the dialog shows the failure where the scores were,
            // unless it has moved on (closed, or a new recording started).
            log(QStringLiteral("处理跟读评测结果失败: ") + *failure);
            if (!self || self->m_dialogRun != run || self->m_followReadingResult.value() != result)
                return;
            FollowReadingResult failed;
            failed.hasError = true;
            failed.errorMessage = QStringLiteral("解析结果失败: ") + *failure;
            self->m_followReadingResult.setValue(failed);
            self->m_isEvaluating.setValue(false);
        },
        QStringLiteral("处理跟读评测结果失败: "), false);
}

QCoro::Task<void> EpubFollowReading::_cleanupFollowReading()
{
    // Everything of the dialog's recording ends here at once, before the engine is told to stop:
    // the dialog may be opened again while that stop is on its way, and its recording is its own.
    const bool wasRecording = m_isRecording.value();
    ++m_dialogRun;
    m_starting = false;
    m_stopping = false;
    followEngineWait();
    m_recordingTimer.cancel();
    m_recordingTimer = {};
    m_isRecording.setValue(false);
    m_followReadingResult.setValue(std::nullopt);
    m_recordingPath.setValue(QString());
    m_isEvaluating.setValue(false);
    m_recordingDuration.setValue(0);
    m_refText.reset();
    if (!wasRecording)
        co_return;
    try {
        co_await whileAlive(this, FlutterPluginTonvex::instance().stop());
    } catch (...) {
        log(QStringLiteral("清理跟读资源失败: ") + followReadingFailure());
    }
}

void EpubFollowReading::followEngineWait() { m_engineBusy.setValue(m_starting || m_stopping); }
