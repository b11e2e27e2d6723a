/*
 * Turns one learned word into what the page shows of it: whether it is Russian text, how full its
 * mastery bar is and under which caption, and which tags remain. The functions keep no state
 * beyond constant tables, and masteryLevel takes its fill from masteryProgress, so bar and caption
 * rest on the same stage.
 */
#include "learned_word_facts.h"

#include "modules/learning_statistics/widgets/statistics_style.h"

#include <QRegularExpression>

#include <algorithm>

namespace learned_word_facts {

bool isRussianWord(const QString &text)
{
    // Any white space, not only ASCII's: a phrase may come with no-break or ideographic spaces.
    static const QRegularExpression pattern(QStringLiteral("^[а-яА-ЯёЁ\\-\\s]+$"), QRegularExpression::UseUnicodePropertiesOption);
    const QString trimmed = text.trimmed();
    return !trimmed.isEmpty() && pattern.match(trimmed).hasMatch();
}

double masteryProgress(const LearnedWordDto &word)
{
    if (word.isMastered)
        return 1.0;
    // Stage 3 gives 0.6; a stage above 5 or below 0 is held at 1.0 or 0.0.
    return std::clamp(word.memoryStage / 5.0, 0.0, 1.0);
}

MasteryLevel masteryLevel(const LearnedWordDto &word)
{
    const QColor amber = StatisticsStyle::color(QStringLiteral("amber"));
    if (word.isMastered)
        return {QStringLiteral("已掌握"), 1.0, StatisticsStyle::color(QStringLiteral("green"))};
    static const QStringList names{QStringLiteral("新学习"), QStringLiteral("初步认识"), QStringLiteral("有印象"), QStringLiteral("较熟悉"),
                                   QStringLiteral("很熟悉")};
    const int stage = word.memoryStage;
    // The bounds check guards the list access: stage 5 on a word not yet mastered has no name
    // here, so it reads "学习中" with a full amber bar.
    const QString label = stage >= 0 && stage < int(names.size()) ? names[stage] : QStringLiteral("学习中");
    return {label, masteryProgress(word), amber};
}

QStringList visibleTags(const QStringList &tags)
{
    static const QStringList difficulty{QStringLiteral("easy"), QStringLiteral("medium"), QStringLiteral("hard"),
                                        QStringLiteral("简单"), QStringLiteral("中等"), QStringLiteral("困难")};
    QStringList shown;
    for (const QString &tag : tags) {
        // Only the comparison is lowercased: "Level2" and "HARD" are dropped, while a tag that
        // stays keeps its own spelling.
        const QString lower = tag.toLower();
        if (difficulty.contains(lower) || lower.startsWith(QStringLiteral("level")) || tag.contains(u'级'))
            continue;
        shown << tag;
    }
    return shown;
}

} // namespace learned_word_facts
