/*
 * Connects the reader's translate, text check, word lookup, speech and copy actions to services
 * and controllers of the app. The open functions register what they need in the container and
 * return a controller held under sheetTag, and the matching close functions remove it. A text
 * check takes two calls: openTextCheck(), then startTextCheck() with the controller it returned.
 * Word lookup and playback report their problems as toasts.
 */
#include "epub_reader_language_sheets.h"

#include "modules/epub_reader/reader/epub_page_text.h"
#include "design/design_tokens.h"
#include "modules/text_check/services/text_check_api_service.h"
#include "modules/text_check/text_check_controller.h"
#include "modules/translate/services/translate_api_service.h"
#include "modules/translate/models/translation_models.h"
#include "modules/translate/translate_controller.h"

#include "modules/word_lookup/word_query_bottom_sheet_manager.h"

#include "speech/hybrid_tts_service.h"
#include "utils/toast_utils.h"
#include "widgets/snackbar.h"

#include "container.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>

namespace {

// Registers a service only when there is none yet, so an instance that is already in use elsewhere
// is not replaced.
template<typename T>
void ensureService()
{
    auto &container = zf::Container::instance();
    if (!container.isRegistered<T>())
        container.put(std::make_unique<T>(), {}, true);
}

} // namespace

TranslateController *EpubReaderLanguageSheets::openTranslate(const QString &text)
{
    ensureService<TranslateApiService>();
    // A translation into Russian is followed by its grammar check.
    ensureService<TextCheckApiService>();
    // The tag keeps this controller apart from one registered without it or under another tag.
    // Opening again before a close finds the same controller with its former state.
    auto *controller = zf::Container::instance().putOrFind<TranslateController>(
        [] { return std::make_unique<TranslateController>(); }, sheetTag);
    // The container owns the controller. If QML received a parentless object without this mark,
    // its engine could take ownership and collect it while the container still holds it.
    QQmlEngine::setObjectOwnership(controller, QQmlEngine::CppOwnership);
    const QString trimmed = text.trimmed();
    // Blank text still yields a controller for the sheet, but starts no translation and leaves its
    // languages and text alone.
    if (trimmed.isEmpty())
        return controller;
    const QString source = EpubPageText::_detectLanguageCode(trimmed);
    // Chinese is translated into Russian and everything else into Chinese, so source and target
    // always differ.
    const QString target = source == u"zh" ? QStringLiteral("ru") : QStringLiteral("zh");
    if (controller->sourceLanguage() != source)
        controller->setSourceLanguage(source);
    if (controller->targetLanguage() != target)
        controller->setTargetLanguage(target);
    if (controller->sourceText() != trimmed)
        controller->setSourceText(trimmed);
    // Comes last, so that the translation runs with both languages and the text already in place.
    controller->translate();
    return controller;
}

void EpubReaderLanguageSheets::closeTranslate()
{
    auto &container = zf::Container::instance();
    // The check makes closing harmless when the sheet was never opened or is closed twice.
    if (container.isRegistered<TranslateController>(sheetTag))
        container.remove<TranslateController>(sheetTag);
}

TextCheckController *EpubReaderLanguageSheets::openTextCheck()
{
    ensureService<TextCheckApiService>();
    auto &container = zf::Container::instance();
    auto *controller = container.putOrFind<TextCheckController>([] { return std::make_unique<TextCheckController>(); },
                                                                 sheetTag);
    QQmlEngine::setObjectOwnership(controller, QQmlEngine::CppOwnership);
    return controller;
}

void EpubReaderLanguageSheets::startTextCheck(TextCheckController *controller, const QString &text)
{
    if (!controller)
        return;
    controller->setInputText(text);
    // This call and check() take no text of their own, so the input has to be set before them.
    controller->updateWordCount();
    controller->check();
}

void EpubReaderLanguageSheets::closeTextCheck()
{
    auto &container = zf::Container::instance();
    if (container.isRegistered<TextCheckController>(sheetTag))
        container.remove<TextCheckController>(sheetTag);
}

