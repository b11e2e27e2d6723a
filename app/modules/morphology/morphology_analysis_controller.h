#pragma once

#include "base/controller/base_controller.h"
#include "base/model/variant_list_model.h"
#include "modules/dictionary/models/morphology/morphology_records.h"
#include "modules/dictionary/dictionary_controller.h"
#include "modules/dictionary/views/result/morphology_analysis_view_model.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class MorphologyService;


namespace zf {
class Binding;
}

// The part of speech of a smart analysis as the follow-up analyses see it.
enum class MorphologyPosClass { noun, adjective, verb, pronoun, nonDeclinable, other };

// One row of the declension card: a case with its singular and plural forms.
struct _DeclensionRowData
{
    QString caseKey;
    QString singular;
    QString plural;
    bool operator==(const _DeclensionRowData &) const = default;
};

// The morphology page's state: the query word and up to six analyses of it. A query starts with
// the smart analysis; its primary part of speech picks the follow-up (declension, adjective
// declension, conjugation then root and aspect, nothing, or comprehensive changes), each step
// awaited before the next.
//
// A new query supersedes the running one: the older query's later steps do not run and its late
// answers are dropped, so the cards never mix two words; the loading flag follows the newest query.
class MorphologyAnalysisController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString query READ query NOTIFY queryChanged)
    // True while `analyze` runs: the controller's own flag, which the page reads in place of the
    // base's loading flag (that one stays unused here).
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY analysingChanged)
    Q_PROPERTY(bool hasAnyResult READ hasAnyResult NOTIFY resultsChanged)
    // The smart analysis for the dictionary's display.
    Q_PROPERTY(MorphologyAnalysisViewModel *smartView READ smartView CONSTANT)
    Q_PROPERTY(bool hasSmart READ hasSmart NOTIFY resultsChanged)
    // Each card's data; empty when its result is absent.
    Q_PROPERTY(QVariantMap rootAspectCard READ rootAspectCard NOTIFY resultsChanged)
    Q_PROPERTY(QVariantMap declensionCard READ declensionCard NOTIFY resultsChanged)
    Q_PROPERTY(QVariantMap adjectiveCard READ adjectiveCard NOTIFY resultsChanged)
    Q_PROPERTY(QVariantMap conjugationCard READ conjugationCard NOTIFY resultsChanged)
    Q_PROPERTY(QVariantMap comprehensiveCard READ comprehensiveCard NOTIFY resultsChanged)
    Q_PROPERTY(bool showsNoteCard READ showsNoteCard NOTIFY resultsChanged)
    // The desktop summary: [{label, done}] in the card's order.
    Q_PROPERTY(QAbstractItemModel *summaryRows READ summaryRowsModel CONSTANT)

