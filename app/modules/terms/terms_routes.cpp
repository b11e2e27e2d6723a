#include "config/app_routes.h"
#include "modules/feature_module.h"
#include "modules/terms/terms_agreement_controller.h"
#include "terms_pages.h"

#include "container.h"

ZORKAMO_FEATURE_ROUTES(terms)
{
    return {
        zf::RouteEntry{Routes::termsAgreement, TermsPages::TermsAgreementPage, {termsAgreementBinding()},
                       [] { return static_cast<QObject *>(zf::Container::instance().find<TermsAgreementController>()); },
                       {}, true},
    };
}
