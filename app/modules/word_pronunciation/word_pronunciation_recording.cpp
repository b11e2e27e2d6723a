/*
 * Runs one microphone recording from the permission question to the finished or deleted file.
 * start() silences the player, settles the permission, opens the recorder on a file named after
 * the time, and starts a timer that counts the seconds; stop() hands the file's path to the
 * caller, while cancel() and close() delete it. Since start() waits several times before the
 * recording state is set, two flags cover that gap: one turns away a second start, the other lets
 * cancel() reach a start that is still waiting. After a wait, an empty or false answer from
 * whileAlive means the object is gone and its members must not be touched.
 */
#include "word_pronunciation_recording.h"

#include "word_pronunciation_log.h"

#include "base/controller/current_error.h"

#include "base/controller/while_alive.h"
#include "speech/tts_audio_player.h"
#include "utils/toast_utils.h"

#include "container.h"

#include <QDir>
#include <QPointer>
#include <QScopeGuard>

#include <algorithm>
#include <stdexcept>

using namespace std::chrono_literals;
using word_pronunciation_log::logLine;
using word_pronunciation_log::logFailure;

namespace {

// The pause of the process clock as a task, to await through whileAlive.
QCoro::Task<void> pauseBeforeRecording() { co_await zf::delay(200ms); }

} // namespace

// A null argument is replaced by the platform's own implementation, so the methods below can use
// both pointers without a check.
WordPronunciationRecording::WordPronunciationRecording(std::unique_ptr<PronunciationRecorder> recorder,
                                                       std::shared_ptr<MicrophonePermission> permission, QObject *parent)
    : QObject(parent)
    , m_recorder(recorder ? std::move(recorder) : std::make_unique<QtPronunciationRecorder>())
    , m_permission(permission ? std::move(permission) : std::make_shared<DesktopMicrophonePermission>())
{
}

WordPronunciationRecording::~WordPronunciationRecording() { m_timer.cancel(); }

QString WordPronunciationRecording::fileName(qint64 epochMs)
{
    // For example, 1700000000000 gives "pronunciation_1700000000000.m4a".
    return QStringLiteral("pronunciation_%1.m4a").arg(epochMs);
}

void WordPronunciationRecording::setRecording(bool value)
{
    if (m_isRecording == value)
        return;
    m_isRecording = value;
    emit isRecordingChanged();
}

void WordPronunciationRecording::setSeconds(int seconds)
{
    if (m_seconds == seconds)
        return;
    m_seconds = seconds;
    emit secondsChanged();
}

void WordPronunciationRecording::close()
{
    m_timer.cancel();
    // A recording that still runs is stopped and its file removed: nothing is left behind.
    if (m_isRecording) {
        // Set directly and not through setRecording(), so no change signal goes out while the page
        // is being left.
        m_isRecording = false;
        // The recorder is disposed of before its file is deleted, so that it no longer holds the
        // file when the removal is tried.
        if (m_recorder)
            m_recorder->dispose();
        if (m_path)
            word_pronunciation_log::deleteFile(*m_path);
        m_path.reset();
    }
    if (m_recorder)
        m_recorder->dispose();
}

// ---- permission

bool WordPronunciationRecording::handlePermissionStatus(MicrophonePermissionStatus status, bool afterRequest)
{
    // Asks the user at most once. A first "denied" leaves the switch and requests the permission,
    // and the answer comes back in here with afterRequest set, where a second "denied" falls
    // through to the refusal.
    switch (status) {
    case MicrophonePermissionStatus::granted:
        return true;
    case MicrophonePermissionStatus::permanentlyDenied:
        ToastUtils::showError(QStringLiteral("请在设置中开启麦克风权限"));
        try {
            // Opening the settings is an extra help: a failure is only logged, and the answer is
            // false either way.
            m_permission->openAppSettings();
        } catch (...) {
            const QString failure = currentErrorText();
            logFailure(failure, QStringLiteral("openAppSettings"));
        }
        return false;
    case MicrophonePermissionStatus::denied:
        if (!afterRequest)
            break;
        [[fallthrough]];
    default:
        ToastUtils::showError(QStringLiteral("需要麦克风权限才能录音"));
        return false;
    }
    MicrophonePermissionStatus requested;
    try {
        requested = m_permission->request();
    } catch (...) {
        const QString failure = currentErrorText();
        logFailure(failure, QStringLiteral("requestPermission"));
        ToastUtils::showError(QStringLiteral("请求麦克风权限失败，请重试"));
        return false;
    }
    return handlePermissionStatus(requested, true);
}

