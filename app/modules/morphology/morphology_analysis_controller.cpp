#include "morphology_analysis_controller.h"

#include "modules/dictionary/dictionary_controller.h"
#include "modules/dictionary/services/morphology_service.h"
#include "modules/dictionary/views/result/morphology_analysis_view_model.h"

#include "base/controller/controller_of.h"
#include "base/controller/current_error.h"
#include "config/app_routes.h"
#include "global/services/theme_service.h"
#include "modules/feature_module.h"
#include "utils/log_utils.h"
#include "utils/morphology_translator.h"
#include "utils/toast_utils.h"

#include "container.h"
#include "morphology_pages.h"
#include "router.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>

#include <algorithm>
#include <array>

namespace {

void log(const QString &message) { LogUtils::printLog(MorphologyAnalysisController::tag, message); }

bool containsAny(const QString &text, std::initializer_list<const char16_t *> markers)
{
    return std::any_of(markers.begin(), markers.end(),
                       [&](const char16_t *marker) { return text.contains(QString::fromUtf16(marker)); });
}

QString lf(const QString &line) { return line + u'\n'; }

QString header(const QString &normalForm, const QString &pos)
{
    return lf(QStringLiteral("原形: ") + normalForm) + lf(QStringLiteral("词性: ") + pos) + lf(QString());
}

// Groups by key in order of first occurrence; each group's values keep their order.
class Groups
{
public:
    void add(const QString &key, const QString &label, const QString &value)
    {
        auto found = m_index.constFind(key);
        if (found == m_index.constEnd()) {
            m_index.insert(key, int(m_groups.size()));
            m_groups.append({label, {value}});
        } else {
            m_groups[*found].second.append(value);
        }
    }
    QString lines() const
    {
        QString text;
        for (const auto &[label, values] : m_groups)
            text += lf(label + values.join(QStringLiteral(", ")));
        return text;
    }

private:
    QHash<QString, int> m_index;
    QList<std::pair<QString, QStringList>> m_groups;
};

QString aspectWord(const QString &aspect)
{
    return aspect == QStringLiteral("perf") ? QStringLiteral("完成体") : QStringLiteral("未完成体");
}

QString subtitleOf(const QString &normalForm, const QString &pos)
{
    return QStringLiteral("原形: ") + normalForm + QStringLiteral(" | 词性: ") + pos;
}

} // namespace

MorphologyAnalysisController::MorphologyAnalysisController()
    : _morphologyService(std::make_unique<MorphologyService>()), m_smartView(std::make_unique<MorphologyAnalysisViewModel>())
{
    m_summaryRows->setRows(summaryRows());
    connect(this, &MorphologyAnalysisController::resultsChanged, this,
            [this] { m_summaryRows->setRows(summaryRows()); });
}

MorphologyAnalysisController::~MorphologyAnalysisController() = default;

void MorphologyAnalysisController::onInit()
{
    BaseController::onInit();
    // The smart display takes its colours when it is given its analysis: give it again when the
    // theme changes.
    if (ThemeService *theme = zf::Container::instance().tryFind<ThemeService>())
        subscriptions.push_back(connect(theme, &ThemeService::isDarkModeChanged, this, [this] { setSmart(m_smart); }));
}

void MorphologyAnalysisController::onClose()
{
    // A query still running ends without touching the state.
    m_closed = true;
    m_analyses.drop();
    m_currentQuery.reset();
    BaseController::onClose();
}

void MorphologyAnalysisController::setServiceForTesting(std::unique_ptr<MorphologyService> service)
{
    _morphologyService = std::move(service);
}

void MorphologyAnalysisController::updateQuery(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed == m_query)
        return;
    m_query = trimmed;
    emit queryChanged();
}

void MorphologyAnalysisController::analyzeWord(const QString &word)
{
    updateQuery(word);
    analyze();
}

bool MorphologyAnalysisController::hasAnyResult() const
{
    return m_smart || m_declension || m_adjective || m_conjugation || m_comprehensive || m_rootAspect;
}

