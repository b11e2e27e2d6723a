#pragma once

#include "modules/dictionary/controllers/dictionary_result_controller.h"
#include "modules/dictionary/dictionary_palette.h"
#include "modules/dictionary/models/dictionary_data.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// One run of a text made tappable: a Russian word (primary colour), a run of Chinese ideographs
// (green) or one plain character.
struct ClickableRun
{
    enum class Kind { plain, russian, chinese };
    Kind kind = Kind::plain;
    // The run as shown (a Russian word keeps its stress marks).
    QString text;
    // What a tap looks up: the run without stress marks; empty for plain text.
    QString word;

    bool operator==(const ClickableRun &) const = default;
};

// The text decisions of the dictionary's entry view: which texts count as Russian, the one-line
// summaries of collapsed cards, bullets of an explanation and the tappable runs of a text.
class DictionaryResultRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString iconFamily READ iconFamilyName CONSTANT)
    Q_PROPERTY(QString transcriptionFamily READ transcriptionFamilyName CONSTANT)
    Q_PROPERTY(QColor chineseColor READ chineseColor CONSTANT)

public:
    using QObject::QObject;

    static QString iconFamilyName() { return iconFamily; }
    static QString transcriptionFamilyName() { return transcriptionFamily; }
    static QColor chineseColor() { return dictionary_palette::color(QStringLiteral("chinese")); }

    static constexpr int usageSummaryLength = 30;
    static constexpr int explanationSummaryLength = 35;
    static constexpr int relatedWordsSummaryLength = 35;
    static constexpr int sentenceSummaryLength = 35;
    static constexpr int noteSummaryLength = 40;
    static inline const QString morphologySummary = QStringLiteral("词形变格、词性标注等");
    static inline const QString playErrorMessage = QStringLiteral("播放时出现错误，请稍后重试");
    static constexpr QChar combiningAcute{0x0301};

    // Spacing and radii are smaller below 600 logical pixels.
    Q_INVOKABLE static bool isNarrowScreen(qreal width) { return DictionaryResultController::isNarrowScreen(width); }
    // A letter of а–я, А–Я, ё or Ё.
    static bool isRussianLetter(QChar c);
    // A character of U+4E00 to U+9FFF.
    static bool isChineseCharacter(QChar c);
    // Holds at least one Russian letter.
    Q_INVOKABLE static bool isRussianText(const QString &text);
    // "ru" for a Russian text, otherwise "zh".
    Q_INVOKABLE static QString speechLanguage(const QString &text);
    // The text when at most `length` UTF-16 units long, else its first `length` units and "…".
    Q_INVOKABLE static QString cutSummary(const QString &text, int length);
    // "近义词 a、b、c · 反义词 d、e", cut at 35; empty when there are neither synonyms nor antonyms.
    static QString relatedWordsSummary(const RelatedWords &words);
    // The summary of a usage list: the first item's Russian, " — ", its Chinese, cut at 30.
    static QString usageSummary(const QList<Example> &items);
    // The pieces between line breaks, "；", ";" and "。", trimmed, empty ones dropped.
    Q_INVOKABLE static QStringList splitToBullets(const QString &text);
    // The runs of a text, in order. A combining stress mark directly after a Russian letter stays
    // in the word's run, so a stressed word is one tappable run that looks up the word unmarked.
    static QList<ClickableRun> clickableRuns(const QString &text);
    // The same for views: [{text, word, kind: "plain" | "russian" | "chinese"}].
    Q_INVOKABLE static QVariantList clickableRunsView(const QString &text);
    // Rich text of the runs: Russian words and Chinese runs as links in their colours (primary,
    // green #00B894), the rest escaped plain text. wordOfLink gives back a link's word.
    Q_INVOKABLE static QString clickableHtml(const QString &text, const QColor &primary);
    Q_INVOKABLE static QString wordOfLink(const QString &link);
    // The Material Icons glyph of one of the views' icon names; empty for an unknown name.
    Q_INVOKABLE static QString iconGlyph(const QString &name);
    static inline const QString iconFamily = QStringLiteral("Material Icons");
    // The monospace face of the transcription line; it carries the IPA letters.
    static inline const QString transcriptionFamily = QStringLiteral("DejaVu Sans Mono");
    // The text without combining stress marks.
    Q_INVOKABLE static QString withoutStressMarks(const QString &text);
};