public:
    static inline const QString tag = QStringLiteral("MorphologyAnalysis");
    static inline const QString language = QStringLiteral("ru");

    MorphologyAnalysisController();
    ~MorphologyAnalysisController() override;

    void onInit() override;
    void onClose() override;

    QString query() const { return m_query; }
    bool isLoading() const { return m_analysing; }
    Q_INVOKABLE void updateQuery(const QString &text);
    QCoro::Task<void> analyze();
    Q_INVOKABLE void startAnalysis() { analyze(); }
    // The word tapped in a result: it becomes the query and is analysed.
    Q_INVOKABLE void analyzeWord(const QString &word);
    bool hasAnyResult() const;
    QCoro::Task<void> copyResult();
    Q_INVOKABLE void copyAll() { copyResult(); }

    const std::optional<SmartAnalysisResult> &smartAnalysisResult() const { return m_smart; }
    const std::optional<DeclensionResult> &declensionResult() const { return m_declension; }
    const std::optional<AdjectiveDeclensionResult> &adjectiveDeclensionResult() const { return m_adjective; }
    const std::optional<VerbConjugationResult> &verbConjugationResult() const { return m_conjugation; }
    const std::optional<ComprehensiveChangesResult> &comprehensiveChangesResult() const { return m_comprehensive; }
    const std::optional<RootAspectAnalysisResult> &rootAspectAnalysisResult() const { return m_rootAspect; }

    MorphologyAnalysisViewModel *smartView() const { return m_smartView.get(); }
    bool hasSmart() const { return m_smart.has_value(); }
    QVariantMap rootAspectCard() const;
    QVariantMap declensionCard() const;
    QVariantMap adjectiveCard() const;
    QVariantMap conjugationCard() const;
    QVariantMap comprehensiveCard() const;
    bool showsNoteCard() const;
    QVariantList summaryRows() const;
    QAbstractItemModel *summaryRowsModel() const { return m_summaryRows; }

    // The whole word is Russian letters (а–я, ё in both cases) and hyphens, at least one.
    static bool _isValidMorphologyInput(const QString &word);
    static bool _isNonDeclinable(const QString &pos);
    // The first class whose markers occur in `pos` (case-sensitive substring search).
    static MorphologyPosClass classify(const QString &pos);

    static QString _formatSmartAnalysisResult(const SmartAnalysisResult &result);
    static QString _formatDeclensionResult(const DeclensionResult &result);
    static QString _formatAdjectiveDeclensionResult(const AdjectiveDeclensionResult &result);
    static QString _formatVerbConjugationResult(const VerbConjugationResult &result);
    static QString _formatRootAspectAnalysisResult(const RootAspectAnalysisResult &result);
    static QString _formatComprehensiveChangesResult(const ComprehensiveChangesResult &result);
    // The text copyResult puts on the clipboard; empty when nothing is shown.
    QString copyText() const;

    // The declension card's rows: one per case, main cases first.
    static QList<_DeclensionRowData> _groupCells(const QList<DeclensionCell> &cells);
    static bool isPronounDeclension(const QString &pos);
    // "代词全变格" or "名词全变格".
    static QString declensionTitle(const QString &pos);

    // Replaces the client (tests).
    void setServiceForTesting(std::unique_ptr<MorphologyService> service);

signals:
    void queryChanged();
    void analysingChanged();
    void resultsChanged();

private:
    // The summary card's rows {label, done}, kept with the results.
    VariantListModel *m_summaryRows = new VariantListModel({"label", "done"}, this);
    // Each step answers false when its query was superseded or the controller closed meanwhile.
    QCoro::Task<bool> _performSmartAnalysis(QString word, LatestRequest::Ticket attempt);
    QCoro::Task<bool> _performDeclensionAnalysis(QString word, LatestRequest::Ticket attempt);
    QCoro::Task<bool> _performAdjectiveDeclensionAnalysis(QString word, LatestRequest::Ticket attempt);
    QCoro::Task<bool> _performVerbConjugationAnalysis(QString word, LatestRequest::Ticket attempt);
    QCoro::Task<bool> _performRootAspectAnalysis(QString word, LatestRequest::Ticket attempt);
    QCoro::Task<bool> _performComprehensiveChangesAnalysis(QString word, LatestRequest::Ticket attempt);
    void _clearAllResults();
    void setAnalysing(bool analysing);
    bool isCurrent(LatestRequest::Ticket attempt) const { return !m_closed && m_analyses.isCurrent(attempt); }
    void setSmart(std::optional<SmartAnalysisResult> result);
    void setRootAspect(std::optional<RootAspectAnalysisResult> result);

    std::unique_ptr<MorphologyService> _morphologyService;
    std::unique_ptr<MorphologyAnalysisViewModel> m_smartView;
    QString m_query;
    std::optional<SmartAnalysisResult> m_smart;
    std::optional<DeclensionResult> m_declension;
    std::optional<AdjectiveDeclensionResult> m_adjective;
    std::optional<VerbConjugationResult> m_conjugation;
    std::optional<ComprehensiveChangesResult> m_comprehensive;
    std::optional<RootAspectAnalysisResult> m_rootAspect;
    bool m_analysing = false;
    LatestRequest m_analyses;
    // Lives as long as the newest query is current: the service's own failure toasts of a query
    // are shown only while it lives, so an overtaken query's late failure tells nothing.
    std::unique_ptr<QObject> m_currentQuery;
    bool m_closed = false;
};

// The binding of "/morphology-analysis": the controller, lazily.
std::shared_ptr<zf::Binding> morphologyAnalysisBinding();
