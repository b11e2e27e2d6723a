/*
 * Decides the texts of a word-book card and what its taps do. The labels and the tap functions
 * share canStart() and canReview(), so a button's text agrees with its action. A tap function
 * returns true to let the card proceed; otherwise it shows a toast with the reason and returns
 * false.
 */
#include "vocabulary_card_rules.h"

#include "utils/log_utils.h"
#include "utils/toast_utils.h"
#include "modules/vocabulary/utils/vocabulary_mapper_utils.h"

#include <QVariant>

#include <algorithm>
#include <cmath>

QString VocabularyCardRules::percentText(double fraction)
{
    // NaN or infinity, as a division by a zero total gives, reads as 0.0%.
    if (!std::isfinite(fraction))
        fraction = 0;
    // Tenths of a percent, ties upwards; the small allowance keeps 0.1235 (stored just below)
    // on the tie it stands for.
    const double tenths = std::floor(fraction * 1000.0 + 0.5 + 1e-7);
    // 0.1235 becomes 124 tenths, shown as 12.4%.
    return QString::number(tenths / 10.0 + 0.0, 'f', 1) + u'%';
}

double VocabularyCardRules::barFraction(double fraction)
{
    if (!std::isfinite(fraction))
        return 0;
    return std::clamp(fraction, 0.0, 1.0);
}

QString VocabularyCardRules::progressText(int learned, int total)
{
    return QStringLiteral("%1/%2 单词").arg(learned).arg(total);
}

QString VocabularyCardRules::startLabel(int learned, int total)
{
    // 12 learned of 50 gives 38 left to start; 50 of 50 and 0 of 0 both take this branch.
    if (!canStart(learned, total))
        return QStringLiteral("已完成学习");
    return QStringLiteral("开始学习(%1)").arg(total - learned);
}

QString VocabularyCardRules::startToast(int learned, const QString &title)
{
    // From tapStart() this is reached only with nothing left to learn, so zero learned means the
    // book has no words.
    if (learned == 0)
        return QStringLiteral("词书中还没有单词，请先添加单词哦~");
    return QStringLiteral("🎉 恭喜！你已完成《%1》的学习，可以进行复习巩固记忆").arg(title);
}

QString VocabularyCardRules::reviewLabel(int reviewCount)
{
    if (!canReview(reviewCount))
        return QStringLiteral("暂无复习内容");
    return QStringLiteral("复习模式(%1)").arg(reviewCount);
}

QString VocabularyCardRules::reviewToast(int learned, int total)
{
    // Tested first, because zero learned would also pass the learned < total test below.
    if (learned == 0)
        return QStringLiteral("还没有开始学习，点击\"开始学习\"开始你的俄语之旅吧！");
    if (learned < total)
        return QStringLiteral("当前无需复习，继续学习新单词吧！我们会智能分析你的学习过程，在最佳时间提醒你复习");
    return QStringLiteral("太棒了！所有单词都已掌握，继续保持！");
}

bool VocabularyCardRules::tapStart(int learned, int total, const QString &title)
{
    if (canStart(learned, total))
        return true;
    ToastUtils::showInfo(startToast(learned, title));
    return false;
}

bool VocabularyCardRules::tapReview(int reviewCount, int learned, int total)
{
    if (canReview(reviewCount))
        return true;
    ToastUtils::showInfo(reviewToast(learned, total));
    return false;
}

bool VocabularyCardRules::tapBook(const QString &wordbookId, const QString &title)
{
    if (wordbookId.isEmpty()) {
        ToastUtils::showError(QStringLiteral("词书ID无效"));
        return false;
    }
    // Passing both values to one arg() call fills them in together, so a title containing %2 is
    // not itself replaced.
    LogUtils::printLog(QStringLiteral("VocabularyBookCard"),
                       QStringLiteral("点击词书: %1, ID: %2").arg(title, wordbookId));
    return true;
}

QString VocabularyCardRules::categoryLabel(const QString &category)
{
    return category.isEmpty() ? QStringLiteral("其它") : category;
}

QString VocabularyCardRules::wordCountLabel(const QVariant &wordCount)
{
    if (!wordCount.isValid() || wordCount.isNull())
        return {};
    // Twelve significant digits keep a whole count such as 1500 free of decimals and exponent.
    return QStringLiteral("%1 单词").arg(QString::number(wordCount.toDouble(), 'g', 12));
}

bool VocabularyCardRules::showsPendingTag(const QVariant &reviewStatus)
{
    // A missing or null status stays an empty optional, distinct from an empty text, when it
    // reaches the normalizer.
    std::optional<QString> status;
    if (reviewStatus.isValid() && !reviewStatus.isNull())
        status = reviewStatus.toString();
    return VocabularyMapperUtils::normalizeReviewStatus(status) != QStringLiteral("approved");
}
