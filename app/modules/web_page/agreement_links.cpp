#include "agreement_links.h"

#include "modules/web_page/web_view_page.h"
#include "utils/page_animation_utils.h"

#include "container.h"

namespace {

void openAgreement(const QString &url, const QString &title, bool slide)
{
    if (slide)
        PageAnimationUtils::navigateWithSlide(WebViewPage::request(url, title, true));
    else
        WebViewPage::open(url, title, true);
}

} // namespace

AgreementLinks &AgreementLinks::settings() { return zf::Container::instance().service<AgreementLinks>(); }

void AgreementLinks::openUserAgreement(bool slide) { openAgreement(settings().userAgreementUrl(), userAgreementTitle, slide); }

void AgreementLinks::openPrivacyPolicy(bool slide) { openAgreement(settings().privacyPolicyUrl(), privacyPolicyTitle, slide); }
