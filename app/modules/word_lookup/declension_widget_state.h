#pragma once

#include "modules/dictionary/models/morphology/morphology_records.h"
#include "modules/dictionary/services/morphology_service.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <optional>

// The view model holds a guarded pointer to the controller, which needs its full type.
#include "modules/dictionary/dictionary_controller.h"
#include "modules/dictionary/views/result/morphology_analysis_view_model.h"

// The morphology panel of one Russian word: the smart analysis and the root and aspect analysis,
// with loading, error and empty states. Analyses are numbered; only the latest one may change the
// panel, and nothing changes once the panel is gone.
class DeclensionWidgetState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString word READ word WRITE setWord NOTIFY wordChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY hasErrorChanged)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY hasResultChanged)
    // "loading", "error", "empty" or "result", in this order of precedence.
    Q_PROPERTY(QString viewKind READ viewKind NOTIFY viewKindChanged)
    // The analysis as the dictionary's morphology view reads it.
    Q_PROPERTY(MorphologyAnalysisViewModel *analysisModel READ analysisModel CONSTANT)

public:
    static inline const QString loadingText = QStringLiteral("正在分析该词的形态学信息…");
    static inline const QString errorTitle = QStringLiteral("形态学分析失败");
    static inline const QString errorHint = QStringLiteral("请检查网络连接或稍后重试");
    static inline const QString retryLabel = QStringLiteral("重新分析");
    static inline const QString emptyText = QStringLiteral("暂无形态学数据");

    explicit DeclensionWidgetState(QObject *parent = nullptr);
    ~DeclensionWidgetState() override;

    QString word() const { return m_word; }
    void setWord(const QString &word);
    bool isLoading() const { return m_isLoading; }
    bool hasError() const { return m_hasError; }
    bool hasResult() const { return m_result.has_value(); }
    QString viewKind() const;
    const std::optional<SmartAnalysisResult> &result() const { return m_result; }
    const std::optional<RootAspectAnalysisResult> &rootAspect() const { return m_rootAspect; }
    MorphologyAnalysisViewModel *analysisModel() const { return m_model; }
    int requestCount() const { return m_requestSeq; }

    void classBegin() override {}
    void componentComplete() override;
    // The view is being released (its Repeater dropped it; it is deleted on a later turn): no
    // analysis starts or lands from now on, so a dropped card is never built again.
    void release();
    bool isReleased() const { return m_disposed; }

    // The retry button and the start of the panel.
    Q_INVOKABLE void analyze() { _analyzeDeclension(); }
    QCoro::Task<void> _analyzeDeclension();

signals:
    void wordChanged();
    void isLoadingChanged();
    void hasErrorChanged();
    void hasResultChanged();
    void viewKindChanged();

private:
    // The properties' values as the views were last told them.
    QHash<int, QVariant> m_shown;
    QCoro::Task<void> _run(QString word, int seq);
    bool isCurrent(int seq) const { return !m_disposed && seq == m_requestSeq; }
    void setLoading(bool loading, bool error);
    void setResults(std::optional<SmartAnalysisResult> result, std::optional<RootAspectAnalysisResult> rootAspect);

    MorphologyService m_morphology;
    MorphologyAnalysisViewModel *m_model;
    QString m_word;
    std::optional<SmartAnalysisResult> m_result;
    std::optional<RootAspectAnalysisResult> m_rootAspect;
    bool m_isLoading = false;
    bool m_hasError = false;
    int m_requestSeq = 0;
    bool m_disposed = false;
    bool m_complete = false;
};
