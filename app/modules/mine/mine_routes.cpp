/*
 * Ties three routes of the me tab to their pages, each with the binding that registers its
 * controller and the lookup that hands this controller to the page; a binding and its lookup must
 * name the same controller type.
 */
#include "base/controller/controller_of.h"
#include "config/app_routes.h"
#include "mine_pages.h"
#include "modules/feature_module.h"
#include "modules/mine/controllers/my_audio_controller.h"
#include "modules/mine/profile/change_email_controller.h"
#include "modules/mine/profile/profile_edit_controller.h"

ZORKAMO_FEATURE_ROUTES(mine)
{
    return {
        zf::RouteEntry{Routes::myAudio, MinePages::pages_MyAudioPage, {myAudioBinding()}, controllerOf<MyAudioController>(), {}},
        zf::RouteEntry{Routes::profileEdit, MinePages::profile_ProfileEditPage, {profileEditBinding()}, controllerOf<ProfileEditController>(), {}},
        zf::RouteEntry{Routes::changeEmail, MinePages::profile_ChangeEmailPage, {changeEmailBinding()}, controllerOf<ChangeEmailController>(), {}},
    };
}
