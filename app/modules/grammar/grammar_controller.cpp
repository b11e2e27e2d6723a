#include "grammar_controller.h"

#include "grammar_analytics.h"
#include "grammar_content.h"
#include "grammar_exercise_types.h"
#include "grammar_pages.h"
#include "grammar_text.h"
#include "word_query_opener.h"

#include "base/api/json_input.h"
#include "config/app_routes.h"
#include "global/services/hybrid_tts_service.h"
#include "global/services/sp_service.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "container.h"
#include "router.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <cmath>
#include <exception>
#include <utility>

namespace {

const QString kTag = QStringLiteral("GrammarController");
const QString kCompletedKey = QStringLiteral("grammar_completed_topics");
const QString kProgressKey = QStringLiteral("grammar_progress");

// Topic id -> its fuller rule set, which replaces the rules the topic is built with.
const std::pair<const char *, const char *> kExpandedRules[] = {
    {"noun_cases", "GrammarRulesExpansion.getNounCasesRules"},
    {"verb_aspects", "GrammarRulesExpansion.getVerbAspectsRules"},
    {"adjective_agreement", "GrammarRulesExpansion.getAdjectiveAgreementRules"},
    {"word_order", "GrammarRulesExpansion.getWordOrderRules"},
    {"pronouns", "GrammarRulesExpansion.getPronounRules"},
    {"numerals", "GrammarRulesExpansion.getNumeralRules"},
    {"prepositions", "GrammarRulesExpansion.getPrepositionRules"},
    {"tenses", "GrammarRulesExpansion.getTenseRules"},
    {"voice", "GrammarRulesExpansion.getVoiceRules"},
    {"action_verbs", "GrammarRulesExpansion.getActionVerbRules"},
    {"conditionals", "GrammarRulesExpansion2.getConditionalsRules"},
    {"comparison", "GrammarRulesExpansion2.getComparisonRules"},
    {"participles", "GrammarRulesExpansion3.getParticipleDetailedRules"},
    {"gerunds", "GrammarRulesExpansion2.getGerundRules"},
    {"complex_sentences", "GrammarRulesExpansion2.getComplexSentenceRules"},
    {"mood_modality", "GrammarRulesExpansion2.getMoodModalityRules"},
    {"verbs_of_motion", "GrammarRulesExpansion3.getMotionVerbRules"},
    {"impersonal_sentences", "GrammarRulesExpansion3.getImpersonalRules"},
    {"reported_speech", "GrammarRulesExpansion3.getReportedSpeechRules"},
    {"hypothetical_wishes", "GrammarRulesExpansion3.getHypotheticalRules"},
    {"emphasis_focus", "GrammarRulesExpansion3.getEmphasisRules"},
    {"lexical_grammar", "GrammarRulesExpansion3.getLexicalGrammarRules"},
    {"phonetic_grammar", "GrammarRulesExpansion3.getPhoneticGrammarRules"},
    {"stylistic_grammar", "GrammarRulesExpansion3.getStylisticGrammarRules"},
};

QString percentText(double fraction) { return QString::number(GrammarController::percentOf(fraction)) + u'%'; }

} // namespace

GrammarController::GrammarController(QObject *parent)
    : BaseController(parent), m_sources(defaultQuestionSources()), m_comprehensive(&GrammarTestBank::getComprehensiveTests)
{
}

void GrammarController::onInit()
{
    BaseController::onInit();
    _initializeTopics();
    _loadProgress();
}

std::vector<GrammarController::QuestionSource> GrammarController::defaultQuestionSources()
{
    return {&GrammarExerciseAdvanced::generateComprehensiveTests, &GrammarExerciseTypes::generateMixedExercises};
}

// ---- topics

void GrammarController::_initializeTopics()
{
    QList<GrammarTopic> all = GrammarContent::topics(QStringLiteral("grammar_core_topics"));
    all << GrammarDataExpansionPart4::getNewTopics() << GrammarDataExpansionPart5::getUncommonTopics()
        << AdvancedGrammarTopics::getAdvancedTopics() << GrammarRulesDetailed::getDetailedTopics();
    m_topics = all;
    notify();
    _expandTopicRules();
}

void GrammarController::_expandTopicRules()
{
    for (qsizetype i = 0; i < m_topics.size(); ++i) {
        const GrammarTopic &topic = m_topics.at(i);
        QList<GrammarRule> rules = topic.rules;
        for (const auto &[key, set] : kExpandedRules)
            if (topic.id == QLatin1String(key))
                rules = GrammarContent::ruleSet(QString::fromLatin1(set));
        if (rules.isEmpty())
            continue;
        GrammarTopic replaced = topic.copyWith(false, 0.0);
        replaced.rules = rules;
        m_topics[i] = replaced;
    }
    notify();
}

