/*
 * Looks up the case government of a word and publishes it as rows, a loading flag and change
 * signals. Setters and componentComplete() lead to restart(), which starts _loadCaseRelation()
 * once the QML component is complete. That coroutine may first ask for the part of speech, then
 * queries the relations, and shows its outcome through setState(). Since several look-ups can be
 * under way at once, each takes a number from m_request and drops its answer when a newer one has
 * started.
 */
#include "case_relation_simple_model.h"

#include "modules/dictionary/dictionary_controller.h"
#include "modules/dictionary/managers/dictionary_study_settings.h"
#include "modules/dictionary/services/dictionary_service.h"
#include "modules/dictionary/services/morphology_service.h"
#include "utils/log_utils.h"

#include "base/controller/while_alive.h"
#include "base/http_utils.h"

#include "error_text.h"

#include <QVariantMap>

CaseRelationSimpleModel::CaseRelationSimpleModel(QObject *parent) : QObject(parent)
{
    // The service is a local of the coroutine and the task is awaited here, so the service lives
    // until its answer is in. Handing the task back unawaited would destroy the service first.
    smartAnalysis = [](QString word) -> QCoro::Task<std::optional<SmartAnalysisResult>> {
        MorphologyService service(httpUtils());
        auto analysis = service.smartAnalysis(word, QStringLiteral("ru"));
        co_return co_await analysis;
    };
    queryCaseRelation = [](QString word) -> QCoro::Task<std::optional<CaseRelationResult>> {
        auto relations = DictionaryService::_instance().queryCaseRelation(word);
        co_return co_await relations;
    };
}

void CaseRelationSimpleModel::setWord(const QString &word)
{
    // Setting the same word again neither signals nor starts another look-up.
    if (word == m_word)
        return;
    m_word = word;
    emit wordChanged();
    restart();
}

void CaseRelationSimpleModel::setPartOfSpeech(const QString &partOfSpeech)
{
    if (partOfSpeech == m_partOfSpeech)
        return;
    m_partOfSpeech = partOfSpeech;
    emit partOfSpeechChanged();
    restart();
}

void CaseRelationSimpleModel::componentComplete()
{
    // Until this flag is set, restart() does nothing, so the word and part of speech set while QML
    // builds the component cause one look-up instead of two.
    m_complete = true;
    followSettings();
    restart();
}

// The switch is read again whenever the registered settings say one of them changed, so turning
// case government off elsewhere takes the card away at once.
void CaseRelationSimpleModel::followSettings()
{
    // Without registered settings there is nothing to follow. The unique connection keeps a
    // repeated call from doubling the signal.
    if (const DictionaryStudySettings *settings = DictionaryStudySettings::registered())
        connect(settings, &DictionaryStudySettings::changed, this, &CaseRelationSimpleModel::enabledChanged,
                Qt::UniqueConnection);
}

void CaseRelationSimpleModel::restart()
{
    if (m_complete)
        _loadCaseRelation();
}

bool CaseRelationSimpleModel::isEnabled() const
{
    // Only the display depends on this switch; _loadCaseRelation() does not ask it.
    return DictionaryStudySettings::caseRelationEnabled();
}

void CaseRelationSimpleModel::setState(bool loading, std::optional<CaseRelationResult> result)
{
    m_isLoading = loading;
    // The result must be stored before relations() reads it, and the rows replaced before
    // stateChanged, so that listeners find hasRelations and the rows in step.
    m_result = std::move(result);
    m_relations->setRows(relations());
    emit stateChanged();
    emit enabledChanged();
}

QVariantList CaseRelationSimpleModel::relations() const
{
    QVariantList list;
    if (!m_result)
        return list;
    for (const CaseRelation &relation : m_result->caseRelations) {
        QVariantList examples;
        for (const CaseRelationExample &example : relation.examples)
            examples << QVariantMap{{QStringLiteral("russian"), example.russianExample},
                                    {QStringLiteral("chinese"), example.chineseTranslation}};
        list << QVariantMap{{QStringLiteral("caseDescription"), relation.caseDescription},
                            {QStringLiteral("meaning"), relation.meaning},
                            {QStringLiteral("examples"), examples}};
    }
    return list;
}

QCoro::Task<void> CaseRelationSimpleModel::_loadCaseRelation()
{
    // A copy is kept because m_word may change while the coroutine waits.
    const QString word = m_word;
    // Counted up even for an empty word, which makes older look-ups stale: when look-up 2 starts,
    // the answer to 1 finds 1 != 2 and is dropped.
    const quint64 request = ++m_request;
    if (word.trimmed().isEmpty()) {
        // No word to look up: a look-up of the former word still on its way is dropped, and what
        // it showed goes with it.
        if (m_isLoading || m_result)
            setState(false, std::nullopt);
        co_return;
    }
    // Still showing the word and part of speech this look-up is for (an answer reaches this
    // coroutine only while the model is there).
    const auto current = [this, request] { return request == m_request; };

    QString partOfSpeech = m_partOfSpeech;
    if (partOfSpeech.isEmpty()) {
        try {
            // There are two layers of optional here: the outer one belongs to whileAlive(), the
            // inner one to the analysis. The outer is tested first, before current() touches the
            // model.
            const auto answer = co_await whileAlive(this, smartAnalysis(word));
            if (!answer || !current())
                co_return;
            // An analysis without a part of speech is no failure; partOfSpeech stays empty and the
            // relations are queried anyway.
            if (const std::optional<SmartAnalysisResult> &analysis = *answer; analysis && !analysis->primaryPos.isEmpty()) {
                partOfSpeech = DictionaryController::_convertMorphologyPosToPartOfSpeech(analysis->primaryPos);
                LogUtils::printLog(tag, QStringLiteral("从形态学分析获取词性: ") + analysis->primaryPos +
                                            QStringLiteral(" -> ") + partOfSpeech);
            }
        } catch (...) {
            // Any failure: the relations are still asked for, the backend deciding.
            if (!current())
                co_return;
            LogUtils::printLog(tag, QStringLiteral("获取形态学分析词性失败: ") + zf::errorText(std::current_exception()));
        }
    }

    // Only a known part of speech that is not a verb ends the look-up here; an empty one goes on
    // to the query.
    if (!partOfSpeech.isEmpty() && !DictionaryController::_isVerb(partOfSpeech)) {
        LogUtils::printLog(tag, QStringLiteral("跳过接格关系查询：单词不是动词（词性: ") + partOfSpeech +
                                    QStringLiteral("）"));
        // Clears what an earlier word left behind, along with its loading flag.
        setState(false, std::nullopt);
        co_return;
    }
    if (partOfSpeech.isEmpty())
        LogUtils::printLog(tag, QStringLiteral("词性为空，尝试查询接格关系（让API判断）"));
    // The former relations go before the query starts, so they are not shown as the new word's
    // while it loads.
    setState(true, std::nullopt);
    try {
        auto answer = co_await whileAlive(this, queryCaseRelation(word));
        if (answer && current())
            setState(false, std::move(*answer));
    } catch (...) {
        // Any failure ends the loading: a spinner must not stay for good.
        LogUtils::printErrorStack(QStringLiteral("查询接格关系异常: ") + zf::errorText(std::current_exception()), QString(),
                                  QStringLiteral("CaseRelationSimpleWidget._loadCaseRelation"));
        // A stale look-up must not switch off the loading state of the newer one.
        if (current())
            setState(false, m_result);
    }
}
