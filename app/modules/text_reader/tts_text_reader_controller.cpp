/*
 * Reads the text of one mixed box, or of a Chinese and a Russian box, aloud and exports it as an
 * audio file. Edits are counted in graphemes and cut at the limit. Both actions test the length
 * and turn the input into segments; reading then speaks them one by one from a queue, while an
 * export fetches their audio, joins it, saves it and opens the share dialog. Starting, stopping
 * and closing share one ticket counter, so a reading run ends at its next wait once it is
 * overtaken. Exports don't take part in it.
 */
#include "tts_text_reader_controller.h"

#include "base/controller/assign_if_changed.h"

#include "config/app_routes.h"
#include "speech/hybrid_tts_service.h"
#include "speech/tts_downloaders/edge_tts_v2_downloader.h"
#include "speech/tts_settings_manager.h"
#include "modules/feature_module.h"
#include "modules/share/share_utils.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "base/controller/controller_of.h"
#include "clock.h"
#include "container.h"
#include "error_text.h"
#include "folders.h"
#include "text_reader_pages.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace {

QString limitWarning() { return QStringLiteral("最多可输入 ") + QString::number(TtsTextReaderController::characterLimit) + QStringLiteral(" 字"); }

void logError(const QString &message) { LogUtils::printLog(TtsTextReaderController::tag, message, QString(), LogLevel::error); }

// A pause of the framework's clock as a task, for whileCurrent.
QCoro::Task<void> paused(std::chrono::milliseconds length) { co_await zf::delay(length); }

// Whether `tts` began to speak `text`; a failure is logged and counts as not begun.
QCoro::Task<bool> spoken(QPointer<HybridTtsService> tts, QString text, QString language)
{
    // A failure becomes `false` instead of leaving the coroutine, so _playNext can skip the
    // segment and go on with the run.
    try {
        if (!tts)
            throw std::runtime_error("speech service is not registered");
        co_return co_await tts->speak(text, language);
    } catch (...) {
        logError(QStringLiteral("朗读出错: ") + zf::errorText(std::current_exception()));
    }
    co_return false;
}

} // namespace

// The speech service is optional here: without it the page still opens, and reading logs an error
// for every segment it skips.
TtsTextReaderController::TtsTextReaderController()
    : _ttsService(zf::Container::instance().tryFind<HybridTtsService>()),
      m_mixed(new TextEditingController(this)),
      m_chinese(new TextEditingController(this)),
      m_russian(new TextEditingController(this))
{
    m_featuresModel.setRows(features());
    m_phoneFeaturesModel.setRows(phoneFeatures());
    QVariantList bars;
    for (const QVariant &height : waveHeights())
        bars << QVariantMap{{QStringLiteral("level"), height}};
    m_waveHeightsModel.setRows(bars);
}

TtsTextReaderController::~TtsTextReaderController()
{
    // Repeats what onClose does to the runs, for a controller destroyed without it.
    m_closed = true;
    m_runs.drop();
}

void TtsTextReaderController::onInit()
{
    BaseController::onInit();
    // Every connection carries its own box, so _onTextChanged knows which one was edited and has
    // to be cut.
    for (TextEditingController *box : {m_mixed, m_chinese, m_russian})
        subscriptions.push_back(
            connect(box, &TextEditingController::changed, this, [this, box] { _onTextChanged(box); }));
    _recomputeCharCount();
}

void TtsTextReaderController::onClose()
{
    // The reading run ends with the page: the segment being spoken (or still being synthesised)
    // is silenced and no further one starts. An export goes on to its file and the share dialog.
    m_closed = true;
    m_runs.drop();
    _pendingSegments.clear();
    if (_ttsService)
        _ttsService->stop();
    BaseController::onClose();
}

void TtsTextReaderController::setSplitMode(bool split)
{
    assignIfChanged(this, m_splitMode, split, &TtsTextReaderController::isSplitModeChanged);
}

