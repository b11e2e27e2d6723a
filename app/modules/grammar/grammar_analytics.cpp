/*
 * Averages the recorded test scores by topic, picks up to three topics with the lowest averages
 * and words a piece of advice for each. The history is folded into sums, then averages, then a
 * sorted list, from which the recommendations are made. Nothing is kept between calls, so each
 * analysis depends only on the history it is given.
 */
#include "grammar_analytics.h"

#include <QHash>

#include <algorithm>
#include <utility>

QVariantMap GrammarAnalytics::analyzeWeaknesses() { return analyze(GrammarProgressTracker::getTestHistory()); }

QVariantMap GrammarAnalytics::analyze(const QList<GrammarTestRecord> &history)
{
    // Topics are kept in order of first appearance because QHash iterates in no useful order. With
    // the stable sort below, topics with equal averages keep that order.
    QStringList order;
    QHash<QString, std::pair<double, int>> sums;
    for (const GrammarTestRecord &record : history) {
        // This must come before the subscript below, which inserts the key and would make every
        // topic look known.
        if (!sums.contains(record.topicId))
            order << record.topicId;
        // A new topic starts from a sum of 0.0 and a count of 0.
        auto &[sum, count] = sums[record.topicId];
        sum += record.score;
        ++count;
    }
    QList<std::pair<QString, double>> averages;
    QVariantMap averageScores;
    for (const QString &id : order) {
        const auto [sum, count] = sums.value(id);
        // Scores of 0.4 and 0.8 give 1.2 over 2, an average of 0.6.
        const double average = sum / (count > 0 ? count : 1);
        averages.append({id, average});
        averageScores.insert(id, average);
    }
    std::stable_sort(averages.begin(), averages.end(), [](const auto &a, const auto &b) { return a.second < b.second; });
    QStringList weakest;
    // Fewer than three topics are all taken, and an empty history gives empty results. The choice
    // is relative, so a well-mastered topic can be listed too.
    for (qsizetype i = 0; i < std::min<qsizetype>(3, averages.size()); ++i)
        weakest << averages.at(i).first;
    return {{QStringLiteral("weakest_topics"), weakest},
            {QStringLiteral("average_scores"), averageScores},
            {QStringLiteral("recommendations"), _generateRecommendations(weakest, averageScores)}};
}

QStringList GrammarAnalytics::_generateRecommendations(const QStringList &weakest, const QVariantMap &averages)
{
    QStringList out;
    for (const QString &id : weakest) {
        const double average = averages.value(id, 0.0).toDouble();
        // The limits are strict and read averages as fractions of 1: 0.5 already falls in the
        // middle advice and 0.7 in the last.
        const QString advice = average < 0.5   ? QStringLiteral("：建议重新学习基础概念")
                               : average < 0.7 ? QStringLiteral("：需要更多练习")
                                               : QStringLiteral("：接近掌握，继续巩固");
        out << _getTopicName(id) + advice;
    }
    return out;
}

QString GrammarAnalytics::_getTopicName(const QString &topicId)
{
    static const QHash<QString, QString> names{
        {QStringLiteral("noun_cases"), QStringLiteral("名词格变")},
        {QStringLiteral("verb_aspects"), QStringLiteral("动词体")},
        {QStringLiteral("adjective_agreement"), QStringLiteral("形容词一致性")},
        {QStringLiteral("word_order"), QStringLiteral("语序")},
        {QStringLiteral("pronouns"), QStringLiteral("代词")},
        {QStringLiteral("numerals"), QStringLiteral("数词")},
        {QStringLiteral("prepositions"), QStringLiteral("前置词")},
        {QStringLiteral("tenses"), QStringLiteral("时态")},
        {QStringLiteral("voice"), QStringLiteral("语态")},
        {QStringLiteral("conditionals"), QStringLiteral("条件句")},
        {QStringLiteral("comparison"), QStringLiteral("比较级")},
        {QStringLiteral("participles"), QStringLiteral("分词")},
        {QStringLiteral("gerunds"), QStringLiteral("副动词")},
        {QStringLiteral("complex_sentences"), QStringLiteral("复合句")},
        {QStringLiteral("mood_modality"), QStringLiteral("语气情态")},
        {QStringLiteral("lexical_grammar"), QStringLiteral("词汇语法")},
        {QStringLiteral("phonetic_grammar"), QStringLiteral("语音语法")},
        {QStringLiteral("stylistic_grammar"), QStringLiteral("文体语法")},
    };
    // An id outside the table still gets its advice, under this general name.
    return names.value(topicId, QStringLiteral("未知知识点"));
}
