/*
 * Turns the current dictionary entry into the card list, rows and summaries that the views bind
 * to. The entry arrives from the followed controller or through setEntry; both paths store it in
 * m_entry and end in _notify, which refills the row models and then announces the properties. Case
 * relations and morphology are not part of the entry: they are read from the controller on each
 * call. Getters derive their result afresh and give empty values while there is no entry, or no
 * controller where they need one.
 */
#include "dictionary_result_view_model.h"

#include "modules/word_widgets/changed_properties.h"

#include "dictionary_result_rules.h"
#include "modules/dictionary/controllers/dictionary_result_controller.h"
#include "modules/dictionary/dictionary_controller.h"

#include "container.h"

namespace {

// Uses the keys "russian" and "chinese", the same as the examples inside caseRelations, so both
// kinds of example have one shape for the views.
QVariantList examplesView(const QList<Example> &items)
{
    QVariantList list;
    for (const Example &item : items)
        list << QVariantMap{{QStringLiteral("russian"), item.russian}, {QStringLiteral("chinese"), item.chinese}};
    return list;
}

// Judges by russianWord() and not by the query, so a lookup typed in Chinese still counts as
// Russian when russianWord() holds Cyrillic letters.
bool isRussianEntry(const DictionaryData &entry)
{
    const QString word = entry.russianWord();
    return !word.isEmpty() && DictionaryResultRules::isRussianText(word);
}

} // namespace

DictionaryResultViewModel::DictionaryResultViewModel(QObject *parent) : QObject(parent)
{
    // Brings the row models and m_shown in line with the empty state before a controller or an
    // entry is set.
    _notify();
}

void DictionaryResultViewModel::setController(DictionaryController *controller)
{
    // Setting the same controller again changes nothing, so an entry placed by setEntry survives
    // such a call.
    if (controller == m_controller)
        return;
    // The old connection has to go before the pointer changes; otherwise signals from the previous
    // controller would keep running the refresh.
    disconnect(m_controllerConnection);
    m_controller = controller;
    // Reads m_controller when it runs, not when it is created, so a null controller clears the
    // entry. Each later change signal replaces the whole entry, including one given through
    // setEntry.
    const auto follow = [this] {
        m_entry = m_controller ? m_controller->dictionaryData() : std::nullopt;
        _notify();
    };
    if (m_controller)
        m_controllerConnection = connect(m_controller, &DictionaryController::changed, this, follow);
    // The signal reports later changes only, so the state the controller already has must be
    // fetched once here. This call also clears the entry when the controller is null.
    follow();
}

void DictionaryResultViewModel::_notify()
{
    // The models are refilled before the properties are announced, so whatever reacts to a
    // property change finds rows that belong to the same entry. A new row model needs its line
    // above the final call.
    m_caseRelationsModel->setRows(caseRelations());
    m_grammarFieldsModel->setRows(grammarFields());
    m_usageSectionsModel->setRows(usageSections());
    m_sentencePartsModel->setRows(sentenceParts());
    m_relatedCategoriesModel->setRows(relatedCategories());
    m_explanationSectionsModel->setRows(explanationSections());
    notifyChangedProperties(this, staticMetaObject, m_shown);
}

DictionaryResultController *DictionaryResultViewModel::sections() const
{
    return zf::Container::instance().tryFind<DictionaryResultController>();
}

void DictionaryResultViewModel::setEntry(std::optional<DictionaryData> entry)
{
    // The controller stays connected, so case relations, their loading state and morphology still
    // come from it, and its next change signal overwrites this entry.
    m_entry = std::move(entry);
    _notify();
}

bool DictionaryResultViewModel::isRussianWord() const
{
    return m_entry && isRussianEntry(*m_entry);
}

