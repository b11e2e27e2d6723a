/*
 * Builds the course's topic list, keeps completion and progress in step with the preferences
 * store, and puts together the questions of a topic test. Until load has run the list is empty, so
 * an id lookup gives -1 and progress updates are dropped. A change of progress replaces the topic
 * in m_topics, writes the store and then sends the changed signal. Test assembly only reads: it
 * takes the topic's own questions, and borrows from other topics when there are none.
 */
#include "grammar_course.h"

#include "grammar_analytics.h"
#include "grammar_content.h"
#include "grammar_exercise_types.h"
#include "grammar_test_bank.h"
#include "grammar_test_bank_supplement.h"
#include "grammar_test_extended.h"
#include "grammar_test_others.h"
#include "grammar_test_phonetics.h"
#include "grammar_test_style.h"
#include "grammar_test_syntax.h"
#include "grammar_test_syntax_part2.h"
#include "grammar_test_syntax_part3.h"
#include "grammar_test_vocabulary.h"

#include "base/api/json_input.h"
#include "base/sp_service.h"
#include "utils/log_utils.h"

#include "error_text.h"

#include "container.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>
#include <exception>
#include <utility>

namespace {

// Holds the ids of the completed topics as a list; the next key holds a JSON object from topic id
// to progress. Both strings name data already stored, so changing either one loses sight of
// earlier progress.
const QString kCompletedKey = QStringLiteral("grammar_completed_topics");
const QString kProgressKey = QStringLiteral("grammar_progress");

// Topic id -> the operation of its fuller rule set, which replaces the rules the topic is built with.
const std::pair<const char *, QList<GrammarRule> (*)()> kExpandedRules[] = {
    {"noun_cases", &GrammarRulesExpansion::getNounCasesRules},
    {"verb_aspects", &GrammarRulesExpansion::getVerbAspectsRules},
    {"adjective_agreement", &GrammarRulesExpansion::getAdjectiveAgreementRules},
    {"word_order", &GrammarRulesExpansion::getWordOrderRules},
    {"pronouns", &GrammarRulesExpansion::getPronounRules},
    {"numerals", &GrammarRulesExpansion::getNumeralRules},
    {"prepositions", &GrammarRulesExpansion::getPrepositionRules},
    {"tenses", &GrammarRulesExpansion::getTenseRules},
    {"voice", &GrammarRulesExpansion::getVoiceRules},
    {"action_verbs", &GrammarRulesExpansion::getActionVerbRules},
    {"conditionals", &GrammarRulesExpansion2::getConditionalsRules},
    {"comparison", &GrammarRulesExpansion2::getComparisonRules},
    {"participles", &GrammarRulesExpansion3::getParticipleDetailedRules},
    {"gerunds", &GrammarRulesExpansion2::getGerundRules},
    {"complex_sentences", &GrammarRulesExpansion2::getComplexSentenceRules},
    {"mood_modality", &GrammarRulesExpansion2::getMoodModalityRules},
    {"verbs_of_motion", &GrammarRulesExpansion3::getMotionVerbRules},
    {"impersonal_sentences", &GrammarRulesExpansion3::getImpersonalRules},
    {"reported_speech", &GrammarRulesExpansion3::getReportedSpeechRules},
    {"hypothetical_wishes", &GrammarRulesExpansion3::getHypotheticalRules},
    {"emphasis_focus", &GrammarRulesExpansion3::getEmphasisRules},
    {"lexical_grammar", &GrammarRulesExpansion3::getLexicalGrammarRules},
    {"phonetic_grammar", &GrammarRulesExpansion3::getPhoneticGrammarRules},
    {"stylistic_grammar", &GrammarRulesExpansion3::getStylisticGrammarRules},
};

} // namespace

// Starts with the built-in sources, so a test can be assembled without a setter call; each setter
// replaces its part whole.
GrammarCourse::GrammarCourse(QObject *parent)
    : QObject(parent), m_sources(defaultQuestionSources()), m_comprehensive(&GrammarTestBank::getComprehensiveTests)
{
}

