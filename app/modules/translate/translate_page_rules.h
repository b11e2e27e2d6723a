#pragma once

#include "translate_palette.h"

#include <QColor>
#include <QObject>
#include <QQuickTextDocument>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <functional>

// What the translation page's views ask of C++ besides the controller: the languages for the
// pickers, which result actions a target language has, the grammar card's error list, the
// sentence query, read-aloud, copying, and the colours that carry a meaning.
class TranslatePageRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor error READ error CONSTANT)
    Q_PROPERTY(QColor success READ success CONSTANT)
    Q_PROPERTY(QColor speak READ speak CONSTANT)
    Q_PROPERTY(QColor grammarTag READ grammarTag CONSTANT)
    Q_PROPERTY(QColor spellingTag READ spellingTag CONSTANT)
    // The grammar card lists at most this many errors.
    Q_PROPERTY(int shownErrorCount READ shownErrorCount CONSTANT)
    // The page's animations (ms): the result and grammar cards fade in, the grammar card's
    // loading panel fades in, the button's content changes, the empty state gives way to cards.
    Q_PROPERTY(int cardFadeIn READ cardFadeIn CONSTANT)
    Q_PROPERTY(int loadingFadeIn READ loadingFadeIn CONSTANT)
    Q_PROPERTY(int buttonContentChange READ buttonContentChange CONSTANT)
    Q_PROPERTY(int contentSizeChange READ contentSizeChange CONSTANT)

public:
    using QObject::QObject;
    static inline const QString tag = QStringLiteral("TranslatePage");

    static QColor error() { return translate_palette::color(QStringLiteral("error")); }
    static QColor success() { return translate_palette::color(QStringLiteral("success")); }
    static QColor speak() { return translate_palette::color(QStringLiteral("speak")); }
    static QColor grammarTag() { return translate_palette::color(QStringLiteral("grammarTag")); }
    static QColor spellingTag() { return translate_palette::color(QStringLiteral("spellingTag")); }
    static int shownErrorCount() { return 5; }
    static int cardFadeIn() { return 500; }
    static int loadingFadeIn() { return 400; }
    static int buttonContentChange() { return 250; }
    static int contentSizeChange() { return 350; }

    // [{code, name, englishName}] of the fifteen languages, in table order.
    Q_INVOKABLE static QVariantList languages();
    // The language's name, the code itself when it has none.
    Q_INVOKABLE static QString languageName(const QString &code);
    // "选择源语言" or "选择目标语言".
    Q_INVOKABLE static QString pickerTitle(bool source);
    // Russian results have tappable words and the sentence query; Russian and Chinese ones are
    // read aloud; every result can be copied.
    Q_INVOKABLE static bool hasTappableWords(const QString &target) { return target == QStringLiteral("ru"); }
    Q_INVOKABLE static bool canSpeak(const QString &target)
    {
        return target == QStringLiteral("ru") || target == QStringLiteral("zh");
    }
    // The grammar card's errors: the first five of `errors`.
    Q_INVOKABLE static QVariantList shownErrors(const QVariantList &errors);
    // "还有 2 个错误..." below the list when there are more than five, else "".
    Q_INVOKABLE static QString moreErrorsText(int errorCount);
    // The header badge: "3 个错误" or "无错误".
    Q_INVOKABLE static QString errorBadgeText(int errorCount);
    // "语法" for a grammar error, "拼写" for any other type; and its colour.
    Q_INVOKABLE static QString errorTagText(const QString &errorType);
    Q_INVOKABLE static QColor errorTagColor(const QString &errorType);
    // The corrected-text section shows only a correction that changed the text.
    Q_INVOKABLE static bool showsCorrectedText(const QString &corrected, const QString &original)
    {
        return !corrected.isEmpty() && corrected != original;
    }

    // The whole translation in the look-up sheet: nothing for an empty text, the information
    // toast "未检测到俄语文本" for a text without Russian letters.
    Q_INVOKABLE static void querySentence(const QString &text);
    // Reads the trimmed text aloud in `language`; a failure shows "播放失败", with `shown` only
    // while it answers true (the page that asked is still open).
    static QCoro::Task<void> readAloud(QString text, QString language, std::function<bool()> shown = {});
    // Puts `text` on the clipboard with the success toast `message`.
    Q_INVOKABLE static void copyText(const QString &text, const QString &message);
    // Sets every line of a plain-text TextEdit's document to `lineHeight` times its height (the
    // item itself has no line height); called again after each change of its text.
    Q_INVOKABLE static void applyLineHeight(QQuickTextDocument *document, double lineHeight);
};
