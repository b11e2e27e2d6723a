#pragma once

#include "modules/quest/data/quest_random.h"
#include "modules/quest/models/quest_models.h"

#include <QString>

// A source of built-in levels. Every getLevels call builds new level objects (owned by the caller);
// the providers that shuffle draw a new option order on each call.
class QuestDataProvider
{
public:
    virtual ~QuestDataProvider() = default;
    virtual QuestLevelList getLevels() const = 0;
    virtual QString getDescription() const = 0;
};

// One question as the content tables write it: the right answer is `correctAnswer`, or the first
// option when that is empty.
struct QuestQuestionData
{
    QString question;
    QStringList options;
    QString correctAnswer = {};
};

// Helpers the providers share.
namespace QuestBuild {

// A question with the given id and the right answer of `data`; the options stay in their written
// order.
QuestionModel question(const QString &questionId, const QuestQuestionData &data);

ExampleModel example(const QString &russian, const QString &chinese);
KnowledgePointModel point(const QString &pointId, const QString &title, const QString &content,
                          const QList<ExampleModel> &examples);

// Questions "q_<number>_1" … in list order, built by `question`.
QList<QuestionModel> questions(int number, const QList<QuestQuestionData> &data);

// A copy of `level` whose questions carry a uniformly shuffled copy of their options (a question
// without options passes unchanged); isCompleted false, no score and no completion time.
std::unique_ptr<QuestLevelModel> shuffleOptions(const QuestLevelModel &level, const QuestRandomSource &random);

// The same shuffle on one question.
QuestionModel shuffledQuestion(const QuestionModel &question, const QuestRandomSource &random);

} // namespace QuestBuild