QStringList GrammarController::categoriesOf(const QList<GrammarTopic> &topics)
{
    QStringList out{QStringLiteral("all")};
    for (const GrammarTopic &topic : topics)
        if (!out.contains(topic.category))
            out << topic.category;
    return out;
}

QStringList GrammarController::categories() const { return categoriesOf(m_topics); }

bool GrammarController::passesFilter(const GrammarTopic &topic) const
{
    if (m_currentCategory != QLatin1String("all") && topic.category != m_currentCategory)
        return false;
    if (m_searchKeyword.isEmpty())
        return true;
    const QString keyword = m_searchKeyword.toLower();
    if (topic.title.toLower().contains(keyword) || topic.description.toLower().contains(keyword))
        return true;
    for (const QString &point : topic.keyPoints)
        if (point.toLower().contains(keyword))
            return true;
    return false;
}

QList<GrammarTopic> GrammarController::filteredTopics() const
{
    QList<GrammarTopic> out;
    for (const GrammarTopic &topic : m_topics)
        if (passesFilter(topic))
            out << topic;
    return out;
}

QVariantMap GrammarController::statisticsOf(const QList<GrammarTopic> &topics)
{
    int completed = 0;
    double progress = 0.0;
    for (const GrammarTopic &topic : topics) {
        completed += topic.isCompleted ? 1 : 0;
        progress += topic.progress;
    }
    const auto total = int(topics.size());
    return {{QStringLiteral("completed"), completed},
            {QStringLiteral("total"), total},
            {QStringLiteral("progress"), total ? progress / total : 0.0},
            {QStringLiteral("completionRate"), total ? double(completed) / total : 0.0}};
}

QVariantMap GrammarController::statistics() const { return statisticsOf(m_topics); }

void GrammarController::setCategory(const QString &category)
{
    m_currentCategory = category;
    notify();
}

void GrammarController::setSearchKeyword(const QString &keyword)
{
    m_searchKeyword = keyword;
    notify();
}

void GrammarController::setCurrentTopicIndex(int index)
{
    if (index < 0 || index >= m_topics.size())
        return;
    m_currentTopicIndex = index;
    notify();
}

int GrammarController::firstIndexOf(const QString &topicId) const
{
    for (qsizetype i = 0; i < m_topics.size(); ++i)
        if (m_topics.at(i).id == topicId)
            return int(i);
    return -1;
}

void GrammarController::markTopicCompleted(const QString &topicId)
{
    const int index = firstIndexOf(topicId);
    if (index < 0)
        return;
    m_topics[index] = m_topics.at(index).copyWith(true, 1.0);
    _saveProgress();
    notify();
}

QString GrammarController::getRecommendedNextTopic() const
{
    const QStringList weakest = GrammarAnalytics::analyzeWeaknesses().value(QStringLiteral("weakest_topics")).toStringList();
    if (!weakest.isEmpty())
        return weakest.first();
    for (const GrammarTopic &topic : m_topics)
        if (!topic.isCompleted)
            return topic.id;
    return {};
}

// ---- stored progress

void GrammarController::_saveProgress()
{
    try {
        auto *sp = zf::Container::instance().tryFind<SpService>();
        if (!sp)
            return;
        QStringList completed;
        QJsonObject progress;
        for (const GrammarTopic &topic : m_topics) {
            if (topic.isCompleted)
                completed << topic.id;
            progress.insert(topic.id, topic.progress);
        }
        sp->setList(kCompletedKey, completed);
        sp->setString(kProgressKey, QString::fromUtf8(QJsonDocument(progress).toJson(QJsonDocument::Compact)));
    } catch (const std::exception &error) {
        LogUtils::printErrorStack(error, QString(), QStringLiteral("GrammarController _saveProgress"));
    }
}

