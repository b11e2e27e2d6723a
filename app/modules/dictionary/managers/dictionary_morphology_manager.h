#pragma once

#include "modules/dictionary/models/dictionary_data.h"
#include "modules/dictionary/models/morphology/morphology_records.h"
#include "modules/dictionary/services/morphology_service.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

// The morphology of the shown entry: the smart analysis with the inflection table of its part of
// speech merged in, and, when the study settings ask for it, the root and aspect analysis.
// Clearing the results starts a new round: answers of analyses started before it are dropped, so
// an earlier entry's late answers never describe the entry shown now.
class DictionaryMorphologyManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString analysisLanguage READ analysisLanguage CONSTANT)

public:
    explicit DictionaryMorphologyManager(QObject *parent = nullptr);

    const std::optional<SmartAnalysisResult> &morphologyAnalysis() const { return m_morphologyAnalysis; }
    const std::optional<RootAspectAnalysisResult> &rootAspectAnalysis() const { return m_rootAspectAnalysis; }
    QString analysisLanguage() const { return m_language; }

    QCoro::Task<void> analyzeMorphology(std::optional<DictionaryData> entry);
    void clearMorphologyAnalysis();
    QCoro::Task<std::optional<SpellCheckResult>> checkSpelling(QString word);

    // Plain substring tests on a part-of-speech tag, case-sensitive.
    static bool _isNoun(const QString &pos);
    static bool _isPronoun(const QString &pos);
    static bool _isAdjective(const QString &pos);
    static bool _isVerb(const QString &pos);
    static bool _shouldPerformRootAnalysis();

signals:
    void analysisChanged();

private:
    QCoro::Task<void> _performDeclensionAnalysis(QString word, quint64 round);
    QCoro::Task<void> _performAdjectiveDeclensionAnalysis(QString word, quint64 round);
    QCoro::Task<void> _performVerbConjugationAnalysis(QString word, quint64 round);
    QCoro::Task<void> _performRootAspectAnalysis(QString word, quint64 round);
    // The current analysis with one part of its inflections replaced; dropped without one.
    template<typename Apply>
    void merge(quint64 round, Apply apply);
    // Awaits one inflection request and merges its result; a failure is only logged.
    template<typename Result, typename Apply>
    QCoro::Task<void> mergeInflection(QCoro::Task<std::optional<Result>> loading, quint64 round, Apply apply,
                                      QString failure);

    MorphologyService m_service;
    std::optional<SmartAnalysisResult> m_morphologyAnalysis;
    std::optional<RootAspectAnalysisResult> m_rootAspectAnalysis;
    QString m_language = QStringLiteral("ru");
    quint64 m_round = 0;
    // Lives as long as the newest analysis is current: the service's own failure toasts of an
    // analysis are shown only while it lives, so an overtaken entry's late failure tells nothing.
    std::unique_ptr<QObject> m_currentAnalysis;
};