bool MorphologyAnalysisController::_isValidMorphologyInput(const QString &word)
{
    if (word.isEmpty())
        return false;
    return std::all_of(word.begin(), word.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'а' && u <= u'я') || (u >= u'А' && u <= u'Я') || u == u'ё' || u == u'Ё' || u == u'-';
    });
}

bool MorphologyAnalysisController::_isNonDeclinable(const QString &pos)
{
    return containsAny(pos, {u"ADVB", u"副词", u"наречие", u"PREP", u"介词", u"предлог", u"CONJ", u"连词", u"союз",
                             u"PRCL", u"语气词", u"частица", u"INTJ", u"感叹词", u"междометие", u"NUMR", u"数词",
                             u"числительное", u"PRED", u"谓语词", u"PREDK", u"谓语副词", u"PARENTH", u"插入语",
                             u"LATN", u"拉丁词", u"ROMN", u"罗马数字", u"UNKN", u"未知", u"H", u"混合词", u"PNCT",
                             u"标点", u"SYMB", u"符号", u"Z", u"其他"});
}

MorphologyPosClass MorphologyAnalysisController::classify(const QString &pos)
{
    if (containsAny(pos, {u"NOUN", u"名词", u"существительное"}))
        return MorphologyPosClass::noun;
    if (containsAny(pos, {u"ADJF", u"形容词", u"прилагательное", u"ADJS", u"COMP", u"SUPR"}))
        return MorphologyPosClass::adjective;
    if (containsAny(pos, {u"VERB", u"动词", u"глагол", u"INFN", u"PRTF", u"GRND", u"PRTS"}))
        return MorphologyPosClass::verb;
    if (containsAny(pos, {u"NPRO", u"代词", u"местоимение", u"ADPRO", u"PRO", u"PRON"}))
        return MorphologyPosClass::pronoun;
    if (_isNonDeclinable(pos))
        return MorphologyPosClass::nonDeclinable;
    return MorphologyPosClass::other;
}

void MorphologyAnalysisController::_clearAllResults()
{
    setSmart(std::nullopt);
    m_declension.reset();
    m_adjective.reset();
    m_conjugation.reset();
    m_comprehensive.reset();
    setRootAspect(std::nullopt);
    emit resultsChanged();
}

void MorphologyAnalysisController::setAnalysing(bool analysing)
{
    if (analysing == m_analysing)
        return;
    m_analysing = analysing;
    emit analysingChanged();
}

void MorphologyAnalysisController::setSmart(std::optional<SmartAnalysisResult> result)
{
    m_smart = std::move(result);
    m_smartView->setAnalysis(m_smart ? std::make_shared<const SmartAnalysisResult>(*m_smart) : nullptr, m_rootAspect);
}

void MorphologyAnalysisController::setRootAspect(std::optional<RootAspectAnalysisResult> result)
{
    m_rootAspect = std::move(result);
    m_smartView->setRootAspect(m_rootAspect);
}