QStringList DictionaryResultViewModel::visibleCardsFor(const DictionaryData &entry, bool loadingCaseRelation,
                                                       bool hasCaseRelations, bool hasMorphology)
{
    // The order of the checks below is the order of the cards in the result, and "main" leads
    // whatever the entry holds. Controller state comes in as plain flags, so the choice depends on
    // the arguments alone.
    QStringList cards{QStringLiteral("main")};
    const Grammar &grammar = entry.grammar;
    if (grammar.partOfSpeech || grammar.gender || grammar.grammaticalCase)
        cards << QStringLiteral("grammar");
    const bool russian = isRussianEntry(entry);
    // Loading counts as well as having data, so the card is there while relations are being
    // fetched. If loading ends with no relations, both flags are false and the card goes away.
    if (russian && (loadingCaseRelation || hasCaseRelations))
        cards << QStringLiteral("caseRelation");
    if (russian && hasMorphology)
        cards << QStringLiteral("morphology");
    // A usage object may be present with some of its lists empty, so each of the three lists is
    // tested for itself. These keys also appear in usageSections and summariesFor and have to be
    // changed together.
    if (entry.usage && !entry.usage->examples.isEmpty())
        cards << QStringLiteral("usageExamples");
    if (entry.usage && !entry.usage->expressions.isEmpty())
        cards << QStringLiteral("expressions");
    if (entry.usage && !entry.usage->contexts.isEmpty())
        cards << QStringLiteral("contexts");
    // Needs both the type and the analysis: an entry of another type that carries an analysis gets
    // no card here, although summariesFor still writes a summary for it.
    if (entry.type == QStringLiteral("sentence") && entry.sentenceAnalysis)
        cards << QStringLiteral("sentenceAnalysis");
    if (entry.relatedWords && entry.relatedWords->hasAnyWords())
        cards << QStringLiteral("relatedWords");
    if (entry.etymology && !entry.etymology->isEmpty())
        cards << QStringLiteral("etymology");
    if (entry.culturalNotes && !entry.culturalNotes->isEmpty())
        cards << QStringLiteral("culturalNotes");
    if (entry.aiExplanation)
        cards << QStringLiteral("aiExplanation");
    return cards;
}

QStringList DictionaryResultViewModel::visibleCards() const
{
    if (!m_entry)
        return {};
    const bool loading = isLoadingCaseRelation();
    // A result that has arrived but holds an empty list counts as no relations, so merely having
    // an answer does not bring up the card.
    const bool hasRelations =
        m_controller && m_controller->caseRelationResult() && !m_controller->caseRelationResult()->caseRelations.isEmpty();
    const bool hasMorphology = m_controller && m_controller->morphologyAnalysis().has_value();
    return visibleCardsFor(*m_entry, loading, hasRelations, hasMorphology);
}

QString DictionaryResultViewModel::headword() const
{
    if (!m_entry)
        return {};
    const QString word = m_entry->russianWord();
    // Falls back to the query so that an entry without a Russian word still has a heading;
    // feedback reports the same text.
    return word.isEmpty() ? m_entry->query : word;
}

QString DictionaryResultViewModel::transcriptionLine() const
{
    if (!m_entry || m_entry->pronunciation.transcription.isEmpty())
        return {};
    // Some entries carry the brackets in the transcription itself; they are not doubled.
    const QString transcription = m_entry->pronunciation.transcription.trimmed();
    // Trimming comes first so that outer spaces cannot hide the brackets: " [dom] " becomes
    // "[dom]", and a bare "dom" also becomes "[dom]".
    if (transcription.startsWith(u'[') && transcription.endsWith(u']'))
        return transcription;
    return u'[' + transcription + u']';
}

QVariantList DictionaryResultViewModel::grammarFields() const
{
    QVariantList fields;
    if (!m_entry)
        return fields;
    // Both values are optional and a missing one adds no row, so the list has zero to two rows,
    // with the part of speech ahead of the gender.
    if (m_entry->grammar.partOfSpeech)
        fields << QVariantMap{{QStringLiteral("label"), QStringLiteral("词性")},
                              {QStringLiteral("value"), *m_entry->grammar.partOfSpeech}};
    if (m_entry->grammar.gender)
        fields << QVariantMap{{QStringLiteral("label"), QStringLiteral("性别")},
                              {QStringLiteral("value"), *m_entry->grammar.gender}};
    return fields;
}

QStringList DictionaryResultViewModel::normalForms() const
{
    // Applies the same conditions as the "morphology" card: a Russian entry and an analysis held
    // by the controller.
    if (!isRussianWord() || !m_controller || !m_controller->morphologyAnalysis())
        return {};
    return m_controller->morphologyAnalysis()->analysis.normalForms.normalForms;
}

