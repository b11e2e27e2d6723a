/*
 * Opens the user agreement or the privacy policy in the web page, reading the address from the
 * container's AgreementLinks at each call.
 */
#include "agreement_links.h"

#include "modules/terms/web_view_page.h"

#include "container.h"

AgreementLinks &AgreementLinks::settings() { return zf::Container::instance().service<AgreementLinks>(); }

void AgreementLinks::openUserAgreement() { WebViewPage::open(settings().userAgreementUrl(), userAgreementTitle, true); }

void AgreementLinks::openPrivacyPolicy() { WebViewPage::open(settings().privacyPolicyUrl(), privacyPolicyTitle, true); }