QCoro::Task<void> MorphologyAnalysisController::analyze()
{
    const QString word = m_query.trimmed();
    if (word.isEmpty()) {
        ToastUtils::showInfo(QStringLiteral("请输入俄语单词"));
        co_return;
    }
    if (!_isValidMorphologyInput(word)) {
        ToastUtils::showInfo(QStringLiteral("仅支持俄语单词分析，标点符号将被自动过滤"));
        co_return;
    }
    const LatestRequest::Ticket attempt = m_analyses.begin();
    m_currentQuery = std::make_unique<QObject>();
    setAnalysing(true);
    _clearAllResults();
    log(QStringLiteral("开始智能分析: ") + word);
    try {
        auto smart = _performSmartAnalysis(word, attempt);
        const std::optional<bool> going = co_await whileCurrent(m_analyses, attempt, std::move(smart));
        if (!going || !isCurrent(attempt))
            co_return;
        if (*going && m_smart) {
            const QString pos = m_smart->primaryPos;
            log(QStringLiteral("智能分析完成，主要词性: ") + pos);
            switch (classify(pos)) {
            case MorphologyPosClass::noun: {
                log(QStringLiteral("检测到名词，进行变格分析"));
                auto step = _performDeclensionAnalysis(word, attempt);
                if (!co_await whileCurrent(m_analyses, attempt, std::move(step)))
                    co_return;
                break;
            }
            case MorphologyPosClass::adjective: {
                log(QStringLiteral("检测到形容词，进行变格分析"));
                auto step = _performAdjectiveDeclensionAnalysis(word, attempt);
                if (!co_await whileCurrent(m_analyses, attempt, std::move(step)))
                    co_return;
                break;
            }
            case MorphologyPosClass::verb: {
                log(QStringLiteral("检测到动词，进行变位分析和词根体分析"));
                auto conjugation = _performVerbConjugationAnalysis(word, attempt);
                const std::optional<bool> conjugated = co_await whileCurrent(m_analyses, attempt, std::move(conjugation));
                if (!conjugated)
                    co_return;
                if (*conjugated) {
                    auto rootAspect = _performRootAspectAnalysis(word, attempt);
                    if (!co_await whileCurrent(m_analyses, attempt, std::move(rootAspect)))
                        co_return;
                }
                break;
            }
            case MorphologyPosClass::pronoun: {
                log(QStringLiteral("检测到代词，进行变格分析"));
                auto step = _performDeclensionAnalysis(word, attempt);
                if (!co_await whileCurrent(m_analyses, attempt, std::move(step)))
                    co_return;
                break;
            }
            case MorphologyPosClass::nonDeclinable:
                log(QStringLiteral("检测到") + pos + QStringLiteral("，仅显示智能分析结果"));
                break;
            case MorphologyPosClass::other: {
                log(QStringLiteral("尝试进行全面变化分析"));
                try {
                    auto step = _performComprehensiveChangesAnalysis(word, attempt);
                    if (!co_await whileCurrent(m_analyses, attempt, std::move(step)))
                        co_return;
                } catch (...) {
                    if (isCurrent(attempt))
                        log(QStringLiteral("全面变化分析失败，仅显示智能分析结果: ") + currentErrorText());
                }
                break;
            }
            }
        }
    } catch (...) {
        if (isCurrent(attempt)) {
            const QString error = currentErrorText();
            LogUtils::printErrorStack(QStringLiteral("形态学分析异常: ") + error, QString(), tag);
            ToastUtils::showError(QStringLiteral("分析失败: ") + error);
        }
    }
    if (isCurrent(attempt))
        setAnalysing(false);
}

QCoro::Task<bool> MorphologyAnalysisController::_performSmartAnalysis(QString word, LatestRequest::Ticket attempt)
{
    auto call = _morphologyService->smartAnalysis(word, language, m_currentQuery.get());
    std::optional<std::optional<SmartAnalysisResult>> answer = co_await whileCurrent(m_analyses, attempt, std::move(call));
    if (!answer || !isCurrent(attempt))
        co_return false;
    std::optional<SmartAnalysisResult> &result = *answer;
    if (!result) {
        ToastUtils::showError(QStringLiteral("智能分析失败"));
        co_return true;
    }
    log(QStringLiteral("智能分析成功: ") + result->input + QStringLiteral(" -> ") + result->primaryPos);
    setSmart(std::move(result));
    emit resultsChanged();
    co_return true;
}

QCoro::Task<bool> MorphologyAnalysisController::_performDeclensionAnalysis(QString word, LatestRequest::Ticket attempt)
{
    const std::optional<QString> pos = m_smart ? std::optional<QString>(m_smart->primaryPos) : std::nullopt;
    auto call = _morphologyService->declension(word, language, pos);
    std::optional<std::optional<DeclensionResult>> answer = co_await whileCurrent(m_analyses, attempt, std::move(call));
    if (!answer || !isCurrent(attempt))
        co_return false;
    std::optional<DeclensionResult> &result = *answer;
    if (!result) {
        ToastUtils::showError(QStringLiteral("变格分析失败"));
        co_return true;
    }
    log(QStringLiteral("变格分析成功: ") + result->input + QStringLiteral(" -> ") + result->normalForm);
    m_declension = std::move(result);
    emit resultsChanged();
    co_return true;
}

