/*
 * Turns a learning question and the session's word look-ups into string-keyed maps for the page,
 * and gathers the same facts for the feedback sheets. It keeps no state: each call works from its
 * arguments alone. A look-up with no value goes into a map as an empty string. The look-up key is
 * the correct spelling when the question carries one and otherwise the question text, except in
 * the result feedback, which looks up the question text.
 */
#include "traditional_question_view.h"

#include "traditional_learning_controller.h"

#include "modules/word_lookup/word_feedback_bottom_sheet.h"

#include <QVariantList>

namespace {

QString modeText(bool review) { return review ? QStringLiteral("复习模式") : QStringLiteral("新学模式"); }

// The first option flagged correct wins. A question without such an option, or with no options at
// all, gives nullopt, which is passed on to the feedback sheet as it is.
std::optional<QString> correctOptionText(const LearningQuestion &question)
{
    for (const LearningOption &option : question.options)
        if (option.isCorrect)
            return option.text;
    return std::nullopt;
}

} // namespace

QVariantMap TraditionalQuestionView::question(const LearningQuestion &q, const TraditionalLearningController &session)
{
    QVariantList options;
    for (const LearningOption &option : q.options)
        options.append(QVariantMap{{QStringLiteral("text"), option.text}, {QStringLiteral("isCorrect"), option.isCorrect}});
    // A question that carries a spelling is pronounced by that spelling, not by its text: with the
    // text "apple" and the spelling "яблоко" the look-up is for "яблоко", while "questionText"
    // still holds "apple".
    const QString asked = q.correctSpelling.value_or(q.questionText);
    return {{QStringLiteral("instruction"), q.instruction},
            {QStringLiteral("questionText"), q.questionText},
            {QStringLiteral("questionLanguage"), q.questionLanguage},
            {QStringLiteral("correctSpelling"), q.correctSpelling.value_or(QString())},
            {QStringLiteral("pronunciation"), session.getPronunciationFromAPI(asked).value_or(QString())},
            {QStringLiteral("options"), options},
            {QStringLiteral("wordId"), q.wordId}};
}

// The two indices are judged separately: `correct` alone picks the answer's text, and `selected`
// serves only for the verdict. The word id is the caller's `wordId`, not the one inside the
// question.
QVariantMap TraditionalQuestionView::result(const LearningQuestion &q, const TraditionalLearningController &session,
                                            int selected, int correct, const QString &wordId)
{
    const QString shown = q.correctSpelling.value_or(q.questionText);
    // The language has to match the word chosen above: a spelling is labelled "ru", whatever
    // language the question was asked in, and only the question text keeps the question's own
    // language.
    const QString language = q.correctSpelling ? QStringLiteral("ru") : q.questionLanguage;
    // The range check comes before at(), which requires a valid index. With four options, -1 or 4
    // gives an empty answer and 0 to 3 give that option's text.
    const QString answer = correct >= 0 && correct < q.options.size() ? q.options.at(correct).text : QString();
    // For "isCorrect", the test that `selected` is not negative keeps two missing indices from
    // counting as a match: -1 against -1 is false, 2 against 2 is true.
    return {{QStringLiteral("word"), shown},
            {QStringLiteral("language"), language},
            {QStringLiteral("correctAnswer"), answer},
            {QStringLiteral("pronunciation"), session.getPronunciationFromAPI(shown).value_or(QString())},
            {QStringLiteral("partOfSpeech"), session.getPartOfSpeechFromAPI(shown).value_or(QString())},
            {QStringLiteral("explanation"), session.getExplanationFromAPI(shown)},
            {QStringLiteral("exampleSentence"), session.getExampleSentenceFromAPI(shown).value_or(QString())},
            {QStringLiteral("exampleTranslation"), session.getExampleTranslationFromAPI(shown).value_or(QString())},
            {QStringLiteral("isCorrect"), selected >= 0 && selected == correct},
            {QStringLiteral("wordId"), wordId}};
}

QVariantMap TraditionalQuestionView::emptyState(std::optional<LearningEmptyReason> reason)
{
    // No reason gives an empty map, which callers can tell from a real state by its lack of keys.
    if (!reason)
        return {};
    switch (*reason) {
    case LearningEmptyReason::dailyGoalCompleted:
        return dailyGoalReachedState();
    case LearningEmptyReason::noReviewContent:
        return {{QStringLiteral("type"), 2},
                {QStringLiteral("icon"), emptyNoReviewIcon},
                {QStringLiteral("title"), QStringLiteral("当前没有需要复习的单词")},
                {QStringLiteral("subtitle"), QStringLiteral("所有单词都还记得很牢固，等到复习时间再来看看吧～")}};
    case LearningEmptyReason::noLearningContent:
        return {{QStringLiteral("type"), 1},
                {QStringLiteral("icon"), emptyNoContentIcon},
                {QStringLiteral("title"), QStringLiteral("暂无新的学习内容")},
                {QStringLiteral("subtitle"), QStringLiteral("该词书暂时没有可学习的单词，试试切换其他词书或稍后再来。")}};
    // A failed load shares type 1 with the case of no new words, so the type alone does not tell
    // them apart; the icon and the texts do.
    case LearningEmptyReason::unknown:
        return {{QStringLiteral("type"), 1},
                {QStringLiteral("icon"), emptyLoadFailedIcon},
                {QStringLiteral("title"), QStringLiteral("学习内容加载失败")},
                {QStringLiteral("subtitle"), QStringLiteral("可能是网络波动导致，请稍后重试，或返回重新进入学习。")}};
    }
    // Reached only by a value outside the enumerators named above; it is treated like no reason.
    return {};
}

void TraditionalQuestionView::showQuestionFeedback(const LearningQuestion &q, bool review)
{
    WordFeedbackUtils::showWordFeedbackDialog({{QStringLiteral("学习模式"), modeText(review)},
                                               {QStringLiteral("问题"), q.instruction},
                                               {QStringLiteral("单词语言"), q.questionLanguage}},
                                              correctOptionText(q), q.questionText);
}

void TraditionalQuestionView::showResultFeedback(const LearningQuestion &q, const TraditionalLearningController &session,
                                                 bool review, const QString &progress)
{
    // Missing details become empty lines in the sheet, but the pronunciation is passed on as an
    // optional, so its absence stays visible to the callee. The nullopt before it fills the
    // parameter that stands between the question text and the pronunciation.
    WordFeedbackUtils::showWordFeedbackDialog({{QStringLiteral("学习模式"), modeText(review)},
                                               {QStringLiteral("词性"), session.getPartOfSpeechFromAPI(q.questionText).value_or(QString())},
                                               {QStringLiteral("当前进度"), progress},
                                               {QStringLiteral("例句"), session.getExampleSentenceFromAPI(q.questionText).value_or(QString())}},
                                              correctOptionText(q), q.questionText, std::nullopt,
                                              session.getPronunciationFromAPI(q.questionText));
}