// Completion comes from the stored list; the progress of a topic not completed comes back from
// the stored map, so a test score survives a restart.
void GrammarController::_loadProgress()
{
    try {
        auto *sp = zf::Container::instance().tryFind<SpService>();
        if (!sp)
            return;
        const QString progressText = sp->getString(kProgressKey);
        const QStringList completed = sp->getList(kCompletedKey);
        if (progressText.isEmpty() && completed.isEmpty())
            return;
        const QJsonObject progress = JsonInput::parseDocument(progressText.toUtf8()).object();
        const QSet<QString> done(completed.begin(), completed.end());
        for (GrammarTopic &topic : m_topics) {
            const bool isDone = done.contains(topic.id);
            const double stored = progress.value(topic.id).toDouble(0.0);
            const double value = isDone ? 1.0 : (stored >= 0.0 && stored <= 1.0 ? stored : 0.0);
            topic = topic.copyWith(isDone, value);
        }
        notify();
    } catch (const std::exception &error) {
        LogUtils::printErrorStack(error, QString(), QStringLiteral("GrammarController _loadProgress"));
    }
}

// ---- tests

QList<GrammarQuestion> GrammarController::fallbackQuestions(const QString &topicId)
{
    const QJsonObject fallback = GrammarContent::file(QStringLiteral("grammar_test_fallback")).value(u"fallback").toObject();
    return GrammarContent::questions(fallback.value(topicId), topicId);
}

QList<GrammarQuestion> GrammarController::_ownQuestions(const QString &topicId) const
{
    QList<GrammarQuestion> questions;
    for (const QuestionSource &source : m_sources) {
        if (questions.size() >= testLength)
            break;
        questions << source(topicId);
    }
    if (questions.size() < testLength)
        questions << fallbackQuestions(topicId);
    return questions;
}

QList<GrammarQuestion> GrammarController::_borrowedQuestions(const QString &topicId, const QString &category) const
{
    QList<GrammarQuestion> borrowed;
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
    return borrowed.mid(0, testLength);
}

GrammarController::TestAssembly GrammarController::_assembleTest(const QString &topicId) const
{
    QList<GrammarQuestion> questions = _ownQuestions(topicId);
    if (!questions.isEmpty()) {
        while (questions.size() < testLength)
            questions << questions.mid(0, std::min(testLength - questions.size(), questions.size()));
        return {questions.mid(0, testLength), QString()};
    }
    // Nothing of its own: the other topics of its category, else the whole course, each question once.
    const int at = firstIndexOf(topicId);
    const QString category = at >= 0 ? m_topics.at(at).category : QString();
    QList<GrammarQuestion> borrowed = category.isEmpty() ? QList<GrammarQuestion>() : _borrowedQuestions(topicId, category);
    const bool fromCategory = !borrowed.isEmpty();
    if (!fromCategory)
        borrowed = _borrowedQuestions(topicId, QString());
    if (at < 0 || borrowed.isEmpty())
        return {borrowed, QString()};
    return {borrowed, QStringLiteral("本专题暂无专属题目，本次测试的 %1 道题取自%2")
                          .arg(borrowed.size())
                          .arg(fromCategory ? QStringLiteral("同类专题") : QStringLiteral("其他专题"))};
}

QList<GrammarQuestion> GrammarController::_generateTestQuestions(const QString &topicId) const
{
    return _assembleTest(topicId).questions;
}

void GrammarController::startTest(const QString &topicId)
{
    if (!m_currentTestTopicId.isEmpty() && m_currentTestTopicId != topicId)
        resetTest();
    m_currentTestTopicId = topicId;
    m_isTestMode = true;
    m_currentQuestionIndex = 0;
    m_userAnswers.clear();
    TestAssembly test = _assembleTest(topicId);
    m_testQuestions = std::move(test.questions);
    m_testNote = std::move(test.note);
    notify();
}

void GrammarController::submitAnswer(int optionIndex)
{
    if (m_currentQuestionIndex < 0 || m_currentQuestionIndex >= m_testQuestions.size())
        return;
    m_selectedAnswerIndex = optionIndex;
    m_userAnswers << optionIndex;
    m_isAnswerCorrect = optionIndex == m_testQuestions.at(m_currentQuestionIndex).correctAnswer;
    m_showAnswerFeedback = true;
    notify();
}

void GrammarController::nextQuestion()
{
    m_showAnswerFeedback = false;
    m_selectedAnswerIndex = -1;
    m_isAnswerCorrect = false;
    if (m_currentQuestionIndex < m_testQuestions.size() - 1)
        ++m_currentQuestionIndex;
    else
        _finishTest();
    notify();
}

void GrammarController::_finishTest()
{
    m_isTestMode = false;
    int correct = 0;
    for (qsizetype i = 0; i < m_userAnswers.size() && i < m_testQuestions.size(); ++i)
        correct += m_userAnswers.at(i) == m_testQuestions.at(i).correctAnswer ? 1 : 0;
    const double score = m_userAnswers.isEmpty() ? 0.0 : double(correct) / m_userAnswers.size();
    if (!m_testQuestions.isEmpty())
        updateTopicProgress(m_testQuestions.first().topicId, score);
    LogUtils::printLog(kTag, scoreLogMessage(score));
}

