#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <utility>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// One piece of a tappable text: a word (tappable) or the plain text between words.
struct ClickableTextSpan
{
    QString text;
    bool isWord = false;
    friend bool operator==(const ClickableTextSpan &, const ClickableTextSpan &) = default;
};

// The word rules of the tappable texts. A Russian word is a run of Cyrillic letters (а–я, ё in
// either case); a stress mark (U+0301) right after a letter stays inside its word, so a stressed
// word is one span and is looked up whole. A Chinese word is a run of CJK ideographs
// (U+4E00..U+9FFF). An article word is a run of ASCII letters, digits, underscores and characters
// of the Cyrillic block (U+0400..U+04FF), a stress mark inside it kept as for Russian words: the
// article page's paragraphs, its read-aloud and its listening player count words by it, so a word
// index means the same in each. Everything else separates words (so "кто-то" is two words).
class ClickableText
{
public:
    static constexpr QChar stressMark = QChar(0x0301);

    enum class WordRule { russian = 0, chinese = 1, article = 2 };

    // The words of `text` in order of occurrence, as written (stress marks included).
    static QStringList _extractWords(const QString &text, bool isRussian)
    {
        return _extractWords(text, isRussian ? WordRule::russian : WordRule::chinese);
    }
    static QStringList _extractWords(const QString &text, WordRule rule);
    // Where each word of `rule` starts in `text`, in UTF-16 units.
    static QList<int> wordStarts(const QString &text, WordRule rule);
    // `text` cut into plain and word spans: each word found at or after the end of the previous
    // one. Words that cannot be found are skipped.
    static QList<ClickableTextSpan> _buildTextSpans(const QStringList &words, const QString &text);
    // The word as it is handed on to a look-up: without stress marks.
    static QString wordForLookup(const QString &word);
    // The text as rich text: plain spans escaped, word number i as a link "i" in `wordColor`,
    // underlined in `underlineColor`. White space and line breaks are kept.
    static QString richText(const QList<ClickableTextSpan> &spans, const QColor &wordColor, const QColor &underlineColor);
    // The same links without an underline (the view draws its own dotted one), the lines
    // `lineHeight` times as high as the font's. Word number `highlighted` (none when -1) is drawn
    // bold in `highlightColor` on `highlightBackground`. A `wordWeight` above 0 (a CSS weight, 600
    // for semi-bold) draws the words in that weight while the text between them keeps the view's.
    static QString linkText(const QList<ClickableTextSpan> &spans, const QColor &wordColor, qreal lineHeight,
                            int highlighted = -1, const QColor &highlightColor = {},
                            const QColor &highlightBackground = {}, int wordWeight = 0);
    // Where each word span starts and ends in the text: [start, end) offsets in UTF-16 units,
    // which are also the positions in the rich text's document (a line break is one position).
    static QList<std::pair<int, int>> wordRanges(const QList<ClickableTextSpan> &spans);
};

// The rules of this module's views for QML (`WordWidgetRules.convertToIpa(word)` and the rest).
class WordWidgetRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The installed face that places the stress mark over its vowel (the Chinese faces draw it
    // beside the letter).
    Q_PROPERTY(QString russianFontFamily READ russianFontFamily CONSTANT)

public:
    using QObject::QObject;
    static WordWidgetRules *create(QQmlEngine *, QJSEngine *) { return new WordWidgetRules; }

    Q_INVOKABLE static QStringList words(const QString &text, bool isRussian);
    // The same rules by number (ClickableText::WordRule: 0 Russian, 1 Chinese, 2 article words);
    // the word views use these.
    Q_INVOKABLE static QStringList ruleWords(const QString &text, int rule);
    Q_INVOKABLE static QString ruleRichText(const QString &text, int rule, const QColor &wordColor,
                                            const QColor &underlineColor);
    Q_INVOKABLE static QString ruleLinkText(const QString &text, int rule, const QColor &wordColor, qreal lineHeight,
                                            int highlighted, const QColor &highlightColor,
                                            const QColor &highlightBackground, int wordWeight = 0);
    Q_INVOKABLE static QVariantList ruleWordRanges(const QString &text, int rule);
    // The rich text of `text`'s spans; an empty string when it has no word (show it plainly).
    Q_INVOKABLE static QString richText(const QString &text, bool isRussian, const QColor &wordColor,
                                        const QColor &underlineColor);
    // The rich text of a view that draws dotted underlines itself: links without an underline, the
    // lines `lineHeight` times as high; an empty string when `text` has no word.
    Q_INVOKABLE static QString linkText(const QString &text, bool isRussian, const QColor &wordColor, qreal lineHeight);
    // The words' [start, end) offsets in `text`, each as a list of two numbers.
    Q_INVOKABLE static QVariantList wordRanges(const QString &text, bool isRussian);
    Q_INVOKABLE static QString wordForLookup(const QString &word) { return ClickableText::wordForLookup(word); }
    // Logs a tap ("点击单词: " + word) under `tag` and answers the word to hand on.
    Q_INVOKABLE static QString tapped(const QString &tag, const QString &word);
    Q_INVOKABLE static QString convertToIpa(const QString &word);

    static QString russianFontFamily();
    // `font` for Russian text: the Russian face in place of the application's default (Chinese)
    // face; a face the caller chose on purpose is kept.
    Q_INVOKABLE static QFont russianFont(const QFont &font);
    // `font` for a transcription: its face when that face draws every character of `text`, else
    // the transcription face (AppFonts::transcriptionFamily) at the same size and weight.
    Q_INVOKABLE static QFont transcriptionFont(const QFont &font, const QString &text);
    // Whether `text` holds a Cyrillic letter.
    Q_INVOKABLE static bool hasCyrillic(const QString &text);
};