void GrammarCourse::load()
{
    // The order matters: the rule expansion stores topics back with completion false and progress
    // 0.0, so progress restored before it would be wiped.
    _initializeTopics();
    _loadProgress();
}

std::vector<GrammarCourse::QuestionSource> GrammarCourse::defaultQuestionSources()
{
    // The order decides which questions make up a test, since asking stops once 40 are gathered.
    // The two generate functions shuffle on each call, so a topic that reaches them can get
    // different questions from one test to the next.
    return {&GrammarTestBank::getAdvancedTests, &GrammarTestBankSupplement::getSupplementTests,
            &GrammarTestExtended::getAllExtendedTests, &GrammarExerciseAdvanced::generateComprehensiveTests,
            &GrammarExerciseTypes::generateMixedExercises, &GrammarTestSyntax::getSyntaxTests,
            &GrammarTestSyntaxPart2::getSyntaxPart2Tests, &GrammarTestSyntaxPart3::getSyntaxPart3Tests,
            &GrammarTestPhonetics::getPhoneticsTests, &GrammarTestStyle::getStyleTests,
            &GrammarTestVocabulary::getVocabularyTests, &GrammarTestOthers::getOthersTests};
}

QList<GrammarQuestion> GrammarCourse::comprehensiveQuestions() const
{
    // An empty function gives an empty list here; calling it would throw std::bad_function_call.
    return m_comprehensive ? m_comprehensive() : QList<GrammarQuestion>();
}

void GrammarCourse::_initializeTopics()
{
    QList<GrammarTopic> all = GrammarContent::topics(QStringLiteral("grammar_core_topics"));
    all << GrammarDataExpansionPart4::getNewTopics() << GrammarDataExpansionPart5::getUncommonTopics()
        << AdvancedGrammarTopics::getAdvancedTopics() << GrammarRulesDetailed::getDetailedTopics();
    // This signal goes out before the fuller rule sets are in, so a listener first sees the topics
    // with the rules they were built with.
    m_topics = all;
    emit changed();
    _expandTopicRules();
}

void GrammarCourse::_expandTopicRules()
{
    // Each topic stored back is told on its own.
    for (qsizetype i = 0; i < m_topics.size(); ++i) {
        const GrammarTopic &topic = m_topics.at(i);
        // A topic keeps its own rules unless its id is in the table; a match replaces the list
        // whole, with no merging. The table holds functions, so a set is built only for a topic
        // that matches.
        QList<GrammarRule> rules = topic.rules;
        for (const auto &[key, set] : kExpandedRules)
            if (topic.id == QLatin1String(key))
                rules = set();
        // A topic with no rules from either place stays as it was built and sends no signal.
        if (rules.isEmpty())
            continue;
        // The change is made on a copy, because topic refers to the element inside m_topics. That
        // reference must not be used after the assignment below, which may detach the list and
        // move its elements.
        GrammarTopic replaced = topic.copyWith(false, 0.0);
        replaced.rules = rules;
        m_topics[i] = replaced;
        emit changed();
    }
}

QStringList GrammarCourse::categoriesOf(const QList<GrammarTopic> &topics)
{
    // The list starts with "all", the value that stands for no category filter, and the rest
    // follow in the order in which the topics first show them.
    QStringList out{QStringLiteral("all")};
    for (const GrammarTopic &topic : topics)
        if (!out.contains(topic.category))
            out << topic.category;
    return out;
}

QVariantMap GrammarCourse::statisticsOf(const QList<GrammarTopic> &topics)
{
    int completed = 0;
    double progress = 0.0;
    for (const GrammarTopic &topic : topics) {
        completed += topic.isCompleted ? 1 : 0;
        progress += topic.progress;
    }
    // An empty list gives 0.0 for both ratios instead of a division by zero. The cast keeps the
    // fraction: 3 completed of 69 give about 0.043, where int division would give 0. The mean
    // progress also counts unfinished topics: one completed at 1.0 and one open at 0.5 give 0.75,
    // with a completion rate of 0.5.
    const auto total = int(topics.size());
    return {{QStringLiteral("completed"), completed},
            {QStringLiteral("total"), total},
            {QStringLiteral("progress"), total ? progress / total : 0.0},
            {QStringLiteral("completionRate"), total ? double(completed) / total : 0.0}};
}