QString GrammarController::scoreLogMessage(double score)
{
    return QStringLiteral("测试完成，得分: %1%").arg(percentOf(score));
}

void GrammarController::updateTopicProgress(const QString &topicId, double score)
{
    const int index = firstIndexOf(topicId);
    if (index < 0)
        return;
    m_topics[index] = m_topics.at(index).copyWith(score >= 1.0, score);
    _saveProgress();
    notify();
}

void GrammarController::resetTest()
{
    m_isTestMode = false;
    m_currentQuestionIndex = 0;
    m_userAnswers.clear();
    m_testQuestions.clear();
    m_testNote.clear();
    m_currentTestTopicId.clear();
    m_showAnswerFeedback = false;
    m_selectedAnswerIndex = -1;
    m_isAnswerCorrect = false;
    notify();
    // The pages' own update after the frame in which the reset happened.
    QMetaObject::invokeMethod(this, [this] { notify(); }, Qt::QueuedConnection);
}

void GrammarController::startComprehensiveTest()
{
    m_isTestMode = true;
    m_currentQuestionIndex = 0;
    m_userAnswers.clear();
    m_testQuestions = m_comprehensive ? m_comprehensive() : QList<GrammarQuestion>();
    m_testNote.clear();
    notify();
}

void GrammarController::dropForeignTest(const QString &pageTopicId)
{
    if (m_isTestMode && m_currentTestTopicId != pageTopicId)
        resetTest();
}

void GrammarController::abandonTestLater(const QString &pageTopicId)
{
    if (!m_isTestMode || m_currentTestTopicId != pageTopicId)
        return;
    QMetaObject::invokeMethod(
        this,
        [this, pageTopicId] {
            if (m_isTestMode && m_currentTestTopicId == pageTopicId)
                resetTest();
        },
        Qt::QueuedConnection);
}

// ---- views

QString GrammarController::categoryDisplayName(const QString &category)
{
    static const QHash<QString, QString> names{{QStringLiteral("all"), QStringLiteral("全部知识点")},
                                               {QStringLiteral("名词"), QStringLiteral("名词语法")},
                                               {QStringLiteral("动词"), QStringLiteral("动词语法")},
                                               {QStringLiteral("形容词"), QStringLiteral("形容词语法")},
                                               {QStringLiteral("语序"), QStringLiteral("语序规则")}};
    return names.value(category, category);
}

QString GrammarController::categoryIcon(const QString &category)
{
    static const QHash<QString, QString> icons{{QStringLiteral("all"), QStringLiteral("all")},
                                               {QStringLiteral("名词"), QStringLiteral("noun")},
                                               {QStringLiteral("动词"), QStringLiteral("verb")},
                                               {QStringLiteral("形容词"), QStringLiteral("adjective")},
                                               {QStringLiteral("语序"), QStringLiteral("order")}};
    return icons.value(category, QStringLiteral("book"));
}

QString GrammarController::categoryTone(const QString &category)
{
    static const QHash<QString, QString> tones{{QStringLiteral("all"), QStringLiteral("blue")},
                                               {QStringLiteral("名词"), QStringLiteral("green")},
                                               {QStringLiteral("动词"), QStringLiteral("red")},
                                               {QStringLiteral("形容词"), QStringLiteral("purple")},
                                               {QStringLiteral("语序"), QStringLiteral("orange")}};
    return tones.value(category, QStringLiteral("grey"));
}

int GrammarController::percentOf(double fraction) { return int(std::floor(fraction * 100.0 + 1e-9)); }

QVariantMap GrammarController::band(double score)
{
    auto make = [](const char *grade, const char *tone, const char *icon) {
        return QVariantMap{{QStringLiteral("grade"), QString::fromUtf8(grade)},
                           {QStringLiteral("tone"), QString::fromLatin1(tone)},
                           {QStringLiteral("icon"), QString::fromLatin1(icon)}};
    };
    if (score >= 0.9)
        return make("优秀！", "good", "trophy");
    if (score >= 0.8)
        return make("很好！", "good", "trophy");
    if (score >= 0.7)
        return make("良好", "fair", "thumbUp");
    if (score >= 0.6)
        return make("及格", "fair", "thumbUp");
    return make("需要加强", "poor", "sad");
}

