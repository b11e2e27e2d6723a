// The read-aloud of a selected passage, its sheet and its marks on the pages.
#include "epub_selection_read_aloud.h"

#include "base/controller/while_alive.h"

#include "base/controller/base_controller.h"

#include "speech/hybrid_tts_service.h"
#include "modules/epub_reader/reader/epub_reader_log.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "error_text.h"

#include <algorithm>

namespace {


// Waits until `tts` has finished speaking, `timeout` at most; a failure is logged and ends the wait.
QCoro::Task<void> speechEnd(HybridTtsService *tts, std::chrono::milliseconds timeout)
{
    try {
        if (tts)
            co_await tts->waitForCompletion(timeout);
    } catch (...) {
        epub_reader_log::line(QStringLiteral("等待TTS完成失败: ") + epub_reader_log::failureText());
    }
}

} // namespace

EpubSelectionReadAloud::EpubSelectionReadAloud(BaseController *owner, Reader reader)
    : QObject(owner), m_owner(owner), m_reader(std::move(reader))
{
}

std::optional<EpubChapterRange> EpubSelectionReadAloud::chapterRange(int chapter) const
{
    if (!m_isSpeaking || !m_range || m_range->first != chapter)
        return std::nullopt;
    return m_range->second;
}

void EpubSelectionReadAloud::setSpeaking(bool speaking, int start, int end)
{
    m_isSpeaking = speaking;
    m_highlightStart = start;
    m_highlightEnd = end;
    emit changed();
}

QCoro::Task<void> EpubSelectionReadAloud::speakSelectedText(QString text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        ToastUtils::showWarning(QStringLiteral("请先选择要朗读的文本"));
        co_return;
    }
    if (m_starting == trimmed)
        co_return;
    try {
        HybridTtsService *tts = m_reader.speech();
        if (!tts)
            throw std::runtime_error("语音服务不可用");
        m_starting = trimmed;
        const LatestRequest::Ticket run = m_runs.begin();
        if (m_isSpeaking) {
            if (!co_await whileAlive(this, tts->stop()))
                co_return;
            setSpeaking(false);
        }
        const std::pair<int, int> selection = m_reader.selectionRange();
        // The passage's place in the chapter, for the pages' mark: the selection it came from, or
        // the place of the same passage read before (the sheet's button reads it again).
        if (m_reader.selectionActive() && selection.first != selection.second)
            m_range = std::pair(m_reader.chapterShown(),
                                 EpubChapterRange{std::min(selection.first, selection.second), std::max(selection.first, selection.second)});
        else if (trimmed != m_text)
            m_range.reset();
        m_text = trimmed;
        if (!m_isSheetOpen && (!m_reader.canShowSheet || m_reader.canShowSheet())) {
            m_isSheetOpen = true;
            emit sheetRequested(trimmed);
        }
        const auto started = co_await whileAlive(this, tts->speak(trimmed, EpubPageText::_detectLanguage(trimmed)));
        if (!started)
            co_return;
        if (!m_runs.isCurrent(run))
            co_return; // stopped while the speech was being made: the stop has said so
        m_starting.reset();
        if (!*started) {
            ToastUtils::showError(QStringLiteral("朗读失败"));
            co_return;
        }
        setSpeaking(true, 0, int(trimmed.size()));
        ToastUtils::showSuccess(QStringLiteral("开始朗读"));
        waitForCompletion();
    } catch (...) {
        m_starting.reset();
        epub_reader_log::stack(QStringLiteral("朗读失败: "));
        ToastUtils::showError(QStringLiteral("朗读失败"));
        setSpeaking(false);
    }
}

void EpubSelectionReadAloud::waitForCompletion()
{
    m_owner->launch(speechEnd(m_reader.speech(), EpubPageText::ttsTimeout(m_reader.selectionText())), [this] { setSpeaking(false); },
                    QStringLiteral("等待TTS完成失败: "), false);
}

void EpubSelectionReadAloud::speechStopped()
{
    m_runs.drop();
    m_starting.reset();
    setSpeaking(false);
}

QCoro::Task<void> EpubSelectionReadAloud::stop()
{
    m_isStopping = true;
    m_runs.drop();
    m_starting.reset();
    try {
        HybridTtsService *tts = m_reader.speech();
        if (tts && !co_await whileAlive(this, tts->stop()))
            co_return;
        setSpeaking(false);
        ToastUtils::showSuccess(QStringLiteral("已停止朗读"));
    } catch (...) {
        epub_reader_log::line(QStringLiteral("停止朗读失败: ") + epub_reader_log::failureText());
        // The speech may still run: the sheet keeps offering its stop.
        ToastUtils::showError(QStringLiteral("停止朗读失败"));
    }
    m_isStopping = false;
}

void EpubSelectionReadAloud::sheetClosed()
{
    // A stop already under way (the sheet's buttons) is the one stop: one "已停止朗读". A passage
    // still being made into speech is stopped too, or it would be read with no sheet to stop it.
    if ((m_isSpeaking || m_starting) && !m_isStopping)
        m_owner->launch(stop(), QString(), false);
    resetSheetState();
}
