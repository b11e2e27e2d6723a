#pragma once

#include "modules/epub_reader/models/epub_note_model.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

// A marked part of one page: page offsets [start, end), a note's or the read-aloud's.
struct EpubHighlightRange
{
    enum class Type { note, tts };
    int start = 0;
    int end = 0;
    Type type = Type::note;
    std::optional<EpubNoteModel> note;
};

// One run of the page text in one look: plain, a note's (with its colour) or the read-aloud's.
// The runs of a page cover its text exactly once, in order.
struct EpubTextSpan
{
    int start = 0;
    int end = 0;
    std::optional<EpubHighlightRange::Type> type;
    QColor noteColor;
    bool operator==(const EpubTextSpan &) const = default;
};

// Where the read-aloud is in the chapter: chapter offsets [start, end).
struct EpubChapterRange
{
    int start = 0;
    int end = 0;
};

// The text rules of a reader page: offsets are UTF-16 units of the chapter's plain text, a page's
// own offsets start at its first character.
namespace EpubPageText {

inline constexpr quint32 defaultNoteColor = 0xFFFFEB3B;
inline constexpr quint32 ttsColor = 0xFF2196F3;
inline constexpr auto tapTime = std::chrono::milliseconds(250);
inline constexpr double tapSlop = 8.0;

bool isRussianLetter(QChar c);
// The trimmed text is not empty and holds a Russian letter.
bool _isRussianText(const QString &text);
// The trimmed text when it is one Russian word without separators; otherwise nothing.
std::optional<QString> _extractSingleRussianWord(const QString &text);
// Paragraph indents and images' object characters out, line breaks and runs of blanks as one
// space, trimmed (the trimmed input when that leaves nothing).
QString _mapFormattedToOriginalText(const QString &text);
// The selection [start, end) of the page text (either order, clamped), mapped to plain text.
QString selectedPlainText(const QString &pageText, int start, int end);

// The notes and the read-aloud range that fall on the page, in page offsets; a note outside the
// page, or one with a range that is empty or makes no sense, is left out.
QList<EpubHighlightRange> highlightRanges(int pageLength, int pageStart, const QList<EpubNoteModel> &notes,
                                          std::optional<EpubChapterRange> tts);
// The runs of the page: ranges by start; where two overlap, the later starts where the earlier
// ended, so the runs still cover the text once.
QList<EpubTextSpan> spans(int pageLength, const QList<EpubHighlightRange> &ranges);
QColor noteColor(const EpubNoteModel &note);

// A press is a tap when it lasted at most 250 ms and moved at most 8 px.
bool isTap(QPointF down, QPointF up, std::chrono::milliseconds held);
// The first note whose page range (clamped, not empty) holds the offset, its end included.
std::optional<EpubNoteModel> _findNoteAtTapOffset(int pageStart, const QList<EpubNoteModel> &notes, int offset,
                                                  int textLength);
// The run of Russian letters around the offset, when the letter there is one.
std::optional<QString> _findWordAtTapOffset(int offset, const QString &text);

// The selection menu for the selected plain text: the entries' keys in order.
QStringList menuEntries(const QString &selection, bool isSpeaking);
QString menuLabel(const QString &key, bool isSpeaking);

// "zh" when the text holds a CJK ideograph, else "ru".
QString _detectLanguage(const QString &text);
// The translate sheet's source language: "ru" with a Russian letter, "zh" with a CJK ideograph,
// else "ru".
QString _detectLanguageCode(const QString &text);
// The read-aloud's wait: 100 ms a UTF-16 unit of the selection, 1 s to 60 s.
std::chrono::milliseconds ttsTimeout(const QString &selection);

} // namespace EpubPageText
