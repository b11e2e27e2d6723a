/*
 * Presents the grammar course and its test to the pages, and carries out what the user does there.
 * Topics come from the course object, and the category and keyword held here decide which of them
 * become cards. When the course or the test reports a change, sync() rebuilds the topic and
 * category rows and then has the change tracker report. Details, statistics and cards are built as
 * variant maps, with names, icons, colours and HTML already worked out. Indexes passed in and out
 * refer to the full topic list, not the filtered one.
 */
#include "grammar_controller.h"

#include "grammar_binding.h"
#include "grammar_pages.h"
#include "grammar_text.h"
#include "word_query_opener.h"

#include "base/controller/controller_of.h"
#include "config/app_routes.h"
#include "speech/hybrid_tts_service.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "container.h"
#include "router.h"

#include <algorithm>
#include <utility>

namespace {

const QString kTag = QStringLiteral("GrammarController");

// Shared by the statistics and the topic detail, so both round a fraction in the same way.
QString percentText(double fraction) { return QString::number(GrammarController::percentOf(fraction)) + u'%'; }

} // namespace

GrammarController::GrammarController(QObject *parent) : BaseController(parent)
{
    // The revision is raised and the rows rebuilt before the signal goes out, so a listener that
    // reads back at once finds the new state.
    connect(&m_course, &GrammarCourse::changed, this, [this] {
        ++m_topicsRevision;
        sync();
        emit topicsRevisionChanged();
    });
    connect(&m_test, &GrammarTestState::changed, this, [this] { sync(); });
    // Changes of the test's fields leave the topics alone, so the rows are not rebuilt for them.
    connect(&m_test, &GrammarTestState::fieldsChanged, this, [this] { m_changes.retell(); });
    // The rows are filled from the initial state before capture(), so the tracker starts from a
    // controller whose rows and fields agree.
    m_topicRows.setRows(topicCards());
    m_categoryRows.setRows(categoryItems());
    m_changes.capture();
}

// Loading waits for onInit(), when the constructor's connections are in place, so a change
// signalled by load() reaches sync().
void GrammarController::onInit()
{
    BaseController::onInit();
    m_course.load();
}

// ---- topics

QStringList GrammarController::categories() const { return categoriesOf(topics()); }

