/*
 * Turns a morphology analysis into the values and list rows its view shows. An analysis arrives
 * through setAnalysis(), called by an owner or by followController() when the dictionary
 * controller signals a change. A new analysis object has its flags, declension tables and colours
 * computed once and cached, while the tag rows, lexeme rows and root data are derived afresh on
 * request. Every change of state ends in _notify(), which refills the two list models before it
 * tells the views which properties differ. Theme and study settings are looked up in the running
 * application, and both may be absent.
 */
#include "morphology_analysis_view_model.h"

#include "modules/word_widgets/changed_properties.h"

#include "global/services/theme_service.h"
#include "modules/dictionary/dictionary_controller.h"
#include "modules/dictionary/managers/dictionary_study_settings.h"
#include "utils/morphology_translator.h"

#include "container.h"

#include <QVariantMap>

namespace {

// Plain case-sensitive substring search: the fragments are lower case, so the caller must pass
// lower-cased text. A short fragment also covers longer tags, as "pro" does "pron".
bool analysisContainsAny(const QString &text, std::initializer_list<const char16_t *> fragments)
{
    for (const char16_t *fragment : fragments)
        if (text.contains(QString::fromUtf16(fragment)))
            return true;
    return false;
}

} // namespace

MorphologyFlags MorphologyFlags::of(const SmartAnalysisResult &analysis)
{
    MorphologyFlags flags;
    // The first two entries are joined even when empty, which only leaves a stray comma. A primary
    // "NOUN", an empty second entry and a tag "ADJF" give "noun,,adjf", which counts as both
    // noun-like and adjective-like.
    QStringList parts{analysis.primaryPos, analysis.analysis.comprehensiveChanges.pos};
    for (const PosTag &tag : analysis.analysis.posTagging.posTags)
        if (!tag.pos.isEmpty())
            parts << tag.pos;
    flags.posText = parts.join(u',').toLower();
    flags.nounLike = analysisContainsAny(flags.posText, {u"noun", u"名词", u"существительное", u"subst", u"npro", u"adpro",
                                                 u"pro", u"pron", u"местоим"});
    flags.adjectiveLike =
        analysisContainsAny(flags.posText, {u"adj", u"形容词", u"прил", u"adjf", u"adjs", u"comp", u"supr"});
    flags.verbLike = analysisContainsAny(flags.posText, {u"verb", u"动词", u"глаг", u"infn", u"prtf", u"grnd", u"prts"});
    const ComprehensiveChangesData &changes = analysis.analysis.comprehensiveChanges;
    // The part of speech alone shows no table: the data must be there too. Noun and adjective
    // declensions also need at least one cell, whereas a verb conjugation only has to be present.
    flags.hasNounDeclension = flags.nounLike && changes.nounDeclension && !changes.nounDeclension->cells.isEmpty();
    flags.hasAdjectiveDeclension =
        flags.adjectiveLike && changes.adjectiveDeclension && !changes.adjectiveDeclension->cells.isEmpty();
    flags.hasVerbConjugation = flags.verbLike && changes.verbConjugation.has_value();
    return flags;
}

MorphologyAnalysisViewModel::MorphologyAnalysisViewModel(QObject *parent) : QObject(parent)
{
    // The colours follow a theme switched while an entry is open (the analysis itself is not
    // examined again for it): kept from the last analysis, a dark page would keep white boxes
    // and grey headings until the next look-up.
    if (const ThemeService *theme = zf::Container::instance().tryFind<ThemeService>()) {
        // Without a theme service this is skipped and the default styles, light mode, stay in
        // place.
        m_styles = MorphologyAnalysisStyles{theme->isDarkMode()};
        connect(theme, &ThemeService::isDarkModeChanged, this, [this, theme] {
            m_styles = MorphologyAnalysisStyles{theme->isDarkMode()};
            _notify();
        });
    }
    _notify();
}

void MorphologyAnalysisViewModel::_notify()
{
    // Asked on every notification, so settings registered or replaced after construction are
    // picked up at the next one.
    followSettings();
    // The models are exposed as CONSTANT properties, so views learn of new rows from the models
    // themselves and not from a property signal.
    m_posTagsModel->setRows(posTags());
    m_lexemesModel->setRows(lexemes());
    notifyChangedProperties(this, staticMetaObject, m_shown);
}

// The root-analysis switch is changed on the study settings page while a card stays open below it
// (a flash card, a learning result): the root section shows or hides at once.
void MorphologyAnalysisViewModel::followSettings()
{
    const DictionaryStudySettings *settings = DictionaryStudySettings::registered();
    if (settings == m_settings)
        return;
    // Dropping the old connection first keeps a replaced settings object from triggering
    // _notify(). On the first call the connection is empty and this does nothing.
    disconnect(m_settingsConnection);
    m_settings = settings;
    if (settings)
        m_settingsConnection = connect(settings, &DictionaryStudySettings::changed, this, &MorphologyAnalysisViewModel::_notify);
}