QVariantList DictionaryResultViewModel::caseRelations() const
{
    QVariantList list;
    // Depends on the controller alone, so rows can exist for an entry that is not Russian;
    // visibleCardsFor is what keeps the card hidden then.
    if (!m_controller || !m_controller->caseRelationResult())
        return list;
    for (const CaseRelation &relation : m_controller->caseRelationResult()->caseRelations) {
        // Built anew for each relation, so examples stay nested under their own case. A relation
        // without examples is still listed, with an empty list.
        QVariantList examples;
        for (const CaseRelationExample &example : relation.examples)
            examples << QVariantMap{{QStringLiteral("russian"), example.russianExample},
                                    {QStringLiteral("chinese"), example.chineseTranslation}};
        list << QVariantMap{{QStringLiteral("caseDescription"), relation.caseDescription},
                            {QStringLiteral("meaning"), relation.meaning},
                            {QStringLiteral("examples"), examples}};
    }
    return list;
}

bool DictionaryResultViewModel::isLoadingCaseRelation() const
{
    return m_controller && m_controller->isLoadingCaseRelation();
}

QVariantList DictionaryResultViewModel::usageSections() const
{
    QVariantList list;
    if (!m_entry || !m_entry->usage)
        return list;
    // Skips an empty list, which matches the tests in visibleCardsFor: a section exists here
    // exactly when its card is shown. The summary for the collapsed state comes from the first
    // item, while "items" carries them all.
    const auto add = [&](const QString &key, const QString &title, const QString &icon, const QList<Example> &items) {
        if (items.isEmpty())
            return;
        list << QVariantMap{{QStringLiteral("key"), key},
                            {QStringLiteral("title"), title},
                            {QStringLiteral("icon"), icon},
                            {QStringLiteral("summary"), DictionaryResultRules::usageSummary(items)},
                            {QStringLiteral("items"), examplesView(items)}};
    };
    add(QStringLiteral("usageExamples"), QStringLiteral("用法示例"), QStringLiteral("quote"), m_entry->usage->examples);
    add(QStringLiteral("expressions"), QStringLiteral("常用表达"), QStringLiteral("document"), m_entry->usage->expressions);
    add(QStringLiteral("contexts"), QStringLiteral("使用场景"), QStringLiteral("place"), m_entry->usage->contexts);
    return list;
}

QVariantList DictionaryResultViewModel::sentenceParts() const
{
    QVariantList list;
    if (!m_entry || !m_entry->sentenceAnalysis)
        return list;
    const SentenceAnalysis &analysis = *m_entry->sentenceAnalysis;
    // Drops empty texts, so the labels that remain keep the order of the calls below without gaps.
    const auto add = [&](const QString &label, const QString &text) {
        if (!text.isEmpty())
            list << QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("text"), text}};
    };
    add(QStringLiteral("句子结构"), analysis.structure);
    add(QStringLiteral("语法分析"), analysis.grammarAnalysis);
    add(QStringLiteral("直译"), analysis.directTranslation);
    // An empty list joins to an empty text, which add then drops; two idioms "a" and "b" become
    // the single row text "a, b".
    add(QStringLiteral("惯用表达"), analysis.idiomsExplained.join(QStringLiteral(", ")));
    return list;
}

QVariantList DictionaryResultViewModel::relatedCategories() const
{
    QVariantList list;
    if (!m_entry || !m_entry->relatedWords)
        return list;
    const RelatedWords &words = *m_entry->relatedWords;
    // Passes the words on as a list and in full, unlike relatedWordsSummary, which takes at most
    // three synonyms and two antonyms and leaves the word family out.
    const auto add = [&](const QString &label, const QStringList &items) {
        if (!items.isEmpty())
            list << QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("words"), items}};
    };
    add(QStringLiteral("近义词"), words.synonyms);
    add(QStringLiteral("反义词"), words.antonyms);
    add(QStringLiteral("同源词"), words.wordFamily);
    return list;
}

