#pragma once

#include "container.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace zf {
class Binding;
}

// The about page: the product's links, the manual update check, and the hidden way to the
// developer page (fifteen quick taps on the logo, then the access code). A plain page
// controller: it has no loading state of its own.
class AboutController : public QObject, public zf::Lifecycle
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by its route's binding")
    Q_PROPERTY(QString appVersion READ appVersion CONSTANT)
    Q_PROPERTY(QString recordFilingNumber READ recordFilingNumber CONSTANT)
    Q_PROPERTY(QString letterGreeting READ letterGreeting CONSTANT)
    Q_PROPERTY(QString legalNotice READ legalNotice CONSTANT)
    Q_PROPERTY(bool passwordDialogOpen READ passwordDialogOpen NOTIFY passwordDialogChanged)

public:
    static constexpr int tapsToUnlock = 15;
    static constexpr std::chrono::milliseconds tapWindow{3000};
    static constexpr std::chrono::milliseconds developerPageDelay{500};

    explicit AboutController(QObject *parent = nullptr);

    QString appVersion() const { return m_appVersion; }
    QString recordFilingNumber() const;
    QString letterGreeting() const;
    QString legalNotice() const;
    bool passwordDialogOpen() const { return m_passwordDialogOpen; }
    int logoTapCount() const { return _logoTapCount; }

    Q_INVOKABLE void openUserAgreement();
    Q_INVOKABLE void openPrivacyPolicy();
    Q_INVOKABLE void openBeianInfo();
    Q_INVOKABLE void openOfficialWebsite();
    Q_INVOKABLE void openQQGroup();
    Q_INVOKABLE void openCustomerService();
    Q_INVOKABLE void openBusinessCooperation();

    Q_INVOKABLE void startCheckUpdate();
    QCoro::Task<void> checkUpdate();

    Q_INVOKABLE void onLogoTap();
    Q_INVOKABLE void verifyPassword(const QString &entered);
    Q_INVOKABLE void closePasswordDialog();

    // Opens the developer page (the developer module fills it in with its route's binding).
    static std::function<void()> &developerPage();

signals:
    void passwordDialogChanged();

private:
    void _showPasswordDialog();
    void setDialogOpen(bool open);

    QString m_appVersion;
    int _logoTapCount = 0;
    bool m_checkingUpdate = false;
    std::optional<QDateTime> _lastLogoTapTime;
    bool m_passwordDialogOpen = false;
};

// Registers the controller lazily; the page's first lookup builds it.
std::shared_ptr<zf::Binding> aboutBinding();