double TtsTextReaderController::charShare() const
{
    // The cast keeps the fraction; an integer division would give 0 up to the limit. The count may
    // pass the limit briefly before the text is cut, hence the upper bound.
    return std::clamp(double(m_charCount) / characterLimit, 0.0, 1.0);
}

QString TtsTextReaderController::readingText() const
{
    QString text;
    // Trimming removes the blank lines beside an empty box, and if both boxes are empty nothing is
    // left and the placeholder is shown. The mixed text isn't trimmed, so blanks alone count as
    // text here.
    if (m_splitMode)
        text = (m_chinese->text() + QStringLiteral("\n\n") + m_russian->text()).trimmed();
    else
        text = m_mixed->text();
    return text.isEmpty() ? QStringLiteral("（文本内容）") : text;
}

QVariantList TtsTextReaderController::features()
{
    const auto feature = [](const char *icon, const char *label, const char *tone) {
        return QVariantMap{{QStringLiteral("icon"), QString::fromLatin1(icon)},
                           {QStringLiteral("label"), QString::fromUtf8(label)},
                           {QStringLiteral("tone"), QString::fromUtf8(tone)}};
    };
    return {feature("bolt", "毫秒级响应", "orange"), feature("waves", "自然语调", "blue"),
            feature("all_inclusive", "多语种识别", "purple"), feature("download", "支持音频导出", "green")};
}

QStringList TtsTextReaderController::tips()
{
    return {QStringLiteral("混合模式可自动识别中俄文段落"), QStringLiteral("分段模式可分别设置中俄语速"),
            QStringLiteral("点击下载按钮可导出为 MP3 文件")};
}

QVariantList TtsTextReaderController::waveHeights()
{
    return {0.35, 0.6, 0.9, 0.5, 0.75, 1.0, 0.45, 0.8, 0.55, 0.3};
}

// Counts graphemes, not UTF-16 units: an emoji made of two units adds 1.
int TtsTextReaderController::getCurrentLength() const
{
    if (m_splitMode)
        return graphemeCount(m_chinese->text()) + graphemeCount(m_russian->text());
    return graphemeCount(m_mixed->text());
}

void TtsTextReaderController::_recomputeCharCount()
{
    const int count = getCurrentLength();
    if (count == m_charCount)
        return;
    m_charCount = count;
    emit charCountChanged();
}

void TtsTextReaderController::_onTextChanged(TextEditingController *changed)
{
    // The cut below calls setText and setSelection, which emit `changed` and enter this method
    // again. The flag ends those calls at once.
    if (_isAdjustingText)
        return;
    _recomputeCharCount();
    if (getCurrentLength() <= characterLimit)
        return;
    _isAdjustingText = true;
    try {
        int other = 0;
        // In split mode the boxes share one limit, and the box just edited gives way. If the limit
        // were 100 and the other box held 70, this one could keep 30.
        if (m_splitMode)
            other = graphemeCount(changed == m_chinese ? m_russian->text() : m_chinese->text());
        // The other box alone may be over the limit; the allowance is then 0 and not negative.
        const int allowance = std::clamp(characterLimit - other, 0, characterLimit);
        const QString text = changed->text();
        // False just when this box is empty and the other one alone is over the limit.
        if (graphemeCount(text) > allowance) {
            // Cut at a grapheme boundary: an emoji or a letter with its accent stays whole.
            const int kept = graphemePrefixLength(text, allowance);
            // `allowance` counts graphemes but `kept` counts UTF-16 units. For "e" with a
            // combining accent followed by "b", an allowance of 1 keeps 2 units.
            changed->setText(text.left(kept));
            // The caret goes to the end of what was kept.
            changed->setSelection(kept, kept);
            _throttleToast(limitWarning());
        }
    } catch (...) {
        logError(QStringLiteral("限制输入长度失败: ") + zf::errorText(std::current_exception()));
    }
    // The calls made during the cut returned before counting, so the shortened text is counted
    // here.
    _recomputeCharCount();
    _isAdjustingText = false;
}

