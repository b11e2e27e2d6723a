/*
 * Turns the content tables into question and knowledge point records, and makes copies of levels
 * with shuffled options. The right answer is stored as the option's text, not as an index, so a
 * shuffle needs no correction of it. Randomness comes from the caller's source, which makes the
 * result repeatable with a deterministic one.
 */
#include "modules/quest/data/quest_data_provider.h"

namespace QuestBuild {

QuestionModel question(const QString &questionId, const QuestQuestionData &data)
{
    QuestionModel model;
    model.questionId = questionId;
    model.type = QuestionType::choice;
    model.question = data.question;
    model.options = data.options;
    // value(0) gives an empty string for an empty option list, where at(0) would assert.
    model.correctAnswer = data.correctAnswer.isEmpty() ? data.options.value(0) : data.correctAnswer;
    return model;
}

ExampleModel example(const QString &russian, const QString &chinese)
{
    ExampleModel model;
    model.russian = russian;
    model.chinese = chinese;
    return model;
}

KnowledgePointModel point(const QString &pointId, const QString &title, const QString &content,
                          const QList<ExampleModel> &examples)
{
    KnowledgePointModel model;
    model.pointId = pointId;
    model.title = title;
    model.content = content;
    model.examples = examples;
    return model;
}

QList<QuestionModel> questions(int number, const QList<QuestQuestionData> &data)
{
    QList<QuestionModel> list;
    list.reserve(data.size());
    // The ids count from 1: number 3 with two entries gives "q_3_1" and "q_3_2".
    for (qsizetype i = 0; i < data.size(); ++i)
        list.append(question(QStringLiteral("q_%1_%2").arg(number).arg(i + 1), data.at(i)));
    return list;
}

QuestionModel shuffledQuestion(const QuestionModel &question, const QuestRandomSource &random)
{
    if (question.options.isEmpty())
        return question;
    QuestionModel shuffled;
    shuffled.questionId = question.questionId;
    shuffled.type = QuestionType::choice;
    shuffled.question = question.question;
    shuffled.correctAnswer = question.correctAnswer;
    shuffled.options = question.options;
    questShuffle(shuffled.options, random);
    return shuffled;
}

std::unique_ptr<QuestLevelModel> shuffleOptions(const QuestLevelModel &level, const QuestRandomSource &random)
{
    // A copy, so the source level keeps its option order. It carries the current unlocked state,
    // not the one the level was built with.
    QuestLevelModel::Fields fields = level.fields();
    for (auto &question : fields.questions)
        question = shuffledQuestion(question, random);
    return std::make_unique<QuestLevelModel>(std::move(fields));
}

} // namespace QuestBuild
