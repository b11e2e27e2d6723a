/*
 * Drives a card that records the user reading a word aloud and shows the score the speech plugin
 * sends back. Starting stops any speech, opens a recording and hands the plugin a score listener;
 * stopping ends the recording and arms a timeout; the score is then parsed, shown and saved.
 * m_recording numbers the attempts: a start, a change of word and a timeout each raise it, and
 * recording code that resumes after a wait compares its saved number before it touches the card's
 * state. Waits that may outlast the card go through whileAlive, whose empty result ends the
 * coroutine.
 */
#include "word_follow_reading_state.h"

#include "base/controller/assign_if_changed.h"

#include "base/api/json_input.h"
#include "base/controller/while_alive.h"
#include "speech/hybrid_tts_service.h"
#include "modules/follow_reading/follow_reading_api.h"
#include "modules/word_learning/result/learning_study_settings.h"
#include "speech_plugin_client/flutter_plugin_tonvex.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "container.h"

#include <QRegularExpression>

#include <cmath>
#include <exception>
#include <stdexcept>

namespace {

const QString kTag = QStringLiteral("WordFollowReadingWidget");

QString followWhatOf(std::exception_ptr error)
{
    try {
        // An exception_ptr cannot be read directly, so it is thrown again to reach its text. It
        // must not be null, which is why callers pass one they have just caught.
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("未知错误");
    }
}

// A failure while reading the score, with the text the card shows after "解析结果失败: ".
class ScoreFormatError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The score under `key`, none when it is absent or null; any other value that is no number
// makes the score unreadable.
std::optional<double> numberAt(const Json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return std::nullopt;
    // A number sent as a string, such as "85", is refused too. A missing score stays empty instead
    // of turning into 0, so the two can be told apart later.
    if (!it->is_number())
        throw ScoreFormatError(std::string("评测结果格式错误：") + key + "不是数字");
    return it->get<double>();
}

// Stops the plugin's recording for a card that has gone; nothing is left to hear the answer.
QCoro::Task<void> stopOrphanedRecording()
{
    // Uses no card, only the plugin's single instance, so it can run on after the destructor that
    // started it. Nobody awaits it, so a failure has to end here, in the log.
    try {
        auto call = FlutterPluginTonvex::instance().stop();
        co_await call;
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("停止评测失败: ") + followWhatOf(std::current_exception()));
    }
}

} // namespace

WordFollowReadingState::WordFollowReadingState(QObject *parent) : QObject(parent)
{
    if (LearningStudySettings *settings = LearningStudySettings::registered())
        connect(settings, &LearningStudySettings::changed, this, &WordFollowReadingState::readStudySetting);
    // Read even when no settings object is registered; in that case the value stays as it is here,
    // since no change signal is connected.
    m_studySettingOn = LearningStudySettings::followReadingEnabled();
}

void WordFollowReadingState::readStudySetting()
{
    const bool on = LearningStudySettings::followReadingEnabled();
    assignIfChanged(this, m_studySettingOn, on, &WordFollowReadingState::inputsChanged);
}

WordFollowReadingState::~WordFollowReadingState()
{
    cancelTicker();
    cancelScoreTimeout();
    if (m_isRecording) {
        // Leaving the card mid-recording ends the recording; its score finds no card (the
        // listener holds a guarded pointer) and is dropped.
        LogUtils::printLog(kTag, QStringLiteral("页面已关闭，停止录音"));
        stopOrphanedRecording();
    }
}

void WordFollowReadingState::componentComplete() { _initSDK(); }

void WordFollowReadingState::setRefText(const QString &text)
{
    if (text == m_refText)
        return;
    // The first text given to a new card has no earlier score or recording to clear.
    const bool hadText = !m_refText.isEmpty();
    m_refText = text;
    emit inputsChanged();
    // A card kept for the next word starts afresh: the last word's score is not this word's, and
    // a recording of it still running or being scored ends here, its score dropped.
    if (hadText)
        resetForNewText();
}

void WordFollowReadingState::resetForNewText()
{
    // Read before the reset below sets the flag to false; the plugin's stop at the end depends on
    // it.
    const bool wasRecording = m_isRecording;
    // Makes the last word's work out of date: a start, stop or save still waiting finds another
    // number when it resumes and leaves, and a late score is dropped.
    ++m_recording;
    cancelTicker();
    cancelScoreTimeout();
    // A start or stop that finds its number out of date returns without clearing its flag. Left
    // set, m_starting would block the new word's first recording and m_stopping its stop.
    m_starting = false;
    m_stopping = false;
    setRecording(false);
    setEvaluating(false);
    setDuration(std::chrono::seconds(0));
    if (m_evaluationResult)
        setResult(std::nullopt);
    if (wasRecording)
        stopOrphanedRecording();
}

