#pragma once

#include "grammar_records.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <vector>

// What the grammar pages share: the course's topics with their completion and progress (stored
// in the preferences), and the questions a topic test is made of. Each page keeps its own state
// (the list's filter, the running test) in a state object of its own and reads the course from
// here; `changed` follows every change of the topics.
class GrammarCourse : public QObject
{
    Q_OBJECT

public:
    using QuestionSource = std::function<QList<GrammarQuestion>(const QString &topicId)>;
    static constexpr int testLength = 40;

    explicit GrammarCourse(QObject *parent = nullptr);

    // Builds the topics from the content files and takes back the stored progress.
    void load();

    // The question sources of a topic test, asked in this order while the test is short: the
    // advanced, supplementary and extended banks, the generated advanced and basic exercises, then
    // the syntax (its three banks), phonetics, style, vocabulary and other-topic banks.
    static std::vector<QuestionSource> defaultQuestionSources();
    void setQuestionSources(std::vector<QuestionSource> sources) { m_sources = std::move(sources); }
    // The five questions of the comprehensive test.
    void setComprehensiveSource(std::function<QList<GrammarQuestion>()> source) { m_comprehensive = std::move(source); }
    QList<GrammarQuestion> comprehensiveQuestions() const;

    const QList<GrammarTopic> &topics() const { return m_topics; }
    static QStringList categoriesOf(const QList<GrammarTopic> &topics);
    static QVariantMap statisticsOf(const QList<GrammarTopic> &topics);
    // The place of the topic's first entry in the list, or -1.
    int firstIndexOf(const QString &topicId) const;

    void markTopicCompleted(const QString &topicId);
    // Completed at a full score, else the score as its progress; stored.
    void updateTopicProgress(const QString &topicId, double score);
    // The weakest tested topic, else the first topic not completed; empty when there is none.
    QString getRecommendedNextTopic() const;

    // A topic test: the topic's own questions (its sources, topped up with its fallback questions,
    // repeated up to the test length); for a topic with none of its own, the questions of the
    // other topics of its category, else of the whole course, each once and at most 40, carrying
    // the topic's id, with the line that says where they come from.
    struct Test
    {
        QList<GrammarQuestion> questions;
        QString note;
    };
    Test assembleTest(const QString &topicId) const;
    // What tops up a topic test that its sources left short: the topic's own fallback questions
    // (none for most topics).
    static QList<GrammarQuestion> fallbackQuestions(const QString &topicId);

signals:
    void changed();

private:
    void _initializeTopics();
    void _expandTopicRules();
    void _loadProgress();
    void _saveProgress();
    // The sources' questions of the topic, topped up with its fallback questions; not repeated.
    QList<GrammarQuestion> _ownQuestions(const QString &topicId) const;
    // The own questions of the topics of `category` (every topic when empty) other than
    // `topicId`, in catalogue order, each question once, retagged with `topicId`; at most 40.
    QList<GrammarQuestion> _borrowedQuestions(const QString &topicId, const QString &category) const;

    QList<GrammarTopic> m_topics;
    std::vector<QuestionSource> m_sources;
    std::function<QList<GrammarQuestion>()> m_comprehensive;
};