QCoro::Task<bool> MorphologyAnalysisController::_performAdjectiveDeclensionAnalysis(QString word, LatestRequest::Ticket attempt)
{
    auto call = _morphologyService->adjectiveDeclension(word, language);
    std::optional<std::optional<AdjectiveDeclensionResult>> answer = co_await whileCurrent(m_analyses, attempt, std::move(call));
    if (!answer || !isCurrent(attempt))
        co_return false;
    std::optional<AdjectiveDeclensionResult> &result = *answer;
    if (!result) {
        ToastUtils::showError(QStringLiteral("形容词变格分析失败"));
        co_return true;
    }
    log(QStringLiteral("形容词变格分析成功: ") + result->input + QStringLiteral(" -> ") + result->normalForm);
    m_adjective = std::move(result);
    emit resultsChanged();
    co_return true;
}

QCoro::Task<bool> MorphologyAnalysisController::_performVerbConjugationAnalysis(QString word, LatestRequest::Ticket attempt)
{
    auto call = _morphologyService->verbConjugation(word, language);
    std::optional<std::optional<VerbConjugationResult>> answer = co_await whileCurrent(m_analyses, attempt, std::move(call));
    if (!answer || !isCurrent(attempt))
        co_return false;
    std::optional<VerbConjugationResult> &result = *answer;
    if (!result) {
        ToastUtils::showError(QStringLiteral("动词变位分析失败"));
        co_return true;
    }
    log(QStringLiteral("动词变位分析成功: ") + result->input + QStringLiteral(" -> ") + result->normalForm);
    m_conjugation = std::move(result);
    emit resultsChanged();
    co_return true;
}

QCoro::Task<bool> MorphologyAnalysisController::_performRootAspectAnalysis(QString word, LatestRequest::Ticket attempt)
{
    auto call = _morphologyService->rootAspectAnalysis(word, language);
    std::optional<std::optional<RootAspectAnalysisResult>> answer = co_await whileCurrent(m_analyses, attempt, std::move(call));
    if (!answer || !isCurrent(attempt))
        co_return false;
    std::optional<RootAspectAnalysisResult> &result = *answer;
    if (!result)
        co_return true;
    log(QStringLiteral("词根体分析成功: ") + result->input);
    if (!result->rootAnalysis.isEmpty()) {
        const RootAspectAnalysis &first = result->rootAnalysis.first();
        log(QStringLiteral("词根: ") + first.root + QStringLiteral(", 动词体: ") + first.aspect.value_or(QStringLiteral("无")));
        if (first.aspectPair)
            log(QStringLiteral("配对体: ") + aspectWord(first.aspectPair->aspect) + QStringLiteral(" - ") + first.aspectPair->word);
    }
    setRootAspect(std::move(result));
    emit resultsChanged();
    co_return true;
}

QCoro::Task<bool> MorphologyAnalysisController::_performComprehensiveChangesAnalysis(QString word, LatestRequest::Ticket attempt)
{
    auto call = _morphologyService->comprehensiveChanges(word);
    std::optional<std::optional<ComprehensiveChangesResult>> answer = co_await whileCurrent(m_analyses, attempt, std::move(call));
    if (!answer || !isCurrent(attempt))
        co_return false;
    std::optional<ComprehensiveChangesResult> &result = *answer;
    if (!result) {
        ToastUtils::showError(QStringLiteral("全面变化分析失败"));
        co_return true;
    }
    log(QStringLiteral("全面变化分析成功: ") + result->input + QStringLiteral(" -> ") + result->normalForm);
    if (result->nounDeclension) {
        m_declension = result->nounDeclension;
        log(QStringLiteral("代词变格数据提取成功: ") + QString::number(result->nounDeclension->cells.size())
            + QStringLiteral("个变格形式"));
    }
    m_comprehensive = std::move(result);
    emit resultsChanged();
    co_return true;
}