void TtsTextReaderController::_throttleToast(const QString &message)
{
    // A warning within the quiet time is dropped, not queued, so typing on at the limit doesn't
    // pile up toasts.
    if (_isToastThrottled)
        return;
    _isToastThrottled = true;
    ToastUtils::showWarning(message);
    timers.push_back(zf::Clock::instance().singleShot(toastQuietTime, this, [this] { _isToastThrottled = false; }));
}

// Blanks count as length, so a text of spaces passes here and is refused later, by segmentsOfInput
// or by the empty list in exportAudio.
bool TtsTextReaderController::_validateLengthBeforeStart()
{
    const int length = getCurrentLength();
    if (length > characterLimit) {
        _throttleToast(limitWarning() + QStringLiteral("，当前已超出"));
        return false;
    }
    if (length == 0) {
        ToastUtils::showWarning(QStringLiteral("请输入要朗读的文本"));
        return false;
    }
    return true;
}

std::optional<QList<TtsTextReaderController::_Segment>> TtsTextReaderController::segmentsOfInput(bool warn) const
{
    // The result has three meanings. Nothing means the input was blank and the user has been
    // warned; an empty list means there is nothing to speak and the caller has to say so;
    // otherwise it holds the segments in speaking order, in split mode the Chinese ones first.
    if (m_splitMode) {
        const QString chinese = m_chinese->text().trimmed();
        const QString russian = m_russian->text().trimmed();
        if (chinese.isEmpty() && russian.isEmpty()) {
            if (!warn)
                return QList<_Segment>();
            ToastUtils::showWarning(QStringLiteral("请输入中文或俄语文本"));
            return std::nullopt;
        }
        return _buildSegments(chinese, QStringLiteral("zh")) + _buildSegments(russian, QStringLiteral("ru"));
    }
    const QString mixed = m_mixed->text().trimmed();
    if (mixed.isEmpty()) {
        if (!warn)
            return QList<_Segment>();
        ToastUtils::showWarning(QStringLiteral("请输入要朗读的文本"));
        return std::nullopt;
    }
    return _buildSegments(mixed);
}

QList<TtsTextReaderController::_Segment> TtsTextReaderController::_buildAllSegmentsForExport() const
{
    // Without the warning, blank input gives an empty list too, so exportAudio reports both cases
    // with one message.
    return segmentsOfInput(false).value_or(QList<_Segment>());
}

QCoro::Task<void> TtsTextReaderController::startReading()
{
    if (!_validateLengthBeforeStart())
        co_return;
    // A start while reading is a restart. stopReading clears m_reading, so another start during
    // the pause skips this block and takes a newer ticket, which ends the waiting one.
    if (m_reading) {
        stopReading();
        // Closed, stopped or started again meanwhile: the newer state stays.
        const LatestRequest::Ticket restart = m_runs.begin();
        if (!co_await whileCurrent(m_runs, restart, paused(restartPause)) || m_closed)
            co_return;
    }
    // Read after the pause, so a restart speaks the text as it stands then.
    const std::optional<QList<_Segment>> segments = segmentsOfInput(true);
    if (!segments)
        co_return;
    if (segments->isEmpty()) {
        ToastUtils::showWarning(QStringLiteral("仅支持中文和俄语文本"));
        co_return;
    }
    // Taking the ticket overtakes any run or pending restart, so the queue filled next has a
    // single reader.
    const LatestRequest::Ticket run = m_runs.begin();
    _pendingSegments = *segments;
    setProgress(0, int(segments->size()));
    setReading(true);
    LogUtils::printLog(tag, QStringLiteral("开始朗读，共 ") + QString::number(segments->size()) + QStringLiteral(" 段"));
    // Not awaited: startReading returns while the run goes on by itself.
    _playNext(run);
}