QVariantList DictionaryResultViewModel::explanationSections() const
{
    QVariantList list;
    if (!m_entry || !m_entry->aiExplanation)
        return list;
    const AIExplanation &explanation = *m_entry->aiExplanation;
    // The colour is a QVariant because a QColor parameter could not carry the plain "no value"
    // used by the first section. Each text is split into bullets, so "a；b" arrives as two entries.
    const auto add = [&](const QString &title, const QString &icon, const QVariant &color, const QString &text) {
        if (!text.isEmpty())
            list << QVariantMap{{QStringLiteral("title"), title},
                                {QStringLiteral("icon"), icon},
                                {QStringLiteral("color"), color},
                                {QStringLiteral("bullets"), DictionaryResultRules::splitToBullets(text)}};
    };
    // An invalid colour tells the view to take the theme's primary colour.
    add(QStringLiteral("详细含义"), QStringLiteral("info"), QVariant(), explanation.detailedMeaning);
    add(QStringLiteral("使用指南"), QStringLiteral("guide"), chineseColor, explanation.usageGuide);
    add(QStringLiteral("学习技巧"), QStringLiteral("bulb"), tipsColor, explanation.learningTips);
    add(QStringLiteral("常见错误"), QStringLiteral("warning"), mistakesColor, explanation.commonMistakes);
    return list;
}

QVariantMap DictionaryResultViewModel::summariesFor(const DictionaryData &entry)
{
    // The morphology line is fixed text, so it is present even for an entry without an analysis.
    // Other keys are inserted only when there is something to show; a missing key means the card
    // has no summary.
    QVariantMap summaries{{QStringLiteral("morphology"), DictionaryResultRules::morphologySummary}};
    if (entry.usage) {
        const auto add = [&](const QString &key, const QList<Example> &items) {
            if (!items.isEmpty())
                summaries.insert(key, DictionaryResultRules::usageSummary(items));
        };
        add(QStringLiteral("usageExamples"), entry.usage->examples);
        add(QStringLiteral("expressions"), entry.usage->expressions);
        add(QStringLiteral("contexts"), entry.usage->contexts);
    }
    if (entry.sentenceAnalysis && !entry.sentenceAnalysis->structure.isEmpty())
        summaries.insert(QStringLiteral("sentenceAnalysis"),
                         DictionaryResultRules::cutSummary(entry.sentenceAnalysis->structure,
                                                           DictionaryResultRules::sentenceSummaryLength));
    if (entry.relatedWords) {
        // The result is empty when the entry has only a word family, so in that case no key is
        // written.
        const QString summary = DictionaryResultRules::relatedWordsSummary(*entry.relatedWords);
        if (!summary.isEmpty())
            summaries.insert(QStringLiteral("relatedWords"), summary);
    }
    if (entry.etymology && !entry.etymology->isEmpty())
        summaries.insert(QStringLiteral("etymology"),
                         DictionaryResultRules::cutSummary(*entry.etymology, DictionaryResultRules::noteSummaryLength));
    if (entry.culturalNotes && !entry.culturalNotes->isEmpty())
        summaries.insert(QStringLiteral("culturalNotes"), DictionaryResultRules::cutSummary(
                                                              *entry.culturalNotes, DictionaryResultRules::noteSummaryLength));
    // Only the detailed meaning feeds this summary. An explanation that has, say, just a usage
    // guide still gets its card from visibleCardsFor, but no summary.
    if (entry.aiExplanation && !entry.aiExplanation->detailedMeaning.isEmpty())
        summaries.insert(QStringLiteral("aiExplanation"),
                         DictionaryResultRules::cutSummary(entry.aiExplanation->detailedMeaning,
                                                           DictionaryResultRules::explanationSummaryLength));
    return summaries;
}

QVariantMap DictionaryResultViewModel::summaries() const
{
    return m_entry ? summariesFor(*m_entry) : QVariantMap();
}

QVariantMap DictionaryResultViewModel::feedback() const
{
    if (!m_entry)
        return {};
    // The context starts with the entry type and gains the part of speech only when the entry has
    // one, so that key may be missing.
    QVariantMap context{{QStringLiteral("查询类型"), m_entry->type}};
    if (m_entry->grammar.partOfSpeech)
        context.insert(QStringLiteral("词性"), *m_entry->grammar.partOfSpeech);
    // The pronunciation is the raw transcription, without the brackets that transcriptionLine adds
    // for display.
    return {{QStringLiteral("context"), context},
            {QStringLiteral("translation"), m_entry->translation},
            {QStringLiteral("word"), headword()},
            {QStringLiteral("pronunciation"), m_entry->pronunciation.transcription}};
}