QVariantList GrammarController::topicCards() const
{
    QVariantList out;
    for (qsizetype index = 0; index < m_topics.size(); ++index) {
        const GrammarTopic &topic = m_topics.at(index);
        if (!passesFilter(topic))
            continue;
        out << QVariantMap{{QStringLiteral("index"), int(index)},
                           {QStringLiteral("id"), topic.id},
                           {QStringLiteral("title"), topic.title},
                           {QStringLiteral("subtitle"), topic.subtitle},
                           {QStringLiteral("category"), topic.category},
                           {QStringLiteral("icon"), categoryIcon(topic.category)},
                           {QStringLiteral("tone"), categoryTone(topic.category)},
                           {QStringLiteral("difficulty"), topic.difficulty},
                           {QStringLiteral("isCompleted"), topic.isCompleted},
                           {QStringLiteral("progress"), topic.progress}};
    }
    return out;
}

QVariantList GrammarController::categoryItems() const
{
    QVariantList out;
    for (const QString &category : categories())
        out << QVariantMap{{QStringLiteral("category"), category},
                           {QStringLiteral("name"), categoryDisplayName(category)},
                           {QStringLiteral("icon"), categoryIcon(category)},
                           {QStringLiteral("tone"), categoryTone(category)},
                           {QStringLiteral("selected"), category == m_currentCategory}};
    return out;
}

QVariantMap GrammarController::statisticsView() const
{
    QVariantMap view = statistics();
    view.insert(QStringLiteral("completedText"), QStringLiteral("%1/%2").arg(view.value(u"completed"_qs).toInt())
                                                     .arg(view.value(u"total"_qs).toInt()));
    view.insert(QStringLiteral("completionRateText"), percentText(view.value(u"completionRate"_qs).toDouble()));
    view.insert(QStringLiteral("progressText"), percentText(view.value(u"progress"_qs).toDouble()));
    return view;
}

QVariantMap GrammarController::questionView() const
{
    if (m_currentQuestionIndex < 0 || m_currentQuestionIndex >= m_testQuestions.size())
        return {};
    const GrammarQuestion &question = m_testQuestions.at(m_currentQuestionIndex);
    const int n = m_currentQuestionIndex + 1;
    const auto total = int(m_testQuestions.size());
    QVariantList options;
    for (qsizetype i = 0; i < question.options.size(); ++i) {
        const bool chosen = i == m_selectedAnswerIndex;
        const bool right = i == question.correctAnswer;
        const char *state = !m_showAnswerFeedback ? "open"
                            : chosen && right    ? "right"
                            : chosen             ? "wrong"
                            : right              ? "missed"
                                                 : "other";
        options << QVariantMap{{QStringLiteral("letter"), QString(QChar(char16_t(u'A' + i)))},
                               {QStringLiteral("text"), question.options.at(i)},
                               {QStringLiteral("state"), QString::fromLatin1(state)}};
    }
    const QString correctText = question.correctAnswer >= 0 && question.correctAnswer < question.options.size()
                                    ? QString(QChar(char16_t(u'A' + question.correctAnswer))) + QStringLiteral(". ")
                                          + question.options.at(question.correctAnswer)
                                    : QString();
    return {{QStringLiteral("number"), QStringLiteral("问题 %1 / %2").arg(n).arg(total)},
            {QStringLiteral("note"), m_testNote},
            {QStringLiteral("percentText"), QStringLiteral("%1%").arg(n * 100 / total)},
            {QStringLiteral("progress"), double(n) / total},
            {QStringLiteral("question"), question.question},
            {QStringLiteral("options"), options},
            {QStringLiteral("explanation"), question.explanation},
            {QStringLiteral("correctText"), correctText},
            {QStringLiteral("isLast"), m_currentQuestionIndex >= total - 1}};
}

QVariantMap GrammarController::resultView() const
{
    int correct = 0;
    for (qsizetype i = 0; i < m_userAnswers.size() && i < m_testQuestions.size(); ++i)
        correct += m_userAnswers.at(i) == m_testQuestions.at(i).correctAnswer ? 1 : 0;
    const auto answers = int(m_userAnswers.size());
    const double score = answers ? double(correct) / answers : 0.0;
    QVariantMap view = band(score);
    view.insert(QStringLiteral("percent"), QStringLiteral("%1%").arg(answers ? correct * 100 / answers : 0));
    view.insert(QStringLiteral("summary"), QStringLiteral("答对 %1 题，共 %2 题").arg(correct).arg(m_testQuestions.size()));
    view.insert(QStringLiteral("correct"), correct);
    view.insert(QStringLiteral("total"), int(m_testQuestions.size()));
    return view;
}

