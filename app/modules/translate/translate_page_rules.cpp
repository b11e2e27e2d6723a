/*
 * Builds the labels and list slices the page shows, and passes text on to the look-up sheet, the
 * speech service or the clipboard, keeping no state of its own. shownErrors and moreErrorsText
 * take their limit from the same shownErrorCount, so the listed errors and the remainder below
 * them add up to the full count. readAloud catches its own failures, logs them and turns them into
 * a toast, so its caller gets no exception from playback.
 */
#include "translate_page_rules.h"

#include "modules/translate/models/translation_models.h"

#include "speech/hybrid_tts_service.h"
#include "modules/word_lookup/word_query_bottom_sheet_manager.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "container.h"
#include "error_text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickTextDocument>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QRegularExpression>

#include <stdexcept>

QVariantList TranslatePageRules::languages()
{
    QVariantList out;
    for (const SupportedLanguage &language : SupportedLanguage::getAllLanguages())
        out << QVariantMap{{"code", language.code}, {"name", language.name}, {"englishName", language.englishName}};
    return out;
}

QString TranslatePageRules::languageName(const QString &code) { return SupportedLanguage::nameOf(code); }

QString TranslatePageRules::pickerTitle(bool source)
{
    return QStringLiteral("选择") + (source ? QStringLiteral("源") : QStringLiteral("目标")) + QStringLiteral("语言");
}

// mid() clamps the length, so three errors come back whole and an empty list stays empty.
QVariantList TranslatePageRules::shownErrors(const QVariantList &errors) { return errors.mid(0, shownErrorCount()); }

QString TranslatePageRules::moreErrorsText(int errorCount)
{
    // Seven errors leave 7 - 5 = 2 to announce; five or fewer leave nothing.
    if (errorCount <= shownErrorCount())
        return QString();
    return QStringLiteral("还有 ") + QString::number(errorCount - shownErrorCount()) + QStringLiteral(" 个错误...");
}

QString TranslatePageRules::errorBadgeText(int errorCount)
{
    return errorCount > 0 ? QString::number(errorCount) + QStringLiteral(" 个错误") : QStringLiteral("无错误");
}

QString TranslatePageRules::errorTagText(const QString &errorType)
{
    return errorType == QStringLiteral("grammar") ? QStringLiteral("语法") : QStringLiteral("拼写");
}

QColor TranslatePageRules::errorTagColor(const QString &errorType)
{
    return errorType == QStringLiteral("grammar") ? grammarTag() : spellingTag();
}

void TranslatePageRules::querySentence(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return;
    // ё and Ё lie outside the ranges а-я and А-Я, so they are named. One such letter anywhere is
    // enough, so mixed text passes.
    static const QRegularExpression russian(QStringLiteral("[а-яёА-ЯЁ]"));
    if (!trimmed.contains(russian)) {
        ToastUtils::showInfo(QStringLiteral("未检测到俄语文本"));
        return;
    }
    wordQueryBottomSheetManager().open(trimmed);
}

QCoro::Task<void> TranslatePageRules::readAloud(QString text, QString language, std::function<bool()> shown)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        co_return;
    try {
        QPointer<HybridTtsService> tts = zf::Container::instance().tryFind<HybridTtsService>();
        // Thrown so that a missing service takes the same log and toast path as a failure while
        // speaking.
        if (!tts)
            throw std::runtime_error("speech service is not registered");
        auto speaking = tts->speak(trimmed, language);
        co_await std::move(speaking);
    } catch (...) {
        LogUtils::printLog(tag, QStringLiteral("播放失败: ") + zf::errorText(std::current_exception()), QStringLiteral("speak"),
                           LogLevel::error);
        // Asked only after the wait, since the page may have closed meanwhile; without a callback
        // the toast always appears.
        if (!shown || shown())
            ToastUtils::showError(QStringLiteral("播放失败"));
    }
}

void TranslatePageRules::copyText(const QString &text, const QString &message)
{
    QGuiApplication::clipboard()->setText(text);
    ToastUtils::showSuccess(message);
}

void TranslatePageRules::applyLineHeight(QQuickTextDocument *document, double lineHeight)
{
    QTextDocument *text = document ? document->textDocument() : nullptr;
    if (!text)
        return;
    const qreal percent = lineHeight * 100;
    bool done = true;
    // Ends at the first block that differs; a factor of 1.5 is compared as 150 percent, the same
    // product that is stored below.
    for (QTextBlock block = text->begin(); block.isValid() && done; block = block.next())
        done = block.blockFormat().lineHeightType() == QTextBlockFormat::ProportionalHeight
               && block.blockFormat().lineHeight() == percent;
    // Already set: a change of the format alone is no change of the text.
    if (done)
        return;
    QTextBlockFormat format;
    format.setLineHeight(percent, QTextBlockFormat::ProportionalHeight);
    QTextCursor cursor(text);
    cursor.select(QTextCursor::Document);
    // Merging changes the line height alone and keeps the blocks' other formatting.
    cursor.mergeBlockFormat(format);
}