int GrammarCourse::firstIndexOf(const QString &topicId) const
{
    for (qsizetype i = 0; i < m_topics.size(); ++i)
        if (m_topics.at(i).id == topicId)
            return int(i);
    return -1;
}

void GrammarCourse::markTopicCompleted(const QString &topicId)
{
    const int index = firstIndexOf(topicId);
    // An unknown id changes nothing, writes nothing and sends no signal.
    if (index < 0)
        return;
    // Progress goes to 1.0 together with completion, the same pair that _loadProgress gives a
    // topic on the completed list.
    m_topics[index] = m_topics.at(index).copyWith(true, 1.0);
    _saveProgress();
    emit changed();
}

QString GrammarCourse::getRecommendedNextTopic() const
{
    // The analytics result wins over the list order, and its first id is returned without checking
    // it against m_topics or against completion.
    const QStringList weakest = GrammarAnalytics::analyzeWeaknesses().value(QStringLiteral("weakest_topics")).toStringList();
    if (!weakest.isEmpty())
        return weakest.first();
    for (const GrammarTopic &topic : m_topics)
        if (!topic.isCompleted)
            return topic.id;
    return {};
}

// ---- stored progress

void GrammarCourse::_saveProgress()
{
    // A failed save is logged and goes no further, so the callers still send their signal and the
    // new state holds in memory. Without a store the save is skipped silently.
    try {
        auto *sp = zf::Container::instance().tryFind<SpService>();
        if (!sp)
            return;
        // Both values are rebuilt from m_topics on every save, so a stored id that no topic
        // carries any more drops out.
        QStringList completed;
        QJsonObject progress;
        for (const GrammarTopic &topic : m_topics) {
            if (topic.isCompleted)
                completed << topic.id;
            progress.insert(topic.id, topic.progress);
        }
        sp->setList(kCompletedKey, completed);
        sp->setString(kProgressKey, QString::fromUtf8(QJsonDocument(progress).toJson(QJsonDocument::Compact)));
    } catch (...) {
        LogUtils::printErrorStack(zf::errorText(std::current_exception()), QString(),
                                  QStringLiteral("GrammarController _saveProgress"));
    }
}

// Completion comes from the stored list; the progress of a topic not completed comes back from
// the stored map, so a test score survives a restart.
void GrammarCourse::_loadProgress()
{
    try {
        auto *sp = zf::Container::instance().tryFind<SpService>();
        if (!sp)
            return;
        const QString progressText = sp->getString(kProgressKey);
        const QStringList completed = sp->getList(kCompletedKey);
        // With nothing stored, the topics stay as built and no signal is sent.
        if (progressText.isEmpty() && completed.isEmpty())
            return;
        // Parsing comes before the loop, so an exception here leaves no topic half restored.
        const QJsonObject progress = JsonInput::parseDocument(progressText.toUtf8()).object();
        const QSet<QString> done(completed.begin(), completed.end());
        // Each topic stored back is told on its own, as the rule sets are.
        for (qsizetype i = 0; i < m_topics.size(); ++i) {
            const GrammarTopic &topic = m_topics.at(i);
            const bool isDone = done.contains(topic.id);
            const double stored = progress.value(topic.id).toDouble(0.0);
            const double value = isDone ? 1.0 : (stored >= 0.0 && stored <= 1.0 ? stored : 0.0);
            GrammarTopic restored = topic.copyWith(isDone, value);
            m_topics[i] = std::move(restored);
            emit changed();
        }
    } catch (...) {
        LogUtils::printErrorStack(zf::errorText(std::current_exception()), QString(),
                                  QStringLiteral("GrammarController _loadProgress"));
    }
}

QList<GrammarQuestion> GrammarCourse::fallbackQuestions(const QString &topicId)
{
    const QJsonObject fallback = GrammarContent::file(QStringLiteral("grammar_test_fallback")).value(u"fallback").toObject();
    return GrammarContent::questions(fallback.value(topicId), topicId);
}