QCoro::Task<bool> WordPronunciationRecording::checkMicrophonePermission()
{
    MicrophonePermissionStatus status;
    // The status query has its own try block because its failure gets a different message from a
    // failure while the answer is handled.
    try {
        status = m_permission->status();
    } catch (...) {
        const QString failure = currentErrorText();
        logFailure(failure, QStringLiteral("checkPermission"));
        ToastUtils::showError(QStringLiteral("请重新构建应用以启用录音功能"));
        co_return false;
    }
    try {
        co_return handlePermissionStatus(status, false);
    } catch (...) {
        const QString failure = currentErrorText();
        logFailure(failure, QStringLiteral("checkPermission"));
        ToastUtils::showError(QStringLiteral("检查麦克风权限失败，请重新构建应用"));
        co_return false;
    }
}

// ---- recording

QCoro::Task<bool> WordPronunciationRecording::start(QString folder)
{
    if (m_isRecording) {
        ToastUtils::showWarning(QStringLiteral("正在录音中"));
        co_return false;
    }
    // A second tap while the first start still waits (for what plays to stop, the pause after it,
    // the permission) would open the microphone again under the running recording and leave the
    // first file behind.
    if (m_starting)
        co_return false;
    m_starting = true;
    m_startCancelled = false;
    // Clears the flag on every way out, early returns and exceptions included; a flag left set
    // would block all later starts. The coroutine can outlive the object, hence the guarded
    // pointer.
    const auto started = qScopeGuard([self = QPointer<WordPronunciationRecording>(this)] {
        if (self)
            self->m_starting = false;
    });
    try {
        auto *player = zf::Container::instance().tryFind<TtsAudioPlayer>();
        // The pause is made only when something was playing and has been stopped; a quiet player
        // costs no delay.
        if (player && player->isPlaying.value()
            && (!co_await whileAlive(this, player->stop()) || !co_await whileAlive(this, pauseBeforeRecording())))
            co_return false;
        const auto granted = co_await whileAlive(this, checkMicrophonePermission());
        // An empty answer means the object is gone, false that the permission was refused; the
        // refusal has been toasted by the check itself.
        if (!granted || !*granted)
            co_return false;
        const QString path = QDir(folder.isEmpty() ? QDir::tempPath() : folder)
                                 .filePath(fileName(zf::Clock::instance().nowMs()));
        // The recorder has its own view of the permission. When it disagrees with the check above,
        // the user is asked once more before giving up.
        if (!m_recorder->hasPermission()) {
            const auto again = co_await whileAlive(this, checkMicrophonePermission());
            if (!again)
                co_return false;
            if (!*again) {
                ToastUtils::showError(QStringLiteral("没有录音权限，请授予麦克风权限"));
                co_return false;
            }
        }
        // Thrown away while it waited (the dialog closed): the microphone stays closed.
        if (m_startCancelled)
            co_return false;
        // The failure is carried out of the handler because C++ allows no co_await inside a catch
        // block, and the permission check below needs one.
        std::optional<QString> startFailure;
        try {
            m_recorder->start(path, PronunciationRecordingSettings{});
        } catch (...) {
            const QString failure = currentErrorText();
            startFailure = failure;
        }
        if (startFailure) {
            const QString text = *startFailure;
            try {
                logLine(QStringLiteral("启动录音失败: ") + text, LogLevel::error);
                // The recorder reports only a text, so a permission problem is told by its words,
                // in English or Chinese and in either case. Such a failure leads to a new
                // permission check, others just show the text.
                const QString lower = text.toLower();
                if (lower.contains(QStringLiteral("permission")) || lower.contains(QStringLiteral("权限"))
                    || lower.contains(QStringLiteral("microphone")) || lower.contains(QStringLiteral("麦克风"))) {
                    ToastUtils::showError(QStringLiteral("录音权限未授予，请授予麦克风权限"));
                    co_await whileAlive(this, checkMicrophonePermission());
                } else {
                    ToastUtils::showError(QStringLiteral("启动录音失败: ") + text);
                }
            } catch (...) {
                ToastUtils::showError(QStringLiteral("启动录音失败，请重新构建应用"));
            }
            co_return false;
        }
        // The state changes only once the recorder runs, so a failed start leaves no recording
        // state or path behind.
        setRecording(true);
        m_path = path;
        setSeconds(0);
        m_timer.cancel();
        const qint64 startedMs = zf::Clock::instance().nowMs();
        m_timer = zf::Clock::instance().periodic(1s, this, [this, startedMs] {
            // The seconds follow the clock, so a late tick catches up, yet each tick moves on by
            // at least one. With 4 shown, a tick at 7200 ms gives 7, and one at 4990 ms, where the
            // division still yields 4, gives 5.
            const qint64 elapsed = (zf::Clock::instance().nowMs() - startedMs) / 1000;
            setSeconds(int(std::max<qint64>(elapsed, m_seconds + 1)));
        });
        co_return true;
    } catch (...) {
        const QString failure = currentErrorText();
        logFailure(failure, QStringLiteral("startRecording"));
        ToastUtils::showError(QStringLiteral("开始录音失败: ") + failure);
        co_return false;
    }
}

