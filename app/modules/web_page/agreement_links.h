#pragma once

#include <QString>

// Where the two agreement documents are published: static pages on the product website, whose
// host is a setting (tests and deployments replace it). The terms, sign-in, registration and
// about pages open the same two addresses.
class AgreementLinks
{
public:
    QString host = QStringLiteral("https://www.zorkamo.com");

    QString userAgreementUrl() const { return host + QStringLiteral("/xy/yhxy.html"); }
    QString privacyPolicyUrl() const { return host + QStringLiteral("/xy/ysxy.html"); }

    static inline const QString userAgreementTitle = QStringLiteral("用户服务协议");
    static inline const QString privacyPolicyTitle = QStringLiteral("隐私保护政策");

    // The process-wide settings (in the container, so a test that resets it starts afresh).
    static AgreementLinks &settings();
    // Opens the user agreement or the privacy policy in the shared web page; `slide` brings the
    // page in from the right edge.
    static void openUserAgreement(bool slide = false);
    static void openPrivacyPolicy(bool slide = false);
};
