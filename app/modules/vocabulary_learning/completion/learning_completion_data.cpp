/*
 * Turns the counts of a finished session into the record its completion screen shows. create()
 * first has the heading and line of praise chosen from the share of correct answers, the session
 * size and the review flag, then copies the counts and moves the button actions across unchanged.
 */
#include "learning_completion_data.h"

namespace {

enum class Band { excellent, good, fair, low };

// Tests the highest limit first, so each later test only sees rates below the one before. The rate
// is not rounded: 17 of 19 is 89.47 and stays good, while 18 of 20 is 90 and is excellent.
Band bandOf(double rate)
{
    if (rate >= 90)
        return Band::excellent;
    if (rate >= 75)
        return Band::good;
    if (rate >= 50)
        return Band::fair;
    return Band::low;
}

QMap<QString, QString> encouragement(const QString &title, const QString &subtitle)
{
    return {{QStringLiteral("title"), title}, {QStringLiteral("subtitle"), subtitle}};
}

} // namespace

QMap<QString, QString> LearningCompletionData::_generateEncouragement(int correctCount, bool isReview, int totalCount)
{
    // The guard keeps an empty session from dividing by zero; its rate of 0 lands in the low band.
    // The cast comes before the division, as integers would turn 15 of 20 into 0 instead of 75.
    const double rate = totalCount >= 1 ? double(correctCount) / totalCount * 100 : 0;
    // Only the two upper bands look at this; the fair and low texts are the same for any size. 15
    // of 20 is good and not small, so its line names the number 20.
    const bool small = totalCount < 20;
    const QString n = QString::number(totalCount);
    const Band band = bandOf(rate);

    if (!isReview) {
        const QString title = QStringLiteral("学习完成");
        // Every band returns here, so a learning session does not run on into the review texts
        // below. The title is the same for all four; on a review the excellent band has a title of
        // its own.
        switch (band) {
        case Band::excellent:
            return encouragement(title, small ? QStringLiteral("真优秀！新单词学习效果超棒，继续保持💎")
                                              : QStringLiteral("太厉害了！") + n + QStringLiteral("个新单词轻松掌握，你是语言天才🌟"));
        case Band::good:
            return encouragement(title, small ? QStringLiteral("做得很好！新单词掌握得不错，继续加油✨")
                                              : QStringLiteral("真不错！完成了") + n + QStringLiteral("个新单词的学习，表现很棒🎊"));
        case Band::fair:
            return encouragement(title, QStringLiteral("不错的开始！新单词有点难，但你已经迈出了重要一步💪，坚持就是胜利"));
        case Band::low:
            return encouragement(title, QStringLiteral("敢于挑战就很棒！学习新单词需要勇气，你已经做到了🌟，继续努力会越来越好"));
        }
    }
    switch (band) {
    case Band::excellent:
        return encouragement(QStringLiteral("完美复习"),
                             small ? QStringLiteral("太棒了！复习单词几乎全对，继续保持这股冲劲💪")
                                   : QStringLiteral("太优秀了！") + n + QStringLiteral("个单词复习全部掌握，你就是学习之星🌟"));
    case Band::good:
        return encouragement(QStringLiteral("复习完成"),
                             small ? QStringLiteral("做得很好！大部分单词都掌握了，继续加油✨")
                                   : QStringLiteral("真不错！完成了") + n + QStringLiteral("个单词的复习，正确率很棒🎉"));
    case Band::fair:
        return encouragement(QStringLiteral("复习完成"),
                             QStringLiteral("不错的表现！有些单词需要再加强，但你已经很棒了💪，继续坚持就是胜利"));
    // Leaves the switch for the return at the end, which also gives the function a result on its
    // last path.
    case Band::low:
        break;
    }
    return encouragement(QStringLiteral("复习完成"), QStringLiteral("敢于挑战就很棒！每次复习都是进步，坚持下去你会越来越强"));
}

// Takes the inputs by value, so the actions and the label can be moved out of this copy without
// touching the caller's own, unless the caller moved them in.
LearningCompletionData LearningCompletionData::create(LearningCompletionInputs inputs)
{
    const QMap<QString, QString> texts = _generateEncouragement(inputs.correctCount, inputs.isReview, inputs.totalCount);
    LearningCompletionData data;
    data.title = texts.value(QStringLiteral("title"));
    data.subtitle = texts.value(QStringLiteral("subtitle"));
    data.totalCount = inputs.totalCount;
    data.correctCount = inputs.correctCount;
    data.wrongCount = inputs.wrongCount;
    data.accuracy = inputs.accuracy;
    data.studyDuration = inputs.studyDuration;
    data.isReview = inputs.isReview;
    data.onFinish = std::move(inputs.onFinish);
    data.onShare = std::move(inputs.onShare);
    data.onReviewAgain = std::move(inputs.onReviewAgain);
    data.onLearnAgain = std::move(inputs.onLearnAgain);
    data.onAdjustTarget = std::move(inputs.onAdjustTarget);
    data.countLabel = std::move(inputs.countLabel);
    return data;
}
