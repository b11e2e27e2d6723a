#include "word_learning_palette.h"

#include "design/palette.h"

QColor WordLearningPalette::color(const QString &name, bool dark)
{
    static const Palette &palette = Palette::shared(QStringLiteral(":/word_learning/palette.json"));
    return palette.color(name, dark);
}

const QStringList &WordLearningPalette::colorNames()
{
    static const QStringList names{
        QStringLiteral("stage1Day"),          QStringLiteral("stage2Days"),      QStringLiteral("stage4Days"),
        QStringLiteral("stage7Days"),         QStringLiteral("stage15Days"),     QStringLiteral("stage30Days"),
        QStringLiteral("ruleCorrect"),        QStringLiteral("ruleWrong"),       QStringLiteral("curveTitle"),
        QStringLiteral("curveDescription"),   QStringLiteral("optionSelectedFill"), QStringLiteral("optionFillStart"),
        QStringLiteral("optionFillEnd"),      QStringLiteral("optionText"),      QStringLiteral("optionSelected"),
        QStringLiteral("resultCorrect"),      QStringLiteral("resultWrong")};
    return names;
}
