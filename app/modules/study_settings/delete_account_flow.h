#pragma once

#include "base/controller/property_changes.h"

#include "base/controller/base_controller.h"
#include "base/model/variant_list_model.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <optional>

// The answers of the account deletion flow: fourteen steps of acknowledgements, a questionnaire,
// a required description of the problem and a typed confirmation phrase, sent as one feedback
// record. The user is signed out only once the backend has taken the record; otherwise the flow
// stays on its last step with every answer kept. The answers live as long as the page.
class DeleteAccountFlowController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by its route's binding")
    Q_PROPERTY(int step READ step NOTIFY stepChanged)
    Q_PROPERTY(int stepCount READ stepCount CONSTANT)
    Q_PROPERTY(QString progressText READ progressText NOTIFY progressTextChanged)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(bool canProceed READ canProceed NOTIFY canProceedChanged)
    Q_PROPERTY(bool isLastStep READ isLastStep NOTIFY isLastStepChanged)
    Q_PROPERTY(bool submitting READ submitting NOTIFY submittingChanged)
    Q_PROPERTY(QVariantMap card READ card NOTIFY cardChanged)
    // The current step's options and check boxes, as in `card`: [{text, on}]. A tick or a choice
    // changes its row in place, so the list keeps its delegates and the step stays where the user
    // scrolled it.
    Q_PROPERTY(QAbstractItemModel *optionRows READ optionRowsModel CONSTANT)
    Q_PROPERTY(QAbstractItemModel *checkRows READ checkRowsModel CONSTANT)
    Q_PROPERTY(QString problemDescription READ problemDescription WRITE setProblemDescription NOTIFY problemDescriptionChanged)
    Q_PROPERTY(QString confirmationPhrase READ confirmationPhrase WRITE setConfirmationPhrase NOTIFY confirmationPhraseChanged)
    Q_PROPERTY(QString otherFeedback READ otherFeedback WRITE setOtherFeedback NOTIFY otherFeedbackChanged)
    Q_PROPERTY(double satisfaction READ satisfaction WRITE setSatisfaction NOTIFY satisfactionChanged)

public:
    static constexpr int kSteps = 14;
    static inline const QString confirmationText = QStringLiteral("确认注销");

    explicit DeleteAccountFlowController(QObject *parent = nullptr);

    static const QStringList &mainReasons();
    static const QStringList &detailedReasons();
    static const QStringList &usageDurations();
    static const QStringList &leastLikedFeatures();
    static const QStringList &supportAnswers();
    static const QStringList &invitationAnswers();

    int step() const { return m_step; }
    int stepCount() const { return kSteps; }
    QString progressText() const;
    double progress() const { return double(m_step + 1) / kSteps; }
    bool isLastStep() const { return m_step == kSteps - 1; }
    bool submitting() const { return m_submitting; }

    // Whether the current step lets the user go on.
    bool canProceed() const;
    bool isProblemDetailValid() const { return !m_problem.trimmed().isEmpty(); }

    // What the current step shows: "heading", "hints" (texts), "checks" and "options" (each
    // {"text", "on"}), "optionKind" ("radio" or "multi"), "field" ("problem", "phrase" or ""),
    // "placeholder", "fieldError", "slider" (bool), "box" (text).
    QVariantMap card() const;
    QAbstractItemModel *optionRowsModel() { return &m_optionRows; }
    QAbstractItemModel *checkRowsModel() { return &m_checkRows; }

    // The check boxes of the current step (acknowledgements, confirmations) by position.
    Q_INVOKABLE void setChecked(int box, bool on);
    // The current step's option: a choice (radio steps) or a tick (multiple-choice steps).
    Q_INVOKABLE void setOption(int index, bool on);
    Q_INVOKABLE void next();
    Q_INVOKABLE void previous();

    QString problemDescription() const { return m_problem; }
    void setProblemDescription(const QString &text);
    QString confirmationPhrase() const { return m_phrase; }
    void setConfirmationPhrase(const QString &text);
    QString otherFeedback() const { return m_other; }
    void setOtherFeedback(const QString &text);
    double satisfaction() const { return m_satisfaction; }
    void setSatisfaction(double value);

    // The record's text for the given user and device.
    struct Sender
    {
        QString userId;
        QString email;
        std::optional<QString> nickname;
        QString deviceModel;
        QString appVersion;
        QString platform;
    };
    QString recordText(const Sender &sender) const;

    // "提交注销申请": true once the record was delivered and the user signed out.
    QCoro::Task<bool> submit();
    Q_INVOKABLE void startSubmit();

signals:
    void stepChanged();
    void progressTextChanged();
    void progressChanged();
    void canProceedChanged();
    void isLastStepChanged();
    void submittingChanged();
    void cardChanged();
    void problemDescriptionChanged();
    void confirmationPhraseChanged();
    void otherFeedbackChanged();
    void satisfactionChanged();

private:
    QCoro::Task<bool> _submitDeletionFeedback();
    void goTo(int step);
    // Brings the rows up to date with the answers, then tells what changed.
    void retell();

    int m_step = 0;
    QList<bool> m_acknowledged{false, false, false};
    int m_mainReason = -1;
    bool m_reasonConfirmed = false;
    QList<int> m_detailedReasons;
    int m_usageDuration = -1;
    QList<int> m_features;
    QString m_problem;
    int m_contactedSupport = -1;
    int m_invitation = -1;
    QString m_phrase;
    QList<bool> m_risks{false, false};
    double m_satisfaction = 3.0;
    QString m_other;
    bool m_coolingOff = false;
    QList<bool> m_final{false, false};
    bool m_submitting = false;
    VariantListModel m_optionRows{{"text", "on"}};
    VariantListModel m_checkRows{{"text", "on"}};
    PropertyChanges m_changes{this};
};
