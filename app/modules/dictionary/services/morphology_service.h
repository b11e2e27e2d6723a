#pragma once

#include "modules/dictionary/models/morphology/morphology_records.h"

#include "base/model/base_model.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class HttpUtils;

// The client of the morphology endpoints of the language-analysis host (its address is the
// setting Api::languageAnalysisBaseUrl). Keeps no state: every user makes its own instance. No
// operation throws; a failure is logged under "MorphologyService" and gives none (the noun
// declension falls back to the pronoun table). Only the smart analysis shows toasts.
class MorphologyService
{
public:
    static inline const QString smartAnalysisPath = QStringLiteral("/api/morph/smart-analysis");
    static inline const QString rootAspectAnalysisPath = QStringLiteral("/api/morph/root-aspect-analysis");
    static inline const QString verbConjugationPath = QStringLiteral("/api/morph/verb-conjugation");
    static inline const QString adjectiveDeclensionPath = QStringLiteral("/api/morph/adjective-declension");
    static inline const QString declensionPath = QStringLiteral("/api/morph/declension");
    static inline const QString spellCheckPath = QStringLiteral("/api/morph/spell-check");
    static inline const QString comprehensiveChangesPath = QStringLiteral("/api/morph/comprehensive-changes");

    static inline const QString unavailableToast = QStringLiteral("形态学分析服务暂时不可用");
    static inline const QString connectionToast =
        QStringLiteral("网络或者服务器连接失败，请检查网络设置或稍后重试，请稍后重试");

    // Over the application's client, looked up at each call.
    MorphologyService() = default;
    explicit MorphologyService(HttpUtils &http) : m_http(&http) {}

    // With `shownWhile`, its toasts are shown only while that object (the page or sheet asking)
    // still exists: an answer after it went tells nothing over the page shown next.
    QCoro::Task<std::optional<SmartAnalysisResult>> smartAnalysis(QString word, QString language,
                                                                  QObject *shownWhile = nullptr);
    QCoro::Task<std::optional<RootAspectAnalysisResult>> rootAspectAnalysis(QString word, QString language);
    QCoro::Task<std::optional<VerbConjugationResult>> verbConjugation(QString word, QString language);
    QCoro::Task<std::optional<AdjectiveDeclensionResult>> adjectiveDeclension(QString word, QString language);
    // "pos" is sent only when given.
    QCoro::Task<std::optional<DeclensionResult>> declension(QString word, QString language,
                                                            std::optional<QString> pos = std::nullopt);
    QCoro::Task<std::optional<SpellCheckResult>> spellCheck(QString word, QString language);
    // Always asks in "ru".
    QCoro::Task<std::optional<ComprehensiveChangesResult>> comprehensiveChanges(QString word);

    // The reply object: the decoded body when it is an object, else the body text decoded as an
    // object; none for anything else (a list, an empty body). Text that is no JSON, or
    // nests deeper than JsonInput allows, throws.
    static std::optional<Json> _decodeJsonMap(const std::optional<Json> &data, const QString &bodyText);
    // The pronoun table's declension when `pos` is "NPRO" or not given; none otherwise.
    static std::optional<DeclensionResult> _getFallbackDeclension(const QString &word, const std::optional<QString> &pos);
    // For a pronoun reply without a noun declension: the copy with the table's declension, else
    // the result unchanged.
    static SmartAnalysisResult _enrichSmartAnalysisWithLocalDeclension(const SmartAnalysisResult &result,
                                                                       const QString &word);

private:
    // One GET decoded as R; `operation` names it in the log lines ("…失败: " and the status,
    // "…异常: " and the error under the secondary tag "MorphologyService." + `method`).
    template<typename R>
    QCoro::Task<std::optional<R>> _getRecord(QString path, QVariantMap query, QString operation, QString method);

    HttpUtils &_http() const;

    HttpUtils *m_http = nullptr;
};
