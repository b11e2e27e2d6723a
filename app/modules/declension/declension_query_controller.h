#pragma once

#include "base/controller/base_controller.h"
#include "base/model/variant_list_model.h"
#include "modules/dictionary/models/morphology/analysis_data.h"

#include "router.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

// The declension query's state: the query word and the six case forms of the last analysis. A new
// query for another word supersedes the running one: the older one's late answer is dropped and
// the loading flag follows the newest; the same word again while it runs sends nothing.
class DeclensionQueryController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QString query READ query NOTIFY queryChanged)
    // The query's own flag; the base class's loading flag stays unused.
    Q_PROPERTY(bool isLoading READ isLoadingValue NOTIFY loadingChanged)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY resultChanged)
    // "原型: … · 词性: … · 性: … · 数: …"
    Q_PROPERTY(QString summary READ summary NOTIFY resultChanged)
    // [{label, form}], the six cases in order.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY resultChanged)
    // The table: the header row {label "格", form "形式", header true}, then the rows (header false).
    Q_PROPERTY(QAbstractItemModel *tableRows READ tableRowsModel CONSTANT)

public:
    static inline const QString tag = QStringLiteral("DeclensionQuery");

    DeclensionQueryController() { m_tableRows->setRows(tableRows()); }

    void onClose() override;

    QString query() const { return m_query; }
    Q_INVOKABLE void updateQuery(const QString &text);
    QCoro::Task<void> analyze();
    Q_INVOKABLE void startAnalysis() { analyze(); }
    QCoro::Task<void> copyTable();
    Q_INVOKABLE void copy() { copyTable(); }

    bool isLoadingValue() const { return m_loading; }
    const std::optional<AnalysisData> &result() const { return m_result; }
    bool hasResult() const { return m_result.has_value(); }
    QString summary() const;
    QVariantList rows() const;
    QVariantList tableRows() const;
    QAbstractItemModel *tableRowsModel() const { return m_tableRows; }

    // Russian letters (а–я, ё in both cases) and hyphens only, at least one.
    static bool isValidQuery(const QString &word);
    static QString tableText(const AnalysisData &data);

signals:
    void queryChanged();
    void resultChanged();
    void loadingChanged();

private:
    void setResult(std::optional<AnalysisData> result);
    void setQueryLoading(bool loading);

    QString m_query;
    bool m_loading = false;
    // The word of the query on its way while `m_loading`.
    QString m_runningWord;
    std::optional<AnalysisData> m_result;
    VariantListModel *m_tableRows = new VariantListModel({"label", "form", "header"}, this);
    LatestRequest m_attempts;
    bool m_closed = false;
};

// The binding of "/declension": the controller, lazily, with no tag.
class DeclensionQueryBinding : public zf::Binding
{
public:
    void dependencies() override;
};

std::shared_ptr<zf::Binding> declensionQueryBinding();
