/*
 * Serves the learning views' colours by name from one shared palette backed by the module's JSON
 * resource.
 */
#include "word_learning_palette.h"

#include "design/palette.h"

QColor WordLearningPalette::color(const QString &name, bool dark)
{
    // Bound on the first call and reused by later ones.
    static const Palette &palette = Palette::shared(QStringLiteral(":/word_learning/palette.json"));
    return palette.color(name, dark);
}

const QStringList &WordLearningPalette::colorNames()
{
    // LearningResultWidgetState::resultColor() asks for the last two.
    static const QStringList names{
        QStringLiteral("optionSelectedFill"), QStringLiteral("optionFillStart"),
        QStringLiteral("optionFillEnd"),      QStringLiteral("optionText"),      QStringLiteral("optionSelected"),
        QStringLiteral("resultCorrect"),      QStringLiteral("resultWrong")};
    return names;
}
