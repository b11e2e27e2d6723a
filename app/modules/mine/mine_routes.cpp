#include "base/controller/controller_of.h"
#include "config/app_routes.h"
#include "mine_pages.h"
#include "modules/feature_module.h"
#include "modules/mine/controllers/my_audio_controller.h"

ZORKAMO_FEATURE_ROUTES(mine)
{
    return {
        zf::RouteEntry{Routes::myAudio, MinePages::pages_MyAudioPage, {myAudioBinding()}, controllerOf<MyAudioController>(), {}},
    };
}
