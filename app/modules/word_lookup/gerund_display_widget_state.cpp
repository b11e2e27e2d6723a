#include "gerund_display_widget_state.h"

#include "modules/dictionary/dictionary_controller.h"
#include "utils/log_utils.h"
#include "base/controller/while_alive.h"
#include "modules/word_widgets/changed_properties.h"

#include <QRegularExpression>
#include <QVariantMap>

#include <algorithm>
#include <exception>

namespace {

const QString kTag = QStringLiteral("GerundDisplayWidget");

QStringList formsOf(const QList<ConjugationCell> &cells)
{
    QStringList forms;
    for (const ConjugationCell &cell : cells)
        forms << cell.form.value_or(QString());
    return forms;
}

} // namespace

GerundDisplayWidgetState::GerundDisplayWidgetState(QObject *parent) : QObject(parent)
{
    _notify();
}

bool GerundDisplayWidgetState::isRussianWord(const QString &word)
{
    static const QRegularExpression pattern(QStringLiteral("^[а-яА-ЯёЁ\\-]+$"));
    return pattern.match(word).hasMatch();
}

bool GerundDisplayWidgetState::mayBeVerb(const QString &partOfSpeech)
{
    return partOfSpeech.trimmed().isEmpty() || DictionaryController::_isVerb(partOfSpeech);
}

void GerundDisplayWidgetState::setPartOfSpeech(const QString &partOfSpeech)
{
    if (partOfSpeech == m_partOfSpeech)
        return;
    m_partOfSpeech = partOfSpeech;
    _notify();
    _reload();
}

void GerundDisplayWidgetState::setVerb(const QString &verb)
{
    if (verb == m_verb)
        return;
    m_verb = verb;
    _notify();
    _reload();
}

void GerundDisplayWidgetState::_reload()
{
    if (!m_complete)
        return;
    m_gerunds.clear();
    m_hasError = false;
    _notify();
    _loadGerund();
}

void GerundDisplayWidgetState::componentComplete()
{
    m_complete = true;
    _loadGerund();
}

void GerundDisplayWidgetState::setResult(QList<ConjugationCell> gerunds, bool loading, bool error)
{
    m_gerunds = std::move(gerunds);
    m_isLoading = loading;
    m_hasError = error;
    _notify();
}

QCoro::Task<void> GerundDisplayWidgetState::_loadGerund()
{
    const QString verb = m_verb.trimmed();
    if (verb.isEmpty() || !isRussianWord(verb) || !mayBeVerb(m_partOfSpeech)) {
        // An answer still out for an earlier word is dropped.
        ++m_requestSeq;
        setResult({}, false, false);
        co_return;
    }
    const int seq = ++m_requestSeq;
    if (!m_isLoading) {
        m_isLoading = true;
        _notify();
    }
    co_await _request(verb, seq);
}

QCoro::Task<void> GerundDisplayWidgetState::_request(QString verb, int seq)
{
    std::exception_ptr failure;
    // The client lives on this frame: the view may be removed while the request runs.
    MorphologyService morphology = m_morphology;
    try {
        const auto answer = co_await whileAlive(this, morphology.verbConjugation(verb, QStringLiteral("ru")));
        if (!answer || seq != m_requestSeq)
            co_return;
        const std::optional<VerbConjugationResult> &result = *answer;
        if (!result || result->cells.isEmpty()) {
            setResult({}, false, false);
            co_return;
        }
        QList<ConjugationCell> gerunds;
        for (const ConjugationCell &cell : result->cells) {
            if (cell.type == QStringLiteral("gerund") && cell.form && !cell.form->isEmpty())
                gerunds.append(cell);
        }
        const auto count = gerunds.size();
        setResult(std::move(gerunds), false, false);
        if (count > 0)
            LogUtils::printLog(kTag, QStringLiteral("副动词加载成功: %1, 数量: %2").arg(verb).arg(count));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        QString error = QStringLiteral("unknown error");
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception &e) {
            error = QString::fromUtf8(e.what());
        } catch (...) {
        }
        LogUtils::printLog(kTag, QStringLiteral("副动词加载失败: ") + error);
        if (seq == m_requestSeq)
            setResult({}, false, true);
    }
}

GerundDisplayWidgetState::AspectGroups GerundDisplayWidgetState::_groupGerundByAspect(const QList<ConjugationCell> &cells)
{
    AspectGroups groups;
    for (const ConjugationCell &cell : cells) {
        const QString aspect = cell.aspect && !cell.aspect->isEmpty() ? *cell.aspect : QStringLiteral("impf");
        auto group = std::find_if(groups.begin(), groups.end(), [&](const auto &g) { return g.first == aspect; });
        if (group == groups.end())
            groups.append({aspect, {cell}});
        else
            group->second.append(cell);
    }
    return groups;
}

QString GerundDisplayWidgetState::aspectLabel(const QString &aspect)
{
    return aspect == QStringLiteral("perf") ? QStringLiteral("完成体") : QStringLiteral("未完成体");
}

GerundDisplayWidgetState::CardLine GerundDisplayWidgetState::cardLine(const QString &aspect,
                                                                      const QList<ConjugationCell> &cells)
{
    QList<ConjugationCell> usual;
    QList<ConjugationCell> colloquial;
    for (const ConjugationCell &cell : cells)
        (cell.variant.value_or(false) ? colloquial : usual).append(cell);
    CardLine line{aspectLabel(aspect), formsOf(usual).join(QStringLiteral(", ")), QString()};
    if (!colloquial.isEmpty())
        line.tail = QStringLiteral(" [разг. ") + formsOf(colloquial).join(QStringLiteral(", ")) + u']';
    return line;
}

QString GerundDisplayWidgetState::compactText(const QString &aspect, const QList<ConjugationCell> &cells)
{
    return aspectLabel(aspect) + QStringLiteral(": ") + formsOf(cells).join(QStringLiteral(", "));
}

void GerundDisplayWidgetState::_notify()
{
    m_cardLines->setRows(cardLines());
    notifyChangedProperties(this, staticMetaObject, m_shown);
}

QVariantList GerundDisplayWidgetState::cardLines() const
{
    QVariantList lines;
    for (const auto &[aspect, cells] : _groupGerundByAspect(m_gerunds)) {
        const CardLine line = cardLine(aspect, cells);
        lines.append(QVariantMap{{QStringLiteral("label"), line.label},
                                 {QStringLiteral("main"), line.main},
                                 {QStringLiteral("tail"), line.tail}});
    }
    return lines;
}

QStringList GerundDisplayWidgetState::compactTexts() const
{
    QStringList texts;
    for (const auto &[aspect, cells] : _groupGerundByAspect(m_gerunds))
        texts << compactText(aspect, cells);
    return texts;
}
