/*
 * Builds the options in layers: the correct one, the word's own distractors, generated ones to
 * bring the wrong options up to three, then numbered placeholders. Generated texts and
 * placeholders are added only as far as the earlier layers fell short. The shuffle comes last, so
 * no earlier step has to track where the correct option went.
 */
#include "learning_options_builder_service.h"

#include "utils/log_utils.h"

#include <QRandomGenerator>
#include <QSet>

#include <algorithm>

namespace {

const QString kTag = QStringLiteral("LearningOptionsBuilderService");
constexpr int kMinimumOptions = 4;
constexpr int kWantedDistractors = 3;

} // namespace

QList<LearningOption> LearningOptionsBuilderService::buildOptionsForWord(const QList<LearningWordData> &sessionWords,
                                                                         const LearningWordData &word) const
{
    const QString translation = word.translation;
    const auto serverCorrect = std::find_if(word.options.begin(), word.options.end(),
                                            [](const LearningOption &option) { return option.isCorrect; });
    // An option already marked correct wins over the translation and keeps its explanation. Its
    // text may differ from the translation, so the loops below refuse both as distractors.
    LearningOption correct;
    if (serverCorrect != word.options.end()) {
        correct = *serverCorrect;
    } else {
        correct.text = translation;
        correct.isCorrect = true;
        if (word.partOfSpeech)
            correct.explanation = QStringLiteral("词性: ") + *word.partOfSpeech;
    }
    QSet<QString> used{correct.text};

    QStringList distractors;
    if (word.distractors) {
        for (const QString &text : *word.distractors) {
            if (text == correct.text || text == translation || used.contains(text.toLower()))
                continue;
            used.insert(text);
            distractors.append(text);
        }
    }
    // If the word brings more than three distractors, all are kept. If it brings one, the
    // generator is asked for 3 - 1 = 2.
    if (distractors.size() < kWantedDistractors) {
        QStringList others;
        for (const LearningWordData &other : sessionWords)
            if (other.word != word.word && !other.translation.trimmed().isEmpty())
                others.append(other.translation);
        if (others.isEmpty())
            LogUtils::printLog(kTag, QStringLiteral("警告：词书中没有其他单词可作为干扰项"));
        else
            distractors += m_distractorGenerator.generateDistractors(used, others, kWantedDistractors - int(distractors.size()), word);
    }

    QList<LearningOption> options{correct};
    for (const QString &text : std::as_const(distractors)) {
        if (text == correct.text || text == translation) {
            LogUtils::printLog(kTag, QStringLiteral("警告：跳过与正确答案相同的干扰项: ") + text);
            continue;
        }
        options.append(LearningOption{.text = text, .isCorrect = false, .explanation = QString()});
    }
    // The number is the current size: with two options so far this adds 选项2, then 选项3.
    while (options.size() < kMinimumOptions)
        options.append(LearningOption{.text = QStringLiteral("选项") + QString::number(options.size()),
                                      .isCorrect = false, .explanation = QString()});
    std::shuffle(options.begin(), options.end(), *QRandomGenerator::global());
    return options;
}
