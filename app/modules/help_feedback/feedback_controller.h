#pragma once

#include "services/feedback/feedback_records.h"

#include <QAbstractItemModel>
#include <QColor>
#include <QJSValue>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "base/controller/base_controller.h"
#include "base/model/variant_list_model.h"

#include "container.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class FeedbackApiService;

namespace zf {
class Binding;
}

// The feedback form and the progress page share this controller: the unsent text, contact and
// category of the form, and the user's own submissions with their status and the staff's replies.
// Registered by the help centre's binding, so it lives while the help centre is on the stack.
// The base's loading state is the list's: on while the submissions load.
class FeedbackController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by the help centre")
    Q_PROPERTY(QString content READ content WRITE setContent NOTIFY formChanged)
    Q_PROPERTY(QString contact READ contact WRITE setContact NOTIFY formChanged)
    Q_PROPERTY(int selectedCategory READ selectedCategoryIndex NOTIFY formChanged)
    Q_PROPERTY(QStringList categoryLabels READ categoryLabels CONSTANT)
    Q_PROPERTY(bool isSubmitting READ isSubmitting NOTIFY isSubmittingChanged)
    // The feedbacks in the server's order, with the roles status, statusText, statusColor, time,
    // content and adminReply (the rows of `rows()`).
    Q_PROPERTY(QAbstractItemModel *rows READ rowsModel CONSTANT)
    Q_PROPERTY(int pendingCount READ pendingCount NOTIFY myFeedbacksChanged)
    Q_PROPERTY(int processingCount READ processingCount NOTIFY myFeedbacksChanged)
    Q_PROPERTY(int completedCount READ completedCount NOTIFY myFeedbacksChanged)

public:
    static inline const QString tag = QStringLiteral("FeedbackController");
    static constexpr int maxContentLength = 1000;

    explicit FeedbackController(QObject *parent = nullptr);
    ~FeedbackController() override;

    void onInit() override;

    QString content() const { return m_content; }
    void setContent(const QString &text);
    QString contact() const { return m_contact; }
    void setContact(const QString &text);
    const std::optional<FeedbackCategory> &selectedCategory() const { return m_selectedCategory; }
    int selectedCategoryIndex() const;
    QStringList categoryLabels() const;
    bool isSubmitting() const { return m_isSubmitting; }
    const QList<FeedbackResponseDto> &myFeedbacks() const { return m_myFeedbacks; }
    QVariantList rows() const;
    VariantListModel *rowsModel() { return &m_rowsModel; }
    int pendingCount() const { return countOf(QStringLiteral("pending")); }
    int processingCount() const { return countOf(QStringLiteral("processing")); }
    int completedCount() const { return countOf(QStringLiteral("completed")); }

    // The trimmed content is not empty.
    bool isFormValid() const;
    void setSelectedCategory(FeedbackCategory category);
    Q_INVOKABLE void selectCategory(int index);

    QCoro::Task<void> loadMyFeedbacks();
    QCoro::Task<void> submitFeedback();
    Q_INVOKABLE void submit();
    Q_INVOKABLE void refresh(const QJSValue &done = QJSValue());

    // "2025-03-04 05:06" from an ISO 8601 time. A time with a zone (…Z, +08:00) is shown in
    // local time; one without is shown as written. A text that is no such time comes back as it is.
    static QString formatDateTime(const QString &text);
    static QColor getStatusColor(const QString &status);

signals:
    void formChanged();
    void isSubmittingChanged();
    void myFeedbacksChanged();

private:
    void _clearForm();
    int countOf(const QString &status) const;
    void setSubmitting(bool on);

    FeedbackApiService *m_api = nullptr;
    QString m_content;
    QString m_contact;
    std::optional<FeedbackCategory> m_selectedCategory;
    bool m_isSubmitting = false;
    QList<FeedbackResponseDto> m_myFeedbacks;
    VariantListModel m_rowsModel{{"status", "statusText", "statusColor", "time", "content", "adminReply"}};
};

// Registers a FeedbackApiService on the shared HTTP client and a FeedbackController, at once.
std::shared_ptr<zf::Binding> feedbackBinding();
