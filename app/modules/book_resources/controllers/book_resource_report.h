#pragma once

#include "modules/book_resources/models/book_resource_records.h"

#include "services/feedback/feedback_records.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

// The state of the report sheet of one resource (`_ReportBottomSheetState`): a reason to choose,
// an optional description of at most 200 characters, and the submission as a feedback entry of
// the category "图书资源举报". The sheet closes on `submitted`.
class BookResourceReportState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY resourceChanged)
    Q_PROPERTY(QStringList reasons READ reasons CONSTANT)
    Q_PROPERTY(QString selectedReason READ selectedReason NOTIFY selectedReasonChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged)
    Q_PROPERTY(bool isSubmitting READ isSubmitting NOTIFY isSubmittingChanged)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY canSubmitChanged)
    Q_PROPERTY(int maxDescriptionLength READ maxDescriptionLength CONSTANT)

public:
    static inline const QString category = QStringLiteral("图书资源举报");
    static constexpr int descriptionLimit = 200;

    explicit BookResourceReportState(QObject *parent = nullptr);

    void setResource(const BookResourceResponse &resource);
    // For the page: the resource of the detail page's controller.
    Q_INVOKABLE void setResourceFrom(QObject *detailController);
    QString title() const { return m_resource.title; }
    QStringList reasons() const;
    QString selectedReason() const { return m_selectedReason; }
    QString description() const { return m_description; }
    // Cut to 200 characters.
    void setDescription(const QString &text);
    bool isSubmitting() const { return m_isSubmitting; }
    bool canSubmit() const { return !m_selectedReason.isEmpty() && !m_isSubmitting; }
    int maxDescriptionLength() const { return descriptionLimit; }

    // Chooses `reason`; the chosen one again clears the choice.
    Q_INVOKABLE void chooseReason(const QString &reason);
    // Starts the submission (`_submitReport`).
    Q_INVOKABLE void submit();
    // Forgets the input (the sheet was dismissed or opens again). A submission still under way
    // belongs to the sheet that was shown: its toasts still show, but it no longer holds the
    // button nor closes or clears the sheet opened after it.
    Q_INVOKABLE void reset();
    QCoro::Task<void> _submitReport();

    // The feedback's content: five lines, each ended by a line feed.
    static QString reportText(const BookResourceResponse &resource, const QString &reason, const QString &description);
    static FeedbackCreateRequest reportRequest(const BookResourceResponse &resource, const QString &reason,
                                               const QString &description);

signals:
    void resourceChanged();
    void selectedReasonChanged();
    void descriptionChanged();
    void isSubmittingChanged();
    void canSubmitChanged();
    void submitted();

private:
    // The setters of the chosen reason and the submitting flag; each tells of canSubmit too when it
    // changed with them.
    void setSelectedReason(const QString &reason);
    void setSubmitting(bool submitting);

    BookResourceResponse m_resource;
    QString m_selectedReason;
    QString m_description;
    bool m_isSubmitting = false;
    // Counts the resets: a submission started under another count is no longer this sheet's.
    int m_opening = 0;
};
