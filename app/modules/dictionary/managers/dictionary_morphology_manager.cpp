/*
 * Runs the analysis of one word as a chain of service requests: the smart analysis first, then the
 * inflection table its part of speech calls for, then the optional root and aspect analysis. Each
 * answer is published with its own signal as it arrives, so a view can fill in step by step. The
 * steps share m_round: each remembers the value it started under and drops its answer once
 * clearMorphologyAnalysis has moved it on.
 */
#include "dictionary_morphology_manager.h"

#include "dictionary_study_settings.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "base/controller/while_alive.h"
#include "error_text.h"

#include <QRegularExpression>

#include <initializer_list>

namespace {

const QString kTag = QStringLiteral("DictionaryMorphologyManager");

void log(const QString &message) { LogUtils::printLog(kTag, message); }

bool containsAny(const QString &text, std::initializer_list<const char16_t *> parts)
{
    for (const char16_t *part : parts) {
        if (text.contains(QString::fromUtf16(part)))
            return true;
    }
    return false;
}

} // namespace

DictionaryMorphologyManager::DictionaryMorphologyManager(QObject *parent) : QObject(parent) {}

bool DictionaryMorphologyManager::_isNoun(const QString &pos)
{
    return containsAny(pos, {u"NOUN", u"名词", u"существительное"});
}

bool DictionaryMorphologyManager::_isPronoun(const QString &pos)
{
    // "PRO" alone already matches "NPRO", "ADPRO" and "PRON", since the test looks for substrings.
    return containsAny(pos, {u"NPRO", u"代词", u"местоимение", u"ADPRO", u"PRO", u"PRON"});
}

bool DictionaryMorphologyManager::_isAdjective(const QString &pos)
{
    return containsAny(pos, {u"ADJF", u"形容词", u"прилагательное", u"ADJS", u"COMP", u"SUPR"});
}

bool DictionaryMorphologyManager::_isVerb(const QString &pos)
{
    return containsAny(pos, {u"VERB", u"动词", u"глагол", u"INFN", u"PRTF", u"GRND", u"PRTS"});
}

bool DictionaryMorphologyManager::_shouldPerformRootAnalysis()
{
    return DictionaryStudySettings::rootAnalysisEnabled();
}

void DictionaryMorphologyManager::clearMorphologyAnalysis()
{
    // Moving the round on makes every pending answer stale, and resetting the context object below
    // ends the toasts of the running analysis.
    ++m_round;
    m_currentAnalysis.reset();
    // Read before the resets, so that clearing when there is nothing to show emits no signal.
    const bool had = m_morphologyAnalysis || m_rootAspectAnalysis;
    m_morphologyAnalysis.reset();
    m_rootAspectAnalysis.reset();
    if (had)
        emit analysisChanged();
}

QCoro::Task<void> DictionaryMorphologyManager::analyzeMorphology(std::optional<DictionaryData> entry)
{
    if (!entry || entry->russianWord().isEmpty()) {
        ToastUtils::showInfo(QStringLiteral("暂无可分析的俄语单词"));
        co_return;
    }
    const QString word = entry->russianWord().trimmed();
    // Takes one word, hyphens included: "кто-то" passes, "добрый день" fails on its space. The
    // letters ё and Ё are listed apart because they lie outside the ranges а-я and А-Я.
    static const QRegularExpression russianWord(QStringLiteral("^[а-яА-ЯёЁ\\-]+$"));
    if (!russianWord.match(word).hasMatch()) {
        ToastUtils::showInfo(QStringLiteral("仅支持对俄语单词进行形态学分析"));
        co_return;
    }
    // The round is only read here, not moved on. Answers of an earlier entry are dropped only if
    // clearMorphologyAnalysis ran between the two analyses.
    const quint64 round = m_round;
    m_currentAnalysis = std::make_unique<QObject>();
    try {
        const auto answer = co_await whileAlive(this, m_service.smartAnalysis(word, m_language, m_currentAnalysis.get()));
        // The outer optional comes from whileAlive, the inner one from the service. The outer is
        // tested first, so without an answer from whileAlive neither m_round nor the inner value
        // is read.
        if (!answer || round != m_round || !*answer)
            co_return;
        const auto &result = *answer;
        m_morphologyAnalysis = result;
        emit analysisChanged();

        const QString pos = result->primaryPos;
        // Stays empty when the tag fits none of the classes; the root analysis then follows
        // directly.
        std::optional<QCoro::Task<void>> inflection;
        if (_isNoun(pos) || _isPronoun(pos))
            inflection = _performDeclensionAnalysis(word, round);
        else if (_isAdjective(pos))
            inflection = _performAdjectiveDeclensionAnalysis(word, round);
        else if (_isVerb(pos))
            inflection = _performVerbConjugationAnalysis(word, round);
        // A failed inflection request does not end the chain, because mergeInflection catches it.
        if (inflection && !co_await whileAlive(this, std::move(*inflection)))
            co_return;
        // The entry may have been cleared during the inflection request; no further request is
        // then started for the old word.
        if (round != m_round)
            co_return;
        if (_shouldPerformRootAnalysis())
            co_await whileAlive(this, _performRootAspectAnalysis(word, round));
    } catch (...) {
        log(QStringLiteral("形态学分析失败: ") + zf::errorText(std::current_exception()));
        // Failures are logged for any round, but the user hears only of the current one.
        if (round == m_round)
            ToastUtils::showError(QStringLiteral("形态学分析失败，请稍后重试"));
    }
}

