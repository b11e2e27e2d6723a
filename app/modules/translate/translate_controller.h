#pragma once

#include "base/controller/base_controller.h"
#include "modules/translate/models/translation_models.h"
#include "modules/text_check/models/text_check_models.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class TranslateApiService;

namespace zf {
class Binding;
}

// The state of the translation tool: the source text and its word count, the language pair, the
// translated text, the last result and the grammar check of a translation into Russian. The
// route "/translate" has one instance; the e-book reader makes its own under the tag
// "epub_reader".
//
// Actions may overlap (the reader translates right after a language is chosen, a grammar check
// may still run): the newest action wins. A translation or grammar check that a newer one, a
// clearing or a swap overtook ends quietly, and the running flags follow the current attempt
// only, so no grammar result arrives after a clearing. After the controller closed, nothing
// touches its state.
class TranslateController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString sourceText READ sourceText WRITE setSourceText NOTIFY sourceTextChanged)
    Q_PROPERTY(QString translatedText READ translatedText WRITE setTranslatedText NOTIFY translatedTextChanged)
    Q_PROPERTY(bool isTranslating READ isTranslating NOTIFY isTranslatingChanged)
    Q_PROPERTY(QString sourceLanguage READ sourceLanguage WRITE setSourceLanguage NOTIFY languagesChanged)
    Q_PROPERTY(QString targetLanguage READ targetLanguage WRITE setTargetLanguage NOTIFY languagesChanged)
    Q_PROPERTY(bool hasTranslation READ hasTranslation NOTIFY translationChanged)
    Q_PROPERTY(bool isFromCache READ isFromCache NOTIFY translationChanged)
    // The text of the last result (none: empty); a swap of the texts leaves it as it was.
    Q_PROPERTY(QString resultText READ resultText NOTIFY translationChanged)
    Q_PROPERTY(bool isGrammarChecking READ isGrammarChecking NOTIFY grammarChanged)
    Q_PROPERTY(bool hasGrammarResult READ hasGrammarResult NOTIFY grammarChanged)
    // The grammar result for the card (TextCheckData::toVariant), empty without one.
    Q_PROPERTY(QVariantMap grammarCheckResult READ grammarView NOTIFY grammarChanged)
    Q_PROPERTY(bool isSourceTextEmpty READ isSourceTextEmpty NOTIFY textStatusChanged)
    Q_PROPERTY(bool isTranslatedTextEmpty READ isTranslatedTextEmpty NOTIFY textStatusChanged)
    Q_PROPERTY(int wordCount READ wordCount NOTIFY wordCountChanged)
    Q_PROPERTY(int maxWords READ maxWordCount CONSTANT)

public:
    static inline const QString tag = QStringLiteral("TranslateController");
    static constexpr int maxWords = 500;

    TranslateController();
    ~TranslateController() override;

    void onInit() override;
    void onReady() override;
    void onClose() override;

    QString sourceText() const { return m_sourceText; }
    void setSourceText(const QString &text);
    QString translatedText() const { return m_translatedText; }
    void setTranslatedText(const QString &text);
    bool isTranslating() const { return m_translating; }
    const std::optional<TranslationData> &translationResult() const { return m_translationResult; }
    QString resultText() const { return m_translationResult ? m_translationResult->translatedText : QString(); }
    QString sourceLanguage() const { return m_sourceLanguage; }
    QString targetLanguage() const { return m_targetLanguage; }
    bool hasTranslation() const { return m_hasTranslation; }
    bool isFromCache() const { return m_fromCache; }
    bool isGrammarChecking() const { return m_grammarChecking; }
    const std::optional<TextCheckData> &grammarCheckResult() const { return m_grammarResult; }
    QVariantMap grammarView() const { return m_grammarResult ? m_grammarResult->toVariant() : QVariantMap(); }
    bool hasGrammarResult() const { return m_hasGrammarResult; }
    bool isSourceTextEmpty() const { return m_sourceEmpty; }
    bool isTranslatedTextEmpty() const { return m_translatedEmpty; }
    int wordCount() const { return m_wordCount; }
    static int maxWordCount() { return maxWords; }

    void updateSourceTextStatus();
    void updateTranslatedTextStatus();
    void updateWordCount();

    QCoro::Task<void> executeTranslate();
    Q_INVOKABLE void translate() { executeTranslate(); }
    QCoro::Task<void> executeGrammarCheck(QString text);
    Q_INVOKABLE void setSourceLanguage(const QString &code);
    Q_INVOKABLE void setTargetLanguage(const QString &code);
    Q_INVOKABLE void swapLanguages();
    Q_INVOKABLE void executeClearInput();
    // Reads the translation aloud; what is still spoken, or still on its way, ends when the page
    // closes, and tells nothing on the page shown next.
    Q_INVOKABLE void speak(const QString &text, const QString &language);

signals:
    void sourceTextChanged();
    void translatedTextChanged();
    void isTranslatingChanged();
    void languagesChanged();
    void translationChanged();
    void grammarChanged();
    void textStatusChanged();
    void wordCountChanged();

private:
    void setTranslating(bool translating);
    void setGrammar(bool checking, std::optional<TextCheckData> result, bool shown);
    void setTranslation(std::optional<TranslationData> result, bool shown, bool fromCache);
    // Ends the running translation and grammar check quietly (a swap or a clearing).
    void supersede();

    TranslateApiService *m_service = nullptr;
    QString m_sourceText;
    QString m_translatedText;
    bool m_translating = false;
    std::optional<TranslationData> m_translationResult;
    QString m_sourceLanguage = QStringLiteral("zh");
    QString m_targetLanguage = QStringLiteral("ru");
    bool m_hasTranslation = false;
    bool m_fromCache = false;
    bool m_grammarChecking = false;
    std::optional<TextCheckData> m_grammarResult;
    bool m_hasGrammarResult = false;
    bool m_sourceEmpty = true;
    bool m_translatedEmpty = true;
    int m_wordCount = 0;
    bool m_closed = false;
    bool m_spoke = false;
    LatestRequest m_translations;
    LatestRequest m_grammarChecks;
};

// The binding of "/translate": the translation and text-check clients (each made again when
// needed after disposal) and the controller, all lazily.
std::shared_ptr<zf::Binding> translateBinding();