void MorphologyAnalysisViewModel::setAnalysis(std::shared_ptr<const SmartAnalysisResult> analysis,
                                              std::optional<RootAspectAnalysisResult> rootAspect)
{
    // Replaced on every call, even for the same analysis: a caller that leaves the argument out
    // clears the root data.
    m_rootAspect = std::move(rootAspect);
    // Compares the pointers, not the contents. An equal analysis in another object is computed
    // again, so followController() passes the held pointer back when nothing differs.
    if (analysis != m_analysis) {
        m_analysis = std::move(analysis);
        _updateCachedData();
    }
    _notify();
}

void MorphologyAnalysisViewModel::setRootAspect(std::optional<RootAspectAnalysisResult> rootAspect)
{
    m_rootAspect = std::move(rootAspect);
    _notify();
}

void MorphologyAnalysisViewModel::_updateCachedData()
{
    ++m_computations;
    const ThemeService *theme = zf::Container::instance().tryFind<ThemeService>();
    m_styles = MorphologyAnalysisStyles{theme && theme->isDarkMode()};
    // The flags must be set before the declension, which is built only if they report a table to
    // show. A null analysis resets both to their empty defaults.
    m_flags = m_analysis ? MorphologyFlags::of(*m_analysis) : MorphologyFlags{};
    m_declension = m_analysis && m_flags.showsDeclension() ? DeclensionTables::build(*m_analysis) : DeclensionSectionData{};
}

void MorphologyAnalysisViewModel::setController(DictionaryController *controller)
{
    if (controller == m_controller)
        return;
    disconnect(m_controllerConnection);
    m_controller = controller;
    if (m_controller)
        m_controllerConnection =
            connect(m_controller, &DictionaryController::changed, this, &MorphologyAnalysisViewModel::followController);
    // Takes over the new controller's present state at once instead of waiting for its next
    // signal; with a null controller it clears the analysis and the root data.
    followController();
    _notify();
}

// The controller signals every change of its state; a new analysis object is made only when the
// analysis it holds is another one. Any change is a new look at the entry: the root-analysis
// switch, which has no signal of its own, is asked again then, so a switch turned off in the study
// settings takes the root section away at the entry's next change.
void MorphologyAnalysisViewModel::followController()
{
    if (!m_controller) {
        setAnalysis(nullptr);
        return;
    }
    const std::optional<SmartAnalysisResult> &current = m_controller->morphologyAnalysis();
    // Starts from the held object, so equal contents keep the same pointer and the cache.
    // Different contents are copied, which leaves the shown analysis independent of later changes
    // in the controller.
    std::shared_ptr<const SmartAnalysisResult> next = m_analysis;
    if (!current)
        next = nullptr;
    else if (!m_analysis || *m_analysis != *current)
        next = std::make_shared<const SmartAnalysisResult>(*current);
    const std::optional<RootAspectAnalysisResult> &rootAspect = m_controller->rootAspectAnalysis();
    if (next == m_analysis && rootAspect == m_rootAspect) {
        _notify();
        return;
    }
    setAnalysis(next, rootAspect);
}

QString MorphologyAnalysisViewModel::primaryPos() const
{
    return m_analysis ? m_analysis->primaryPos : QString();
}

QString MorphologyAnalysisViewModel::primaryPosLabel() const
{
    return primaryPos().isEmpty() ? QString() : MorphologyTranslator::translatePos(primaryPos());
}

QStringList MorphologyAnalysisViewModel::normalForms() const
{
    return m_analysis ? m_analysis->analysis.normalForms.normalForms : QStringList();
}

QVariantList MorphologyAnalysisViewModel::posTags() const
{
    QVariantList list;
    if (!m_analysis)
        return list;
    for (const PosTag &tag : m_analysis->analysis.posTagging.posTags) {
        QStringList labels;
        for (const QString &grammeme : tag.grammemes)
            labels << MorphologyTranslator::translateGrammeme(grammeme);
        list << QVariantMap{{QStringLiteral("word"), tag.word}, {QStringLiteral("grammemes"), labels}};
    }
    return list;
}

QVariant MorphologyAnalysisViewModel::declension() const
{
    return m_declension.toVariant();
}

// Needs the registered settings, their switch turned on and at least one root entry.
// rootAnalysis() does not look at the switch, so this value decides whether the section is shown.
bool MorphologyAnalysisViewModel::showRootAnalysis() const
{
    const DictionaryStudySettings *settings = DictionaryStudySettings::registered();
    return settings && settings->isRootAnalysisEnabled() && m_rootAspect && !m_rootAspect->rootAnalysis.isEmpty();
}

