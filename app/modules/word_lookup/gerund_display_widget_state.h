#pragma once

#include "base/model/variant_list_model.h"
#include "modules/dictionary/models/morphology/morphology_records.h"
#include "modules/dictionary/services/morphology_service.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QQmlParserStatus>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

// The gerunds of a Russian verb, grouped by aspect, as the gerund lines show them. Loads when the
// view is complete and again for every other verb; only the answer of the latest request is used.
// Nothing is shown while loading, without gerunds (a noun, a word that is not Russian) or after a
// failure.
class GerundDisplayWidgetState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString verb READ verb WRITE setVerb NOTIFY verbChanged)
    // The word's part of speech as the page knows it ("动词", "名词", …); empty when it knows none.
    Q_PROPERTY(QString partOfSpeech READ partOfSpeech WRITE setPartOfSpeech NOTIFY verbChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY hasErrorChanged)
    Q_PROPERTY(bool showsContent READ showsContent NOTIFY showsContentChanged)
    // [{label, main, tail}] per aspect group, in group order.
    Q_PROPERTY(QAbstractItemModel *cardLines READ cardLinesModel CONSTANT)
    // One text per aspect group: label + ": " + every form.
    Q_PROPERTY(QStringList compactTexts READ compactTexts NOTIFY compactTextsChanged)

public:
    using AspectGroups = QList<QPair<QString, QList<ConjugationCell>>>;
    struct CardLine
    {
        QString label;
        QString main;
        QString tail;
        bool operator==(const CardLine &) const = default;
    };

    explicit GerundDisplayWidgetState(QObject *parent = nullptr);

    QString verb() const { return m_verb; }
    void setVerb(const QString &verb);
    QString partOfSpeech() const { return m_partOfSpeech; }
    void setPartOfSpeech(const QString &partOfSpeech);
    bool isLoading() const { return m_isLoading; }
    bool hasError() const { return m_hasError; }
    const QList<ConjugationCell> &gerunds() const { return m_gerunds; }
    bool showsContent() const { return !m_isLoading && !m_hasError && !m_gerunds.isEmpty(); }
    QVariantList cardLines() const;
    QAbstractItemModel *cardLinesModel() const { return m_cardLines; }
    QStringList compactTexts() const;
    int requestCount() const { return m_requestSeq; }

    void classBegin() override {}
    void componentComplete() override;

    QCoro::Task<void> _loadGerund();
    // The word or its part of speech changed: the lines go and, once the view is made, load anew.
    void _reload();

    // Groups in order of first appearance; a cell without an aspect belongs to "impf".
    static AspectGroups _groupGerundByAspect(const QList<ConjugationCell> &cells);
    static QString aspectLabel(const QString &aspect);
    static CardLine cardLine(const QString &aspect, const QList<ConjugationCell> &cells);
    static QString compactText(const QString &aspect, const QList<ConjugationCell> &cells);
    // Cyrillic letters (а-я, А-Я, ё, Ё) and hyphens only.
    static bool isRussianWord(const QString &word);
    // Whether a Russian word may be a verb, the only kind of word with gerunds: any word but one
    // the page names another part of speech, since an inflected verb (читал, бегу) does not look
    // like an infinitive.
    static bool mayBeVerb(const QString &partOfSpeech);

signals:
    void verbChanged();
    void isLoadingChanged();
    void hasErrorChanged();
    void showsContentChanged();
    void compactTextsChanged();

private:
    // The properties' values as the views were last told them.
    QHash<int, QVariant> m_shown;
    VariantListModel *m_cardLines = new VariantListModel({"label", "main", "tail"}, this);

    // The card's lines put into their model, then the views told what else changed.
    void _notify();
    QCoro::Task<void> _request(QString verb, int seq);
    void setResult(QList<ConjugationCell> gerunds, bool loading, bool error);

    MorphologyService m_morphology;
    QString m_verb;
    QString m_partOfSpeech;
    QList<ConjugationCell> m_gerunds;
    bool m_isLoading = true;
    bool m_hasError = false;
    int m_requestSeq = 0;
    bool m_complete = false;
};
