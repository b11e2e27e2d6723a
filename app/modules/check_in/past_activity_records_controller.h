#pragma once

#include "base/api/check_in_api.h"
#include "base/controller/base_controller.h"
#include "base/controller/property_changes.h"
#include "base/model/variant_list_model.h"

#include <QJSValue>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <memory>

namespace zf {
class Binding;
}

// The history of check-in challenges, in the order the backend sends them. A load never overlaps
// another; a failed reload keeps the list on screen.
class PastActivityRecordsController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    // The records as the cards show them: [{name, chipText, chipColor, dateRange, typeText,
    // partText, totalText, continuousText}].
    Q_PROPERTY(QAbstractItemModel *records READ recordsModel CONSTANT)
    Q_PROPERTY(bool loadingRecords READ loadingRecords NOTIFY loadingRecordsChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)

public:
    PastActivityRecordsController() { m_changes.capture(); }

    void onInit() override;

    const QList<PastActivityStatus> &records() const { return m_records; }
    QVariantList recordsView() const;
    QAbstractItemModel *recordsModel() { return &m_rows; }
    bool loadingRecords() const { return m_isLoading; }
    QString errorMessage() const { return m_errorMessage; }

    QCoro::Task<void> loadRecords();
    QCoro::Task<void> refreshRecords();
    Q_INVOKABLE void retry();
    Q_INVOKABLE void refresh(const QJSValue &done = QJSValue());
    Q_INVOKABLE void goBack();

signals:
    void loadingRecordsChanged();
    void errorMessageChanged();

private:
    // The cards follow the records; then every property tells its change.
    void sync();
    CheckInApi m_api;
    QList<PastActivityStatus> m_records;
    bool m_isLoading = false;
    QString m_errorMessage;
    VariantListModel m_rows{{"name", "chipText", "chipColor", "dateRange", "typeText", "partText", "totalText", "continuousText"}};
    PropertyChanges m_changes{this};
};

std::shared_ptr<zf::Binding> pastActivityRecordsBinding();