std::optional<QString> EpubReaderLanguageSheets::quickQueryWord(const QString &text)
{
    // Every white space separates, the no-break and the ideographic space too (not ASCII only).
    static const QRegularExpression separators(QStringLiteral("[\\s\\n\\r\\t，。！？、；：,.]+"),
                                                QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression notLetters(QStringLiteral("[^\\x{0400}-\\x{04FF}a-zA-Z]"));
    static const QRegularExpression notWord(QStringLiteral("[^\\w\\x{0400}-\\x{04FF}]"));
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    const QStringList pieces = text.trimmed().split(separators, Qt::SkipEmptyParts);
    // A Cyrillic word anywhere wins over earlier words in another script: "OK, привет!" splits
    // into "OK" and "привет!", and the result is "привет".
    for (const QString &piece : pieces) {
        const QString cleaned = QString(piece).remove(notLetters);
        if (cleaned.contains(cyrillic))
            return cleaned;
    }
    // Reached with no pieces when the text is empty or consists of separators alone; first() below
    // needs at least one.
    if (pieces.isEmpty())
        return std::nullopt;
    // Without Cyrillic only the first piece counts: "hello world" gives "hello". If nothing is
    // left of it after cleaning, there is no word.
    const QString first = QString(pieces.first()).remove(notWord);
    return first.isEmpty() ? std::nullopt : std::optional(first);
}

QString EpubReaderLanguageSheets::languageName(const QString &code)
{
    // An unknown code is shown in capitals instead of a name, for example "xx" as "XX".
    const auto language = SupportedLanguage::getLanguageByCode(code);
    return language ? language->name : code.toUpper();
}

void EpubReaderLanguageSheets::openQuickQuery(const QString &text)
{
    if (text.trimmed().isEmpty()) {
        ToastUtils::showWarning(QStringLiteral("翻译结果为空，无法查词"));
        return;
    }
    try {
        if (const auto word = quickQueryWord(text))
            wordQueryBottomSheetManager().open(*word);
        else
            ToastUtils::showWarning(QStringLiteral("无法提取有效的查询词，请手动选择单词"));
    } catch (...) {
        ToastUtils::showError(QStringLiteral("打开查词功能失败"));
    }
}

namespace {

// Both strings are taken by value, since the coroutine can outlive the references its caller was
// given.
QCoro::Task<void> speakResult(QString text, QString language)
{
    try {
        HybridTtsService *tts = zf::Container::instance().tryFind<HybridTtsService>();
        // Throwing sends a missing service to the same toast as a failed playback.
        if (!tts)
            throw std::runtime_error("no speech service");
        // Awaited inside the try because the caller drops the task, so an error that comes later
        // has to be caught here.
        co_await tts->speak(text, language);
    } catch (...) {
        ToastUtils::showError(QStringLiteral("播放发音失败"));
    }
}

} // namespace

void EpubReaderLanguageSheets::playTranslation(const QString &text, const QString &language)
{
    if (text.trimmed().isEmpty()) {
        ToastUtils::showWarning(QStringLiteral("翻译结果为空，无法播放"));
        return;
    }
    // The codes are compared exactly, so a regional form such as "zh-CN" is turned away with the
    // warning too.
    if (language != u"zh" && language != u"ru") {
        ToastUtils::showWarning(QStringLiteral("当前语言不支持发音功能"));
        return;
    }
    auto speaking = speakResult(text.trimmed(), language);
    Q_UNUSED(speaking);
}

void EpubReaderLanguageSheets::copyTranslation(const QString &text)
{
    // Empty text leaves the clipboard as it is and shows no confirmation.
    if (text.isEmpty())
        return;
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
    // A short floating note on the primary colour.
    SnackbarRequest note;
    note.title = QStringLiteral("翻译结果已复制");
    note.backgroundColor = DesignTokens::primary();
    note.colorText = QColor(Qt::white);
    note.position = SnackPosition::bottom;
    note.duration = std::chrono::seconds(1);
    Snackbar::show(note);
}