// The copied text.

QString MorphologyAnalysisController::_formatSmartAnalysisResult(const SmartAnalysisResult &result)
{
    QString text = lf(QStringLiteral("=== 形态学分析结果 ==="));
    text += lf(QStringLiteral("输入: ") + result.input);
    text += lf(QStringLiteral("主要词性: ") + result.primaryPos);
    text += lf(QStringLiteral("是否已知: ") + (result.isKnown ? QStringLiteral("是") : QStringLiteral("否")));
    text += lf(QString());
    const ComprehensiveChangesData &embedded = result.analysis.comprehensiveChanges;
    if (embedded.nounDeclension)
        text += lf(QStringLiteral("名词变格:")) + _formatDeclensionResult(*embedded.nounDeclension) + u'\n';
    if (embedded.adjectiveDeclension)
        text += lf(QStringLiteral("形容词变格:")) + _formatAdjectiveDeclensionResult(*embedded.adjectiveDeclension) + u'\n';
    if (embedded.verbConjugation)
        text += lf(QStringLiteral("动词变位:")) + _formatVerbConjugationResult(*embedded.verbConjugation) + u'\n';
    return text;
}

QString MorphologyAnalysisController::_formatDeclensionResult(const DeclensionResult &result)
{
    Groups groups;
    for (const DeclensionCell &cell : result.cells) {
        const QString c = cell.grammaticalCase.value_or(QString());
        const QString n = cell.number.value_or(QString());
        groups.add(c + u'_' + n, c + QStringLiteral(" (") + n + QStringLiteral("): "), cell.form);
    }
    return header(result.normalForm, result.pos) + groups.lines();
}

QString MorphologyAnalysisController::_formatAdjectiveDeclensionResult(const AdjectiveDeclensionResult &result)
{
    Groups groups;
    for (const DeclensionCell &cell : result.cells) {
        const QString c = cell.grammaticalCase.value_or(QString());
        const QString n = cell.number.value_or(QString());
        const QString g = cell.gender.value_or(QString());
        groups.add(c + u'_' + n + u'_' + g, c + QStringLiteral(" (") + n + QStringLiteral(", ") + g + QStringLiteral("): "),
                   cell.form);
    }
    return header(result.normalForm, result.pos) + groups.lines();
}

QString MorphologyAnalysisController::_formatVerbConjugationResult(const VerbConjugationResult &result)
{
    Groups groups;
    for (const ConjugationCell &cell : result.cells) {
        const QString t = cell.tense.value_or(QString());
        const QString p = cell.person.value_or(QString());
        // A cell without its form joins as an empty piece, so the group still shows it was there.
        groups.add(t + u'_' + p, t + QStringLiteral(" (") + p + QStringLiteral("): "), cell.form.value_or(QString()));
    }
    return header(result.normalForm, result.pos) + groups.lines();
}

QString MorphologyAnalysisController::_formatRootAspectAnalysisResult(const RootAspectAnalysisResult &result)
{
    QString text = lf(QStringLiteral("=== 词根和动词体分析 ==="));
    text += lf(QStringLiteral("输入: ") + result.input);
    text += lf(QStringLiteral("是否已知: ") + (result.isKnown ? QStringLiteral("是") : QStringLiteral("否")));
    text += lf(QString());
    for (const RootAspectAnalysis &entry : result.rootAnalysis) {
        text += lf(QStringLiteral("单词: ") + entry.word);
        text += lf(QStringLiteral("原形: ") + entry.normalForm);
        text += lf(QStringLiteral("词性: ") + entry.pos);
        text += lf(QStringLiteral("词根: ") + entry.root);
        text += lf(QStringLiteral("词干: ") + entry.stem);
        if (entry.aspect) {
            text += lf(QStringLiteral("动词体: ") + aspectWord(*entry.aspect));
            if (entry.aspectPair)
                text += lf(QStringLiteral("配对体: ") + aspectWord(entry.aspectPair->aspect) + QStringLiteral(" - ")
                           + entry.aspectPair->word);
        }
        if (!entry.grammemes.isEmpty())
            text += lf(QStringLiteral("语法特征: ") + entry.grammemes.join(QStringLiteral(", ")));
        text += lf(QString());
    }
    return text;
}

