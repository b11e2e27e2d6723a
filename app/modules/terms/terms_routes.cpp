/*
 * Ties the terms page's route to the binding that registers TermsAgreementController, so the
 * page's first look-up can build the controller.
 */
#include "base/controller/controller_of.h"
#include "config/app_routes.h"
#include "modules/feature_module.h"
#include "modules/terms/terms_agreement_controller.h"
#include "terms_pages.h"

#include "container.h"

ZORKAMO_FEATURE_ROUTES(terms)
{
    return {
        zf::RouteEntry{Routes::termsAgreement, TermsPages::TermsAgreementPage, {termsAgreementBinding()},
                       controllerOf<TermsAgreementController>(),
                       {}, true},
    };
}