void WordFollowReadingState::setLanguage(const QString &language)
{
    assignIfChanged(this, m_language, language, &WordFollowReadingState::inputsChanged);
}

void WordFollowReadingState::setFollowReadingEnabled(bool enabled)
{
    assignIfChanged(this, m_followReadingEnabled, enabled, &WordFollowReadingState::inputsChanged);
}

bool WordFollowReadingState::shown() const
{
    // All four must hold: the language, at least one Russian letter in the text, the card's own
    // switch and the user's study setting.
    return m_language == QLatin1String("ru") && _isValidRussianWord(m_refText) && m_followReadingEnabled
        && m_studySettingOn;
}

QString WordFollowReadingState::startLabel() const
{
    return m_evaluationResult ? QStringLiteral("重新跟读") : QStringLiteral("开始跟读");
}

QString WordFollowReadingState::errorText() const
{
    if (!hasError())
        return QString();
    const std::optional<QString> &message = m_evaluationResult->errorMessage;
    return QStringLiteral("评测失败: ") + (message ? *message : QStringLiteral("未知错误"));
}

QString WordFollowReadingState::overallText() const
{
    // A missing overall score reads "0", whereas a missing pronunciation score gives an empty
    // text.
    if (!m_evaluationResult || !m_evaluationResult->overall)
        return QStringLiteral("0");
    return FollowReadingBand::wholeScore(*m_evaluationResult->overall);
}

FollowReadingBand WordFollowReadingState::band() const
{
    return FollowReadingBand::of(m_evaluationResult ? m_evaluationResult->overall : std::nullopt);
}

bool WordFollowReadingState::hasPronunciation() const
{
    return m_evaluationResult && !m_evaluationResult->hasError && m_evaluationResult->pronunciation.has_value();
}

double WordFollowReadingState::pronunciationFraction() const
{
    if (!hasPronunciation())
        return 0.0;
    // A score of 85 gives 0.85; one outside 0 to 100 is held at the end of the range, so 120 gives
    // 1.0.
    return std::clamp(*m_evaluationResult->pronunciation / 100.0, 0.0, 1.0);
}

QString WordFollowReadingState::pronunciationText() const
{
    return hasPronunciation() ? FollowReadingBand::wholeScore(*m_evaluationResult->pronunciation) : QString();
}

bool WordFollowReadingState::_isValidRussianWord(const QString &text)
{
    if (text.isEmpty())
        return false;
    // One Russian letter is enough: "abc д" passes, "abc" and "123" do not. The letters ё and Ё
    // lie outside the а–я and А–Я code ranges, so they are tested by themselves.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= u'а' && u <= u'я') || (u >= u'А' && u <= u'Я') || u == u'ё' || u == u'Ё')
            return true;
    }
    return false;
}

QString WordFollowReadingState::_formatDuration(std::chrono::seconds duration)
{
    // 125 s gives "02:05". There is no hours part, so 3600 s gives "60:00".
    const qint64 total = std::max<qint64>(0, duration.count());
    const auto twoDigits = [](qint64 value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    return twoDigits(total / 60) + QLatin1Char(':') + twoDigits(total % 60);
}

QString WordFollowReadingState::coreTypeFor(const QString &refText)
{
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    // Without the trim, " дом " would split into three parts, two of them empty, and pass for a
    // sentence. As it is, "дом" is scored as a word and "добрый день" as a sentence.
    const QStringList parts = refText.trimmed().split(whiteSpace);
    return parts.size() >= 2 ? QStringLiteral("sent.eval.ru") : QStringLiteral("word.eval.ru");
}

// The task is not awaited: QCoro runs the coroutine at once up to its first real wait and it
// carries on after this returns, so failures have to be handled inside it.
void WordFollowReadingState::startRecording() { _startRecording(); }

void WordFollowReadingState::stopRecording() { _stopRecording(); }

QCoro::Task<void> WordFollowReadingState::_initSDK()
{
    try {
        FlutterPluginTonvex &plugin = FlutterPluginTonvex::instance();
        // The engine is shared through the plugin's single instance, so its status is asked first
        // and an engine that is already initialised is not set up again.
        const std::optional<TnvxEngineStatus> answer = co_await whileAlive(this, plugin.getEngineStatus());
        if (!answer)
            co_return;
        if (*answer == TnvxEngineStatus::INITIALIZED) {
            setEngineReady(true);
            co_return;
        }
        // The engine answers on a listener, which outlives this state.
        QPointer<WordFollowReadingState> self(this);
        TnvxEngineSetting setting;
        OnInitEngineListener listener;
        listener.onInitEngineSuccess = [self] {
            if (self)
                self->setEngineReady(true);
        };
        // Nothing to undo: the engine simply stays not ready, and a tap on start is answered with
        // the toast.
        listener.onInitEngineFailed = [] {};
        auto init = plugin.initEngine(setting, std::move(listener));
        co_await init;
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("初始化SDK失败: ") + followWhatOf(std::current_exception()));
    }
}