QString MorphologyAnalysisController::_formatComprehensiveChangesResult(const ComprehensiveChangesResult &result)
{
    QString text = header(result.normalForm, result.pos);
    if (result.nounDeclension)
        text += _formatDeclensionResult(*result.nounDeclension) + u'\n' + u'\n';
    if (result.adjectiveDeclension)
        text += _formatAdjectiveDeclensionResult(*result.adjectiveDeclension) + u'\n' + u'\n';
    if (result.verbConjugation)
        text += _formatVerbConjugationResult(*result.verbConjugation) + u'\n';
    return text;
}

QString MorphologyAnalysisController::copyText() const
{
    if (m_smart) {
        QString text = _formatSmartAnalysisResult(*m_smart);
        if (m_rootAspect)
            text += QStringLiteral("\n\n") + _formatRootAspectAnalysisResult(*m_rootAspect);
        return text;
    }
    if (m_declension)
        return _formatDeclensionResult(*m_declension);
    if (m_adjective)
        return _formatAdjectiveDeclensionResult(*m_adjective);
    if (m_conjugation)
        return _formatVerbConjugationResult(*m_conjugation);
    if (m_comprehensive)
        return _formatComprehensiveChangesResult(*m_comprehensive);
    return QString();
}

QCoro::Task<void> MorphologyAnalysisController::copyResult()
{
    const QString text = copyText();
    if (text.isEmpty()) {
        ToastUtils::showError(QStringLiteral("没有可复制的内容"));
        co_return;
    }
    QGuiApplication::clipboard()->setText(text);
    ToastUtils::showSuccess(QStringLiteral("已复制到剪贴板"));
}

// The cards.

QList<_DeclensionRowData> MorphologyAnalysisController::_groupCells(const QList<DeclensionCell> &cells)
{
    const QString unknown = QStringLiteral("未知");
    QStringList caseKeys;
    QHash<QString, QHash<QString, QString>> forms;
    for (const DeclensionCell &cell : cells) {
        const QString caseKey = cell.grammaticalCase.value_or(unknown);
        const QString numberKey = cell.number.value_or(unknown);
        if (!forms.contains(caseKey))
            caseKeys.append(caseKey);
        forms[caseKey].insert(numberKey, cell.form);
    }
    std::stable_sort(caseKeys.begin(), caseKeys.end(), [](const QString &a, const QString &b) {
        return MorphologyTranslator::getCaseOrder(a) < MorphologyTranslator::getCaseOrder(b);
    });
    const auto pick = [](const QHash<QString, QString> &byNumber, std::array<const char16_t *, 3> keys) {
        for (const char16_t *key : keys) {
            const auto found = byNumber.constFind(QString::fromUtf16(key));
            if (found != byNumber.constEnd())
                return *found;
        }
        return QStringLiteral("-");
    };
    QList<_DeclensionRowData> rows;
    for (const QString &caseKey : caseKeys) {
        const QHash<QString, QString> &byNumber = forms[caseKey];
        rows.append({caseKey, pick(byNumber, {u"singular", u"单数", u"sing"}), pick(byNumber, {u"plural", u"复数", u"plur"})});
    }
    return rows;
}

bool MorphologyAnalysisController::isPronounDeclension(const QString &pos)
{
    // The host and the pronoun table tag pronouns "NPRO", which holds no "pron".
    const QString lower = pos.toLower();
    return lower.contains(QStringLiteral("pron")) || lower.contains(QStringLiteral("npro")) || pos.contains(QStringLiteral("代词"))
        || pos.contains(QStringLiteral("местоимение"));
}

