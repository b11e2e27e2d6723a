/*
 * Runs the declension query of one Russian word and offers the answer as a summary, as rows for
 * the page and as plain text for the clipboard. analyze() checks the word, takes a ticket from
 * m_attempts and awaits the service; only the attempt holding the newest ticket may write the
 * result or the loading flag. Writes go through setResult and setQueryLoading, which keep the
 * table model and the change signals in step with the members. The route's binding creates the
 * controller on demand.
 */
#include "declension_query_controller.h"

#include "modules/dictionary/services/declension_service.h"

#include "base/controller/controller_of.h"
#include "base/controller/current_error.h"
#include "config/app_routes.h"
#include "modules/feature_module.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "container.h"
#include "declension_pages.h"
#include "router.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

#include <algorithm>

namespace {

// Pairs a case's label with the member of Cases that holds its form, so the six cases can be
// walked in a loop.
struct CaseRow
{
    const char16_t *label;
    QString Cases::*form;
};

// The order here is the order of the page's rows and of the copied text alike; a case added or
// moved changes both.
const CaseRow kRows[] = {
    {u"主格", &Cases::nominative},   {u"生格", &Cases::genitive},       {u"与格", &Cases::dative},
    {u"宾格", &Cases::accusative},   {u"工具格", &Cases::instrumental}, {u"前置格", &Cases::prepositional},
};

} // namespace

void DeclensionQueryController::onClose()
{
    // Set before the base class closes, so an answer arriving during or after closing finds
    // current() false and writes nothing.
    m_closed = true;
    m_attempts.drop();
    BaseController::onClose();
}

void DeclensionQueryController::updateQuery(const QString &text)
{
    const QString trimmed = text.trimmed();
    // Compared after trimming, so a typed trailing space neither changes the query nor emits a
    // signal.
    if (trimmed == m_query)
        return;
    m_query = trimmed;
    emit queryChanged();
}

bool DeclensionQueryController::isValidQuery(const QString &word)
{
    // std::all_of is true for an empty range, so the empty word has to be refused separately.
    if (word.isEmpty())
        return false;
    return std::all_of(word.begin(), word.end(), [](QChar c) {
        const char16_t u = c.unicode();
        // ё and Ё are named one by one because their code points lie outside the ranges а–я and
        // А–Я.
        return (u >= u'а' && u <= u'я') || (u >= u'А' && u <= u'Я') || u == u'ё' || u == u'Ё' || u == u'-';
    });
}

QCoro::Task<void> DeclensionQueryController::analyze()
{
    const QString word = m_query.trimmed();
    if (word.isEmpty()) {
        ToastUtils::showInfo(QStringLiteral("请输入俄语单词"));
        co_return;
    }
    if (!isValidQuery(word)) {
        ToastUtils::showInfo(QStringLiteral("仅支持俄语单词查询"));
        co_return;
    }
    // The field's submit stays open while a query runs: a repeat of the word on its way is the
    // same query and sends nothing more; another word overtakes it.
    if (m_loading && word == m_runningWord)
        co_return;
    // Recorded before the first suspension, so that a repeated submit during the wait is
    // recognised by the check above.
    m_runningWord = word;
    const LatestRequest::Ticket attempt = m_attempts.begin();
    const auto current = [this, attempt] { return !m_closed && m_attempts.isCurrent(attempt); };
    setQueryLoading(true);
    // The previous word's table is cleared at once, so it does not stand under the new query while
    // that runs or after it fails.
    setResult(std::nullopt);
    LogUtils::printLog(tag, QStringLiteral("开始分析: ") + word);
    try {
        auto analysis = DeclensionService::_instance().analyze(word, this);
        // An empty answer means a newer attempt has taken over. The return then leaves the loading
        // flag alone, as it belongs to that attempt.
        auto answer = co_await whileCurrent(m_attempts, attempt, std::move(analysis));
        if (!answer || !current())
            co_return;
        setResult(std::move(*answer));
        // Read from m_result, because the answer has just been moved from.
        LogUtils::printLog(tag, QStringLiteral("分析成功: ") + m_result->normalForm);
    } catch (...) {
        if (!current())
            co_return;
        LogUtils::printErrorStack(QStringLiteral("变格查询异常: ") + currentErrorText(), QString(), tag);
        ToastUtils::showError(QStringLiteral("查询失败，请稍后重试"));
    }
    // Reached by the current attempt after success and failure alike, so the flag cannot stay on
    // after an error.
    setQueryLoading(false);
}

QString DeclensionQueryController::tableText(const AnalysisData &data)
{
    QString text = QStringLiteral("=== 名词/形容词变格查询 ===\n");
    text += QStringLiteral("原型: ") + data.normalForm + u'\n';
    text += QStringLiteral("词性: ") + data.pos + u'\n';
    text += QStringLiteral("性: ") + data.gender + QStringLiteral(" 数: ") + data.number + u'\n';
    text += u'\n';
    for (const CaseRow &row : kRows)
        text += QString::fromUtf16(row.label) + QStringLiteral(": ") + data.cases.*row.form + u'\n';
    return text;
}

QCoro::Task<void> DeclensionQueryController::copyTable()
{
    if (!m_result) {
        ToastUtils::showInfo(QStringLiteral("暂无可复制的结果"));
        co_return;
    }
    // The text is built from the stored result, so the clipboard gets the last answer even if the
    // query field has changed since.
    QGuiApplication::clipboard()->setText(tableText(*m_result));
    ToastUtils::showSuccess(QStringLiteral("已复制变格表"));
}

QString DeclensionQueryController::summary() const
{
    if (!m_result)
        return QString();
    return QStringLiteral("原型: ") + m_result->normalForm + QStringLiteral(" · 词性: ") + m_result->pos
        + QStringLiteral(" · 性: ") + m_result->gender + QStringLiteral(" · 数: ") + m_result->number;
}

QVariantList DeclensionQueryController::rows() const
{
    QVariantList list;
    if (!m_result)
        return list;
    for (const CaseRow &row : kRows)
        list.append(QVariantMap{{"label", QString::fromUtf16(row.label)}, {"form", m_result->cases.*row.form}});
    return list;
}

QVariantList DeclensionQueryController::tableRows() const
{
    QVariantList table{QVariantMap{{"label", QStringLiteral("格")}, {"form", QStringLiteral("形式")}, {"header", true}}};
    for (const QVariant &row : rows()) {
        // The row is copied out of its QVariant, extended with the header flag and added back, so
        // rows() itself stays without that key.
        QVariantMap fields = row.toMap();
        fields.insert(QStringLiteral("header"), false);
        table.append(fields);
    }
    return table;
}

void DeclensionQueryController::setQueryLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit loadingChanged();
}

void DeclensionQueryController::setResult(std::optional<AnalysisData> result)
{
    m_result = std::move(result);
    // The order matters: tableRows() reads m_result, so the member is set first, and the model is
    // filled before the signal lets listeners look at it. With no result only the header row
    // remains.
    m_tableRows->setRows(tableRows());
    emit resultChanged();
}

void DeclensionQueryBinding::dependencies()
{
    zf::Container::instance().lazyPut<DeclensionQueryController>([] { return std::make_unique<DeclensionQueryController>(); });
}

std::shared_ptr<zf::Binding> declensionQueryBinding() { return std::make_shared<DeclensionQueryBinding>(); }

// The declension query page; its binding registers the controller.
ZORKAMO_FEATURE_ROUTES(declension)
{
    return {
        zf::RouteEntry{Routes::declension, DeclensionPages::DeclensionQueryPage, {declensionQueryBinding()},
                       controllerOf<DeclensionQueryController>(), {}},
    };
}