QList<GrammarQuestion> GrammarCourse::_ownQuestions(const QString &topicId) const
{
    QList<GrammarQuestion> questions;
    for (const QuestionSource &source : m_sources) {
        // The check runs between sources, not within one, so the result can pass 40: with 35
        // gathered, a source that gives 10 makes 45, and the next is not asked. Both callers cut
        // the list to length.
        if (questions.size() >= testLength)
            break;
        // A source's list may end with a block of another topic's questions (the noun cases' set
        // closes with verb aspects): those belong to that topic's test.
        for (const GrammarQuestion &question : source(topicId))
            if (question.topicId == topicId)
                questions << question;
    }
    // A topic without fallback questions of its own gets no stand-in question: one with the
    // options "选项A" to "选项D" has no answer a learner could know.
    if (questions.size() < testLength)
        questions << fallbackQuestions(topicId);
    return questions;
}

QList<GrammarQuestion> GrammarCourse::_borrowedQuestions(const QString &topicId, const QString &category) const
{
    QList<GrammarQuestion> borrowed;
    // Starting with the topic itself keeps it from borrowing its own questions; the set also keeps
    // a second entry with the same id from being asked again.
    QSet<QString> asked{topicId};
    QSet<QString> taken;
    for (const GrammarTopic &topic : m_topics) {
        if (borrowed.size() >= testLength)
            break;
        if ((!category.isEmpty() && topic.category != category) || asked.contains(topic.id))
            continue;
        asked.insert(topic.id);
        for (GrammarQuestion question : _ownQuestions(topic.id)) {
            if (taken.contains(question.id))
                continue;
            taken.insert(question.id);
            question.topicId = topicId;
            borrowed << question;
        }
    }
    // The last topic asked is added whole, so 38 questions plus 5 make 43, cut here to 40.
    return borrowed.mid(0, testLength);
}

GrammarCourse::Test GrammarCourse::assembleTest(const QString &topicId) const
{
    QList<GrammarQuestion> questions = _ownQuestions(topicId);
    if (!questions.isEmpty()) {
        // Each round appends at most the whole list, so it doubles until the rest fits: 15 become
        // 30, then 10 more make 40. An empty list would never grow, which is why the check above
        // must come first.
        while (questions.size() < testLength)
            questions << questions.mid(0, std::min(testLength - questions.size(), questions.size()));
        return {questions.mid(0, testLength), QString()};
    }
    // Nothing of its own: the other topics of its category, else the whole course, each question once.
    const int at = firstIndexOf(topicId);
    const QString category = at >= 0 ? m_topics.at(at).category : QString();
    // An empty category would make _borrowedQuestions search every topic, and the note would then
    // wrongly speak of the same category; hence the guard.
    QList<GrammarQuestion> borrowed = category.isEmpty() ? QList<GrammarQuestion>() : _borrowedQuestions(topicId, category);
    const bool fromCategory = !borrowed.isEmpty();
    if (!fromCategory)
        borrowed = _borrowedQuestions(topicId, QString());
    // The note is for a known topic that did borrow; an unknown id can still get questions from
    // the whole course, but without a note.
    if (at < 0 || borrowed.isEmpty())
        return {borrowed, QString()};
    // The count is taken after the cut to 40, so it matches the questions handed out.
    return {borrowed, QStringLiteral("本专题暂无专属题目，本次测试的 %1 道题取自%2")
                          .arg(borrowed.size())
                          .arg(fromCategory ? QStringLiteral("同类专题") : QStringLiteral("其他专题"))};
}

void GrammarCourse::updateTopicProgress(const QString &topicId, double score)
{
    const int index = firstIndexOf(topicId);
    if (index < 0)
        return;
    // The score is a fraction, with 1.0 as full marks: 0.8 is passed on as progress with
    // completion false, even for a topic completed earlier.
    m_topics[index] = m_topics.at(index).copyWith(score >= 1.0, score);
    _saveProgress();
    emit changed();
}