QString MorphologyAnalysisController::declensionTitle(const QString &pos)
{
    return isPronounDeclension(pos) ? QStringLiteral("代词全变格") : QStringLiteral("名词全变格");
}

QVariantMap MorphologyAnalysisController::declensionCard() const
{
    if (!m_declension)
        return {};
    QVariantList rows;
    for (const _DeclensionRowData &row : _groupCells(m_declension->cells))
        rows.append(QVariantMap{{"label", MorphologyTranslator::translateGrammeme(row.caseKey)},
                                {"singular", row.singular},
                                {"plural", row.plural}});
    return {{"isPronoun", isPronounDeclension(m_declension->pos)},
            {"title", declensionTitle(m_declension->pos)},
            {"subtitle", QStringLiteral("词性: ") + m_declension->pos},
            {"normalForm", m_declension->normalForm},
            {"rows", rows}};
}

QVariantMap MorphologyAnalysisController::adjectiveCard() const
{
    if (!m_adjective)
        return {};
    return {{"subtitle", subtitleOf(m_adjective->normalForm, m_adjective->pos)}};
}

QVariantMap MorphologyAnalysisController::conjugationCard() const
{
    if (!m_conjugation)
        return {};
    return {{"subtitle", subtitleOf(m_conjugation->normalForm, m_conjugation->pos)}};
}

QVariantMap MorphologyAnalysisController::comprehensiveCard() const
{
    if (!m_comprehensive)
        return {};
    return {{"normalForm", QStringLiteral("原形: ") + m_comprehensive->normalForm},
            {"pos", QStringLiteral("词性: ") + m_comprehensive->pos}};
}

QVariantMap MorphologyAnalysisController::rootAspectCard() const
{
    if (!m_rootAspect || m_rootAspect->rootAnalysis.isEmpty())
        return {};
    const RootAspectAnalysis &entry = m_rootAspect->rootAnalysis.first();
    const bool hasAspect = entry.aspect.has_value();
    const bool hasPair = hasAspect && entry.aspectPair.has_value();
    return {{"root", entry.root},
            {"stem", entry.stem},
            {"hasAspect", hasAspect},
            {"aspectName", entry.aspectName().value_or(QString())},
            {"hasPair", hasPair},
            {"pairText", hasPair ? aspectWord(entry.aspectPair->aspect) + QStringLiteral(": ") + entry.aspectPair->word : QString()},
            {"pairWord", hasPair ? entry.aspectPair->word : QString()},
            {"grammemes", entry.grammemes}};
}

bool MorphologyAnalysisController::showsNoteCard() const
{
    return m_smart && !m_declension && !m_adjective && !m_conjugation && !m_comprehensive;
}

QVariantList MorphologyAnalysisController::summaryRows() const
{
    return {QVariantMap{{"label", QStringLiteral("变格分析")}, {"done", m_declension.has_value()}},
            QVariantMap{{"label", QStringLiteral("变位分析")}, {"done", m_conjugation.has_value()}},
            QVariantMap{{"label", QStringLiteral("词根探源")}, {"done", m_rootAspect.has_value()}},
            QVariantMap{{"label", QStringLiteral("综合变换")}, {"done", m_comprehensive.has_value()}}};
}

std::shared_ptr<zf::Binding> morphologyAnalysisBinding()
{
    return zf::makeBinding([] {
        zf::Container::instance().lazyPut<MorphologyAnalysisController>(
            [] { return std::make_unique<MorphologyAnalysisController>(); });
    });
}

// The morphology page; its binding registers the controller.
ZORKAMO_FEATURE_ROUTES(morphology)
{
    return {
        zf::RouteEntry{Routes::morphologyAnalysis, MorphologyPages::MorphologyAnalysisPage, {morphologyAnalysisBinding()},
                       controllerOf<MorphologyAnalysisController>(), {}},
    };
}