QCoro::Task<void> TtsTextReaderController::_playNext(LatestRequest::Ticket run)
{
    while (!m_closed && m_runs.isCurrent(run)) {
        // At the natural end the progress stays at its last value, such as 3 of 3; stopReading
        // sets it back to 0 of 0.
        if (_pendingSegments.isEmpty()) {
            setReading(false);
            co_return;
        }
        const _Segment segment = _pendingSegments.takeFirst();
        // Counts from 1: with three segments, two remain after the first is taken, which gives 3 -
        // 2 = 1.
        setProgress(m_total - int(_pendingSegments.size()), m_total);
        const QPointer<HybridTtsService> tts = _ttsService;
        const auto started = co_await whileCurrent(m_runs, run, spoken(tts, segment.text, segment.lang));
        // The order matters: after an overtaken wait `started` is empty and m_closed isn't read,
        // since the controller may be gone by then.
        if (!started || m_closed)
            co_return;
        // A segment that fails is skipped but still counts as progress. The pointer is tested
        // again because the service may have been destroyed during the wait.
        if (!*started || !tts) {
            LogUtils::printLog(tag, QStringLiteral("播放失败，跳过一段"));
            continue;
        }
        // Finished, stopped or timed out: the next segment comes either way (while this run lasts).
        if (!co_await whileCurrent(m_runs, run, tts->waitForCompletion(completionTimeout)))
            co_return;
    }
}

void TtsTextReaderController::stopReading()
{
    // Overtaken before the service is stopped, or the end of the speech would look like a finished
    // segment and _playNext would go on. onClose keeps the same order.
    m_runs.drop();
    _pendingSegments.clear();
    setProgress(0, 0);
    setReading(false);
    if (_ttsService)
        _ttsService->stop();
}

QCoro::Task<void> TtsTextReaderController::exportAudio()
{
    // A second export is refused while one runs. The flag is set below before the first wait, so
    // two can't overlap.
    if (!_validateLengthBeforeStart() || m_exporting)
        co_return;
    const QList<_Segment> segments = _buildAllSegmentsForExport();
    if (segments.isEmpty()) {
        ToastUtils::showWarning(QStringLiteral("仅支持中文和俄语文本"));
        co_return;
    }
    setExporting(true);
    setExportProgress(0.0);
    // Hand guard: the export goes on once the page closed; its file is still saved and shared.
    QPointer<TtsTextReaderController> self(this);
    // Past the first wait the progress and the exporting flag are reached through `self`, which is
    // null once the controller is destroyed. The segments are a local list and outlive it.
    try {
        const TtsSettingsManager *settings = zf::Container::instance().tryFind<TtsSettingsManager>();
        // Read once, so a setting changed during the export doesn't give the segments different
        // speeds.
        const double rate = settings ? settings->rate() : 0.0;
        QList<QByteArray> blocks;
        qsizetype total = 0;
        for (qsizetype i = 0; i < segments.size(); ++i) {
            const _Segment &segment = segments.at(i);
            auto request = EdgeTtsV2Downloader::getAudioStream(segment.text, segment.lang, QString(),
                                                               TtsEngineType::edgeTtsV2, rate);
            const std::optional<QByteArray> bytes = co_await std::move(request);
            // A segment without audio is left out and the export goes on; it fails as a whole just
            // when no segment gave any.
            if (bytes && !bytes->isEmpty()) {
                total += bytes->size();
                blocks.append(*bytes);
            }
            // The second of four segments gives 0.5, whether or not it brought audio.
            if (self)
                self->setExportProgress(double(i + 1) / double(segments.size()));
        }
        if (blocks.isEmpty()) {
            ToastUtils::showError(QStringLiteral("音频生成失败，请检查网络连接后重试"));
        } else {
            QByteArray joined;
            // `total` is the sum of the block sizes, so the buffer needn't grow while the blocks
            // are appended in segment order.
            joined.reserve(total);
            for (const QByteArray &block : blocks)
                joined.append(block);
            // The time in milliseconds keeps exports made at different moments from replacing each
            // other.
            const QString fileName = QStringLiteral("语音导出_") + QString::number(zf::Clock::instance().nowMs())
                                     + QStringLiteral(".mp3");
            auto sharing = _shareAudioBytes(std::move(joined), fileName);
            co_await std::move(sharing);
        }
    } catch (...) {
        // Errors in saving arrive here too, because _shareAudioBytes is awaited within the try
        // block.
        logError(QStringLiteral("导出音频异常: ") + zf::errorText(std::current_exception()));
        ToastUtils::showError(QStringLiteral("导出失败，请重试"));
    }
    // Runs after success and failure alike, so the export button doesn't stay locked.
    if (self) {
        self->setExporting(false);
        self->setExportProgress(0.0);
    }
}

