#pragma once

#include "base/model/variant_list_model.h"
#include "modules/dictionary/models/case_relation_result.h"
#include "modules/dictionary/models/morphology/morphology_records.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

// The case government of one word for the stand-alone case-relation card: decides from the given
// part of speech (or, without one, from a smart analysis) whether the word is a verb, then asks
// the dictionary service. A look-up runs again whenever the word or the part of speech changes;
// an answer for a word or part of speech no longer shown is dropped.
class CaseRelationSimpleModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString word READ word WRITE setWord NOTIFY wordChanged)
    Q_PROPERTY(QString partOfSpeech READ partOfSpeech WRITE setPartOfSpeech NOTIFY partOfSpeechChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY stateChanged)
    // [{caseDescription, meaning, examples: [{russian, chinese}]}]
    Q_PROPERTY(QAbstractItemModel *relations READ relationsModel CONSTANT)
    Q_PROPERTY(bool hasRelations READ hasRelations NOTIFY stateChanged)
    // The user's case-government switch (shown when no study settings are registered), followed
    // while the card is on screen.
    Q_PROPERTY(bool isEnabled READ isEnabled NOTIFY enabledChanged)

public:
    static inline const QString tag = QStringLiteral("CaseRelationSimpleWidget");

    explicit CaseRelationSimpleModel(QObject *parent = nullptr);

    QString word() const { return m_word; }
    void setWord(const QString &word);
    QString partOfSpeech() const { return m_partOfSpeech; }
    void setPartOfSpeech(const QString &partOfSpeech);
    bool isLoading() const { return m_isLoading; }
    const std::optional<CaseRelationResult> &result() const { return m_result; }
    QVariantList relations() const;
    QAbstractItemModel *relationsModel() const { return m_relations; }
    bool hasRelations() const { return m_result && !m_result->caseRelations.isEmpty(); }
    bool isEnabled() const;

    void classBegin() override {}
    void componentComplete() override;

    // The look-up itself; a model made in C++ starts it with this.
    QCoro::Task<void> _loadCaseRelation();

    // Sources of the look-ups; tests replace them. Default: the shared dictionary service and a
    // morphology service over the shared HTTP client.
    std::function<QCoro::Task<std::optional<SmartAnalysisResult>>(QString)> smartAnalysis;
    std::function<QCoro::Task<std::optional<CaseRelationResult>>(QString)> queryCaseRelation;

signals:
    void wordChanged();
    void partOfSpeechChanged();
    void stateChanged();
    void enabledChanged();

private:
    void restart();
    void followSettings();
    void setState(bool loading, std::optional<CaseRelationResult> result);

    QString m_word;
    QString m_partOfSpeech;
    bool m_isLoading = false;
    std::optional<CaseRelationResult> m_result;
    VariantListModel *m_relations = new VariantListModel({"caseDescription", "meaning", "examples"}, this);
    bool m_complete = false;
    // The newest look-up; answers of older ones are dropped.
    quint64 m_request = 0;
};