template<typename Apply>
void DictionaryMorphologyManager::merge(quint64 round, Apply apply)
{
    if (round != m_round || !m_morphologyAnalysis)
        return;
    // The change is made on a copy that then replaces the whole result, so the other inflection
    // parts are kept.
    SmartAnalysisResult copy = *m_morphologyAnalysis;
    apply(copy.analysis.comprehensiveChanges);
    m_morphologyAnalysis = std::move(copy);
    emit analysisChanged();
}

template<typename Result, typename Apply>
QCoro::Task<void> DictionaryMorphologyManager::mergeInflection(QCoro::Task<std::optional<Result>> loading, quint64 round,
                                                               Apply apply, QString failure)
{
    // In **answer the first star opens the optional of whileAlive, the second that of the service.
    // An empty one at either level leaves the analysis as it was.
    try {
        const auto answer = co_await whileAlive(this, std::move(loading));
        if (answer && *answer)
            merge(round, [&](ComprehensiveChangesData &changes) { apply(changes, **answer); });
    } catch (...) {
        log(failure + zf::errorText(std::current_exception()));
    }
}

QCoro::Task<void> DictionaryMorphologyManager::_performDeclensionAnalysis(QString word, quint64 round)
{
    auto merging = mergeInflection(
        m_service.declension(word, m_language), round,
        [](ComprehensiveChangesData &changes, const DeclensionResult &result) { changes.nounDeclension = result; },
        QStringLiteral("名词变格分析失败: "));
    co_await merging;
}

QCoro::Task<void> DictionaryMorphologyManager::_performAdjectiveDeclensionAnalysis(QString word, quint64 round)
{
    auto merging = mergeInflection(
        m_service.adjectiveDeclension(word, m_language), round,
        [](ComprehensiveChangesData &changes, const AdjectiveDeclensionResult &result) {
            changes.adjectiveDeclension = result;
        },
        QStringLiteral("形容词变格分析失败: "));
    co_await merging;
}

QCoro::Task<void> DictionaryMorphologyManager::_performVerbConjugationAnalysis(QString word, quint64 round)
{
    auto merging = mergeInflection(
        m_service.verbConjugation(word, m_language), round,
        [](ComprehensiveChangesData &changes, const VerbConjugationResult &result) { changes.verbConjugation = result; },
        QStringLiteral("动词变位分析失败: "));
    co_await merging;
}

// The result has a member of its own, so it bypasses merge and must compare the round itself. A
// failure leaves the smart analysis on display.
QCoro::Task<void> DictionaryMorphologyManager::_performRootAspectAnalysis(QString word, quint64 round)
{
    try {
        const auto answer = co_await whileAlive(this, m_service.rootAspectAnalysis(word, m_language));
        if (answer && *answer && round == m_round) {
            m_rootAspectAnalysis = *answer;
            emit analysisChanged();
        }
    } catch (...) {
        log(QStringLiteral("词根与体分析失败: ") + zf::errorText(std::current_exception()));
    }
}

// Works apart from the rounds, since the result goes to the caller and no member changes. None
// stands for blank input as well as for a failed request.
QCoro::Task<std::optional<SpellCheckResult>> DictionaryMorphologyManager::checkSpelling(QString word)
{
    const QString trimmed = word.trimmed();
    if (trimmed.isEmpty())
        co_return std::nullopt;
    try {
        auto checking = m_service.spellCheck(trimmed, m_language);
        auto result = co_await checking;
        co_return result;
    } catch (...) {
        log(QStringLiteral("拼写检查失败: ") + zf::errorText(std::current_exception()));
        co_return std::nullopt;
    }
}