QCoro::Task<void> WordFollowReadingState::_startRecording()
{
    if (!m_isEngineReady) {
        ToastUtils::showError(QStringLiteral("SDK未初始化"));
        co_return;
    }
    // A second tap while the speech is being stopped, or once the recording runs, starts nothing.
    if (m_starting || m_isRecording)
        co_return;
    if (auto *tts = zf::Container::instance().tryFind<HybridTtsService>()) {
        // Covers the wait for the speech to stop, while m_isRecording is still false; without it a
        // second tap in that time would open a second recording.
        m_starting = true;
        const quint64 before = m_recording;
        try {
            auto stopping = tts->stop();
            if (!co_await whileAlive(this, std::move(stopping)))
                co_return;
        } catch (...) {
            // Speech that cannot be stopped does not keep the user from recording.
        }
        // The card moved on to another word meanwhile: the tap was for the last one.
        if (m_recording != before)
            co_return;
        m_starting = false;
    }

    cancelScoreTimeout();
    // Outdates any earlier attempt: its listener holds a smaller number, so a score still on its
    // way for it is ignored. The new number is what this attempt's listener and failure path
    // compare with.
    const quint64 recording = ++m_recording;
    std::exception_ptr failure;
    try {
        setResult(std::nullopt);
        // Evaluating is on from the start of the recording, not from its end. _stopRecording
        // relies on this: the flag being still on tells it that no score has come yet.
        setEvaluating(true);
        setRecording(true);
        setDuration(std::chrono::seconds(0));

        cancelTicker();
        m_ticks = 0;
        m_recordingTimer = zf::Clock::instance().periodic(tickInterval, this, [this] {
            // The duration is a count of ticks, not a measured time, so it is right only while
            // tickInterval is one second.
            ++m_ticks;
            setDuration(std::chrono::seconds(m_ticks));
        });

        // The score is saved under this text, the one that was read aloud, rather than under
        // whatever m_refText holds by then.
        m_recordingText = m_refText;
        const QString coreType = coreTypeFor(m_refText);
        static const QRegularExpression whiteSpace(QStringLiteral("\\s+"),
                                                   QRegularExpression::UseUnicodePropertiesOption);
        const qsizetype wordCount = m_refText.trimmed().split(whiteSpace).size();
        TnvxRecordSetting setting;
        setting.request = nlohmann::ordered_json::object();
        (*setting.request)["refText"] = m_refText.toStdString();
        (*setting.request)["coreType"] = coreType.toStdString();

        LogUtils::printLog(kTag, QStringLiteral("开始评测: %1, 单词数: %2, coreType: %3")
                                     .arg(m_refText)
                                     .arg(wordCount)
                                     .arg(coreType));
        // The score comes on a listener, which outlives this state.
        QPointer<WordFollowReadingState> self(this);
        OnRecordListener listener;
        listener.onScore = [self, recording](const QString &result) {
            if (!self || self->m_recording != recording) {
                LogUtils::printLog(kTag, QStringLiteral("忽略已失效的评测结果"));
                return;
            }
            self->_handleRecordResult(result);
        };
        auto start = FlutterPluginTonvex::instance().start(setting, std::move(listener));
        // The result can be ignored because nothing after this wait touches the card; the score
        // arrives through the listener.
        co_await whileAlive(this, std::move(start));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    LogUtils::printLog(kTag, QStringLiteral("启动评测失败: ") + followWhatOf(failure));
    // The card moved on meanwhile: its state, and a recording of the new word, are not this start's.
    if (m_recording != recording)
        co_return;
    ToastUtils::showError(QStringLiteral("启动评测失败"));
    // The ticker and both flags were switched on before the plugin answered, so a failed start has
    // to take them back. The previous result stays cleared.
    cancelTicker();
    setRecording(false);
    setEvaluating(false);
}

QCoro::Task<void> WordFollowReadingState::_stopRecording()
{
    // Stopped at the tap rather than at the plugin's answer, so the shown duration does not run on
    // while the stop is under way.
    cancelTicker();
    // A second tap while the plugin's stop is on its way sends no second stop.
    if (!m_isRecording || m_stopping)
        co_return;
    // Only remembered, not raised: the score of this recording is still wanted after the stop.
    const quint64 recording = m_recording;
    std::exception_ptr failure;
    m_stopping = true;
    try {
        auto stop = FlutterPluginTonvex::instance().stop();
        if (!co_await whileAlive(this, std::move(stop)))
            co_return;
        // The card moved on meanwhile and has started afresh: a stop or a recording under way now
        // is the new word's.
        if (m_recording != recording)
            co_return;
        m_stopping = false;
        setRecording(false);
        // The score may have come during the wait and ended the evaluation; then there is nothing
        // left to time out.
        if (m_isEvaluating && m_recording == recording) {
            cancelScoreTimeout();
            m_scoreTimer = zf::Clock::instance().singleShot(scoreTimeout, this,
                                                            [this, recording] { onScoreTimeout(recording); });
        }
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    LogUtils::printLog(kTag, QStringLiteral("停止评测失败: ") + followWhatOf(failure));
    if (m_recording != recording)
        co_return;
    m_stopping = false;
    ToastUtils::showError(QStringLiteral("停止评测失败"));
    setRecording(false);
    // This path arms no timeout, so the evaluation is ended here; otherwise the card could wait
    // for a score without limit.
    setEvaluating(false);
}

void WordFollowReadingState::onScoreTimeout(quint64 recording)
{
    // Nothing to do when the score has been dealt with or another attempt has taken over.
    if (recording != m_recording || !m_isEvaluating)
        return;
    LogUtils::printLog(kTag, QStringLiteral("评测超时: ") + m_refText);
    // A score that still comes for this recording belongs to nothing on screen any more.
    ++m_recording;
    FollowReadingResult result;
    result.hasError = true;
    result.errorMessage = timeoutMessage;
    setResult(result);
    setEvaluating(false);
}

QCoro::Task<void> WordFollowReadingState::_handleRecordResult(QString resultText)
{
    // Comes first because evaluating stays on until the save below has ended: a timer left armed
    // could fire during the save and replace the shown score with a timeout error.
    cancelScoreTimeout();
    // The card moves on to another word while the score is saved: what follows is not its own.
    const quint64 recording = m_recording;
    std::exception_ptr failure;
    try {
        const std::optional<Json> parsed = JsonInput::parse(resultText.toStdString());
        if (!parsed || !parsed->is_object())
            throw ScoreFormatError("评测结果不是有效的JSON");
        const auto it = parsed->find("result");
        // The expected shape is {"result": {"overall": 87, "pronunciation": 90}}. The result
        // object is required, while either score in it may be absent or null.
        if (it == parsed->end() || !it->is_object())
            throw ScoreFormatError("评测结果格式错误：缺少result字段");
        FollowReadingResult result;
        result.overall = numberAt(*it, "overall");
        result.pronunciation = numberAt(*it, "pronunciation");
        // Shown before the save, so the user does not wait for it to see the score.
        setResult(result);
        // Without an overall score nothing is saved and no toast appears, but the result is still
        // shown.
        if (result.overall) {
            const QString wordText = m_recordingText;
            auto save = FollowReadingApi::_instance().saveRecord(wordText, *result.overall, result.pronunciation);
            // The order of the two tests matters: once the card has gone, m_recording must not be
            // read, and the || stops after the first test.
            if (!co_await whileAlive(this, std::move(save)) || m_recording != recording)
                co_return;
            ToastUtils::showSuccess(QStringLiteral("评测完成，得分: ") + FollowReadingBand::wholeScore(*result.overall));
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // A save can also fail after the card has moved on; its error must not land on the new word.
    if (m_recording != recording)
        co_return;
    if (failure) {
        const QString error = followWhatOf(failure);
        LogUtils::printLog(kTag, QStringLiteral("处理评测结果失败: ") + error);
        FollowReadingResult result;
        result.hasError = true;
        result.errorMessage = QStringLiteral("解析结果失败: ") + error;
        setResult(result);
    }
    setEvaluating(false);
}

void WordFollowReadingState::setRecording(bool recording)
{
    assignIfChanged(this, m_isRecording, recording, &WordFollowReadingState::stateChanged);
}

void WordFollowReadingState::setEvaluating(bool evaluating)
{
    assignIfChanged(this, m_isEvaluating, evaluating, &WordFollowReadingState::stateChanged);
}

void WordFollowReadingState::setEngineReady(bool ready)
{
    assignIfChanged(this, m_isEngineReady, ready, &WordFollowReadingState::stateChanged);
}

void WordFollowReadingState::setDuration(std::chrono::seconds duration)
{
    assignIfChanged(this, m_recordingDuration, duration, &WordFollowReadingState::durationChanged);
}

void WordFollowReadingState::setResult(std::optional<FollowReadingResult> result)
{
    // Emits on each call, without comparing as the other setters do, which is why resetForNewText
    // first checks that there is a result to clear.
    m_evaluationResult = std::move(result);
    emit resultChanged();
}

void WordFollowReadingState::cancelTicker()
{
    // Called whether or not a ticker is running. The empty handle put in its place leaves nothing
    // of the old timer for the next call to act on.
    m_recordingTimer.cancel();
    m_recordingTimer = {};
}

void WordFollowReadingState::cancelScoreTimeout()
{
    m_scoreTimer.cancel();
    m_scoreTimer = {};
}
