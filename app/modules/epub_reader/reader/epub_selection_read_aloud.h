#pragma once

#include "modules/epub_reader/reader/epub_page_text.h"

#include "base/controller/while_alive.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <utility>

class BaseController;
class HybridTtsService;

// The reader's read-aloud of a selected passage: the speaking flag and the spoken text's marked
// range for the sheet, the passage's place in its chapter for the pages, the sheet's open state,
// and the stop. A stop under way is the one stop (one "已停止朗读").
class EpubSelectionReadAloud : public QObject
{
    Q_OBJECT

public:
    // What the read-aloud asks of the reader: its speech service, the selection and its chapter.
    struct Reader
    {
        std::function<HybridTtsService *()> speech;
        std::function<bool()> selectionActive;
        std::function<std::pair<int, int>()> selectionRange;
        std::function<QString()> selectionText;
        std::function<int()> chapterShown;
        // A reader page is there to show the sheet.
        std::function<bool()> canShowSheet;
    };

    // `owner` launches the waits and stops (and is its parent).
    EpubSelectionReadAloud(BaseController *owner, Reader reader);

    bool isSpeaking() const { return m_isSpeaking; }
    // A passage is being made into speech: it is not spoken yet.
    bool isStarting() const { return m_starting.has_value(); }
    int highlightStart() const { return m_highlightStart; }
    int highlightEnd() const { return m_highlightEnd; }
    bool isSheetOpen() const { return m_isSheetOpen; }
    void resetSheetState() { m_isSheetOpen = false; }
    // The chapter range being read aloud on `chapter`, when one is.
    std::optional<EpubChapterRange> chapterRange(int chapter) const;

    QCoro::Task<void> speakSelectedText(QString text);
    // Ends the speaking state once the reading has finished (or its wait has timed out).
    void waitForCompletion();
    QCoro::Task<void> stop();
    // The sheet closed, however it closed.
    void sheetClosed();
    void setSpeaking(bool speaking, int start = 0, int end = 0);
    // The speech was stopped elsewhere (the follow-reading's recording): a start under way ends
    // without a word, and the speaking state goes.
    void speechStopped();

signals:
    void changed();
    void sheetRequested(const QString &text);

private:
    BaseController *m_owner;
    Reader m_reader;
    bool m_isSpeaking = false;
    // A stop of the read-aloud is under way.
    bool m_isStopping = false;
    int m_highlightStart = 0;
    int m_highlightEnd = 0;
    bool m_isSheetOpen = false;
    // The passage whose start is under way: the same one asked again meanwhile (a second press
    // of the sheet's button) is that start, not a new request.
    std::optional<QString> m_starting;
    // Every start is a run; a stop ends it, so a start the stop overtook says nothing ("朗读失败"
    // beside "已停止朗读") and marks nothing.
    LatestRequest m_runs;
    // The spoken passage's place: its chapter and chapter range, when it came from a selection.
    QString m_text;
    std::optional<std::pair<int, EpubChapterRange>> m_range;
};
