/*
 * Picks wrong options for a multiple-choice question by walking a list of translations once and
 * keeping the first usable ones. Comparisons run on the normalized text, while the returned
 * strings keep the spelling they had in the list. There are no members to share, so the result
 * depends on the arguments and the global random generator.
 */
#include "distractor_generator_service.h"

#include "utils/log_utils.h"

#include <QRandomGenerator>

#include <algorithm>
#include <random>

namespace {
const QString kTag = QStringLiteral("DistractorGeneratorService");

void log(const QString &message) { LogUtils::printLog(kTag, message); }
QString quoted(const QString &text) { return QLatin1Char('"') + text + QLatin1Char('"'); }
} // namespace

QString DistractorGeneratorService::normalize(const QString &text) { return text.toLower().trimmed(); }

QStringList DistractorGeneratorService::generateDistractors(const QSet<QString> &exclusions,
                                                            const QStringList &candidates, int count,
                                                            const LearningWordData &word) const
{
    log(QStringLiteral("========== 开始生成干扰项 =========="));
    log(QStringLiteral("单词: ") + quoted(word.word) + QStringLiteral(", 需要数量: ") + QString::number(count));
    if (candidates.isEmpty()) {
        log(QStringLiteral("未提供词书翻译列表，无法生成干扰项"));
        return {};
    }
    log(QStringLiteral("从 ") + QString::number(candidates.size()) + QStringLiteral(" 个词书翻译中选择干扰项（兜底方案）"));

    // The exclusions are normalized here, so a caller may pass them as raw texts.
    QSet<QString> excluded;
    for (const QString &exclusion : exclusions)
        excluded.insert(normalize(exclusion));
    const QString correct = normalize(word.translation);

    QStringList chosen;
    QStringList chosenNormalized;
    for (const QString &candidate : candidates) {
        // Tested before the candidate is looked at, so a count of zero or less ends the loop with
        // nothing chosen.
        if (chosen.size() >= count)
            break;
        const QString normalized = normalize(candidate);
        if (normalized.isEmpty())
            continue;
        if (normalized == correct) {
            log(QStringLiteral("跳过与正确答案相同的翻译: ") + quoted(candidate));
            continue;
        }
        if (excluded.contains(normalized)) {
            log(QStringLiteral("跳过已排除的翻译: ") + quoted(candidate));
            continue;
        }
        // Without this, "дом" and "Дом " in one list would both become options.
        if (chosenNormalized.contains(normalized))
            continue;
        chosen.append(candidate);
        chosenNormalized.append(normalized);
    }

    // Shuffling changes the order, not the selection: with a count of 3 and ten usable candidates,
    // the first three are still the ones returned.
    std::shuffle(chosen.begin(), chosen.end(), *QRandomGenerator::global());
    const QStringList result = chosen.mid(0, std::max(count, 0));

    log(QStringLiteral("=== 干扰项生成完成 ==="));
    log(QStringLiteral("✓ 最终身成 ") + QString::number(result.size()) + QStringLiteral(" 个干扰项: ") +
        result.join(QStringLiteral(", ")));
    log(QStringLiteral("========== 干扰项生成结束 =========="));
    return result;
}