QVariantMap GrammarController::topicDetail(int index, const QColor &base, const QColor &primary,
                                           const QColor &highlight) const
{
    if (index < 0 || index >= m_topics.size())
        return {};
    const GrammarTopic &topic = m_topics.at(index);
    QVariantList rules;
    for (const GrammarRule &rule : topic.rules) {
        QVariantList examples;
        for (const QString &example : rule.examples)
            examples << QVariantMap{{QStringLiteral("text"), example},
                                    {QStringLiteral("html"),
                                     GrammarText::html(GrammarText::spans(example, {}), base, primary, highlight)}};
        rules << QVariantMap{{QStringLiteral("title"), rule.title},
                             {QStringLiteral("description"), rule.description},
                             {QStringLiteral("examples"), examples}};
    }
    QVariantList examples;
    for (const GrammarExample &example : topic.examples)
        examples << QVariantMap{
            {QStringLiteral("russian"), example.russian},
            {QStringLiteral("html"),
             GrammarText::html(GrammarText::spans(example.russian, example.highlightedWords), base, primary, highlight)},
            {QStringLiteral("translation"), example.translation},
            {QStringLiteral("explanation"), example.explanation}};
    const QString progressText = topic.isCompleted ? QStringLiteral("已完成") : percentText(topic.progress);
    return {{QStringLiteral("id"), topic.id},
            {QStringLiteral("title"), topic.title},
            {QStringLiteral("barTitle"), QStringLiteral("%1/%2 %3").arg(index + 1).arg(m_topics.size()).arg(topic.title)},
            {QStringLiteral("subtitle"), topic.subtitle},
            {QStringLiteral("description"), topic.description},
            {QStringLiteral("category"), topic.category},
            {QStringLiteral("difficulty"), topic.difficulty},
            {QStringLiteral("keyPoints"), topic.keyPoints},
            {QStringLiteral("rules"), rules},
            {QStringLiteral("examples"), examples},
            {QStringLiteral("isCompleted"), topic.isCompleted},
            {QStringLiteral("progress"), topic.progress},
            {QStringLiteral("progressText"), topic.progress > 0 ? progressText : QString()}};
}

int GrammarController::startIndexFor(const QString &topicId) const { return std::max(0, firstIndexOf(topicId)); }

// ---- navigation and actions

void GrammarController::openTopic(int index)
{
    if (index < 0 || index >= m_topics.size())
        return;
    setCurrentTopicIndex(index);
    zf::Router::instance().to(Routes::grammarDetailWithId(m_topics.at(index).id));
}

void GrammarController::openTest(const QString &topicId)
{
    zf::PageRequest request;
    request.page = GrammarPages::GrammarTestPage;
    request.bindings = {grammarBinding()};
    request.controller = [] { return static_cast<QObject *>(zf::Container::instance().find<GrammarController>()); };
    request.arguments = QVariantMap{{QStringLiteral("topicId"), topicId}};
    zf::Router::instance().toPage(std::move(request));
}

void GrammarController::openRecommendedTest()
{
    const QString recommended = getRecommendedNextTopic();
    openTest(recommended.isEmpty() ? QStringLiteral("all") : recommended);
}

void GrammarController::speak(const QString &text)
{
    auto *tts = zf::Container::instance().tryFind<HybridTtsService>();
    if (!tts) {
        LogUtils::printLog(kTag, QStringLiteral("speech is not available"));
        return;
    }
    tts->speak(text, GrammarText::speechLanguage(text));
}

void GrammarController::lookUpWord(const QString &word)
{
    WordQueryOpener::instance().open(word);
}

void GrammarController::completeTopic(const QString &topicId)
{
    markTopicCompleted(topicId);
    ToastUtils::showSuccess(QStringLiteral("已标记为完成！"));
}

void GrammarController::goBack() { zf::Router::instance().back(); }

// ---- binding and comprehensive questions

std::shared_ptr<zf::Binding> grammarBinding()
{
    return zf::makeBinding([] {
        zf::Container::instance().lazyPut<GrammarController>([] { return std::make_unique<GrammarController>(); });
    });
}

QList<GrammarQuestion> GrammarTestBank::getComprehensiveTests()
{
    return GrammarContent::questions(GrammarContent::file(QStringLiteral("grammar_test_bank")).value(u"comprehensive"),
                                     QStringLiteral("comprehensive"));
}
