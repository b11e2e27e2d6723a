#pragma once

#include "clock.h"
#include "container.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>

namespace zf {
class Binding;
}

// The first screen of a new installation: a 3-second reading pause, the agreement tick, consent
// stored as "hasAgreedToTerms" only on agreeing (then the notification permission is asked for
// and the home shell opens), or browse mode, which opens the home shell and stores nothing.
class TermsAgreementController : public QObject, public zf::Lifecycle
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by its route's binding")
    Q_PROPERTY(bool isAgreed READ isAgreed NOTIFY isAgreedChanged)
    Q_PROPERTY(int countdown READ countdown NOTIFY countdownChanged)
    Q_PROPERTY(bool canAgree READ canAgree NOTIFY countdownChanged)
    Q_PROPERTY(QString agreeButtonText READ agreeButtonText NOTIFY countdownChanged)

public:
    static inline const QString agreedKey = QStringLiteral("hasAgreedToTerms");
    static constexpr int readingSeconds = 3;
    static constexpr auto permissionPause = std::chrono::milliseconds(800);

    explicit TermsAgreementController(QObject *parent = nullptr);
    ~TermsAgreementController() override;

    void onInit() override;

    bool isAgreed() const { return m_isAgreed; }
    int countdown() const { return m_countdown; }
    bool canAgree() const { return m_canAgree; }
    // "同意并使用", or "同意并使用(3s)" while the countdown runs.
    QString agreeButtonText() const;

    Q_INVOKABLE void toggleAgreement();
    // The agreements in the shared web page, sliding in from the right edge.
    Q_INVOKABLE void openUserAgreement();
    Q_INVOKABLE void openPrivacyPolicy();
    // The agree button; starts agreeAndContinue.
    Q_INVOKABLE void agree();
    QCoro::Task<void> agreeAndContinue();
    // Browse mode's dialog; "确定" opens the home shell without consent.
    Q_INVOKABLE void enterBrowseMode();
    QCoro::Task<void> browseModeDialog();

signals:
    void isAgreedChanged();
    void countdownChanged();

private:
    // An agreement on its way.
    bool m_agreeing = false;
    void _startCountdown();
    QCoro::Task<void> _requestNecessaryPermissions();
    static QCoro::Task<void> _requestNotificationPermission();

    bool m_isAgreed = false;
    int m_countdown = readingSeconds;
    bool m_canAgree = false;
    zf::TimerHandle m_countdownTimer;
};

// Registers the controller lazily; the page's first look-up builds it.
std::shared_ptr<zf::Binding> termsAgreementBinding();