QCoro::Task<std::optional<QString>> WordPronunciationRecording::stop()
{
    if (!m_isRecording)
        co_return std::nullopt;
    try {
        // The outer optional tells whether the object still lives, the inner one whether the
        // recorder produced a file.
        auto answer = co_await whileAlive(this, m_recorder->stop());
        if (!answer)
            co_return std::nullopt;
        const std::optional<QString> &path = *answer;
        setRecording(false);
        m_timer.cancel();
        if (path && !path->isEmpty()) {
            setSeconds(0);
            // The path is forgotten as it is handed over: from here the file belongs to the
            // caller, and a later close() will not delete it.
            m_path.reset();
            co_return path;
        }
        ToastUtils::showError(QStringLiteral("录音失败，未生成文件"));
        co_return std::nullopt;
    } catch (...) {
        const QString failure = currentErrorText();
        logFailure(failure, QStringLiteral("stopRecording"));
        ToastUtils::showError(QStringLiteral("停止录音失败: ") + failure);
        setRecording(false);
        m_timer.cancel();
        co_return std::nullopt;
    }
}

QCoro::Task<void> WordPronunciationRecording::cancel()
{
    if (!m_isRecording) {
        // Nothing records yet, so there is no file to remove; the waiting start() sees the flag
        // before it opens the microphone.
        if (m_starting)
            m_startCancelled = true;
        co_return;
    }
    // Copied before the wait, because the member cannot be read once the object is gone while the
    // file must still be deleted.
    const std::optional<QString> file = m_path;
    bool here = true;
    try {
        here = (co_await whileAlive(this, m_recorder->stop())).has_value();
    } catch (...) {
        // A failed stop is only logged. The file is deleted and the state reset all the same, so
        // the next recording can start.
        const QString failure = currentErrorText();
        logFailure(failure, QStringLiteral("cancelRecording"));
    }
    // The file goes also when the tab is gone meanwhile.
    if (file)
        word_pronunciation_log::deleteFile(*file);
    if (!here)
        co_return;
    setRecording(false);
    m_timer.cancel();
    m_path.reset();
    setSeconds(0);
}