QVariantMap MorphologyAnalysisViewModel::rootAnalysis() const
{
    if (!m_rootAspect || m_rootAspect->rootAnalysis.isEmpty())
        return {};
    // Only the first entry is shown, however many the analysis holds.
    const RootAspectAnalysis &entry = m_rootAspect->rootAnalysis.first();
    QVariantMap map{{QStringLiteral("root"), entry.root},
                    {QStringLiteral("stem"), entry.stem},
                    {QStringLiteral("hasAspect"), entry.aspect.has_value()},
                    {QStringLiteral("aspectName"), entry.aspectName().value_or(QString())},
                    {QStringLiteral("hasAspectPair"), false}};
    // The pair needs the entry's own aspect as well as a non-empty aspect of its own. "perf" with
    // the word "сделать" gives "完成体: сделать"; any other value gets the "未完成体" label. Without a
    // pair the two label keys are missing from the map.
    if (entry.aspect && entry.aspectPair && !entry.aspectPair->aspect.isEmpty()) {
        map.insert(QStringLiteral("hasAspectPair"), true);
        map.insert(QStringLiteral("aspectPairLabel"),
                   (entry.aspectPair->aspect == QStringLiteral("perf") ? QStringLiteral("完成体")
                                                                        : QStringLiteral("未完成体")) +
                       QStringLiteral(": ") + entry.aspectPair->word);
        map.insert(QStringLiteral("aspectPairWord"), entry.aspectPair->word);
    }
    return map;
}

QList<Lexeme> MorphologyAnalysisViewModel::dedupeLexemes(const QList<Lexeme> &lexemes)
{
    QList<Lexeme> kept;
    // Maps a word to its index in the kept list, so a richer duplicate replaces the earlier one in
    // place. Words A (3 forms), B (2), A (5) become A (5), B (2). The sizes compared are raw
    // counts, repeated forms included.
    QHash<QString, qsizetype> place;
    for (const Lexeme &lexeme : lexemes) {
        const auto found = place.constFind(lexeme.word);
        if (found == place.constEnd()) {
            place.insert(lexeme.word, kept.size());
            kept << lexeme;
        } else if (lexeme.lexemeForms.size() > kept.at(*found).lexemeForms.size()) {
            kept[*found] = lexeme;
        }
    }
    return kept;
}

QStringList MorphologyAnalysisViewModel::distinctForms(const Lexeme &lexeme)
{
    QStringList forms;
    for (const LexemeForm &form : lexeme.lexemeForms)
        if (!forms.contains(form.word))
            forms << form.word;
    return forms;
}

QString MorphologyAnalysisViewModel::moreFormsText(int hidden)
{
    return QStringLiteral("还有 ") + QString::number(hidden) + QStringLiteral(" 个词形，点击展开查看全部");
}

QVariantList MorphologyAnalysisViewModel::lexemes() const
{
    QVariantList list;
    if (!m_analysis)
        return list;
    for (const Lexeme &lexeme : dedupeLexemes(m_analysis->analysis.stemLexeme.lexemes)) {
        const QStringList forms = distinctForms(lexeme);
        const bool expanded = isLexemeExpanded(lexeme.word);
        // The badge counts all distinct forms even when the list is cut. Nine forms while
        // collapsed show six, with a badge of 9 and a text for 3 more; exactly six are not cut and
        // have no text.
        const bool cut = !expanded && forms.size() > collapsedFormCount;
        list << QVariantMap{{QStringLiteral("word"), lexeme.word},
                            {QStringLiteral("badge"), QString::number(forms.size()) + QStringLiteral(" 个词形")},
                            {QStringLiteral("expanded"), expanded},
                            {QStringLiteral("forms"), cut ? forms.mid(0, collapsedFormCount) : forms},
                            {QStringLiteral("moreText"),
                             cut ? moreFormsText(int(forms.size()) - collapsedFormCount) : QString()}};
    }
    return list;
}

QStringList MorphologyAnalysisViewModel::suggestions() const
{
    return m_analysis ? m_analysis->analysis.spellCheck.suggestions : QStringList();
}

void MorphologyAnalysisViewModel::toggleLexeme(const QString &word)
{
    // Keyed by word and not by row, so the state outlasts a change of analysis. An unknown word
    // counts as collapsed, so its first toggle opens it.
    m_expandedLexemes.insert(word, !isLexemeExpanded(word));
    _notify();
}

void MorphologyAnalysisViewModel::expandLexeme(const QString &word)
{
    // Unlike a toggle, repeating this leaves the lexeme open.
    m_expandedLexemes.insert(word, true);
    _notify();
}