// Category and keyword must both match. The keyword is looked for, ignoring case, in the title,
// the description and the key points; the subtitle is not searched. It is not trimmed, so a
// trailing space counts as part of it.
bool GrammarController::passesFilter(const GrammarTopic &topic) const
{
    // "all" is a reserved value that switches the category test off; other values must equal the
    // topic's category exactly.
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

// Keeps the course order, but a position in this list is not a topic index, so it must not be
// passed to openTopic() or topicDetail().
QList<GrammarTopic> GrammarController::filteredTopics() const
{
    QList<GrammarTopic> out;
    for (const GrammarTopic &topic : topics())
        if (passesFilter(topic))
            out << topic;
    return out;
}

// Counts over the whole course, so the figures do not move with the category or the search.
QVariantMap GrammarController::statistics() const { return statisticsOf(topics()); }

// The value is not checked against categories(); one that no topic has leaves the card list empty.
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

// An index outside the full list is ignored without a notification, so the last valid topic stays
// current.
void GrammarController::setCurrentTopicIndex(int index)
{
    if (index < 0 || index >= topics().size())
        return;
    m_currentTopicIndex = index;
    notify();
}

// ---- views

QString GrammarController::categoryDisplayName(const QString &category)
{
    // The keys are the category texts of the course data and must match them character for
    // character. A category without an entry is shown under its own text.
    static const QHash<QString, QString> names{{QStringLiteral("all"), QStringLiteral("全部知识点")},
                                               {QStringLiteral("名词"), QStringLiteral("名词语法")},
                                               {QStringLiteral("动词"), QStringLiteral("动词语法")},
                                               {QStringLiteral("形容词"), QStringLiteral("形容词语法")},
                                               {QStringLiteral("语序"), QStringLiteral("语序规则")}};
    return names.value(category, category);
}

QString GrammarController::categoryIcon(const QString &category)
{
    // Uses the same keys as the names and tones, so a new category needs an entry in all three
    // tables; without one it gets the book icon.
    static const QHash<QString, QString> icons{{QStringLiteral("all"), QStringLiteral("all_inclusive")},
                                               {QStringLiteral("名词"), QStringLiteral("person")},
                                               {QStringLiteral("动词"), QStringLiteral("directions_run")},
                                               {QStringLiteral("形容词"), QStringLiteral("palette")},
                                               {QStringLiteral("语序"), QStringLiteral("sort")}};
    return icons.value(category, QStringLiteral("book"));
}

QString GrammarController::categoryTone(const QString &category)
{
    static const QHash<QString, QString> tones{{QStringLiteral("all"), QStringLiteral("blue")},
                                               {QStringLiteral("名词"), QStringLiteral("green")},
                                               {QStringLiteral("动词"), QStringLiteral("red")},
                                               {QStringLiteral("形容词"), QStringLiteral("purple")},
                                               {QStringLiteral("语序"), QStringLiteral("orange")}};
    // Returns a colour name, not a colour, with grey for a category that has no entry.
    return tones.value(category, QStringLiteral("grey"));
}

// The rows are replaced first, so whoever reacts to the tracker's report sees rows that match the
// fields.
void GrammarController::sync()
{
    m_topicRows.setRows(topicCards());
    m_categoryRows.setRows(categoryItems());
    m_changes.retell();
}

// Walks the full list itself instead of using filteredTopics(), because each card must carry its
// unfiltered index. If only topics 1 and 3 pass, the cards hold the indexes 1 and 3, not 0 and 1.
QVariantList GrammarController::topicCards() const
{
    QVariantList out;
    for (qsizetype index = 0; index < topics().size(); ++index) {
        const GrammarTopic &topic = topics().at(index);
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

// The selected flag is fixed when the rows are built, so a change of category shows only once they
// are rebuilt.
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

// Adds ready texts beside the raw numbers, which stay under their own keys. With completed 3 and
// total 12, completedText is "3/12".
QVariantMap GrammarController::statisticsView() const
{
    QVariantMap view = statistics();
    view.insert(QStringLiteral("completedText"), QStringLiteral("%1/%2").arg(view.value(u"completed"_qs).toInt())
                                                     .arg(view.value(u"total"_qs).toInt()));
    view.insert(QStringLiteral("completionRateText"), percentText(view.value(u"completionRate"_qs).toDouble()));
    view.insert(QStringLiteral("progressText"), percentText(view.value(u"progress"_qs).toDouble()));
    return view;
}

// Returns an empty map for an index out of range. The colours are written into the HTML, so the
// map has to be asked for again when the theme's colours change.
QVariantMap GrammarController::topicDetail(int index, const QColor &base, const QColor &primary,
                                           const QColor &highlight) const
{
    if (index < 0 || index >= topics().size())
        return {};
    const GrammarTopic &topic = topics().at(index);
    QVariantList rules;
    // Rule examples are plain strings without a list of highlighted words, so spans() gets an
    // empty one and the words inherit the weight of the surrounding text.
    for (const GrammarRule &rule : topic.rules) {
        QVariantList examples;
        for (const QString &example : rule.examples)
            examples << QVariantMap{{QStringLiteral("text"), example},
                                    {QStringLiteral("html"),
                                     GrammarText::html(GrammarText::spans(example, {}), base, primary, highlight,
                                                       GrammarText::WordWeight::Inherit)}};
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
    // The text depends on the progress as well: a topic at 0 gets an empty text in the map below,
    // one above 0 its percentage, or the completed label once it is marked.
    const QString progressText = topic.isCompleted ? QStringLiteral("已完成") : percentText(topic.progress);
    // In barTitle the index is shown from one, so index 4 of 60 reads "5/60" and the title. The
    // title is the last arg(), so a percent marker inside it is not replaced.
    return {{QStringLiteral("id"), topic.id},
            {QStringLiteral("title"), topic.title},
            {QStringLiteral("barTitle"), QStringLiteral("%1/%2 %3").arg(index + 1).arg(topics().size()).arg(topic.title)},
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

// A negative result, for an id that is not found, becomes 0, so the page opens on the first topic.
int GrammarController::startIndexFor(const QString &topicId) const { return std::max(0, m_course.firstIndexOf(topicId)); }

// ---- navigation and actions

void GrammarController::openTopic(int index)
{
    // Checked here although setCurrentTopicIndex() checks too, because topics().at() below needs a
    // valid index.
    if (index < 0 || index >= topics().size())
        return;
    // Set before navigating, so the current topic is already right when the detail page is built.
    // The route itself carries the topic's id, not its index.
    setCurrentTopicIndex(index);
    zf::Router::instance().to(Routes::grammarDetailWithId(topics().at(index).id));
}

// Pushes the page directly instead of through a named route, so the request must bring the binding
// and controller lookup itself.
void GrammarController::openTest(const QString &topicId)
{
    zf::PageRequest request;
    request.page = GrammarPages::GrammarTestPage;
    request.bindings = {grammarBinding()};
    request.controller = controllerOf<GrammarController>();
    request.arguments = QVariantMap{{QStringLiteral("topicId"), topicId}};
    zf::Router::instance().toPage(std::move(request));
}

// With no recommendation the test is opened for "all" instead of one topic.
void GrammarController::openRecommendedTest()
{
    const QString recommended = getRecommendedNextTopic();
    openTest(recommended.isEmpty() ? QStringLiteral("all") : recommended);
}

void GrammarController::speak(const QString &text)
{
    // The speech service is optional: without it the request is only logged, and m_spoke stays
    // false.
    auto *tts = zf::Container::instance().tryFind<HybridTtsService>();
    if (!tts) {
        LogUtils::printLog(kTag, QStringLiteral("speech is not available"));
        return;
    }
    m_spoke = true;
    tts->speak(text, GrammarText::speechLanguage(text));
}

void GrammarController::stopSpeaking()
{
    // Reads and clears the flag in one step. Speech is stopped only if this controller started
    // some since the last stop, so leaving a page does not cut off speech begun elsewhere, and a
    // repeated call does nothing.
    if (!std::exchange(m_spoke, false))
        return;
    if (auto *tts = zf::Container::instance().tryFind<HybridTtsService>()) {
        // The result of stop() is deliberately left unused; the page does not wait for it.
        auto stopping = tts->stop();
        Q_UNUSED(stopping);
    }
}

void GrammarController::lookUpWord(const QString &word)
{
    WordQueryOpener::instance().open(word);
}

// Adds the success message to markTopicCompleted(), which can be called by itself where no message
// is wanted.
void GrammarController::completeTopic(const QString &topicId)
{
    markTopicCompleted(topicId);
    ToastUtils::showSuccess(QStringLiteral("已标记为完成！"));
}

void GrammarController::goBack() { zf::Router::instance().back(); }
