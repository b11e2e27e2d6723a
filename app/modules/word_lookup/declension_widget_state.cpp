/*
 * Runs the morphology analysis of a word and turns its progress into one of four view kinds:
 * loading, error, empty or result. setWord() and componentComplete() start _analyzeDeclension(),
 * which filters the word, takes a request number and awaits _run() for the service calls. After
 * each wait _run() checks its number through isCurrent(), so a late reply does not replace a newer
 * word's state.
 */
#include "declension_widget_state.h"

#include "gerund_display_widget_state.h"
#include "modules/dictionary/views/result/morphology_analysis_view_model.h"

#include "utils/log_utils.h"
#include "utils/toast_utils.h"
#include "base/controller/while_alive.h"
#include "modules/word_widgets/changed_properties.h"
#include "base/model/view_release.h"

#include <exception>
#include <memory>

namespace {

const QString kTag = QStringLiteral("DeclensionWidget");

} // namespace

DeclensionWidgetState::DeclensionWidgetState(QObject *parent)
    : QObject(parent), m_model(new MorphologyAnalysisViewModel(this))
{
    notifyChangedProperties(this, staticMetaObject, m_shown);
}

DeclensionWidgetState::~DeclensionWidgetState() { m_disposed = true; }

void DeclensionWidgetState::setWord(const QString &word)
{
    if (word == m_word || m_disposed)
        return;
    m_word = word;
    notifyChangedProperties(this, staticMetaObject, m_shown);
    // Before completion the word is only stored; componentComplete() then starts a single analysis
    // for it.
    if (!m_complete)
        return;
    // An analysis still out belongs to the former word: it is dropped, and its loading state
    // goes with it, also when the new word is one that is not analysed (empty, not Russian).
    ++m_requestSeq;
    // Set directly so that setResults() below sends one notification for the whole reset. With a
    // running request at 4, the reset counts to 5 and a new analysis to 6; a word that is not
    // analysed stops at 5, which still outdates 4.
    m_isLoading = false;
    m_hasError = false;
    setResults(std::nullopt, std::nullopt);
    _analyzeDeclension();
}

void DeclensionWidgetState::componentComplete()
{
    m_complete = true;
    releaseWithView(this, [this] { release(); });
    // QCoro starts the task at once and lets it run on although the returned object is dropped.
    _analyzeDeclension();
}

void DeclensionWidgetState::release() { m_disposed = true; }

QString DeclensionWidgetState::viewKind() const
{
    if (m_isLoading)
        return QStringLiteral("loading");
    if (m_hasError)
        return QStringLiteral("error");
    if (!m_result)
        return QStringLiteral("empty");
    return QStringLiteral("result");
}

void DeclensionWidgetState::setLoading(bool loading, bool error)
{
    m_isLoading = loading;
    m_hasError = error;
    notifyChangedProperties(this, staticMetaObject, m_shown);
}

void DeclensionWidgetState::setResults(std::optional<SmartAnalysisResult> result,
                                       std::optional<RootAspectAnalysisResult> rootAspect)
{
    m_result = std::move(result);
    m_rootAspect = std::move(rootAspect);
    // The model gets its own copy, or null to clear it, before the notification, so whoever reacts
    // finds it up to date.
    m_model->setAnalysis(m_result ? std::make_shared<const SmartAnalysisResult>(*m_result) : nullptr, m_rootAspect);
    notifyChangedProperties(this, staticMetaObject, m_shown);
}

QCoro::Task<void> DeclensionWidgetState::_analyzeDeclension()
{
    if (m_word.isEmpty())
        co_return;
    const QString word = m_word.trimmed();
    if (!GerundDisplayWidgetState::isRussianWord(word)) {
        LogUtils::printLog(kTag, QStringLiteral("非俄语词，跳过形态学分析: ") + m_word);
        co_return;
    }
    const int seq = ++m_requestSeq;
    if (m_disposed)
        co_return;
    setLoading(true, false);
    LogUtils::printLog(kTag, QStringLiteral("开始形态学分析: ") + word);
    co_await _run(word, seq);
}

QCoro::Task<void> DeclensionWidgetState::_run(QString word, int seq)
{
    // The client lives on this frame: the panel may be removed while a request runs.
    MorphologyService morphology = m_morphology;
    std::exception_ptr failure;
    try {
        auto smart = co_await whileAlive(this, morphology.smartAnalysis(word, QStringLiteral("ru"), this));
        // An empty outer optional means the wait ended without this object, so it is tested before
        // isCurrent() touches a member; the inner one is empty when the service has no result.
        if (!smart || !isCurrent(seq))
            co_return;
        std::optional<SmartAnalysisResult> result = std::move(*smart);
        if (!result) {
            setLoading(false, true);
            LogUtils::printLog(kTag, QStringLiteral("形态学分析失败：无结果"));
            co_return;
        }
        // The panel stays on loading until this second analysis ends. A missing root result is
        // accepted, but an exception here fails the whole run and the first result is not shown.
        auto root = co_await whileAlive(this, morphology.rootAspectAnalysis(word, QStringLiteral("ru")));
        if (!root || !isCurrent(seq))
            co_return;
        std::optional<RootAspectAnalysisResult> rootAspect = std::move(*root);
        // Read before result is moved away below.
        const QString primaryPos = result->primaryPos;
        const bool hasRoot = rootAspect.has_value();
        m_isLoading = false;
        setResults(std::move(result), std::move(rootAspect));
        LogUtils::printLog(kTag, QStringLiteral("形态学分析成功: ") + primaryPos);
        if (hasRoot)
            LogUtils::printLog(kTag, QStringLiteral("词根体分析成功"));
    } catch (...) {
        failure = std::current_exception();
    }
    // Rethrown just to get its text; an exception not derived from std::exception keeps "unknown
    // error". The log entry is written for outdated requests too.
    if (failure) {
        QString error = QStringLiteral("unknown error");
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception &e) {
            error = QString::fromUtf8(e.what());
        } catch (...) {
        }
        LogUtils::printLog(kTag, QStringLiteral("形态学分析失败: ") + error);
        // Only a newer analysis keeps this one from reporting: an old failure must not cover the
        // newer word's panel.
        if (isCurrent(seq)) {
            setLoading(false, true);
            ToastUtils::showError(errorTitle);
        }
    }
}