QString TtsTextReaderController::exportFolder() { return zf::Folders::documents() + u'/' + exportFolderName; }

QCoro::Task<QString> TtsTextReaderController::_saveToLocalFile(QByteArray bytes, QString fileName)
{
    // Only a plain name inside the export folder.
    if (fileName.isEmpty() || fileName == QLatin1String(".") || fileName == QLatin1String("..")
        || fileName.contains(u'/') || fileName.contains(u'\\'))
        throw std::runtime_error("导出文件名无效: " + fileName.toStdString());
    const QString folder = exportFolder();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        throw std::runtime_error("无法创建导出目录: " + folder.toStdString());
    const QString path = QDir(folder).filePath(fileName);
    // Written beside the target and renamed into place: a failed write leaves no partial file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("无法写入文件: " + file.errorString().toStdString());
    // A short write counts as a failure as well. The error text is fetched before the write is
    // cancelled.
    if (file.write(bytes) != bytes.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        throw std::runtime_error("写入文件失败: " + error.toStdString());
    }
    // The file appears under its final name just here, so the path may be handed on after this
    // step and not before.
    if (!file.commit())
        throw std::runtime_error("保存文件失败: " + file.errorString().toStdString());
    LogUtils::printLog(tag, QStringLiteral("音频已导出至: ") + path);
    co_return path;
}

QCoro::Task<void> TtsTextReaderController::_shareAudioBytes(QByteArray bytes, QString fileName)
{
    auto saving = _saveToLocalFile(std::move(bytes), std::move(fileName));
    // If saving throws, neither the success toast nor the share dialog follows, and exportAudio
    // reports the error.
    const QString path = co_await std::move(saving);
    ToastUtils::showSuccess(QStringLiteral("音频生成成功，正在打开分享..."));
    // Failing to share is no failed export: the file is already saved and stays, so the user gets
    // a message of its own.
    const std::function<void(QString)> failed = [](QString error) {
        logError(QStringLiteral("音频分享失败: ") + error);
        ToastUtils::showError(QStringLiteral("分享失败，文件已保存至应用目录"));
    };
    auto sharing = ShareUtils::shareFiles(QStringList{path}, failed, shareSubject);
    co_await std::move(sharing);
}

void TtsTextReaderController::setReading(bool reading)
{
    assignIfChanged(this, m_reading, reading, &TtsTextReaderController::isReadingChanged);
}

void TtsTextReaderController::setProgress(int current, int total)
{
    if (current == m_current && total == m_total)
        return;
    // Both numbers change before the one signal, so a reader doesn't see a new position with an
    // old total.
    m_current = current;
    m_total = total;
    emit progressChanged();
}

void TtsTextReaderController::setExporting(bool exporting)
{
    assignIfChanged(this, m_exporting, exporting, &TtsTextReaderController::isExportingChanged);
}

void TtsTextReaderController::setExportProgress(double progress)
{
    assignIfChanged(this, m_exportProgress, progress, &TtsTextReaderController::exportProgressChanged);
}

void TtsTextReaderBinding::dependencies()
{
    // The speech service isn't registered here; the constructor takes it if another part of the
    // program has done so.
    zf::Container::instance().lazyPut<TtsTextReaderController>(
        [] { return std::make_unique<TtsTextReaderController>(); });
}

// The text reader's page; its binding registers the controller.
ZORKAMO_FEATURE_ROUTES(text_reader)
{
    return {
        zf::RouteEntry{Routes::textTtsReader, TextReaderPages::TtsTextReaderPage,
                       {std::make_shared<TtsTextReaderBinding>()}, controllerOf<TtsTextReaderController>(), {}},
    };
}
